// Two workspaces on one file, as File > New Workspace opens them: whatever is recorded in one
// (a transaction, an investment, a reminder's occurrence, a bulk set, a budget transfer, an
// account renamed, added or deleted in the accounts list or in the account editor from any of
// its openers, an archive, an invoice or a reminder deleted on its page, whatever the Tools
// windows, First Aid and the portfolio changed) shows in the other at once, through the
// program's real windows and openers, each workspace shown again once.
#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>

#include "ProgramFileFixture.h"
#include "Waits.h"
#include "app/App.h"
#include "core/strings/Strings.h"
#include "attachments/AttachmentWindow.h"
#include "datawindows/ArchiveWindow.h"
#include "mainwindow/pages/AccountsPage.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/register/RegisterPaneLogic.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "entities/AccountWindow.h"
#include "entities/AccountsWindow.h"
#include "entities/budgets/BudgetTransferWindow.h"
#include "entities/reminders/ReminderWindow.h"
#include "entities/reminders/RemindersWindow.h"
#include "find/BulkSet.h"
#include "mainwindow/PageNavigation.h"
#include "platform/badge/Badge.h"
#include "mainwindow/pages/BudgetPage.h"
#include "program/ProgramWindows.h"
#include "register/RegisterFixtures.h"
#include "transactions/InvestmentWindows.h"
#include "transactions/TransactionWindows.h"
#include "ui/ButtonResultWindow.h"
#include "ui/Choosers.h"
#include "ui/ReminderViewer.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"

namespace {

using Platform::Currency;

// Holds two MainWindow objects over one data file: `window`, which the base fixture made, and
// `other`, which the New Workspace command adds in SetUp. A test puts `other` on some page first,
// makes a change through `window` or the application, and then reads what `other` displays or
// caches. Windows opened on the way are driven by a ScopedModalHandler, which must be in place
// before the call that opens them; checks inside a handler run while that window is still open.
class WorkspacesTest : public ProgramTest::ProgramFileFixture {
 protected:
  void SetUp() override {
    ProgramFileFixture::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so without this test
    // the lines below would go on with a file or window that may not exist.
    if (HasFatalFailure()) return;
    exec(
        "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
        "(501, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1000), "
        "(502, 'Savings', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0), "
        "(504, 'Brokerage', 6, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)");
    exec(
        "INSERT INTO Accounts (ID, Name, Type, Expense) VALUES (503, 'Utilities', 10, 1), "
        "(505, 'Groceries', 10, 1)");
    exec("INSERT INTO Investments (ID, Name, Price) VALUES (1, 'Fund', 20)");
    showAt(1200, 766);
    // The fixture's own window is listed by hand and the New Workspace command appends the second,
    // so the list must then hold exactly two and its last entry is the new workspace.
    app().MainWindows.append(window.get());
    app().MainWindowPointer = window.get();
    app().MainWindowFactory = [] { return new MainWindow(); };
    app()._FileNewWorkspace_Action();
    ASSERT_EQ(app().MainWindows.size(), 2);
    other = qobject_cast<MainWindow*>(app().MainWindows.last().data());
    ASSERT_TRUE(other);
    // TearDown deletes this window while the test program goes on, so its end must not count as
    // the user quitting.
    other->mDontQuit = true;
    // Whatever the command left as the current window, each test starts with the fixture's window
    // as the front one, which matters to the commands run through app().
    app().MainWindowPointer = window.get();
  }
  // Stray windows are closed first, while both workspaces still exist. `other` is unlisted and
  // then deleted here, because nothing else in this fixture owns it; `window` is only unlisted, as
  // it belongs to the base. After an early return from SetUp `other` is null, and both removing
  // and deleting null do no harm.
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != window.get() && w != other && w->isVisible()) w->close();
    QCoreApplication::processEvents();
    app().MainWindows.removeAll(other);
    delete other;
    app().MainWindows.removeAll(window.get());
    app().MainWindowFactory = nullptr;
    app().MainWindowPointer = nullptr;
    ProgramFileFixture::TearDown();
  }
  // The balance the other workspace keeps for its sidebar.
  Currency shownInOther(qint64 account) {
    // Reads the cached balance, not the database, so a workspace that was not refreshed gives its
    // old figure. An account missing from the dictionary reads as zero, which is why tests first
    // assert a known balance such as 1000.
    return Currency::fromCount(other->mAccountBalanceDict.value(account).toLongLong());
  }
  // The other workspace on the register of another account, its balances read once.
  void otherShows(qint64 account) {
    // Tests often pass a different account from the one they change, so that a balance must be
    // refreshed even when its register is not on view in that workspace.
    other->SwitchPage(PageNavigation::kRegister, account, -1, false);
    QCoreApplication::processEvents();
  }
  // The names a workspace's sidebar lists.
  static QStringList sidebarNames(MainWindow* w) {
    QStringList names;
    // Cells are trimmed so that padding around a name does not keep it from equalling the plain
    // account name.
    for (int r = 0; r < w->ShortcutsList->RowCount(); ++r)
      names << w->ShortcutsList->Cell(r, 0).trimmed();
    return names;
  }
  static void choose(QComboBox* box, qint64 id) {
    box->setCurrentIndex(int(UI::GetPopupRowFromTag(box, id)));
  }

  // Whether any cell of a list reads the text.
  static bool listShows(const CustomListBox* list, const QString& text) {
    // The whole trimmed cell must equal the text; a part is not enough. "Power" is not found in a
    // cell reading "Power 1", so names numbered by pass stay distinct.
    for (int r = 0; r < list->RowCount(); ++r)
      for (int c = 0; c < list->ColumnCount(); ++c)
        if (list->Cell(r, c).trimmed() == text) return true;
    return false;
  }
  static bool listHoldsTag(const CustomListBox* list, qint64 id) {
    // A tag that is not a number converts to 0, so this is only meaningful for ids above zero, as
    // the callers pass.
    for (int r = 0; r < list->RowCount(); ++r)
      if (list->RowTag(r).toLongLong() == id) return true;
    return false;
  }
  static bool registerShows(MainWindow* w, const QString& tag) {
    // Register tags are compared as text, so a transaction is asked for as "7" and not as the
    // number 7.
    const RegisterListBox* rows = w->registerPage()->RegisterList;
    for (int r = 0; r < rows->RowCount(); ++r)
      if (rows->RowTag(r).toString() == tag) return true;
    return false;
  }
  // Both workspaces as the program's host lists them to the data layer, their refreshes counted
  // from here.
  void countRefreshes() {
    // Filled only when empty, because a test may call this several times and a second filling
    // would list each workspace twice. Later calls just restart the count.
    if (host.mainWindows.isEmpty()) host.mainWindows << window.get() << other;
    refreshesBefore = {window->mRefreshes, other->mRefreshes};
  }
  void expectEachShownOnce() {
    // Exactly one more than at the last countRefreshes: from 4 the count must be 5. Staying at 4
    // means the change never arrived, and 6 means the workspace was rebuilt twice for one change.
    // Call countRefreshes again before checking a further change.
    EXPECT_EQ(window->mRefreshes, refreshesBefore.first + 1) << "front workspace";
    EXPECT_EQ(other->mRefreshes, refreshesBefore.second + 1) << "other workspace";
  }

  // With CW_SHOTS set, the screen as the user sees it then, and each workspace whole (the one
  // behind is hidden by the front one), saved under the name.
  void shoot(const char* name) {
    // Without the variable this returns before touching anything, so ordinary runs are unaffected.
    // The results of saving are not checked, so a folder that cannot be written to gives no
    // pictures but fails no test.
    const QString dir = qEnvironmentVariable("CW_SHOTS");
    if (dir.isEmpty()) return;
    // Lets pending repaints happen, so that the screen picture shows the state just reached.
    QCoreApplication::processEvents();
    const QString path = dir + QLatin1Char('/') + QLatin1String(name);
    if (QScreen* screen = QGuiApplication::primaryScreen())
      screen->grabWindow(0).save(path + QStringLiteral("-screen.png"));
    window->grab().save(path + QStringLiteral("-front.png"));
    other->grab().save(path + QStringLiteral("-other.png"));
  }

  // Owned by this fixture from SetUp until TearDown deletes it, and null if SetUp stopped early.
  MainWindow* other = nullptr;
  // The counts at the last countRefreshes: first for `window`, second for `other`.
  QPair<int, int> refreshesBefore;
};

