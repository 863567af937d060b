// The account a register page shows, in the running program on a real file with two
// workspaces: what the pages, the captions, the sidebars and the status bars show after the
// shown account is deleted or its category merged into another, and the account shown again
// at the next start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "../WindowLifeFixture.h"
#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "entities/AccountsWindow.h"
#include "entities/CategoriesWindow.h"
#include "entities/MergeCategoriesWindow.h"
#include "mainwindow/pages/AccountsPage.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "platform/services/Clock.h"
#include "platform/statusbar/StatusBar.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"

namespace {

// The SQL in SetUp and the counting queries in the tests spell these IDs out as digits, so a
// changed value has to be changed there as well. Categories are rows of the Accounts table too,
// which is why they share its ID range.
constexpr qint64 kChecking = 501, kSavings = 502, kSpare = 503, kFood = 701, kDining = 702;

// Prepares one household file with three accounts, two categories and three transactions. The
// tests start the program on it, act through the sidebar, the pages or the modal windows, and then
// compare what each workspace shows with the file's known contents.
class RegisterAccountTest : public ProgramWindowsTest {
 protected:
  // The base set-up runs first, then the clock is fixed at a moment after the three transactions,
  // so that results do not depend on the day the test runs.
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    Platform::Clock::setNow(QDateTime(QDate(2026, 1, 10), QTime(9, 30)));
    path = tempPath(QStringLiteral("Household.cwd"));
    auto db = Data::CWDatabase::CreateNewDatabase(path);
    ASSERT_TRUE(db);
    // A subquery in place of a fixed number, so the accounts get the new file's own base currency.
    // QString::arg puts it in at all three %1 marks.
    const QString base = QStringLiteral("(SELECT ID FROM Currencies WHERE BaseCurrency = 1)");
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
                       "(501, 'Checking', 0, %1, 100), (502, 'Savings', 0, %1, 500), "
                       "(503, 'Spare', 0, %1, 0)")
            .arg(base),
        Data::CommitFlag::Yes);
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (ID, Name, Type, Expense) VALUES "
                                      "(701, 'Food', 10, 1), (702, 'Dining', 10, 1)"),
                       Data::CommitFlag::Yes);
    // Food 10.00 from checking; Dining 20.00 from checking and 30.00 from savings.
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, "
                       "Withdrawal) VALUES (1, 501, '2026-01-02 00:00:00', 701, 10), "
                       "(2, 501, '2026-01-03 00:00:00', 702, 20), "
                       "(3, 502, '2026-01-04 00:00:00', 702, 30)"),
        Data::CommitFlag::Yes);
    // The file is closed here so that the program opens it itself during its start.
    db->Close();
  }
  void TearDown() override {
    Platform::Clock::reset();
    ProgramWindowsTest::TearDown();
  }

  // The file opened at start in a first workspace, with a second one beside it.
  void startTwo() {
    // Cleared again once the first window has started, before the second workspace is added.
    app().InitialFilename = path;
    first = startWindow();
    app().InitialFilename.clear();
    ASSERT_TRUE(app().MainDatabase);
    second = addWorkspace();
    ASSERT_NE(first, second);
  }
  // Returns the first matching row or -1. Several checks use the -1 to show that an account has
  // left the sidebar.
  static int rowOf(MainWindow* w, const SidebarTag& tag) {
    for (int row = 0; row < w->ShortcutsList->RowCount(); ++row)
      if (w->SidebarRowTag(row) == tag) return row;
    return -1;
  }
  // A click in the middle of the sidebar's row, as the list reports it.
  static void clickSidebar(MainWindow* w, int row) {
    // Returns void because gtest's ASSERT macros require it. The first one stops a row of -1,
    // rowOf's answer for an absent tag, from being turned into a position.
    CustomListBox* list = w->ShortcutsList;
    ASSERT_GE(row, 0);
    // The middle of the row, counted from the first visible one. With a header of 0, rows 20 high
    // and a scroll position of 2, row 5 lies at 3 * 20 + 10 = 70.
    const int y = list->HeaderHeight() + (row - list->ScrollPosition()) * list->RowHeight() +
                  list->RowHeight() / 2;
    // Confirms with the list's own hit test that the computed point falls on the intended row
    // before the click is passed on.
    ASSERT_EQ(list->RowFromXY(40, y), row);
    w->ShortcutsList_MouseDown(40, y);
    QCoreApplication::processEvents();
  }
  // A tag that is not a number converts to 0, so this suits real IDs, which are above zero here.
  // Returns -1 when no row has the ID.
  static int rowWithTag(CustomListBox* list, qint64 id) {
    for (int row = 0; row < list->RowCount(); ++row)
      if (list->RowTag(row).toLongLong() == id) return row;
    return -1;
  }
  // The register's rows' tags, sorted.
  static QStringList tags(MainWindow* w) {
    // Rows with an empty tag are left out, and sorting makes the result independent of the
    // register's order. The sort is by text, which matches number order for the single-digit IDs
    // used here.
    QStringList out;
    const RegisterListBox* list = w->registerPage()->RegisterList;
    for (int row = 0; row < list->RowCount(); ++row)
      if (const QString tag = list->RowTag(row).toString(); !tag.isEmpty()) out << tag;
    out.sort();
    return out;
  }
  // The window, its register page, its caption, its sidebar's marked row and its status bar
  // all on the account's register. Nothing in the file is cleared: the cleared balance is the
  // opening balance.
  static void expectRegisterOf(MainWindow* w, qint64 account, const QString& caption,
                               const QString& clearedBalance) {
    // EXPECT and not ASSERT, so one call reports each part that disagrees: the window's own page
    // number, the panel really in front, the account according to window and page, the caption,
    // the sidebar and the status bar.
    EXPECT_EQ(w->CurrentPage, 4);
    EXPECT_EQ(w->MainPanel->currentIndex(), 4);
    EXPECT_EQ(w->CurrentAccountID(), account);
    EXPECT_EQ(w->registerPage()->Account(), account);
    EXPECT_EQ(w->registerPage()->ShownAccount(), account);
    EXPECT_EQ(w->AccountNameLabel->text(), caption);
    EXPECT_EQ(w->SidebarCurrentRow(), rowOf(w, SidebarTag::account(account)));
    // For Checking this is 100.00 although 30.00 has been withdrawn, because neither withdrawal is
    // cleared.
    EXPECT_EQ(w->StatusBar1->Text(1).trimmed(),
              QStringLiteral("✅ Cleared balance: $ ") + clearedBalance);
  }

  QString path;
  // Filled by startTwo and null in a test that starts its window by itself.
  MainWindow* first = nullptr;
  MainWindow* second = nullptr;
};

