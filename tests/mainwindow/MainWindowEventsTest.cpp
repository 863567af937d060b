// A main window's set-up, colours and events on the screen: the colour pass in light and dark
// and back, the start page, a workspace's own set-up, the enabling step keeping the focus,
// window-state flags and splitter minimums, dropped files, and pictures to look at.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QLineEdit>
#include <QStackedWidget>
#include <functional>

#include "Waits.h"
#include "WindowLifeFixture.h"
#include "app/menus/MainMenuBar.h"
#include "mainwindow/BudgetTitle.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/OverviewPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "platform/calendarview/CalendarView.h"
#include "platform/services/Clock.h"
#include "platform/shapes/Shapes.h"
#include "platform/splitter/WindowSplitter.h"
#include "platform/timer/Timer.h"
#include "ui/controls/CustomListBox.h"
#include "ui/Openers.h"

namespace {

class MainWindowEventsTest : public WindowLifeTest {
 protected:
  void TearDown() override {
    setDark(false);
    WindowLifeTest::TearDown();
  }
  void setDark(bool dark) {
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Window, dark ? QColor(0x20, 0x20, 0x20) : QColor(0xEF, 0xEF, 0xEF));
    p.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
    QApplication::setPalette(p);
    QCoreApplication::processEvents();
  }
  void save(QWidget* w, const QString& name) {
    QCoreApplication::processEvents();
    w->grab().save(QStringLiteral("/tmp/i14b-") + name + QStringLiteral(".png"));
  }
};

TEST_F(MainWindowEventsTest, theColourPassInLightThenDarkThenLightAgain) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* w = startWindow();
  auto check = [w](bool dark) {
    EXPECT_EQ(w->ShortcutsList->CustomBgColor, QColor(dark ? 0x1B1B1B : 0xDEE1E9));
    EXPECT_EQ(w->ShortcutsList->CustomBgColor2, w->ShortcutsList->CustomBgColor);
    EXPECT_EQ(w->ShortcutsList->CustomTextColor, QColor(dark ? 0xFFFFFF : 0x333333));
    EXPECT_EQ(w->NavigationRect->FillColor(), QColor(dark ? 0x000000 : 0xF7F7F7));
    EXPECT_EQ(w->rectNavBorder->FillColor(), QColor(dark ? 0x4C4C4C : 0xD6D6D6));
    EXPECT_EQ(w->OverviewLabel->TextColor(), QColor(dark ? 0xFFFFFF : 0x333333));
    EXPECT_EQ(w->centralWidget()->palette().color(QPalette::Window),
              QColor(dark ? 0x000000 : 0xF7F7F7));
    EXPECT_EQ(w->ccBudgetTitle1->lbl6->TextColor(), QColor(0x333333));
    EXPECT_EQ(w->ccBudgetTitle1->RoundRectangle1->FillColor(), QColor(0xA0FFFF));
  };
  check(false);
  save(w, QStringLiteral("light"));
  setDark(true);
  w->InitiateColors();
  check(true);
  save(w, QStringLiteral("dark"));
  w->resize(1400, 900);
  w->SwitchPage(2, -1, -1, false);
  save(w, QStringLiteral("dark-large-reports"));
  setDark(false);
  w->InitiateColors();
  check(false);
  save(w, QStringLiteral("light-large-reports"));
}

TEST_F(MainWindowEventsTest, aWorkspaceGetsItsOwnStartPageHistoryAndActivation) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  Preferences::OverviewStart = false;
  Preferences::AccountsStart = true;
  MainWindow* first = startWindow();
  EXPECT_EQ(first->CurrentPage, 5);
  EXPECT_TRUE(first->alreadyActivated);
  first->SwitchPage(1, -1, -1, false);
  MainWindow* second = addWorkspace();
  EXPECT_EQ(second->CurrentPage, 5);
  EXPECT_EQ(second->PageHistory.size(), 1);
  EXPECT_TRUE(second->alreadyActivated);
  EXPECT_EQ(app().MainWindowPointer, second);
  // The file was opened once; the workspace did not open another.
  EXPECT_EQ(app().MainWindows.size(), 2);
  activate(first);
  EXPECT_EQ(app().MainWindowPointer, first);
}

TEST_F(MainWindowEventsTest, theLastAccountsRegisterOpensOnlyForAnAccount) {
  const QString file = makeDataFile(QStringLiteral("Home.cwd"));
  Preferences::OverviewStart = false;
  Preferences::LastAccountStart = true;
  {
    auto db = UI::LoadDatabase(file, nullptr, false, QString());
    ASSERT_TRUE(db);
    const qint64 account =
        db->SelectValue(QStringLiteral("SELECT ID FROM Accounts WHERE Name = 'Checking'"))
            .toLongLong();
    db->SQLExecuteSafe(
        QStringLiteral("UPDATE Hollenmark SET LastAccountId = %1 WHERE ID = 1").arg(account),
        Data::CommitFlag::Yes);
    db->Close();
  }
  app().LastFile = file;
  MainWindow* w = startWindow();
  EXPECT_EQ(w->CurrentPage, 4);
  EXPECT_GT(w->CurrentAccountID(), 0);
}

TEST_F(MainWindowEventsTest, anEnablingPassNeverMovesTheKeyboardFocus) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* w = startWindow();
  w->SwitchPage(2, -1, -1, false);
  // A text report is shown; the user types in a field of the page.
  QStackedWidget* panel = w->findChild<QStackedWidget*>(QStringLiteral("ReportPanel"));
  ASSERT_TRUE(panel);
  panel->setCurrentIndex(1);
  auto* search = new QLineEdit(w->Page(2));
  search->show();
  search->setFocus();
  ASSERT_TRUE(search->hasFocus());
  MainMenuBar::Shared().UpdateMenus();
  EXPECT_TRUE(MainMenuBar::Shared().Item(QStringLiteral("EditCopy"))->isEnabled());
  EXPECT_TRUE(MainMenuBar::Shared().Item(QStringLiteral("FileSaveReport"))->isEnabled());
  EXPECT_TRUE(search->hasFocus());
}

