// The find window in the running program: opened from the Edit menu of a main window on a real
// file with a second workspace beside it, the form typed into as a person types (dates and
// amounts in two locales), the action menu driven from the keyboard, and what a delete or a
// bulk set leaves in the file, in the window's rows and in both workspaces.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <optional>

#include "WaitingPairSupport.h"
#include "WindowLifeFixture.h"
#include "app/App.h"
#include "app/menus/MainMenuBar.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "find/BulkSet.h"
#include "find/FindWindow.h"
#include "find/FoundRows.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "platform/searchfield/SearchField.h"
#include "platform/services/Clock.h"
#include "platform/statusbar/StatusBar.h"
#include "program/ProgramWindows.h"
#include "transactions/TransactionContainer.h"
#include "ui/AmountFormat.h"
#include "ui/Choosers.h"
#include "ui/DateTexts.h"
#include "ui/FigureWidths.h"
#include "ui/ItemWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"

namespace {

class FindWindowTest : public WindowLifeTest {
 protected:
  void SetUp() override {
    WindowLifeTest::SetUp();
    Platform::Clock::setNow(QDateTime(QDate(2026, 1, 10), QTime(9, 30)));
    saved = UI::windowOpeners();
    // The program's own openers, the transaction editor's among them.
    Program::InstallProgramWindows();
    const QString path = tempPath(QStringLiteral("Find.cwd"));
    auto db = Data::CWDatabase::CreateNewDatabase(path);
    ASSERT_TRUE(db);
    const QString base = QStringLiteral("(SELECT ID FROM Currencies WHERE BaseCurrency = 1)");
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
                       "(501, 'Checking', 0, %1, 1000), (502, 'Savings', 0, %1, 0)")
            .arg(base),
        Data::CommitFlag::Yes);
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (ID, Name, Type, Expense) VALUES "
                                      "(701, 'Food', 10, 1), (702, 'Household', 10, 1)"),
                       Data::CommitFlag::Yes);
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (ID, Name) VALUES (601, 'Grocer')"),
                       Data::CommitFlag::Yes);
    // 1 and 2 groceries, 3 a reconciled transfer to Savings, 4 a split with a line to Savings,
    // 5 after the date range.
    db->SQLExecuteSafe(
        QStringLiteral(
            "INSERT INTO Transactions (ID, AccountID, TransactionDate, PayeeID, CategoryID, "
            "Withdrawal, Memo, Status, Status2) VALUES "
            "(1, 501, '2025-12-01 00:00:00', 601, 701, 10, 'bread, \"fresh\"', 0, 0), "
            "(2, 501, '2025-12-05 00:00:00', 601, 701, 20, '=milk', 0, 0), "
            "(3, 501, '2025-12-10 00:00:00', 0, 502, 100, 'move', 2, 0), "
            "(4, 501, '2025-12-15 00:00:00', 601, NULL, 50, '', 0, 0), "
            "(5, 501, '2026-01-02 00:00:00', 601, 701, 5, 'gum', 0, 0)"),
        Data::CommitFlag::Yes);
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Splits (ID, TransactionID, CategoryID, Withdrawal, Memo, "
                       "Status) VALUES (41, 4, 701, 30, 'food part', 0), "
                       "(42, 4, 502, 20, 'to savings', 0)"),
        Data::CommitFlag::Yes);
    db->Close();
    app().InitialFilename = path;
    first = startWindow();
    app().InitialFilename.clear();
    second = addWorkspace();
    ASSERT_NE(first, second);
    second->SwitchPage(4, 502, -1, false);
    activate(first);
    first->SwitchPage(4, 501, -1, false);
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    for (FindWindow* w : findWindows()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    UI::windowOpeners() = saved;
    Platform::Clock::reset();
    WindowLifeTest::TearDown();
  }

  static QList<FindWindow*> findWindows() {
    QList<FindWindow*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<FindWindow*>(w); f && f->isVisible()) out << f;
    return out;
  }
  // Edit > Find chosen in the menu bar in front of the first workspace.
  FindWindow* openFromMenu() {
    const QList<FindWindow*> before = findWindows();
    activate(first);
    MainMenuBar::Shared().UpdateMenus();
    QAction* find = MainMenuBar::Shared().Item(QStringLiteral("EditFind"));
    EXPECT_TRUE(find && find->isEnabled());
    if (!find) return nullptr;
    find->trigger();
    for (FindWindow* w : findWindows())
      if (!before.contains(w)) {
        // The new window comes to the front, as the window system brings it.
        w->activateWindow();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
      }
    return nullptr;
  }
  static void typeDate(CustomDateControl* field, const QDate& d) {
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, QLocale().toString(d, field->displayFormat()));
    QTest::keyClick(field, Qt::Key_Tab);
  }
  // Checks the criterion's box as a click does.
  static void check(ColonCheckBox* box) {
    if (!box->isChecked()) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
  }
  void searchDecember(FindWindow* w) {
    check(w->DateCheck);
    typeDate(w->StartDate, QDate(2025, 12, 1));
    typeDate(w->EndDate, QDate(2025, 12, 31));
    QTest::mouseClick(w->FindButton, Qt::LeftButton);
  }
  // The rows as "transaction category amount", top to bottom.
  static QStringList rows(FindWindow* w) {
    QStringList out;
    for (int r = 0; r < w->TxList->RowCount(); ++r)
      out << QStringLiteral("%1 %2 %3")
                 .arg(w->TxList->RowTag(r).toLongLong())
                 .arg(w->TxList->Cell(r, 3), w->TxList->Cell(r, 4));
    return out;
  }
  static void selectTransactions(FindWindow* w, const QList<qint64>& ids) {
    w->TxList->ListIndex(-1);
    for (int r = 0; r < w->TxList->RowCount(); ++r)
      if (ids.contains(w->TxList->RowTag(r).toLongLong())) w->TxList->Selected(r, true);
  }
  // Opens the action menu from the keyboard and walks `downs` entries down to the chosen one
  // (the first Down reaches the first entry).
  static void chooseFromMenu(FindWindow* w, int downs) {
    auto* poll = new QTimer(w);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, downs] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      poll->stop();
      for (int i = 0; i < downs; ++i) QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
      poll->deleteLater();
    });
    poll->start(5);
    w->EditButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->EditButton, Qt::Key_Space);
  }
  QVariant value(const QString& sql) {
    Data::RecordSetPtr rs = app().MainDatabase->SQLSelectSafe(sql);
    return rs->AfterLastRow() ? QVariant() : rs->IdxField(1).Value();
  }
  static QString sidebarBalance(MainWindow* w, qint64 account) {
    for (int row = 0; row < w->ShortcutsList->RowCount(); ++row)
      if (w->SidebarRowTag(row) == SidebarTag::account(account))
        return w->ShortcutsList->Cell(row, 1);
    return QStringLiteral("<no row>");
  }
  QStringList messages() const {
    QStringList out;
    for (const auto& m : prompts->messages()) out << m.text;
    return out;
  }

  UI::WindowOpeners saved;
  MainWindow* first = nullptr;
  MainWindow* second = nullptr;
};

TEST_F(FindWindowTest, aSearchTypedInTwoLocalesListsTheRowsByDateWithTheirTotal) {
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                QLocale(QLocale::German, QLocale::Germany)}) {
    QLocale::setDefault(locale);
    FindWindow* w = openFromMenu();
    ASSERT_TRUE(w) << locale.name().toStdString();
    // Every criterion starts switched off, its fields disabled.
    EXPECT_FALSE(w->StartDate->isEnabled());
    EXPECT_FALSE(w->TotalText->isVisible());
    // An amount left with the caret is formatted with the base currency's decimals.
    check(w->AmountCheck);
    w->AmountField1->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w->AmountField1, QStringLiteral("1234") + locale.decimalPoint() + "5");
    QTest::keyClick(w->AmountField1, Qt::Key_Tab);
    EXPECT_EQ(w->AmountField1->text(), QStringLiteral("1234") + locale.decimalPoint() + "50");
    w->AmountField1->clear();
    QTest::mouseClick(w->AmountCheck, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(w->AmountField1->isEnabled());

    searchDecember(w);
    // Newest first; of one transaction's rows on a day the other account's side comes first.
    EXPECT_EQ(rows(w),
              QStringList(
                  {QStringLiteral("4 Checking %1")
                       .arg(UI::FormatAmount(Platform::Currency::fromDouble(20), false, 2, "$")),
                   QStringLiteral("4 Split %1")
                       .arg(UI::FormatAmount(Platform::Currency::fromDouble(-50), false, 2, "$")),
                   QStringLiteral("3 Checking %1")
                       .arg(UI::FormatAmount(Platform::Currency::fromDouble(100), false, 2, "$")),
                   QStringLiteral("3 Savings %1")
                       .arg(UI::FormatAmount(Platform::Currency::fromDouble(-100), false, 2, "$")),
                   QStringLiteral("2 Food %1")
                       .arg(UI::FormatAmount(Platform::Currency::fromDouble(-20), false, 2, "$")),
                   QStringLiteral("1 Food %1")
                       .arg(UI::FormatAmount(Platform::Currency::fromDouble(-10), false, 2, "$"))}))
        << locale.name().toStdString();
    EXPECT_TRUE(w->TotalText->isVisible());
    // 50 + 100 + 20 + 10 left, 100 + 20 of it arrived in Savings.
    EXPECT_EQ(w->TotalText->text(),
              Strings::kTotal() + QStringLiteral(": ") +
                  UI::FormatAmount(Platform::Currency::fromDouble(-60), false, 2, "$"));
    // Ascending by amount: -100 first, the +100 last; equal keys never tie.
    w->TxList->ColumnSortDirection(4, Platform::ListBox::SortAscending);
    w->TxList->SortedColumn(4);
    w->TxList->Sort();
    EXPECT_EQ(w->TxList->RowTag(0).toLongLong(), 3);
    EXPECT_EQ(w->TxList->Cell(5, 3), QStringLiteral("Checking"));
    EXPECT_EQ(w->TxList->Cell(5, 4),
              UI::FormatAmount(Platform::Currency::fromDouble(100), false, 2, "$"));
    w->close();
  }
  EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

