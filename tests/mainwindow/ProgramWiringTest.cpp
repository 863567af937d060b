// What a user opens through the program's own wiring: the openers every library registers at
// start-up (as the application's main registers them), a real main window on a real file, and
// the timers and handlers that the window binds. Nothing here is a stand-in.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "platform/charts/ChartStyle.h"
#include "Pictures.h"
#include "ProgramFileFixture.h"
#include "UiTestSupport.h"
#include "app/App.h"
#include "app/ReportDatabases.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "datagen/DataGenerator.h"
#include "mainwindow/MainWindowLife.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/accounts/AccountsListFill.h"
#include "mainwindow/pages/AccountsPage.h"
#include "mainwindow/pages/BudgetPage.h"
#include "mainwindow/pages/OverviewPage.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/pages/ReportsPage.h"
#include "mainwindow/register/RegisterPaneLogic.h"
#include "pages/PagesTestSupport.h"
#include "platform/reportkit/Document.h"
#include "platform/reportkit/Preview.h"
#include "platform/services/Clock.h"
#include "platform/shapes/Shapes.h"
#include "platform/splitter/WindowSplitter.h"
#include "platform/timer/Timer.h"
#include "program/CashFlowSummaryBuilder.h"
#include "program/ProgramWindows.h"
#include "program/ReportBuilders.h"
#include "register/RegisterFixtures.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionWindows.h"
#include "ui/ItemWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/DateTexts.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/dialogs/NumberItemsWindows.h"

namespace {

using UiTest::dragSplitter;

// Each test starts from the same small file: account 501 'Checking' with 1000 at the start,
// category 503 'Rent', transaction 1 (45.50 out of 501 on 2026-01-02, memo 'groceries') and
// reminder 71. The tests name these ids, amounts and memos literally, so a change to the seeded
// rows changes expected texts across the class: 1000 - 45.50 is the 954.50 of the net-worth trend,
// for example.
class ProgramWiringTest : public ProgramTest::ProgramFileFixture {
 protected:
  // The base fixture has to run first, since exec writes to the file it opens. A failed ASSERT
  // leaves just the function it stands in, so a fatal failure in the base is asked for here;
  // otherwise the inserts would run without a usable file.
  void SetUp() override {
    ProgramFileFixture::SetUp();
    if (HasFatalFailure()) return;
    // Categories are rows of the Accounts table too: 503 is inserted beside the account and then
    // used as a CategoryID. The currency is looked up as the base currency rather than by a fixed
    // id. Expense and IncludeInCashFlow are not given here, so the tests about cash flow set them
    // with an UPDATE of their own.
    exec(
        "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
        "(501, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1000), "
        "(503, 'Rent', 10, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)");
    // The memo doubles as a marker: tests look for 'groceries' in a report's text or CSV to know
    // that this row, and so January's data, has arrived. Its id 1 is also the row key the register
    // and the detail report are searched by.
    exec(
        "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal, Memo) "
        "VALUES (1, 501, '2026-01-02', 503, 45.5, 'groceries')");
    // Monthly rent on the 15th: a projected row of the checking register.
    exec(
        "INSERT INTO Reminders (ID, ReminderDate, TransactionReminder, AccountID, CategoryID, "
        "Withdrawal, Repeat) VALUES (71, '2026-01-15', 1, 501, 503, 1200, '2,0,15')");
  }
  // Undoes what a test may leave behind, before the base fixture takes the window and the file
  // away.
  void TearDown() override {
    // Windows a test opened and left visible are closed while the main window still exists.
    // topLevelWidgets returns a list by value, so closing a window does not disturb the loop.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != window.get() && w->isVisible()) w->close();
    // Events queued by those closes are delivered now, while the objects they concern are still
    // there.
    QCoreApplication::processEvents();
    // The preference is global to the process. Tests that show projected rows set it to 1, and
    // without this the next test's register would list them as well.
    Preferences::ShowFutureTransactions = 0;
    // Last, because it closes the staging database, restores the openers and then tears down the
    // register fixture that the steps above still use.
    ProgramFileFixture::TearDown();
  }
  // What start-up gives the reports: the program's resources folder and the staging database,
  // and with `workers` the open file's report workers. Both are put back in TearDown.
  bool prepareReports(bool workers = true) {
    // Without the staging database no workers are made. The caller has to stop on false, which is
    // why the tests wrap this call in ASSERT_TRUE.
    if (!openStaging()) return false;
    if (workers) {
      // The step is a hook that start-up fills in, so it is tested before it is called.
      // ADD_FAILURE with a return takes the place of ASSERT_TRUE, which cannot be used in a
      // function that returns a value.
      if (!app().CreateReportWorkers) {
        ADD_FAILURE() << "start-up installs no report-worker step";
        return false;
      }
      app().CreateReportWorkers();
    }
    return true;
  }
  // Waits (without a deadline of its own) for the message the user is shown.
  bool waitForMessage(const QString& text) {
    // qWaitFor runs the event loop between polls, so the timers that lead to the message can fire.
    // Each poll reads the whole list again from its start: a message shown before the call counts
    // too, so a caller that waits for a new one clears the prompts first.
    return QTest::qWaitFor(
        [&] {
          for (const auto& asked : prompts->messages())
            if (asked.text == text) return true;
          return false;
        },
        kPatience);
  }
  // Long enough for any load; the waits end as soon as their condition holds.
  static constexpr int kPatience = 120000;
  static QString notAvailable(const QString& caption) {
    return Strings::kWindowNotAvailable().arg(caption);
  }
};

// Three inputs have to end in the same place: the form opened from ViewCalendarReminderTimer with
// mReminderId 71. The ways are kept as a table of functions, so one loop makes the same checks for
// each.
TEST_F(ProgramWiringTest, openingAProjectedReminderRowOpensItsFormThroughTheViewer) {
  Preferences::ShowFutureTransactions = 1;
  openRegister(501);
  // Projected rows are keyed "reminder;" and the reminder's id, while recorded rows are keyed by
  // the bare transaction id, so reminder 71 cannot be taken for a transaction.
  const int projected = rowOf(QStringLiteral("reminder;71"));
  ASSERT_GE(projected, 0);
  struct Way {
    const char* name;
    std::function<void()> open;
  };
  const Way ways[] = {
      {"double click",
       [&] {
         const QModelIndex index = list()->model()->index(projected, int(list()->Columns().payee));
         const QPoint at = list()->visualRect(index).center();
         // The deferred double click reads the pointer where the user left it.
         QCursor::setPos(list()->viewport()->mapToGlobal(at));
         QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
       }},
      {"Return",
       [&] {
         list()->setFocus();
         QTest::keyClick(list(), Qt::Key_Return);
       }},
      {"Edit transaction",
       [&] {
         window->registerPage()->RunEditItem(int(RegisterPane::EditItem::EditTransaction), {});
       }},
  };
  // The viewer the program installs shows the reminder's transaction form; closing it records
  // nothing.
  QStringList shown;
  // The class name is noted rather than the title, so the check holds whatever caption the form
  // carries. It is read before close, while the widget is certain to exist.
  UI::ScopedModalHandler closeAtOnce([&](QWidget* w) {
    shown << QString::fromLatin1(w->metaObject()->className());
    w->close();
  });
  // Runs a new query at each call, so it counts what the file holds at that moment. Fields are
  // counted from 1 in IdxField.
  const auto transactions = [&] {
    auto rs = db->SQLSelectSafe(QStringLiteral("SELECT COUNT(*) FROM Transactions"));
    return rs->IdxField(1).IntegerValue();
  };
  const qint64 before = transactions();
  // The list of shown windows and mReminderId are reset for each way. Without that, a way that did
  // nothing would pass on the values the way before it left.
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    shown.clear();
    window->mReminderId = -1;
    list()->ListIndex(projected);
    way.open();
    // The form opens from a timer, not within the input itself, so the event loop has to run until
    // the handler has seen a window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 20000));
    EXPECT_EQ(shown.first(), QStringLiteral("TransactionWindow"));
    EXPECT_EQ(window->mReminderId, 71);
    // The handler notes the window while the timer's action is still under way. Waiting for
    // RunMode 0, the timer switched off, lets that action finish before the rows are counted and
    // the next way begins.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->ViewCalendarReminderTimer->RunMode() == 0; }, 20000));
    // Nothing was recorded and the projected row is still there.
    EXPECT_EQ(transactions(), before);
    EXPECT_GE(rowOf(QStringLiteral("reminder;71")), 0);
  }
}

// The point of a list's viewport where a row is drawn, in the middle of the list's width.
static std::optional<QPoint> rowPoint(Platform::ListBox& list, int row) {
  // Walks down the middle of the viewport one pixel at a time until the list says the wanted row
  // is there. No point is returned when the row is scrolled out of view or the list has no such
  // row, so the caller has to test the result.
  QWidget* view = list.viewport();
  for (int y = 0; y < view->height(); ++y) {
    const QPoint at(view->width() / 2, y);
    const QPoint inList = view->mapTo(&list, at);
    // RowFromXY takes the list's coordinates and a mouse event the viewport's, hence the mapping
    // for the test and the unmapped point in the result. The first hit is the row's top edge: for
    // rows 20 high, a hit at y 40 gives 50, the middle. The half height is right when that top
    // edge is in view.
    if (list.RowFromXY(inList.x(), inList.y()) == row) return at + QPoint(0, list.RowHeight() / 2);
  }
  return std::nullopt;
}

