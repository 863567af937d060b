// Animated moves: where a move starts, where it ends, that it waits for the handler to return,
// that a later move takes over, and the test switch that makes moves end at once.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QTest>
#include <QWidget>

#include "platform/animation/AnimationKit.h"

namespace {

using namespace Platform;

// Gives each test a 550 wide window and a child 732 wide that starts at x 550, just past the right
// edge, as a page about to slide in. Moves run in real time here, so a test lets the event loop
// start them, may set an animation's time by hand, and then waits for the end. The window owns the
// child.
class AnimationKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The switch is static and outlives a test, so it is set on both sides of each one; the last
    // test here turns it on.
    AnimationKit::SetInstant(false);
    window.resize(550, 420);
    window.move(100, 80);
    child = new QWidget(&window);
    child->setGeometry(550, 0, 732, 385);
    window.show();
  }
  void TearDown() override {
    // Ends what still runs while the window and child exist; the fixture's members are destroyed
    // only after this.
    AnimationKit::FinishAll();
    AnimationKit::SetInstant(false);
  }
  bool waitEnd(const QWidget* w) {
    // Runs the event loop while waiting and gives false after 5 seconds, so callers assert on the
    // result.
    return QTest::qWaitFor([&] { return !AnimationKit::IsMoving(w); }, 5000);
  }

  QWidget window;
  QWidget* child = nullptr;
};

TEST_F(AnimationKitTest, aMoveBeginsOnlyAfterTheHandlerReturnsAndEndsOnItsTarget) {
  AnimationKit::Animate(child, QRect(0, 0, 732, 385), 0.3);
  // Still in the "handler": nothing has moved, and placing the control now is where it starts.
  EXPECT_EQ(child->geometry(), QRect(550, 0, 732, 385));
  // The start is read when the deferred start runs, not when Animate is called: the move begins at
  // 600, not 550.
  child->move(600, 0);
  EXPECT_TRUE(AnimationKit::IsMoving(child));
  EXPECT_EQ(AnimationKit::TargetOf(child), QRect(0, 0, 732, 385));
  QCoreApplication::processEvents();
  QPropertyAnimation* animation = AnimationKit::CurrentAnimation(child);
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->duration(), 300);
  EXPECT_EQ(animation->easingCurve().type(), QEasingCurve::Linear);
  EXPECT_EQ(animation->startValue().toRect(), QRect(600, 0, 732, 385));
  // Linear: half the time, half the way.
  animation->setCurrentTime(150);
  // From 600 to 0, at 150 of 300 ms: 600 - 600 · 150/300 = 300.
  EXPECT_EQ(child->geometry(), QRect(300, 0, 732, 385));
  ASSERT_TRUE(waitEnd(child));
  EXPECT_EQ(child->geometry(), QRect(0, 0, 732, 385));
}

TEST_F(AnimationKitTest, aWindowThatKeepsItsLeftAndTopIsOnlyResized) {
  // Asked of the window, since a window manager may not have put it at 100, 80.
  const QPoint topLeft = window.geometry().topLeft();
  AnimationKit::Animate(&window, QRect(topLeft, QSize(732, 385)), 0.3);
  QCoreApplication::processEvents();
  QPropertyAnimation* animation = AnimationKit::CurrentAnimation(&window);
  ASSERT_NE(animation, nullptr);
  // Animating the size alone means no step of the move writes the window's position.
  EXPECT_EQ(animation->propertyName(), "size");
  animation->setCurrentTime(100);
  EXPECT_EQ(window.geometry().topLeft(), topLeft);
  ASSERT_TRUE(waitEnd(&window));
  EXPECT_EQ(window.geometry(), QRect(topLeft, QSize(732, 385)));
}

TEST_F(AnimationKitTest, aPressDuringAMoveDoesNotStopIt) {
  AnimationKit::Animate(child, QRect(0, 0, 732, 385), 0.3);
  QCoreApplication::processEvents();
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_TRUE(AnimationKit::IsMoving(child));
  ASSERT_TRUE(waitEnd(child));
  EXPECT_EQ(child->geometry(), QRect(0, 0, 732, 385));
}

TEST_F(AnimationKitTest, aLaterMoveOfTheSameWidgetTakesOverFromWhereItIs) {
  AnimationKit::Animate(child, QRect(0, 0, 732, 385), 0.3);
  QCoreApplication::processEvents();
  AnimationKit::CurrentAnimation(child)->setCurrentTime(150);
  AnimationKit::Animate(child, QRect(-732, 0, 732, 385), 0.3);
  // The second call replaces the first move; two entries here would mean both pull at the same
  // widget.
  EXPECT_EQ(AnimationKit::MovesRunning(), 1);
  QCoreApplication::processEvents();
  // The first move was halfway from 550 to 0, so the second begins at 550 - 550 · 150/300 = 275.
  EXPECT_EQ(AnimationKit::CurrentAnimation(child)->startValue().toRect(), QRect(275, 0, 732, 385));
  ASSERT_TRUE(waitEnd(child));
  EXPECT_EQ(child->geometry(), QRect(-732, 0, 732, 385));
}

TEST_F(AnimationKitTest, aHiddenControlFinishesItsMoveUnseenAndAClosedOneEndsItsMove) {
  auto* other = new QWidget(&window);
  other->setGeometry(550, 55, 100, 100);
  AnimationKit::Animate(child, QRect(0, 0, 732, 385), 0.3);
  AnimationKit::Animate(other, QRect(0, 55, 100, 100), 0.3);
  // Hidden before the deferred start runs, so the whole move happens out of sight.
  child->hide();
  QCoreApplication::processEvents();
  delete other;
  // Only the hidden child's move is left; the deleted widget's must not stay in the count.
  EXPECT_EQ(AnimationKit::MovesRunning(), 1);
  ASSERT_TRUE(waitEnd(child));
  EXPECT_EQ(child->geometry(), QRect(0, 0, 732, 385));
}

TEST_F(AnimationKitTest, theTestSwitchAndFinishAllPutWidgetsOnTheirTargetsAtOnce) {
  AnimationKit::Animate(child, QRect(0, 0, 732, 385), 0.3);
  // Called before the event loop has run, so it must also settle a move that is still waiting to
  // start.
  AnimationKit::FinishAll();
  EXPECT_EQ(child->geometry(), QRect(0, 0, 732, 385));
  EXPECT_FALSE(AnimationKit::IsMoving(child));
  QCoreApplication::processEvents();  // the cancelled start does not run afterwards
  EXPECT_EQ(child->geometry(), QRect(0, 0, 732, 385));

  AnimationKit::SetInstant(true);
  const QPoint topLeft = window.geometry().topLeft();
  AnimationKit::Animate(&window, QRect(topLeft, QSize(600, 300)), 0.3);
  AnimationKit::Animate(child, QRect(-10, 55, 20, 30), 0.3);
  // No events are processed in between: with the switch on, the geometry is final when Animate
  // returns.
  EXPECT_EQ(window.geometry(), QRect(topLeft, QSize(600, 300)));
  EXPECT_EQ(child->geometry(), QRect(-10, 55, 20, 30));
  EXPECT_EQ(AnimationKit::MovesRunning(), 0);
}

}  // namespace