// A search that finds nothing says so on the total's line; the next one that finds rows shows
// its total alone again.
TEST_F(FindWindowTest, aSearchThatFindsNothingSaysNoTransactionMatched) {
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  check(w->DateCheck);
  typeDate(w->StartDate, QDate(2020, 3, 1));
  typeDate(w->EndDate, QDate(2020, 3, 31));
  QTest::mouseClick(w->FindButton, Qt::LeftButton);
  EXPECT_TRUE(rows(w).isEmpty());
  EXPECT_TRUE(w->TotalText->isVisible());
  EXPECT_EQ(w->TotalText->text(), Strings::kTotal() + QStringLiteral(": ") +
                                      UI::FormatAmount(Platform::Currency(), false, 2, "$") +
                                      QStringLiteral(" (no transaction matched)"));
  // The whole line is in sight.
  EXPECT_GE(w->TotalText->width(), w->TotalText->sizeHint().width());
  searchDecember(w);
  EXPECT_FALSE(rows(w).isEmpty());
  EXPECT_FALSE(w->TotalText->text().contains(QStringLiteral("matched")));
  w->close();
  EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

// Over an 820x600 main window in French, at each text size: Find is no larger than its owner, and
// the total's line reaches the first button, so "(no transaction matched)" reads whole.
TEST_F(FindWindowTest, overASmallOwnerFindFitsItAndTheTotalReadsWholeUpToTheButtons) {
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  first->showNormal();
  first->resize(820, 600);
  QCoreApplication::processEvents();
  for (const int size : {0, 1, 2}) {
    SCOPED_TRACE("text size " + std::to_string(size));
    Preferences::TextSize = size;
    FindWindow* w = openFromMenu();
    ASSERT_TRUE(w);
    EXPECT_LE(w->width(), std::max(657, first->width()));
    EXPECT_LE(w->height(), std::max(w->minimumHeight(), first->height()));
    check(w->DateCheck);
    typeDate(w->StartDate, QDate(2020, 3, 1));
    typeDate(w->EndDate, QDate(2020, 3, 31));
    QTest::mouseClick(w->FindButton, Qt::LeftButton);
    ASSERT_TRUE(w->TotalText->isVisible());
    const QString text = w->TotalText->text();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" (no transaction matched)"))) << text.toStdString();
    EXPECT_GE(w->TotalText->width(), w->TotalText->fontMetrics().horizontalAdvance(text));
    if (w->TotalText->y() < w->btnExport->geometry().bottom() &&
        w->btnExport->y() < w->TotalText->geometry().bottom()) {
      EXPECT_EQ(w->TotalText->geometry().right() + 1 + 5, w->btnExport->x());
    }
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  Preferences::TextSize = 0;
}

TEST_F(FindWindowTest, theColumnsShareTheListsWidthByNeedAndAnUnusedTagsFieldLooksDisabled) {
  // Texts wider together than the list: a long payee, memo and account beside a seven-figure
  // amount.
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(
      QStringLiteral("INSERT INTO Payees (ID, Name) VALUES (602, 'Oak Street Farmers Market')"),
      Data::CommitFlag::Yes);
  db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET PayeeID = 602, Withdrawal = "
                                   "1234567.89, Memo = 'the whole week of vegetables and bread' "
                                   "WHERE ID = 2"),
                    Data::CommitFlag::Yes);
  db.SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET Name = 'Household checking at the bank' WHERE ID = 501"),
      Data::CommitFlag::Yes);
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  // Unticked, the tags field is drawn as the unticked memo field beside it is.
  const auto inside = [](QWidget* field) {
    const QImage image = field->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
  };
  ASSERT_FALSE(w->TagsCheck->isChecked());
  ASSERT_FALSE(w->MemoCheck->isChecked());
  EXPECT_EQ(inside(w->TagsField->TagField()), inside(w->MemoField));
  check(w->TagsCheck);
  check(w->MemoCheck);
  EXPECT_EQ(inside(w->TagsField->TagField()), inside(w->MemoField));
  QTest::mouseClick(w->TagsCheck, Qt::LeftButton, {}, QPoint(5, w->TagsCheck->height() / 2));
  QTest::mouseClick(w->MemoCheck, Qt::LeftButton, {}, QPoint(5, w->MemoCheck->height() / 2));

  searchDecember(w);
  CustomListBox* list = w->TxList;
  ASSERT_GT(list->RowCount(), 0);
  const int size = list->HasCustomTextSize ? int(list->CustomTextSize) : 0;
  const auto whole = [&](int c) {
    for (int r = 0; r < list->RowCount(); ++r)
      if (list->CellWidthNeeded(r, c, size) > list->ColumnWidthActual(c)) return false;
    return list->HeadingWidthNeeded(c) <= list->ColumnWidthActual(c);
  };
  // At the window's own size and maximized: the dates, numbers and amounts whole, and no
  // column past the right edge (no sideways scrolling).
  for (const bool maximized : {false, true}) {
    SCOPED_TRACE(maximized);
    if (maximized) w->resize(1800, w->height());
    QCoreApplication::processEvents();
    int total = 0;
    for (int c = 0; c < list->ColumnCount(); ++c) total += list->ColumnWidthActual(c);
    EXPECT_LE(total, list->ColumnsAreaWidth());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list->horizontalScrollBar()->isVisible(); }, 5000));
    for (const int c : {Find::kDateColumn, Find::kNumberColumn, Find::kAmountColumn})
      EXPECT_TRUE(whole(c)) << c;
    // With the room of a wide window every text shows whole.
    if (maximized) {
      for (int c = 0; c < list->ColumnCount(); ++c) EXPECT_TRUE(whole(c)) << c;
    }
  }
  if (const QString folder = qEnvironmentVariable("CW_FIND_PICTURES"); !folder.isEmpty())
    w->grab().save(folder + QStringLiteral("/find-first-fill.png"));
}

// Beside a cut text or heading no column keeps room beyond its widest text, its heading as the
// header draws it (in the rows' type, the sorted one beside its arrow): measured bold, at 820 at
// the large text "Category" kept ≈10 points blank beside the empty memos' "M…". The file's rows,
// the same without memos, and long payees and memos; the normal and the large text, two
// locales, over owners 820 to 1600 wide.
TEST_F(FindWindowTest, noColumnKeepsRoomBeyondItsTextsAsDrawnBesideACutOne) {
  Data::CWDatabase& db = *app().MainDatabase;
  const struct {
    const char* name;
    const char* change;
  } rows[] = {
      {"the file's rows", ""},
      {"no memos", "UPDATE Transactions SET Memo = ''; UPDATE Splits SET Memo = ''"},
      // The demo's salaries: four rows of one payee, category and account, no memos.
      {"salaries without memos",
       "UPDATE Payees SET Name = 'Acme Corporation'; UPDATE Accounts SET Name = 'Salary' "
       "WHERE ID = 701; UPDATE Accounts SET Name = 'Checking 1234' WHERE ID = 501; DELETE FROM "
       "Splits; UPDATE Transactions SET CategoryID = 701, AccountID = 501, Number = '', "
       "Withdrawal = NULL, Deposit = 4013.37"},
      {"long payees and memos",
       "UPDATE Payees SET Name = 'Oak Street Farmers Market and Bakery'; UPDATE Transactions "
       "SET Memo = 'the whole week of vegetables and bread for the family' WHERE ID = 2"},
  };
  const qint64 sizeBefore = Preferences::TextSize;
  const auto back = qScopeGuard([&] { Preferences::TextSize = sizeBefore; });
  for (const auto& r : rows) {
    for (const QString& sql : QString::fromLatin1(r.change).split(u';', Qt::SkipEmptyParts))
      db.SQLExecuteSafe(sql.trimmed(), Data::CommitFlag::Yes);
    for (const qint64 size : {0, 1})
      for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                    QLocale(QLocale::German, QLocale::Germany)}) {
        Preferences::TextSize = size;
        QLocale::setDefault(locale);
        FindWindow* w = openFromMenu();
        ASSERT_TRUE(w);
        searchDecember(w);
        CustomListBox& list = *w->TxList;
        ASSERT_GT(list.RowCount(), 0);
        const int cellSize = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
        const auto drawnHeading = [&](int j) {
          return 8 + (list.SortedColumn() == j ? 12 : 0) +
                 QFontMetrics(list.listFont()).horizontalAdvance(list.Heading(j));
        };
        const auto widest = [&](int j) {
          int out = drawnHeading(j);
          for (int row = 0; row < list.RowCount(); ++row)
            if (!list.CellRef(row, j).isEmpty())
              out = std::max(out, list.CellWidthNeeded(row, j, cellSize));
          return out;
        };
        // Over owners 820 and 1024 wide (as it opens over them), and wider.
        for (const int width : {772, 976, 1366, 1600}) {
          SCOPED_TRACE(testing::Message() << r.name << ", text size " << size << ", "
                                          << locale.name().toStdString() << ", " << width);
          w->resize(width, w->height());
          QCoreApplication::processEvents();
          const auto cut = [&](int j) { return widest(j) > list.ColumnWidthActual(j); };
          // (A figure's heading may give way to the texts; its figures never.)
          for (const int j : {Find::kDateColumn, Find::kAmountColumn})
            for (int row = 0; row < list.RowCount(); ++row)
              EXPECT_LE(list.CellWidthNeeded(row, j, cellSize), list.ColumnWidthActual(j)) << j;
          int cutColumn = -1;
          for (int j = 0; j < Find::kFoundColumns; ++j)
            if (cut(j)) cutColumn = j;
          if (cutColumn < 0) continue;
          // A point or two the division of the room leaves.
          for (int j = 0; j < Find::kFoundColumns; ++j)
            if (!cut(j))
              EXPECT_LE(list.ColumnWidthActual(j), widest(j) + 2)
                  << "column " << j << " beside cut column " << cutColumn;
        }
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      }
  }
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// A search on long names leaves Find's frame as it opened or as the user left it, at its own
// size, a stored one and maximized, resized by the user or not: the columns give way inside it,
// with no column past the list's edge and the dates and amounts whole.
TEST_F(FindWindowTest, aSearchKeepsTheFrameTheWindowHasAndItsColumnsGiveWayInsideIt) {
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(
      QStringLiteral("INSERT INTO Payees (ID, Name) VALUES (602, 'Oak Street Farmers Market "
                     "and Bakery of the Old Town')"),
      Data::CommitFlag::Yes);
  db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET PayeeID = 602, Withdrawal = "
                                   "1234567.89, Memo = 'the whole week of vegetables and bread "
                                   "for the family' WHERE ID = 2"),
                    Data::CommitFlag::Yes);
  db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Name = 'Household checking at the "
                                   "savings bank downtown' WHERE ID = 501"),
                    Data::CommitFlag::Yes);
  const QRect area = first->screen()->availableGeometry();
  const struct {
    const char* what;
    std::optional<QRect> stored;  // an earlier run's frame
    bool maximized;
    std::optional<QSize> resized;  // by the user once it opened
  } cases[] = {
      {"fresh", std::nullopt, false, std::nullopt},
      {"fresh, resized by the user", std::nullopt, false, QSize(700, 600)},
      {"stored 820x600", QRect(area.left() + 10, area.top() + 20, 820, 600), false, std::nullopt},
      {"stored, resized by the user", QRect(area.left() + 10, area.top() + 20, 660, 560), false,
       QSize(680, 540)},
      {"maximized", std::nullopt, true, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.stored) {
      Preferences::FindWindowLeft = c.stored->left();
      Preferences::FindWindowTop = c.stored->top();
      Preferences::FindWindowWidth = c.stored->width();
      Preferences::FindWindowHeight = c.stored->height();
    } else {
      Preferences::FindWindowLeft = Preferences::FindWindowTop = Preferences::FindWindowWidth =
          Preferences::FindWindowHeight = -999999999;
    }
    FindWindow* w = openFromMenu();
    ASSERT_TRUE(w);
    if (c.maximized) w->showMaximized();
    if (c.resized) w->resize(*c.resized);
    QCoreApplication::processEvents();
    const QRect before = w->geometry();
    searchDecember(w);
    CustomListBox* list = w->TxList;
    ASSERT_GT(list->RowCount(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->geometry(), before);
    int total = 0;
    for (int col = 0; col < list->ColumnCount(); ++col) total += list->ColumnWidthActual(col);
    EXPECT_LE(total, list->ColumnsAreaWidth());
    const int size = list->HasCustomTextSize ? int(list->CustomTextSize) : 0;
    for (const int col : {Find::kDateColumn, Find::kAmountColumn})
      for (int r = 0; r < list->RowCount(); ++r)
        EXPECT_LE(list->CellWidthNeeded(r, col, size), list->ColumnWidthActual(col)) << col;
    w->close();
  }
}