// Return on a list's selected row does what a double click on that row does, for each list
// whose rows open: the same form, the same detail, the same register.
TEST_F(ProgramWiringTest, returnOnAListsRowDoesWhatADoubleClickOnItDoes) {
  // With 503 counted as an expense, 501 part of the cash flow and a budget of 1500 on the rent,
  // the overview's budget list has a row that can be opened.
  exec("UPDATE Accounts SET Expense = 1 WHERE ID = 503");
  exec("UPDATE Accounts SET IncludeInCashFlow = 1 WHERE ID = 501");
  exec("INSERT INTO Budgets (ID, Name, Period) VALUES (81, 'Home', 0)");
  exec("INSERT INTO BudgetItems (BudgetID, CategoryID, Amount) VALUES (81, 503, 1500)");
  showAt(1280, 766);
  // Set before the pages are switched to, so the overview fills its budget list for budget 81.
  window->CurrentBudgetId = 81;
  OverviewPage& overview = *window->overviewPage();
  QStringList shown;
  UI::ScopedModalHandler closeAtOnce([&](QWidget* w) {
    shown << w->windowTitle();
    w->close();
  });
  // What the input led to, as the user sees it.
  const auto outcome = [&] {
    // Joins the possible effects of an input into one text: titles of windows shown, categories of
    // a drill-down, then page and account. A drill-down on the rent gives "detail of 503; page ...
    // account ...". Two inputs did the same exactly when their texts are equal, whichever effect
    // the row has.
    QStringList said = shown;
    if (overview.mLastDrillDown) {
      QStringList ids;
      for (qint64 id : overview.mLastDrillDown->categories) ids << QString::number(id);
      said << QStringLiteral("detail of ") + ids.join(QLatin1Char(','));
    }
    said << QStringLiteral("page %1 account %2")
                .arg(window->CurrentPage)
                .arg(window->CurrentAccountID());
    return said.join(QStringLiteral("; "));
  };
  // The list is fetched through a function at the time of use, after its page has been switched
  // to. isRow says which row to open: one with a known id where the list holds several kinds, or
  // simply the first where any row will do.
  struct Case {
    const char* list;
    int page;
    std::function<CustomListBox*()> box;
    std::function<bool(CustomListBox&, int)> isRow;
  };
  const Case cases[] = {
      {"the overview's bills due", PageNavigation::kOverview, [&] { return window->lstReminders; },
       [](CustomListBox& l, int r) { return l.RowTag(r).toLongLong() == 71; }},
      {"the overview's budget", PageNavigation::kOverview, [&] { return window->lstBudget; },
       [](CustomListBox& l, int r) { return l.RowTag(r).isValid(); }},
      {"the reminders page", PageNavigation::kReminders,
       [&] { return window->remindersPage()->ReminderList; },
       [](CustomListBox&, int) { return true; }},
      {"the accounts page", PageNavigation::kAccounts,
       [&] { return window->accountsPage()->AccountsList; },
       [](CustomListBox& l, int r) { return AccountsList::AccountOfRow(l, r) == 501; }},
  };
  // Rows may open from either of these timers, the reminder one for bills and the account one for
  // accounts. An outcome is complete once both are off.
  const auto idle = [&] {
    return window->ViewCalendarReminderTimer->RunMode() == 0 &&
           window->DoubleClickAccountTimer->RunMode() == 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    QString outcomes[2];
    // Way 0 is Return and way 1 the double click. The page is switched to afresh for each, since
    // the first way may have led to another page and account.
    for (int way = 0; way < 2; ++way) {
      window->SwitchPage(c.page, -1, -1, false);
      QCoreApplication::processEvents();
      CustomListBox& list = *c.box();
      int row = -1;
      // The loop ends at the first row that qualifies, as row leaves -1 then. Both ways search
      // again, because the list may have been refilled between them.
      for (int r = 0; r < list.RowCount() && row < 0; ++r)
        if (c.isRow(list, r)) row = r;
      ASSERT_GE(row, 0) << list.RowCount() << " rows";
      shown.clear();
      overview.mLastDrillDown.reset();
      // Taken after the shown titles and the drill-down are cleared, so it holds just the page and
      // the account. It is the measure for whether the input did anything.
      const QString before = outcome();
      if (way == 0) {
        list.ListIndex(row);
        list.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&list, Qt::Key_Return);
      } else {
        // The point is computed from the list as it is laid out now. It is a viewport point, which
        // is what both the pointer position and the mouse event below need.
        const std::optional<QPoint> at = rowPoint(list, row);
        ASSERT_TRUE(at);
        list.ListIndex(row);  // as the double click's first press leaves it
        // The deferred double clicks read the pointer where the user left it.
        QCursor::setPos(list.viewport()->mapToGlobal(*at));
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, *at);
      }
      // A double click opens its row on a timer; Return may too.
      (void)QTest::qWaitFor([&] { return outcome() != before && idle(); }, 3000);
      // The wait before may run out without failing, since an input without effect is reported by
      // the comparison below. This one must succeed: a timer still pending could open its window
      // during the next way and be counted there.
      ASSERT_TRUE(QTest::qWaitFor(idle, 20000));
      outcomes[way] = outcome();
      // Without this check two inputs that both did nothing would be equal and the test would
      // pass.
      EXPECT_NE(outcomes[way].toStdString(), before.toStdString())
          << (way == 0 ? "Return" : "double click");
    }
    EXPECT_EQ(outcomes[0].toStdString(), outcomes[1].toStdString())
        << "Return, then a double click";
  }
}

// The trial's path: a bill selected on the overview and Return. The record form shows, and
// nothing is recorded until its Record is pressed; Escape closes it with nothing added.
TEST_F(ProgramWiringTest, returnOnAnOverviewBillOpensItsFormAndRecordsOnlyOnRecord) {
  exec("UPDATE Accounts SET IncludeInCashFlow = 1 WHERE ID = 501");
  showAt(1280, 766);
  window->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  QCoreApplication::processEvents();
  CustomListBox& bills = *window->lstReminders;
  int row = -1;
  // Bill rows carry the reminder's id as their tag, so the row is found by 71 and not by its place
  // in the list.
  for (int r = 0; r < bills.RowCount() && row < 0; ++r)
    if (bills.RowTag(r).toLongLong() == 71) row = r;
  ASSERT_GE(row, 0);
  const auto transactions = [&] {
    auto rs = db->SQLSelectSafe(QStringLiteral("SELECT COUNT(*) FROM Transactions"));
    return rs->IdxField(1).IntegerValue();
  };
  const qint64 before = transactions();
  // What the handler saw while the form was open. The transaction count is taken at that moment,
  // which tells a bill recorded by the key press apart from one recorded by the form's button.
  struct Seen {
    QString title;
    qint64 transactions = -1;
    bool recordShown = false;
  };
  QList<Seen> seen;
  // The handler reads this by reference, so setting it to true later turns the same handler from
  // Escape to Record.
  bool pressRecord = false;
  UI::ScopedModalHandler answer([&](QWidget* w) {
    QAbstractButton* record = nullptr;
    // The caption is compared without its mnemonic mark: "&Record" and "Record" both match. text()
    // returns a copy, so removing the mark leaves the button as it is. Hidden buttons are passed
    // over.
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
      if (!b->isHidden() && b->text().remove(QLatin1Char('&')) == QStringLiteral("Record"))
        record = b;
    // Noted before any key or click, so the count cannot include what the answer below records.
    seen << Seen{w->windowTitle(), transactions(), record != nullptr};
    // If Record was asked for but not found, Escape is sent instead; the form then still closes
    // and the count at the end shows that nothing was added. The key goes to the focused widget,
    // or to the form when nothing in it has the focus.
    if (pressRecord && record)
      record->click();
    else
      QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
    // A form that ignored the answer is reported and then closed, so that the test can go on to
    // its other checks.
    if (w->isVisible()) {
      ADD_FAILURE() << "the form stayed open";
      w->close();
    }
  });
  // An ASSERT in here leaves just the lambda, not the test. The test therefore asserts the number
  // of forms seen after each call, before it reads seen[0].
  const auto returnOnTheBill = [&] {
    bills.ListIndex(row);
    bills.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&bills, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.isEmpty(); }, 20000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->ViewCalendarReminderTimer->RunMode() == 0; }, 20000));
  };
  returnOnTheBill();
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(seen[0].title, QStringLiteral("Record Reminder"));
  EXPECT_TRUE(seen[0].recordShown);
  EXPECT_EQ(seen[0].transactions, before);  // nothing recorded on the key
  EXPECT_EQ(transactions(), before);        // nor by Escape

  // Emptied because the wait ends as soon as the list has an entry; the first form's entry would
  // end it at once.
  seen.clear();
  pressRecord = true;
  // The overview is shown again and the bill looked up again, in case its list was refilled. The
  // lambda holds row by reference and so selects the new row.
  window->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  QCoreApplication::processEvents();
  for (int r = 0; r < bills.RowCount(); ++r)
    if (bills.RowTag(r).toLongLong() == 71) row = r;
  returnOnTheBill();
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(seen[0].transactions, before);
  EXPECT_EQ(transactions(), before + 1);  // Record recorded the bill, once
}

// The whole path of one recording: the button opens the form, the form's own record step writes
// the transaction, and the reminder moves one month on, from 2026-01-15 to 2026-02-15.
TEST_F(ProgramWiringTest, recordOnTheRemindersPageRecordsThroughTheFormAndMovesTheReminderOn) {
  showAt(1110, 766);
  window->SwitchPage(PageNavigation::kReminders, -1, -1, false);
  RemindersPage& page = *window->remindersPage();
  // The file holds a single reminder, so row 0 is reminder 71.
  ASSERT_EQ(page.ReminderList->RowCount(), 1);
  page.ReminderList->ListIndex(0);
  QStringList shown;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    shown << QString::fromLatin1(w->metaObject()->className());
    // Recording runs inside the handler, while the form is still open, through the same method the
    // form has for its button.
    if (auto* form = qobject_cast<TransactionWindow*>(w)) form->RecordButtonPush();
  });
  const auto reminderDate = [&] {
    return db->SelectValue(QStringLiteral("SELECT ReminderDate FROM Reminders WHERE ID = 71"))
        .toString();
  };
  QTest::mouseClick(page.btnRecordReminder, Qt::LeftButton);
  // The reminder's date in the file is the sign that recording is done. The checks that follow
  // depend on this wait, as the click may return before the form has been dealt with.
  ASSERT_TRUE(QTest::qWaitFor([&] { return reminderDate() != "2026-01-15"; }, kPatience));
  EXPECT_EQ(shown, QStringList{QStringLiteral("TransactionWindow")});
  EXPECT_EQ(reminderDate(), QStringLiteral("2026-02-15"));
  // The seeded row of account 501 is 45.5, so a withdrawal of 1200 can come from this recording
  // alone. A count of 1 also excludes a second recording by the same click.
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT count(*) FROM Transactions WHERE AccountID = "
                                           "501 AND Withdrawal = 1200"))
                .toInt(),
            1);
  // Nothing may be left pending: an open database transaction here would mean that the new row and
  // the moved date were not yet committed.
  EXPECT_FALSE(db->InTransaction());
  // The page shows the reminder at its new date.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return page.ReminderList->CellTag(0, 0).toString() == "2026-02-15"; }, kPatience));
}

