/*
 * Holds the application's menus as one flat table of rows and converts the texts that go with
 * them. buildTable puts a menu's own row before the rows that name it as parent, and MenuTable
 * builds the list once and then hands out the same one. A row keeps its caption as a function or a
 * fixed text and its shortcut as text, which ShortcutFromText turns into a key sequence.
 * MenuCaption and CaptionWithoutMnemonic are a round trip between a plain caption and one with a
 * marked mnemonic, and MnemonicOf reads the marked letter back.
 */
#include "app/menus/MenuTable.h"

#include "core/strings/Strings.h"

namespace Menus {

namespace {

using C = ItemClass;

// Shorthands that keep each row of the table on one line.
MenuEntry menu(const char* name, QString (*caption)(const QString&), char mnemonic) {
  // The empty parent sets the row of a whole menu apart from the rows of items, which name the
  // menu or submenu they belong to.
  return {name, "", C::MenuItemTitleCase, caption, nullptr, "", true, 0, mnemonic};
}
MenuEntry item(const char* name, const char* parent, C cls, QString (*caption)(const QString&),
               const char* shortcut, bool autoEnabled, char mnemonic = 0) {
  // Exactly one of the two caption fields is set: the function here, the fixed text in fixed and
  // separator. isSeparator and builtCaption rely on this.
  return {name, parent, cls, caption, nullptr, shortcut, autoEnabled, 0, mnemonic};
}
MenuEntry fixed(const char* name, const char* parent, C cls, const char* caption,
                const char* shortcut, bool autoEnabled, char mnemonic) {
  return {name, parent, cls, nullptr, caption, shortcut, autoEnabled, 0, mnemonic};
}
MenuEntry separator(const char* name, const char* parent, C cls = C::MenuItem) {
  // The "-" is what both MenuEntry::isSeparator and the MenuItem constructor test for. The fields
  // after autoEnabled are left to their defaults.
  return {name, parent, cls, nullptr, "-", "", true};
}

// Row order is item order, and the row of a submenu stands before its children. Mnemonics differ
// within one menu or submenu, since a letter used twice there would no longer choose a single
// item; across menus they may repeat, as 'T' does in File and Edit. The names are the keys by
// which the enabling step and the handlers find an item, so renaming a row means changing them
// too.
std::vector<MenuEntry> buildTable() {
  using namespace Strings;
  // Auto rows are enabled at an update when a handler for them exists. Off rows start each update
  // disabled and wait for an enabling step to name them.
  constexpr bool Auto = true;
  constexpr bool Off = false;
  // The class decides how the stored caption is finished at the first update: T puts it in title
  // case, D also adds "...".
  const C T = C::MenuItemTitleCase;
  const C D = C::MenuItemDots;
  std::vector<MenuEntry> t;

  // File
  t.push_back(menu("FileMenu", kFileMenu, 'F'));
  const char* f = "FileMenu";
  // The application's step enables this one only while the front main window is on page 4.
  t.push_back(item("FileNewTransaction", f, T, kNewTransaction, "Cmd+N", Off, 'T'));
  t.push_back(item("FileNewAccount", f, D, kNewAccount, "", Off, 'N'));
  t.push_back(item("FileNewWorkspace", f, T, kNewWorkspace, "Cmd+Shift+N", Off, 'K'));
  t.push_back(item("FileNewFile", f, D, kNewFile, "", Off, 'I'));
  t.push_back(separator("FileSeparator1", f));
  t.push_back(item("FileOpen", f, D, kOpen, "Cmd+O", Off, 'O'));
  t.push_back(separator("FileSeparator2", f));
  // The application's step does not name this item, so it stays disabled until the step of the
  // front window or the focused control enables it.
  t.push_back(item("FileCloseWindow", f, T, kCloseWindow, "Cmd+W", Off, 'L'));
  t.push_back(separator("FileSeparator3", f));
  t.push_back(item("FileSave", f, T, kSave, "Cmd+S", Off, 'S'));
  t.push_back(item("FileSaveAs", f, D, kSaveAs, "", Off, 'V'));
  t.push_back(separator("UntitledSeparator4", f));
  t.push_back(item("FileSaveReport", f, D, kSaveReport, "", Off, 'A'));
  t.push_back(separator("FileSeparator4", f));
  t.push_back(item("FilePageSetup", f, D, kPageSetup, "", Auto, 'G'));
  t.push_back(item("FilePrint", f, D, kPrint, "Cmd+P", Off, 'P'));
  // File holds more items than its captions have letters: these two rare ones go without.
  t.push_back(item("FilePrintChecks", f, D, kPrintCheck, "", Off));
  t.push_back(separator("FileSeparator5", f));
  t.push_back(item("FileImportOfxQfx", f, D, kImportOFXQFX, "Cmd+Shift+O", Off, 'B'));
  t.push_back(item("FileImportQIF", f, D, kImportQIFQMTF, "Cmd+Shift+Q", Off, 'Q'));
  t.push_back(item("FileImportCSV", f, D, kImportCSV, "Cmd+Shift+C", Off, 'M'));
  // The caption given here is only the starting one: directConnect in the enabling step picks
  // between two texts according to shouldHideDirectConnect.
  t.push_back(item("FileDirectConnectCoinwickConnect", f, D, kImportDirectConnectCoinwickConnect,
                   "Cmd+Shift+D", Off));
  t.push_back(separator("FileSeparator6", f));
  t.push_back(item("FileExportQIF", f, D, kExportQIF, "", Off, 'E'));
  t.push_back(item("FileExportCSV", f, D, kExportSpreadsheet, "", Off, 'H'));
  t.push_back(item("FileExportPDF", f, D, kExportPDF, "", Off, 'D'));
  t.push_back(separator("FileSeparator7", f));
  t.push_back(item("FileArchiveAccounts", f, D, kArchiveAccounts, "", Off, 'C'));
  t.push_back(separator("FileSeparator8", f));
  t.push_back(item("FileBackup", f, D, kBackup, "", Off, 'U'));
  t.push_back(item("FileRestore", f, D, kRestore, "", Off, 'R'));
  t.push_back(separator("FileSeparator9", f));
  t.push_back(item("FilePassword", f, D, kPassword, "", Off, 'W'));
  t.push_back(separator("FileSeparator10", f));
  t.push_back(item("FileFirstAid", f, D, kFirstAid, "", Off, 'F'));
  t.push_back(separator("UntitledSeparator9", f));
  // QuitMenuItem reports an action of its own, so Auto enables it without a handler elsewhere,
  // even when the application's step stops at a gate.
  t.push_back(item("FileQuit", f, C::QuitMenuItem, kExit, "", Auto, 'X'));

  // Edit
  t.push_back(menu("EditMenu", kEditMenu, 'E'));
  const char* e = "EditMenu";
  t.push_back(item("EditCut", e, T, kCut, "Cmd+X", Off, 'T'));
  t.push_back(item("EditCopy", e, T, kCopy, "Cmd+C", Off, 'C'));
  t.push_back(item("EditPaste", e, T, kPaste, "Cmd+V", Off, 'P'));
  t.push_back(item("EditClear", e, T, kDelete, "Del", Off, 'D'));
  t.push_back(separator("EditSeparator1", e));
  t.push_back(item("EditFind", e, D, kFind, "Cmd+F", Off, 'F'));
  t.push_back(separator("EditSeparator2", e));
  t.push_back(item("EditSelectAll", e, T, kSelectAll, "Cmd+A", Off, 'A'));

  // View
  t.push_back(menu("ViewMenu", kViewMenu, 'V'));
  const char* v = "ViewMenu";
  const char* sc = "ViewSortColumn";
  const char* ft = "ViewFutureTransactions";
  // An item of View and at the same time the parent of the eight SortColumn rows below, which name
  // it through sc.
  t.push_back(item("ViewSortColumn", v, T, kSortColumn, "", Auto, 'S'));
  t.push_back(item("SortColumnDate", sc, T, kDate, "", Auto, 'D'));
  t.push_back(item("SortColumnNumber", sc, T, kNumber, "", Auto, 'N'));
  t.push_back(item("SortColumnPayee", sc, T, kPayee, "", Auto, 'P'));
  t.push_back(item("SortColumnDebit", sc, T, kWithdrawal, "", Auto, 'W'));
  t.push_back(item("SortColumnCredit", sc, T, kDeposit, "", Auto, 'E'));
  t.push_back(item("SortColumnCategory", sc, T, kCategory, "", Auto, 'A'));
  t.push_back(item("SortColumnMemo", sc, T, kMemo, "", Auto, 'M'));
  t.push_back(item("SortColumnCleared", sc, T, kCleared, "", Auto, 'C'));
  t.push_back(item("ViewSortAscending", v, T, kSortAscending, "", Auto, 'G'));
  t.push_back(item("ViewSortDescending", v, T, kSortDescending, "", Auto, 'N'));
  t.push_back(separator("ViewSeparator2", v));
  t.push_back(item("ViewColumnOrder", v, D, kColumnOrder, "", Auto, 'L'));
  t.push_back(separator("UntitledSeparator10", v));
  t.push_back(item("ViewSidebarAccounts", v, D, kSidebarAccounts, "", Off, 'I'));
  t.push_back(separator("ViewSeparator3", v));
  // setChecks ticks at most one of the six range items from here to ViewCustomDateRange, by these
  // names.
  t.push_back(item("ViewAllTransactions", v, T, kAllTransactions, "", Auto, 'A'));
  t.push_back(item("ViewThisWeeksTransactions", v, T, kThisWeeksTransactions, "", Auto, 'W'));
  t.push_back(item("ViewThisMonthsTransactions", v, T, kThisMonthsTransactions, "", Auto, 'M'));
  t.push_back(item("ViewThisYearsTransactions", v, T, kThisYearsTransactions, "", Auto, 'Y'));
  // A digit serves as a mnemonic like a letter, because MenuCaption compares single characters.
  t.push_back(item("ViewLast12Months", v, T, kLast12MonthsTransactions, "", Auto, '1'));
  t.push_back(item("ViewCustomDateRange", v, T, kCustomDateRange, "", Auto, 'R'));
  t.push_back(separator("ViewSeparator4", v));
  // The parent of the four FutureTransactions rows, which name it through ft; setChecks ticks the
  // one that matches showFutureTransactions.
  t.push_back(item("ViewFutureTransactions", v, T, kShowFutureTransactions, "", Auto, 'F'));
  t.push_back(item("FutureTransactionsHide", ft, T, kHide, "", Auto, 'H'));
  t.push_back(item("FutureTransactionsNext30", ft, T, kNext30Days, "", Auto, '3'));
  t.push_back(item("FutureTransactionsNext60", ft, T, kNext60Days, "", Auto, '6'));
  t.push_back(item("FutureTransactionsNext90", ft, T, kNext90Days, "", Auto, '9'));
  t.push_back(separator("UntitledSeparator6", v));
  t.push_back(item("ViewOnlyDownloaded", v, T, kShowOnlyDownloadedTransactions, "", Auto, 'O'));
  t.push_back(separator("UntitledSeparator8", v));
  t.push_back(item("ViewHideReconciledTransactions", v, T, kHideReconciledTransactions, "", Auto, 'E'));
  t.push_back(item("ViewHideClearedTransactions", v, T, kHideClearedTransactions, "", Auto, 'C'));
  t.push_back(item("ViewHideSidebar", v, T, kHideSidebar, "Cmd+Shift+S", Auto, 'D'));
  t.push_back(separator("UntitledSeparator7", v));
  t.push_back(item("ViewTodaysBalance", v, T, kShowTodaysBalance, "", Auto, 'T'));
  t.push_back(item("ViewHideBalances", v, T, kHideSidebarBalances, "", Auto, 'H'));

  // Tools
  t.push_back(menu("ToolsMenu", kTools, 'T'));
  const char* o = "ToolsMenu";
  t.push_back(item("ToolsCalculator", o, T, kCalculator, "Cmd+K", Auto, 'L'));
  t.push_back(separator("ToolsSeparator1", o));
  t.push_back(item("ToolsNotes", o, D, kNotes, "Cmd+J", Off, 'N'));
  t.push_back(separator("ToolsSeparator2", o));
  t.push_back(item("ToolsCategories", o, D, kCategories, "", Off, 'T'));
  t.push_back(item("ToolsPayees", o, D, kPayees, "", Off, 'Y'));
  t.push_back(item("ToolsNumberItems", o, D, kNumberItems, "", Off, 'I'));
  t.push_back(item("ToolsReminders", o, D, kReminders, "", Off, 'E'));
  t.push_back(item("ToolsAccounts", o, D, kAccounts, "", Off, 'A'));
  t.push_back(item("ToolsBudgets", o, D, kBudgets, "", Off, 'B'));
  t.push_back(item("ToolsSavedReports", o, D, kSavedReports, "", Off, 'R'));
  t.push_back(item("ToolsTags", o, D, kTags, "", Off, 'G'));
  t.push_back(separator("ToolsSeparator3", o));
  t.push_back(item("ToolsCurrencies", o, D, kCurrencies, "", Off, 'U'));
  t.push_back(separator("ToolsSeparator4", o));
  t.push_back(item("ToolsImportFilters", o, D, kImportFilters, "", Off, 'F'));
  // This separator, ToolsOnlineBillPay, ToolsDirectConnectSetup and UntitledSeparator5 are removed
  // together when direct connect is hidden. A new row among them has to be weighed against that
  // list, or separators may end up side by side.
  t.push_back(separator("ToolsSeparator5", o));
  t.push_back(fixed("ToolsOnlineBillPay", o, D, "Online bill pay", "", Off, 'O'));
  t.push_back(separator("ToolsSeaprator6", o));
  t.push_back(item("ToolsDirectConnectSetup", o, D, kDirectConnectSetup, "", Off, 'D'));
  t.push_back(separator("UntitledSeparator5", o));
  t.push_back(item("ToolsCoinwickConnectSetup", o, D, kCoinwickConnectSetup, "", Off, 'S'));
  t.push_back(separator("ToolsSeparator6", o));
  t.push_back(item("ToolsCoinwickCloud", o, D, kCoinwickCloudSetup, "", Auto, 'C'));
  t.push_back(separator("UntitledSeparator1", o));
  // PrefsMenuItemDots does not derive from MenuItemDots; its own decorate adds the title case and
  // the "...".
  t.push_back(item("ToolsOptions", o, C::PrefsMenuItemDots, kPreferences, "", Auto, 'P'));

  // Window
  t.push_back(menu("WindowMenu", kWindow, 'W'));
  // The nine rows of this menu, separator included, are the ones kWindowMenuFixedItems counts. The
  // list of open windows follows them, so adding or removing a row here means changing that
  // constant as well.
  const char* w = "WindowMenu";
  t.push_back(fixed("WindowMinimize", w, T, "Minimize", "Cmd+M", Auto, 'M'));
  t.push_back(fixed("WindowZoom", w, T, "Zoom", "", Auto, 'Z'));
  t.push_back(separator("UntitledSeparator11", w));
  t.push_back(item("WindowOverview", w, T, kOverview, "Cmd+1", Off, 'O'));
  t.push_back(item("WindowAccounts", w, T, kAccounts, "Cmd+2", Off, 'A'));
  t.push_back(item("WindowReminders", w, T, kReminders, "Cmd+3", Off, 'E'));
  t.push_back(item("WindowBudget", w, T, kBudget, "Cmd+4", Off, 'B'));
  t.push_back(item("WindowReports", w, T, kReports, "Cmd+5", Off, 'R'));
  t.push_back(item("WindowInvoices", w, T, kInvoices, "Cmd+6", Off, 'I'));

  // Help
  t.push_back(menu("HelpMenu", kHelp, 'H'));
  const char* h = "HelpMenu";
  const char* s = "HelpShare";
  t.push_back(item("HelpAppHelp", h, T, kCoinwickHelp, "", Auto, 'H'));
  t.push_back(separator("UntitledSeparator", h));
  t.push_back(item("HelpSupport", h, T, kSupport, "", Auto, 'U'));
  t.push_back(item("HelpMailingList", h, T, kNewsletter, "", Auto, 'N'));
  t.push_back(item("HelpFeedback", h, T, kReportProblemsuggestion, "", Auto, 'R'));
  // The parent of the four HelpShare rows below, which name it through s.
  t.push_back(item("HelpShare", h, T, kShareOnSocial, "", Auto, 'O'));
  t.push_back(fixed("HelpShareFacebook", s, T, "Facebook", "", Auto, 'F'));
  t.push_back(fixed("HelpShareTwitter", s, T, "Twitter", "", Auto, 'T'));
  t.push_back(fixed("HelpShareLinkedIn", s, T, "LinkedIn", "", Auto, 'L'));
  t.push_back(fixed("HelpShareEmail", s, T, "Email", "", Auto, 'E'));
  t.push_back(separator("UntitledSeparator0", h));
  t.push_back(item("HelpSupportFolder", h, T, kShowLogFolder, "", Auto, 'S'));
  t.push_back(separator("HelpSeparator1", h));
  // item sets index to 0, so this row is held in a variable to give it index 1 before it is added.
  MenuEntry update =
      item("HelpSoftwareUpdate", h, C::AppleMenuItemDots, kCheckForUpdates, "", Auto, 'C');
  update.index = 1;
  t.push_back(update);
  t.push_back(separator("HelpSeparator2", h, C::AppleMenuItem));
  // A plain AppleMenuItem has no decorate of its own, so this caption is shown as stored, without
  // title casing or dots.
  t.push_back(item("HelpAbout", h, C::AppleMenuItem, kAboutCoinwick, "", Auto, 'A'));
  return t;
}

}  // namespace

// The caption function is tested first and fixedCaption is checked for null before it is compared,
// so a row with neither is simply no separator.
bool MenuEntry::isSeparator() const {
  return !caption && fixedCaption && QLatin1String(fixedCaption) == QLatin1String("-");
}

// The caption function is called here and not when the table is built, so each call fetches the
// text anew. Fixed texts are read as UTF-8.
QString MenuEntry::builtCaption() const {
  return caption ? caption(QString()) : QString::fromUtf8(fixedCaption);
}

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference and pointers to its rows.
const std::vector<MenuEntry>& MenuTable() {
  static const std::vector<MenuEntry> table = buildTable();
  return table;
}

// Reads the table's "Cmd+Shift+O" form: the last word is the key, those before it are modifiers.
// Here "Cmd" and "Shift" give Control and Shift, and "O" gives the key. An empty text gives an
// empty sequence, meaning no shortcut.
QKeySequence ShortcutFromText(const QString& text) {
  if (text.isEmpty()) return {};
  const QStringList words = text.split(QLatin1Char('+'));
  Qt::KeyboardModifiers modifiers;
  // Stops one short of the end, so the key itself is never taken for a modifier. Qt shows
  // ControlModifier as the Command key on macOS, which lets one table serve each platform.
  for (qsizetype i = 0; i + 1 < words.size(); ++i) {
    if (words[i] == QLatin1String("Cmd"))
      modifiers |= Qt::ControlModifier;
    else if (words[i] == QLatin1String("Shift"))
      modifiers |= Qt::ShiftModifier;
  }
  const QString key = words.last();
  if (key == QLatin1String("Del")) return QKeySequence(QKeyCombination(modifiers, Qt::Key_Delete));
  // Only the key is taken from the parsed text; the modifiers come from the loop above. The
  // emptiness test has to precede single[0], which needs at least one key.
  const QKeySequence single = QKeySequence::fromString(key, QKeySequence::PortableText);
  if (single.isEmpty()) return {};
  return QKeySequence(QKeyCombination(modifiers, single[0].key()));
}

// Qt takes a single "&" in an action's text as the mnemonic mark and shows a doubled one as "&",
// so "Sort & find" becomes "Sort && find".
QString LiteralMenuCaption(const QString& title) {
  QString caption = title;
  caption.replace(QLatin1Char('&'), QLatin1String("&&"));
  return caption;
}

QString MenuCaption(const QString& title, QChar mnemonic) {
  // Doubling comes before the mark is inserted; the other way round the mark would be doubled too
  // and shown as text.
  QString caption = LiteralMenuCaption(title);
  if (mnemonic.isNull()) return caption;
  // A word's first letter reads best; else the letter wherever it stands. A translation without
  // the letter goes without a mnemonic rather than taking a sibling's.
  qsizetype at = -1;
  // "Save as" with 'A' first notes the a at 1, then finds the a at 5 after a space and stops,
  // giving "Save &as". "Close window" with 'L' has no word starting with l, so the one at 1 is
  // used: "C&lose window". Case is ignored.
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i].toCaseFolded() != mnemonic.toCaseFolded()) continue;
    const bool wordStart = i == 0 || !caption[i - 1].isLetterOrNumber();
    if (wordStart) {
      at = i;
      break;
    }
    // Keeps the first match inside a word as the fallback; later ones do not replace it.
    if (at < 0) at = i;
  }
  if (at >= 0) caption.insert(at, QLatin1Char('&'));
  return caption;
}

// Undoes MenuCaption: "Sort && &find" gives "Sort & find".
QString CaptionWithoutMnemonic(const QString& caption) {
  QString shown;
  shown.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // Skips one "&" and copies whatever follows, so a pair leaves one "&" and a mark leaves its
    // letter. A lone "&" at the very end has nothing after it and is kept.
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    shown.append(caption[i]);
  }
  return shown;
}

// Returns the letter case-folded, so "&File" gives 'f', and a null QChar when nothing is marked.
// Callers comparing it with a table mnemonic such as 'F' have to fold that too.
QChar MnemonicOf(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] != QLatin1Char('&')) return caption[i + 1].toCaseFolded();
    // Steps over the second half of a doubled "&"; otherwise, in "A &&B", it would be read as a
    // mark on B.
    ++i;
  }
  return {};
}

}  // namespace Menus