// The other workspace shows account 502 while 40 is spent from 501, so only its cached balance can
// reveal the change: 1000 - 40 = 960.
TEST_F(WorkspacesTest, aTransactionEnteredInOneWorkspaceShowsInTheOther) {
  otherShows(502);
  ASSERT_EQ(shownInOther(501), Currency::fromDouble(1000));
  // With this preference on, the entry opens as a TransactionWindow, which the handler expects;
  // the investment test turns it off and gets the inline window instead.
  Preferences::UseTransactionForm = true;
  openRegister(501);
  // An ASSERT inside the handler leaves only the handler, and the handler might never run at all.
  // The flag starts false and is set on its last line, so both cases also fail the check after the
  // call.
  bool recorded = false;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* form = qobject_cast<TransactionWindow*>(w);
    ASSERT_TRUE(form) << w->metaObject()->className();
    TransactionContainer* c = form->mTransactionContainer;
    choose(c->CategoryCombo, 503);
    c->DebitField->setText(QStringLiteral("40"));
    form->RecordButtonPush();
    // A ButtonResult of 0 is what the form holds once it has recorded.
    recorded = form->ButtonResult == 0;
  });
  // The tag "-1" names no existing row, so this opens an empty new entry. The handler has done its
  // work by the time the call returns.
  window->OpenTransaction(QStringLiteral("-1"), -1, false, false, false, -1);
  EXPECT_TRUE(recorded);
  EXPECT_EQ(shownInOther(501), Currency::fromDouble(960));
}