// Ctrl+F in the main window, the first time, opens Find as wide as its file's longest names
// need within the screen and the main window (here as large as the screen's free area), centred
// over the main window: a search then shows every payee, category, account, date and amount
// whole and the memos' heading whole, and leaves the frame as it was. The size the user then
// gives it comes back at the next Ctrl+F, whatever the names.
TEST_F(FindWindowTest, ctrlFFirstOpensFindForItsLongestNamesAndTheUsersSizeWinsLater) {
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(
      QStringLiteral("INSERT INTO Payees (ID, Name) VALUES (602, 'Oak Street Farmers Market "
                     "and Bakery')"),
      Data::CommitFlag::Yes);
  db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET PayeeID = 602 WHERE ID = 2"),
                    Data::CommitFlag::Yes);
  db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Name = 'Household checking "
                                   "downtown', LastFourDigits = '1234' WHERE ID = 501"),
                    Data::CommitFlag::Yes);
  Preferences::FindWindowLeft = Preferences::FindWindowTop = Preferences::FindWindowWidth =
      Preferences::FindWindowHeight = -999999999;
  first->setGeometry(first->screen()->availableGeometry());
  QCoreApplication::processEvents();
  const auto ctrlF = [this]() -> FindWindow* {
    const QList<FindWindow*> before = findWindows();
    activate(first);
    QTest::keyClick(first, Qt::Key_F, Qt::ControlModifier);
    for (FindWindow* w : findWindows())
      if (!before.contains(w)) {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
      }
    return nullptr;
  };
  FindWindow* w = ctrlF();
  ASSERT_TRUE(w);
  QCoreApplication::processEvents();
  const QRect area = first->screen()->availableGeometry();
  const QRect opened = w->geometry();
  EXPECT_GT(opened.width(), Find::kDesignedWidth);
  EXPECT_LE(opened.width(), first->width());
  EXPECT_TRUE(area.contains(w->frameGeometry())) << opened.width();
  EXPECT_LE(std::abs(w->frameGeometry().center().x() - first->frameGeometry().center().x()), 1);
  searchDecember(w);
  CustomListBox* list = w->TxList;
  ASSERT_GT(list->RowCount(), 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(w->geometry(), opened);
  const int size = list->HasCustomTextSize ? int(list->CustomTextSize) : 0;
  for (const int col : {Find::kDateColumn, Find::kPayeeColumn, Find::kCategoryColumn,
                        Find::kAmountColumn, Find::kAccountColumn})
    for (int r = 0; r < list->RowCount(); ++r)
      EXPECT_LE(list->CellWidthNeeded(r, col, size), list->ColumnWidthActual(col))
          << col << " " << list->Cell(r, col).toStdString();
  EXPECT_GE(list->ColumnWidthActual(Find::kMemoColumn),
            list->HeadingWidthNeeded(Find::kMemoColumn));
  int total = 0;
  for (int col = 0; col < list->ColumnCount(); ++col) total += list->ColumnWidthActual(col);
  EXPECT_LE(total, list->ColumnsAreaWidth());

  w->resize(760, 560);
  QCoreApplication::processEvents();
  w->close();
  FindWindow* again = ctrlF();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->size(), QSize(760, 560));
  again->close();
}

// A long result's memos: one shorter than the others but wider in the list's font ("MMMMWWWW"
// beside "illicit lilies, iii") is measured as it is drawn and reads whole in a wide window.
TEST_F(FindWindowTest, aLongResultsShorterButWiderMemoReadsWhole) {
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(
      QStringLiteral(
          "INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, CategoryID, "
          "Withdrawal, Memo, Status) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
          "FROM n WHERE i < 2600) SELECT 501, date('2025-12-01', '+' || (i % 28) || ' days'), "
          "601, 701, 1, CASE WHEN i = 1300 THEN 'MMMMWWWW' ELSE 'illicit lilies, iii' END, 0 "
          "FROM n"),
      Data::CommitFlag::Yes);
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  searchDecember(w);
  w->resize(1800, w->height());
  QCoreApplication::processEvents();
  CustomListBox* list = w->TxList;
  ASSERT_GT(list->RowCount(), 2600);
  const int size = list->HasCustomTextSize ? int(list->CustomTextSize) : 0;
  int wide = -1, widest = 0;
  for (int r = 0; r < list->RowCount(); ++r) {
    const int need = list->CellWidthNeeded(r, Find::kMemoColumn, size);
    widest = std::max(widest, need);
    if (list->CellRef(r, Find::kMemoColumn) == QLatin1String("MMMMWWWW")) wide = need;
  }
  // (The shorter one is the wider in the list's font, or the case shows nothing.)
  ASSERT_EQ(wide, widest);
  EXPECT_GE(UI::MeasuredNeed(*list, Find::kMemoColumn).value_or(0), wide);
  EXPECT_GE(list->ColumnWidthActual(Find::kMemoColumn), wide);
}

// A long result over 25 years (days and months of one and two digits, transfers both ways,
// amounts of many lengths) in two locales: the list shows the search's rows newest first in
// their one order with the search's total, so does a sort by amount and back by date, and the
// date column and the memos' measure hold the widest of all the rows.
TEST_F(FindWindowTest, aLongResultOverYearsShowsTheSearchsRowsInItsOrderWithEveryDateWhole) {
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(
      QStringLiteral(
          "INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, CategoryID, "
          "Withdrawal, Deposit, Memo, Status) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
          "SELECT i + 1 FROM n WHERE i < 3000) SELECT CASE WHEN i % 5 = 0 THEN 502 ELSE 501 END, "
          "datetime('2001-01-01', '+' || (i * 3) || ' days'), 601, CASE WHEN i % 7 = 0 THEN 502 "
          "WHEN i % 11 = 0 THEN 501 ELSE 701 END, CASE WHEN i % 3 = 0 THEN NULL ELSE "
          "(i % 997) * 1.37 + 0.01 END, CASE WHEN i % 3 = 0 THEN i * 13.5 END, "
          "'Receipt no. ' || (i * 7), 0 FROM n"),
      Data::CommitFlag::Yes);
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                QLocale(QLocale::German, QLocale::Germany)}) {
    SCOPED_TRACE(locale.name().toStdString());
    QLocale::setDefault(locale);
    FindWindow* w = openFromMenu();
    ASSERT_TRUE(w);
    check(w->DateCheck);
    typeDate(w->StartDate, QDate(2000, 1, 1));
    typeDate(w->EndDate, QDate(2026, 12, 31));
    QTest::mouseClick(w->FindButton, Qt::LeftButton);
    CustomListBox* list = w->TxList;
    const Find::SearchResult found = Find::searchTransactions(db, w->Criteria());
    ASSERT_GT(found.rows.size(), size_t(3000));
    ASSERT_EQ(size_t(list->RowCount()), found.rows.size());
    // The first row that differs from `order`, each cell as the row's value reads; -1: none.
    const auto shownAs = [&](const std::vector<const Find::FoundRow*>& order) {
      for (int r = 0; r < list->RowCount(); ++r) {
        const Find::FoundRow& row = *order[size_t(r)];
        if (list->RowTag(r).toLongLong() != row.transactionId ||
            list->Cell(r, Find::kDateColumn) != UI::SafeShortDate(row.date) ||
            list->Cell(r, Find::kAmountColumn) != row.amountText() ||
            list->Cell(r, Find::kCategoryColumn) != row.category ||
            list->Cell(r, Find::kAccountColumn) != row.account)
          return r;
      }
      return -1;
    };
    // The rows in the list's one order by a column, descending by date as a search shows them.
    const auto inOrder = [&](int column, bool descending) {
      std::vector<const Find::FoundRow*> sorted;
      for (const Find::FoundRow& row : found.rows) sorted.push_back(&row);
      std::stable_sort(sorted.begin(), sorted.end(), [&](const auto* a, const auto* b) {
        const int c = Find::compareFoundRows(*a, *b, column);
        return descending ? c > 0 : c < 0;
      });
      return sorted;
    };
    EXPECT_EQ(shownAs(inOrder(Find::kDateColumn, true)), -1);
    EXPECT_EQ(w->TotalText->text(),
              Find::totalText(db, found.total, UI::ResolvedAmountDecimals(-1)));
    // By amount, then by date again.
    for (const int column : {Find::kAmountColumn, Find::kDateColumn}) {
      const bool descending = column == Find::kDateColumn;
      list->ColumnSortDirection(column, descending ? Platform::ListBox::SortDescending
                                                   : Platform::ListBox::SortAscending);
      list->SortedColumn(column);
      list->Sort();
      EXPECT_EQ(shownAs(inOrder(column, descending)), -1) << column;
    }
    // The date column holds the widest of every row's date, measured cell by cell.
    const int size = list->HasCustomTextSize ? int(list->CustomTextSize) : 0;
    int widest = 0, widestMemo = 0;
    for (int r = 0; r < list->RowCount(); ++r) {
      widest = std::max(widest, list->CellWidthNeeded(r, Find::kDateColumn, size));
      widestMemo = std::max(widestMemo, list->CellWidthNeeded(r, Find::kMemoColumn, size));
    }
    EXPECT_GE(list->ColumnWidthActual(Find::kDateColumn), widest);
    // So do the memos' measure ("Receipt no. 7" to "Receipt no. 21000").
    EXPECT_GE(UI::MeasuredNeed(*list, Find::kMemoColumn).value_or(0), widestMemo);
    w->close();
  }
}

