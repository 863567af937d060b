// The main window's place and size across quits and starts under the window manager: moved and
// resized by the user, it comes back the same at every start, neither creeping by its title bar
// nor growing by its border; and the windows opened the moment it shows, before the window
// manager has told the program its frames, stand wholly on the screen, title bar included.
#include <QApplication>
#include <QWindow>
#include <algorithm>

#include "OverTheOwner.h"
#include "ProgramRuns.h"
#include "StackingFixture.h"
#include "app/windows/NotesWindow.h"
#include "data/preferences/SettingsTable.h"
#include "find/FindWindow.h"

namespace {

using WindowStack::nativeFrame;
using WindowStack::nativeWorkArea;

class FrameAcrossStartsTest : public StackingTest {
 protected:
  static std::string text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
  }
  // Framed by the window manager and done with what it was last asked.
  static bool framed(QWidget* w) {
    return QTest::qWaitFor([&] { return !nativeFrame(w).isEmpty(); }, 20000) &&
           WindowStack::settle();
  }
  // The whole frame, title bar and border, on the screen's free area as the window manager
  // draws it.
  static testing::AssertionResult whollyOnScreen(QWidget* w) {
    if (!framed(w)) return testing::AssertionFailure() << "never framed";
    QCoreApplication::processEvents();
    const QRect frame = nativeFrame(w), room = nativeWorkArea();
    if (room.contains(frame)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "frame " << text(frame) << " on " << text(room);
  }
  // The program quit with its one main window, as its menu command closes it: the window stores
  // its frame. The settings then come back as the preferences file carries them to the next
  // start.
  void quit() {
    main->close();
    QCoreApplication::processEvents();
    const ProgramRuns::SettingsLeft left = ProgramRuns::settingsLeft();
    ProgramRuns::endProgram();
    main = nullptr;
    Preferences::ResetAllToDefaults();
    ProgramRuns::takeSettingsLeft(left);
  }
  // The program started on the file and its main window shown, as the program does; not waited
  // for.
  void start(const QString& file) {
    main = new MainWindow();
    app().MainWindowPointer = main;
    app().MainWindows.append(main);
    app().InitialFilename = file;
    main->InitiateWindow();
    app().InitialFilename.clear();
    main->show();
    main->activateWindow();
  }
  bool active() {
    return QTest::qWaitForWindowActive(main, 20000) && framed(main) &&
           WindowStack::sizeSettled(main);
  }
};

// Moved and made smaller than its first size, then quit and started again three times: its own
// area and its frame stand where the user left them each time. The Find window the user moved
// and sized comes back at that size across its closes, over the main window where it stands.
TEST_F(FrameAcrossStartsTest, theMainWindowComesBackWhereTheUserLeftItAtEveryStart) {
  ASSERT_TRUE(active());
  const QString file = app().MainDatabase->DatabaseFile();
  const QRect room = nativeWorkArea();
  // Its frame's top left 30 and 20 in from the area's, 800×560 of its own.
  main->resize(800, 560);
  main->windowHandle()->setFramePosition(room.topLeft() + QPoint(30, 20));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return WindowStack::settle() && main->size() == QSize(800, 560) &&
               nativeFrame(main).topLeft() == room.topLeft() + QPoint(30, 20);
      },
      20000))
      << text(nativeFrame(main));
  ASSERT_TRUE(WindowStack::sizeSettled(main));
  const QRect own = main->geometry(), frame = nativeFrame(main);
  ASSERT_NE(own, frame) << "the window manager drew no frame";

  app()._EditFind_Action();
  auto* find = WindowStack::shown<FindWindow>();
  ASSERT_TRUE(find);
  ASSERT_TRUE(framed(find));
  // Sized by the user to 720x540 and moved 60 in from the left, as low as 40 down leaves its
  // frame on the area.
  find->resize(720, 540);
  ASSERT_TRUE(QTest::qWaitFor([&] { return find->size() == QSize(720, 540); }, 20000));
  const QPoint findAt =
      room.topLeft() + QPoint(60, std::min(40, room.height() - nativeFrame(find).height()));
  find->windowHandle()->setFramePosition(findAt);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return WindowStack::settle() && nativeFrame(find).topLeft() == findAt &&
               find->frameGeometry().topLeft() == findAt && find->size() == QSize(720, 540);
      },
      20000))
      << text(nativeFrame(find)) << " told " << text(find->frameGeometry());
  find->close();

  for (int again = 1; again <= 3; ++again) {
    SCOPED_TRACE(again);
    quit();
    start(file);
    ASSERT_TRUE(active());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return main->geometry() == own && nativeFrame(main) == frame; }, 5000))
        << "own " << text(main->geometry()) << " frame " << text(nativeFrame(main)) << ", wanted "
        << text(own) << " framed " << text(frame);
    app()._EditFind_Action();
    find = WindowStack::shown<FindWindow>();
    ASSERT_TRUE(find);
    ASSERT_TRUE(framed(find));
    EXPECT_EQ(find->size(), QSize(720, 540)) << "Find";
    EXPECT_TRUE(whollyOnScreen(find));
    EXPECT_TRUE(OverTheOwner::whereItsOwnerIs(find, nativeFrame(main))) << "Find";
    find->close();
  }
  // Quit maximized: it comes back maximized, and restored stands where the user left it.
  main->showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return main->isMaximized(); }, 20000));
  ASSERT_TRUE(WindowStack::sizeSettled(main));
  quit();
  start(file);
  ASSERT_TRUE(active());
  ASSERT_TRUE(QTest::qWaitFor([&] { return main->isMaximized(); }, 20000));
  main->showNormal();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return !main->isMaximized() && main->geometry() == own && nativeFrame(main) == frame; },
      20000))
      << "restored after a quit maximized: own " << text(main->geometry()) << " frame "
      << text(nativeFrame(main)) << ", wanted " << text(own) << " framed " << text(frame);
  // Quit the moment it shows, before the window manager has framed it or told the program the
  // frame's size: the next start is the same again.
  quit();
  start(file);
  quit();
  start(file);
  ASSERT_TRUE(active());
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return main->geometry() == own && nativeFrame(main) == frame; }, 5000))
      << "after a quit at once: own " << text(main->geometry()) << " frame "
      << text(nativeFrame(main)) << ", wanted " << text(own) << " framed " << text(frame);
}

