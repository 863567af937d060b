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

// Null when no main window is current or the current one is not a MainWindow, so test the result
// before use.
MainWindow* MainWindow::Current() {
  return qobject_cast<MainWindow*>(app().MainWindowPointer.data());
}

// Centres the title over the area from MainPanel's left edge to the window's right edge, which is
// why half the panel's x is added. Maximizing and restoring both call it.
void MainWindow::PlaceBudgetTitle() {
  // Computed whole, then truncated: 1111 / 2 - 478 / 2 + 220 / 2 is 426.5, placed at 426.
  const int left =
      int(centralWidget()->width() / 2.0 - ccBudgetTitle1->width() / 2.0 + MainPanel->x() / 2.0);
  WindowLayout()->SetCurrentGeometry(
      ccBudgetTitle1,
      QRect(left, ccBudgetTitle1->y(), ccBudgetTitle1->width(), ccBudgetTitle1->height()));
}

// Asks for the list's own hidden flag, so the answer holds even before the window itself is shown.
bool MainWindow::SidebarVisible() const { return !ShortcutsList->isHidden(); }

// NewTxButton may be null; the command then reports itself unavailable.
void MainWindow::PushNewTxButton() {
  if (NewTxButton)
    NewTxButton->Push();
  else
    reportNotAvailable(Strings::kNewTransaction());
}