TEST_F(RegisterAccountTest, theShownAccountDeletedGivesWayToTheAccountsPageInEveryWorkspace) {
  startTwo();
  // Both workspaces are put on Spare, the second before the first is activated, so the deletion
  // happens with the first in front and the second showing the same account behind it.
  clickSidebar(second, rowOf(second, SidebarTag::account(kSpare)));
  activate(first);
  clickSidebar(first, rowOf(first, SidebarTag::account(kSpare)));
  expectRegisterOf(first, kSpare, QStringLiteral("Spare"), QStringLiteral("0.00"));
  expectRegisterOf(second, kSpare, QStringLiteral("Spare"), QStringLiteral("0.00"));

  // Tools > Accounts: Spare chosen and deleted, the question answered Yes.
  const int firstRefreshes = first->mRefreshes, secondRefreshes = second->mRefreshes;
  int lists = 0;
  // Called with the window that the action below opens, and in force until the end of the test.
  // The answer to the question is set before the click, because the question comes up while the
  // click is being handled.
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    auto* accounts = qobject_cast<Entities::AccountsWindow*>(shown);
    ASSERT_TRUE(accounts);
    ++lists;
    const int row = rowWithTag(accounts->AccountList, kSpare);
    ASSERT_GE(row, 0);
    accounts->AccountList->ListIndex(row);
    prompts->answerYes();
    accounts->ButtonsContainer->CancelButton()->click();  // "Delete"
    EXPECT_EQ(rowWithTag(accounts->AccountList, kSpare), -1);
  });
  app()._ToolsAccounts_Action();
  QCoreApplication::processEvents();
  // Shows that the handler ran exactly once; without it, a window that failed to open would leave
  // the checks inside the handler unexecuted.
  EXPECT_EQ(lists, 1);
  // The deletion's notice alone shows it, once in each workspace.
  EXPECT_EQ(first->mRefreshes, firstRefreshes + 1);
  EXPECT_EQ(second->mRefreshes, secondRefreshes + 1);
  EXPECT_EQ(app()
                .MainDatabase
                ->SelectValue(QStringLiteral("SELECT COUNT(*) FROM Accounts "
                                             "WHERE ID = 503"))
                .toLongLong(),
            0);
  for (MainWindow* w : {first, second}) {
    SCOPED_TRACE(w == first ? "front workspace" : "second workspace");
    EXPECT_EQ(w->CurrentPage, 5);
    EXPECT_EQ(w->MainPanel->currentIndex(), 5);
    // -1 stands for no account, in the window and in the register page alike, so neither holds on
    // to the deleted ID.
    EXPECT_EQ(w->CurrentAccountID(), -1);
    EXPECT_EQ(w->registerPage()->Account(), -1);
    EXPECT_EQ(rowOf(w, SidebarTag::account(kSpare)), -1);
    EXPECT_EQ(w->SidebarCurrentRow(), -1);
    // Checking 100 - 10 - 20 and Savings 500 - 30 are left.
    EXPECT_TRUE(w->StatusBar1->Text(0).endsWith(QStringLiteral("ⓘ 2 Accounts")))
        << w->StatusBar1->Text(0).toStdString();
    // 70 from Checking and 470 from Savings. Uncleared transactions count in this total, unlike in
    // the cleared balance checked below. Spare held 0, so its removal shows in the number of
    // accounts and not in the sum.
    EXPECT_EQ(w->StatusBar1->Text(1).trimmed(), QStringLiteral("✅ Total: $ 540.00"));
  }
  // The next account chosen in the sidebar is shown as any other.
  clickSidebar(first, rowOf(first, SidebarTag::account(kChecking)));
  expectRegisterOf(first, kChecking, QStringLiteral("Checking"), QStringLiteral("100.00"));
}

