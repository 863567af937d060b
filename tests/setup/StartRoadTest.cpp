// The roads from a start without a data file: the main window hides behind a welcome window,
// and Demo, Setup and a cancelled Open each end where they should (the main window on the
// file, or a fresh welcome window), without quitting.
#include <gtest/gtest.h>

#include "SetupTestSupport.h"
#include "core/strings/Strings.h"
#include "mainwindow/MainWindow.h"
#include "ui/ButtonResultWindow.h"
#include "ui/OpenerWindows.h"
#include "ui/controls/CustomPasswordControl.h"

namespace {

using SetupTest::addAccount;

// The data-file chooser as the openers see it; it chooses nothing.
class NothingChosen : public ButtonResultWindow, public UI::FileChooserWindow {
 public:
  // An empty name is how this chooser says that nothing was picked.
  QString File() const override { return {}; }
};

class StartRoadTest : public SetupTest::WelcomeTest {
 protected:
  // The main window is made last, after the openers, the bundle folder and the preferences are in
  // place. It is entered in the app's list and as its current window, since the roads under test
  // reach it through the app.
  void SetUp() override {
    WelcomeTest::SetUp();
    App::setBundleResourcesFolderOverride(QStringLiteral(CW_TEST_BUNDLE_RESOURCES));
    Preferences::ResetAllToDefaults();
    window = new MainWindow();
    window->mDontQuit = true;
    app().MainWindows.append(window.data());
    app().MainWindowPointer = window.data();
  }
  // The data file and the app's references go before the window, so nothing in the app points at
  // it once it is deleted. If the window is gone already the QPointer is null, and deleting null
  // does nothing.
  void TearDown() override {
    app().MainDatabase.reset();
    app().MainWindows.clear();
    app().MainWindowPointer = nullptr;
    delete window.data();
    App::setBundleResourcesFolderOverride(QString());
    WelcomeTest::TearDown();
  }
  // The visible welcome windows.
  static QList<WelcomeWindow*> welcomeWindows() {
    QList<WelcomeWindow*> out;
    // Replaced welcome windows may linger hidden among the top-level widgets until their deletion
    // runs, so only visible ones count.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* welcome = qobject_cast<WelcomeWindow*>(w); welcome && welcome->isVisible())
        out.append(welcome);
    return out;
  }
  QPointer<MainWindow> window;
};

TEST_F(StartRoadTest, withoutAFileTheWelcomeWindowStandsInForTheMainWindow) {
  window->InitiateWindow();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->CurrentPage, 0);
  // Stops the test on any other number, because first() must not be called on an empty list.
  ASSERT_EQ(welcomeWindows().size(), 1);
  EXPECT_TRUE(welcomeWindows().first()->cnvWelcome->isVisible());
}

TEST_F(StartRoadTest, demoShowsTheMainWindowOnTheShiftedDemo) {
  Platform::Clock::setNow(QDateTime(QDate(2026, 3, 4), QTime(8, 0)));
  window->InitiateWindow();
  ASSERT_EQ(welcomeWindows().size(), 1);
  welcomeWindows().first()->DemoButton->Push();
  settle();
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->CurrentPage, 7);
  EXPECT_TRUE(welcomeWindows().isEmpty());
  EXPECT_TRUE(window->windowTitle().startsWith(QLatin1String("Demo Database")));
  EXPECT_TRUE(desktop->quits.isEmpty());
}

TEST_F(StartRoadTest, setupWalksTheWizardToAFileTheMainWindowOpens) {
  window->InitiateWindow();
  ASSERT_EQ(welcomeWindows().size(), 1);
  // The wizard runs modally, so the handler has to be in place before the button is pushed; it is
  // given the shown window and does the user's part. Windows of other classes are left alone.
  UI::ScopedModalHandler handler([](QWidget* shown) {
    auto* w = qobject_cast<WelcomeWindow*>(shown);
    if (!w) return;
    w->FilenameField->setText(QStringLiteral("First file"));
    for (int step = 1; step <= 7; ++step) {
      // The account goes in before the push that leaves step 3. The data file is open by then, as
      // addAccount writes straight to MainDatabase.
      if (step == 3) addAccount(QStringLiteral("Checking"));
      w->NextButton->Push();
    }
  });
  welcomeWindows().first()->SetupButton->Push();
  settle();
  ASSERT_TRUE(app().MainDatabase);
  // The name typed was "First file"; the wizard adds the extension and puts the file in the data
  // folder.
  EXPECT_EQ(app().MainDatabase->DatabaseFile(), dataFile(QStringLiteral("First file.cwd")));
  EXPECT_EQ(host.state.LastFile, dataFile(QStringLiteral("First file.cwd")));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->CurrentPage, 7);
  EXPECT_TRUE(welcomeWindows().isEmpty());
  EXPECT_TRUE(desktop->quits.isEmpty());
}

