/*
 * Connects menu item names to App's member functions through a single static table. The name
 * check, the dispatch and the name list all read that table, so an item reported as handled is one
 * that can also be run. The target in AppMenus.cpp passes the menu bar's calls on to here: the
 * check while the bar updates its items, the dispatch when an item is chosen and neither the
 * focused controls nor the front window took it. A new App handler is reached by its item only
 * once it has a row here.
 */
#include "app/menus/AppMenuHandlers.h"

#include <vector>

#include "app/App.h"

namespace Menus {

namespace {

// One row of the table: an item's name and the call that runs its handler.
struct AppHandler {
  // Compared with the item's name exactly, case included. A misspelt name still compiles, and the
  // item then simply finds no handler in App.
  const char* name;
  // A plain function pointer, to which the lambdas in the table convert because they capture
  // nothing. The App comes in as the argument, so the table can outlive or precede any one App
  // object.
  bool (*run)(App&);
};

// The table is a function-local static, built on the first call and shared by later ones. Lookups
// run from the top, so if a name stood in two rows the first would run, while AppMenuHandlerNames
// would list it twice.
const std::vector<AppHandler>& handlers() {
  // The item's index is 1, the only index the update item has.
  static const std::vector<AppHandler> table = {
      {"FileNewTransaction", [](App& a) { return a._FileNewTransaction_Action(); }},
      {"FileNewAccount", [](App& a) { return a._FileNewAccount_Action(); }},
      {"FileNewWorkspace", [](App& a) { return a._FileNewWorkspace_Action(); }},
      {"FileNewFile", [](App& a) { return a._FileNewFile_Action(); }},
      {"FileOpen", [](App& a) { return a._FileOpen_Action(); }},
      {"FileCloseWindow", [](App& a) { return a._FileCloseWindow_Action(); }},
      {"FileSave", [](App& a) { return a._FileSave_Action(); }},
      {"FilePageSetup", [](App& a) { return a._FilePageSetup_Action(); }},
      {"FilePrint", [](App& a) { return a._FilePrint_Action(); }},
      {"FilePrintChecks", [](App& a) { return a._FilePrintChecks_Action(); }},
      {"FileImportOfxQfx", [](App& a) { return a._FileImportOfxQfx_Action(); }},
      {"FileImportQIF", [](App& a) { return a._FileImportQIF_Action(); }},
      {"FileImportCSV", [](App& a) { return a._FileImportCSV_Action(); }},
      {"FileExportQIF", [](App& a) { return a._FileExportQIF_Action(); }},
      {"FileArchiveAccounts", [](App& a) { return a._FileArchiveAccounts_Action(); }},
      {"FileBackup", [](App& a) { return a._FileBackup_Action(); }},
      {"FileRestore", [](App& a) { return a._FileRestore_Action(); }},
      {"FilePassword", [](App& a) { return a._FilePassword_Action(); }},
      {"EditFind", [](App& a) { return a._EditFind_Action(); }},
      {"SortColumnDate", [](App& a) { return a._SortColumnDate_Action(); }},
      {"SortColumnNumber", [](App& a) { return a._SortColumnNumber_Action(); }},
      {"SortColumnPayee", [](App& a) { return a._SortColumnPayee_Action(); }},
      {"SortColumnDebit", [](App& a) { return a._SortColumnDebit_Action(); }},
      {"SortColumnCredit", [](App& a) { return a._SortColumnCredit_Action(); }},
      {"SortColumnCategory", [](App& a) { return a._SortColumnCategory_Action(); }},
      {"SortColumnMemo", [](App& a) { return a._SortColumnMemo_Action(); }},
      {"SortColumnCleared", [](App& a) { return a._SortColumnCleared_Action(); }},
      {"ViewAllTransactions", [](App& a) { return a._ViewAllTransactions_Action(); }},
      {"ViewThisWeeksTransactions", [](App& a) { return a._ViewThisWeeksTransactions_Action(); }},
      {"ViewThisMonthsTransactions", [](App& a) { return a._ViewThisMonthsTransactions_Action(); }},
      {"ViewThisYearsTransactions", [](App& a) { return a._ViewThisYearsTransactions_Action(); }},
      {"ViewLast12Months", [](App& a) { return a._ViewLast12Months_Action(); }},
      {"ViewCustomDateRange", [](App& a) { return a._ViewCustomDateRange_Action(); }},
      {"ViewHideClearedTransactions",
       [](App& a) { return a._ViewHideClearedTransactions_Action(); }},
      {"ViewHideReconciledTransactions",
       [](App& a) { return a._ViewHideReconciledTransactions_Action(); }},
      {"ViewOnlyDownloaded", [](App& a) { return a._ViewOnlyDownloaded_Action(); }},
      {"ViewSortAscending", [](App& a) { return a._ViewSortAscending_Action(); }},
      {"ViewSortDescending", [](App& a) { return a._ViewSortDescending_Action(); }},
      {"ViewColumnOrder", [](App& a) { return a._ViewColumnOrder_Action(); }},
      {"ViewHideSidebar", [](App& a) { return a._ViewHideSidebar_Action(); }},
      {"ViewHideBalances", [](App& a) { return a._ViewHideBalances_Action(); }},
      {"HelpAppHelp", [](App& a) { return a._HelpAppHelp_Action(); }},
      {"HelpSupport", [](App& a) { return a._HelpSupport_Action(); }},
      {"HelpMailingList", [](App& a) { return a._HelpMailingList_Action(); }},
      {"HelpFeedback", [](App& a) { return a._HelpFeedback_Action(); }},
      {"HelpShareFacebook", [](App& a) { return a._HelpShareFacebook_Action(); }},
      {"HelpShareTwitter", [](App& a) { return a._HelpShareTwitter_Action(); }},
      {"HelpShareLinkedIn", [](App& a) { return a._HelpShareLinkedIn_Action(); }},
      {"HelpShareEmail", [](App& a) { return a._HelpShareEmail_Action(); }},
      {"HelpSupportFolder", [](App& a) { return a._HelpSupportFolder_Action(); }},
      {"HelpSoftwareUpdate", [](App& a) { return a._HelpSoftwareUpdate_Action(1); }},
      {"HelpAbout", [](App& a) { return a._HelpAbout_Action(); }},
      {"ToolsAccounts", [](App& a) { return a._ToolsAccounts_Action(); }},
      {"ToolsBudgets", [](App& a) { return a._ToolsBudgets_Action(); }},
      {"ToolsReminders", [](App& a) { return a._ToolsReminders_Action(); }},
      {"ToolsTags", [](App& a) { return a._ToolsTags_Action(); }},
      {"ToolsNumberItems", [](App& a) { return a._ToolsNumberItems_Action(); }},
      {"ToolsImportFilters", [](App& a) { return a._ToolsImportFilters_Action(); }},
      {"ToolsOnlineBillPay", [](App& a) { return a._ToolsOnlineBillPay_Action(); }},
      {"ToolsCategories", [](App& a) { return a._ToolsCategories_Action(); }},
      {"ToolsPayees", [](App& a) { return a._ToolsPayees_Action(); }},
      {"ToolsNotes", [](App& a) { return a._ToolsNotes_Action(); }},
      {"ToolsSavedReports", [](App& a) { return a._ToolsSavedReports_Action(); }},
      {"ToolsOptions", [](App& a) { return a._ToolsOptions_Action(); }},
      {"ToolsCalculator", [](App& a) { return a._ToolsCalculator_Action(); }},
  };
  return table;
}

}  // namespace

// Answers from the name alone and runs nothing. True does not mean that the command has something
// to do at the moment: FilePrintChecks is found here even when no data file is open, and its
// handler then just returns true.
bool AppHasMenuHandler(const QString& name) {
  for (const AppHandler& h : handlers())
    if (name == QLatin1String(h.name)) return true;
  return false;
}

// Runs the first row of that name and returns the handler's own answer. False therefore means
// either that no row matches or that the handler declined; MainMenuBar::Choose treats both as not
// handled, and App is the last place it asks.
bool RunAppMenuHandler(App& app, const QString& name) {
  for (const AppHandler& h : handlers())
    if (name == QLatin1String(h.name)) return h.run(app);
  return false;
}

// Lists the names in the order of the table, as a new list that the caller may change without
// touching the table.
QStringList AppMenuHandlerNames() {
  QStringList names;
  for (const AppHandler& h : handlers()) names.append(QLatin1String(h.name));
  return names;
}

}  // namespace Menus
