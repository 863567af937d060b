// The main window's layout: the frame, the design geometry of the top bar, sidebar, page panel,
// status bar and splitter, how they follow a resize, the tabs fitting the bar, the controls'
// starting state, the timers, the page switching with its history and tab marks, and the daily
// automatic backup.
#include <gtest/gtest.h>

#include <QDir>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTest>

#include "TestSupport.h"
#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/BudgetTitle.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/NavigationTabs.h"
#include "mainwindow/pages/OverviewPage.h"
#include "platform/badge/Badge.h"
#include "platform/segmented/SegmentedButton.h"
#include "platform/services/Clock.h"
#include "platform/shapes/Shapes.h"
#include "platform/splitter/WindowSplitter.h"
#include "platform/statusbar/StatusBar.h"
#include "platform/timer/Timer.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"

namespace {

class MainWindowLayoutTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    Preferences::ResetAllToDefaults();
    window = std::make_unique<MainWindow>();
  }
  void TearDown() override {
    window.reset();
    app().MainDatabase.reset();
    IsolatedTest::TearDown();
  }

  // Shows the window with its content area at the given size.
  void showAt(int width, int height) {
    window->show();
    window->resize(width, height + window->menuBar()->height());
    QCoreApplication::processEvents();
    ASSERT_EQ(window->centralWidget()->size(), QSize(width, height));
  }

  std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowLayoutTest, theFrameHasTheDesignSizeTheSharedMenusAndNoTitle) {
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(window->windowTitle().isEmpty());
  window->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(window->centralWidget()->size(), QSize(1110, 766));
  EXPECT_EQ(window->minimumSize(), QSize(64, 64));
  EXPECT_EQ(window->maximumSize(), QSize(32000, 32000));
  ASSERT_EQ(window->menuBar()->actions().size(), 6);
  EXPECT_EQ(window->menuBar()->actions()[0]->text(), QStringLiteral("&File"));
  EXPECT_EQ(window->menuBar()->actions()[5]->text(), QStringLiteral("&Help"));
}

TEST_F(MainWindowLayoutTest, atTheDesignSizeTheRegionsLieWhereTheDesignPutsThem) {
  showAt(1110, 766);
  EXPECT_EQ(window->NavigationRect->geometry(), QRect(220, 0, 890, 43));
  EXPECT_EQ(window->rectButtons->geometry(), QRect(0, 0, 220, 43));
  EXPECT_EQ(window->ShortcutsList->geometry(), QRect(0, 43, 220, 723));
  EXPECT_EQ(window->MainPanel->geometry(), QRect(220, 43, 890, 701));
  EXPECT_EQ(window->StatusBar1->geometry(), QRect(223, 743, 887, 23));
  // The splitter's bar along the sidebar's edge, as wide as the platform's handle.
  const int handle = Platform::WindowSplitter::PlatformHandleWidth(*window);
  EXPECT_EQ(window->NavShortcutsSplitter->geometry(), QRect(220, 0, handle, 766));
  EXPECT_EQ(window->btnBackForward->geometry(), QRect(10, 9, 37, 24));
  EXPECT_EQ(window->rectNavBorder->geometry(), QRect(10, 42, 870, 1));
  EXPECT_EQ(window->OverviewLabel->geometry(), QRect(10, 6, 470, 40));
  // The overview's cards are its page's, laid out for the page area by the first activation: 15
  // below the chart canvas (701 / 2 - 40 = 310 high, grown to the 379 that shows its choosers
  // from the cards' room beyond their lists' few rows: 56 + 379 = 435), the bills due 55 % of
  // 890 less 40 wide, the budget 45 % of it 15 to its right, both 701 - 379 - 90 high.
  OverviewPage* overview = window->overviewPage();
  EXPECT_EQ(overview->cnvBillsDue->parentWidget(), overview);
  EXPECT_EQ(overview->cnvBillsDue->geometry(), QRect(10, 450, 449, 232));
  // Its list inside it at the designed sides, 20 and 22 (the card holds its texts whole), and
  // the design's 127 of the card's 250 above and below it.
  EXPECT_EQ(overview->lstReminders->geometry(), QRect(20, 107, 449 - 20 - 22, 232 - 127));
  EXPECT_EQ(overview->cnvBudget->geometry(), QRect(474, 450, 400, 232));
  EXPECT_EQ(overview->lstBudget, window->lstBudget);
  // The page panel lays out the page it shows.
  window->MainPanel->setCurrentIndex(4);
  EXPECT_EQ(window->btnFind->geometry(), QRect(742, 46, 140, 20));
  EXPECT_EQ(window->ccBudgetTitle1->size(), QSize(478, 86));
}