// A long result of mixed rows (days and months of one and two digits, amounts of many lengths
// and none, payees of which a shorter one is the wider, check numbers beside "ATM", long and
// non-Latin texts, empty memos): the list shows the rows in the order a plain sort of the
// search's rows by each column gives, and every column's measure is that of its widest cell
// found row by row.
TEST_F(FindWindowTest, aLongMixedResultListsAndMeasuresItsRowsAsTheyAreOneByOne) {
  Data::CWDatabase& db = *app().MainDatabase;
  // "iiii" is listed before "MMMM" and "EFT" before "WWW": texts of one length are told apart
  // by their letters.
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (ID, Name) VALUES (611, 'MMMM'), "
                                   "(612, 'iiii'), (613, 'Ål'), (614, 'illicit lilies, iiii'), "
                                   "(615, 'Wholesale Club')"),
                    Data::CommitFlag::Yes);
  db.SQLExecuteSafe(
      QStringLiteral(
          "INSERT INTO Transactions (AccountID, TransactionDate, Number, PayeeID, CategoryID, "
          "Withdrawal, Deposit, Memo, Status) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
          "SELECT i + 1 FROM n WHERE i < 2400) SELECT CASE WHEN i % 6 = 0 THEN 502 ELSE 501 END, "
          "datetime('2003-01-01', '+' || (i * 5) || ' days'), CASE i % 7 WHEN 0 THEN 'ATM' "
          "WHEN 1 THEN 'EFT' WHEN 2 THEN 'WWW' WHEN 3 THEN '№' || (i % 90) WHEN 4 THEN NULL "
          "ELSE CAST(i % 900 + 100 AS TEXT) END, 611 + i % 5, CASE WHEN i % 13 = 0 THEN 502 "
          "WHEN i % 17 = 0 THEN 501 WHEN i % 2 = 0 THEN 701 ELSE 702 END, CASE WHEN i % 3 = 0 "
          "THEN NULL WHEN i % 11 = 0 THEN i * 1000.07 ELSE (i % 97) * 1.13 + 0.01 END, "
          "CASE WHEN i % 9 = 0 THEN i * 2.5 END, CASE i % 4 WHEN 0 THEN '' WHEN 1 THEN "
          "'Receipt no. ' || (i * 11) WHEN 2 THEN 'WWWW' END, 0 FROM n"),
      Data::CommitFlag::Yes);
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  check(w->DateCheck);
  typeDate(w->StartDate, QDate(2000, 1, 1));
  typeDate(w->EndDate, QDate(2036, 12, 31));
  QTest::mouseClick(w->FindButton, Qt::LeftButton);
  CustomListBox* list = w->TxList;
  const Find::SearchResult found = Find::searchTransactions(db, w->Criteria());
  // More rows than a list measures one by one.
  ASSERT_GT(found.rows.size(), size_t(2400));
  ASSERT_EQ(size_t(list->RowCount()), found.rows.size());
  const auto sorted = [&](int column, bool descending) {
    std::vector<const Find::FoundRow*> out;
    for (const Find::FoundRow& row : found.rows) out.push_back(&row);
    std::stable_sort(out.begin(), out.end(), [&](const auto* a, const auto* b) {
      const int c = Find::compareFoundRows(*a, *b, column);
      return descending ? c > 0 : c < 0;
    });
    return out;
  };
  // The first row that differs from `order` in any cell; -1: none.
  const auto firstDifferent = [&](const std::vector<const Find::FoundRow*>& order) {
    for (int r = 0; r < list->RowCount(); ++r) {
      const Find::FoundRow& row = *order[size_t(r)];
      const QStringList cells{UI::SafeShortDate(row.date),
                              row.number,
                              row.payee,
                              row.category,
                              row.amountText(),
                              row.memo,
                              row.account};
      for (int c = 0; c < Find::kFoundColumns; ++c)
        if (list->Cell(r, c) != cells[c]) return r;
    }
    return -1;
  };
  EXPECT_EQ(firstDifferent(sorted(Find::kDateColumn, true)), -1);
  const int size = list->HasCustomTextSize ? int(list->CustomTextSize) : 0;
  const auto widestCell = [&](int column) {
    int widest = 0;
    for (int r = 0; r < list->RowCount(); ++r)
      widest = std::max(widest, list->CellWidthNeeded(r, column, size));
    return widest;
  };
  for (const int c :
       {Find::kPayeeColumn, Find::kCategoryColumn, Find::kMemoColumn, Find::kAccountColumn})
    EXPECT_EQ(UI::MeasuredNeed(*list, c), std::max(widestCell(c), list->HeadingWidthNeeded(c)))
        << c;
  for (const int c : {Find::kDateColumn, Find::kNumberColumn, Find::kAmountColumn})
    EXPECT_GE(list->ColumnWidthActual(c), widestCell(c)) << c;
  // Each column's order by a click on its heading, and newest first again.
  for (const int column : {Find::kNumberColumn, Find::kPayeeColumn, Find::kAmountColumn,
                           Find::kDateColumn, Find::kDateColumn}) {
    QHeaderView* header = list->header();
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
               header->height() / 2));
    const bool descending = list->ColumnSortDirection(column) == Platform::ListBox::SortDescending;
    EXPECT_EQ(firstDifferent(sorted(column, descending)), -1) << column << descending;
  }
  w->close();
}

TEST_F(FindWindowTest, everyFindOpensOneMoreWindowAndTheOneClosedLastLeavesItsSize) {
  FindWindow* a = openFromMenu();
  FindWindow* b = openFromMenu();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(findWindows().size(), 2);
  EXPECT_EQ(a->size(), QSize(657, 689));
  const QRect area = first->screen()->availableGeometry();
  a->setGeometry(area.left() + 30, area.top() + 40, 700, 520);
  b->setGeometry(area.left() + 60, area.top() + 50, 720, 540);
  a->close();
  b->close();
  EXPECT_EQ(Preferences::FindWindowWidth, 720);
  EXPECT_EQ(Preferences::FindWindowHeight, 540);
  // At the size the user gave it, over the main window.
  FindWindow* c = openFromMenu();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->size(), QSize(720, 540));
  EXPECT_LE(std::abs(c->frameGeometry().center().x() - first->frameGeometry().center().x()), 1);
  c->close();
  // A height below the minimum is not restored.
  Preferences::FindWindowHeight = 499;
  FindWindow* d = openFromMenu();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->size(), QSize(657, 689));
}

TEST_F(FindWindowTest, aMissingCriterionIsNamedAndNothingIsSearched) {
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  QTest::mouseClick(w->FindButton, Qt::LeftButton);
  check(w->chkStatus);
  QTest::mouseClick(w->FindButton, Qt::LeftButton);
  EXPECT_EQ(
      messages(),
      QStringList({Strings::kFieldCantBeBlank().replace(QStringLiteral("%1"), Strings::kFind()),
                   Strings::kPleaseChooseOneOfTheStatusOptions()}));
  QTest::mouseClick(w->chkReconciled, Qt::LeftButton, {},
                    QPoint(5, w->chkReconciled->height() / 2));
  QTest::mouseClick(w->FindButton, Qt::LeftButton);
  EXPECT_EQ(rows(w).size(), 1);  // the transfer, reconciled in Checking
}

TEST_F(FindWindowTest, deletingASplitLineSaysTheWholeTransactionGoesAndBothWorkspacesFollow) {
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  check(w->MemoCheck);
  w->MemoField->setFocus();
  QTest::keyClicks(w->MemoField, QStringLiteral("to sav"));
  QTest::mouseClick(w->FindButton, Qt::LeftButton);
  ASSERT_EQ(rows(w).size(), 2);  // the line, and the line as Savings sees it
  const QString savingsBefore = sidebarBalance(second, 502);
  w->TxList->ListIndex(0);

  prompts->answerNo();
  chooseFromMenu(w, 5);  // Delete transaction
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_TRUE(prompts->messages()[0].text.startsWith(Find::splitLineDeletesTransactionText()));
  EXPECT_TRUE(prompts->messages()[0].text.contains(QStringLiteral("2 lines")));
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Splits")).toInt(), 2);

  prompts->answerYes();
  chooseFromMenu(w, 5);
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID = 4")).toInt(), 0);
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Splits")).toInt(), 0);
  // Both rows of the transaction go, and with them their 20 - 20 of the total.
  EXPECT_TRUE(rows(w).isEmpty());
  EXPECT_TRUE(w->TotalText->isVisible());
  EXPECT_EQ(w->TotalText->text(), Strings::kTotal() + QStringLiteral(": ") +
                                      UI::FormatAmount(Platform::Currency(), false, 2, "$"));
  QCoreApplication::processEvents();
  // Savings lost the line's 20 in the other workspace too.
  EXPECT_NE(sidebarBalance(second, 502), savingsBefore);
  EXPECT_EQ(sidebarBalance(second, 502), sidebarBalance(first, 502));
}