TEST_F(ProgramWiringTest, theRegistersReminderCommandsOpenTheEditorForTheirRowOnly) {
  Preferences::ShowFutureTransactions = 1;
  openRegister(501);
  const int projected = rowOf(QStringLiteral("reminder;71"));
  const int transaction = rowOf(QStringLiteral("1"));
  ASSERT_GE(projected, 0);
  ASSERT_GE(transaction, 0);
  QList<UI::ItemWindowRequest> asked;
  // Replaces the opener for reminders with one that notes the request and returns 0. No editor
  // shows, and the request's fields can be compared directly.
  UI::RegisterItemWindowOpener(UI::ItemKind::Reminder, [&](const UI::ItemWindowRequest& r) {
    asked.append(r);
    return qint64(0);
  });
  // Edit reminder: only on a projected row; the row is selected again afterwards.
  list()->ListIndex(transaction);
  // The command is accepted on the wrong kind of row yet asks for nothing, so the return value
  // alone does not tell whether an editor was opened.
  EXPECT_TRUE(window->HandleMenuCommand(QStringLiteral("EditReminder")));
  EXPECT_TRUE(asked.isEmpty());
  list()->ListIndex(projected);
  EXPECT_TRUE(window->HandleMenuCommand(QStringLiteral("EditReminder")));
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0].itemId, QStringLiteral("71"));
  // The row is remembered when the command runs, because the list may lose its selection while it
  // is refilled after the edit.
  EXPECT_EQ(window->registerPage()->mReminderListIndex, projected);
  // The selection comes back once SortDoneTimer2 has done its work, so the list is read after that
  // timer is off.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->SortDoneTimer2->RunMode() == 0; }, kPatience));
  EXPECT_EQ(list()->ListIndex(), projected);
  // Create reminder from transaction: only on a transaction's row, from that transaction.
  list()->ListIndex(rowOf(QStringLiteral("reminder;71")));
  // Unlike EditReminder, this command returns false on a row it does not fit.
  EXPECT_FALSE(window->HandleMenuCommand(QStringLiteral("CreateReminderFromTransaction")));
  list()->ListIndex(rowOf(QStringLiteral("1")));
  EXPECT_TRUE(window->HandleMenuCommand(QStringLiteral("CreateReminderFromTransaction")));
  ASSERT_EQ(asked.size(), 2);
  // Item id "-1" asks for a new reminder, and transactionId names the row it is to be filled from.
  // For the edit above, the item id was the reminder's own, "71".
  EXPECT_EQ(asked[1].itemId, QStringLiteral("-1"));
  EXPECT_EQ(asked[1].transactionId, 1);
  EXPECT_TRUE(asked[1].hideAddMore);
}

// Goes from the request for a preset to the stored text: the opener shows the window, typed keys
// and Return stand for the user, and the file is read afterwards.
TEST_F(ProgramWiringTest, theCheckNumberPresetKindOpensTheAddWindowWhichStoresThePreset) {
  QStringList shown;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    shown << QString::fromLatin1(w->metaObject()->className());
    // Other windows are noted but get no keys, so an unexpected one shows up in the comparison of
    // the names below.
    if (auto* add = qobject_cast<NumberItemWindow*>(w)) {
      QTest::keyClicks(add->ItemField, QStringLiteral("WIRE"));
      QTest::keyClick(add->ItemField, Qt::Key_Return);
    }
  });
  UI::ItemWindowRequest request;
  request.kind = UI::ItemKind::NumberItem;
  EXPECT_EQ(UI::OpenItemWindow(request), 0);
  EXPECT_EQ(shown, QStringList{QStringLiteral("NumberItemWindow")});
  auto rs = db->SQLSelectSafe(QStringLiteral("SELECT NumberItems FROM Hollenmark WHERE ID = 1"));
  // The result is tested for a row before its field is read, since an empty result has no value to
  // give. The column holds the presets together in one text, so the new one is looked for within
  // it.
  ASSERT_FALSE(rs->AfterLastRow());
  EXPECT_TRUE(
      rs->Field(QStringLiteral("NumberItems")).StringValue().contains(QLatin1String("WIRE")));
}

// The click is made by raising the preview's signal with a hand-built row, so no report has to be
// laid out. The one field the row carries is the transaction id, which is enough for the page to
// open the form.
TEST_F(ProgramWiringTest, aClickOnADetailReportsTransactionRowOpensItInTheForm) {
  showAt(1110, 766);
  window->SwitchPage(2, -1, -1, false);
  ReportKit::GroupItem group;
  auto id = std::make_unique<ReportKit::TextItem>();
  id->FieldName = QStringLiteral("CashFlowDetail.TransactionID");
  id->Text = QStringLiteral("1");
  group.Items.push_back(std::move(id));

  QList<TransactionWindow*> forms;
  bool noticeShown = false;
  // The form's notice label is read here, while the form is open. The pointers are kept to be
  // counted and are not followed later, as the form may be gone by then. isVisibleTo asks whether
  // the label would show within the form, whether or not the form itself is on screen.
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* form = qobject_cast<TransactionWindow*>(w)) {
      forms << form;
      noticeShown = form->mTransactionContainer->lblReportNotice->isVisibleTo(form);
    }
  });
  emit window->reportsPage()->DetailPreviewCC->ObjectSelected(nullptr, &group);
  // Checked straight after the signal without a wait: the form has been opened and dealt with by
  // the time emit returns.
  ASSERT_EQ(forms.size(), 1);
  EXPECT_TRUE(noticeShown);
  // The message is a pattern with %1 for the window's caption. The part before %1 is compared, so
  // the check finds the message whichever window it names.
  const auto saidNotAvailable = [&] {
    for (const auto& asked : prompts->messages())
      if (asked.text.startsWith(Strings::kWindowNotAvailable().section(QStringLiteral("%1"), 0, 0)))
        return true;
    return false;
  };
  EXPECT_FALSE(saidNotAvailable());

  // A row whose transaction is gone opens nothing and says nothing.
  group.textItem(QStringLiteral("CashFlowDetail.TransactionID"))->Text = QStringLiteral("99");
  // The file has no transaction 99. The count of forms stays at 1, the one from the first click.
  emit window->reportsPage()->DetailPreviewCC->ObjectSelected(nullptr, &group);
  EXPECT_EQ(forms.size(), 1);
  EXPECT_FALSE(saidNotAvailable());
}

// The texts of every item the preview shows, once its report is laid out.
QStringList shownTexts(ReportKit::PreviewCC& preview) {
  // Waits until the layout is done, as an earlier look could meet an unfinished or a previous
  // document. EXPECT is used since this function returns a value; after a timeout the texts found
  // so far are still returned. The deadline is written out because the fixture's constant is
  // protected.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !preview.isBusy(); }, 120000));
  QStringList out;
  const auto doc = preview.ctlViewer->Document();
  // A preview without a document gives an empty list. Pages are read in order, and items that are
  // not text, or are text hidden for the program's own use, are left out.
  for (int p = 0; doc && p < doc->PageCount(); ++p)
    for (const auto& group : doc->Page(p)->groups())
      for (const auto& item : group->Items)
        if (const auto* text = dynamic_cast<const ReportKit::TextItem*>(item.get()))
          if (text->visible) out << text->Text;
  return out;
}