TEST_F(MainWindowLayoutTest, everyNavigationTabFitsInsideTheBarAtTheDesignWidth) {
  showAt(1110, 766);
  const QList<Platform::RoundRectangle*> leftToRight = {
      window->NavOverviewRect, window->NavAccountsRect, window->NavRemindersRect,
      window->NavBudgetRect,   window->NavReportsRect,  window->NavInvoicesRect};
  int previousRight = window->btnBackForward->geometry().right();
  for (Platform::RoundRectangle* tab : leftToRight) {
    const QRect r = tab->geometry();
    EXPECT_GT(r.left(), previousRight) << tab->objectName().toStdString();
    EXPECT_LE(r.right(), window->rectNavBorder->geometry().right());
    EXPECT_EQ(r.height(), 28);
    previousRight = r.right();
  }
  EXPECT_GT(window->NavRemindersRect->width(), window->NavOverviewRect->width());
  // A bar as wide as the tabs' design keeps their designed widths.
  const QList<QRect> wide = MainWindowLayout::NavTabRects(2000);
  EXPECT_EQ(wide[0], QRect(61, 8, 140, 28));
  EXPECT_EQ(wide[2].width(), 170);
}

// Narrowed, each tab shows its whole caption or its start and "…", within the tab; widened
// again, the whole captions come back.
TEST_F(MainWindowLayoutTest, aTabTooNarrowForItsCaptionShowsItsStartAndAnEllipsis) {
  const QList<Platform::Label*> labels = {window->NavOverviewLabel, window->NavAccountsLabel,
                                          window->NavRemindersLabel, window->NavBudgetLabel,
                                          window->NavReportsLabel,  window->NavInvoicesLabel};
  const QStringList captions = {"OVERVIEW", "ACCOUNTS", "REMINDERS",
                                "BUDGET",   "REPORTS",  "INVOICES"};
  for (int i = 0; i < 6; ++i) labels[i]->setText(captions[i]);
  // The design, a 1024 wide window, 820 × 600 beside the sidebar the demo file's names take
  // there, a 900 one, and 900 × 560 pixels at one and a half times.
  const struct {
    int width, height;
    bool whole;
    int sidebar = 0;  // the sidebar's right edge where it is not its own
  } sizes[] = {{1110, 766, true},     {1024, 700, true},  {820, 600, true, 255},
               {900, 560, false, 220}, {600, 350, false}, {1110, 766, true}};
  for (const auto& size : sizes) {
    showAt(size.width, size.height);
    if (size.sidebar) {
      window->SetSplitterWindowPosition(window->NavShortcutsSplitter, size.sidebar);
      QCoreApplication::processEvents();
      ASSERT_EQ(window->NavigationRect->x(), size.sidebar);
    }
    for (int i = 0; i < 6; ++i) {
      const QString shown = labels[i]->text();
      SCOPED_TRACE(QStringLiteral("%1 wide, %2 as %3")
                       .arg(size.width)
                       .arg(captions[i], shown)
                       .toStdString());
      if (size.whole) {
        EXPECT_EQ(shown, captions[i]);
      }
      if (shown != captions[i]) {
        EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
        EXPECT_TRUE(captions[i].startsWith(shown.chopped(1)));
        EXPECT_EQ(labels[i]->toolTip(), captions[i]);
      }
      const QWidget* tab = labels[i]->parentWidget();
      EXPECT_LE(QFontMetrics(labels[i]->font()).horizontalAdvance(shown), tab->width());
      // Within the bar's bottom line where the captions have room; short of it, the blank
      // past the line's end gives way before a caption does, 4 left at the bar's end.
      if (window->NavigationRect->width() >= window->NavTabsWholeWidthNow()) {
        EXPECT_LE(tab->geometry().right(), window->rectNavBorder->geometry().right());
      }
      EXPECT_LE(tab->geometry().right(), window->NavigationRect->width() - 1 -
                                             MainWindowLayout::kBarLeastRightInset);
    }
  }
}

TEST_F(MainWindowLayoutTest, resizingStretchesTheAnchoredControlsAndKeepsTheOthers) {
  showAt(1110, 766);
  const QRect tab = window->NavOverviewRect->geometry();
  const QRect titles = window->AccountsLabel->geometry();
  showAt(1210, 816);
  EXPECT_EQ(window->NavigationRect->geometry(), QRect(220, 0, 990, 43));
  EXPECT_EQ(window->rectNavBorder->geometry(), QRect(10, 42, 970, 1));
  EXPECT_EQ(window->NavOverviewRect->geometry(), tab);
  EXPECT_EQ(window->btnBackForward->geometry(), QRect(10, 9, 37, 24));
  EXPECT_EQ(window->ShortcutsList->geometry(), QRect(0, 43, 220, 773));
  EXPECT_EQ(window->MainPanel->geometry(), QRect(220, 43, 990, 751));
  EXPECT_EQ(window->StatusBar1->geometry(), QRect(223, 793, 987, 23));
  EXPECT_EQ(window->NavShortcutsSplitter->geometry(),
            QRect(220, 0, Platform::WindowSplitter::PlatformHandleWidth(*window), 816));
  window->MainPanel->setCurrentIndex(4);
  EXPECT_EQ(window->AccountNameLabel->width(), 733);
  EXPECT_EQ(window->btnFind->geometry(), QRect(842, 46, 140, 20));
  window->MainPanel->setCurrentIndex(7);
  EXPECT_EQ(window->lblNetWorth->geometry().left(), 475);
  window->MainPanel->setCurrentIndex(5);
  EXPECT_EQ(window->AccountsLabel->geometry(), titles);
}

