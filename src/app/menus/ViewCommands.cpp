// App's handlers of the View menu's register and sidebar settings: date range, hidden rows,
// the downloaded-only filter, sort direction, column order, the sidebar and its balances. Each
// changes the setting in memory and brings the main windows up to date.
#include <QDateTime>

#include "app/App.h"
#include "app/MainWindowBase.h"
#include "app/menus/MenuWindows.h"
#include "app/menus/OpenWindows.h"
#include "data/preferences/Preferences.h"
#include "platform/services/Clock.h"
#include "platform/services/Yield.h"
#include "ui/DatePrompts.h"
#include "ui/PageCodes.h"
#include "ui/dialogs/ColumnOrderWindow.h"
#include "ui/register/ColumnOrderFollower.h"

namespace {

// Every main window on the register page shows it again with the current settings; the others
// use them when they next show a register.
void refreshRegisters() {
  const auto windows = app().MainWindows;
  for (const auto& w : windows) {
    if (w && w->CurrentPage == PageNavigation::kRegister) w->RefreshWindowContents(false, true);
    Platform::yieldToBackground();
  }
}

bool setRange(qint64 code) {
  Preferences::RegisterTxRange = code;
  refreshRegisters();
  return true;
}

bool toggle(bool& setting) {
  setting = !setting;
  refreshRegisters();
  return true;
}

// The cleared or reconciled rows shown or hidden: by the register's own mask where it can, else
// by a refresh as for any other setting.
bool toggleHidden(bool& setting) {
  setting = !setting;
  const auto windows = app().MainWindows;
  for (const auto& w : windows) {
    if (w && w->CurrentPage == PageNavigation::kRegister && !w->ShowRegisterHiddenStatuses())
      w->RefreshWindowContents(false, true);
    Platform::yieldToBackground();
  }
  return true;
}

bool setDirection(bool descending) {
  Preferences::RegisterSortDescending = descending;
  const auto windows = app().MainWindows;
  for (const auto& w : windows) {
    if (w && w->CurrentPage == PageNavigation::kRegister)
      w->SortRegister(Preferences::RegisterSortColumn, descending);
    Platform::yieldToBackground();
  }
  return true;
}

}  // namespace

bool App::_ViewAllTransactions_Action() { return setRange(0); }
bool App::_ViewThisWeeksTransactions_Action() { return setRange(4); }
bool App::_ViewThisMonthsTransactions_Action() { return setRange(1); }
bool App::_ViewThisYearsTransactions_Action() { return setRange(2); }
bool App::_ViewLast12Months_Action() { return setRange(8); }

bool App::_ViewCustomDateRange_Action() {
  const QDateTime now = Platform::Clock::now();
  // The defaults stay stored even when the dialog is cancelled.
  if (!Preferences::RegisterTxRangeStartDate.isValid())
    Preferences::RegisterTxRangeStartDate = now.date();
  if (!Preferences::RegisterTxRangeEndDate.isValid())
    Preferences::RegisterTxRangeEndDate = now.date();
  QDateTime start(Preferences::RegisterTxRangeStartDate, now.time());
  QDateTime end(Preferences::RegisterTxRangeEndDate, now.time());
  if (!UI::OpenDateRangeWindow(start, end)) return true;
  Preferences::RegisterTxRangeStartDate = start.date();
  Preferences::RegisterTxRangeEndDate = end.date();
  return setRange(3);
}

bool App::_ViewHideClearedTransactions_Action() {
  return toggleHidden(Preferences::RegisterHideCleared);
}

bool App::_ViewHideReconciledTransactions_Action() {
  return toggleHidden(Preferences::RegisterHideReconciled);
}

bool App::_ViewOnlyDownloaded_Action() { return toggle(Preferences::OnlyDownloadedTransactions); }

bool App::_ViewSortAscending_Action() { return setDirection(false); }
bool App::_ViewSortDescending_Action() { return setDirection(true); }

bool App::_ViewColumnOrder_Action() {
  // 1 also when an open column-order window came to the front instead.
  if (Menus::OpenMenuWindow(new ColumnOrderWindow(), true, true) != 0) return true;
  refreshRegisters();
  // The reconcile windows list their transactions in the new order.
  for (QWidget* w : Menus::OpenWindowsFrontToBack()) {
    if (auto* follower = dynamic_cast<UI::ColumnOrderFollower*>(w)) follower->ColumnOrderChanged();
    Platform::yieldToBackground();
  }
  return true;
}

bool App::_ViewHideSidebar_Action() {
  // Without a current main window there is no sidebar to read: nothing changes.
  if (!MainWindowPointer) return true;
  Preferences::HideSidebar = MainWindowPointer->SidebarVisible();
  const auto windows = MainWindows;
  for (const auto& w : windows) {
    if (w) w->HideSidebar(false);
    Platform::yieldToBackground();
  }
  return true;
}

bool App::_ViewHideBalances_Action() {
  Preferences::HideSidebarBalances = !Preferences::HideSidebarBalances;
  const auto windows = MainWindows;
  for (const auto& w : windows) {
    if (w) w->PopulateShortcutsList();
    Platform::yieldToBackground();
  }
  return true;
}