TEST_F(ProgramWiringTest, generateBuildsTheSheetHistoryChartsAndBudgetReportOnTheReportsPage) {
  // The start-up's staging database and the program's own resources folder.
  ASSERT_TRUE(prepareReports(false));
  // The path is noted while the database is open, because the last check needs it after the
  // database has been closed.
  const QString stagingFile = app().ReportStagingDB->DatabaseFile();
  // The staging rows are a copy of the user's figures, so neither the group nor others may read
  // the file. The masked permissions have to be empty.
  EXPECT_EQ(QFile::permissions(stagingFile) & (QFile::ReadOther | QFile::ReadGroup),
            QFile::Permissions());

  // No report puts its text on the clipboard by itself.
  QGuiApplication::clipboard()->setText(QStringLiteral("the user's own"));
  // The start-up's worker step makes the open file's report workers.
  ASSERT_TRUE(app().CreateReportWorkers);
  // prepareReports was told to leave the workers out, so that the hook, the call and the running
  // worker can each be checked here.
  app().CreateReportWorkers();
  Reporting::CashFlowSummaryWorker* summaryWorker = Program::CashFlowSummaryWorker();
  ASSERT_NE(summaryWorker, nullptr);
  EXPECT_FALSE(summaryWorker->IsStopped());

  showAt(1110, 766);
  window->SwitchPage(2, -1, -1, false);
  ReportsPage& page = *window->reportsPage();
  // Types are chosen by the data of the popup's entries, not by position, so a new order of the
  // entries does not matter.
  const auto choose = [&](int type) {
    page.ReportTypePopup->setCurrentIndex(page.ReportTypePopup->findData(type));
  };
  choose(Reports::kBalanceSheet);
  // The lists are filled from the open file before CheckAll; accounts not yet listed could not be
  // checked.
  page.RefillFilterLists();
  page.Filters().Accounts.CheckAll(true);
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
  QStringList shown = shownTexts(*page.SummaryPreviewCC);
  EXPECT_TRUE(shown.contains(QStringLiteral("Checking"))) << shown.join(u'|').toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("Net worth")));
  EXPECT_TRUE(shown.contains(QStringLiteral("Balance sheet")));
  // The second argument of ShownReportCSV picks the panel: false reads the summary preview's text
  // and true the detail preview's.
  EXPECT_TRUE(Program::ShownReportCSV(page, false).contains(QStringLiteral("\"Checking\"")));

  choose(Reports::kAccountHistory);
  page.Filters().Accounts.CheckOnly({501});
  page.Filters().Categories.CheckAll(true);
  page.Filters().Payees.CheckAll(true);
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kDetailPanel);
  shown = shownTexts(*page.DetailPreviewCC);
  EXPECT_TRUE(shown.contains(QStringLiteral("Checking"))) << shown.join(u'|').toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("groceries")));
  // Its CSV text, made when first asked, holds the rows shown.
  EXPECT_TRUE(Program::ShownReportCSV(page, true).contains(QStringLiteral("\"groceries\"")))
      << Program::ShownReportCSV(page, true).toStdString();
  // The list is tested for entries first, since last() must not be called on an empty one.
  EXPECT_FALSE(prompts->messages().size() > 0 &&
               prompts->messages().last().text.contains(QStringLiteral("not available")));

  // The expenses pie of January: the rent spent, its sector found under the pointer, a
  // tooltip of its title; the detail viewer points as the pie's drill-down opens it.
  exec("UPDATE Accounts SET Expense = 1 WHERE ID = 503");
  // From here on the rent counts as an expense of an account in the cash flow, which gives the
  // expenses chart its one sector.
  exec("UPDATE Accounts SET IncludeInCashFlow = 1 WHERE ID = 501");
  choose(Reports::kExpensesChart);
  // Takes back the choice of account 501 made for the history, so the chart runs on the default
  // filters.
  page.Filters().Reset();
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kChartPanel);
  ASSERT_FALSE(page.mReportChartPic.isNull());
  // The picture has twice the canvas's width and height. The sector outlines are in the picture's
  // pixels, so a point on the canvas is doubled before it is compared with them, and an outline
  // point halved before it is used for the mouse.
  EXPECT_EQ(page.mReportChartPic.size(), page.ReportChartCanvas->size() * 2);
  EXPECT_EQ(page.mReportPie.sectorIds, QList<qint64>{503});
  EXPECT_EQ(page.ExpensesChartLabel->text(), QStringLiteral("Expenses chart"));
  EXPECT_TRUE(page.ExpensesChartTotalLabel->text().contains(QStringLiteral("-45.50")));
  ASSERT_FALSE(page.mReportPie.polys.isEmpty());
  const Reporting::Poly& ring = page.mReportPie.polys.first();
  // The midpoint of two outline points, halved again to go from the picture to the canvas. With x
  // values of 100 and 300 the midpoint is 200 in the picture and 100 on the canvas, which is (100
  // + 300) / 4.
  const QPoint inSector(int((ring.x[0] + ring.x[ring.x.size() / 2]) / 4),
                        int((ring.y[0] + ring.y[ring.y.size() / 2]) / 4));
  QTest::mouseMove(page.ReportChartCanvas, inSector);
  EXPECT_EQ(page.mLastChartTooltipText, QStringLiteral("Rent: -45.50"));
  EXPECT_EQ(page.ReportChartCanvas->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(page.mReport.type, Reports::kExpensesChart);

  // The net-worth trend: the checking account from January on, whatever the period.
  choose(Reports::kNetWorthTrendChart);
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kChartPanel);
  // The single transaction lies in January 2026, so the trend has one month end. The net worth is
  // the opening 1000 less 45.50, or 954.50.
  EXPECT_EQ(page.mNetWorth.monthEnds, QList<QDate>{QDate(2026, 1, 31)});
  EXPECT_EQ(page.ExpensesChartTotalLabel3->text(), QStringLiteral("Net worth: $ 954.50"));
  // The pie's sectors are gone once another chart is shown. Were they kept, the pointer over the
  // trend could still hit the old rent sector.
  EXPECT_TRUE(page.mReportPie.sectorIds.isEmpty() && page.mReportPie.polys.isEmpty());
  QTest::mouseMove(page.ReportChartCanvas, page.ReportChartCanvas->rect().center());
  EXPECT_FALSE(page.mReportChartHover.isNull());

  // The budget report of a budget on the rent, from the budget engine; the budget page's
  // choice stays.
  exec("INSERT INTO Budgets (ID, Name, Period) VALUES (9, 'Home \"&\" Away', 0)");
  // The budget's name holds quotes and an ampersand, characters that a template or a CSV text
  // could mangle; the report has to show them as typed.
  exec("INSERT INTO BudgetItems (BudgetID, CategoryID, Amount) VALUES (9, 503, 1200)");
  // No budget is chosen on the budget page. The report has to find the file's budget by itself and
  // leave this at -1, as checked further down.
  window->CurrentBudgetId = -1;
  // The opposite of what the report needs in order to list the rent under its folder. The report
  // has to open its folders without writing to the user's preference.
  Preferences::BudgetIncomeExpanded = false;
  choose(Reports::kBudgetReport);
  page.ReportPeriodPopup->setCurrentIndex(0);  // this month
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
  shown = shownTexts(*page.SummaryPreviewCC);
  EXPECT_TRUE(shown.contains(QStringLiteral("Home \"&\" Away"))) << shown.join(u'|').toStdString();
  // Under the budget's name, the days its figures are for.
  const QDate today = Platform::Clock::now().date();
  // The month's last day is found by going one month on and one day back: 2026-01-01 becomes
  // 2026-02-01 and then 2026-01-31. That is right for months of any length.
  const QDate monthStart(today.year(), today.month(), 1);
  EXPECT_TRUE(shown.contains(UI::SafeShortDate(monthStart) + QStringLiteral(" to ") +
                             UI::SafeShortDate(monthStart.addMonths(1).addDays(-1))))
      << shown.join(u'|').toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("Rent")));
  EXPECT_TRUE(shown.contains(QStringLiteral("-45.50")));
  EXPECT_EQ(window->CurrentBudgetId, -1);
  EXPECT_FALSE(Preferences::BudgetIncomeExpanded);  // the report opens its folders for itself
  // Set to true again, since the preference is global and would otherwise stay false for later
  // tests.
  Preferences::BudgetIncomeExpanded = true;
  const QString csv = Program::ShownReportCSV(page, false);
  EXPECT_TRUE(csv.startsWith(QStringLiteral("\"\",\"Category\",\"Budget\",\"Actual\"")))
      << csv.toStdString();
  EXPECT_TRUE(csv.contains(QStringLiteral("\"Total expense\"")));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's own"));

  // At quit the staging file goes with the rows it held.
  ReportDatabases::CloseStagingDatabase(app().ReportStagingDB);
  // Closing the staging database also deletes its file, which is why this comes after the last
  // report.
  EXPECT_FALSE(QFile::exists(stagingFile));
}

TEST_F(ProgramWiringTest, aClickOnAPieSectorOpensItsDetailAndTheChartFollowsTheCanvasSize) {
  ASSERT_TRUE(prepareReports());
  exec("UPDATE Accounts SET Expense = 1 WHERE ID = 503");
  exec("UPDATE Accounts SET IncludeInCashFlow = 1 WHERE ID = 501");
  // Another month's rent, outside the chart's period.
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal, Memo) "
      "VALUES (2, 501, '2025-12-02', 503, 60, 'december')");
  showAt(1110, 766);
  window->SwitchPage(PageNavigation::kReports, -1, -1, false);
  ReportsPage& page = *window->reportsPage();
  page.ReportTypePopup->setCurrentIndex(page.ReportTypePopup->findData(Reports::kExpensesChart));
  page.Filters().Reset();
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  ASSERT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kChartPanel);
  ASSERT_EQ(page.mReportPie.sectorIds, QList<qint64>{503});
  // Looks over the canvas in steps of 2 for a point in sector 0, doubling each point to match the
  // outlines. It reads the outlines afresh at each call and so is right after a redraw too. (-1,
  // -1) means that no point was found.
  const auto pointInSector = [&] {
    for (int y = 0; y < page.ReportChartCanvas->height(); y += 2)
      for (int x = 0; x < page.ReportChartCanvas->width(); x += 2)
        if (Reporting::FindPieChartSector(2 * x, 2 * y, page.mReportPie.polys,
                                          page.mReportPie.rects) == 0)
          return QPoint(x, y);
    return QPoint(-1, -1);
  };

  // A click beside the pie opens nothing.
  QTest::mouseClick(page.ReportChartCanvas, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kChartPanel);

  // A click on the rent opens the detail of January's rent under the chart's title, scrolled
  // to its top; Back shows the chart that was there.
  const QImage chart = page.mReportChartPic;
  // The picture before the click is held in chart. Comparing it after Back, pixel by pixel, shows
  // that the same chart has returned.
  const QPoint rent = pointInSector();
  ASSERT_GE(rent.x(), 0);
  QTest::mouseClick(page.ReportChartCanvas, Qt::LeftButton, {}, rent);
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kDetailPanel);
  EXPECT_TRUE(page.ReportBackButton->isVisible());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return Program::ShownReportCSV(page, true).contains(QStringLiteral("groceries")); },
      kPatience))
      << Program::ShownReportCSV(page, true).toStdString();
  // The detail takes over the chart's period, so December's 60 is left out although it has the
  // same category.
  EXPECT_FALSE(Program::ShownReportCSV(page, true).contains(QStringLiteral("december")));
  EXPECT_TRUE(shownTexts(*page.DetailPreviewCC).contains(QStringLiteral("Expenses chart")));
  EXPECT_EQ(page.DetailPreviewCC->vScroll->value(), 0);
  // The report chosen is still the chart: a drill-down changes the panel, not the type.
  EXPECT_EQ(page.mReportType, Reports::kExpensesChart);
  QTest::mouseClick(page.ReportBackButton, Qt::LeftButton);
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kChartPanel);
  EXPECT_EQ(page.mReportChartPic, chart);

  // A wider window: once its size has settled the pie is drawn for the new canvas, and its
  // sectors are hit where they now are.
  const QSize before = page.ReportChartCanvas->size();
  // The wait has two conditions because the picture already fits the canvas before the resize
  // takes effect. The changed canvas size shows that the resize has arrived, and the matching
  // picture shows that the chart has been redrawn.
  window->resize(1300, 800);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return page.ReportChartCanvas->size() != before &&
               page.mReportChartPic.size() == page.ReportChartCanvas->size() * 2;
      },
      kPatience));
  QTest::mouseClick(page.ReportChartCanvas, Qt::LeftButton, {}, pointInSector());
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kDetailPanel);
  QTest::mouseClick(page.ReportBackButton, Qt::LeftButton);

  // A drag of the sidebar splitter in many steps: the chart is drawn for the canvas the drag
  // leaves, once the drag has ended.
  const QSize wide = page.ReportChartCanvas->size();
  dragSplitter(window->NavShortcutsSplitter, 60, 6);
  ASSERT_NE(page.ReportChartCanvas->size(), wide);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return page.mReportChartPic.size() == page.ReportChartCanvas->size() * 2; },
      kPatience));
  // The redraw keeps the sectors' categories, so a click still leads to the rent.
  EXPECT_EQ(page.mReportPie.sectorIds, QList<qint64>{503});

  // The trend after a drag: drawn again from its kept months, also once the file changed.
  page.ReportTypePopup->setCurrentIndex(
      page.ReportTypePopup->findData(Reports::kNetWorthTrendChart));
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  // December's row moves the trend's start back one month, to two month ends. The last value is
  // 1000 - 60 - 45.50 = 894.50.
  ASSERT_EQ(page.mNetWorth.monthEnds, (QList<QDate>{QDate(2025, 12, 31), QDate(2026, 1, 31)}));
  // With the rows gone, a trend computed again from the file could not show 894.50. That the
  // figure stays after the drag proves that the redraw uses the months kept from the last run.
  exec("DELETE FROM Transactions");
  const QSize narrow = page.ReportChartCanvas->size();
  dragSplitter(window->NavShortcutsSplitter, -60, 3);
  ASSERT_NE(page.ReportChartCanvas->size(), narrow);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return page.mReportChartPic.size() == page.ReportChartCanvas->size() * 2; },
      kPatience));
  EXPECT_EQ(page.mNetWorth.monthEnds.size(), 2);
  EXPECT_EQ(page.ExpensesChartTotalLabel3->text(), QStringLiteral("Net worth: $ 894.50"));
  for (const auto& asked : prompts->messages())
    EXPECT_FALSE(asked.text.contains(QStringLiteral("not available"))) << asked.text.toStdString();
}