// From the keyboard: Return in a criterion's field runs the search, Ctrl+A in the list selects
// every found row, and Escape closes the window.
TEST_F(FindWindowTest, returnSearchesCtrlASelectsEveryRowAndEscapeCloses) {
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  check(w->MemoCheck);
  w->MemoField->setFocus();
  QTest::keyClicks(w->MemoField, QStringLiteral("to sav"));
  QTest::keyClick(w->MemoField, Qt::Key_Return);
  ASSERT_EQ(rows(w).size(), 2);
  w->TxList->setFocus();
  w->TxList->ListIndex(0);
  QTest::keyClick(w->TxList, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(w->TxList->SelCount(), 2);
  QTest::keyClick(w->TxList, Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
}

TEST_F(FindWindowTest, aReconciledRowAsksFirstAndTheNearestStayingRowIsSelected) {
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  searchDecember(w);
  ASSERT_EQ(rows(w).size(), 6);
  // The transfer as Checking shows it: reconciled there.
  int checkingSide = -1;
  for (int r = 0; r < w->TxList->RowCount(); ++r)
    if (w->TxList->RowTag(r).toLongLong() == 3 && w->TxList->Cell(r, 6) == "Checking")
      checkingSide = r;
  ASSERT_GT(checkingSide, 0);
  w->TxList->ListIndex(checkingSide);
  prompts->answerYes();
  prompts->answerNo();
  w->TxList->setFocus();
  QTest::keyClick(w->TxList, Qt::Key_Delete);
  EXPECT_EQ(messages(), QStringList({Strings::kAreYouSureYouWantToDelete(),
                                     Strings::kTransactionIsReconciledAreYouSure()}));
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID = 3")).toInt(), 1);
  EXPECT_EQ(rows(w).size(), 6);

  const QString savingsBefore = sidebarBalance(second, 502);
  prompts->answerYes();
  prompts->answerYes();
  QTest::keyClick(w->TxList, Qt::Key_Delete);
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID = 3")).toInt(), 0);
  // Both sides of the transfer leave the list; the row above the first deleted one stays chosen.
  EXPECT_EQ(rows(w).size(), 4);
  EXPECT_EQ(w->TxList->SelCount(), 1);
  EXPECT_EQ(w->TxList->RowTag(w->TxList->ListIndex()).toLongLong(), 4);
  QCoreApplication::processEvents();
  EXPECT_NE(sidebarBalance(second, 502), savingsBefore);
  EXPECT_EQ(sidebarBalance(second, 502), sidebarBalance(first, 502));
}

// The copy an import left waiting, deleted from the find window, ends its pair: the row typed
// next, given its id, is never asked about as the import's copy.
TEST_F(FindWindowTest, deletingAWaitingCopyEndsItsPairAndTheRowGivenItsIdIsNeverAsked) {
  const TestSupport::WaitingPair pair =
      TestSupport::LeaveWaitingPair(*app().MainDatabase, 501, QStringLiteral("2025-12-28"), 7.77);
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  searchDecember(w);
  int at = -1;
  for (int r = 0; r < w->TxList->RowCount(); ++r)
    if (w->TxList->RowTag(r).toLongLong() == pair.copy) at = r;
  ASSERT_GE(at, 0);
  w->TxList->ListIndex(at);
  w->TxList->setFocus();
  prompts->answerYes();
  QTest::keyClick(w->TxList, Qt::Key_Delete);
  TestSupport::ExpectTypedRowNeverTheCopy(*app().MainDatabase, pair, 501,
                                          QStringLiteral("2025-12-28"), 7.77);
}

TEST_F(FindWindowTest, aBulkCategoryShowsWhatTheFileHoldsInEveryRowOfTheChosenTransactions) {
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  searchDecember(w);
  selectTransactions(w, {1, 4});
  QString title;
  UI::ScopedModalHandler typeAndOk([&](QWidget* shown) {
    auto* bulk = dynamic_cast<BulkWindow*>(shown);
    ASSERT_TRUE(bulk && bulk->Combo);
    bulk->show();
    title = bulk->windowTitle();
    // Picked from the combo's list.
    const int household = int(UI::GetPopupRowFromTag(bulk->Combo, 702));
    ASSERT_GE(household, 0);
    bulk->Combo->setCurrentIndex(household);
    bulk->OKCancelButtonsContainer1->OKButton()->click();
  });
  chooseFromMenu(w, 7);  // Set category
  EXPECT_EQ(title, QStringLiteral("Set Category"));
  // The split transaction is left, and the message says so and why.
  EXPECT_EQ(messages(),
            QStringList({"The category was set on 1 of 2 transactions.\n\nLeft unchanged:\n1 "
                         "split transaction: the categories of a split transaction are on its "
                         "split lines; change them in the split editor."}));
  EXPECT_EQ(value(QStringLiteral("SELECT CategoryID FROM Transactions WHERE ID = 1")).toInt(), 702);
  // The split transaction keeps its lines: its row still says so, not the dialog's value.
  EXPECT_TRUE(value(QStringLiteral("SELECT CategoryID FROM Transactions WHERE ID = 4")).isNull());
  const QStringList shown = rows(w);
  EXPECT_TRUE(shown.contains(
      QStringLiteral("1 Household %1")
          .arg(UI::FormatAmount(Platform::Currency::fromDouble(-10), false, 2, "$"))))
      << shown.join('|').toStdString();
  EXPECT_EQ(shown.filter(QRegularExpression("^4 Split ")).size(), 1)
      << shown.join('|').toStdString();
}

// The transactions of the account chosen as the category cannot transfer to it: each reason a
// row is left has its own line, and the figures add up to the rows chosen.
TEST_F(FindWindowTest, aBulkCategoryNamesEveryTransactionItLeavesAndWhy) {
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  searchDecember(w);
  selectTransactions(w, {1, 2, 3, 4});
  UI::ScopedModalHandler typeAndOk([&](QWidget* shown) {
    auto* bulk = dynamic_cast<BulkWindow*>(shown);
    ASSERT_TRUE(bulk && bulk->Combo);
    const int checking = int(UI::GetPopupRowFromTag(bulk->Combo, 501));
    ASSERT_GE(checking, 0);
    bulk->Combo->setCurrentIndex(checking);
    bulk->OKCancelButtonsContainer1->OKButton()->click();
  });
  chooseFromMenu(w, 7);  // Set category
  EXPECT_EQ(messages(),
            QStringList({"The category was set on 0 of 4 transactions.\n\nLeft unchanged:\n1 "
                         "split transaction: the categories of a split transaction are on its "
                         "split lines; change them in the split editor.\n3 transactions of the "
                         "chosen account: an account cannot transfer to itself."}));
  EXPECT_EQ(
      value(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE CategoryID = 501")).toInt(), 0);
}

TEST_F(FindWindowTest, aBulkDateMovesTheRowsAndTheRegistersOfBothWorkspaces) {
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  searchDecember(w);
  selectTransactions(w, {3});
  UI::ScopedModalHandler typeAndOk([&](QWidget* shown) {
    auto* bulk = dynamic_cast<BulkWindow*>(shown);
    ASSERT_TRUE(bulk && bulk->CustomDateControl1);
    bulk->show();
    typeDate(bulk->CustomDateControl1, QDate(2025, 11, 20));
    bulk->OKCancelButtonsContainer1->OKButton()->click();
  });
  const int firstRefreshes = first->mRefreshes, secondRefreshes = second->mRefreshes;
  w->RunCommand(FindWindow::Command::SetDate);
  // One change: each workspace shows it once.
  EXPECT_EQ(first->mRefreshes, firstRefreshes + 1);
  EXPECT_EQ(second->mRefreshes, secondRefreshes + 1);
  EXPECT_EQ(value(QStringLiteral("SELECT date(TransactionDate) FROM Transactions WHERE ID = 3")),
            QVariant(QStringLiteral("2025-11-20")));
  // Both sides show the new date and sort by it.
  for (int r = 0; r < w->TxList->RowCount(); ++r)
    if (w->TxList->RowTag(r).toLongLong() == 3) {
      EXPECT_EQ(w->TxList->Cell(r, 0), UI::SafeShortDate(QDate(2025, 11, 20)));
      EXPECT_EQ(w->TxList->CellTag(r, 0).toString(), QStringLiteral("2025-11-20"));
    }
  QCoreApplication::processEvents();
  EXPECT_EQ(sidebarBalance(second, 502), sidebarBalance(first, 502));
}

// A date that is no date, typed as a person types it and left with Tab, starts nothing: Find
// and a bulk date set say the text is no date and put the focus back on it, where the field
// used to hand on the date it had; typed over, the job runs with the date typed.
TEST_F(FindWindowTest, aDateThatIsNoDateStartsNeitherASearchNorABulkDateSet) {
  const struct {
    const char* locale;
    const char* typed;
    const char* today;  // as the refusal shows it
  } cases[] = {
      {"en_US", "13/45/2025", "1/10/2026"},
      {"de_DE", "31.02.2025", "10.01.2026"},
      {"ru_RU", "30.02.2025", "10.01.2026"},
  };
  const auto typeText = [](CustomDateControl* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    const QString typed = QString::fromLatin1(c.typed);
    const QString refusal =
        Strings::kTheDateDoesNotExist().arg(typed, QString::fromLatin1(c.today));
    prompts->asked.clear();
    FindWindow* w = openFromMenu();
    ASSERT_TRUE(w);
    check(w->DateCheck);
    typeDate(w->StartDate, QDate(2025, 12, 1));
    typeText(w->EndDate, typed);
    EXPECT_EQ(w->EndDate->text(), typed);
    QTest::mouseClick(w->FindButton, Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{refusal});
    EXPECT_TRUE(rows(w).isEmpty());
    EXPECT_EQ(w->focusWidget(), w->EndDate);
    typeDate(w->EndDate, QDate(2025, 12, 31));
    QTest::mouseClick(w->FindButton, Qt::LeftButton);
    EXPECT_FALSE(rows(w).isEmpty());

    selectTransactions(w, {3});
    prompts->asked.clear();
    UI::ScopedModalHandler typeAndOk([&](QWidget* shown) {
      auto* bulk = dynamic_cast<BulkWindow*>(shown);
      ASSERT_TRUE(bulk && bulk->CustomDateControl1);
      bulk->show();
      typeText(bulk->CustomDateControl1, typed);
      bulk->OKCancelButtonsContainer1->OKButton()->click();
      EXPECT_EQ(messages(), QStringList{refusal});
      EXPECT_TRUE(bulk->isVisible());
      EXPECT_EQ(bulk->focusWidget(), bulk->CustomDateControl1);
      EXPECT_EQ(
          value(QStringLiteral("SELECT date(TransactionDate) FROM Transactions WHERE ID = 3")),
          QVariant(QStringLiteral("2025-12-10")));
      typeDate(bulk->CustomDateControl1, QDate(2025, 12, 11));
      bulk->OKCancelButtonsContainer1->OKButton()->click();
    });
    w->RunCommand(FindWindow::Command::SetDate);
    EXPECT_EQ(value(QStringLiteral("SELECT date(TransactionDate) FROM Transactions WHERE ID = 3")),
              QVariant(QStringLiteral("2025-12-11")));
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral(
            "UPDATE Transactions SET TransactionDate = '2025-12-10 00:00:00' WHERE ID = 3"),
        Data::CommitFlag::Yes);
    w->close();
  }
}

// Find has no status bar: what a bulk set did is told in the main window's, as the register's
// own bulk set tells it, and it stays there once the register has taken the change.
TEST_F(FindWindowTest, aBulkSetEndsWithALineInTheMainWindowsStatusBar) {
  const struct {
    QList<qint64> chosen;
    FindWindow::Command command;
    std::function<void(BulkWindow*)> answer;
    const char* says;
  } cases[] = {
      {{1, 4},
       FindWindow::Command::SetCategory,
       [](BulkWindow* bulk) {
         bulk->Combo->setCurrentIndex(int(UI::GetPopupRowFromTag(bulk->Combo, 702)));
       },
       "The category was set on 1 of 2 transactions; left unchanged: 1 split transaction."},
      {{1, 2},
       FindWindow::Command::SetMemo,
       [](BulkWindow* bulk) {
         bulk->Field->setFocus(Qt::TabFocusReason);
         QTest::keyClicks(bulk->Field, QStringLiteral("weekly shop"));
       },
       "The memo was set on 2 transactions."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    FindWindow* w = openFromMenu();
    ASSERT_TRUE(w);
    searchDecember(w);
    selectTransactions(w, c.chosen);
    UI::ScopedModalHandler typeAndOk([&](QWidget* shown) {
      auto* bulk = dynamic_cast<BulkWindow*>(shown);
      ASSERT_TRUE(bulk);
      bulk->show();
      c.answer(bulk);
      bulk->OKCancelButtonsContainer1->OKButton()->click();
    });
    w->RunCommand(c.command);
    QCoreApplication::processEvents();
    EXPECT_EQ(first->StatusBar1->Text(0).trimmed(),
              QStringLiteral("ⓘ ") + QString::fromUtf8(c.says));
    w->close();
  }
}

// A memo set on two found rows shows in them alone; every other row keeps its own number, payee,
// category, memo and account, through a sort by memo and the delete of one of the two.
TEST_F(FindWindowTest, aSetMemoShowsInItsRowsAloneThroughASortAndADelete) {
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  searchDecember(w);
  // Each row as "transaction | # | payee | category | memo | account", sorted: a row and the
  // texts it shows, in whatever order the list has them.
  const auto texts = [&] {
    QStringList out;
    for (int r = 0; r < w->TxList->RowCount(); ++r) {
      QStringList cells{w->TxList->RowTag(r).toString()};
      for (const int c : {Find::kNumberColumn, Find::kPayeeColumn, Find::kCategoryColumn,
                          Find::kMemoColumn, Find::kAccountColumn})
        cells << w->TxList->Cell(r, c);
      out << cells.join(QStringLiteral(" | "));
    }
    out.sort();
    return out;
  };
  const QStringList before = texts();
  ASSERT_EQ(before.size(), 6);
  QStringList expected = before;
  for (QString& row : expected)
    if (row.startsWith(QLatin1String("1 | ")) || row.startsWith(QLatin1String("2 | "))) {
      QStringList cells = row.split(QStringLiteral(" | "));
      cells[4] = QStringLiteral("weekly shop");
      row = cells.join(QStringLiteral(" | "));
    }
  expected.sort();
  selectTransactions(w, {1, 2});
  UI::ScopedModalHandler typeAndOk([&](QWidget* shown) {
    auto* bulk = dynamic_cast<BulkWindow*>(shown);
    ASSERT_TRUE(bulk);
    bulk->show();
    bulk->Field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(bulk->Field, QStringLiteral("weekly shop"));
    bulk->OKCancelButtonsContainer1->OKButton()->click();
  });
  w->RunCommand(FindWindow::Command::SetMemo);
  QCoreApplication::processEvents();
  EXPECT_EQ(texts(), expected);

  w->TxList->ColumnSortDirection(Find::kMemoColumn, Platform::ListBox::SortAscending);
  w->TxList->SortedColumn(Find::kMemoColumn);
  w->TxList->Sort();
  EXPECT_EQ(texts(), expected);
  QStringList memos;
  for (int r = 0; r < w->TxList->RowCount(); ++r) memos << w->TxList->Cell(r, Find::kMemoColumn);
  EXPECT_EQ(memos, (QStringList{"", "move", "move", "to savings", "weekly shop", "weekly shop"}));

  selectTransactions(w, {1});
  prompts->answerYes();
  w->TxList->setFocus();
  QTest::keyClick(w->TxList, Qt::Key_Delete);
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID = 1")).toInt(), 0);
  expected.removeIf([](const QString& row) { return row.startsWith(QLatin1String("1 | ")); });
  EXPECT_EQ(texts(), expected);
}

// A change to more found rows than a refresh reads again at once (8,192): a memo set on 9,002
// of them shows in each and in no other row, the rows keep their order, and then, two of
// them deleted elsewhere (the list's first and last rows, in its two ends' parts) and the rest
// given a new amount, a refresh takes those two out and totals the new amounts.
TEST_F(FindWindowTest, aChangeToALongResultShowsInEveryRowItTouchedAndNoOther) {
  // 9,000 withdrawals of 1 on 31 December, ids 1001 to 10000.
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1001 UNION ALL SELECT i + 1 FROM n WHERE i < "
                     "10000) INSERT INTO Transactions (ID, AccountID, TransactionDate, PayeeID, "
                     "CategoryID, Withdrawal, Memo, Status, Status2) SELECT i, 501, '2025-12-31 "
                     "00:00:00', 601, 702, 1, 'row ' || i, 0, 0 FROM n"),
      Data::CommitFlag::Yes);
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  searchDecember(w);
  ASSERT_EQ(w->TxList->RowCount(), 9006);
  QSet<qint64> chosen{1, 2};
  for (qint64 id = 1001; id <= 10000; ++id) chosen.insert(id);
  const auto texts = [&] {
    QStringList out;
    for (int r = 0; r < w->TxList->RowCount(); ++r)
      out << QStringList{w->TxList->RowTag(r).toString(), w->TxList->Cell(r, Find::kCategoryColumn),
                         w->TxList->Cell(r, Find::kMemoColumn),
                         w->TxList->Cell(r, Find::kAmountColumn)}
                 .join(QStringLiteral(" | "));
    return out;
  };
  // The first row that differs, or none.
  const auto firstDifference = [](const QStringList& shown, const QStringList& wanted) {
    for (qsizetype r = 0; r < std::max(shown.size(), wanted.size()); ++r)
      if (shown.value(r) != wanted.value(r))
        return QStringLiteral("row %1: %2, not %3").arg(r).arg(shown.value(r), wanted.value(r));
    return QString();
  };
  QStringList expected = texts();
  for (int r = 0; r < w->TxList->RowCount(); ++r)
    if (chosen.contains(w->TxList->RowTag(r).toLongLong())) {
      QStringList cells = expected[r].split(QStringLiteral(" | "));
      cells[2] = QStringLiteral("weekly");
      expected[r] = cells.join(QStringLiteral(" | "));
    }
  w->TxList->ListIndex(-1);
  for (int r = 0; r < w->TxList->RowCount(); ++r)
    if (chosen.contains(w->TxList->RowTag(r).toLongLong())) w->TxList->Selected(r, true);
  UI::ScopedModalHandler typeAndOk([&](QWidget* shown) {
    auto* bulk = dynamic_cast<BulkWindow*>(shown);
    ASSERT_TRUE(bulk);
    bulk->show();
    bulk->Field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(bulk->Field, QStringLiteral("weekly"));
    bulk->OKCancelButtonsContainer1->OKButton()->click();
  });
  w->RunCommand(FindWindow::Command::SetMemo);
  QCoreApplication::processEvents();
  EXPECT_EQ(firstDifference(texts(), expected), QString());

  // Newest first: 10000 heads the list and transaction 1 ends it.
  ASSERT_EQ(w->TxList->RowTag(0).toLongLong(), 10000);
  ASSERT_EQ(w->TxList->RowTag(9005).toLongLong(), 1);
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("DELETE FROM Transactions WHERE ID IN (1, 10000)"), Data::CommitFlag::Yes);
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("UPDATE Transactions SET Withdrawal = 2 WHERE ID BETWEEN 1001 AND 9999"),
      Data::CommitFlag::Yes);
  w->RefreshTransactions(QList<qint64>(chosen.begin(), chosen.end()));
  ASSERT_EQ(w->TxList->RowCount(), 9004);
  EXPECT_EQ(w->TxList->RowTag(0).toLongLong(), 9999);
  EXPECT_EQ(w->TxList->RowTag(9003).toLongLong(), 2);
  const QString two = UI::FormatAmount(Platform::Currency::fromDouble(-2), false, 2, "$");
  int twos = 0;
  for (int r = 0; r < w->TxList->RowCount(); ++r)
    if (w->TxList->Cell(r, Find::kAmountColumn) == two) ++twos;
  EXPECT_EQ(twos, 8999);
  // 8,999 x 2, with 20 + 100 + 50 left (10 went with transaction 1) and 100 + 20 of it arrived
  // in Savings: 18,048 out.
  EXPECT_EQ(w->TotalText->text(),
            Strings::kTotal() + QStringLiteral(": ") +
                UI::FormatAmount(Platform::Currency::fromDouble(-18048), false, 2, "$"));
  w->close();
}

