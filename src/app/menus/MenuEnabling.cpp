/*
 * Works out what the application wants of the menu bar from one EnableState snapshot, without
 * touching a widget. AppEnableMenuItems tests two gates and returns an empty result with ran false
 * when either holds. Otherwise four helpers fill one EnableResult in turn: enabled names, check
 * marks, the direct connect changes and the window list. Item names here are plain strings that
 * have to match the names in the menu table letter for letter.
 */
#include "app/menus/MenuEnabling.h"

#include <algorithm>

#include "core/strings/Strings.h"

namespace Menus {

// Compares the whole name, case included, so the empty name used when no window is in front gives
// false. The set is built on the first call and kept.
bool IsServiceProgressWindow(const QString& className) {
  static const QSet<QString> kClasses = {QStringLiteral("winCloudSync"),
                                         QStringLiteral("winCloudUpload"),
                                         QStringLiteral("winCloudDownload"),
                                         QStringLiteral("winCloudDelete"),
                                         QStringLiteral("winCloudChangePassword"),
                                         QStringLiteral("winCloudCreateAccount"),
                                         QStringLiteral("winConnectChangePassword")};
  return kClasses.contains(className);
}

namespace {

// Only inserts names and never takes one out, so an item not named here keeps the state it had
// before this step.
void enableItems(EnableResult& r, const EnableState& s) {
  // The page code counts only together with a front main window: page 4 enables the item, page 3
  // does not.
  if (s.hasFrontMainWindow && s.frontMainWindowPage == 4)
    r.enable.insert(QStringLiteral("FileNewTransaction"));
  // In front of a window of another class, FilePrint is left to the other enabling steps.
  if (s.frontmostClass == QLatin1String("ReconcileWindow2"))
    r.enable.insert(QStringLiteral("FilePrint"));
  // These names need no condition beyond the two gates in AppEnableMenuItems.
  static const char* const kAlways[] = {"FileNewAccount",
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
                                        "ToolsCoinwickCloud"};
  for (const char* name : kAlways) r.enable.insert(QLatin1String(name));
}

// Off marks are written as false rather than left out, so an item ticked by an earlier update is
// cleared when its setting changes.
void setChecks(EnableResult& r, const EnableState& s) {
  auto check = [&r](const char* name, bool on) { r.checks.insert(QLatin1String(name), on); };
  const qint64 sort = s.registerSortColumn;
  // k.field is a pointer to member that picks this column's number out of s.columns. With
  // registerSortColumn 5, the item of a column holding 5 is ticked and the items of columns
  // holding other numbers are cleared; a column without a sort item is passed over.
  for (const UI::RegisterColumnInfo& k : UI::RegisterColumnTable())
    if (k.sortMenuItem) check(k.sortMenuItem, s.columns.*k.field == sort);
  check("ViewSortDescending", s.registerSortDescending);
  check("ViewSortAscending", !s.registerSortDescending);
  check("ViewHideReconciledTransactions", s.hideReconciled);
  check("ViewHideClearedTransactions", s.hideCleared);
  // Without a front main window there is no sidebar to read: the mark keeps its last value.
  if (s.hasFrontMainWindow) check("ViewHideSidebar", !s.sidebarVisible);
  check("ViewHideBalances", s.hideSidebarBalances);
  check("ViewTodaysBalance", s.showTodaysBalance);
  // The six range items test one number, so at most one is ticked: 4 ticks
  // ViewThisWeeksTransactions, and a value such as 5 ticks none.
  check("ViewAllTransactions", s.registerTxRange == 0);
  check("ViewThisWeeksTransactions", s.registerTxRange == 4);
  check("ViewThisMonthsTransactions", s.registerTxRange == 1);
  check("ViewThisYearsTransactions", s.registerTxRange == 2);
  check("ViewCustomDateRange", s.registerTxRange == 3);
  check("ViewLast12Months", s.registerTxRange == 8);
  check("ViewOnlyDownloaded", s.onlyDownloaded);
  check("FutureTransactionsHide", s.showFutureTransactions == 0);
  check("FutureTransactionsNext30", s.showFutureTransactions == 1);
  check("FutureTransactionsNext60", s.showFutureTransactions == 2);
  check("FutureTransactionsNext90", s.showFutureTransactions == 3);
}

void directConnect(EnableResult& r, const EnableState& s) {
  if (s.shouldHideDirectConnect) {
    // The separators go together with the items. Taking off the two items alone would leave three
    // separators in a row between ToolsImportFilters and ToolsCoinwickConnectSetup; this way one
    // remains.
    r.remove = {QStringLiteral("ToolsDirectConnectSetup"), QStringLiteral("ToolsOnlineBillPay"),
                QStringLiteral("UntitledSeparator5"), QStringLiteral("ToolsSeparator5")};
    r.directConnectCaption = Strings::kImportCoinwickConnect();
  } else {
    r.directConnectCaption = Strings::kImportDirectConnectCoinwickConnect();
    // Removed items are skipped by the menu bar, so these stand only while they are on it.
    r.enable.insert(QStringLiteral("ToolsDirectConnectSetup"));
    r.enable.insert(QStringLiteral("ToolsOnlineBillPay"));
  }
}

// A window is listed only with a title, visible, and with both sizes above zero; one of 0 by 300
// is left out.
void windowList(EnableResult& r, const EnableState& s) {
  QList<WindowSnapshot> listed;
  for (const WindowSnapshot& w : s.windows)
    if (!w.title.isEmpty() && w.visible && w.width > 0 && w.height > 0) listed.append(w);
  // A stable sort keeps windows of equal title in the snapshot's order, frontmost first.
  std::stable_sort(listed.begin(), listed.end(),
                   [](const WindowSnapshot& a, const WindowSnapshot& b) {
                     return QString::localeAwareCompare(a.title, b.title) < 0;
                   });
  // Handle 0 means no front window; without the first test, an entry whose own handle is 0 would
  // be ticked then.
  for (const WindowSnapshot& w : listed)
    r.windowEntries.append(
        {w.title, w.handle, s.frontmostHandle != 0 && w.handle == s.frontmostHandle});
}

}  // namespace

EnableResult AppEnableMenuItems(const EnableState& state) {
  EnableResult r;
  // Pages 0 and -1 stop the step before anything is filled in; ran stays false, so the empty sets
  // are not taken for a decision.
  if (state.hasFrontMainWindow &&
      (state.frontMainWindowPage == 0 || state.frontMainWindowPage == -1))
    return r;
  if (IsServiceProgressWindow(state.frontmostClass)) return r;
  r.ran = true;
  enableItems(r, state);
  setChecks(r, state);
  directConnect(r, state);
  windowList(r, state);
  return r;
}

}  // namespace Menus
