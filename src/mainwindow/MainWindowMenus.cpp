// The main window's part in the menu bar: its handlers of menu items by name and its own
// enabling step.
#include <QApplication>
#include <QStackedWidget>

#include "app/App.h"
#include "app/menus/MenuEnabling.h"
#include "app/menus/MenuWindows.h"
#include "app/menus/OpenWindows.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/FileNotice.h"
#include "data/preferences/Preferences.h"
#include "datawindows/FirstAidWindow.h"
#include "mainwindow/MainWindow.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Host.h"
#include "ui/DateTexts.h"
#include "ui/Openers.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"

namespace {

using Handler = bool (MainWindow::*)();

// Maps an item's name to a member function pointer. The pointer holds no window, so one table
// serves each MainWindow and the caller supplies the object, as HandleMenuCommand does with this.
// A new item needs its row here, or a place among the register's commands, before HasMenuHandler
// and HandleMenuCommand know it.
const QHash<QString, Handler>& handlers() {
  // Built on the first call and kept until the program ends, which is why a reference to it can be
  // returned. A name listed twice would keep only one of its handlers, with no error.
  static const QHash<QString, Handler> table = {
      {QStringLiteral("FileNewTransaction"), &MainWindow::_FileNewTransaction_Action},
      {QStringLiteral("FileDirectConnectCoinwickConnect"),
       &MainWindow::_FileDirectConnectCoinwickConnect_Action},
      {QStringLiteral("FileFirstAid"), &MainWindow::_FileFirstAid_Action},
      {QStringLiteral("FileSaveAs"), &MainWindow::_FileSaveAs_Action},
      {QStringLiteral("FileSaveReport"), &MainWindow::_FileSaveReport_Action},
      {QStringLiteral("FileExportCSV"), &MainWindow::_FileExportCSV_Action},
      {QStringLiteral("FileExportPDF"), &MainWindow::_FileExportPDF_Action},
      {QStringLiteral("FilePrint"), &MainWindow::_FilePrint_Action},
      {QStringLiteral("ToolsCurrencies"), &MainWindow::_ToolsCurrencies_Action},
      {QStringLiteral("ToolsDirectConnectSetup"), &MainWindow::_ToolsDirectConnectSetup_Action},
      {QStringLiteral("ToolsCoinwickConnectSetup"), &MainWindow::_ToolsCoinwickConnectSetup_Action},
      {QStringLiteral("ToolsCoinwickCloud"), &MainWindow::_ToolsCoinwickCloud_Action},
      {QStringLiteral("ViewSidebarAccounts"), &MainWindow::_ViewSidebarAccounts_Action},
      {QStringLiteral("ViewTodaysBalance"), &MainWindow::_ViewTodaysBalance_Action},
      {QStringLiteral("ViewRegister"), &MainWindow::_ViewRegister_Action},
      {QStringLiteral("EditAccount"), &MainWindow::_EditAccount_Action},
      {QStringLiteral("GoToWebsiteAccount"), &MainWindow::_GoToWebsiteAccount_Action},
      {QStringLiteral("GoToWebsiteReminder"), &MainWindow::_GoToWebsiteReminder_Action},
      {QStringLiteral("CreateReminderFromTransaction"),
       &MainWindow::_CreateReminderFromTransaction_Action},
      {QStringLiteral("EditReminder"), &MainWindow::_EditReminder_Action},
      {QStringLiteral("FileAttachment"), &MainWindow::_FileAttachment_Action},
      {QStringLiteral("EditMarkCleared"), &MainWindow::_EditMarkCleared_Action},
      {QStringLiteral("EditMarkUncleared"), &MainWindow::_EditMarkUncleared_Action},
      {QStringLiteral("FutureTransactionsHide"), &MainWindow::_FutureTransactionsHide_Action},
      {QStringLiteral("FutureTransactionsNext30"), &MainWindow::_FutureTransactionsNext30_Action},
      {QStringLiteral("FutureTransactionsNext60"), &MainWindow::_FutureTransactionsNext60_Action},
      {QStringLiteral("FutureTransactionsNext90"), &MainWindow::_FutureTransactionsNext90_Action},
      {QStringLiteral("WindowMinimize"), &MainWindow::_WindowMinimize_Action},
      {QStringLiteral("WindowZoom"), &MainWindow::_WindowZoom_Action},
      {QStringLiteral("WindowOverview"), &MainWindow::_WindowOverview_Action},
      {QStringLiteral("WindowAccounts"), &MainWindow::_WindowAccounts_Action},
      {QStringLiteral("WindowReminders"), &MainWindow::_WindowReminders_Action},
      {QStringLiteral("WindowBudget"), &MainWindow::_WindowBudget_Action},
      {QStringLiteral("WindowReports"), &MainWindow::_WindowReports_Action},
      {QStringLiteral("WindowInvoices"), &MainWindow::_WindowInvoices_Action},
  };
  return table;
}

}  // namespace