// The cost is 3 × 20 + 1 = 61, paid by transfer from account 501, so the other workspace must go
// from 1000 to 939 although the entry is made in the register of 504.
TEST_F(WorkspacesTest, anInvestmentEnteredInOneWorkspaceShowsInTheOther) {
  otherShows(502);
  ASSERT_EQ(shownInOther(501), Currency::fromDouble(1000));
  Preferences::UseTransactionForm = false;
  openRegister(504);
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* host = qobject_cast<InlineInvestmentTransactionWindow*>(w);
    ASSERT_TRUE(host) << w->metaObject()->className();
    InvestmentTransactionContainer* e = host->mInvestmentTransactionContainer;
    // Typing starts only when this timer has stopped; if it fired later it could move the focus
    // and send keys to the wrong field.
    ASSERT_WAIT_TRUE(!e->InitialFocusTimer->isActive(), 5000);
    e->QuantityField->setFocus();
    QTest::keyClicks(e->QuantityField, QStringLiteral("3"));
    e->FeeField->setFocus();
    QTest::keyClicks(e->FeeField, QStringLiteral("1"));
    // Moves the focus out of the fee field, so that whatever the field does on being left is over
    // before the transfer is chosen and the entry recorded.
    e->MemoField->setFocus();
    // If no such entry exists findText gives -1 and nothing is selected; the money would then not
    // come out of checking and the final balance would show it.
    e->TransferCombo->setCurrentIndex(
        e->TransferCombo->findText(QStringLiteral("Transfer:Checking")));
    e->RecordButtonsContainer1->RecordButton()->click();
  });
  EXPECT_EQ(window->OpenTransaction(QStringLiteral("-1"), -1, false, false, false, -1), 0);
  // Three shares at 20.00 and a fee of 1.00 paid from checking.
  EXPECT_EQ(shownInOther(501), Currency::fromDouble(939));
}

// The form is recorded just as it opens, so the account and amount can only come from the
// reminder's row: 1000 - 25 = 975.
TEST_F(WorkspacesTest, aReminderEnteredInOneWorkspaceShowsInTheOther) {
  exec(
      "INSERT INTO Reminders (ID, Description, ReminderDate, TransactionReminder, AccountID, "
      "CategoryID, Withdrawal, Repeat) VALUES (91, 'Power', '2026-01-10', 1, 501, 503, 25, "
      "'2,0,10')");
  otherShows(502);
  ASSERT_EQ(shownInOther(501), Currency::fromDouble(1000));
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* form = qobject_cast<TransactionWindow*>(w)) form->RecordButtonPush();
  });
  EXPECT_TRUE(UI::OpenViewReminderWindow(db.get(), 91, false));
  EXPECT_EQ(shownInOther(501), Currency::fromDouble(975));
}

// Giving the row account 502 as its category makes the 40 arrive in savings, so 502 goes from 0 to
// 40. Account 501 had already paid it and stays at 960, which shows that the amount is not taken a
// second time.
TEST_F(WorkspacesTest, aBulkSetInOneWorkspaceShowsInTheOther) {
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal) VALUES "
      "(7, 501, '2026-01-05', 503, 40)");
  // Comes after the insert, so the balances this workspace reads already include the row and any
  // later difference is the bulk set's doing.
  otherShows(501);
  ASSERT_EQ(shownInOther(502), Currency());
  openRegister(501);
  const int row = rowOf(QStringLiteral("7"));
  ASSERT_GE(row, 0);
  // The command works on the selected rows, so the transaction has to be selected before it runs.
  list()->ListIndex(row);
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* bulk = qobject_cast<BulkWindow*>(w);
    ASSERT_TRUE(bulk) << w->metaObject()->className();
    choose(bulk->Combo, 502);  // the spending becomes a transfer into savings
    bulk->OKCancelButtonsContainer1->OKButton()->click();
  });
  EXPECT_TRUE(window->_SetCategory_Action());
  EXPECT_EQ(shownInOther(502), Currency::fromDouble(40));
  EXPECT_EQ(shownInOther(501), Currency::fromDouble(960));
}

TEST_F(WorkspacesTest, aBudgetTransferInOneWorkspaceShowsInTheOther) {
  exec(
      "INSERT INTO Budgets (ID, Name, Period, RolloverStartDate) VALUES (1, 'Home', 0, "
      "'2025-12-01')");
  exec(
      "INSERT INTO BudgetItems (BudgetID, CategoryID, Amount) VALUES (1, 503, 100), "
      "(1, 505, 200)");
  window->SwitchPage(PageNavigation::kBudget, -1, -1, false);
  other->SwitchPage(PageNavigation::kBudget, -1, -1, false);
  // Finds the row by caption and the cells through the page's own column numbers, so neither order
  // is assumed. A caption that is not listed gives an empty string, which fails the comparisons.
  const auto difference = [](MainWindow* w, const QString& caption) {
    BudgetPage& page = *w->budgetPage();
    const CustomListBox& list = *page.BudgetList;
    for (int r = 0; r < list.RowCount(); ++r)
      if (list.Cell(r, page.Columns().name) == caption)
        return list.Cell(r, page.Columns().difference);
    return QString();
  };
  // December's unspent 100.00 carried into January's 100.00.
  ASSERT_EQ(difference(other, QStringLiteral("Utilities")), QStringLiteral("200.00"));
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* transfer = qobject_cast<BudgetTransferWindow*>(w);
    ASSERT_TRUE(transfer) << w->metaObject()->className();
    // Both combos are set by category id: 505 gives and 503 receives. Utilities goes from 200 to
    // 200 + 30 = 230 and groceries from 400 to 400 - 30 = 370.
    transfer->catFrom->setCurrentIndex(transfer->catFrom->findData(qint64(505)));
    transfer->catTo->setCurrentIndex(transfer->catTo->findData(qint64(503)));
    transfer->txtAmount->setText(QStringLiteral("30"));
    transfer->OKCancelButtonsContainer1->RecordButton()->click();
  });
  window->budgetPage()->btnTransferBudget->Push();
  // 30.00 moved from groceries' two months of 200.00 to utilities.
  EXPECT_EQ(difference(window.get(), QStringLiteral("Utilities")), QStringLiteral("230.00"));
  EXPECT_EQ(difference(other, QStringLiteral("Utilities")), QStringLiteral("230.00"));
  EXPECT_EQ(difference(other, QStringLiteral("Groceries")), QStringLiteral("370.00"));
}

