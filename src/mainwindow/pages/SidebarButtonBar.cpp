// The main window's controls outside its pages: the sidebar's button bar (save or cloud sync,
// open, tools, customize and help), the timer that re-lays the pages out once a splitter drag
// has ended, the cloud-sync button and the reset-view link; and the creation of the pages.
//
// The design keeps the cloud-sync button and the reset-view link above the window's content,
// where nobody sees them. Here both sit at the right end of the status bar's row: the button
// while the user is signed in to the cloud service, the link while the register shows.
#include <QMenuBar>
#include <QStackedWidget>
#include <functional>

#include "app/App.h"
#include "app/Resources.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/AccountsPage.h"
#include "mainwindow/pages/BudgetPage.h"
#include "mainwindow/pages/ButtonBarRoom.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "mainwindow/pages/OverviewPage.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/prompts/Prompts.h"
#include "platform/segmented/SegmentedButton.h"
#include "platform/shapes/Shapes.h"
#include "platform/statusbar/StatusBar.h"
#include "platform/timer/Timer.h"
#include "ui/DateTexts.h"
#include "ui/Openers.h"
#include "ui/InlineEditors.h"
#include "ui/PageCodes.h"
#include "ui/WidgetPlacing.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"

using namespace Platform;

namespace {

enum ToolsItem { kCategories, kPayees, kNotes, kCalculator };
enum CustomizeItem { kSidebarAccounts, kSavedReports, kPreferences };
enum HelpItem { kHelp, kSupport, kNewsletter, kFeedback, kFacebook, kTwitter, kLinkedIn, kEmail };

}  // namespace

QWidget* MainWindow::CreatePage(int pageCode, QWidget* panel) {
  switch (pageCode) {
    case 1:
      return mRemindersPage = new RemindersPage(this, panel);
    case 2:
      return mReportsPage = new ReportsPage(this, panel);
    case 3:
      return mBudgetPage = new BudgetPage(this, panel);
    case 4:
      return mRegisterPage = new RegisterPage(this, panel);
    case 5:
      return mAccountsPage = new AccountsPage(this, panel);
    case 6:
      return mInvoicesPage = new InvoicesPage(this, panel);
    case 7:
      return mOverviewPage = new OverviewPage(this, panel);
    default:
      return new MainWindowPage(this, pageCode, panel);
  }
}

void MainWindow::buildPageControls() {
  for (int page = 0; page < kPageCount; ++page)
    static_cast<MainWindowPage*>(MainPanel->widget(page))->Build();
  // Every page's keyboard stops, the window's on it included, in reading order.
  for (int page = 0; page < kPageCount; ++page) Pages::OrderKeyboardStops(*MainPanel->widget(page));
  NewTxButton = mRegisterPage->NewTxButton;
  // The overview's cards are its page's; the window's names reach them.
  cnvBillsDue = mOverviewPage->cnvBillsDue;
  lblBillsDue = mOverviewPage->lblBillsDue;
  lstReminders = mOverviewPage->lstReminders;
  lblBillsDueSmall = mOverviewPage->lblBillsDueSmall;
  cnvBudget = mOverviewPage->cnvBudget;
  lstBudget = mOverviewPage->lstBudget;
  lblBudgetLeft = mOverviewPage->lblBudgetLeft;
  lblBudgetSmall = mOverviewPage->lblBudgetSmall;
  // The register's timers are its page's; the window's names reach them.
  SortDoneTimer = mRegisterPage->SortDoneTimer;
  SortDoneTimer2 = mRegisterPage->SortDoneTimer2;
  tmrSearch = mRegisterPage->tmrSearch;
  // The overview cards' lists show the list colours until the overview fills them.
  Pages::ApplyListColours(*lstReminders);
  Pages::ApplyListColours(*lstBudget);
  btnResetReport = mReportsPage->btnResetReport;
  // The register's search field and list follow its page title and find button.
  buildSidebarButtonBar();
}