// Asks the same two sources that HandleMenuCommand dispatches from. Only the name counts, not the
// state of the window: FileNewTransaction answers true on every page, though its handler acts on
// the register page alone.
bool MainWindow::HasMenuHandler(const QString& name) const {
  return handlers().contains(name) || HasRegisterCommand(name);
}

// Tries three routes in a fixed order: the copy of a shown report, the register's commands, then
// the table. The result tells whether the item was taken, and a name that no route knows gives
// false.
bool MainWindow::HandleMenuCommand(const QString& name) {
  // A false from CopyShownReport does not end the search: EditCopy then goes on to the register's
  // commands like any other name.
  if (name == QLatin1String("EditCopy") && CopyShownReport()) return true;
  // The register's answer is final. If it knows the name but returns false, the table is not
  // tried, so a table row of the same name would never run from here.
  if (HasRegisterCommand(name)) return RunRegisterCommand(name);
  // For a name without a row, value() gives a null member pointer and adds nothing to the shared
  // table.
  const Handler handler = handlers().value(name);
  // The null test has to come first, because calling through a null member pointer is undefined;
  // an unknown name stops here with false.
  return handler && (this->*handler)();
}

void MainWindow::EnableMenuItems(const Platform::MenuItems& items) {
  Event_EnableMenuItems(items);
  // The sidebar list's own step, which runs after the window's.
  if (ShortcutsList->hasFocus()) ShortcutsList_EnableMenuItems(items);
}

void MainWindow::reportNotAvailable(const QString& what) const { Menus::ReportNotAvailable(what); }

// ---- File ------------------------------------------------------------------------------------

bool MainWindow::_FileNewTransaction_Action() {
  // On any other page the item does nothing, yet it still counts as handled.
  if (CurrentPage == PageNavigation::kRegister) PushNewTxButton();
  return true;
}

bool MainWindow::_FileDirectConnectCoinwickConnect_Action() {
  // Its downloads refill the registers: an entry being typed is asked about before its window
  // opens, as the other imports ask.
  if (!UI::SettleEveryInlineWindowFirst()) return true;
  // Reached only once the entries are settled. When they are not, the early return above is also
  // true: the command was taken, and it ended without opening the window.
  UI::OpenImportDirectConnectCoinwickConnectWindow();
  return true;
}

// The database is tested again after the window returns instead of being held in a pointer from
// before, so a file closed in the meantime is not dereferenced. Only a result of 0 sends the
// notice; any other leaves the workspaces untold.
bool MainWindow::_FileFirstAid_Action() {
  if (!app().MainDatabase) return true;
  // Whatever First Aid mended is the file's, for every workspace on it.
  if (Menus::OpenMenuWindow(new winFirstAid(), true, false) == 0 && app().MainDatabase)
    Data::tellWholeFileChanged(*app().MainDatabase, true);
  return true;
}

// As in the export and print handlers below, true means that the item was taken, not that anything
// was saved: the outcome of the call is not passed on.
bool MainWindow::_FileSaveReport_Action() {
  OpenSaveReport();
  return true;
}