TEST_F(MainWindowEventsTest, windowStateFlagsAndThePageSplittersMinimum) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* w = startWindow();
  w->SwitchPage(1, -1, -1, false);
  QCoreApplication::processEvents();
  Platform::WindowSplitter* splitter = w->RemindersSplitterControl();
  ASSERT_TRUE(splitter);
  // Its minimum: the calendar at its least (its month's title and week's names whole), a drag's
  // too, which is more than the sidebar's width and 110 past it.
  const QWidget& calendar = *w->remindersPage()->ReminderCalendar;
  const int nearest =
      w->SplitterWindowPosition(splitter) - splitter->Position() + splitter->MinBeforeArea;
  EXPECT_EQ(nearest, calendar.mapTo(w, QPoint(0, 0)).x() +
                         std::max(w->remindersPage()->ReminderCalendar->LeastWidth(), 110));
  EXPECT_GT(nearest, w->ShortcutsList->width() + 110);
  splitter->move(20, splitter->y());  // below its minimum, as a narrower window left it
  w->Event_Maximize();
  EXPECT_TRUE(w->mMaximized);
  EXPECT_FALSE(w->mMinimized);
  w->Event_Minimize();
  EXPECT_FALSE(w->mMaximized);
  EXPECT_TRUE(w->mMinimized);
  w->Event_Restore();
  EXPECT_FALSE(w->mMinimized);
  w->Event_Maximize();
  w->Event_Resized();
  EXPECT_FALSE(w->mMaximized);
  // Back within its minimum, where the page's layout puts it; another Resized keeps it there.
  EXPECT_GE(splitter->Position(), splitter->MinBeforeArea);
  const int laidOut = splitter->Position();
  w->Event_Resized();
  EXPECT_EQ(splitter->Position(), laidOut);
  // A real resize ends in one Resized once the size holds.
  w->mMaximized = true;
  w->resize(w->width() - 20, w->height());
  EXPECT_WAIT_TRUE(!w->mMaximized, 20000);
}

// A completed resize on the overview lays it out and draws its chart again from the totals it
// holds: the file's rows are not read again for it while nothing has changed, and are read again
// once something has.
TEST_F(MainWindowEventsTest, aResizeOfTheOverviewRedrawsItsTotalsAndReadsOnlyAChangedFile) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* w = startWindow();
  Data::CWDatabase& db = *app().MainDatabase;
  const QString expense = QStringLiteral(
      "INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, Withdrawal, Status) "
      "VALUES ((SELECT ID FROM Accounts WHERE Name = 'Checking'), ?, (SELECT ID FROM Accounts "
      "WHERE Name = 'Groceries'), ?, 0)");
  db.SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET IncludeInCashFlow = 1 WHERE Name = 'Checking'"),
      Data::CommitFlag::Yes);
  db.SQLExecuteSafe(
      QStringLiteral("INSERT INTO Accounts (Name, Type, Expense) VALUES ('Groceries', 10, 1)"),
      Data::CommitFlag::Yes);
  db.SQLExecuteSafe(expense, {Platform::Clock::today(), 40.0}, Data::CommitFlag::Yes);
  w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  w->RefreshOverviewPage(false);
  QCoreApplication::processEvents();
  OverviewPage& overview = *w->overviewPage();
  const QString before = overview.lblExpense->text();
  ASSERT_TRUE(before.contains(QStringLiteral("40.00"))) << before.toStdString();

  // The statements the main connection runs for a step.
  int statements = 0;
  sqlite3_trace_v2(
      db.handle(), SQLITE_TRACE_STMT,
      [](unsigned, void* count, void*, void*) {
        ++*static_cast<int*>(count);
        return 0;
      },
      &statements);
  const auto statementsOf = [&](const std::function<void()>& step) {
    statements = 0;
    step();
    return statements;
  };
  const int refresh = statementsOf([&] { w->RefreshOverviewPage(false); });
  const int resized = statementsOf([&] { w->Event_Resized(); });
  EXPECT_LT(resized, refresh);
  EXPECT_EQ(overview.lblExpense->text(), before);

  db.SQLExecuteSafe(expense, {Platform::Clock::today(), 2.0}, Data::CommitFlag::Yes);
  w->Event_Resized();
  EXPECT_TRUE(overview.lblExpense->text().contains(QStringLiteral("42.00")))
      << overview.lblExpense->text().toStdString();
  sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
}

TEST_F(MainWindowEventsTest, theBudgetTotalsAreCentredOverThePageArea) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* w = startWindow();
  w->resize(1111, w->height());
  w->Event_Maximize();
  const double expected = 1111 / 2.0 - w->ccBudgetTitle1->width() / 2.0 + w->MainPanel->x() / 2.0;
  EXPECT_EQ(w->ccBudgetTitle1->x(), int(expected));
}

TEST_F(MainWindowEventsTest, aDroppedFileIsKeptForTheDropTimer) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* w = startWindow();
  w->Event_DropObject(QStringLiteral("/tmp/a.qif"));
  EXPECT_EQ(w->mDragItem, QStringLiteral("/tmp/a.qif"));
  EXPECT_EQ(w->tmrDrop->RunMode(), 1);
  // A drop that carries no file leaves none to import.
  w->Event_DropObject(QString());
  EXPECT_TRUE(w->mDragItem.isEmpty());
}

}  // namespace
