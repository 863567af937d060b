// A main window's closing and the application's quit: a workspace among others only leaves,
// the last window stores its frame, splitters and file and resets the application, a window
// that refuses stops the quit, and a start after the quit opens the same file in the same frame.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QFileInfo>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "UiTestSupport.h"
#include "Waits.h"
#include "WindowLifeFixture.h"
#include "app/menus/OpenWindows.h"
#include "data/CloudSyncHook.h"
#include "data/preferences/PreferencesFile.h"
#include "ui/WindowFrames.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "platform/reportkit/Preview.h"
#include "platform/splitter/WindowSplitter.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"

namespace {

// A tool window with unsaved text that keeps itself open when asked to close.
class StubbornWindow : public QWidget {
 public:
  bool refuse = true;
  int asked = 0;

 protected:
  void closeEvent(QCloseEvent* e) override {
    ++asked;
    if (refuse) e->ignore();
  }
};

class MainWindowClosingTest : public WindowLifeTest {
 protected:
  QString storedText(const QString& key) { return Preferences::LoadPref(key); }
};

TEST_F(MainWindowClosingTest, aWorkspaceAmongOthersOnlyLeaves) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* first = startWindow();
  ASSERT_TRUE(app().MainDatabase);
  MainWindow* second = addWorkspace();
  ASSERT_EQ(app().MainWindows.size(), 2);
  EXPECT_TRUE(first->windowTitle().endsWith(QStringLiteral(" - Workspace 1")));
  ASSERT_EQ(app().MainWindowPointer, second);

  QPointer<MainWindow> closing(second);
  EXPECT_TRUE(second->close());
  // It left the list at once, as the current window too; the file stays open in the other.
  EXPECT_EQ(app().MainWindows.size(), 1);
  EXPECT_EQ(app().MainWindowPointer, first);
  EXPECT_TRUE(app().MainDatabase);
  EXPECT_TRUE(desktop->quits.isEmpty());
  EXPECT_TRUE(storedText(QStringLiteral("LastFile25")).isEmpty());  // nothing written
  EXPECT_FALSE(first->windowTitle().contains(QStringLiteral("Workspace")));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closing.isNull());
}

TEST_F(MainWindowClosingTest, aRefusingWindowStopsTheQuitBeforeAnythingIsStored) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* first = startWindow();
  MainWindow* second = addWorkspace();
  StubbornWindow editor;
  editor.setWindowTitle(QStringLiteral("Notes"));
  activate(&editor);

  EXPECT_FALSE(app().Quit());
  EXPECT_EQ(editor.asked, 1);
  EXPECT_FALSE(app().Quitting());
  EXPECT_TRUE(desktop->quits.isEmpty());
  EXPECT_EQ(app().MainWindows.size(), 2);
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(second->isVisible());
  EXPECT_TRUE(app().MainDatabase);
  EXPECT_TRUE(storedText(QStringLiteral("MainWindowWidth")).isEmpty());

  // Once it gives in, the quit closes everything: the current window stores its own frame.
  editor.refuse = false;
  activate(second);
  second->resize(700, 500);
  QCoreApplication::processEvents();
  const QString storedWidth = QString::number(second->frameGeometry().width());
  EXPECT_TRUE(Menus::ApplicationIsQuitting() == false);
  EXPECT_TRUE(app().Quit());
  EXPECT_FALSE(editor.isVisible());
  EXPECT_FALSE(app().MainDatabase);
  EXPECT_TRUE(app().MainWindows.isEmpty());
  ASSERT_FALSE(desktop->quits.isEmpty());
  EXPECT_EQ(storedText(QStringLiteral("MainWindowWidth")), storedWidth);
  EXPECT_EQ(QFileInfo(storedText(QStringLiteral("LastFile25"))).fileName(),
            QStringLiteral("Home.cwd"));
}