// Shrunk to 820×600 of its own away from the area's edges and activated at each start before the
// window manager has framed it (a busy one): framed where it stands, it neither moves nor
// resizes, and it comes back as the user left it at every start, not grown by its border.
TEST_F(FrameAcrossStartsTest, aWindowActivatedBeforeItsFrameComesBackAtItsSizeAtEveryStart) {
  ASSERT_TRUE(active());
  const QString file = app().MainDatabase->DatabaseFile();
  // Away from the area's edges wherever the screen leaves room around the framed window (a
  // frame past the area would be moved back in at the next start, which is another rule).
  const QRect room = nativeWorkArea();
  const QPoint at = room.topLeft() + QPoint(20, std::clamp((room.height() - 640) / 2, 1, 95));
  main->resize(820, 600);
  main->windowHandle()->setFramePosition(at);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return WindowStack::settle() && main->size() == QSize(820, 600) &&
               nativeFrame(main).topLeft() == at;
      },
      20000))
      << text(nativeFrame(main));
  ASSERT_TRUE(WindowStack::sizeSettled(main));
  const QRect own = main->geometry(), frame = nativeFrame(main);
  ASSERT_NE(own, frame) << "the window manager drew no frame";
  for (int again = 1; again <= 3; ++again) {
    SCOPED_TRACE(again);
    quit();
    start(file);
    QApplication::setActiveWindow(main);
    ASSERT_TRUE(active());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return main->geometry() == own && nativeFrame(main) == frame; }, 5000))
        << "own " << text(main->geometry()) << " frame " << text(nativeFrame(main)) << ", wanted "
        << text(own) << " framed " << text(frame);
  }
}

// The program started with fresh settings and again with the main window stored in the area's
// top left, a window opened at once each time (Find, the notes, a new transaction's window over
// the main window): the main window and the window are both wholly on the screen with their
// title bars.
TEST_F(FrameAcrossStartsTest, aWindowOpenedAsTheMainWindowShowsHasItsTitleBarOnTheScreen) {
  ASSERT_TRUE(active());
  const QString file = app().MainDatabase->DatabaseFile();
  const QRect room = nativeWorkArea();
  main->windowHandle()->setFramePosition(room.topLeft());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return WindowStack::settle() && nativeFrame(main).topLeft() == room.topLeft(); },
      20000));
  quit();
  const ProgramRuns::SettingsLeft stored = ProgramRuns::settingsLeft();
  enum class Opened { Find, Notes, NewTransaction };
  for (const bool fresh : {true, false})
    for (const Opened opened : {Opened::Find, Opened::Notes, Opened::NewTransaction}) {
      SCOPED_TRACE(fresh ? "fresh settings" : "stored in the top left");
      SCOPED_TRACE(int(opened));
      Preferences::ResetAllToDefaults();
      if (!fresh) ProgramRuns::takeSettingsLeft(stored);
      start(file);
      const auto check = [&](QWidget* other) {
        ASSERT_TRUE(other);
        EXPECT_TRUE(whollyOnScreen(other)) << "the window opened with it";
        ASSERT_TRUE(framed(main) && WindowStack::sizeSettled(main));
        EXPECT_TRUE(whollyOnScreen(main)) << "the main window";
        shoot(other, QStringLiteral("opened as the main window shows %1 %2")
                         .arg(fresh ? QStringLiteral("fresh") : QStringLiteral("stored"))
                         .arg(int(opened)));
        other->close();
      };
      if (opened == Opened::Find) {
        app()._EditFind_Action();
        check(WindowStack::shown<FindWindow>());
      } else if (opened == Opened::Notes) {
        ASSERT_TRUE(app()._ToolsNotes_Action());
        check(WindowStack::shown<NotesWindow>());
      } else {
        bool handled = false;
        UI::ScopedModalHandler handler([&](QWidget* w) {
          handled = true;
          check(w);
        });
        (void)app()._FileNewTransaction_Action();
        EXPECT_TRUE(handled) << "no new transaction's window";
      }
      quit();
    }
}

}  // namespace