TEST_F(WorkspacesTest, anAccountChangedInTheAccountsListShowsInBothWorkspacesBeforeItCloses) {
  // The new name has digits, brackets and dashes, and must appear whole and unchanged in the
  // sidebar and in the register's heading.
  const QString renamed = QStringLiteral("Checking 1234 (Pat Doe) - xxxx1234");
  // The workspaces as the program's host lists them to the data layer.
  host.mainWindows << window.get() << other;
  openRegister(501);
  otherShows(501);
  ASSERT_TRUE(sidebarNames(other).contains(QStringLiteral("Checking")));
  // Gives -1 for an account that is not listed, which as a ListIndex selects no row.
  const auto rowOfAccount = [](Entities::AccountsWindow* list, qint64 id) {
    for (int r = 0; r < list->AccountList->RowCount(); ++r)
      if (list->AccountList->RowTag(r).toLongLong() == id) return r;
    return -1;
  };
  bool checked = false;
  // One handler serves two windows. The accounts list arrives first, and its Edit and New buttons
  // open the editor from inside this same handler, which is then entered again; the editor is
  // therefore tested for first and returns early.
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* editor = qobject_cast<Entities::AccountWindow*>(w)) {
      // An empty name field means the editor was opened for a new account, which becomes "Cash"; a
      // filled one means the existing account is being edited and gets the new name.
      editor->NameField->setText(editor->NameField->text().isEmpty() ? QStringLiteral("Cash")
                                                                     : renamed);
      editor->RecordButtonsContainer1->RecordButton()->click();
      return;
    }
    auto* list = qobject_cast<Entities::AccountsWindow*>(w);
    ASSERT_TRUE(list) << w->metaObject()->className();
    list->AccountList->ListIndex(rowOfAccount(list, 501));
    // The button names come from a shared button bar and do not tell the action: here
    // AddMoreButton edits the selected account, RecordButton adds one and CancelButton deletes.
    list->ButtonsContainer->AddMoreButton()->click();
    // The list must still be open here, otherwise the checks below would not prove that the change
    // shows before it closes.
    ASSERT_TRUE(list->isVisible());
    for (MainWindow* shown : {window.get(), other}) {
      EXPECT_TRUE(sidebarNames(shown).contains(renamed));
      EXPECT_FALSE(sidebarNames(shown).contains(QStringLiteral("Checking")));
      EXPECT_EQ(shown->AccountNameLabel->text(), renamed);
    }
    // An added account, and a deleted one whose register the other workspace shows.
    list->AccountList->ListIndex(-1);
    list->ButtonsContainer->RecordButton()->click();
    EXPECT_TRUE(sidebarNames(other).contains(QStringLiteral("Cash")));
    // Puts the other workspace on the very register about to disappear. After the deletion it
    // cannot stay there and must have moved to the accounts page.
    other->SwitchPage(PageNavigation::kRegister, 502, -1, false);
    list->AccountList->ListIndex(rowOfAccount(list, 502));
    // The answer is prepared before the click, because the question is asked and answered during
    // it.
    prompts->answerYes();
    list->ButtonsContainer->CancelButton()->click();
    EXPECT_FALSE(sidebarNames(window.get()).contains(QStringLiteral("Savings")));
    EXPECT_FALSE(sidebarNames(other).contains(QStringLiteral("Savings")));
    EXPECT_EQ(other->CurrentPage, PageNavigation::kAccounts);
    // Reached only if no ASSERT above left the handler early.
    checked = true;
  });
  app()._ToolsAccounts_Action();
  EXPECT_TRUE(checked);
}

// Archiving up to 31 December 2025 takes row 7, dated 5 November, and leaves row 8, dated 5
// January. Both workspaces show the same register, so both must lose the one and keep the other.
TEST_F(WorkspacesTest, anArchiveShowsInBothWorkspacesOnce) {
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal) VALUES "
      "(7, 501, '2025-11-05', 503, 40), (8, 501, '2026-01-05', 503, 10)");
  openRegister(501);
  otherShows(501);
  ASSERT_TRUE(registerShows(other, QStringLiteral("7")));
  countRefreshes();
  EXPECT_TRUE(app()._FileArchiveAccounts_Action());
  // The command returns with the archive window still open, so the test looks for it among the
  // visible top-level windows instead of using a modal handler.
  ArchiveWindow* archive = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* a = qobject_cast<ArchiveWindow*>(w); a && a->isVisible()) archive = a;
  ASSERT_TRUE(archive);
  archive->DateField->setDateValue(QDateTime(QDate(2025, 12, 31), QTime(0, 0)));
  prompts->answerFile(tempPath(QStringLiteral("Old.cwd")));
  archive->OKCancelButtonsContainer1->OKButton()->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(host.errors.isEmpty());
  for (MainWindow* w : {window.get(), other}) {
    EXPECT_FALSE(registerShows(w, QStringLiteral("7")));
    EXPECT_TRUE(registerShows(w, QStringLiteral("8")));
  }
  expectEachShownOnce();
}