bool MainWindow::_FileExportCSV_Action() {
  FileExportCSVMenuHandler();
  return true;
}

bool MainWindow::_FileExportPDF_Action() {
  HandleExportPDF();
  return true;
}

bool MainWindow::_FilePrint_Action() {
  HandlePrint();
  return true;
}

// ---- Tools -----------------------------------------------------------------------------------

bool MainWindow::_ToolsCurrencies_Action() {
  // Any way of closing the currencies counts as done; one only brought to the front does not.
  const std::optional<qint64> result =
      Menus::OpenMenuWindow(QStringLiteral("CurrencyWindow"), Strings::kCurrencies(), true, true);
  // An empty result must be ruled out before it is dereferenced. With a result of 0 and an open
  // file the change is told; with an empty result, or with no file, nothing is sent.
  if (result && *result == 0 && app().MainDatabase)
    Data::tellWholeFileChanged(*app().MainDatabase, true);
  return true;
}

bool MainWindow::_ToolsDirectConnectSetup_Action() {
  UI::OpenDirectConnectSetupWindow();
  return true;
}

bool MainWindow::_ToolsCoinwickConnectSetup_Action() {
  UI::OpenCoinwickConnectSetupWindow();
  return true;
}

bool MainWindow::_ToolsCoinwickCloud_Action() {
  UI::OpenCoinwickCloudWindow(false);
  return true;
}

// ---- View ------------------------------------------------------------------------------------

bool MainWindow::_ViewSidebarAccounts_Action() {
  HandleViewSidebarAccounts();
  return true;
}

// The four future-transactions items end here. The preference is stored before the refresh, so a
// register that reads it while refilling finds the new value. It is not a member of the window,
// but only this window's register is refreshed, and on another page the choice is just stored.
bool MainWindow::setFutureTransactions(qint64 setting) {
  Preferences::ShowFutureTransactions = setting;
  if (CurrentPage == PageNavigation::kRegister) RefreshRegister();
  return true;
}

// The argument is a code, not a number of days: 0 hides, and 1, 2 and 3 stand for 30, 60 and 90,
// so the 60-day item passes 2.
bool MainWindow::_FutureTransactionsHide_Action() { return setFutureTransactions(0); }
bool MainWindow::_FutureTransactionsNext30_Action() { return setFutureTransactions(1); }
bool MainWindow::_FutureTransactionsNext60_Action() { return setFutureTransactions(2); }
bool MainWindow::_FutureTransactionsNext90_Action() { return setFutureTransactions(3); }

// ---- Window ----------------------------------------------------------------------------------

bool MainWindow::_WindowMinimize_Action() {
  showMinimized();
  return true;
}

bool MainWindow::_WindowZoom_Action() {
  // Zoom toggles, as the title bar's button does.
  if (isMaximized())
    showNormal();
  else
    showMaximized();
  return true;
}

// This and the five handlers after it differ only in the page code. EnabledItems lists all six
// names whichever page is shown, once the page is neither 0 nor -1 and no service progress window
// is in front, so a handler can be called for the page already on view.
bool MainWindow::_WindowOverview_Action() {
  SwitchPage(PageNavigation::kOverview, -1, -1, false);
  return true;
}

bool MainWindow::_WindowAccounts_Action() {
  SwitchPage(PageNavigation::kAccounts, -1, -1, false);
  return true;
}

bool MainWindow::_WindowReminders_Action() {
  SwitchPage(PageNavigation::kReminders, -1, -1, false);
  return true;
}

bool MainWindow::_WindowBudget_Action() {
  SwitchPage(PageNavigation::kBudget, -1, -1, false);
  return true;
}

bool MainWindow::_WindowReports_Action() {
  SwitchPage(PageNavigation::kReports, -1, -1, false);
  return true;
}

bool MainWindow::_WindowInvoices_Action() {
  SwitchPage(PageNavigation::kInvoices, -1, -1, false);
  return true;
}
