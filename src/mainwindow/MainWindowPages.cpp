// The main window's page switching with its history and tab marks, refresh, title, sidebar
// hiding and badges.
#include <QFileInfo>
#include <QStackedWidget>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/BudgetTitle.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/badge/Badge.h"
#include "platform/services/Host.h"
#include "platform/shapes/Shapes.h"
#include "platform/splitter/WindowSplitter.h"
#include "platform/statusbar/StatusBar.h"
#include "platform/timer/Timer.h"
#include "ui/AppShell.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"

bool MainWindow::IsBlackMode() const { return UI::shell().IsBlackMode(); }

MainWindow* MainWindow::Current() {
  return qobject_cast<MainWindow*>(app().MainWindowPointer.data());
}


void MainWindow::HideSidebar(bool) {
  const int width = centralWidget()->width();
  const bool hide = Preferences::HideSidebar;
  Platform::AnchorLayout* layout = WindowLayout();
  if (hide) {
    if (ShortcutsList->isVisible() || !ShortcutsList->isHidden())
      mSidebarWidth = ShortcutsList->width();
    ShortcutsList->hide();
    rectButtons->hide();
    NavShortcutsSplitter->hide();
    layout->SetCurrentGeometry(MainPanel, QRect(0, MainPanel->y(), width, MainPanel->height()));
    layout->SetCurrentGeometry(StatusBar1, QRect(0, StatusBar1->y(), width, StatusBar1->height()));
    layout->SetCurrentGeometry(NavigationRect,
                               QRect(0, NavigationRect->y(), width, NavigationRect->height()));
  } else {
    // The page area starts where the sidebar ends, as the design has it: the page panel and the
    // navigation bar at the sidebar's right edge, the status bar at the splitter's.
    const int left = ShortcutsList->width();
    layout->SetCurrentGeometry(MainPanel,
                               QRect(left, MainPanel->y(), width - left, MainPanel->height()));
    layout->SetCurrentGeometry(
        NavigationRect, QRect(left, NavigationRect->y(), width - left, NavigationRect->height()));
    const int bar = NavShortcutsSplitter->x();
    layout->SetCurrentGeometry(StatusBar1,
                               QRect(bar, StatusBar1->y(), width - bar, StatusBar1->height()));
    ShortcutsList->show();
    rectButtons->show();
    NavShortcutsSplitter->show();
    NavShortcutsSplitter->raise();
  }
  PlaceBudgetTitle();
}

void MainWindow::PlaceBudgetTitle() {
  // Computed whole, then truncated: 1111 / 2 - 478 / 2 + 220 / 2 is 426.5, placed at 426.
  const int left = int(centralWidget()->width() / 2.0 - ccBudgetTitle1->width() / 2.0 +
                       MainPanel->x() / 2.0);
  WindowLayout()->SetCurrentGeometry(
      ccBudgetTitle1,
      QRect(left, ccBudgetTitle1->y(), ccBudgetTitle1->width(), ccBudgetTitle1->height()));
}

void MainWindow::NewAccountAction() { reportNotAvailable(Strings::kNewAccount()); }

bool MainWindow::SidebarVisible() const { return !ShortcutsList->isHidden(); }

void MainWindow::PushNewTxButton() {
  if (NewTxButton)
    NewTxButton->Push();
  else
    reportNotAvailable(Strings::kNewTransaction());
}

