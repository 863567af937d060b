// The main window's page switching with its history and tab marks, refresh, title, sidebar
// hiding and badges.
#include <QFileInfo>
#include <QStackedWidget>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/BudgetTitle.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/badge/Badge.h"
#include "platform/services/Host.h"
#include "platform/shapes/Shapes.h"
#include "platform/splitter/WindowSplitter.h"
#include "platform/statusbar/StatusBar.h"
#include "platform/timer/Timer.h"
#include "ui/AppShell.h"
#include "ui/OpenerWindows.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"

namespace {

QColor rgb(QRgb value) { return QColor(value); }

}  // namespace

bool MainWindow::IsBlackMode() const { return UI::shell().IsBlackMode(); }

MainWindow* MainWindow::Current() {
  return qobject_cast<MainWindow*>(app().MainWindowPointer.data());
}

void MainWindow::SwitchPage(qint64 page, qint64 id, qint64 id2, bool fromHistory) {
  // Without an open data file only the empty page exists, however a page is asked for (a tab,
  // the history, a menu command): a file page would enable the file's commands against none.
  if (page > 0 && !app().MainDatabase) {
    if (CurrentPage <= 0) return;
    page = -1;
    id = -1;
  }
  CurrentPage = page;
  CurrentAccountID = id;
  MainPanel->setCurrentIndex(page >= 0 && page < kPageCount ? int(page) : 0);
  if (!fromHistory) {
    PageHistory.append({id, page, id2});
    ++HistoryIndex;
  }
  static const int kTabOfPage[] = {-1, 1, 3, 2, 0, 0, 4, 5};
  if (page >= 1 && page < kPageCount) SetNavTab(kTabOfPage[page]);
  if (page == 4) {
    registerPage()->PageShown(id);
    RefreshRegister();
  }
  if (page == 2) reportsPage()->PageShown(id2);
  UpdateWindowTitle(QString());
  // Until a welcome window can stand in for it, the empty page keeps the main window on
  // screen: the program never runs without a visible window.
  if (page == 0 && !UI::openerWindows().WelcomeWindow && isHidden()) show();
}

void MainWindow::RefreshWindowContents(bool refillSidebar, bool refreshPage) {
  if (refillSidebar && CurrentPage != 0 && CurrentPage != -1) PopulateShortcutsList();
  if (refreshPage) SwitchPage(CurrentPage, CurrentAccountID, -1, false);
}

void MainWindow::PopulateShortcutsList() {
  // The sidebar's rows come with the accounts list and the sidebar tree; until they do, the list
  // stays empty and takes its columns.
  ShortcutsList->ColumnCount(2);
  ShortcutsList->ColumnWidths(QStringLiteral("65%,35%"));
  ShortcutsList->ColumnAlignment(1, 2);
  ShortcutsList->ColumnAlignmentOffset(1, -6);
}

void MainWindow::RefreshRegister() {
  // The register page fills its list here once it has one.
}

void MainWindow::SetNavTab(qint64 tab) {
  if (tab < 0 || tab > 5) return;
  const QColor bar = NavigationRect->FillColor();
  for (int t = 0; t <= 5; ++t) {
    if (t == tab) {
      NavTabLabel(t)->TextColor(rgb(0xFFFFFF));
      NavTabRect(t)->FillColor(rgb(0x006FF5));
    } else {
      NavTabLabel(t)->TextColor(rgb(0x333333));
      NavTabRect(t)->FillColor(bar);
    }
  }
  for (int t = 0; t <= 5; ++t)
    if (t != tab && IsBlackMode()) NavTabLabel(t)->TextColor(rgb(0xFFFFFF));
}

void MainWindow::UpdateWindowTitle(const QString& text) {
  if (!text.isEmpty()) mTitleText = text;
  QString name;
  if (const auto& db = app().MainDatabase) {
    name = QFileInfo(db->DatabaseFile()).fileName();
    const qsizetype at = name.indexOf(QStringLiteral(".cwd"), 0, Qt::CaseInsensitive);
    if (at >= 0) name.remove(at, 4);
  }
  // Without a file the title is the program's name alone.
  QString title = name.isEmpty() ? QStringLiteral("Coinwick 2025")
                                 : name + QStringLiteral(" - Coinwick 2025");
  const QString version = app().applicationVersion();
  if (version.contains(QLatin1String("Pre-Release")))
    title += QStringLiteral(" - ") + version + QStringLiteral(" (FOR INTERNAL USE ONLY)");
  const auto windows = app().MainWindows;
  if (windows.size() >= 2) {
    for (qsizetype i = 0; i < windows.size(); ++i) {
      if (windows[i] == this) {
        title += QStringLiteral(" - Workspace ") + QString::number(i + 1);
        break;
      }
    }
  }
  if (title.compare(windowTitle(), Qt::CaseInsensitive) != 0) setWindowTitle(title);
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

void MainWindow::UpdateBadges() {
  for (Platform::Badge* badge : {BadgeReminder, BadgeInvoice}) {
    badge->hide();
    badge->Active(false);
  }
  if (CurrentPage == 1) BadgeReminder->Active(true);
  if (CurrentPage == 6) BadgeInvoice->Active(true);
  // The counts of due reminders and invoices come with the reminders and invoices pages; with
  // nothing counted both badges stay hidden.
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

void MainWindow::HandleViewSidebarAccounts() { reportNotAvailable(Strings::kSidebarAccounts()); }

bool MainWindow::SidebarVisible() const { return !ShortcutsList->isHidden(); }

void MainWindow::PushNewTxButton() {
  if (NewTxButton)
    NewTxButton->Push();
  else
    reportNotAvailable(Strings::kNewTransaction());
}

void MainWindow::SortRegister(qint64, bool) {
  // The register page sorts its list here once it has one.
}
