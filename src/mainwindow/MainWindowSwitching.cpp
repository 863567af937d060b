// The main window's page switch, the one way its page changes: the empty pages, the history,
// the last account, the title, the tab, the budget choice, the page's own set-up and the common
// tail (panel, focus, sidebar bar, status bar). Also the common refresh and the tab marks.
#include <QScopedValueRollback>
#include <QStackedWidget>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/BudgetPage.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/shapes/Shapes.h"
#include "platform/splitter/WindowSplitter.h"
#include "ui/AmountFormat.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"

using namespace PageNavigation;

void MainWindow::SwitchPage(qint64 page, qint64 id, qint64 id2, bool fromHistory) {
  // Without an open data file only the empty page exists, however a page is asked for (a tab,
  // the history, a menu command): a file page would enable the file's commands against none.
  if (IsFilePage(page) && !app().MainDatabase) {
    if (CurrentPage <= 0) return;
    page = kNoPage;
    id = -1;
  }

  CloseReportPopups();

  if (!IsFilePage(page)) {
    showEmptyPage(page);
    return;
  }

  if (!fromHistory) {
    cHistory entry;
    entry.Page = page;
    entry.AccountID = id;
    entry.ReportID = id2;
    Record(PageHistory, HistoryIndex, entry);
  }

  // Only a window that comes to show another page comes to the front: the page shown again
  // (a refresh after an import or a print run) never lifts it over a window in front of it.
  if (isHidden() || page != CurrentPage) {
    show();
    raise();
  }
  if (MainPanel->isHidden()) MainPanel->show();

  CurrentPage = page;
  registerPage()->SetAccount(id);
  Data::CWDatabase* db = app().MainDatabase.get();
  if (id != -1)
    db->SQLExecuteSafe(QStringLiteral("UPDATE Hollenmark SET LastAccountId = ? WHERE ID = 1"), {id},
                       Data::CommitFlag::Yes);

  UpdateWindowTitle(QString());
  UI::CloseInlineWindows(this);
  if (!mInitialized) mOldTop = NavigationRect->y();
  SetNavTab(TabOfPage(page));
  mInitialized = true;

  if (page == kBudget || page == kOverview) ChooseBudget();
  setUpPage(page, id2);

  // The common tail.
  MainPanel->setCurrentIndex(int(CurrentPage));
  if (CurrentPage == kRegister && registerPage()->RegisterList)
    registerPage()->RegisterList->setFocus();
  else if (CurrentPage == kBudget && budgetPage()->BudgetList)
    budgetPage()->BudgetList->setFocus();
  ShortcutsList->InvalidateCell(-1, -1);
  UpdateStatusBar();
}

qint64 MainWindow::CurrentAccountID() const {
  const RegisterPage* page = registerPage();
  return page ? page->Account() : -1;
}

void MainWindow::SetCurrentAccountID(qint64 id) {
  if (RegisterPage* page = registerPage()) page->SetAccount(id);
}

void MainWindow::showEmptyPage(qint64 page) {
  MainPanel->setCurrentIndex(0);
  if (page != kStartPage) {
    hide();
    CurrentPage = kNoPage;
    MainPanel->hide();
    UpdateWindowTitle(QString());
    return;
  }
  // The reset switches this window to the empty page itself; a refused reset leaves the
  // window with its file, page and history as they were.
  if (!app().ResetApp(false)) return;
  hide();
  CurrentPage = kStartPage;
  MainPanel->show();
  UpdateWindowTitle(QString());
  if (const auto welcome =
          UI::windowOpeners().Find<UI::MakeWindow>(QStringLiteral("WelcomeWindow"))) {
    if (QWidget* w = welcome()) UI::OpenWindow(w, false, false, nullptr);
  }
  // Until a welcome window stands in for it, the empty page keeps the main window on screen:
  // the program never runs without a visible window.
  if (!UI::windowOpeners().Contains(QStringLiteral("WelcomeWindow")) && isHidden()) show();
}