// The trend generated from another result after the window changed size: the chart page was
// hidden, so its canvas still had the size it had last shown at. The picture is made for the
// canvas as it now shows, at twice its size, so its 17-pixel type reads at 8.5 screen pixels,
// over the charts' 8-pixel floor, and is never shrunk (or blown up) to fit the canvas.
TEST_F(ProgramWiringTest, theTrendIsDrawnForTheCanvasItShowsInWhateverSizeTheWindowHad) {
  ASSERT_TRUE(prepareReports());
  showAt(1110, 766);
  window->SwitchPage(PageNavigation::kReports, -1, -1, false);
  ReportsPage& page = *window->reportsPage();
  const auto generate = [&](int type) {
    page.ReportTypePopup->setCurrentIndex(page.ReportTypePopup->findData(type));
    page.Filters().Reset();
    QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  };
  generate(Reports::kNetWorthTrendChart);
  ASSERT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kChartPanel);
  // The sizes change between larger and smaller, so the canvas's old size is wrong in both
  // directions. The order in the loop matters: the balance sheet hides the chart's panel, the
  // window is resized, and then the trend is generated.
  for (const QSize size : {QSize(820, 600), QSize(1366, 768), QSize(1024, 768), QSize(820, 575)}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    generate(Reports::kBalanceSheet);
    ASSERT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
    window->resize(size);
    // The window system may apply a new size later than the call, so the test waits until the
    // window reports it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == size; }, kPatience));
    generate(Reports::kNetWorthTrendChart);
    ASSERT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kChartPanel);
    // Read after the trend is shown, when the chart's panel has been laid out for the new window.
    const QSize canvas = page.ReportChartCanvas->size();
    ASSERT_FALSE(page.mReportChartPic.isNull());
    EXPECT_EQ(page.mReportChartPic.width(), canvas.width() * Charts::kScale);
    EXPECT_EQ(page.mReportChartPic.height(), canvas.height() * Charts::kScale);
    // The factor from the picture to the screen: a canvas 800 wide with a picture 1600 wide gives
    // 0.5. Font sizes are set in the picture's pixels and are multiplied by it to get what the
    // user sees.
    const double shown = double(canvas.width()) / page.mReportChartPic.width();
    EXPECT_GE(page.mNetWorth.chart.options().axisFontSize * shown, 8.0);
    EXPECT_GE(page.mNetWorth.chart.options().legendFontSize * shown, 8.0);
  }
}

TEST_F(ProgramWiringTest, aBudgetRowOpensTheDetailOfItsCategoryAndBackReturnsToTheBudget) {
  ASSERT_TRUE(prepareReports());
  exec("UPDATE Accounts SET Expense = 1 WHERE ID = 503");
  exec("UPDATE Accounts SET IncludeInCashFlow = 1 WHERE ID = 501");
  exec("INSERT INTO Budgets (ID, Name, Period) VALUES (9, 'House', 0)");
  exec("INSERT INTO BudgetItems (BudgetID, CategoryID, Amount) VALUES (9, 503, 1000)");
  showAt(1110, 766);
  window->CurrentBudgetId = 9;
  window->SwitchPage(PageNavigation::kBudget, -1, -1, false);
  CustomListBox& list = *window->budgetPage()->BudgetList;
  int rent = -1;
  // Folder rows are passed over, so the category's own line is found and not a group that happens
  // to have the same name.
  for (int r = 0; r < list.RowCount() && rent < 0; ++r)
    if (!list.RowIsFolder(r) && list.Cell(r, 1) == QStringLiteral("Rent")) rent = r;
  ASSERT_GE(rent, 0);
  // The middle of the row in the list's coordinates. With a header of 24, rows of 20 and the rent
  // at index 3 this is 24 + 60 + 10 = 94. It holds for a list that is not scrolled.
  const int y = list.HeaderHeight() + rent * list.RowHeight() + list.RowHeight() / 2;
  // The page's mouse handler is called directly. It returns true when the point led to something
  // that opens.
  EXPECT_TRUE(window->budgetPage()->BudgetList_MouseDown(list.width() / 2, y));

  // The reports page shows the detail of January's rent, with its way back.
  ReportsPage& page = *window->reportsPage();
  EXPECT_EQ(window->CurrentPage, PageNavigation::kReports);
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kDetailPanel);
  EXPECT_TRUE(page.ReportBackButton->isVisible());
  EXPECT_FALSE(page.btnSaveReport3->isVisible());
  // The bar above names the report shown and the budget's period.
  EXPECT_EQ(page.ReportTypePopup->currentText(), Strings::kIncomeVsExpenseDetail());
  EXPECT_EQ(page.ReportPeriodPopup->currentText(), QStringLiteral("This month"));
  // The report runs on its worker; the preview shows it when its rows are back.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return page.DetailPreviewCC->ctlViewer->isVisible() &&
               Program::ShownReportCSV(page, true).contains(QStringLiteral("groceries"));
      },
      kPatience));
  const QStringList shown = shownTexts(*page.DetailPreviewCC);
  EXPECT_TRUE(shown.contains(QStringLiteral("groceries"))) << shown.join(u'|').toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("House"))) << shown.join(u'|').toStdString();
  for (const auto& asked : prompts->messages())
    EXPECT_FALSE(asked.text.contains(QStringLiteral("not available"))) << asked.text.toStdString();

  QTest::mouseClick(page.ReportBackButton, Qt::LeftButton);
  EXPECT_EQ(window->CurrentPage, PageNavigation::kBudget);
  // The way back is used up by going back, so a report generated later does not lead to the
  // budget.
  EXPECT_FALSE(page.mBackToBudget);

  // A week of the budget opens as this week's report.
  Preferences::BudgetTxRange = 4;
  window->SwitchPage(PageNavigation::kBudget, -1, -1, false);
  // The same y is used again, since the rent is expected in the same row when the budget covers a
  // week.
  EXPECT_TRUE(window->budgetPage()->BudgetList_MouseDown(list.width() / 2, y));
  EXPECT_EQ(page.ReportTypePopup->currentText(), Strings::kIncomeVsExpenseDetail());
  EXPECT_EQ(page.ReportPeriodPopup->currentText(), QStringLiteral("This week"));
  // The preference is global, so the range is changed back before the next test runs.
  Preferences::BudgetTxRange = 1;
}

TEST_F(ProgramWiringTest, anOverviewAmountOpensTheSummaryAndBackReturnsToTheOverview) {
  ASSERT_TRUE(prepareReports());
  exec("UPDATE Accounts SET Expense = 1 WHERE ID = 503");
  exec("UPDATE Accounts SET IncludeInCashFlow = 1 WHERE ID = 501");
  exec("UPDATE Accounts SET IncludeInCashFlow = 1 WHERE ID = 501");
  // A row without a category, which the overview's figures count as its pie does.
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal, Memo) "
      "VALUES (3, 501, '2026-01-03', 0, 7.25, 'no category')");
  showAt(1110, 766);
  window->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  OverviewPage& overview = *window->overviewPage();
  ReportsPage& page = *window->reportsPage();
  // Kept for the end of the test, where a new expense has to change this text.
  const QString expense = overview.lblExpense->text();
  // The three amounts lead to the same summary, so one set of checks serves them all. The overview
  // is switched to again in each round, as the click before has left it.
  for (Platform::Label* amount :
       {overview.lblIncome, overview.lblExpense, overview.lblDifference}) {
    SCOPED_TRACE(amount->objectName().toStdString());
    window->SwitchPage(PageNavigation::kOverview, -1, -1, false);
    EXPECT_EQ(amount->cursor().shape(), Qt::PointingHandCursor);
    // Left over from a summary by parent category.
    page.SummaryPreviewCC->DoubleRows = false;
    QTest::mouseClick(amount, Qt::LeftButton);

    EXPECT_EQ(window->CurrentPage, PageNavigation::kReports);
    EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
    EXPECT_TRUE(page.ReportBackButton2->isVisible());
    EXPECT_TRUE(page.mBackToOverview2);
    EXPECT_EQ(page.mReportName, Strings::kOverview());
    // The line before the click set DoubleRows to false. Finding it true shows that the drill-down
    // sets it for itself and does not take over what an earlier summary left.
    EXPECT_TRUE(page.SummaryPreviewCC->DoubleRows);
    // The overview's own choices, its entry for rows without a category included.
    const Reporting::SummaryRequest& shown = page.mSummaryShown;
    EXPECT_EQ(shown.name, Strings::kOverview());
    EXPECT_EQ(shown.subtotal, 0);
    EXPECT_EQ(shown.dateRanges.size(), 1);
    EXPECT_EQ(shown.accounts, overview.mSelection.accounts);
    EXPECT_EQ(shown.payees, overview.mSelection.payees);
    // The first category is 0, the entry for rows without one. The fallback of -1 makes an empty
    // list fail the comparison instead of reading past its end.
    EXPECT_EQ(overview.mSelection.categories.value(0, -1), 0);
    EXPECT_EQ(shown.categories, overview.mSelection.categories);
    // Both previews answer a click on a row, and both offer their output.
    for (ReportKit::PreviewCC* preview : {page.SummaryPreviewCC, page.DetailPreviewCC})
      EXPECT_EQ(preview->ctlViewer->viewport()->cursor().shape(), Qt::PointingHandCursor);
    // isHidden is asked rather than isVisible: the detail panel's buttons are not on screen while
    // the summary shows, yet must not have been hidden themselves.
    for (MyBevelButton* b : {page.btnPrintReport, page.btnExportReport, page.btnEmailReport,
                             page.btnPrintReport3, page.btnExportReport3, page.btnEmailReport3})
      EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
    // The summary runs on its worker. The rent's row in the CSV text and a visible viewer together
    // mark its arrival, after which the row without a category can be looked for.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return page.SummaryPreviewCC->ctlViewer->isVisible() &&
                 Program::ShownReportCSV(page, false).contains(QStringLiteral("Rent"));
        },
        kPatience))
        << Program::ShownReportCSV(page, false).toStdString();
    // The report shows the row the amounts count.
    EXPECT_TRUE(Program::ShownReportCSV(page, false).contains(QStringLiteral("-7.25")))
        << Program::ShownReportCSV(page, false).toStdString();
  }
  for (const auto& asked : prompts->messages())
    EXPECT_FALSE(asked.text.contains(QStringLiteral("not available"))) << asked.text.toStdString();

  // Back shows the overview recomputed on the way.
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal, Memo) "
      "VALUES (4, 501, '2026-01-04', 503, 100, 'more rent')");
  // The new 100 went into the file while the reports page was showing. The overview can show a
  // different expense only if it computes its figures again on the way back.
  QTest::mouseClick(page.ReportBackButton2, Qt::LeftButton);
  EXPECT_EQ(window->CurrentPage, PageNavigation::kOverview);
  EXPECT_FALSE(page.mBackToOverview2);
  EXPECT_TRUE(page.ReportBackButton2->isHidden());
  EXPECT_NE(overview.lblExpense->text(), expense);
}