void MainWindow::buildSidebarButtonBar() {
  QWidget* content = centralWidget();
  tmrSplitter->onAction = [this](Timer*) { tmrSplitter_Action(); };

  auto* bar = new AnchorLayout(rectButtons, QSize(220, 43));
  rectButtons->BorderWidth(0);
  rectButtonsBorder = new Rectangle(rectButtons);
  rectButtonsBorder->setObjectName(QStringLiteral("rectButtonsBorder"));
  rectButtonsBorder->FillColor(QColor(QRgb(0xFFFFFF)));
  bar->Place(rectButtonsBorder, QRect(0, 41, 220, 1), AnchorLRB);
  shortcutButtons = new SegmentedButton(rectButtons);
  shortcutButtons->setObjectName(QStringLiteral("shortcutButtons"));
  bar->Place(shortcutButtons, QRect(12, 9, 182, 24), AnchorLT);
  shortcutButtons->SelectionStyle = SegmentedButton::SelectNone;
  shortcutButtons->ButtonStyle = 1;
  shortcutButtons->setFocusPolicy(Qt::NoFocus);
  shortcutButtons->AddSegment({QString(), QIcon(Pictures::Load(QStringLiteral("save16"))), 36});
  shortcutButtons->AddSegment({QString(), QIcon(Pictures::Load(QStringLiteral("open16"))), 36});
  shortcutButtons->AddSegment({QString(), QIcon(Pictures::Load(QStringLiteral("tools16"))), 36});
  shortcutButtons->AddSegment({QString(), QIcon(Pictures::Load(QStringLiteral("gear16"))), 36});
  shortcutButtons->AddSegment({QString(), QIcon(Pictures::Load(QStringLiteral("help16"))), 36});
  shortcutButtons->ResizeSegmentsToFit();
  // Its menus open while an entry is being typed, as the menu bar's do.
  shortcutButtons->setProperty(kTakesClicksBesideInlineEntry, true);
  // So do the sidebar's rows: a folder folds beside the entry, a row that opens a page asks
  // about the entry first.
  ShortcutsList->setProperty(kTakesClicksBesideInlineEntry, true);
  // A bar narrower than its buttons shows those that fit whole; the others are listed by the
  // extension button beside them.
  shortcutMore = new SegmentedButton(rectButtons);
  shortcutMore->setObjectName(QStringLiteral("shortcutMore"));
  shortcutMore->SelectionStyle = SegmentedButton::SelectNone;
  shortcutMore->ButtonStyle = 1;
  shortcutMore->setFocusPolicy(Qt::NoFocus);
  shortcutMore->resize(kShortcutMoreWidth, shortcutButtons->height());
  shortcutMore->AddSegment({QStringLiteral("»"), {}, kShortcutMoreWidth});
  shortcutMore->setProperty(kTakesClicksBesideInlineEntry, true);
  shortcutMore->hide();
  connect(shortcutMore, &SegmentedButton::Pressed, this, [this] { shortcutMore_Pressed(); });
  UI::followResizes(rectButtons, [this] { relayShortcutButtons(); });
  shortcutButtons->setMouseTracking(true);
  shortcutButtons->onMouseMove = [this](int x, int y) { shortcutButtons_MouseMove(x, y); };
  connect(shortcutButtons, &SegmentedButton::Open, this, &MainWindow::shortcutButtons_Open);
  connect(shortcutButtons, &SegmentedButton::Pressed, this, &MainWindow::shortcutButtons_Pressed);
  rectButtonsBorder1 = new Rectangle(rectButtons);
  rectButtonsBorder1->setObjectName(QStringLiteral("rectButtonsBorder1"));
  rectButtonsBorder1->FillColor(QColor(QRgb(0xFFFFFF)));
  bar->Place(rectButtonsBorder1, QRect(0, 42, 220, 1), AnchorLRB);

  lblResetView = new Label(Strings::kMissingTransactionsOrOutOfOrde(), content);
  lblResetView->setObjectName(QStringLiteral("lblResetView"));
  {
    QFont f = lblResetView->font();
    f.setUnderline(true);
    lblResetView->setFont(f);
  }
  lblResetView->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblResetView->TextColor(QColor(QRgb(0x0000FF)));
  lblResetView->setToolTip(Strings::kThisWillResetYourViewPreferenc());
  lblResetView->setAttribute(Qt::WA_TranslucentBackground);
  WindowLayout()->Place(lblResetView, QRect(571, 744, 449, 20), AnchorRight | AnchorBottom);
  lblResetView->onMouseDown = [this](int x, int y) { return lblResetView_MouseDown(x, y); };
  lblResetView->onMouseUp = [this](int x, int y) { lblResetView_MouseUp(x, y); };
  // Kept hidden: the register's status bar now fills the row it would stand in, and the
  // link would cover the cleared balance.
  lblResetView->hide();

  btnCloudSync = new MyBevelButton(QStringLiteral("Cloud Sync"), content);
  btnCloudSync->setObjectName(QStringLiteral("btnCloudSync"));
  btnCloudSync->BlueBackground = true;
  btnCloudSync->setFocusPolicy(Qt::NoFocus);
  WindowLayout()->Place(btnCloudSync, QRect(1026, 744, 80, 20), AnchorRight | AnchorBottom);
  connect(btnCloudSync, &MyBevelButton::Action, this, &MainWindow::btnCloudSync_Action);
  connect(btnCloudSync, &MyBevelButton::Open, this, &MainWindow::btnCloudSync_Open);
  btnCloudSync->hide();
  // Shown over the status bar's right end, it takes its room from the bar's texts.
  StatusBar1->KeepClearOf(btnCloudSync);
  shortcutButtons->RunOpen();
  lblResetView_Open();
}