// Brings the shown dialog to the front, as the window system does, and answers its focus.
QWidget* frontFocus(QWidget* dialog) {
  dialog->activateWindow();
  QApplication::setActiveWindow(dialog);
  EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
  return QApplication::focusWidget();
}

TEST_F(FindWindowTest, eachSetCommandAsksForItsFieldAloneUnderTheLabelAndEscapeWritesNothing) {
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  searchDecember(w);
  selectTransactions(w, {1});
  struct Case {
    int downs;  // in the Edit menu
    const char* title;
    const char* label;
    const char* control;
  };
  const Case cases[] = {{6, "Set Payee", "Payee:", "Combo"},
                        {7, "Set Category", "Category:", "Combo"},
                        {8, "Set Number", "Number:", "Combo"},
                        {9, "Set Memo", "Memo:", "Field"},
                        {10, "Set Tags", "Tags:", "TagFieldContainer1"},
                        {11, "Set Date", "Date:", "CustomDateControl1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    bool asked = false;
    UI::ScopedModalHandler look([&](QWidget* shown) {
      auto* bulk = dynamic_cast<BulkWindow*>(shown);
      ASSERT_TRUE(bulk);
      asked = true;
      EXPECT_EQ(bulk->windowTitle(), QLatin1String(c.title));
      EXPECT_EQ(bulk->size(), QSize(554, 128));
      EXPECT_EQ(bulk->minimumSize(), bulk->maximumSize());
      EXPECT_EQ(bulk->FieldLabel->text(), QLatin1String(c.label));
      EXPECT_EQ(bulk->FieldLabel->geometry(), QRect(20, 14, 518, 20));
      EXPECT_EQ(bulk->OKCancelButtonsContainer1->geometry(), QRect(317, 83, 221, 32));
      QWidget* chosen = nullptr;
      for (QWidget* v : {static_cast<QWidget*>(bulk->Field), static_cast<QWidget*>(bulk->Combo),
                         static_cast<QWidget*>(bulk->TagFieldContainer1),
                         static_cast<QWidget*>(bulk->CustomDateControl1)}) {
        const bool isChosen = v->objectName() == QLatin1String(c.control);
        EXPECT_EQ(v->isVisible(), isChosen) << v->objectName().toStdString();
        if (isChosen) chosen = v;
      }
      ASSERT_TRUE(chosen);
      EXPECT_EQ(chosen->pos(), QPoint(20, 38));
      // The value takes the keyboard first; Tab then reaches OK and Cancel.
      QWidget* focus = frontFocus(bulk);
      ASSERT_TRUE(focus);
      EXPECT_TRUE(focus == chosen || chosen->isAncestorOf(focus))
          << focus->objectName().toStdString();
      QTest::keyClick(focus, Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), bulk->OKCancelButtonsContainer1->OKButton());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), bulk->OKCancelButtonsContainer1->CancelButton());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      EXPECT_FALSE(bulk->isVisible());
      EXPECT_EQ(bulk->ButtonResult, 1);
    });
    chooseFromMenu(w, c.downs);
    EXPECT_TRUE(asked);
  }
  EXPECT_EQ(value(QStringLiteral("SELECT PayeeID || '|' || CategoryID || '|' || "
                                 "date(TransactionDate) || '|' || COALESCE(Number, '') FROM "
                                 "Transactions WHERE ID = 1")),
            QVariant(QStringLiteral("601|701|2025-12-01|")));
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TransactionTags")).toInt(), 0);
}

