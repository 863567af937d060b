// App.Event_EnableMenuItems: the snapshot of what the application's enabling step reads, and
// the step applied to the menu bar.
#include <QApplication>
#include <QWidget>

#include "app/App.h"
#include "app/MainWindowBase.h"
#include "app/menus/MainMenuBar.h"
#include "app/menus/MenuEnabling.h"
#include "app/menus/OpenWindows.h"
#include "data/preferences/Preferences.h"
#include "ui/register/RegisterColumnTable.h"

namespace {

// Gathers App's state, the front window, the register preferences and the open windows into one
// value. Without a main window or a front window the matching fields keep the defaults EnableState
// gives them.
Menus::EnableState currentState(const App& a) {
  Menus::EnableState s;
  if (const MainWindowBase* w = a.MainWindowPointer.data()) {
    // Set whenever App's main window pointer is set, even while another window is in front; the
    // frontmost fields below describe the window in front.
    s.hasFrontMainWindow = true;
    s.frontMainWindowPage = w->CurrentPage;
    s.sidebarVisible = w->SidebarVisible();
  }
  QWidget* front = Menus::FrontWindow();
  if (front) {
    s.frontmostClass = QString::fromLatin1(front->metaObject()->className());
    s.frontmostHandle = WindowHandle(front);
  }
  s.shouldHideDirectConnect = a.ShouldHideDirectConnect();
  s.registerSortColumn = Preferences::RegisterSortColumn;
  s.registerSortDescending = Preferences::RegisterSortDescending;
  s.columns = UI::RegisterColumns::fromPreferences();
  s.hideReconciled = Preferences::RegisterHideReconciled;
  s.hideCleared = Preferences::RegisterHideCleared;
  s.onlyDownloaded = Preferences::OnlyDownloadedTransactions;
  s.hideSidebarBalances = Preferences::HideSidebarBalances;
  s.showTodaysBalance = Preferences::ShowTodaysBalance;
  s.registerTxRange = Preferences::RegisterTxRange;
  s.showFutureTransactions = Preferences::ShowFutureTransactions;
  // No window is filtered out here: each entry carries its own visibility, and the front-to-back
  // order is kept.
  for (QWidget* w : Menus::OpenWindowsFrontToBack())
    s.windows.append({w->windowTitle(), w->isVisible(), w->width(), w->height(), WindowHandle(w)});
  return s;
}

}  // namespace

void App::Event_EnableMenuItems() {
  MainMenuBar& bar = mMenus.Bar();
  // The snapshot is complete before the bar changes, so enabling or removing items cannot alter
  // what the rules read.
  bar.ApplyApplicationStep(Menus::AppEnableMenuItems(currentState(*this)));
}