RegisterPage* MainWindow::registerPage() const { return mRegisterPage; }
AccountsPage* MainWindow::accountsPage() const { return mAccountsPage; }
OverviewPage* MainWindow::overviewPage() const { return mOverviewPage; }
RemindersPage* MainWindow::remindersPage() const { return mRemindersPage; }
BudgetPage* MainWindow::budgetPage() const { return mBudgetPage; }
InvoicesPage* MainWindow::invoicesPage() const { return mInvoicesPage; }
ReportsPage* MainWindow::reportsPage() const { return mReportsPage; }

void MainWindow::ResizeOverviewScreen() { mOverviewPage->ResizeOverviewScreen(); }

void MainWindow::CloseReportPopups() { mReportsPage->CloseReportPopups(); }

// ---- Handlers -------------------------------------------------------------------------------

void MainWindow::shortcutButtons_Open() { shortcutButtons->setToolTip(QStringLiteral(" ")); }

QString MainWindow::ShortcutTooltipAt(int x) const {
  return ShortcutName(x <= 36 ? 0 : x <= 72 ? 1 : x <= 108 ? 2 : x <= 144 ? 3 : 4);
}

QString MainWindow::ShortcutName(int segment) const {
  const QString texts[] = {app().CloudSignedIn ? QStringLiteral("Cloud Sync") : Strings::kSave(),
                           Strings::kOpen(), Strings::kTools(), Strings::kCustomize(),
                           Strings::kHelp()};
  return segment >= 0 && segment < 5 ? UI::SmartTitleCase(texts[segment]) : QString();
}

int MainWindow::ShortcutButtonsShown() const {
  if (!rectButtons || !shortcutButtons) return 0;
  return ButtonBarRoom::Shown({rectButtons->width(), shortcutButtons->x(),
                               shortcutButtons->SegmentCount(), kShortcutWidth, 2,
                               kShortcutMoreWidth});
}

void MainWindow::relayShortcutButtons() {
  const int shown = ShortcutButtonsShown();
  const int count = shortcutButtons->SegmentCount();
  if (shown >= count) {
    shortcutButtons->clearMask();
    shortcutMore->setProperty(kTakesClicksBesideInlineEntry, true);
  shortcutMore->hide();
    return;
  }
  // The buttons past the last whole one are not drawn (the bar keeps its width, so the sidebar
  // still asks for the room of them all); the extension button continues the row.
  const int end = shown * kShortcutWidth + 1;
  shortcutButtons->setMask(QRegion(0, 0, end, shortcutButtons->height()));
  shortcutMore->move(shortcutButtons->x() + (shown > 0 ? end : 0), shortcutButtons->y());
  shortcutMore->show();
  shortcutMore->raise();
}

void MainWindow::shortcutMore_Pressed() {
  QList<Pages::PopupItem> items;
  for (int segment = ShortcutButtonsShown(); segment < shortcutButtons->SegmentCount(); ++segment)
    items.append({ShortcutName(segment), segment});
  if (const auto chosen = Pages::PopupUnder(shortcutMore, items)) shortcutButtons_Pressed(*chosen);
}

void MainWindow::shortcutButtons_MouseMove(int x, int) {
  shortcutButtons->setToolTip(ShortcutTooltipAt(x));
}