TEST_F(FindWindowTest, setNumberOffersThePresetsSortedAndReturnTakesATypedNumber) {
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("UPDATE Hollenmark SET NumberItems = 'POS' || char(10) || 'ATM' || "
                     "char(10) || 'EFT' || char(10) WHERE ID = 1"),
      Data::CommitFlag::Yes);
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  searchDecember(w);
  selectTransactions(w, {1, 2});
  QStringList offered;
  UI::ScopedModalHandler type([&](QWidget* shown) {
    auto* bulk = dynamic_cast<BulkWindow*>(shown);
    ASSERT_TRUE(bulk);
    for (int i = 0; i < bulk->Combo->count(); ++i) offered << bulk->Combo->itemText(i);
    EXPECT_TRUE(bulk->Combo->currentText().isEmpty());
    QWidget* focus = frontFocus(bulk);
    QTest::keyClicks(focus, QStringLiteral(" 1042 "));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(bulk->isVisible());
  });
  chooseFromMenu(w, 8);  // Set number
  EXPECT_EQ(offered, QStringList({"ATM", "EFT", "POS"}));
  EXPECT_EQ(value(QStringLiteral("SELECT group_concat(ID || '=' || COALESCE(Number, ''), ' ') "
                                 "FROM (SELECT ID, Number FROM Transactions ORDER BY ID)")),
            QVariant(QStringLiteral("1=1042 2=1042 3= 4= 5=")));
  for (int r = 0; r < w->TxList->RowCount(); ++r) {
    const qint64 id = w->TxList->RowTag(r).toLongLong();
    EXPECT_EQ(w->TxList->Cell(r, Find::kNumberColumn),
              id == 1 || id == 2 ? QStringLiteral("1042") : QString())
        << id;
  }
}

TEST_F(FindWindowTest, setPayeeFindsAPayeeWhateverItsCaseAndAddsOnlyANewName) {
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  searchDecember(w);
  struct Case {
    const char* typed;
    const char* payee;
    int payees;  // in the file afterwards
  };
  const Case cases[] = {{"  gROCER ", "Grocer", 1}, {"Baker", "Baker", 2}, {"", "", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    selectTransactions(w, {3});
    UI::ScopedModalHandler type([&](QWidget* shown) {
      auto* bulk = dynamic_cast<BulkWindow*>(shown);
      ASSERT_TRUE(bulk);
      QWidget* focus = frontFocus(bulk);
      QTest::keyClicks(focus, QLatin1String(c.typed));
      QTest::keyClick(bulk->OKCancelButtonsContainer1->OKButton(), Qt::Key_Space);
      EXPECT_FALSE(bulk->isVisible());
    });
    chooseFromMenu(w, 6);  // Set payee
    EXPECT_EQ(value(QStringLiteral("SELECT COALESCE((SELECT Name FROM Payees WHERE ID = "
                                   "Transactions.PayeeID), '') FROM Transactions WHERE ID = 3")),
              QVariant(QLatin1String(c.payee)));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Payees")).toInt(), c.payees);
  }
}

TEST_F(FindWindowTest, aTagTypedAndCancelledIsCreatedButSetOnNoTransaction) {
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  searchDecember(w);
  selectTransactions(w, {1});
  qint64 result = -1;
  UI::ScopedModalHandler type([&](QWidget* shown) {
    auto* bulk = dynamic_cast<BulkWindow*>(shown);
    ASSERT_TRUE(bulk);
    QTest::keyClicks(frontFocus(bulk), QStringLiteral("urgent"));
    QTest::mouseClick(bulk->OKCancelButtonsContainer1->CancelButton(), Qt::LeftButton);
    result = bulk->ButtonResult;
  });
  chooseFromMenu(w, 10);  // Set tags
  EXPECT_EQ(result, 1);
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Tags WHERE Name = 'urgent'")).toInt(), 1);
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TransactionTags")).toInt(), 0);
}

TEST_F(FindWindowTest, aFoundRowOpensTheTransactionEditorAndItsNewAmountReachesEveryWindow) {
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  searchDecember(w);
  const auto rowOf = [w](qint64 id) {
    for (int r = 0; r < w->TxList->RowCount(); ++r)
      if (w->TxList->RowTag(r).toLongLong() == id) return r;
    return -1;
  };
  struct Way {
    const char* name;
    const char* typed;
    double withdrawal;
    std::function<void(int row)> open;
  };
  const Way ways[] = {{"Return", "35", 35,
                       [w](int row) {
                         w->TxList->ListIndex(row);
                         w->TxList->setFocus();
                         QTest::keyClick(w->TxList, Qt::Key_Return);
                       }},
                      {"double click", "42", 42, [w](int row) {
                         w->TxList->ListIndex(row);
                         const QPoint at =
                             w->TxList->visualRect(w->TxList->model()->index(row, 2)).center();
                         QCursor::setPos(w->TxList->viewport()->mapToGlobal(at));
                         QTest::mouseDClick(w->TxList->viewport(), Qt::LeftButton, {}, at);
                       }}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    const int row = rowOf(2);
    ASSERT_GE(row, 0);
    QStringList shownKinds;
    UI::ScopedModalHandler edit([&](QWidget* shown) {
      shownKinds << QLatin1String(shown->metaObject()->className());
      auto* e = shown->findChild<TransactionContainer*>();
      ASSERT_TRUE(e);
      (void)QTest::qWaitForWindowActive(shown);
      ASSERT_TRUE(QTest::qWaitFor([e] { return !e->InitialFocusTimer->isActive(); }, 20000));
      e->DebitField->setFocus(Qt::MouseFocusReason);
      e->DebitField->selectAll();
      QTest::keyClicks(e->DebitField, QLatin1String(way.typed));
      QTest::mouseClick(e->RecordButtonsContainer1->RecordButton(), Qt::LeftButton);
    });
    way.open(row);
    EXPECT_EQ(shownKinds, QStringList{QStringLiteral("TransactionWindow")});
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("SELECT Withdrawal FROM Transactions WHERE ID = 2")).toDouble(),
        way.withdrawal);
    // The row is read again from the file.
    EXPECT_EQ(w->TxList->Cell(rowOf(2), Find::kAmountColumn),
              UI::FormatAmount(Platform::Currency::fromDouble(-way.withdrawal), false, 2, "$"));
    // The total follows the row: the search's -60 with the edited amount for the 20.
    EXPECT_EQ(w->TotalText->text(),
              Strings::kTotal() + QStringLiteral(": ") +
                  UI::FormatAmount(Platform::Currency::fromDouble(-60 + 20 - way.withdrawal), false,
                                   2, "$"));
    // Checking: 1000 less 10, the edited amount, 100, 50 and 5.
    QCoreApplication::processEvents();
    const QString expected = UI::FormatAmount(
        Platform::Currency::fromDouble(1000 - 10 - way.withdrawal - 100 - 50 - 5), false, 2, "$");
    EXPECT_EQ(sidebarBalance(first, 501), expected);
    EXPECT_EQ(sidebarBalance(second, 501), expected);
  }
}

TEST_F(FindWindowTest, markAndExportWorkOnTheRowsAsTheyAreShown) {
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  searchDecember(w);
  selectTransactions(w, {1});
  chooseFromMenu(w, 1);  // Mark as cleared
  EXPECT_EQ(value(QStringLiteral("SELECT Status FROM Transactions WHERE ID = 1")).toInt(), 1);

  const QString file = tempPath(QStringLiteral("found.csv"));
  prompts->answerFile(file);
  QTest::mouseClick(w->btnExport, Qt::LeftButton);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines[0], QStringLiteral("\"Date\",\"#\",\"Payee\",\"Category\",\"Amount\",\"Memo\","
                                     "\"Account\""));
  // Quotes doubled, a formula made inert.
  EXPECT_TRUE(lines.filter("\"bread, \"\"fresh\"\"\"").size() == 1)
      << lines.join('|').toStdString();
  EXPECT_TRUE(lines.filter("\"'=milk\"").size() == 1) << lines.join('|').toStdString();
  // The export ends saying how many found rows went where: the six under the heading.
  ASSERT_FALSE(prompts->messages().isEmpty());
  EXPECT_EQ(prompts->messages().last().text,
            QStringLiteral("6 rows were exported to:\n") + QDir::toNativeSeparators(file));
  const qsizetype said = prompts->messages().size();

  // Cancelling the dialog writes nothing and says nothing; a folder that is not there is said
  // as an error, with no count.
  QFile::remove(file);
  prompts->answerFile(QString());
  QTest::mouseClick(w->btnExport, Qt::LeftButton);
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(prompts->messages().size(), said);
  prompts->answerFile(tempPath(QStringLiteral("missing/found.csv")));
  const qsizetype errors = prompts->errors().size();
  QTest::mouseClick(w->btnExport, Qt::LeftButton);
  ASSERT_EQ(prompts->errors().size(), errors + 1);
  EXPECT_TRUE(prompts->errors().last().text.startsWith(QStringLiteral("Error saving CSV file.")));
  EXPECT_EQ(prompts->messages().size(), said);
}

// Go to Transaction lands on the found row in the first workspace's register: the register
// already showing the account keeps its rows (sorted newest first, so a row's place in the list
// is not its place among the values), one on another page or account is filled once with that
// row selected rather than today's, and a minimized window comes back for it.
TEST_F(FindWindowTest, goToTransactionSelectsTheFoundRowAndRefillsOnlyAnotherRegister) {
  RegisterPage* page = first->registerPage();
  RegisterListBox* list = first->registerList();
  ASSERT_TRUE(page && list);
  first->SortRegister(Preferences::DateColumnIndex(), true);
  QCoreApplication::processEvents();
  const auto selectedTags = [list] {
    QStringList tags;
    for (const int r : list->SelectedRows()) tags << list->RowTag(r).toString();
    return tags;
  };
  // Newest first: 5, 4, 3, 2, 1 and the blank entry row.
  ASSERT_EQ(list->RowTag(0).toString(), QStringLiteral("5"));
  const struct {
    const char* what;
    std::function<void()> before;
    qint64 transaction;
    int fills;  // the register's fills that the step adds
  } cases[] = {
      {"shown account", [] {}, 2, 0},
      {"shown account, the row hidden by a search",
       [page, list] {
         page->sfRegister->setFocus(Qt::MouseFocusReason);
         QTest::keyClicks(page->sfRegister, QStringLiteral("gum"));
         ASSERT_TRUE(QTest::qWaitFor([list] { return list->RowCount() <= 2; }, 5000));
       },
       2, 1},
      {"another account", [this] { first->SwitchPage(4, 502, -1, false); }, 1, 1},
      {"another page, minimized",
       [this] {
         first->SwitchPage(7, -1, -1, false);  // the overview
         first->showMinimized();
       },
       2, 1},
      {"shown account again", [] {}, 1, 0},
  };
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  searchDecember(w);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    const int fills = page->Fills();
    activate(w);
    selectTransactions(w, {c.transaction});
    chooseFromMenu(w, 4);  // Go to Transaction
    QCoreApplication::processEvents();
    EXPECT_FALSE(first->isMinimized());
    EXPECT_EQ(first->CurrentPage, 4);
    EXPECT_EQ(first->CurrentAccountID(), 501);
    // The caption, the sidebar's mark and the status bar's balance are of the same register.
    EXPECT_EQ(page->Account(), 501);
    EXPECT_EQ(first->AccountNameLabel->text(), QStringLiteral("Checking"));
    ASSERT_GE(first->SidebarCurrentRow(), 0);
    EXPECT_EQ(first->SidebarRowTag(first->SidebarCurrentRow()), SidebarTag::account(501));
    // 1000 opening, only the reconciled 100.00 transfer counted.
    EXPECT_EQ(first->StatusBar1->Text(1).trimmed(), QStringLiteral("✅ Cleared balance: $ 900.00"));
    EXPECT_EQ(page->Fills() - fills, c.fills);
    EXPECT_TRUE(page->sfRegister->Text().isEmpty());
    EXPECT_EQ(selectedTags(), QStringList{QString::number(c.transaction)});
    EXPECT_EQ(list->RowTag(list->ListIndex()).toString(), QString::number(c.transaction));
    // The refilled register keeps the newest-first order it was left in.
    EXPECT_EQ(list->RowTag(0).toString(), QStringLiteral("5"));
  }
  // The second workspace was not moved.
  EXPECT_EQ(second->CurrentAccountID(), 502);
}