// A day that is no date, typed as a person types it and left with Tab, archives nothing: OK
// says the text is no date and keeps the focus on it, asking for no file, where the archive ran
// up to the day shown before; typed over, the rows up to the day typed go.
TEST_F(WorkspacesTest, anArchiveDayThatIsNoDateIsRefusedAndTheDayTypedOverIsArchivedTo) {
  // The refusal message names today's date, so the clock is fixed to match the `today` texts of
  // the cases.
  Platform::Clock::setNow(QDateTime(QDate(2026, 1, 10), QTime(9, 30)));
  const QLocale before;
  // Puts the default locale back even when an ASSERT leaves the test early, so that later tests do
  // not run under the last case's locale.
  const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
  // Each case types a day its month does not have, 30 February or 31 November, in the order and
  // with the separators of its locale, and then a real day to replace it.
  const struct {
    const char* locale;
    const char* typed;
    const char* today;
    const char* retyped;
  } cases[] = {
      {"en_US", "02/30/2025", "1/10/2026", "12/31/2025"},
      {"ru_RU", "31.11.2025", "10.01.2026", "31.12.2025"},
  };
  openRegister(501);
  int pass = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    const QString typed = QString::fromLatin1(c.typed);
    // The first pass archives row 7 but leaves row 8, so a plain INSERT would clash on ID 8 in the
    // second pass. Replacing restores both rows to the same start.
    exec(
        "INSERT OR REPLACE INTO Transactions (ID, AccountID, TransactionDate, CategoryID, "
        "Withdrawal) VALUES (7, 501, '2025-11-05', 503, 40), (8, 501, '2026-01-05', 503, 10)");
    // The rows were written straight to the database, so the register has to be told to read them.
    window->RefreshRegister();
    ASSERT_TRUE(registerShows(window.get(), QStringLiteral("7")));
    // Cleared in each pass so that the count of one below concerns this pass's refusal alone.
    prompts->asked.clear();
    EXPECT_TRUE(app()._FileArchiveAccounts_Action());
    // The window goes once its archive is done.
    QPointer<ArchiveWindow> archive;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* a = qobject_cast<ArchiveWindow*>(w); a && a->isVisible()) archive = a;
    ASSERT_TRUE(archive);
    // The keys and the focus check need the archive window to be the active one.
    ASSERT_TRUE(TestSupport::activateWindow(archive));
    archive->DateField->setFocus(Qt::TabFocusReason);
    // Selected whole, so that the typed text replaces the day the field opened with.
    archive->DateField->selectAll();
    QTest::keyClicks(archive->DateField, typed);
    QTest::keyClick(archive->DateField, Qt::Key_Tab);
    archive->OKCancelButtonsContainer1->OKButton()->click();
    ASSERT_EQ(prompts->asked.size(), 1);
    // The message takes the text as typed and then today's date in the locale's form. Both sides
    // become std::string so that a failure prints readable text.
    EXPECT_EQ(prompts->asked.first().text.toStdString(),
              Strings::kTheDateDoesNotExist().arg(typed, QString::fromLatin1(c.today)).toStdString());
    EXPECT_TRUE(archive->isVisible());
    EXPECT_EQ(archive->focusWidget(), archive->DateField);
    EXPECT_TRUE(registerShows(window.get(), QStringLiteral("7")));
    // Nothing is selected or cleared here: after the refusal, typing straight on must be enough to
    // replace the bad day.
    QTest::keyClicks(archive->DateField, QString::fromLatin1(c.retyped));
    QTest::keyClick(archive->DateField, Qt::Key_Tab);
    // Each pass archives to its own file, Old1.cwd and then Old2.cwd, so the second does not meet
    // the first one's file.
    prompts->answerFile(tempPath(QStringLiteral("Old%1.cwd").arg(++pass)));
    archive->OKCancelButtonsContainer1->OKButton()->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.errors.isEmpty());
    EXPECT_FALSE(registerShows(window.get(), QStringLiteral("7")));
    EXPECT_TRUE(registerShows(window.get(), QStringLiteral("8")));
    // The QPointer is null if the window has already been destroyed, so this closes only one that
    // is still there.
    if (archive) archive->close();
  }
}