TEST_F(MainWindowLayoutTest, theSplitterKeepsItsMinimumsAndMovesBothSides) {
  showAt(1110, 766);
  Platform::WindowSplitter* s = window->NavShortcutsSplitter;
  EXPECT_EQ(s->ControlsBefore(), (QList<QWidget*>{window->ShortcutsList, window->rectButtons}));
  EXPECT_EQ(s->ControlsAfter(),
            (QList<QWidget*>{window->MainPanel, window->StatusBar1, window->NavigationRect}));
  // The bar lies along the sidebar's edge.
  s->Position(260);
  EXPECT_EQ(window->ShortcutsList->width(), 260);
  EXPECT_EQ(window->MainPanel->geometry().left(), 260);
  EXPECT_EQ(window->MainPanel->geometry().right(), 1109);
  s->Position(20);
  EXPECT_EQ(s->Position(), 110);
  // The pages keep the least room the layout gives them: 200 after the splitter.
  s->Position(5000);
  EXPECT_EQ(s->Position(), 1110 - 200 - s->width());
  EXPECT_EQ(window->ShortcutsList->width(), 1110 - 200 - s->width());
  EXPECT_EQ(window->MainPanel->geometry().left(), 1110 - 200 - s->width());
  // A drag restarts the re-layout timer each time it moves.
  window->NavShortcutsSplitter_SplitterMoved(0, 0);
  EXPECT_EQ(window->tmrSplitter->RunMode(), 1);
}

TEST_F(MainWindowLayoutTest, theControlsStartAsTheLayoutSetsThem) {
  EXPECT_EQ(window->StatusBar1->PartCount(), 2);
  EXPECT_DOUBLE_EQ(window->StatusBar1->PartWidth(0), 50);
  EXPECT_DOUBLE_EQ(window->StatusBar1->PartWidth(1), 50);
  EXPECT_FALSE(window->StatusBar1->ShowSeparators());
  EXPECT_EQ(window->btnFind->text(), QStringLiteral("Advanced Find..."));
  EXPECT_EQ(window->btnFind->focusPolicy(), Qt::TabFocus);
  for (Platform::Badge* badge : {window->BadgeReminder, window->BadgeInvoice}) {
    EXPECT_TRUE(badge->isHidden());
    EXPECT_EQ(badge->Value(), 0);
    EXPECT_FALSE(badge->Active());
  }
  EXPECT_TRUE(window->ccBudgetTitle1->isHidden());
  EXPECT_EQ(window->MainPanel->count(), 8);
  EXPECT_EQ(window->MainPanel->currentIndex(), 0);
  EXPECT_EQ(window->lblBillsDueSmall->text(), QStringLiteral("Bills Due"));
  EXPECT_EQ(window->btnBackForward->SegmentCount(), 2);
  EXPECT_EQ(window->btnBackForward->SelectionStyle, int(Platform::SegmentedButton::SelectNone));
  // Each page title lies on its own page.
  const struct {
    QWidget* title;
    int page;
  } titles[] = {{window->RemindersLabel, 1}, {window->ReportsLabel, 2},
                {window->BudgetLabel, 3},    {window->AccountNameLabel, 4},
                {window->AccountsLabel, 5},  {window->InvoicesLabel, 6},
                {window->OverviewLabel, 7}};
  for (const auto& t : titles) EXPECT_EQ(t.title->parentWidget(), window->Page(t.page));
  EXPECT_EQ(window->btnFind->parentWidget(), window->Page(4));
  // An "&" in an account's name shows as itself.
  window->AccountNameLabel->SetText(QStringLiteral("Smith & Sons"));
  EXPECT_EQ(window->AccountNameLabel->text(), QStringLiteral("Smith & Sons"));
}