// The row the preview shows whose field's text begins with `prefix`, once its report is laid out.
ReportKit::GroupItem* shownRow(ReportKit::PreviewCC& preview, const QString& field,
                               const QString& prefix) {
  // Waits for the layout, then returns the first row in page order that matches, or null. A prefix
  // such as "503;" includes the separator, so category 5030 is not taken for 503. The row belongs
  // to the preview's document; use the pointer before another report replaces it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !preview.isBusy(); }, 120000));
  const auto doc = preview.ctlViewer->Document();
  for (int p = 0; doc && p < doc->PageCount(); ++p)
    for (const auto& group : doc->Page(p)->groups())
      if (const ReportKit::TextItem* item = group->textItem(field))
        if (item->Text.startsWith(prefix)) return group.get();
  return nullptr;
}

// Goes down three levels, from overview to summary, detail and transaction, and comes back up.
// Each panel has its own Back button and its own way back, so opening the detail must not lose the
// summary's way to the overview.
TEST_F(ProgramWiringTest, aSummaryRowOpensItsDetailThenItsTransactionAndBackLeadsLevelByLevel) {
  ASSERT_TRUE(prepareReports());
  exec("UPDATE Accounts SET Expense = 1 WHERE ID = 503");
  exec("UPDATE Accounts SET IncludeInCashFlow = 1 WHERE ID = 501");
  exec("UPDATE Accounts SET IncludeInCashFlow = 1 WHERE ID = 501");
  // Another month's rent, which the detail of January leaves out.
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal, Memo) "
      "VALUES (2, 501, '2025-12-02', 503, 60, 'december')");
  showAt(1110, 766);
  window->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  QTest::mouseClick(window->overviewPage()->lblExpense, Qt::LeftButton);
  ReportsPage& page = *window->reportsPage();
  ASSERT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return Program::ShownReportCSV(page, false).contains(QStringLiteral("Rent")); },
      kPatience));

  // A click outside any row does nothing.
  emit page.SummaryPreviewCC->ObjectSelected(nullptr, nullptr);
  // A null row stands for a click beside the rows, which the page has to ignore.
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);

  // The rent row opens the detail of rent over the row's period.
  ReportKit::GroupItem* rent =
      shownRow(*page.SummaryPreviewCC, QStringLiteral("CashFlowSummary.SubCategoryID"),
               QStringLiteral("503;"));
  ASSERT_NE(rent, nullptr);
  // No item is passed, just the row: the row's hidden category and period are enough to open its
  // detail.
  emit page.SummaryPreviewCC->ObjectSelected(nullptr, rent);
  EXPECT_EQ(window->CurrentPage, PageNavigation::kReports);
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kDetailPanel);
  EXPECT_TRUE(page.ReportBackButton->isVisible());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return page.DetailPreviewCC->ctlViewer->isVisible() &&
               Program::ShownReportCSV(page, true).contains(QStringLiteral("groceries"));
      },
      kPatience))
      << Program::ShownReportCSV(page, true).toStdString();
  EXPECT_FALSE(Program::ShownReportCSV(page, true).contains(QStringLiteral("december")));
  for (MyBevelButton* b : {page.btnPrintReport3, page.btnExportReport3, page.btnEmailReport3})
    EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();

  // The detail's row opens its transaction in the form.
  QList<TransactionWindow*> forms;
  // Set up after the reports have been opened, so the list of forms holds what the click on the
  // transaction's row opens.
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* form = qobject_cast<TransactionWindow*>(w)) forms << form;
  });
  // The prefix "1" is enough here, as the other transaction in the file has id 2 and lies outside
  // the period.
  ReportKit::GroupItem* groceries = shownRow(
      *page.DetailPreviewCC, QStringLiteral("CashFlowDetail.TransactionID"), QStringLiteral("1"));
  ASSERT_NE(groceries, nullptr);
  emit page.DetailPreviewCC->ObjectSelected(nullptr, groceries);
  EXPECT_EQ(forms.size(), 1);

  // Back leads to the summary, whose own Back still leads to the overview.
  QTest::mouseClick(page.ReportBackButton, Qt::LeftButton);
  EXPECT_EQ(window->CurrentPage, PageNavigation::kReports);
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
  EXPECT_FALSE(page.ReportBackButton->isVisible());
  // The summary's button is still there after the return from the detail, which shows that the two
  // levels are kept apart.
  EXPECT_TRUE(page.ReportBackButton2->isVisible());
  QTest::mouseClick(page.ReportBackButton2, Qt::LeftButton);
  EXPECT_EQ(window->CurrentPage, PageNavigation::kOverview);
  for (const auto& asked : prompts->messages())
    EXPECT_FALSE(asked.text.contains(QStringLiteral("not available"))) << asked.text.toStdString();
}

TEST_F(ProgramWiringTest, aComparisonCellOpensItsMonthAndTheRowsNameEveryComparedMonth) {
  ASSERT_TRUE(prepareReports());
  exec("UPDATE Accounts SET Expense = 1 WHERE ID = 503");
  exec("UPDATE Accounts SET IncludeInCashFlow = 1 WHERE ID = 501");
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal, Memo) "
      "VALUES (2, 501, '2025-12-02', 503, 60, 'december')");
  showAt(1110, 766);
  window->SwitchPage(PageNavigation::kReports, -1, -1, false);
  ReportsPage& page = *window->reportsPage();
  page.ReportTypePopup->setCurrentIndex(page.ReportTypePopup->findData(Reports::kDateComparison));
  page.RefillFilterLists();
  page.Filters().Reset();
  page.ReportPeriodPopup->setCurrentIndex(0);  // the last three months
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  ASSERT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return Program::ShownReportCSV(page, false).contains(QStringLiteral("Rent")); },
      kPatience))
      << Program::ShownReportCSV(page, false).toStdString();
  ReportKit::GroupItem* rent =
      shownRow(*page.SummaryPreviewCC, QStringLiteral("Comparison.F01Tag"), QStringLiteral("503;"));
  ASSERT_NE(rent, nullptr) << Program::ShownReportCSV(page, false).toStdString();
  // December's amount: the cell of the column whose hidden tag carries December.
  ReportKit::TextItem* december = nullptr;
  // The columns are numbered with two digits, so c = 2 reads "Comparison.F02" and its tag
  // "Comparison.F02Tag". The column is found by its tag, since December's place among the three
  // months depends on the current one.
  for (int c = 1; c <= 3; ++c) {
    const QString column = QStringLiteral("Comparison.F%1").arg(c, 2, 10, QLatin1Char('0'));
    const ReportKit::TextItem* tag = rent->textItem(column + QStringLiteral("Tag"));
    // The tag is the category, a semicolon, and the first and last day joined by a colon. It holds
    // all that a click on the cell needs to open its detail.
    if (tag && tag->Text == QStringLiteral("503;2025-12-01:2025-12-31"))
      december = rent->textItem(column);
  }
  ASSERT_NE(december, nullptr);
  EXPECT_EQ(december->Text, QStringLiteral("-60.00"));
  // A click on an amount opens that amount's month; a click on the category's name opens every
  // month compared. So January's groceries are expected for the name and not for December's cell.
  const struct {
    ReportKit::Item* clicked;
    bool january, december;
  } clicks[] = {{december, false, true},
                {rent->textItem(QStringLiteral("Comparison.Category")), true, true}};
  for (const auto& click : clicks) {
    ASSERT_NE(click.clicked, nullptr);
    // Empties the detail's CSV text, so that the wait below ends with the rows of this click and
    // not with those of the click before.
    Program::SetShownCSV(*page.DetailPreviewCC, QString());
    emit page.SummaryPreviewCC->ObjectSelected(click.clicked, rent);
    EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kDetailPanel);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Program::ShownReportCSV(page, true).contains(QStringLiteral("december")); },
        kPatience))
        << Program::ShownReportCSV(page, true).toStdString();
    const QString csv = Program::ShownReportCSV(page, true);
    EXPECT_EQ(csv.contains(QStringLiteral("groceries")), click.january) << csv.toStdString();

    QTest::mouseClick(page.ReportBackButton, Qt::LeftButton);
    EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
    // The comparison was generated on the reports page itself, so after the return neither panel
    // offers a way back.
    EXPECT_FALSE(page.ReportBackButton->isVisible());
    EXPECT_FALSE(page.ReportBackButton2->isVisible());
  }
}

TEST_F(ProgramWiringTest, excludeTransfersLeavesTheTransfersOutOfEveryCashFlowReport) {
  ASSERT_TRUE(prepareReports());
  exec("UPDATE Accounts SET Expense = 1 WHERE ID = 503");
  exec("UPDATE Accounts SET IncludeInCashFlow = 1 WHERE ID = 501");
  exec(
      "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
      "(504, 'Savings', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)");
  // The category 504 is itself an account of the same type as checking, which makes this row a
  // transfer. The amount 333 occurs nowhere else in the file and marks the row in the CSV texts.
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal, Memo) "
      "VALUES (5, 501, '2026-01-05', 504, 333, 'to savings')");
  showAt(1110, 766);
  window->SwitchPage(PageNavigation::kReports, -1, -1, false);
  ReportsPage& page = *window->reportsPage();
  const struct {
    int type;
    bool detail;
  } reports[] = {{Reports::kIncomeVsExpenseSummary, false},
                 {Reports::kIncomeVsExpenseDetail, true},
                 {Reports::kDateComparison, false},
                 {Reports::kTransactionHistory, true}};
  for (const auto& report : reports) {
    // The run with transfers comes first and has to show the 333. Without it, a report that missed
    // the row for another reason would pass the second run.
    for (const bool exclude : {false, true}) {
      SCOPED_TRACE(testing::Message() << report.type << (exclude ? " without" : " with"));
      page.ReportTypePopup->setCurrentIndex(page.ReportTypePopup->findData(report.type));
      page.Filters().Reset();
      // Savings outside the report: the 333 paid to it leaves the report's accounts (a transfer
      // between two accounts of a report stays inside it and counts in none).
      page.Filters().Accounts.CheckOnly({501});
      // Set after Reset, which puts the filters back to their defaults, and before the report is
      // generated.
      page.Filters().ExcludeTransfers = exclude;
      ReportKit::PreviewCC& preview = report.detail ? *page.DetailPreviewCC : *page.SummaryPreviewCC;
      // The text of the report before goes, so that only this report's text is read.
      Program::SetShownCSV(preview, QString());
      QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
      // Waits for 45.5, which belongs in the report with and without transfers. A wait for the 333
      // could not end in the run that leaves it out.
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            return !preview.isBusy() &&
                   Program::ShownReportCSV(page, report.detail).contains(QStringLiteral("45.5"));
          },
          kPatience))
          << Program::ShownReportCSV(page, report.detail).toStdString();
      const QString csv = Program::ShownReportCSV(page, report.detail);
      EXPECT_EQ(csv.contains(QStringLiteral("333")), !exclude) << csv.toStdString();
    }
  }
}