// The account editor from each of its openers: what it records shows in both workspaces' sidebars.
TEST_F(WorkspacesTest, theAccountEditorFromEachOpenerShowsInBothWorkspacesOnce) {
  // The sidebar menu and the register's Edit change account 501, so it becomes "Account 1" and
  // later "Account 3"; the other two openers add "Account 2" and "Account 4".
  const struct {
    const char* opener;
    std::function<void(MainWindow&)> open;
  } openers[] = {
      {"sidebar menu",
       [](MainWindow& w) {
         w.SidebarMenuAction(SidebarTag::account(501), QStringLiteral("EditAccountShortcuts"));
       }},
      {"accounts page",
       [](MainWindow& w) {
         // The page switch happens after the count has begun, so it must not raise mRefreshes
         // itself, or the check for a single refresh would fail.
         w.SwitchPage(PageNavigation::kAccounts, -1, -1, false);
         w.accountsPage()->AddAccountButton->Push();
       }},
      {"register's Edit",
       [](MainWindow& w) {
         w.registerPage()->RunEditItem(int(RegisterPane::EditItem::EditAccount), QString());
       }},
      {"New account", [](MainWindow& w) { w.NewAccountAction(); }},
  };
  int pass = 0;
  for (const auto& opener : openers) {
    SCOPED_TRACE(opener.opener);
    openRegister(501);
    otherShows(501);
    countRefreshes();
    // A new name in each pass, so that a name left in the sidebar by an earlier opener cannot
    // satisfy this one's check.
    const QString name = QStringLiteral("Account %1").arg(++pass);
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* editor = qobject_cast<Entities::AccountWindow*>(w);
      ASSERT_TRUE(editor) << w->metaObject()->className();
      editor->NameField->setText(name);
      editor->RecordButtonsContainer1->RecordButton()->click();
    });
    opener.open(*window);
    QCoreApplication::processEvents();
    EXPECT_TRUE(sidebarNames(window.get()).contains(name));
    EXPECT_TRUE(sidebarNames(other).contains(name));
    expectEachShownOnce();
    // The next pass moves between pages with no workspaces listed; countRefreshes then lists them
    // afresh.
    host.mainWindows.clear();
  }
}

TEST_F(WorkspacesTest, anInvoiceDeletedOnItsPageGoesFromBothWorkspacesOnce) {
  exec(
      "INSERT INTO Invoices (ID, Name, Number, InvoiceDate, DueDate, Amount) VALUES "
      "(1, 'Garden work', 'INV-41', '2026-01-02', '2026-02-02', 120)");
  window->SwitchPage(PageNavigation::kInvoices, -1, -1, false);
  other->SwitchPage(PageNavigation::kInvoices, -1, -1, false);
  QCoreApplication::processEvents();
  // The invoice must be on view in the other workspace beforehand, or its absence afterwards would
  // prove nothing.
  ASSERT_TRUE(listHoldsTag(other->invoicesPage()->InvoiceList, 1));
  countRefreshes();
  window->invoicesPage()->InvoiceList->ListIndex(0);
  prompts->answerYes();
  window->invoicesPage()->DeleteInvoiceButton_Action();
  QCoreApplication::processEvents();
  for (MainWindow* w : {window.get(), other})
    EXPECT_FALSE(listHoldsTag(w->invoicesPage()->InvoiceList, 1));
  expectEachShownOnce();
}

TEST_F(WorkspacesTest, aReminderDeletedOnItsPageGoesFromBothWorkspacesOnce) {
  exec(
      "INSERT INTO Reminders (ID, Description, ReminderDate, TransactionReminder, AccountID, "
      "CategoryID, Withdrawal, Repeat) VALUES (91, 'Power', '2026-01-20', 1, 501, 503, 25, "
      "'2,0,10')");
  window->SwitchPage(PageNavigation::kReminders, -1, -1, false);
  other->SwitchPage(PageNavigation::kReminders, -1, -1, false);
  QCoreApplication::processEvents();
  ASSERT_TRUE(listShows(other->remindersPage()->ReminderList, QStringLiteral("Power")));
  countRefreshes();
  CustomListBox* reminders = window->remindersPage()->ReminderList;
  // Selects the reminder by its id, without assuming which row it is on.
  for (int r = 0; r < reminders->RowCount(); ++r)
    if (reminders->RowTag(r).toLongLong() == 91) reminders->ListIndex(r);
  prompts->answerYes();
  window->remindersPage()->DeleteReminderButton_Action();
  QCoreApplication::processEvents();
  for (MainWindow* w : {window.get(), other})
    EXPECT_FALSE(listShows(w->remindersPage()->ReminderList, QStringLiteral("Power")));
  expectEachShownOnce();
}