void MainWindow::shortcutButtons_Pressed(int segmentIndex) {
  App& a = app();
  auto title = [](const QString& text) { return UI::SmartTitleCase(text); };
  switch (segmentIndex) {
    case 0:
      a.FileSaveHandler();
      break;
    case 1:
      UI::OpenOpenFileWindow(true, false);
      break;
    case 2: {
      const auto chosen =
          Pages::PopupUnder(shortcutButtons, {{title(Strings::kCategories()), kCategories},
                                              {title(Strings::kPayees()), kPayees},
                                              {title(Strings::kNotes()), kNotes},
                                              {title(Strings::kCalculator()), kCalculator}});
      if (!chosen) break;
      if (*chosen == kCategories) a.HandleToolsCategories();
      if (*chosen == kPayees) a.HandleToolsPayees();
      if (*chosen == kNotes) a.HandleToolsNotes();
      if (*chosen == kCalculator) a.HandleToolsCalculator();
      break;
    }
    case 3: {
      const QString slash = QStringLiteral("/");
      const auto chosen = Pages::PopupUnder(
          shortcutButtons,
          {{title(Strings::kSidebarAccounts()) + slash + title(Strings::kFavorites()),
            kSidebarAccounts},
           {title(Strings::kSavedReports()) + slash + title(Strings::kFavorites()), kSavedReports},
           {title(Strings::kPreferences()), kPreferences}});
      if (!chosen) break;
      if (*chosen == kSidebarAccounts) HandleViewSidebarAccounts();
      if (*chosen == kSavedReports) a.HandleToolsSavedReports();
      // Preferences refill the registers once OK is pressed: a typed entry is asked about
      // before their window opens.
      if (*chosen == kPreferences && UI::SettleEveryInlineWindowFirst()) a.HandleToolsOptions();
      break;
    }
    case 4: {
      Pages::PopupItem share{title(Strings::kShareOnSocial()),
                             {{QStringLiteral("Facebook"), kFacebook},
                              {QStringLiteral("Twitter"), kTwitter},
                              {QStringLiteral("LinkedIn"), kLinkedIn},
                              {QStringLiteral("Email"), kEmail}}};
      const auto chosen = Pages::PopupUnder(
          shortcutButtons, {{title(Strings::kCoinwickHelp()), kHelp},
                            {title(Strings::kSupport()), kSupport},
                            {title(Strings::kNewsletter()), kNewsletter},
                            {title(Strings::kReportProblemsuggestion()), kFeedback},
                            share});
      if (!chosen) break;
      switch (*chosen) {
        case kHelp:
          a.OpenHelpManual(0);
          break;
        case kSupport:
          a.OpenSupport();
          break;
        case kNewsletter:
          a.OpenMailingList();
          break;
        case kFeedback:
          a.OpenFeedback();
          break;
        case kFacebook:
          a.OpenShareFacebook();
          break;
        case kTwitter:
          a.OpenShareTwitter();
          break;
        case kLinkedIn:
          a.OpenShareLinkedIn();
          break;
        case kEmail:
          a.OpenShareEmail();
          break;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
}

void MainWindow::tmrSplitter_Action() {
  menuBar()->setVisible(true);
  // Once the drag has ended: the chart page's chart drawn for its canvas's new size, or the
  // overview laid out and drawn again from the figures it has.
  if (CurrentPage == PageNavigation::kReports) {
    if (ReportsPage* page = reportsPage()) page->RedrawChart();
  } else if (CurrentPage == PageNavigation::kOverview) {
    ResizeOverviewScreen();
    RefreshOverviewPage(true);
  }
}

void MainWindow::btnCloudSync_Action() { app().FileSaveHandler(); }

void MainWindow::btnCloudSync_Open() {
  btnCloudSync->setText(UI::SmartTitleCase(btnCloudSync->text()));
}

bool MainWindow::lblResetView_MouseDown(int, int) { return true; }

void MainWindow::lblResetView_MouseUp(int, int) {
  if (!yesNo(Strings::kThisWillResetYourViewPreferenc() + QLatin1Char(' ') +
             Strings::kDoYouWantToContinue()))
    return;
  Preferences::RegisterTxRange = 0;
  Preferences::RegisterHideCleared = false;
  Preferences::RegisterHideReconciled = false;
  Preferences::RegisterSortColumn = Preferences::DateColumnIndex();
  Preferences::RegisterSortDescending = false;
  Preferences::OnlyDownloadedTransactions = false;
  mRegisterPage->RegisterList->ScrollPosition(0);
  mRegisterPage->RegisterList->ScrollPositionX(0);
  Preferences::SaveOptions();
  RefreshRegister();
}

void MainWindow::lblResetView_Open() { lblResetView->setCursor(Qt::PointingHandCursor); }
