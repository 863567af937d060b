// Where the window manager shows the setup window opened over an open file, and what Zoom does
// to the main window: every window wholly on the screen, title bar included, and Zoom a toggle.
#include <QScreen>

#include "StackingFixture.h"
#include "setup/WelcomeWindow.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/WindowOpening.h"

namespace {

class WindowPlacingTest : public StackingTest {
 protected:
  // Framed by the window manager, the frame wholly inside the screen's available area.
  static bool framedOnScreen(const QWidget* w) {
    const QRect frame = w->frameGeometry();
    return w->isVisible() && frame != w->geometry() &&
           w->screen()->availableGeometry().contains(frame);
  }
  static QString where(const QWidget* w) {
    const QRect f = w->frameGeometry();
    const QRect room = w->screen()->availableGeometry();
    return QStringLiteral("frame %1,%2 %3x%4 on %5,%6 %7x%8")
        .arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height())
        .arg(room.x()).arg(room.y()).arg(room.width()).arg(room.height());
  }
  // A window waits for the window manager to frame it and for its move to end.
  static bool settled(const QWidget* w) {
    return framedOnScreen(w) && w->minimumSize() == w->maximumSize() &&
           w->size() == w->minimumSize();
  }
};

TEST_F(WindowPlacingTest, theSetupWindowOverAnOpenFileAndTheWelcomeAfterItsCancelAreOnScreen) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main, 20000));
  bool handled = false;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* setup = dynamic_cast<WelcomeWindow*>(w);
    if (!setup) return;
    handled = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return settled(setup); }, 10000))
        << "setup: " << qPrintable(where(setup));
    // Opened on its own, it stands in the middle of the screen.
    const QPoint off = setup->frameGeometry().center() -
                       setup->screen()->availableGeometry().center();
    EXPECT_LE(std::abs(off.x()), 2) << qPrintable(where(setup));
    EXPECT_LE(std::abs(off.y()), 2) << qPrintable(where(setup));
    shoot(setup, QStringLiteral("setup over an open file"));

    prompts->answerYes();
    setup->CancelButton->Push();
    ASSERT_EQ(setup->windowTitle(), QStringLiteral("Coinwick 2025"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return settled(setup); }, 10000))
        << "welcome: " << qPrintable(where(setup));
    shoot(setup, QStringLiteral("welcome after the cancel"));
    // The main window back before this one closes, so the close does not end the program.
    main->show();
  });
  prompts->answerYes();
  ASSERT_TRUE(app()._FileNewFile_Action());
  EXPECT_TRUE(handled) << "the setup window did not open";
}

TEST_F(WindowPlacingTest, zoomMaximizesTheMainWindowAndASecondZoomRestoresIt) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main, 20000));
  ASSERT_FALSE(main->isMaximized());
  const QRect normal = main->geometry();
  ASSERT_TRUE(main->_WindowZoom_Action());
  ASSERT_TRUE(QTest::qWaitFor([&] { return main->isMaximized(); }, 20000));
  ASSERT_TRUE(main->_WindowZoom_Action());
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return !main->isMaximized() && main->geometry() == normal; }, 20000))
      << main->x() << "," << main->y() << " " << main->width() << "x" << main->height();
}

}  // namespace
