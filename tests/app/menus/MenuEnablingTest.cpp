// The application's enabling step over state snapshots: its gates, what it enables on the empty
// page and with a data file open, its check marks, the Direct Connect items and the Window
// menu's list of windows.
#include <gtest/gtest.h>

#include "app/menus/MenuEnabling.h"

namespace {

using Menus::AppEnableMenuItems;
using Menus::EnableState;

// Feeds hand-made EnableState snapshots to AppEnableMenuItems and checks the result it returns,
// with no real window or menu involved. openFile gives most tests their starting point: a main
// window in front on the given page, with everything else left at the defaults of EnableState. A
// test then overrides only the fields its rule depends on, and often calls the step again on the
// changed snapshot to show the opposite outcome. The result names items to enable, check marks,
// items to remove and window entries, and its ran flag tells a step that ended early from one that
// did its work. No state is shared between tests, so they can run in any order.
EnableState openFile(qint64 page) {
  EnableState s;
  s.hasFrontMainWindow = true;
  s.frontMainWindowPage = page;
  s.frontmostClass = QStringLiteral("MainWindow");
  return s;
}

// Covers both early exits: a front main window on page 0 or -1, and a service window in front
// while a valid page is open. The second loop keeps page 4, a page on which the step otherwise
// runs, so only the window class can be what stops it.
TEST(MenuEnablingTest, theEmptyPageAndTheServiceProgressWindowsEndTheStepAtOnce) {
  for (qint64 page : {0, -1}) {
    const auto r = AppEnableMenuItems(openFile(page));
    EXPECT_FALSE(r.ran) << page;
    // A step that ended early must also hand back nothing to apply. Checking ran alone would miss
    // a half-filled result.
    EXPECT_TRUE(r.enable.isEmpty());
    EXPECT_TRUE(r.checks.isEmpty());
    EXPECT_TRUE(r.remove.isEmpty());
    EXPECT_TRUE(r.windowEntries.isEmpty());
  }
  for (const char* cls :
       {"winCloudSync", "winCloudUpload", "winCloudDownload", "winCloudDelete",
        "winCloudChangePassword", "winCloudCreateAccount", "winConnectChangePassword"}) {
    EnableState s = openFile(4);
    s.frontmostClass = QString::fromLatin1(cls);
    EXPECT_FALSE(AppEnableMenuItems(s).ran) << cls;
  }
  // The class name has to match as a whole. "winCloudDownloadOld" begins with the listed
  // "winCloudDownload" and still lets the step run, so a prefix comparison in the gate would fail
  // here.
  EnableState old = openFile(4);
  old.frontmostClass = QStringLiteral("winCloudDownloadOld");
  EXPECT_TRUE(AppEnableMenuItems(old).ran);
}

// Repeats the same two lists for pages 1 to 7, so a command that becomes tied to a page shows up
// with its name. Only FileNewTransaction is expected to vary with the page.
TEST(MenuEnablingTest, withAFileOpenTheUnconditionalCommandsAreEnabledOnEveryPage) {
  for (qint64 page : {1, 2, 3, 4, 5, 6, 7}) {
    const auto r = AppEnableMenuItems(openFile(page));
    // ASSERT leaves the test at once when the step did not run. With EXPECT, every name in the
    // list below would be reported as a failure of its own.
    ASSERT_TRUE(r.ran);
    for (const char* name : {"FileNewAccount",
                             "FileNewWorkspace",
                             "FileNewFile",
                             "FileOpen",
                             "FileSave",
                             "FileSaveAs",
                             "FilePrintChecks",
                             "FileImportOfxQfx",
                             "FileImportQIF",
                             "FileImportCSV",
                             "FileDirectConnectCoinwickConnect",
                             "FileExportQIF",
                             "FileArchiveAccounts",
                             "FileBackup",
                             "FileRestore",
                             "FilePassword",
                             "EditFind",
                             "ToolsNotes",
                             "ToolsCategories",
                             "ToolsPayees",
                             "ToolsNumberItems",
                             "ToolsReminders",
                             "ToolsAccounts",
                             "ToolsBudgets",
                             "ToolsSavedReports",
                             "ToolsTags",
                             "ToolsCurrencies",
                             "ToolsImportFilters",
                             "ToolsCoinwickConnectSetup",
                             "ToolsCoinwickCloud"})
      EXPECT_TRUE(r.enable.contains(QLatin1String(name))) << name;
    // The step never touches the window's own items, the clipboard items or Help.
    for (const char* name :
         {"FileCloseWindow", "FileSaveReport", "FilePageSetup", "FileExportCSV", "FileExportPDF",
          "FileFirstAid", "EditCopy", "EditSelectAll", "ViewSidebarAccounts", "WindowOverview",
          "ToolsCalculator", "ToolsOptions", "HelpAbout"})
      EXPECT_FALSE(r.enable.contains(QLatin1String(name))) << name;
    // Comparing two booleans checks both directions in one line: the item must be present on page
    // 4 and absent on the other six pages.
    EXPECT_EQ(r.enable.contains(QStringLiteral("FileNewTransaction")), page == 4) << page;
    // FilePrint stays out because openFile puts a "MainWindow" in front. A reconcile window in
    // front brings it in, even on the same page 4.
    EXPECT_FALSE(r.enable.contains(QStringLiteral("FilePrint")));
  }
}

// Without a front main window the page gate does not apply, so the step runs and still enables
// commands such as FileBackup. What depends on that window is left out: the page 4 command and the
// sidebar's check mark.
TEST(MenuEnablingTest, beforeAnyMainWindowWasActivatedTheStepRunsWithoutItsWindowRules) {
  EnableState s;
  s.hasFrontMainWindow = false;
  s.sidebarVisible = false;
  const auto r = AppEnableMenuItems(s);
  ASSERT_TRUE(r.ran);
  EXPECT_TRUE(r.enable.contains(QStringLiteral("FileBackup")));
  EXPECT_FALSE(r.enable.contains(QStringLiteral("FileNewTransaction")));
  // contains is needed here, since value would return false both for a missing mark and for one
  // that is present but off. The rule is that the step says nothing at all about ViewHideSidebar.
  EXPECT_FALSE(r.checks.contains(QStringLiteral("ViewHideSidebar")));
  // The counterpart with a main window in front: the same sidebarVisible = false now yields a
  // mark. The sense is inverted, a hidden sidebar checks the "hide" item.
  EnableState shown = openFile(5);
  shown.sidebarVisible = false;
  EXPECT_TRUE(AppEnableMenuItems(shown).checks.value(QStringLiteral("ViewHideSidebar")));
}

// Differs from the plain page 4 snapshot only in the front window's class, which shows that the
// class alone decides about FilePrint.
TEST(MenuEnablingTest, aReconcileWindowInFrontEnablesPrint) {
  EnableState s = openFile(4);
  s.frontmostClass = QStringLiteral("ReconcileWindow2");
  EXPECT_TRUE(AppEnableMenuItems(s).enable.contains(QStringLiteral("FilePrint")));
}

// Sets the register fields away from their defaults and checks one marked item per setting, with
// an unmarked neighbour for several of them. That way a step that simply checked everything would
// fail too.
TEST(MenuEnablingTest, checkMarksFollowTheRegisterSettings) {
  EnableState s = openFile(4);
  // Range code 8 selects ViewLast12Months, and code 2 in showFutureTransactions below selects
  // FutureTransactionsNext60. The two settings use separate code sets, so the numbers cannot be
  // exchanged.
  s.registerTxRange = 8;
  s.registerSortDescending = true;
  s.hideCleared = true;
  s.showFutureTransactions = 2;
  s.onlyDownloaded = true;
  s.showTodaysBalance = true;
  auto r = AppEnableMenuItems(s);
  EXPECT_TRUE(r.checks.value(QStringLiteral("ViewLast12Months")));
  // value returns false for a missing key as well, so this accepts an item that is unchecked or
  // not mentioned. The same holds for the other EXPECT_FALSE checks on value.
  EXPECT_FALSE(r.checks.value(QStringLiteral("ViewAllTransactions")));
  EXPECT_TRUE(r.checks.value(QStringLiteral("ViewSortDescending")));
  EXPECT_FALSE(r.checks.value(QStringLiteral("ViewSortAscending")));
  EXPECT_TRUE(r.checks.value(QStringLiteral("ViewHideClearedTransactions")));
  EXPECT_FALSE(r.checks.value(QStringLiteral("ViewHideReconciledTransactions")));
  EXPECT_TRUE(r.checks.value(QStringLiteral("FutureTransactionsNext60")));
  EXPECT_TRUE(r.checks.value(QStringLiteral("ViewOnlyDownloaded")));
  EXPECT_TRUE(r.checks.value(QStringLiteral("ViewTodaysBalance")));
  // The sort column was not set above, so this pins what the default snapshot gives: the date
  // column carries the mark.
  EXPECT_TRUE(r.checks.value(QStringLiteral("SortColumnDate")));

  // Codes without an item of their own leave every range and future item unchecked.
  const char* ranges[] = {"ViewAllTransactions",        "ViewThisWeeksTransactions",
                          "ViewThisMonthsTransactions", "ViewThisYearsTransactions",
                          "ViewCustomDateRange",        "ViewLast12Months"};
  const char* futures[] = {"FutureTransactionsHide", "FutureTransactionsNext30",
                           "FutureTransactionsNext60", "FutureTransactionsNext90"};
  // The snapshot is reused, so the other marks stay on while only the two codes change. Code 4 for
  // future transactions is likewise one without an item. An unknown code must leave its group
  // blank and not fall back to a first entry such as ViewAllTransactions.
  for (qint64 code : {5, 6, 7, 11, 12}) {
    s.registerTxRange = code;
    s.showFutureTransactions = 4;
    r = AppEnableMenuItems(s);
    for (const char* name : ranges) EXPECT_FALSE(r.checks.value(QLatin1String(name))) << code;
    for (const char* name : futures) EXPECT_FALSE(r.checks.value(QLatin1String(name)));
  }
}

// registerSortColumn is a position, not a fixed column identity. The step has to look up which
// column currently sits at that position before it picks the item to mark.
TEST(MenuEnablingTest, theSortMarkFollowsTheColumnPositionWhenTheAmountsSwitch) {
  EnableState s = openFile(4);
  s.registerSortColumn = 3;
  s.columns.withdrawal = 3;
  s.columns.deposit = 4;
  auto r = AppEnableMenuItems(s);
  EXPECT_TRUE(r.checks.value(QStringLiteral("SortColumnDebit")));
  EXPECT_FALSE(r.checks.value(QStringLiteral("SortColumnCredit")));
  // The sort position stays 3 while the two amount columns trade places. Position 3 now holds the
  // deposit column, so the mark moves from SortColumnDebit to SortColumnCredit.
  s.columns.withdrawal = 4;
  s.columns.deposit = 3;
  r = AppEnableMenuItems(s);
  EXPECT_FALSE(r.checks.value(QStringLiteral("SortColumnDebit")));
  EXPECT_TRUE(r.checks.value(QStringLiteral("SortColumnCredit")));
  // No column sits at position 42, so none of the eight items may be marked, not even the default
  // SortColumnDate.
  s.registerSortColumn = 42;
  r = AppEnableMenuItems(s);
  for (const char* name :
       {"SortColumnDate", "SortColumnNumber", "SortColumnPayee", "SortColumnDebit",
        "SortColumnCredit", "SortColumnCategory", "SortColumnMemo", "SortColumnCleared"})
    EXPECT_FALSE(r.checks.value(QLatin1String(name))) << name;
}

// Runs both values of shouldHideDirectConnect on one snapshot. The flag governs three things that
// must change together: the removed items, the import caption and whether the setup commands are
// enabled.
TEST(MenuEnablingTest, directConnectItemsGoWhileTheyAreHidden) {
  EnableState s = openFile(7);
  s.shouldHideDirectConnect = true;
  auto r = AppEnableMenuItems(s);
  // Compared as a whole list, so the order counts too. Two separators go along with the two
  // commands.
  EXPECT_EQ(r.remove, (QStringList{"ToolsDirectConnectSetup", "ToolsOnlineBillPay",
                                   "UntitledSeparator5", "ToolsSeparator5"}));
  EXPECT_EQ(r.directConnectCaption, QStringLiteral("Import Coinwick Connect"));
  EXPECT_FALSE(r.enable.contains(QStringLiteral("ToolsDirectConnectSetup")));
  s.shouldHideDirectConnect = false;
  r = AppEnableMenuItems(s);
  EXPECT_TRUE(r.remove.isEmpty());
  EXPECT_EQ(r.directConnectCaption, QStringLiteral("Import Direct Connect/Coinwick Connect"));
  EXPECT_TRUE(r.enable.contains(QStringLiteral("ToolsDirectConnectSetup")));
  EXPECT_TRUE(r.enable.contains(QStringLiteral("ToolsOnlineBillPay")));
}

// Three of the six windows must be dropped, each for a different reason: "Hidden" is not visible,
// one has no title, and "Collapsed" has a zero as the first of its two sizes. The rest are given
// out of order so that the sorting shows.
TEST(MenuEnablingTest, theWindowListHoldsTheVisibleTitledWindowsInTitleOrder) {
  EnableState s = openFile(4);
  s.windows = {{QStringLiteral("Find"), true, 400, 300, 11},
               {QStringLiteral("Smith & Sons.cwd"), true, 1110, 766, 12},
               {QStringLiteral("Hidden"), false, 400, 300, 13},
               {QString(), true, 400, 300, 14},
               {QStringLiteral("Collapsed"), true, 0, 300, 15},
               {QStringLiteral("Accounts"), true, 500, 400, 16}};
  // The front window is found by handle, not by place in the list. Handle 11 is "Find", first in
  // the input but second after sorting, so the check mark must land on entry 1.
  s.frontmostHandle = 11;
  const auto r = AppEnableMenuItems(s);
  // The entries are indexed right below, so a wrong size has to end the test here.
  ASSERT_EQ(r.windowEntries.size(), 3);
  EXPECT_EQ(r.windowEntries[0].caption, QStringLiteral("Accounts"));
  EXPECT_EQ(r.windowEntries[1].caption, QStringLiteral("Find"));
  // The caption keeps its single ampersand. Entries carry the plain title, without the doubling
  // that menu text needs.
  EXPECT_EQ(r.windowEntries[2].caption, QStringLiteral("Smith & Sons.cwd"));
  EXPECT_EQ(r.windowEntries[1].handle, 11u);
  EXPECT_TRUE(r.windowEntries[1].checked);
  EXPECT_FALSE(r.windowEntries[0].checked);
  EXPECT_FALSE(r.windowEntries[2].checked);
}

}  // namespace