// Tools > Reminders: a reminder the editor moves on and one the list deletes leave the due count
// of both workspaces' badges, each workspace shown once a change, before the list closes; its
// closing shows nothing again.
TEST_F(WorkspacesTest, aReminderChangedInTheRemindersListShowsInBothWorkspacesBadgesOnce) {
  // Both due today, 10 January.
  exec(
      "INSERT INTO Reminders (ID, Description, ReminderDate, TransactionReminder, AccountID, "
      "CategoryID, Withdrawal, Repeat) VALUES (91, 'Power', '2026-01-10', 1, 501, 503, 25, "
      "'2,0,10'), (92, 'Water', '2026-01-08', 1, 501, 503, 12, '2,0,8')");
  openRegister(501);
  otherShows(501);
  // A hidden badge counts as 0 whatever value it still holds, since the user sees none. The front
  // workspace comes first in the list.
  const auto badges = [this] {
    QList<qint64> shown;
    for (MainWindow* w : {window.get(), other})
      shown << (w->BadgeReminder->isHidden() ? 0 : w->BadgeReminder->Value());
    return shown;
  };
  // The due count falls step by step: 2 at first, 1 when reminder 91 moves to 25 January, and 0
  // when 92 is deleted.
  ASSERT_EQ(badges(), (QList<qint64>{2, 2}));
  countRefreshes();
  const auto select = [](Entities::RemindersWindow* list, qint64 id) {
    for (int r = 0; r < list->ReminderList->RowCount(); ++r)
      if (list->ReminderList->RowTag(r).toLongLong() == id) list->ReminderList->ListIndex(r);
  };
  bool checked = false;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    // The Edit button opens the editor while the list's own handling is still running, so this
    // branch serves the nested call and returns to it.
    if (auto* editor = qobject_cast<ReminderWindow*>(w)) {
      editor->NextDateField->setDateValue(QDateTime(QDate(2026, 1, 25), QTime(0, 0)));
      editor->RecordButtonsContainer1->RecordButton()->click();
      return;
    }
    auto* list = qobject_cast<Entities::RemindersWindow*>(w);
    ASSERT_TRUE(list) << w->metaObject()->className();
    select(list, 91);
    list->ButtonsContainer->AddMoreButton()->click();  // Edit
    EXPECT_EQ(badges(), (QList<qint64>{1, 1}));
    shoot("reminders-edited");
    expectEachShownOnce();
    countRefreshes();
    select(list, 92);
    prompts->answerYes();
    list->ButtonsContainer->CancelButton()->click();  // Delete
    EXPECT_EQ(badges(), (QList<qint64>{0, 0}));
    expectEachShownOnce();
    // Restarts the count just before closing, so that the checks at the end, which allow no
    // increase at all, cover only what closing the list does.
    countRefreshes();
    checked = true;
    list->close();
  });
  app()._ToolsReminders_Action();
  QCoreApplication::processEvents();
  EXPECT_TRUE(checked);
  EXPECT_EQ(badges(), (QList<qint64>{0, 0}));
  EXPECT_EQ(window->mRefreshes, refreshesBefore.first) << "front workspace after closing";
  EXPECT_EQ(other->mRefreshes, refreshesBefore.second) << "other workspace after closing";
}

// A file attached to a transaction or to an account, and deleted again, in the attachments
// window of each of its openers: the row's paperclip comes and goes in both workspaces as the
// window stores it, each workspace shown once a change, and the window's closing shows nothing
// again.
TEST_F(WorkspacesTest, anAttachmentAddedOrDeletedShowsItsMarkInBothWorkspacesOnce) {
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal) VALUES "
      "(7, 501, '2026-01-05', 503, 40)");
  const QString path = tempPath(QStringLiteral("receipt.pdf"));
  {
    // The inner block closes the file at its end, so its contents are fully written before the
    // attachments window reads it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a receipt");
  }
  const auto rowIn = [](const CustomListBox* list, const QString& tag) {
    for (int r = 0; r < list->RowCount(); ++r)
      if (list->RowTag(r).toString() == tag) return r;
    return -1;
  };
  const auto accountsRow = [](MainWindow* w) {
    const CustomListBox* list = w->accountsPage()->AccountsList;
    // Folder rows are passed over, so only a row standing for an account can match the id.
    for (int r = 0; r < list->RowCount(); ++r)
      if (!list->RowIsFolder(r) && list->RowTag(r).toLongLong() == 501) return r;
    return -1;
  };
  // Each opener brings its own way to reach the page and select the row, to read the paperclip and
  // to open the window, so one loop body can check both kinds of attachment.
  const struct {
    const char* opener;
    std::function<void()> show;        // both workspaces on the page with the mark
    std::function<bool(MainWindow*)> marked;
    std::function<void()> open;
  } openers[] = {
      {"a transaction's, from the register",
       [&] {
         openRegister(501);
         otherShows(501);
         list()->ListIndex(rowIn(list(), QStringLiteral("7")));
       },
       [&](MainWindow* w) {
         const CustomListBox* rows = w->registerPage()->RegisterList;
         const int r = rowIn(rows, QStringLiteral("7"));
         // The row's picture is the paperclip. A row that is not found counts as unmarked, which
         // is why the mark is also required to appear, not just to be absent.
         return r >= 0 && !rows->RowPicture(r).isNull();
       },
       [&] { window->_FileAttachment_Action(); }},
      {"an account's, from the accounts page",
       [&] {
         for (MainWindow* w : {window.get(), other})
           w->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
         window->accountsPage()->AccountsList->ListIndex(accountsRow(window.get()));
       },
       [&](MainWindow* w) {
         const int r = accountsRow(w);
         return r >= 0 && !w->accountsPage()->AccountsList->RowPicture(r).isNull();
       },
       [&] { window->HandleMenuCommand(QStringLiteral("FileAttachment")); }},
  };
  for (const auto& opener : openers) {
    SCOPED_TRACE(opener.opener);
    opener.show();
    QCoreApplication::processEvents();
    ASSERT_FALSE(opener.marked(other));
    countRefreshes();
    bool checked = false;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* attachments = qobject_cast<AttachmentWindow*>(w);
      ASSERT_TRUE(attachments) << w->metaObject()->className();
      // Add asks for a file, so the path is supplied before the click.
      prompts->answerFile(path);
      attachments->OKCancelButtonsContainer1->OKButton()->click();  // Add
      ASSERT_EQ(attachments->FileList->RowCount(), 1);
      shoot(&opener == &openers[0] ? "attachment-register" : "attachment-accounts");
      EXPECT_TRUE(opener.marked(window.get()));
      EXPECT_TRUE(opener.marked(other));
      expectEachShownOnce();
      // Adding and deleting are two changes and each must refresh once, so the count restarts
      // between them, and again before the window closes.
      countRefreshes();
      attachments->FileList->ListIndex(0);
      prompts->answerYes();
      attachments->OKCancelButtonsContainer1->CancelButton()->click();  // Delete
      EXPECT_EQ(attachments->FileList->RowCount(), 0);
      EXPECT_FALSE(opener.marked(window.get()));
      EXPECT_FALSE(opener.marked(other));
      expectEachShownOnce();
      countRefreshes();
      checked = true;
      attachments->close();
    });
    opener.open();
    QCoreApplication::processEvents();
    EXPECT_TRUE(checked);
    EXPECT_EQ(window->mRefreshes, refreshesBefore.first) << "front workspace after closing";
    EXPECT_EQ(other->mRefreshes, refreshesBefore.second) << "other workspace after closing";
  }
}