TEST_F(MainWindowClosingTest, quittingAndStartingAgainOpensTheSameFileFrameAndSplitters) {
  const QString file = makeDataFile(QStringLiteral("Household.cwd"));
  app().LastFile = file;
  MainWindow* w = startWindow();
  ASSERT_TRUE(app().MainDatabase);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // The offscreen screen is small: a frame well inside it.
  w->move(area.left() + 30, area.top() + 40);
  w->resize(area.width() - 100, area.height() - 80);
  QCoreApplication::processEvents();
  const QRect frame = w->frameGeometry();
  // A sidebar the user dragged narrower than designed, which any window width allows.
  w->NavShortcutsSplitter->Position(180);
  w->NavShortcutsSplitter->Dragged = true;
  ASSERT_EQ(w->SplitterWindowPosition(w->NavShortcutsSplitter), 180);
  const int listWidth = w->ShortcutsList->width();

  // Closing the last window: written while the file is open, then the reset and the quit.
  EXPECT_TRUE(w->close());
  EXPECT_FALSE(app().MainDatabase);
  EXPECT_TRUE(app().LastFile.isEmpty());
  EXPECT_EQ(desktop->quits, QList<int>{0});
  EXPECT_EQ(QDir::fromNativeSeparators(storedText(QStringLiteral("LastFile25"))),
            QDir::fromNativeSeparators(file));
  EXPECT_EQ(storedText(QStringLiteral("ShortcutsSplitterPos")), QStringLiteral("180"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(app().MainWindows.isEmpty());

  // The next start: the preferences read again, a first window set up and brought to the front.
  Preferences::ResetAllToDefaults();
  Preferences::LoadOptions();
  EXPECT_EQ(QDir::fromNativeSeparators(app().LastFile), QDir::fromNativeSeparators(file));
  MainWindow* again = startWindow();
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_EQ(QFileInfo(app().MainDatabase->DatabaseFile()).fileName(),
            QStringLiteral("Household.cwd"));
  EXPECT_EQ(again->frameGeometry(), frame);
  EXPECT_EQ(again->SplitterWindowPosition(again->NavShortcutsSplitter), 180);
  EXPECT_EQ(again->ShortcutsList->width(), listWidth);
  EXPECT_EQ(again->CurrentPage, 7);
}

TEST_F(MainWindowClosingTest, aFrameWiderThanTheScreenOpensInsideIt) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  Preferences::MainWindowLeft = area.left() + 200;
  Preferences::MainWindowTop = area.top();
  Preferences::MainWindowWidth = area.width() + 300;
  Preferences::MainWindowHeight = 700;
  MainWindow* w = startWindow();
  EXPECT_EQ(w->frameGeometry(),
            QRect(area.left(), area.top(), area.width(), std::min(700, area.height())));
}

TEST_F(MainWindowClosingTest, aMaximizedWindowStoresTheFrameItIsRestoredToAndReopensMaximized) {
  Preferences::MainWindowLeft = 10;
  Preferences::MainWindowTop = 20;
  Preferences::MainWindowWidth = 900;
  Preferences::MainWindowHeight = 600;
  MainWindow* w = startWindow();
  const int normalWidth = w->frameGeometry().width();
  w->showMaximized();
  ASSERT_WAIT_TRUE(w->isMaximized(), 20000);
  EXPECT_TRUE(w->mMaximized);
  // The maximize's own size change clears the event flag; the window's state still counts.
  EXPECT_TRUE(UiTest::resizeSettled(w));
  EXPECT_TRUE(w->close());
  EXPECT_EQ(storedText(QStringLiteral("MainWindowMaximized")), QStringLiteral("True"));
  // The frame it would be restored to, never the maximized one.
  EXPECT_EQ(storedText(QStringLiteral("MainWindowWidth")), QString::number(normalWidth));
}

TEST_F(MainWindowClosingTest, aSplitterBeyondTheWindowsWidthIsStoredAsNotSet) {
  MainWindow* w = startWindow();
  // A position the window has since become too narrow for.
  Platform::WindowSplitter* splitter = w->RemindersSplitterControl();
  ASSERT_TRUE(splitter);
  splitter->move(w->width() + 50, splitter->y());
  EXPECT_TRUE(w->close());
  EXPECT_EQ(storedText(QStringLiteral("RemindersSplitterPos")), QStringLiteral("-999999999"));
}

// Quitting at once, the invoices and reminders pages never shown: neither stores a divider
// position, so the next start lays them out as designed; a position left of the page (as an
// earlier run stored) is not restored either.
TEST_F(MainWindowClosingTest, pagesNeverShownStoreNoDividerAndAStoredOneOutsideThePageIsNotRestored) {
  const QString file = makeDataFile(QStringLiteral("Household.cwd"));
  app().LastFile = file;
  MainWindow* w = startWindow();
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_TRUE(w->close());
  EXPECT_EQ(storedText(QStringLiteral("InvoicesSplitterPos")), QStringLiteral("-999999999"));
  EXPECT_EQ(storedText(QStringLiteral("RemindersSplitterPos")), QStringLiteral("-999999999"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Where the dividers stand on pages laid out as designed.
  // In a window wide enough for the pages' own layout to leave the panes more than their least
  // widths.
  const auto shownAt = [](MainWindow* window, qint64 page, Platform::WindowSplitter* splitter) {
    if (window->width() != 1500) window->resize(1500, 900);
    window->SwitchPage(page, -1, -1, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return splitter->LaidOut; }, 20000));
    return window->SplitterWindowPosition(splitter);
  };
  Preferences::ResetAllToDefaults();
  Preferences::LoadOptions();
  MainWindow* designed = startWindow();
  const int invoices = shownAt(designed, PageNavigation::kInvoices, designed->InvoicesSplitterControl());
  const int reminders =
      shownAt(designed, PageNavigation::kReminders, designed->RemindersSplitterControl());
  // The invoice preview is far wider than a strip.
  EXPECT_GT(designed->invoicesPage()->InvoicePreview->width(), 400);
  EXPECT_TRUE(designed->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // A preferences file holding the positions an unlaid page used to store.
  Preferences::ResetAllToDefaults();
  Preferences::LoadOptions();
  Preferences::InvoicesSplitterPos = -98;
  Preferences::RemindersSplitterPos = -98;
  MainWindow* again = startWindow();
  EXPECT_EQ(shownAt(again, PageNavigation::kInvoices, again->InvoicesSplitterControl()), invoices);
  EXPECT_GT(again->invoicesPage()->InvoicePreview->width(), 400);
  EXPECT_EQ(shownAt(again, PageNavigation::kReminders, again->RemindersSplitterControl()),
            reminders);
}

// The invoices list's width is the user's across starts: dragged in one window, it is as wide
// in the next start's, whatever that window's width and its sidebar's; one the program chose is
// chosen again.
TEST_F(MainWindowClosingTest, theInvoicesListKeepsTheWidthTheUserDraggedItTo) {
  struct Case {
    const char* state;
    QSize first;
    int dragTo;  // the list's width the user drags it to (0: no drag)
    QSize next;
    int sidebar;  // the next start's sidebar, dragged to this x (0: its own)
    int list;     // the list's width in the next start (-1: as the user dragged it; 0: what
                  // the preview's least leaves), its least where that is wider
    bool longNames = false;  // accounts whose names widen the sidebar of their own
  };
  const Case cases[] = {
      {"fresh, nothing dragged", {1280, 800}, 0, {1280, 800}, 0, 444},
      {"nothing dragged, a wider sidebar", {1280, 800}, 0, {1280, 800}, 380, 444},
      {"nothing dragged, long account names", {1280, 800}, 0, {1280, 800}, 0, 444, true},
      // 644 beside the sidebar: a file without invoices shows none, the preview's least is its
      // buttons alone and the list keeps its design.
      {"nothing dragged, a wider sidebar at 1024", {1024, 700}, 0, {1024, 700}, 380, 444},
      {"dragged, the same window", {1280, 800}, 540, {1280, 800}, 0, -1},
      {"dragged, a wider sidebar", {1280, 800}, 540, {1280, 800}, 380, -1},
      {"dragged in a wide window, a narrower one", {1600, 900}, 540, {1280, 800}, 0, -1},
      // The drag held where the preview keeps its least.
      {"dragged in a narrow window, a wider one", {1110, 785}, 370, {1600, 900}, 420, -1},
  };
  const QString home = makeDataFile(QStringLiteral("Home.cwd"));
  const QString longNames = tempPath(QStringLiteral("Long names.cwd"));
  {
    auto db = Data::CWDatabase::CreateNewDatabase(longNames);
    ASSERT_TRUE(db);
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES "
                                      "('Joint household checking at the credit union', 1), "
                                      "('Retirement savings held with the employer plan', 1)"),
                       Data::CommitFlag::Yes);
    db->Close();
  }
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    app().LastFile = k.longNames ? longNames : home;
    Preferences::ResetAllToDefaults();
    Preferences::LoadOptions();
    MainWindow* first = startWindow();
    first->resize(k.first.width(), k.first.height() + first->menuBar()->height());
    first->SwitchPage(PageNavigation::kInvoices, -1, -1, false);
    Platform::WindowSplitter* bar = first->InvoicesSplitterControl();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->LaidOut; }, 20000));
    QCoreApplication::processEvents();
    CustomListBox* list = first->invoicesPage()->InvoiceList;
    int dragged = 0;
    if (k.dragTo) {
      // The bar dragged with the mouse, as the user drags it.
      const QPoint grip(bar->width() / 2, bar->height() / 2);
      QTest::mousePress(bar, Qt::LeftButton, {}, grip);
      QTest::mouseMove(bar, grip - QPoint((k.dragTo - list->width()) / 2, 0));
      QTest::mouseMove(bar, grip - QPoint(k.dragTo - list->width(), 0));
      QTest::mouseRelease(bar, Qt::LeftButton, {}, grip - QPoint(k.dragTo - list->width(), 0));
      QCoreApplication::processEvents();
      dragged = list->width();
      ASSERT_NEAR(dragged, k.dragTo, 8);
    }
    EXPECT_TRUE(first->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Started again on the preferences the quit wrote.
    Preferences::ResetAllToDefaults();
    Preferences::LoadOptions();
    if (k.sidebar) {
      Preferences::ShortcutsSplitterPos = k.sidebar;
      Preferences::ShortcutsSplitterDragged = true;
    }
    MainWindow* next = startWindow();
    next->resize(k.next.width(), k.next.height() + next->menuBar()->height());
    next->SwitchPage(PageNavigation::kInvoices, -1, -1, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return next->InvoicesSplitterControl()->LaidOut; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const auto* resized = next->findChild<QTimer*>(QStringLiteral("ResizedTimer"));
          return !resized || !resized->isActive();
        },
        30000));
    QCoreApplication::processEvents();
    InvoicesPage& page = *next->invoicesPage();
    if (k.list == 0) {
      EXPECT_EQ(page.InvoicePreview->width(), page.PreviewWidthNeeded());
    }
    EXPECT_EQ(page.InvoiceList->width(),
              k.list == 0 ? std::max(page.InvoiceList->width(), page.ListWidthNeeded())
                          : std::max(k.list < 0 ? dragged : k.list, page.ListWidthNeeded()))
        << "beside a preview of " << page.InvoicePreview->width() << ", its least "
        << page.ListWidthNeeded();
    EXPECT_GE(page.InvoicePreview->width(), page.PreviewWidthNeeded());
    // The output buttons lie over the preview's top edge, never over the list's headings.
    EXPECT_LE(page.btnEmailInvoice->geometry().right(), page.InvoicePreview->geometry().right());
    if (const QString dir = qEnvironmentVariable("CW_SHOTS"); !dir.isEmpty())
      next->grab().save(dir + QStringLiteral("/invoices-%1.png").arg(&k - cases));
    EXPECT_TRUE(next->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(MainWindowClosingTest, aWindowThatNeverCameToTheFrontKeepsTheStoredFrame) {
  // No file opened: the welcome window stands in and the main window stays hidden.
  Preferences::MainWindowLeft = 10;
  Preferences::MainWindowTop = 20;
  Preferences::MainWindowWidth = 640;
  Preferences::MainWindowHeight = 480;
  Preferences::ShortcutsSplitterPos = 300;
  auto* w = new MainWindow();
  app().MainWindowPointer = w;
  app().MainWindows.append(w);
  EXPECT_TRUE(w->close());
  EXPECT_EQ(storedText(QStringLiteral("MainWindowWidth")), QStringLiteral("640"));
  EXPECT_EQ(storedText(QStringLiteral("ShortcutsSplitterPos")), QStringLiteral("300"));
  EXPECT_EQ(desktop->quits, QList<int>{0});
}

TEST_F(MainWindowClosingTest, aFailedCloudSyncKeepsTheWindowOpenAndTheNextCloseTriesAgain) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* w = startWindow();
  app().CloudSignedIn = true;
  app().CloudUsername = QStringLiteral("ann@example.com");
  int syncs = 0;
  bool fails = true;
  Data::setCloudSyncRunner([&](const QString&, const QString&) {
    ++syncs;
    return Data::CloudSyncOutcome{fails, fails ? QStringLiteral("offline") : QString()};
  });
  EXPECT_FALSE(w->close());
  EXPECT_EQ(syncs, 1);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(app().MainDatabase);
  EXPECT_TRUE(desktop->quits.isEmpty());
  EXPECT_TRUE(storedText(QStringLiteral("LastCloudUsername")).isEmpty());  // nothing stored
  ASSERT_FALSE(prompts->messages().isEmpty());
  EXPECT_TRUE(prompts->messages().last().text.endsWith(QStringLiteral("offline")));

  fails = false;
  EXPECT_TRUE(w->close());
  EXPECT_EQ(syncs, 2);
  EXPECT_EQ(storedText(QStringLiteral("LastCloudUsername")), QStringLiteral("ann@example.com"));
  EXPECT_FALSE(app().CloudSignedIn);  // the reset signed out
  Data::setCloudSyncRunner({});
}

TEST_F(MainWindowClosingTest, closingAgainAfterTheLastWindowsPathPassesAtOnce) {
  MainWindow* w = startWindow();
  EXPECT_FALSE(w->Event_CancelClose(false));
  EXPECT_TRUE(w->alreadyCalled);
  Preferences::MainWindowWidth = 12345;
  EXPECT_FALSE(w->Event_CancelClose(true));
  EXPECT_EQ(Preferences::MainWindowWidth, 12345);  // nothing stored again
}

}  // namespace