// A payee and a category renamed in their editors while a search's rows are shown: every found
// row reads the new names as the register shows the same transaction, and a click on the payee
// heading orders the rows by the names they show now.
TEST_F(FindWindowTest, renamedPayeesAndCategoriesReadInTheFoundRowsAsInTheRegister) {
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (ID, Name) VALUES (602, 'Baker')"),
                    Data::CommitFlag::Yes);
  db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET PayeeID = 602 WHERE ID = 2"),
                    Data::CommitFlag::Yes);
  first->RefreshWindowContents(false, true);
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  searchDecember(w);
  CustomListBox* found = w->TxList;
  // The payees top to bottom after a click on their heading (ascending).
  const auto payeesSorted = [found] {
    found->ColumnSortDirection(Find::kPayeeColumn, Platform::ListBox::SortNone);
    found->PressHeader(Find::kPayeeColumn);
    QStringList out;
    for (int r = 0; r < found->RowCount(); ++r)
      out << QStringLiteral("%1 %2")
                 .arg(found->RowTag(r).toLongLong())
                 .arg(found->Cell(r, Find::kPayeeColumn));
    return out;
  };
  // Transfer 3 has no payee on either side; split 4's line to Savings is a row of its own.
  EXPECT_EQ(payeesSorted(),
            (QStringList{"3 ", "3 ", "2 Baker", "1 Grocer", "4 Grocer", "4 Grocer"}));

  const auto renameIn = [](UI::ItemKind kind, qint64 id, const QString& name) {
    bool recorded = false;
    UI::ScopedModalHandler rename([&](QWidget* shown) {
      auto* field = shown->findChild<QLineEdit*>(QStringLiteral("NameField"));
      ASSERT_TRUE(field) << shown->metaObject()->className();
      field->setFocus(Qt::MouseFocusReason);
      field->selectAll();
      QTest::keyClicks(field, name);
      auto* bar = shown->findChild<RecordButtonsContainer*>();
      ASSERT_TRUE(bar);
      QTest::mouseClick(bar->RecordButton(), Qt::LeftButton);
      recorded = true;
    });
    UI::ItemWindowRequest request;
    request.itemId = QString::number(id);
    request.kind = kind;
    EXPECT_EQ(UI::OpenItemWindow(request), 0);
    EXPECT_TRUE(recorded);
  };
  renameIn(UI::ItemKind::Payee, 601, QStringLiteral("Acme Shop"));
  renameIn(UI::ItemKind::Category, 701, QStringLiteral("Meals"));
  // As Tools > Payees and Tools > Categories show the register again once their window closes.
  first->RefreshWindowContents(false, true);
  QCoreApplication::processEvents();

  RegisterListBox* shown = first->registerList();
  ASSERT_TRUE(shown);
  const UI::RegisterColumns& columns = shown->Columns();
  const auto registerRow = [shown](qint64 id) {
    for (int r = 0; r < shown->RowCount(); ++r)
      if (shown->RowTag(r).toString() == QString::number(id)) return r;
    return -1;
  };
  for (const qint64 id : {1, 2}) {
    SCOPED_TRACE(id);
    const int at = registerRow(id);
    ASSERT_GE(at, 0);
    int row = -1;
    for (int r = 0; r < found->RowCount() && row < 0; ++r)
      if (found->RowTag(r).toLongLong() == id) row = r;
    ASSERT_GE(row, 0);
    EXPECT_EQ(found->Cell(row, Find::kPayeeColumn), shown->Cell(at, columns.payee));
    EXPECT_EQ(found->Cell(row, Find::kCategoryColumn), shown->Cell(at, columns.category));
    EXPECT_EQ(w->FoundRowAt(row).payee, found->Cell(row, Find::kPayeeColumn));
  }
  EXPECT_EQ(shown->Cell(registerRow(1), columns.payee), QStringLiteral("Acme Shop"));
  EXPECT_EQ(shown->Cell(registerRow(1), columns.category), QStringLiteral("Meals"));
  // "Acme Shop" sorts before "Baker", where "Grocer" sorted after it.
  EXPECT_EQ(payeesSorted(),
            (QStringList{"3 ", "3 ", "1 Acme Shop", "4 Acme Shop", "4 Acme Shop", "2 Baker"}));
  w->close();
}

#ifdef CW_PICTURES
TEST_F(FindWindowTest, picture) {
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  searchDecember(w);
  selectTransactions(w, {1, 2});
  w->grab().save(QStringLiteral("/tmp/find-results.png"));
  UI::ScopedModalHandler grab([&](QWidget* shown) {
    auto* bulk = dynamic_cast<BulkWindow*>(shown);
    ASSERT_TRUE(bulk);
    bulk->show();
    QTest::keyClicks(bulk->Combo, QStringLiteral("House"));
    bulk->grab().save(QStringLiteral("/tmp/find-bulk.png"));
  });
  w->RunCommand(FindWindow::Command::SetCategory);
}
#endif

}  // namespace

namespace {

// The found rows' widths by the rule, for the long names a bank connection gives: dates 110,
// numbers 52 and amounts 100 whole; payees need 170 (heading 50), categories 650 (one long
// transfer; heading 70), memos 125 (heading 50) and accounts 330 (heading 65), or 560 where the
// transfer's other half lists the long sub-account; thirty characters are 220 wide. Every
// designed width is the same, so the texts share by equal parts.
TEST(FindColumns, theMemosReadWholeBeforeOneLongTransferTakesTheirRoom) {
  const struct {
    const char* name;
    int available, accountNeed;
    QList<int> widths;  // date, #, payee, category, amount, memo, account
  } cases[] = {
      // 1600 - 262 - 1275 = 63 spare: 15 to each text, the 3 left over to the last.
      {"room for all: every text whole, the spare shared",
       1600,
       330,
       {110, 52, 185, 665, 100, 140, 348}},
      // Thirty characters first (payee 170, the others 220), then 578 left: the memos' 75 and
      // the accounts' 110 whole, the rest (393) to the long transfer.
      {"37 short: only the long transfer cut", 1500, 330, {110, 52, 170, 613, 100, 125, 330}},
      // Both halves of the transfer, at the screen's width: after thirty characters 618 left,
      // the memos' 75 (no more than half of it) whole, the categories' 430 and the accounts'
      // 340 both more than half of the 543 left: halves (271, the 1 left over to the one that
      // lacks most), not the memos cut beside two columns that each keep room only one row needs.
      {"two long names: the memos whole, the long ones halves of the rest",
       1540,
       560,
       {110, 52, 170, 492, 100, 125, 491}},
      // After thirty characters 178 left: the memos' 75 are no more than half of it and read
      // whole; the accounts' 110 and the categories' 430 then share the 103 left (51 each, the
      // 1 left over to the one that lacks most).
      {"far short: the memos whole, the two long ones halves of the rest",
       1100,
       330,
       {110, 52, 170, 272, 100, 125, 271}},
      // 203 beyond the headings, short of thirty characters: the payees, categories and
      // accounts share it (67 each, 2 left over to the last), the memos keep their heading.
      {"a narrow window: those read first before the memos",
       700,
       330,
       {110, 52, 117, 137, 100, 50, 134}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UI::ColumnsAsTheyStand now;
    now.designed = QList<int>(Find::kFoundColumns, c.available / Find::kFoundColumns);
    now.hidden = QList<bool>(Find::kFoundColumns, false);
    now.chosen = QList<bool>(Find::kFoundColumns, false);
    now.needs = {{Find::kDateColumn, 110},
                 {Find::kNumberColumn, 52},
                 {Find::kPayeeColumn, 170},
                 {Find::kCategoryColumn, 650},
                 {Find::kAmountColumn, 100},
                 {Find::kMemoColumn, 125},
                 {Find::kAccountColumn, c.accountNeed}};
    now.headings = {{Find::kPayeeColumn, 50},
                    {Find::kCategoryColumn, 70},
                    {Find::kMemoColumn, 50},
                    {Find::kAccountColumn, 65}};
    EXPECT_EQ(UI::GiveTextsTheRest(UI::ColumnRooms(Find::FoundColumnRoles(220), now), c.available),
              c.widths);
  }
}

}  // namespace

// Rows on more days far from the rest than a found row's day codes name: the search says so and
// the list keeps what it showed, the program going on.
TEST_F(FindWindowTest, aSearchPastWhatTheRowsCanHoldSaysSoAndKeepsTheList) {
  FindWindow* w = openFromMenu();
  ASSERT_TRUE(w);
  searchDecember(w);
  const QStringList before = rows(w);
  ASSERT_FALSE(before.isEmpty());
  // 4,200 days in the 1700s and 4,200 in the 2300s: whichever day the codes count from, more
  // than 4,095 days lie over 90 years from it.
  app().MainDatabase->SQLExecuteSafe(QStringLiteral("BEGIN"), Data::CommitFlag::No);
  for (int i = 0; i < 8400; ++i) {
    const QDate day = i < 4200 ? QDate(1700, 1, 1).addDays(i) : QDate(2300, 1, 1).addDays(i - 4200);
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, CategoryID, "
                       "Withdrawal, Status) VALUES (501, ?, 601, 701, 1, 0)"),
        {day.toString(Qt::ISODate) + QStringLiteral(" 00:00:00")}, Data::CommitFlag::No);
  }
  app().MainDatabase->SQLExecuteSafe(QStringLiteral("COMMIT"), Data::CommitFlag::No);
  typeDate(w->StartDate, QDate(1700, 1, 1));
  typeDate(w->EndDate, QDate(2399, 12, 31));
  QTest::mouseClick(w->FindButton, Qt::LeftButton);
  ASSERT_EQ(messages().size(), 1) << messages().join('|').toStdString();
  EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("The search finds more rows than")))
      << messages()[0].toStdString();
  EXPECT_EQ(rows(w), before);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  w->close();
}