// The Tools windows and First Aid: what the user changed there (here written while the window
// is open) shows in both workspaces' registers once the window has closed.
TEST_F(WorkspacesTest, whatAToolWindowChangedShowsInBothWorkspacesOnce) {
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal) VALUES "
      "(7, 501, '2026-01-05', 503, 40)");
  const struct {
    const char* window;
    std::function<void()> open;
    // Set only for First Aid; the other tools need no result to have their changes shown.
    bool ranToItsEnd = false;  // First Aid tells only after a run of its checks
  } tools[] = {
      {"Categories", [] { app().HandleToolsCategories(); }},
      {"Payees", [] { app().HandleToolsPayees(); }},
      {"Tags", [] { app()._ToolsTags_Action(); }},
      {"Number items", [] { app()._ToolsNumberItems_Action(); }},
      {"Budgets", [] { app()._ToolsBudgets_Action(); }},
      {"Currencies", [this] { window->_ToolsCurrencies_Action(); }},
      {"First Aid", [this] { window->_FileFirstAid_Action(); }, true},
  };
  int pass = 0;
  for (const auto& tool : tools) {
    SCOPED_TRACE(tool.window);
    openRegister(501);
    otherShows(501);
    countRefreshes();
    const QString renamed = QStringLiteral("Power %1").arg(++pass);
    int shown = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      // Later windows are left alone but still counted, so an unexpected second one makes the
      // check for exactly one window fail.
      if (shown++ > 0) return;  // only the tool window itself
      // Account 503 is the category of transaction 7, so its new name must turn up in that row of
      // both registers. It is written directly, so nothing but the tool window's closing can bring
      // it to the workspaces.
      db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Name = ? WHERE ID = 503"), {renamed},
                         Data::CommitFlag::Yes);
      // Sets the result that a finished run leaves, without running the checks themselves; it has
      // to be set before the window closes.
      if (auto* run = qobject_cast<ButtonResultWindow*>(w); run && tool.ranToItsEnd)
        run->ButtonResult = 0;
      w->close();
    });
    tool.open();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 1);
    for (MainWindow* w : {window.get(), other})
      EXPECT_TRUE(listShows(w->registerPage()->RegisterList, renamed))
          << (w == other ? "other workspace" : "front workspace");
    expectEachShownOnce();
    host.mainWindows.clear();
  }
}

// The portfolio's changes are the investment accounts': a security renamed there shows in both
// workspaces' registers of the brokerage account once the manager has closed.
TEST_F(WorkspacesTest, whatThePortfolioChangedShowsInBothWorkspacesOnce) {
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, InvestmentTransaction, "
      "InvestmentID, InvestmentAction, InvestmentQuantity, Withdrawal) VALUES "
      "(9, 504, '2026-01-05', 1, 1, 0, 2, 40)");
  // The register names the security in its buy row: "Fund: 2.0000 @ 0.0000".
  const auto names = [](MainWindow* w, const QString& security) {
    // The colon is part of the match, so the security's name must be complete and at the start of
    // the cell: "Fund:" is not found in "Index fund: 2.0000".
    const CustomListBox* rows = w->registerPage()->RegisterList;
    for (int r = 0; r < rows->RowCount(); ++r)
      for (int c = 0; c < rows->ColumnCount(); ++c)
        if (rows->Cell(r, c).startsWith(security + QLatin1Char(':'))) return true;
    return false;
  };
  openRegister(504);
  otherShows(504);
  ASSERT_TRUE(names(other, QStringLiteral("Fund")));
  countRefreshes();
  int shown = 0;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (shown++ > 0) return;
    // Renamed behind the open manager, so the registers can learn of it only from the refresh that
    // follows its closing.
    exec("UPDATE Investments SET Name = 'Index fund' WHERE ID = 1");
    w->close();
  });
  window->registerPage()->PortfolioButton_Action();
  QCoreApplication::processEvents();
  EXPECT_EQ(shown, 1);
  for (MainWindow* w : {window.get(), other})
    EXPECT_TRUE(names(w, QStringLiteral("Index fund")))
        << (w == other ? "other workspace" : "front workspace");
  expectEachShownOnce();
}

}  // namespace