TEST_F(ProgramWiringTest, aSavedReportLoadsUnderItsNameOrSaysWhatItLacks) {
  ASSERT_TRUE(prepareReports());
  exec("UPDATE Accounts SET Expense = 1 WHERE ID = 503");
  exec("UPDATE Accounts SET IncludeInCashFlow = 1 WHERE ID = 501");
  exec(
      "INSERT INTO SavedReports (ID, Name, Type, Period, Subtotal, Accounts, Categories, Payees, "
      "Tags, CustomDateRange) VALUES "
      "(1, 'By tag', 0, '0', 3, 'all', 'all', 'all', '', NULL), "
      "(2, 'No dates', 0, '6', 0, 'all', 'all', 'all', '', NULL), "
      "(3, 'Backwards', 1, '6', 0, 'all', 'all', 'all', '', '2026-01-31:2026-01-01'), "
      "(4, 'One account', 9, '0', 0, 'all', 'all', 'all', '', NULL), "
      "(5, 'Chart by tag', 4, '0', 3, 'all', 'all', 'all', '', NULL)");
  showAt(1110, 766);
  // As the file's opening does: the sidebar and the type chooser list the saved reports.
  window->PopulateShortcutsList();
  window->SwitchPage(PageNavigation::kReports, -1, -1, false);
  ReportsPage& page = *window->reportsPage();

  // Chosen in the type chooser: generated by tag, under its name, as the sidebar opens it.
  page.ReportTypePopup->setCurrentIndex(page.ReportTypePopup->findText(QStringLiteral("By tag")));
  // The choice in the popup starts the report without a press on Generate, so the wait is for the
  // page's report to take on the saved type.
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.mReport.type == 0; }, kPatience));
  EXPECT_EQ(page.mReport.name, QStringLiteral("By tag"));
  EXPECT_EQ(page.mReport.subtotal, Reports::kByTag);
  EXPECT_EQ(page.Filters().Subtotal.SelectedTag(), Reports::kByTag);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return shownTexts(*page.SummaryPreviewCC).contains(QStringLiteral("By tag")); },
      kPatience))
      << shownTexts(*page.SummaryPreviewCC).join(u'|').toStdString();
  EXPECT_TRUE(prompts->messages().isEmpty());
  // The expenses chart offers no tag subtotal: a chart saved by tag says it is by category.
  window->SwitchPage(PageNavigation::kReports, -1, 5, false);
  // The third argument is the saved report's id, as the sidebar passes it. One message also shows
  // that "By tag", opened before, gave none.
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text, Strings::kThisSavedReportsSubtotalIsNotOffered());
  EXPECT_EQ(page.mReport.type, Reports::kExpensesChart);
  // The chart is still made, with the subtotal it does offer, and keeps the saved name.
  EXPECT_EQ(page.mReport.subtotal, Reports::kByCategory);
  EXPECT_EQ(page.mReport.name, QStringLiteral("Chart by tag"));

  // A custom period without its dates, or with its end before its start, says so and leaves
  // the report shown as it was; a history over a file whose accounts are gone says so too, and
  // the chart goes rather than stand under the history's name.
  exec("DELETE FROM Transactions");
  exec("DELETE FROM Accounts WHERE ID = 501");
  // Each faulty report with its message and the panel left showing. The order counts: reports 2
  // and 3 expect the chart still there, and report 4 replaces it with the prompt panel.
  const struct {
    qint64 id;
    QString message;
    int panel;
  } faults[] = {{2, Strings::kThisSavedReportHasNoDatesForItsPeriod(), ReportsPage::kChartPanel},
                {3, Strings::kEndDateCantBeBeforeStartDate(), ReportsPage::kChartPanel},
                {4, Strings::kSelectAccountsToIncludeInReport(), ReportsPage::kPromptPanel}};
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.id);
    // Emptied for each report, so that the count of one below is for this report alone.
    prompts->asked.clear();
    window->SwitchPage(PageNavigation::kReports, -1, fault.id, false);
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_EQ(prompts->messages()[0].text, fault.message);
    // A report that could not be made does not take over the page: the name is still that of the
    // last one generated.
    EXPECT_EQ(page.mReport.name, QStringLiteral("Chart by tag"));
    EXPECT_EQ(page.ReportPanel->currentIndex(), fault.panel);
  }
}

TEST_F(ProgramWiringTest, aParentSectorOfTheOverviewPieOpensTheDetailOfItsWholeFamily) {
  ASSERT_TRUE(prepareReports());
  exec("UPDATE Accounts SET IncludeInCashFlow = 1 WHERE ID = 501");
  exec(
      "INSERT INTO Accounts (ID, Name, Type, CurrencyID, Expense, ParentCategoryID) VALUES "
      "(510, 'Food', 10, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1, NULL), "
      "(511, 'Market', 10, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1, 510)");
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal, Memo) "
      "VALUES (6, 501, '2026-01-06', 510, 30, 'food itself'), "
      "(7, 501, '2026-01-07', 511, 530, 'the market')");
  showAt(1110, 766);
  // Has to be set before the overview is shown, as the pie is made then. With it the slices are by
  // parent category, so Market's amount goes into Food's slice.
  window->mOverviewChartSubtotal = 1;
  window->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  OverviewPage& overview = *window->overviewPage();
  int food = -1;
  // Sectors and slices are numbered separately: mPieSingles gives, for a sector, the index of its
  // slice. The sector's number is what PieSectorAt returns, so that is what is kept.
  for (int s = 0; s < overview.mPieSingles.size(); ++s)
    if (overview.mSlices[size_t(overview.mPieSingles[s])].key == 510) food = s;
  ASSERT_GE(food, 0);
  // The parent's own 30 and its child's 530 together, negative as an expense.
  EXPECT_EQ(overview.mSlices[size_t(overview.mPieSingles[food])].amount.toDouble(), -560.0);
  QPoint inFood(-1, -1);
  // Tries points in steps of 2 until one lies in Food's sector. Both loops end on the first hit,
  // as x is then no longer negative.
  for (int y = 0; y < overview.cnvExpense->height() && inFood.x() < 0; y += 2)
    for (int x = 0; x < overview.cnvExpense->width() && inFood.x() < 0; x += 2)
      if (overview.PieSectorAt(QPoint(x, y)) == food) inFood = QPoint(x, y);
  ASSERT_GE(inFood.x(), 0);
  QTest::mouseClick(overview.cnvExpense, Qt::LeftButton, {}, inFood);
  ReportsPage& page = *window->reportsPage();
  ASSERT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kDetailPanel);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return !page.DetailPreviewCC->isBusy() &&
               Program::ShownReportCSV(page, true).contains(QStringLiteral("food itself"));
      },
      kPatience))
      << Program::ShownReportCSV(page, true).toStdString();
  const QString csv = Program::ShownReportCSV(page, true);
  EXPECT_TRUE(csv.contains(QStringLiteral("the market"))) << csv.toStdString();
  // The total of the detail equals the sector's amount, so no row of the family is missing or
  // counted twice.
  EXPECT_TRUE(csv.contains(QStringLiteral("\"-560\""))) << csv.toStdString();
}

TEST_F(ProgramWiringTest, theDayIsMarkedDoneOnlyAfterARunThatRecordedWhatWasDue) {
  // The program installs its recorder; a run that could not record what was due marks nothing.
  const auto installed = MainWindowLife::AutoRecordReminders();
  // The hook's own function was copied just before, so it can be put back after the substitute has
  // been used. It must not be empty, or the last part of the test would have nothing to run.
  ASSERT_TRUE(installed);
  int runs = 0;
  // Counts its calls and returns false, the answer of a recorder that could not finish.
  MainWindowLife::AutoRecordReminders() = [&runs](Data::CWDatabase*) {
    ++runs;
    return false;
  };
  app().LastProcessAutoRecordReminders.clear();
  openRegister(501);
  window->InitiateLoadedFile();
  // The count proves that the recorder was really asked. An empty date would otherwise also fit a
  // program that skipped the run altogether.
  EXPECT_GE(runs, 1);
  EXPECT_TRUE(app().LastProcessAutoRecordReminders.isEmpty());
  // The daily timer's action neither.
  const int before = runs;
  // The action is called directly rather than waited for, and the count has to rise beyond what
  // opening the file caused.
  window->tmrProcessReminders_Action();
  EXPECT_GT(runs, before);
  EXPECT_TRUE(app().LastProcessAutoRecordReminders.isEmpty());
  // The program's own recorder, with nothing automatic due, finishes its run: the day is done.
  MainWindowLife::AutoRecordReminders() = installed;
  // The same action as above with the installed recorder, so the recorder's answer is what makes
  // the difference between an empty date and a set one.
  window->tmrProcessReminders_Action();
  EXPECT_FALSE(app().LastProcessAutoRecordReminders.isEmpty());
}