TEST_F(MainWindowLayoutTest, noTimerRunsUntilCodeStartsIt) {
  const struct {
    Platform::Timer* timer;
    int period;
  } timers[] = {{window->DoubleClickTimer, 50},
                {window->ViewCalendarReminderTimer, 50},
                {window->SortDoneTimer, 0},
                {window->tmrSoftwareUpdate, 100},
                {window->tmrProcessReminders, 100},
                {window->AttachmentTimer, 100},
                {window->DoubleClickAccountTimer, 50},
                {window->tmrDrop, 100},
                {window->tmrResizeOverview, 100},
                {window->SortDoneTimer2, 10},
                {window->tmrSearch, 500},
                {window->tmrSplitter, 500}};
  for (const auto& t : timers) {
    EXPECT_EQ(t.timer->RunMode(), 0) << t.timer->objectName().toStdString();
    EXPECT_EQ(t.timer->Period(), t.period) << t.timer->objectName().toStdString();
  }
}

TEST_F(MainWindowLayoutTest, theTabsSwitchPagesAndTheHistoryStepsBackAndForth) {
  // The file pages exist only with a file open.
  auto db = std::make_shared<Data::CWDatabase>();
  db->setDatabaseFile(tempPath(QStringLiteral("Household.cwd")));
  ASSERT_TRUE(db->CreateDatabaseFile());
  for (const QString& sql : Data::schemaCreateTableStatements())
    db->SQLExecuteSafe(sql, Data::CommitFlag::No);
  app().MainDatabase = db;
  window->PageHistory.clear();
  window->HistoryIndex = -1;
  window->NavOverviewLabel_MouseDown(0, 0);
  window->NavAccountsLabel_MouseDown(0, 0);
  window->NavRemindersLabel_MouseDown(0, 0);
  ASSERT_EQ(window->PageHistory.size(), 3);
  EXPECT_EQ(window->HistoryIndex, 2);
  EXPECT_EQ(window->MainPanel->currentIndex(), 1);
  window->btnBackForward_Pressed(0);
  EXPECT_EQ(window->CurrentPage, 5);
  window->btnBackForward_Pressed(0);
  EXPECT_EQ(window->CurrentPage, 7);
  window->btnBackForward_Pressed(0);
  EXPECT_EQ(window->HistoryIndex, 0);
  EXPECT_EQ(window->CurrentPage, 7);
  window->btnBackForward_Pressed(1);
  window->btnBackForward_Pressed(1);
  EXPECT_EQ(window->CurrentPage, 1);
  window->btnBackForward_Pressed(1);
  EXPECT_EQ(window->HistoryIndex, 2);
  EXPECT_EQ(window->PageHistory.size(), 3);

  // The register marks the Accounts tab; the bar's colour fills the others.
  window->SwitchPage(4, 12, -1, false);
  EXPECT_EQ(window->CurrentAccountID(), 12);
  EXPECT_EQ(window->NavAccountsRect->FillColor(), QColor(0x00, 0x6F, 0xF5));
  EXPECT_EQ(window->NavAccountsLabel->TextColor(), QColor(Qt::white));
  EXPECT_EQ(window->NavOverviewRect->FillColor(), window->NavigationRect->FillColor());
  // The empty page leaves the marked tab as it was.
  window->SwitchPage(-1, -1, -1, false);
  EXPECT_EQ(window->NavAccountsRect->FillColor(), QColor(0x00, 0x6F, 0xF5));
  EXPECT_EQ(window->MainPanel->currentIndex(), 0);
}

TEST_F(MainWindowLayoutTest, theDailyBackupComparesWholeDates) {
  const QString folder = tempPath(QStringLiteral("backups"));
  ASSERT_TRUE(QDir().mkpath(folder));
  Preferences::BackupFolder = folder;
  auto db = std::make_shared<Data::CWDatabase>();
  db->setDatabaseFile(tempPath(QStringLiteral("Household.cwd")));
  ASSERT_TRUE(db->CreateDatabaseFile());
  for (const QString& sql : Data::schemaCreateTableStatements())
    db->SQLExecuteSafe(sql, Data::CommitFlag::No);
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Hollenmark (ID) VALUES (1)"),
                     Data::CommitFlag::No);
  app().MainDatabase = db;
  auto backups = [&] { return QDir(folder).entryList({QStringLiteral("*.cwb")}, QDir::Files); };

  Platform::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(9, 5, 3)));
  window->mPreviousBackupDate = QDate(2025, 2, 7);  // same day of the month, a month earlier
  window->tmrSoftwareUpdate_Action(window->tmrSoftwareUpdate);
  EXPECT_EQ(backups(), QStringList{QStringLiteral("Household 2025-03-07 09.05.03.cwb")});
  EXPECT_EQ(window->mPreviousBackupDate, QDate(2025, 3, 7));

  Platform::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(15, 0, 0)));
  window->tmrSoftwareUpdate_Action(window->tmrSoftwareUpdate);
  EXPECT_EQ(backups().size(), 1);  // once per day
  EXPECT_TRUE(host.errors.isEmpty());
}

}  // namespace
