#include "app/menus/MenuTable.h"

#include "core/strings/Strings.h"

namespace Menus {

namespace {

using C = ItemClass;

// Shorthands that keep each row of the table on one line.
MenuEntry menu(const char* name, QString (*caption)(const QString&)) {
  return {name, "", C::MenuItemTitleCase, caption, nullptr, "", true};
}
MenuEntry item(const char* name, const char* parent, C cls, QString (*caption)(const QString&),
               const char* shortcut, bool autoEnabled) {
  return {name, parent, cls, caption, nullptr, shortcut, autoEnabled};
}
MenuEntry fixed(const char* name, const char* parent, C cls, const char* caption,
                const char* shortcut, bool autoEnabled) {
  return {name, parent, cls, nullptr, caption, shortcut, autoEnabled};
}
MenuEntry separator(const char* name, const char* parent, C cls = C::MenuItem) {
  return {name, parent, cls, nullptr, "-", "", true};
}

std::vector<MenuEntry> buildTable() {
  using namespace Strings;
  constexpr bool Auto = true;
  constexpr bool Off = false;
  const C T = C::MenuItemTitleCase;
  const C D = C::MenuItemDots;
  std::vector<MenuEntry> t;

  // File
  t.push_back(menu("FileMenu", kFileMenu));
  const char* f = "FileMenu";
  t.push_back(item("FileNewTransaction", f, T, kNewTransaction, "Cmd+N", Off));
  t.push_back(item("FileNewAccount", f, D, kNewAccount, "", Off));
  t.push_back(item("FileNewWorkspace", f, T, kNewWorkspace, "Cmd+Shift+N", Off));
  t.push_back(item("FileNewFile", f, D, kNewFile, "", Off));
  t.push_back(separator("FileSeparator1", f));
  t.push_back(item("FileOpen", f, D, kOpen, "Cmd+O", Off));
  t.push_back(separator("FileSeparator2", f));
  t.push_back(item("FileCloseWindow", f, T, kCloseWindow, "Cmd+W", Off));
  t.push_back(separator("FileSeparator3", f));
  t.push_back(item("FileSave", f, T, kSave, "Cmd+S", Off));
  t.push_back(item("FileSaveAs", f, D, kSaveAs, "", Off));
  t.push_back(separator("UntitledSeparator4", f));
  t.push_back(item("FileSaveReport", f, D, kSaveReport, "", Off));
  t.push_back(separator("FileSeparator4", f));
  t.push_back(item("FilePageSetup", f, D, kPageSetup, "", Auto));
  t.push_back(item("FilePrint", f, D, kPrint, "Cmd+P", Off));
  t.push_back(item("FilePrintChecks", f, D, kPrintCheck, "", Off));
  t.push_back(separator("FileSeparator5", f));
  t.push_back(item("FileImportOfxQfx", f, D, kImportOFXQFX, "Cmd+Shift+O", Off));
  t.push_back(item("FileImportQIF", f, D, kImportQIFQMTF, "Cmd+Shift+Q", Off));
  t.push_back(item("FileImportCSV", f, D, kImportCSV, "Cmd+Shift+C", Off));
  t.push_back(item("FileDirectConnectCoinwickConnect", f, D, kImportDirectConnectCoinwickConnect,
                   "Cmd+Shift+D", Off));
  t.push_back(separator("FileSeparator6", f));
  t.push_back(item("FileExportQIF", f, D, kExportQIF, "", Off));
  t.push_back(item("FileExportCSV", f, D, kExportSpreadsheet, "", Off));
  t.push_back(item("FileExportPDF", f, D, kExportPDF, "", Off));
  t.push_back(separator("FileSeparator7", f));
  t.push_back(item("FileArchiveAccounts", f, D, kArchiveAccounts, "", Off));
  t.push_back(separator("FileSeparator8", f));
  t.push_back(item("FileBackup", f, D, kBackup, "", Off));
  t.push_back(item("FileRestore", f, D, kRestore, "", Off));
  t.push_back(separator("FileSeparator9", f));
  t.push_back(item("FilePassword", f, D, kPassword, "", Off));
  t.push_back(separator("FileSeparator10", f));
  t.push_back(item("FileFirstAid", f, D, kFirstAid, "", Off));
  t.push_back(separator("UntitledSeparator9", f));
  t.push_back(item("FileQuit", f, C::QuitMenuItem, kExit, "", Auto));

  // Edit
  t.push_back(menu("EditMenu", kEditMenu));
  const char* e = "EditMenu";
  t.push_back(item("EditCut", e, T, kCut, "Cmd+X", Off));
  t.push_back(item("EditCopy", e, T, kCopy, "Cmd+C", Off));
  t.push_back(item("EditPaste", e, T, kPaste, "Cmd+V", Off));
  t.push_back(item("EditClear", e, T, kDelete, "Del", Off));
  t.push_back(separator("EditSeparator1", e));
  t.push_back(item("EditFind", e, D, kFind, "Cmd+F", Off));
  t.push_back(separator("EditSeparator2", e));
  t.push_back(item("EditSelectAll", e, T, kSelectAll, "Cmd+A", Off));

  // View
  t.push_back(menu("ViewMenu", kViewMenu));
  const char* v = "ViewMenu";
  const char* sc = "ViewSortColumn";
  const char* ft = "ViewFutureTransactions";
  t.push_back(item("ViewSortColumn", v, T, kSortColumn, "", Auto));
  t.push_back(item("SortColumnDate", sc, T, kDate, "", Auto));
  t.push_back(item("SortColumnNumber", sc, T, kNumber, "", Auto));
  t.push_back(item("SortColumnPayee", sc, T, kPayee, "", Auto));
  t.push_back(item("SortColumnDebit", sc, T, kWithdrawal, "", Auto));
  t.push_back(item("SortColumnCredit", sc, T, kDeposit, "", Auto));
  t.push_back(item("SortColumnCategory", sc, T, kCategory, "", Auto));
  t.push_back(item("SortColumnMemo", sc, T, kMemo, "", Auto));
  t.push_back(item("SortColumnCleared", sc, T, kCleared, "", Auto));
  t.push_back(item("ViewSortAscending", v, T, kSortAscending, "", Auto));
  t.push_back(item("ViewSortDescending", v, T, kSortDescending, "", Auto));
  t.push_back(separator("ViewSeparator2", v));
  t.push_back(item("ViewColumnOrder", v, D, kColumnOrder, "", Auto));
  t.push_back(separator("UntitledSeparator10", v));
  t.push_back(item("ViewSidebarAccounts", v, D, kSidebarAccounts, "", Off));
  t.push_back(separator("ViewSeparator3", v));
  t.push_back(item("ViewAllTransactions", v, T, kAllTransactions, "", Auto));
  t.push_back(item("ViewThisWeeksTransactions", v, T, kThisWeeksTransactions, "", Auto));
  t.push_back(item("ViewThisMonthsTransactions", v, T, kThisMonthsTransactions, "", Auto));
  t.push_back(item("ViewThisYearsTransactions", v, T, kThisYearsTransactions, "", Auto));
  t.push_back(item("ViewLast12Months", v, T, kLast12MonthsTransactions, "", Auto));
  t.push_back(item("ViewCustomDateRange", v, T, kCustomDateRange, "", Auto));
  t.push_back(separator("ViewSeparator4", v));
  t.push_back(item("ViewFutureTransactions", v, T, kShowFutureTransactions, "", Auto));
  t.push_back(item("FutureTransactionsHide", ft, T, kHide, "", Auto));
  t.push_back(item("FutureTransactionsNext30", ft, T, kNext30Days, "", Auto));
  t.push_back(item("FutureTransactionsNext60", ft, T, kNext60Days, "", Auto));
  t.push_back(item("FutureTransactionsNext90", ft, T, kNext90Days, "", Auto));
  t.push_back(separator("UntitledSeparator6", v));
  t.push_back(item("ViewOnlyDownloaded", v, T, kShowOnlyDownloadedTransactions, "", Auto));
  t.push_back(separator("UntitledSeparator8", v));
  t.push_back(item("ViewHideReconciledTransactions", v, T, kHideReconciledTransactions, "", Auto));
  t.push_back(item("ViewHideClearedTransactions", v, T, kHideClearedTransactions, "", Auto));
  t.push_back(item("ViewHideSidebar", v, T, kHideSidebar, "Cmd+Shift+S", Auto));
  t.push_back(separator("UntitledSeparator7", v));
  t.push_back(item("ViewTodaysBalance", v, T, kShowTodaysBalance, "", Auto));
  t.push_back(item("ViewHideBalances", v, T, kHideSidebarBalances, "", Auto));

  // Tools
  t.push_back(menu("ToolsMenu", kTools));
  const char* o = "ToolsMenu";
  t.push_back(item("ToolsCalculator", o, T, kCalculator, "Cmd+K", Auto));
  t.push_back(separator("ToolsSeparator1", o));
  t.push_back(item("ToolsNotes", o, D, kNotes, "Cmd+J", Off));
  t.push_back(separator("ToolsSeparator2", o));
  t.push_back(item("ToolsCategories", o, D, kCategories, "", Off));
  t.push_back(item("ToolsPayees", o, D, kPayees, "", Off));
  t.push_back(item("ToolsNumberItems", o, D, kNumberItems, "", Off));
  t.push_back(item("ToolsReminders", o, D, kReminders, "", Off));
  t.push_back(item("ToolsAccounts", o, D, kAccounts, "", Off));
  t.push_back(item("ToolsBudgets", o, D, kBudgets, "", Off));
  t.push_back(item("ToolsSavedReports", o, D, kSavedReports, "", Off));
  t.push_back(item("ToolsTags", o, D, kTags, "", Off));
  t.push_back(separator("ToolsSeparator3", o));
  t.push_back(item("ToolsCurrencies", o, D, kCurrencies, "", Off));
  t.push_back(separator("ToolsSeparator4", o));
  t.push_back(item("ToolsImportFilters", o, D, kImportFilters, "", Off));
  t.push_back(separator("ToolsSeparator5", o));
  t.push_back(fixed("ToolsOnlineBillPay", o, D, "Online bill pay", "", Off));
  t.push_back(separator("ToolsSeaprator6", o));
  t.push_back(item("ToolsDirectConnectSetup", o, D, kDirectConnectSetup, "", Off));
  t.push_back(separator("UntitledSeparator5", o));
  t.push_back(item("ToolsCoinwickConnectSetup", o, D, kCoinwickConnectSetup, "", Off));
  t.push_back(separator("ToolsSeparator6", o));
  t.push_back(item("ToolsCoinwickCloud", o, D, kCoinwickCloudSetup, "", Auto));
  t.push_back(separator("UntitledSeparator1", o));
  t.push_back(item("ToolsOptions", o, C::PrefsMenuItemDots, kPreferences, "", Auto));

  // Window
  t.push_back(menu("WindowMenu", kWindow));
  const char* w = "WindowMenu";
  t.push_back(fixed("WindowMinimize", w, T, "Minimize", "Cmd+M", Auto));
  t.push_back(fixed("WindowZoom", w, T, "Zoom", "", Auto));
  t.push_back(separator("UntitledSeparator11", w));
  t.push_back(item("WindowOverview", w, T, kOverview, "Cmd+1", Off));
  t.push_back(item("WindowAccounts", w, T, kAccounts, "Cmd+2", Off));
  t.push_back(item("WindowReminders", w, T, kReminders, "Cmd+3", Off));
  t.push_back(item("WindowBudget", w, T, kBudget, "Cmd+4", Off));
  t.push_back(item("WindowReports", w, T, kReports, "Cmd+5", Off));
  t.push_back(item("WindowInvoices", w, T, kInvoices, "Cmd+6", Off));

  // Help
  t.push_back(menu("HelpMenu", kHelp));
  const char* h = "HelpMenu";
  const char* s = "HelpShare";
  t.push_back(item("HelpAppHelp", h, T, kCoinwickHelp, "", Auto));
  t.push_back(separator("UntitledSeparator", h));
  t.push_back(item("HelpSupport", h, T, kSupport, "", Auto));
  t.push_back(item("HelpMailingList", h, T, kNewsletter, "", Auto));
  t.push_back(item("HelpFeedback", h, T, kReportProblemsuggestion, "", Auto));
  t.push_back(item("HelpShare", h, T, kShareOnSocial, "", Auto));
  t.push_back(fixed("HelpShareFacebook", s, T, "Facebook", "", Auto));
  t.push_back(fixed("HelpShareTwitter", s, T, "Twitter", "", Auto));
  t.push_back(fixed("HelpShareLinkedIn", s, T, "LinkedIn", "", Auto));
  t.push_back(fixed("HelpShareEmail", s, T, "Email", "", Auto));
  t.push_back(separator("UntitledSeparator0", h));
  t.push_back(item("HelpSupportFolder", h, T, kShowLogFolder, "", Auto));
  t.push_back(separator("HelpSeparator1", h));
  MenuEntry update =
      item("HelpSoftwareUpdate", h, C::AppleMenuItemDots, kCheckForUpdates, "", Auto);
  update.index = 1;
  t.push_back(update);
  t.push_back(separator("HelpSeparator2", h, C::AppleMenuItem));
  t.push_back(item("HelpAbout", h, C::AppleMenuItem, kAboutCoinwick, "", Auto));
  return t;
}

}  // namespace

bool MenuEntry::isSeparator() const {
  return !caption && fixedCaption && QLatin1String(fixedCaption) == QLatin1String("-");
}

QString MenuEntry::builtCaption() const {
  return caption ? caption(QString()) : QString::fromUtf8(fixedCaption);
}

const std::vector<MenuEntry>& MenuTable() {
  static const std::vector<MenuEntry> table = buildTable();
  return table;
}

QKeySequence ShortcutFromText(const QString& text) {
  if (text.isEmpty()) return {};
  const QStringList words = text.split(QLatin1Char('+'));
  Qt::KeyboardModifiers modifiers;
  for (qsizetype i = 0; i + 1 < words.size(); ++i) {
    if (words[i] == QLatin1String("Cmd"))
      modifiers |= Qt::ControlModifier;
    else if (words[i] == QLatin1String("Shift"))
      modifiers |= Qt::ShiftModifier;
  }
  const QString key = words.last();
  if (key == QLatin1String("Del")) return QKeySequence(QKeyCombination(modifiers, Qt::Key_Delete));
  const QKeySequence single = QKeySequence::fromString(key, QKeySequence::PortableText);
  if (single.isEmpty()) return {};
  return QKeySequence(QKeyCombination(modifiers, single[0].key()));
}

QString LiteralMenuCaption(const QString& title) {
  QString caption = title;
  caption.replace(QLatin1Char('&'), QLatin1String("&&"));
  return caption;
}

}  // namespace Menus
