// Back to no open data file, the Save command, and the current main window after a workspace
// closes.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QTest>

#include "AppTestSupport.h"
#include "Waits.h"
#include "app/Appearance.h"
#include "app/MainWindowBase.h"
#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "ui/OpenerWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/Openers.h"

namespace {

// Checks how the application goes back to having no open file, and what its main windows and
// current-window pointer look like afterwards. ResetApp copies back to the cloud unless told to
// skip that, makes a backup, and closes the file and the other windows; when a step refuses, it
// returns false and the file stays open. Save, New File and appearance changes are tested on the
// same shared application object. Windows are deleted late, so settle runs before a test asks
// whether one is gone.
class ResetAppTest : public AppTest::AppFixture {
 protected:
  MainWindowBase* addMainWindow() {
    auto* w = new MainWindowBase();
    a().MainWindows.append(w);
    if (!a().MainWindowPointer) a().MainWindowPointer = w;
    w->show();
    return w;
  }
  void openFile() {
    a().MainDatabase = UI::OpenDatabaseFile(nullptr, makeDataFile("Home.cwd"), QString());
    ASSERT_TRUE(a().MainDatabase);
  }
  // Only files with the backup extension are counted, so anything else in the folder does not
  // matter.
  int backups() {
    return int(QDir(Data::GetBackupFolder()).entryList({"*.cwb"}, QDir::Files).size());
  }
  static void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(ResetAppTest, withoutAFileOtherWindowsCloseAndTheWindowShowsItsEmptyPage) {
  MainWindowBase* main = addMainWindow();
  // A QPointer turns null when its object is deleted, which is how the test sees a real deletion
  // and not just a hidden window.
  QPointer<QDialog> other = new QDialog();
  other->setAttribute(Qt::WA_DeleteOnClose);
  other->show();
  // False asks for the copy-back, but with no file open there is nothing to copy or back up, and
  // the reset still succeeds.
  EXPECT_TRUE(a().ResetApp(false));
  settle();
  EXPECT_TRUE(other.isNull());
  EXPECT_EQ(backups(), 0);
  EXPECT_EQ(main->CurrentPage, -1);
  EXPECT_TRUE(main->isVisible());
  EXPECT_TRUE(a().ShouldHideDirectConnect());
}

TEST_F(ResetAppTest, aSecondWorkspaceClosesWithoutQuittingAndThePointerMovesToTheFirst) {
  openFile();
  MainWindowBase* first = addMainWindow();
  QPointer<MainWindowBase> second = addMainWindow();
  // Points at the window that is about to go, so the reset has to move the pointer and not merely
  // leave it.
  a().MainWindowPointer = second;
  // Gives the surviving window a page and an account to lose; both must be back at -1 afterwards.
  first->SwitchPage(4, 12, -1, false);
  a().LastFile = QStringLiteral("x");
  a().ConnectUsername = QStringLiteral("user");
  a().ImportedTransactionIDs = {1, 2};
  a().LastTransactionDate = QDate(2026, 11, 15);

  EXPECT_TRUE(a().ResetApp(true));
  settle();
  EXPECT_TRUE(second.isNull());
  ASSERT_EQ(a().MainWindows.size(), 1);
  EXPECT_EQ(a().MainWindowPointer, first);
  EXPECT_FALSE(a().MainDatabase);
  EXPECT_TRUE(a().LastFile.isEmpty());
  EXPECT_TRUE(a().ConnectUsername.isEmpty());
  EXPECT_TRUE(a().ImportedTransactionIDs.isEmpty());
  // The next file's first entry must not open on this file's last date.
  EXPECT_FALSE(a().LastTransactionDate.isValid());
  EXPECT_EQ(first->CurrentPage, -1);
  EXPECT_EQ(first->CurrentAccountID(), -1);
  EXPECT_EQ(first->CurrentBudgetId, -1);
  EXPECT_FALSE(first->mInitialized);
  EXPECT_EQ(backups(), 1);
}

TEST_F(ResetAppTest, aFailedCloudCopyLeavesEverythingOpen) {
  openFile();
  MainWindowBase* first = addMainWindow();
  MainWindowBase* second = addMainWindow();
  // Marked as signed in with no working session behind it, so the copy-back fails.
  a().CloudSignedIn = true;
  a().CloudUsername = QStringLiteral("jane");
  EXPECT_FALSE(a().ResetApp(false));
  settle();
  EXPECT_TRUE(a().MainDatabase);
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(a().CloudUsername, QStringLiteral("jane"));
  EXPECT_EQ(prompts->messages().size(), 1);  // the copy-back's own error
  // The copy-back comes before the backup, so its failure ends the reset with none made and no
  // window closed.
  EXPECT_EQ(backups(), 0);

  // Skipping the copy-back still makes the backup.
  EXPECT_TRUE(a().ResetApp(true));
  EXPECT_EQ(backups(), 1);
  EXPECT_FALSE(a().CloudSignedIn);
}

TEST_F(ResetAppTest, aWindowThatRefusesToCloseKeepsTheFileOpen) {
  // Ignoring the close event makes Qt keep the window open and close() return false.
  struct Stubborn : QDialog {
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
  };
  openFile();
  addMainWindow();
  Stubborn stubborn;
  stubborn.show();
  EXPECT_FALSE(a().ResetApp(true));
  EXPECT_TRUE(a().MainDatabase);
  // Hiding sends no close event, so this works where closing is refused.
  stubborn.hide();
}

TEST_F(ResetAppTest, closingTheCurrentWorkspaceMovesThePointerToTheFirstWindow) {
  MainWindowBase* first = addMainWindow();
  QPointer<MainWindowBase> second = addMainWindow();
  a().MainWindowPointer = second;
  // Closed directly and not through a reset: the window's own closing has to take it off the list
  // and move the pointer.
  second->close();
  settle();
  EXPECT_TRUE(second.isNull());
  EXPECT_EQ(a().MainWindowPointer, first);
  EXPECT_EQ(a().MainWindows.size(), 1);
}

TEST_F(ResetAppTest, saveRefreshesTheCurrentWindowAfterItsPauseAndAlsoAfterAFailedCopy) {
  openFile();
  MainWindowBase* w = addMainWindow();
  // Shortens the pause that the command waits out before it refreshes, so the test stays quick.
  // The longer value is set again at the end.
  a().mSavePauseMs = 20;
  a().FileSaveHandler();
  EXPECT_EQ(w->mShortcutRefills, 1);
  EXPECT_EQ(w->mPageRefreshes, 1);
  // Null means no busy cursor was left behind by the command.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  a().CloudSignedIn = true;
  a().FileSaveHandler();
  EXPECT_EQ(prompts->messages().size(), 1);
  // The failed copy gives its one message, and the refresh still follows it.
  EXPECT_EQ(w->mShortcutRefills, 2);
  a().mSavePauseMs = 1000;
}

TEST_F(ResetAppTest, anAppearanceChangeRecoloursTheCurrentWindowOnTheOverview) {
  a().Event_AppearanceChanged();  // no main window yet: nothing happens
  openFile();
  MainWindowBase* w = addMainWindow();
  // Starts away from page 7, so that arriving there is visible as a change.
  w->SwitchPage(4, 3, -1, false);
  a().Event_AppearanceChanged();
  EXPECT_EQ(w->CurrentPage, 7);

  // A change of the application's palette arrives as the appearance-changed event.
  w->SwitchPage(4, 3, -1, false);
  modAppAppearance::setmacOSAppAppearance(modAppAppearance::kDark);
  // The change arrives through the event loop, unlike the direct call above, so the page is
  // awaited.
  EXPECT_WAIT_EQ(w->CurrentPage, 7, 5000);
  modAppAppearance::setmacOSAppAppearance(modAppAppearance::kLight);
}

TEST_F(ResetAppTest, newFileWithoutAWelcomeWindowNeverLeavesTheProgramWithoutAWindow) {
  // A registered welcome window would send New File down another path and make the checks below
  // meaningless.
  ASSERT_FALSE(UI::windowOpeners().Contains(QStringLiteral("WelcomeWindow")));
  struct Case {
    const char* what;
    bool fileOpen;
  };
  for (const Case c : {Case{"no file open", false}, Case{"a file open", true}}) {
    if (c.fileOpen) openFile();
    MainWindowBase* main = addMainWindow();
    // The answer must be set before the command, which asks while it runs.
    prompts->answerYes();  // "are you sure" when a file is open
    a()._FileNewFile_Action();
    settle();
    EXPECT_TRUE(main->isVisible()) << c.what;
    // Either -1, as a reset leaves it, or 0 for the empty page; both show no data.
    EXPECT_LE(main->CurrentPage, 0) << c.what;
    EXPECT_FALSE(a().MainDatabase) << c.what;
    ASSERT_FALSE(prompts->messages().isEmpty()) << c.what;  // the window is not available
    if (c.fileOpen) {
      // The question says what becomes of the open file.
      EXPECT_EQ(prompts->messages()[0].text, u"Are you sure you want to proceed?");
      EXPECT_EQ(prompts->messages()[0].messageRequest.explanation,
                u"“Home.cwd” will be closed before the new file is set up.");
    }
    // Anything else that asks for the empty page leaves it shown as well.
    main->SwitchPage(0, -1, -1, false);
    EXPECT_TRUE(main->isVisible()) << c.what;
    closeEverything();
    // The next pass reads its question as message 0, so those of this pass must be gone.
    prompts->asked.clear();
  }
}

TEST_F(ResetAppTest, answeringNoToNewFileKeepsTheOpenFileOpen) {
  openFile();
  addMainWindow();
  prompts->answerNo();
  a()._FileNewFile_Action();
  settle();
  // The question alone: after a no, the command stops without reaching the message about the
  // window.
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].messageRequest.explanation,
            u"“Home.cwd” will be closed before the new file is set up.");
  EXPECT_TRUE(a().MainDatabase);
  closeEverything();
}

}  // namespace