void MainWindow::ChooseBudget() {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (CurrentBudgetId == -1) {
    Data::RecordSetPtr rs =
        db->SQLSelectSafe(QStringLiteral("SELECT BudgetId FROM Hollenmark WHERE ID = 1"));
    if (rs && rs->RecordCount() > 0)
      CurrentBudgetId = rs->Field(QStringLiteral("BudgetId")).IntegerValue();
  }
  Data::RecordSetPtr rs =
      db->SQLSelectSafe(QStringLiteral("SELECT ID FROM Budgets WHERE ID = ?"), {CurrentBudgetId});
  if (rs && rs->RecordCount() > 0) return;
  CurrentBudgetId = -1;
  // The fallback is the oldest budget, the same one every time.
  rs = db->SQLSelectSafe(QStringLiteral("SELECT ID FROM Budgets ORDER BY ID LIMIT 1"));
  if (rs && rs->RecordCount() > 0) CurrentBudgetId = rs->Field(QStringLiteral("ID")).IntegerValue();
}

void MainWindow::setUpPage(qint64 page, qint64 reportId) {
  // A page splitter left beyond a narrowed window comes back to its minimum.
  auto keepSplitterInside = [this](Platform::WindowSplitter* splitter) {
    if (splitter && width() < SplitterWindowPosition(splitter))
      SetSplitterWindowPosition(splitter, splitter->MinAfterArea);
  };
  switch (page) {
    case kOverview:
      ResizeOverviewScreen();
      RefreshOverviewPage(false);
      PopulateOverviewPage();
      break;
    case kAccounts:
      PopulateAccountList();
      break;
    case kBudget:
      budgetPage()->PopulateBudget(false, false);
      break;
    case kReminders:
      keepSplitterInside(RemindersSplitterControl());
      remindersPage()->mCalendarScrollX = 0;
      // Each showing records what became due since the last run.
      if (const auto& record = MainWindowLife::AutoRecordReminders(); record && app().MainDatabase)
        record(app().MainDatabase.get());
      remindersPage()->PopulateReminders();
      break;
    case kRegister:
      // Portfolio for an investment account, Reconcile and Forecast for one account.
      registerPage()->PageShown(CurrentAccountID());
      // A refresh of the register shown keeps what the user selected in it.
      if (mShowingPageAgain && registerPage()->ShownAccount() == CurrentAccountID())
        registerPage()->RefreshRegisterKeepingSelection();
      else
        RefreshRegister();
      break;
    case kInvoices:
      keepSplitterInside(InvoicesSplitterControl());
      invoicesPage()->PopulateInvoices();
      break;
    case kReports:
      reportsPage()->PageShown(reportId);
      if (reportId != -1) ApplySavedReport(reportId);
      break;
    default:
      break;
  }
}

void MainWindow::RefreshWindowContents(bool refillSidebar, bool refreshPage) {
  // The empty pages have nothing to refresh; above all a refresh never resets the
  // application, as entering the start page would.
  if (!IsFilePage(CurrentPage)) return;
  if (refillSidebar || refreshPage) ++mRefreshes;
  if (refillSidebar) PopulateShortcutsList();
  // A refresh shows the same page again without adding to the history.
  if (refreshPage) {
    // Showing the page again closes an open entry; what was typed in it is recorded or
    // discarded as the user answers, never dropped unasked.
    UI::SettleInlineWindows(this);
    const QScopedValueRollback again(mShowingPageAgain, true);
    SwitchPage(CurrentPage, CurrentAccountID(), -1, true);
  }
}

void MainWindow::SetNavTab(qint64 tab) {
  if (tab < 0 || tab > 5) return;
  const QColor bar = NavigationRect->FillColor();
  for (int t = 0; t <= 5; ++t) {
    if (t == tab) {
      NavTabLabel(t)->TextColor(QColor(QRgb(0xFFFFFF)));
      NavTabRect(t)->FillColor(QColor(QRgb(0x006FF5)));
    } else {
      NavTabLabel(t)->TextColor(QColor(QRgb(0x333333)));
      NavTabRect(t)->FillColor(bar);
    }
  }
  for (int t = 0; t <= 5; ++t)
    if (t != tab && IsBlackMode()) NavTabLabel(t)->TextColor(QColor(QRgb(0xFFFFFF)));
}
