// A window the user sized, then maximized and closed while maximized, comes up maximized at the
// next start and, restored, gets the size the user gave it, not the first-start size: the main
// window across a quit and a start, the Notes window across a close and an open.
#include <QApplication>
#include <QScreen>

#include "StackingFixture.h"
#include "app/windows/NotesWindow.h"
#include "ui/WindowFrames.h"

namespace {

using WindowStack::shown;

class RestoreFrameTest : public StackingTest {
 protected:
  // Maximized or restored by the window manager, as the title bar's button does it.
  static bool maximize(QWidget* w, bool on) {
    if (on)
      w->showMaximized();
    else
      w->showNormal();
    return QTest::qWaitFor([&] { return w->isMaximized() == on && w->isVisible(); }, 20000);
  }
  static bool sized(QWidget* w, const QSize& size) {
    w->resize(size);
    return QTest::qWaitFor([&] { return w->size() == size; }, 20000);
  }
  // The main window as the program starts it: shown, and active once the window manager has
  // framed it and given it the focus.
  MainWindow* startAsTheProgramDoes() {
    auto* w = new MainWindow();
    app().MainWindowPointer = w;
    app().MainWindows.append(w);
    w->InitiateWindow();
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w, 20000));
    return w;
  }
};

TEST_F(RestoreFrameTest, aWindowClosedMaximizedIsRestoredToTheSizeTheUserGaveIt) {
  // A size the user can give on this screen: 1024×700 with the frame round it where it fits,
  // else 900×600 (a 1024×700 screen holds 1022×675 of window inside its frame).
  const QSize room =
      main->screen()->availableGeometry().size() - (main->frameGeometry().size() - main->size());
  const QSize userSize =
      QSize(1024, 700).boundedTo(room) == QSize(1024, 700) ? QSize(1024, 700) : QSize(900, 600);
  ASSERT_TRUE(sized(main, userSize));
  ASSERT_TRUE(maximize(main, true));
  shoot(main, QStringLiteral("maximized before quitting"));
  // Quitting, and the program started again with the settings the quit stored.
  const QString file = app().MainDatabase->DatabaseFile();
  main->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Preferences::MainWindowMaximized);
  EXPECT_NE(Preferences::MainWindowWidth, Preferences::kUnsetGeometry);
  app().InitialFilename = file;
  main = startAsTheProgramDoes();
  app().InitialFilename.clear();
  ASSERT_TRUE(app().MainDatabase);
  ASSERT_TRUE(QTest::qWaitFor([&] { return main->isMaximized(); }, 20000))
      << "the main window did not come up maximized";
  ASSERT_TRUE(maximize(main, false));
  EXPECT_TRUE(QTest::qWaitFor([&] { return main->size() == userSize; }, 5000))
      << main->width() << "x" << main->height();
  shoot(main, QStringLiteral("restored after the start"));

  // The Notes window the same, closed maximized and opened again.
  ASSERT_TRUE(app()._ToolsNotes_Action());
  NotesWindow* notes = shown<NotesWindow>();
  ASSERT_TRUE(notes);
  const QSize notesSize(640, 480);
  ASSERT_TRUE(sized(notes, notesSize));
  ASSERT_TRUE(maximize(notes, true));
  notes->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Preferences::NotesWindowMaximized);
  ASSERT_TRUE(app()._ToolsNotes_Action());
  notes = shown<NotesWindow>();
  ASSERT_TRUE(notes);
  ASSERT_TRUE(QTest::qWaitFor([&] { return notes->isMaximized(); }, 20000));
  ASSERT_TRUE(maximize(notes, false));
  EXPECT_TRUE(QTest::qWaitFor([&] { return notes->size() == notesSize; }, 5000))
      << notes->width() << "x" << notes->height();
  notes->close();
}

// The user's size across a maximize, a restore and a quit, three starts over, then a quit while
// maximized: each start shows the window at the size and place it had, never grown by its frame.
TEST_F(RestoreFrameTest, theMainWindowKeepsItsSizeAcrossMaximizesAndStarts) {
  const QSize room =
      main->screen()->availableGeometry().size() - (main->frameGeometry().size() - main->size());
  const QSize userSize = QSize(900, 600).boundedTo(room);
  ASSERT_TRUE(sized(main, userSize));
  const QString file = app().MainDatabase->DatabaseFile();
  auto startAgain = [&] {
    main->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app().InitialFilename = file;
    main = startAsTheProgramDoes();
    app().InitialFilename.clear();
    return app().MainDatabase != nullptr;
  };
  const QPoint place = main->geometry().topLeft();
  for (int cycle = 1; cycle <= 3; ++cycle) {
    SCOPED_TRACE(cycle);
    ASSERT_TRUE(maximize(main, true));
    ASSERT_TRUE(maximize(main, false));
    ASSERT_TRUE(startAgain());
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->size() == userSize; }, 5000))
        << main->width() << "x" << main->height();
    EXPECT_EQ(main->geometry().topLeft(), place);
    EXPECT_FALSE(main->isMaximized());
  }
  ASSERT_TRUE(maximize(main, true));
  ASSERT_TRUE(startAgain());
  ASSERT_TRUE(QTest::qWaitFor([&] { return main->isMaximized(); }, 20000));
  ASSERT_TRUE(maximize(main, false));
  EXPECT_TRUE(QTest::qWaitFor([&] { return main->size() == userSize; }, 5000))
      << main->width() << "x" << main->height();
  EXPECT_TRUE(QTest::qWaitFor([&] { return main->geometry().topLeft() == place; }, 5000))
      << main->x() << "," << main->y();
  shoot(main, QStringLiteral("restored after a maximized quit"));
}

}  // namespace
