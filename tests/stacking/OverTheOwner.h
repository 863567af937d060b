// What the placing tests read of a window the window manager framed: where it stands, and
// whether it stands over the window it belongs to.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "WindowStack.h"

namespace OverTheOwner {

inline std::string where(QWidget* w) {
  const QRect f = WindowStack::nativeFrame(w), room = WindowStack::nativeWorkArea();
  return "frame " + std::to_string(f.x()) + "," + std::to_string(f.y()) + " " +
         std::to_string(f.width()) + "x" + std::to_string(f.height()) + " on " +
         std::to_string(room.width()) + "x" + std::to_string(room.height());
}

// Framed by the window manager and settled there.
inline void framed(QWidget* w) {
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return w->isVisible() && !WindowStack::nativeFrame(w).isEmpty(); }, 60000));
  EXPECT_TRUE(WindowStack::settle());
  EXPECT_TRUE(WindowStack::standsWhereItSays(w));
  QCoreApplication::processEvents();
}

// Its whole frame, title bar and borders, on the free area, centred over `owner`'s frame as far
// as the area lets it: within the few points by which a frame guessed before the window manager
// framed a normal window (the main window maximized) may differ from the one drawn.
inline testing::AssertionResult whereItsOwnerIs(QWidget* w, const QRect& owner) {
  const QRect frame = WindowStack::nativeFrame(w), room = WindowStack::nativeWorkArea();
  if (!room.contains(frame)) return testing::AssertionFailure() << "off the screen: " << where(w);
  QRect expected(QPoint(), frame.size());
  expected.moveCenter(owner.center());
  expected.moveLeft(
      std::max(room.left(), std::min(expected.left(), room.right() + 1 - frame.width())));
  expected.moveTop(
      std::max(room.top(), std::min(expected.top(), room.bottom() + 1 - frame.height())));
  if (std::abs(frame.x() - expected.x()) > 6 || std::abs(frame.y() - expected.y()) > 6)
    return testing::AssertionFailure() << where(w) << ", centred over its owner it stands at "
                                       << expected.x() << "," << expected.y();
  return testing::AssertionSuccess();
}

}  // namespace OverTheOwner