// Here the deletion starts from the first workspace's own accounts page, with no modal list. The
// first has to stay where it is, while the second has to leave its register by itself.
TEST_F(RegisterAccountTest, anAccountDeletedOnTheAccountsPageLeavesTheOtherWorkspacesRegister) {
  startTwo();
  clickSidebar(second, rowOf(second, SidebarTag::account(kSpare)));
  expectRegisterOf(second, kSpare, QStringLiteral("Spare"), QStringLiteral("0.00"));
  activate(first);
  first->NavAccountsLabel_MouseDown(0, 0);
  ASSERT_EQ(first->CurrentPage, 5);
  AccountsPage* accounts = first->accountsPage();
  const int row = rowWithTag(accounts->AccountsList, kSpare);
  ASSERT_GE(row, 0);
  accounts->AccountsList->ListIndex(row);
  // Set before the push, as the question is asked during it.
  prompts->answerYes();
  accounts->DeleteAccountButton->Push();
  QCoreApplication::processEvents();
  EXPECT_EQ(rowWithTag(accounts->AccountsList, kSpare), -1);
  EXPECT_EQ(first->CurrentPage, 5);
  for (MainWindow* w : {first, second}) {
    SCOPED_TRACE(w == first ? "front workspace" : "second workspace");
    EXPECT_EQ(rowOf(w, SidebarTag::account(kSpare)), -1);
  }
  // The second workspace no longer shows the register of an account that is gone.
  EXPECT_EQ(second->CurrentPage, 5);
  EXPECT_EQ(second->MainPanel->currentIndex(), 5);
  EXPECT_EQ(second->CurrentAccountID(), -1);
  // The second workspace's own list is looked at too: changing to the page is not enough if it
  // still offers the deleted account.
  EXPECT_EQ(rowWithTag(second->accountsPage()->AccountsList, kSpare), -1);
  EXPECT_TRUE(second->StatusBar1->Text(0).endsWith(QStringLiteral("ⓘ 2 Accounts")))
      << second->StatusBar1->Text(0).toStdString();
}

