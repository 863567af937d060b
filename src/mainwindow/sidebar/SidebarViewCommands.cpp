// The commands that change how the sidebar and the account figures are shown (hiding the
// sidebar, choosing its accounts, today's balance), and those that act on the account selected
// on the accounts page: its register, its editor, its website, its attachments, and a new
// account.
#include <QPointer>
#include <QStackedWidget>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "core/text/WebAddress.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "entities/AccountWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/AccountsPage.h"
#include "mainwindow/sidebar/SidebarAccountsWindow.h"
#include "platform/anchors/AnchorLayout.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "platform/shapes/Shapes.h"
#include "platform/splitter/WindowSplitter.h"
#include "platform/statusbar/StatusBar.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"

void MainWindow::HideSidebar(bool) {
  const int width = centralWidget()->width();
  Platform::AnchorLayout* layout = WindowLayout();
  if (Preferences::HideSidebar) {
    ShortcutsList->hide();
    rectButtons->hide();
    NavShortcutsSplitter->hide();
    layout->SetCurrentGeometry(MainPanel, QRect(0, MainPanel->y(), width, MainPanel->height()));
    layout->SetCurrentGeometry(StatusBar1, QRect(0, StatusBar1->y(), width, StatusBar1->height()));
    layout->SetCurrentGeometry(NavigationRect,
                               QRect(0, NavigationRect->y(), width, NavigationRect->height()));
  } else {
    // The page area starts where the sidebar ends, as the window's design has it: the page
    // panel and the navigation bar at the list's right edge, the status bar at the splitter's,
    // which is drawn over the panel's edge. Neither the splitter nor the list's width changes,
    // so the sidebar comes back as wide as it was.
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
  ResizeOverviewScreen();
  // The overview shown takes the new width; one not shown is filled when it is shown (at a
  // window's set-up, before its sidebar has summed the balances the overview reads). Without an
  // open file there is nothing to recompute.
  if (app().MainDatabase && CurrentPage == PageNavigation::kOverview) RefreshOverviewPage(false);
  const auto* reportPanel = findChild<QStackedWidget*>(QStringLiteral("ReportPanel"));
  if (CurrentPage == PageNavigation::kReports && reportPanel && reportPanel->currentIndex() == 2)
    RedrawReportChart();
}

void MainWindow::HandleViewSidebarAccounts() {
  auto* chooser = new winChooseSidebarAccounts();
  const QPointer<winChooseSidebarAccounts> owned(chooser);
  const qint64 answer = UI::OpenWindow(chooser, true, false, nullptr);
  delete owned.data();
  if (answer != 0) return;
  const auto windows = app().MainWindows;
  for (const auto& w : windows) {
    if (w) w->RefreshWindowContents(true, false);
    Platform::yieldToBackground();
  }
}

bool MainWindow::_ViewTodaysBalance_Action() {
  Preferences::ShowTodaysBalance = !Preferences::ShowTodaysBalance;
  const auto windows = app().MainWindows;
  for (const auto& base : windows) {
    auto* w = qobject_cast<MainWindow*>(base.data());
    if (!w) continue;
    w->PopulateShortcutsList();
    if (w->CurrentPage == PageNavigation::kAccounts && w->CurrentAccountID() == -1)
      w->PopulateAccountList();
    if (w->CurrentPage == PageNavigation::kOverview) w->RefreshOverviewPage(false);
    Platform::yieldToBackground();
  }
  return true;
}

bool MainWindow::_ViewRegister_Action() {
  if (accountsPage()) accountsPage()->ViewAccountButton->Push();
  return true;
}

bool MainWindow::_EditAccount_Action() {
  if (accountsPage()) accountsPage()->EditAccountButton->Push();
  return true;
}

bool MainWindow::_GoToWebsiteAccount_Action() {
  Data::CWDatabase* db = app().MainDatabase.get();
  const std::optional<qint64> id =
      accountsPage() ? accountsPage()->SelectedAccountId() : std::nullopt;
  if (!db || !id || *id <= 0) return true;
  const QString website = db->GetAccountWebsite(*id);
  // Only a web address opens; a stored text of any other scheme is refused.
  if (!website.trimmed().isEmpty() && !WebAddress::Open(website)) Platform::beep();
  return true;
}

void MainWindow::NewAccountAction() { Entities::EditAccountsInTurn(-1); }

void MainWindow::OpenAccountAttachments() {
  AccountsPage* page = accountsPage();
  const std::optional<qint64> id = page ? page->SelectedAccountId() : std::nullopt;
  // A folder or total row stands for no account: files attached there would belong to nothing.
  if (!id || *id <= 0) {
    Platform::msgBox(Strings::kNoItemIsSelected());
    return;
  }
  const int row = page->AccountsList->ListIndex();
  ShowAttachments(*id, 0);
  if (row < page->AccountsList->RowCount()) page->AccountsList->ListIndex(row);
}