TEST_F(ProgramWiringTest, theUploadPollSaysHowTheUploadEndedAndDeletesTheSentFile) {
  openRegister(501);
  const QString sent = tempPath(QStringLiteral("report.pdf"));
  struct Case {
    const char* name;
    bool error;
    QString message;
  };
  // Both endings of an upload: the program's own text for success, and the service's message
  // passed on as it is for a failure.
  const Case cases[] = {{"success", false, Strings::kTheReportWasEmailedSuccessfully()},
                        {"error", true, QStringLiteral("The service refused the file.")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts->asked.clear();
    {
      // An empty file is enough, as only its presence is checked later. It is closed at the end of
      // this block, before the poll has to delete it.
      QFile f(sent);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    window->mAttachmentFile = sent;
    // Clears the outcome of the case before. Left in place, it would end the new poll at its first
    // run.
    window->AttachmentClient.ResetStatus();
    window->AttachmentTimer->RunMode(2);
    // Still running while the upload has not ended.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->AttachmentTimer->RunMode(), 2);
    // The three fields are set with no events processed in between, so the poll cannot see the
    // flag without its message.
    window->AttachmentClient.Error = c.error;
    window->AttachmentClient.Success = !c.error;
    window->AttachmentClient.ErrorMessage = c.error ? c.message : QString();
    ASSERT_TRUE(waitForMessage(c.message));
    // The poll stops itself once it has told the ending. Still running, it would give the same
    // message again.
    EXPECT_EQ(window->AttachmentTimer->RunMode(), 0);
    // The file goes after a failure as well as after a success, since both cases run through here.
    EXPECT_FALSE(QFile::exists(sent));
  }
}

}  // namespace

// Every report type on a generated file, light and dark, with the charts' hover states.
CW_PICTURE(ProgramWiringTest, drillDownFromTheOverviewLightAndDark) {
  const QString folder = qEnvironmentVariable("CW_REPORT_SHOTS", QStringLiteral("/tmp/cw-reports"));
  QDir().mkpath(folder);
  ASSERT_TRUE(prepareReports());
  exec("UPDATE Accounts SET Expense = 1 WHERE ID = 503");
  exec("UPDATE Accounts SET IncludeInCashFlow = 1 WHERE ID = 501");
  exec("UPDATE Accounts SET IncludeInCashFlow = 1 WHERE ID = 501");
  exec(
      "INSERT INTO Accounts (ID, Name, Type, Expense) VALUES (504, 'Food', 10, 1), "
      "(505, 'Salary', 10, 0)");
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal, "
      "Deposit, Memo) VALUES (2, 501, '2026-01-05', 503, 1200, NULL, 'january rent'), "
      "(3, 501, '2026-01-06', 504, 82.4, NULL, 'market'), "
      "(4, 501, '2026-01-07', 505, NULL, 3100, 'pay')");
  // Kept to derive the dark palette from and to put the application back at the end, as the
  // palette is shared by the whole process.
  const QPalette light = QApplication::palette();
  // The workers hand their rows back first, then the previews lay them out.
  const auto settle = [&](ReportsPage& page) {
    (void)QTest::qWaitFor(
        [&] {
          // The order of the waits matters: a preview is not busy before its worker has handed
          // over the rows, so asking the previews first would end too soon.
          return !Program::CashFlowSummaryWorker()->IsBusy(&page) &&
                 !Program::CashFlowDetailWorker()->IsBusy(&page);
        },
        kPatience);
    QCoreApplication::processEvents();
    for (ReportKit::PreviewCC* p : {page.SummaryPreviewCC, page.DetailPreviewCC})
      (void)QTest::qWaitFor([&] { return !p->isBusy(); }, kPatience);
  };
  showAt(1110, 766);
  for (const bool dark : {false, true}) {
    if (dark) {
      // The palette change is delivered as events first. The window's own colours are then set up
      // again from the new palette.
      QApplication::setPalette(PagesTest::DarkPalette(light));
      QCoreApplication::processEvents();
      window->InitiateColors();
    }
    // Pending events are processed before the picture is taken, so it shows the final state. The
    // step's number leads the name, as in "drill-1-summary-dark.png", and keeps the files in the
    // order of the walk.
    const auto shoot = [&](const QString& name) {
      QCoreApplication::processEvents();
      window->grab().save(
          QStringLiteral("%1/drill-%2-%3.png").arg(folder, name, dark ? "dark" : "light"));
    };
    window->SwitchPage(PageNavigation::kOverview, -1, -1, false);
    shoot(QStringLiteral("0-overview"));
    QTest::mouseClick(window->overviewPage()->lblExpense, Qt::LeftButton);
    ReportsPage& page = *window->reportsPage();
    settle(page);
    ReportKit::GroupItem* rent =
        shownRow(*page.SummaryPreviewCC, QStringLiteral("CashFlowSummary.SubCategoryID"),
                 QStringLiteral("503;"));
    shoot(QStringLiteral("1-summary"));
    // Comes after the picture, so that a summary without a rent row can still be looked at.
    ASSERT_NE(rent, nullptr);
    emit page.SummaryPreviewCC->ObjectSelected(nullptr, rent);
    settle(page);
    (void)shownRow(*page.DetailPreviewCC, QStringLiteral("CashFlowDetail.TransactionID"),
                   QStringLiteral("1"));
    shoot(QStringLiteral("2-detail"));
    QTest::mouseClick(page.ReportBackButton, Qt::LeftButton);
    shoot(QStringLiteral("3-back-to-summary"));
    QTest::mouseClick(page.ReportBackButton2, Qt::LeftButton);
    shoot(QStringLiteral("4-back-to-overview"));
  }
  QApplication::setPalette(light);
}

CW_PICTURE(ProgramWiringTest, reportsOnTheGeneratedFile) {
  const QString folder = qEnvironmentVariable("CW_REPORT_SHOTS", QStringLiteral("/tmp/cw-reports"));
  QDir().mkpath(folder);
  // A larger file than the seeded one, with 20000 transactions over 3 years, so that the reports
  // and charts have enough to fill their pages.
  Bench::DataGeneratorOptions options;
  options.transactions = 20000;
  options.years = 3;
  options.richData = true;
  const Bench::GeneratedDataFile made =
      Bench::generateDataFile(tempPath(QStringLiteral("gen.cwd")), options);
  auto generated = std::make_shared<Data::CWDatabase>();
  generated->setDatabaseFile(made.path);
  ASSERT_TRUE(generated->Connect());
  // The program's database is exchanged for the generated one while the pictures are made. The
  // fixture's own is held here and put back at the end, before TearDown.
  const auto kept = app().MainDatabase;
  app().MainDatabase = generated;
  // Fixes today at 2025-03-10, so periods such as "this month" cover the same days of the
  // generated file on each run.
  Platform::Clock::setNow(QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
  ASSERT_TRUE(prepareReports(false));
  const QPalette light = QApplication::palette();
  showAt(1110, 766);
  for (const bool dark : {false, true}) {
    if (dark) {
      QPalette p = light;
      p.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
      p.setColor(QPalette::WindowText, Qt::white);
      p.setColor(QPalette::Base, QColor(0x10, 0x10, 0x10));
      p.setColor(QPalette::Text, Qt::white);
      QApplication::setPalette(p);
      // The appearance change shows the overview; the reports page comes after it.
      QCoreApplication::processEvents();
      window->InitiateColors();
    }
    window->SwitchPage(2, -1, -1, false);
    ReportsPage& page = *window->reportsPage();
    const auto shoot = [&](const QString& name) {
      QCoreApplication::processEvents();
      window->grab().save(
          QStringLiteral("%1/%2-%3.png").arg(folder, name, dark ? "dark" : "light"));
    };
    // Chooses type, filters and period, presses Generate and waits for the result. A period below
    // 0 leaves the popup as it is, which the trend uses because it does not depend on a period.
    const auto generate = [&](int type, int period) {
      page.ReportTypePopup->setCurrentIndex(page.ReportTypePopup->findData(type));
      page.Filters().Reset();
      if (type == Reports::kAccountHistory) page.Filters().Accounts.CheckOnly({made.checking});
      // Keeps the custom date window from opening while the code, not a user, sets the period. It
      // is switched back before Generate is pressed.
      page.mNoCustomDateRangePopup = true;
      if (period >= 0)
        page.ReportPeriodPopup->setCurrentIndex(page.ReportPeriodPopup->findData(period));
      page.mNoCustomDateRangePopup = false;
      QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
      // The worker reports first hand their rows back, then the previews lay them out.
      (void)QTest::qWaitFor(
          [&] {
            // All four workers are asked, since the function serves every type and need not know
            // which worker a type uses. Types without a worker pass at once.
            return !Program::CashFlowSummaryWorker()->IsBusy(&page) &&
                   !Program::CashFlowDetailWorker()->IsBusy(&page) &&
                   !Program::TransactionHistoryWorker()->IsBusy(&page) &&
                   !Program::DateComparisonWorker()->IsBusy(&page);
          },
          kPatience);
      QCoreApplication::processEvents();
      for (ReportKit::PreviewCC* p : {page.SummaryPreviewCC, page.DetailPreviewCC})
        (void)QTest::qWaitFor([&] { return !p->isBusy(); }, kPatience);
    };
    generate(Reports::kExpensesChart, 8);
    shoot(QStringLiteral("1-expenses-chart"));
    // A point of the biggest sector, found the way the canvas finds it.
    QPoint over;
    // over starts as the null point (0, 0), which the loops read as not yet found. The first hit
    // in sector 0 ends both.
    for (int y = 0; y < page.ReportChartCanvas->height() && over.isNull(); y += 3)
      for (int x = 0; x < page.ReportChartCanvas->width() && over.isNull(); x += 3)
        if (Reporting::FindPieChartSector(2 * x, 2 * y, page.mReportPie.polys,
                                          page.mReportPie.rects) == 0)
          over = QPoint(x, y);
    QTest::mouseMove(page.ReportChartCanvas, over);
    QCoreApplication::processEvents();
    // Qt's tooltip is a private top-level widget of its own and is not part of the window's
    // picture. It is found by its class name and saved separately.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->inherits("QTipLabel") && w->isVisible())
        w->grab().save(
            QStringLiteral("%1/1-expenses-tooltip-%2.png").arg(folder, dark ? "dark" : "light"));
    shoot(QStringLiteral("1-expenses-chart-hover"));
    // The biggest sector's detail, then the chart again, drawn for a wider window.
    QTest::mouseClick(page.ReportChartCanvas, Qt::LeftButton, {}, over);
    (void)QTest::qWaitFor([&] { return !Program::CashFlowDetailWorker()->IsBusy(&page); },
                          kPatience);
    QCoreApplication::processEvents();
    (void)QTest::qWaitFor([&] { return !page.DetailPreviewCC->isBusy(); }, kPatience);
    shoot(QStringLiteral("1-expenses-drilldown"));
    QTest::mouseClick(page.ReportBackButton, Qt::LeftButton);
    window->resize(1400, 900);
    (void)QTest::qWaitFor(
        [&] { return page.mReportChartPic.size() == page.ReportChartCanvas->size() * 2; },
        kPatience);
    shoot(QStringLiteral("1-expenses-chart-wider"));
    // Back to the usual size, so the pictures that follow match the earlier ones and those of the
    // other palette.
    window->resize(1110, 766);
    (void)QTest::qWaitFor(
        [&] { return page.mReportChartPic.size() == page.ReportChartCanvas->size() * 2; },
        kPatience);
    generate(Reports::kNetWorthTrendChart, -1);
    shoot(QStringLiteral("2-net-worth"));
    QTest::mouseMove(page.ReportChartCanvas, page.ReportChartCanvas->rect().center());
    shoot(QStringLiteral("2-net-worth-hover"));
    generate(Reports::kBudgetReport, 0);
    shoot(QStringLiteral("3-budget-report"));
    generate(Reports::kBalanceSheet, 9);
    shoot(QStringLiteral("4-balance-sheet"));
    generate(Reports::kAccountHistory, 0);
    shoot(QStringLiteral("5-account-history"));
    generate(Reports::kIncomeVsExpenseSummary, 0);
    shoot(QStringLiteral("6-summary"));
    generate(Reports::kIncomeVsExpenseDetail, 0);
    shoot(QStringLiteral("7-detail"));
    generate(Reports::kTransactionHistory, 0);
    shoot(QStringLiteral("8-transaction-history"));
    generate(Reports::kDateComparison, 2);
    shoot(QStringLiteral("9-date-comparison"));
  }
  QApplication::setPalette(light);
  ReportDatabases::CloseStagingDatabase(app().ReportStagingDB);
  // Last of all, after the staging database is closed, so the fixture's TearDown finds the
  // database it opened.
  app().MainDatabase = kept;
}
