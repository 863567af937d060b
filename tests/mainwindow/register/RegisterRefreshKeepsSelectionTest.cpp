// Every way the register is filled again while the user stays on it keeps what the user
// selected: the rows still there selected again as ranges, the current row kept (or, gone, the
// next selected one), the scroll place, the selection's totals and the note of the last job.
#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTest>
#include <functional>

#include "RegisterFixtures.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/AutoRecordReminders.h"
#include "mainwindow/MainWindowLife.h"
#include "mainwindow/register/RegisterPaneLogic.h"
#include "platform/searchfield/SearchField.h"
#include "platform/timer/Timer.h"
#include "transactions/ItemOpener.h"
#include "data/FileNotice.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionWindows.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPushButton.h"

namespace {

class RegisterRefreshKeepsSelectionTest : public RegisterTest::SmallRegisterFixture {
 protected:
  void SetUp() override {
    SmallRegisterFixture::SetUp();
    if (HasFatalFailure()) return;
    // Sixty withdrawals of 1.00 through 60.00, one a day from 1 October 2025: in the ascending
    // register they are rows 0 to 59, before the small file's January rows.
    addSixtyWithdrawals();
    // The program's recorder of due reminders, as the daily timer runs it.
    Transactions::InstallTransactionHosts();
    Transactions::InstallTransactionWindows();
    MainWindowLife::InstallAutoRecordReminders();
    openRegister(501);
    // As the application lists the windows it opens: the changes of other windows reach it.
    app().MainWindows.append(window.get());
  }
  void TearDown() override {
    app().MainWindows.clear();
    MainWindowLife::AutoRecordReminders() = nullptr;
    SmallRegisterFixture::TearDown();
  }
  bool rowShows(const char* tag, const QString& text) const {
    const int row = rowOf(QString::fromLatin1(tag));
    for (int c = 0; row >= 0 && c < list()->ColumnCount(); ++c)
      if (list()->Cell(row, c) == text) return true;
    return false;
  }
  QString currentTag() const {
    const int r = list()->ListIndex();
    return r >= 0 ? list()->RowTag(r).toString() : QString();
  }
  // The row the keyboard goes on from.
  QString focusTag() const {
    const QModelIndex at = list()->currentIndex();
    return at.isValid() ? list()->RowTag(at.row()).toString() : QString();
  }
};

TEST_F(RegisterRefreshKeepsSelectionTest, everyRefreshPathKeepsTheSelectedRows) {
  struct Path {
    const char* name;
    std::function<void()> refresh;
    std::function<bool()> shown;  // the change is in the register
  };
  const Path paths[] = {
      {"another window's edit",
       [this] {
         exec("UPDATE Transactions SET Memo = 'edited' WHERE ID = 150");
         Data::tellAccountsTouched(*db, {501});
       },
       [this] { return rowShows("150", QStringLiteral("edited")); }},
      // A print run and its close, Verify, a bulk set and a paste end so.
      {"the page refreshed",
       [this] {
         exec("UPDATE Transactions SET Number = '1001' WHERE ID = 150");
         window->RefreshWindowContents(false, true);
       },
       [this] { return rowShows("150", QStringLiteral("1001")); }},
      // An import ends so, its rows after the others.
      {"the page and the sidebar refreshed",
       [this] {
         exec(
             "INSERT INTO Transactions (ID, AccountID, TransactionDate, PayeeID, Withdrawal) "
             "VALUES (300, 501, '2026-02-01', 601, 3)");
         window->RefreshWindowContents(true, true);
       },
       [this] { return rowOf(QStringLiteral("300")) >= 0; }},
      // The daily timer's run records a weekly reminder due today.
      {"a reminder recorded",
       [this] {
         exec(
             "INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, AccountID, "
             "Withdrawal, Repeat, AutoRecord, AutoRecordDays) VALUES ('Paper', '2026-01-10', 1, "
             "501, 2, '0,7', 1, 0)");
         MainWindowLife::ProcessAutoRecordReminders(db.get(), QStringLiteral("2026-01-10"));
       },
       [this] {
         // The recorded transaction, the file's newest.
         const QString id = db->SelectValue(QStringLiteral("SELECT MAX(ID) FROM Transactions "
                                                           "WHERE Withdrawal = 2"))
                                .toString();
         return !id.isEmpty() && rowOf(id) >= 0;
       }},
      // The reconcile window's end: every window told of the account.
      {"a reconcile finished",
       [this] {
         exec("UPDATE Transactions SET Status = 2 WHERE ID = 150");
         Data::tellAccountsTouched(*db, {501});
       },
       [this] { return rowShows("150", QStringLiteral("R")); }},
  };
  // Rows by tag: the sixty are rows 0 to 59, so 100 + n is row n.
  struct Selection {
    const char* name;
    std::function<void()> select;
    const char* deleted;  // deleted in another window before the refresh, or none
    QStringList kept;
    int ranges;
    const char* current;
    double withdrawals;  // the kept rows' sum
    // The row the user last clicked, the keyboard's still, and the row Down then selects.
    const char* focus;
    const char* down;
  };
  const auto tags = [](std::initializer_list<int> ids) {
    QStringList out;
    for (const int id : ids) out << QString::number(id);
    out.sort();
    return out;
  };
  const auto severalRanges = [this] {
    clickShown(5);
    clickShown(7, Qt::ShiftModifier);
    clickShown(20, Qt::ControlModifier);
    clickShown(40, Qt::ControlModifier);
    clickShown(41, Qt::ControlModifier);
  };
  const Selection selections[] = {
      {"one row", [this] { clickShown(30); }, nullptr, tags({130}), 1, "130", 31, "130", "131"},
      {"a range",
       [this] {
         clickShown(10);
         clickShown(25, Qt::ShiftModifier);
       },
       nullptr,
       tags({110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125}), 1,
       "110", (11 + 26) * 16 / 2.0, "125", "126"},
      {"several ranges", severalRanges, nullptr, tags({105, 106, 107, 120, 140, 141}), 3, "105",
       6 + 7 + 8 + 21 + 41 + 42, "141", "142"},
      // The current row gone: the next selected row is the current one; 106 and 107 stay one
      // range.
      {"several ranges, the current one deleted elsewhere", severalRanges, "105",
       tags({106, 107, 120, 140, 141}), 3, "106", 7 + 8 + 21 + 41 + 42, "141", "142"},
      // The row last clicked gone: the keyboard goes on from the topmost selected one.
      {"several ranges, the row last clicked deleted elsewhere", severalRanges, "141",
       tags({105, 106, 107, 120, 140}), 3, "105", 6 + 7 + 8 + 21 + 41, "105", "106"},
      {"rows apart, the last clicked the lowest",
       [this] {
         clickShown(3);
         clickShown(8, Qt::ControlModifier);
         clickShown(11, Qt::ControlModifier);
       },
       nullptr, tags({103, 108, 111}), 3, "103", 4 + 9 + 12, "111", "112"},
      {"rows apart, the last clicked in the middle",
       [this] {
         clickShown(11);
         clickShown(3, Qt::ControlModifier);
         clickShown(8, Qt::ControlModifier);
       },
       nullptr, tags({103, 108, 111}), 3, "103", 4 + 9 + 12, "108", "109"},
  };
  for (const Path& path : paths) {
    for (const Selection& selection : selections) {
      SCOPED_TRACE(std::string(path.name) + ", " + selection.name);
      // Each case starts from the register as a user opens it.
      exec("DELETE FROM Reminders");
      exec("DELETE FROM Transactions WHERE ID >= 100");
      addSixtyWithdrawals();
      window->RefreshRegister();
      settle();
      selection.select();
      ASSERT_EQ(list()->RowTag(5).toString(), QStringLiteral("105"));
      window->SayDone(QStringLiteral("Done before the refresh."));
      const int scroll = list()->ScrollPosition();
      // The other window tells every main window on the file of its deletion.
      if (selection.deleted) {
        db->SQLExecuteSafe(
            QStringLiteral("DELETE FROM Transactions WHERE ID = %1").arg(selection.deleted),
            Data::CommitFlag::Yes);
        Data::tellAccountsTouched(*db, {501});
      }
      path.refresh();
      settle();
      EXPECT_TRUE(path.shown());

      EXPECT_EQ(selectedTags(), selection.kept);
      EXPECT_EQ(ranges(), selection.ranges);
      EXPECT_EQ(currentTag(), QString::fromLatin1(selection.current));
      EXPECT_EQ(window->registerPage()->SelectedWithdrawals(),
                Platform::Currency::fromDouble(-selection.withdrawals));
      // The note stands while the user stays where it was said; a selected row gone is
      // another selection.
      EXPECT_EQ(statusLeft().endsWith(QStringLiteral("Done before the refresh.")),
                selection.deleted == nullptr)
          << statusLeft().toStdString();
      if (!selection.deleted) {
        EXPECT_EQ(list()->ScrollPosition(), scroll);
      }
      EXPECT_EQ(focusTag(), QString::fromLatin1(selection.focus));
      list()->setFocus();
      QTest::keyClick(list(), Qt::Key_Down);
      EXPECT_EQ(selectedTags(), QStringList{QString::fromLatin1(selection.down)});
    }
  }
}

// With future rows shown each occurrence of a reminder is a row of its own: a refresh keeps the
// occurrences the user selected by their reminder and date, not every row of that reminder, so
// Delete or Record after it acts on the rows chosen. Alone or beside a transaction.
TEST_F(RegisterRefreshKeepsSelectionTest, aSelectedProjectedRowIsKeptByItsReminderAndItsDate) {
  const QScopedValueRollback future(Preferences::ShowFutureTransactions, qint64(2));
  exec("INSERT INTO Payees (ID, Name) VALUES (603, 'Net Co')");
  // Monthly on the 15th: 15 January and 15 February are within the sixty days shown.
  exec(
      "INSERT INTO Reminders (ID, Description, ReminderDate, TransactionReminder, AccountID, "
      "PayeeID, Withdrawal, Repeat) VALUES (81, 'Net Co', '2026-01-15', 1, 501, 603, 45, "
      "'2,0,15')");
  window->RefreshRegister();
  settle();
  const QString tag = QStringLiteral("reminder;81");
  std::vector<int> occurrences;
  for (int r = 0; r < list()->RowCount(); ++r)
    if (list()->RowTag(r).toString() == tag) occurrences.push_back(r);
  ASSERT_EQ(occurrences.size(), 2u);
  const int date = int(list()->Columns().date);
  // The selected rows by their tags and shown dates.
  const auto chosen = [&] {
    QStringList out;
    for (const int r : list()->SelectedRows())
      out << list()->RowTag(r).toString() + u' ' + list()->Cell(r, date);
    return out;
  };
  // The register ascending: 15 January first.
  const QString january = tag + u' ' + list()->Cell(occurrences[0], date);
  const QString february = tag + u' ' + list()->Cell(occurrences[1], date);
  ASSERT_NE(january, february);
  const struct {
    const char* name;
    std::vector<int> clicked;  // rows: -1 and -2 the occurrences, others the sixty's
    QStringList kept;
    QString focus;
  } cases[] = {
      {"the January one alone", {-1}, {january}, january},
      {"the February one alone", {-2}, {february}, february},
      {"the January one and a transaction", {30, -1}, {"130 " + list()->Cell(30, date), january},
       january},
      {"the February one and a transaction", {-2, 30}, {"130 " + list()->Cell(30, date), february},
       "130 " + list()->Cell(30, date)},
      {"both", {-1, -2}, {january, february}, february},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window->RefreshRegister();
    settle();
    bool firstClick = true;
    for (const int row : c.clicked) {
      const int at = row == -1 ? occurrences[0] : row == -2 ? occurrences[1] : row;
      clickShown(at, firstClick ? Qt::NoModifier : Qt::ControlModifier);
      firstClick = false;
    }
    ASSERT_EQ(list()->SelCount(), int(c.clicked.size()));
    window->RefreshWindowContents(false, true);
    settle();
    EXPECT_EQ(chosen(), c.kept);
    const QModelIndex focus = list()->currentIndex();
    ASSERT_TRUE(focus.isValid());
    EXPECT_EQ(list()->RowTag(focus.row()).toString() + u' ' + list()->Cell(focus.row(), date),
              c.focus);
  }
}

// The common refresh empties the search, as a refill does: the selected rows stay selected
// among every row, the current one in view.
TEST_F(RegisterRefreshKeepsSelectionTest, aRefreshEmptiesTheSearchAndKeepsTheSelectionInView) {
  QTest::keyClicks(window->registerPage()->sfRegister, QStringLiteral("Grocer"));
  // The typed search runs by its own wait after the last key; a search run beside it would
  // leave that wait to fire between the clicks below on a busy machine.
  ASSERT_TRUE(QTest::qWaitFor(
      [this] { return window->registerPage()->tmrSearch->RunMode() == 0; }, 20000));
  settle();
  // The sixty and the small file's two withdrawals to the grocer.
  ASSERT_EQ(list()->RowCount(), 62);
  clickShown(rowOf(QStringLiteral("150")));
  clickShown(rowOf(QStringLiteral("152")), Qt::ShiftModifier);
  window->RefreshWindowContents(false, true);
  settle();
  EXPECT_TRUE(window->registerPage()->sfRegister->text().isEmpty());
  EXPECT_EQ(list()->RowCount(), 65);
  EXPECT_EQ(selectedTags(), QStringList({"150", "151", "152"}));
  EXPECT_EQ(currentTag(), QStringLiteral("150"));
  const int row = rowOf(QStringLiteral("150"));
  const int top = list()->ScrollPosition();
  const int inView = list()->viewport()->height() / list()->RowHeight();
  EXPECT_GE(row, top);
  EXPECT_LT(row, top + inView);
}

// The edit window opened on a range: Cancel leaves the range as it was; a save writes the edit
// into its row and selects that row alone, the row the user was looking at.
TEST_F(RegisterRefreshKeepsSelectionTest, theEditWindowsSaveSelectsTheEditedRowAndCancelKeepsAll) {
  // The form window, whatever an earlier test chose.
  const QScopedValueRollback form(Preferences::UseTransactionForm, true);
  const struct {
    const char* name;
    bool save;
    QStringList selected;
    const char* memo;
  } cases[] = {
      {"cancel", false, {"110", "111", "112", "113", "114"}, ""},
      {"save", true, {"110"}, "edited"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exec("UPDATE Transactions SET Memo = '' WHERE ID = 110");
    window->RefreshRegister();
    settle();
    clickShown(10);
    clickShown(14, Qt::ShiftModifier);
    ASSERT_EQ(list()->SelCount(), 5);
    QString title;
    {
      UI::ScopedModalHandler edit([&](QWidget* shown) {
        title = shown->windowTitle();
        auto* e = shown->findChild<TransactionContainer*>();
        ASSERT_TRUE(e);
        ASSERT_TRUE(QTest::qWaitFor([e] { return !e->InitialFocusTimer->isActive(); }, 20000));
        e->MemoField->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(e->MemoField, QStringLiteral("edited"));
        QTest::mouseClick(c.save ? e->RecordButtonsContainer1->RecordButton()
                                 : e->RecordButtonsContainer1->CancelButton(),
                          Qt::LeftButton);
      });
      window->registerPage()->RunEditItem(int(RegisterPane::EditItem::EditTransaction), {});
    }
    settle();
    EXPECT_EQ(title, QStringLiteral("Edit Transaction"));
    EXPECT_EQ(
        db->SelectValue(QStringLiteral("SELECT Memo FROM Transactions WHERE ID = 110")).toString(),
        QString::fromLatin1(c.memo));
    EXPECT_EQ(rowShows("110", QStringLiteral("edited")), c.save);
    EXPECT_EQ(selectedTags(), c.selected);
    EXPECT_EQ(currentTag(), QStringLiteral("110"));
  }
}

}  // namespace