TEST_F(StartRoadTest, theNewFileCommandOverTheWelcomePageReplacesItWithoutQuitting) {
  window->InitiateWindow();
  // value(0) gives null for an empty list, which the assertion then catches. The QPointer later
  // tells whether the page was really deleted and not just hidden.
  QPointer<WelcomeWindow> page = welcomeWindows().value(0);
  ASSERT_TRUE(page);
  UI::ScopedModalHandler handler([](QWidget* shown) {
    auto* w = qobject_cast<WelcomeWindow*>(shown);
    if (!w) return;
    // Lets waiting events run while the wizard is up over the page, so that anything the page set
    // off is handled before the steps go on.
    QCoreApplication::processEvents();
    w->FilenameField->setText(QStringLiteral("From the menu"));
    for (int step = 1; step <= 7; ++step) {
      if (step == 3) addAccount(QStringLiteral("Checking"));
      w->NextButton->Push();
    }
  });
  app()._FileNewFile_Action();
  settle();
  EXPECT_FALSE(page);
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(desktop->quits.isEmpty());
}

TEST_F(StartRoadTest, openWithNothingChosenBringsAFreshWelcomeWindow) {
  window->InitiateWindow();
  QPointer<WelcomeWindow> first = welcomeWindows().value(0);
  ASSERT_TRUE(first);
  // No file browser in this program: nothing is chosen.
  first->OpenButton->Push();
  settle();
  // The old window is deleted, so the one counted next must be a new one.
  EXPECT_FALSE(first);
  ASSERT_EQ(welcomeWindows().size(), 1);
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(desktop->quits.isEmpty());
}

// Open existing file and Restore backup file choose their file in a window that belongs to the
// welcome window, on a first start and on a later one whose last file is gone alike; the
// chooser's Cancel then brings a fresh welcome window, as before.
TEST_F(StartRoadTest, theFileChoosersOfTheWelcomeWindowBelongToIt) {
  // Gives the openers a chooser to show. The base TearDown puts the saved openers back, so this
  // one does not reach other tests.
  UI::windowOpeners().Register<UI::MakeResultWindowWithFlag>(
      QStringLiteral("FileBrowserWindow"), [](bool) { return new NothingChosen; });
  const struct {
    const char* start;
    QString lastFile;
    bool restore;
  } cases[] = {{"first start, Open", {}, false},
               {"first start, Restore", {}, true},
               {"later start, Open", dataFile(QStringLiteral("Gone.cwd")), false},
               {"later start, Restore", dataFile(QStringLiteral("Gone.cwd")), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    // Each round sets its own start: no last file, or one whose path has no file behind it, and no
    // open data file in either case.
    app().LastFile = c.lastFile;
    app().MainDatabase.reset();
    window->InitiateWindow();
    settle();
    const QList<WelcomeWindow*> shown = welcomeWindows();
    ASSERT_EQ(shown.size(), 1);
    QPointer<WelcomeWindow> welcome = shown.first();
    bool ownedByWelcome = false;
    bool welcomeShownMeanwhile = false;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (!dynamic_cast<NothingChosen*>(w)) return;
      // The chooser's parent may be a widget inside the welcome window, so window() climbs to the
      // top level before the comparison. Both results are noted here, while the chooser is up,
      // because the welcome window is gone afterwards.
      ownedByWelcome = welcome && w->parentWidget() && w->parentWidget()->window() == welcome;
      welcomeShownMeanwhile = welcome && welcome->isVisible();
      w->close();
    });
    (c.restore ? welcome->RestoreButton : welcome->OpenButton)->Push();
    settle();
    EXPECT_TRUE(ownedByWelcome);
    EXPECT_TRUE(welcomeShownMeanwhile);
    EXPECT_FALSE(welcome);
    ASSERT_EQ(welcomeWindows().size(), 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(desktop->quits.isEmpty());
    // Clears away the fresh welcome window, since the next round expects to find exactly one.
    for (WelcomeWindow* w : welcomeWindows()) {
      w->mCanceled = false;
      w->close();
    }
    settle();
  }
}

}  // namespace