TEST_F(RegisterAccountTest, aMergedCategorysRegisterShowsTheCategoryItWentIntoInEveryWorkspace) {
  startTwo();
  // Opened through SwitchPage instead of a sidebar click. Both workspaces show Dining, the
  // category that disappears, and not Food, the one that remains.
  second->SwitchPage(4, kDining, -1, false);
  activate(first);
  first->SwitchPage(4, kDining, -1, false);
  QCoreApplication::processEvents();
  for (MainWindow* w : {first, second}) {
    EXPECT_EQ(w->registerPage()->ShownAccount(), kDining);
    EXPECT_EQ(w->AccountNameLabel->text(), QStringLiteral("Dining"));
    // Transactions 2 and 3 belong to different accounts, so a category's register gathers them
    // across accounts.
    EXPECT_EQ(tags(w), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
  }

  // Tools > Categories: Food and Dining selected and merged into Food.
  int merges = 0;
  // Serves two windows, one opened from within the other: clicking btnMerge below brings up the
  // merge window and calls this handler again. That inner call takes the first branch and returns
  // before the code for the category list.
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    if (auto* merge = qobject_cast<Entities::winMergeCategories*>(shown)) {
      ++merges;
      merge->cmbCategory->setEditText(QStringLiteral("Food"));
      merge->OKCancelButtonsContainer1->OKButton()->click();
      return;
    }
    auto* categories = qobject_cast<Entities::CategoriesWindow*>(shown);
    ASSERT_TRUE(categories);
    // Both rows are selected together, so the merge starts with the two categories. A missing row
    // ends the handler.
    for (const qint64 id : {kFood, kDining}) {
      const int row = rowWithTag(categories->CategoryList, id);
      ASSERT_GE(row, 0);
      categories->CategoryList->Selected(row, true);
    }
    prompts->answerYes();
    categories->btnMerge->click();
    // The category list is closed from here so that the action which opened it can return.
    categories->close();
  });
  app()._ToolsCategories_Action();
  QCoreApplication::processEvents();
  EXPECT_EQ(merges, 1);
  // Food's one transaction and Dining's two are now all under 701.
  EXPECT_EQ(
      app()
          .MainDatabase
          ->SelectValue(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE CategoryID = 701"))
          .toLongLong(),
      3);
  for (MainWindow* w : {first, second}) {
    SCOPED_TRACE(w == first ? "front workspace" : "second workspace");
    EXPECT_EQ(w->CurrentPage, 4);
    EXPECT_EQ(w->CurrentAccountID(), kFood);
    EXPECT_EQ(w->registerPage()->Account(), kFood);
    EXPECT_EQ(w->registerPage()->ShownAccount(), kFood);
    EXPECT_EQ(w->AccountNameLabel->text(), QStringLiteral("Food"));
    // The three transactions the two categories had between them.
    EXPECT_EQ(tags(w),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
  }
}

TEST_F(RegisterAccountTest, theNextStartShowsTheAccountShownLastWhenTheSettingAsks) {
  // The page shown at start comes from these two settings. The file comes from LastFile and not
  // InitialFilename, as in an ordinary start without a named file.
  Preferences::OverviewStart = false;
  Preferences::LastAccountStart = true;
  app().LastFile = path;
  MainWindow* w = startWindow();
  ASSERT_TRUE(app().MainDatabase);
  clickSidebar(w, rowOf(w, SidebarTag::account(kSavings)));
  expectRegisterOf(w, kSavings, QStringLiteral("Savings"), QStringLiteral("500.00"));

  // Quit: the last window closed; then the program started again.
  EXPECT_TRUE(w->close());
  // Exactly one quit, with exit code 0.
  EXPECT_EQ(desktop->quits, QList<int>{0});
  // Windows released with deleteLater go when this event is delivered, and processEvents alone may
  // not deliver it. After this line w must not be used.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(app().MainWindows.isEmpty());
  // The settings are static and outlive the window. Resetting them first means that the values
  // checked next come from what LoadOptions reads and not from what the test set above.
  Preferences::ResetAllToDefaults();
  Preferences::LoadOptions();
  ASSERT_TRUE(Preferences::LastAccountStart);
  MainWindow* again = startWindow();
  ASSERT_TRUE(app().MainDatabase);
  // No sidebar click came before this, so the start itself must have chosen Savings.
  expectRegisterOf(again, kSavings, QStringLiteral("Savings"), QStringLiteral("500.00"));
}

}  // namespace
