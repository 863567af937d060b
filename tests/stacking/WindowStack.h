// The window manager's view of the program's windows, for the tests of which window stays in
// front: its stacking order, read from the root window, and a wait until it has handled every
// request the program sent before.
#pragma once

#include <QApplication>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QTest>
#include <gtest/gtest.h>

#include "UiTestSupport.h"

#include <QWidget>

namespace WindowStack {

// Waits until a window manager runs on the display, done starting: it answers requests. False
// when none comes.
bool waitForWindowManager();

// Waits until the window manager has handled every request sent before the call (a raise, a
// map): it answers requests in order, so its answer to one of ours comes after them. Then until
// the program has handled the events the server sent it before that answer: under load the
// window manager's late answers would otherwise lay a window out after the test looked.
bool settle();

// The managed windows, bottom first.
QList<quint32> order();

// Whether top stands above below, waited for (a window just shown comes in front once the
// window manager has handled the activation that follows its map); both must be shown and
// managed. Settles first.
testing::AssertionResult isAbove(QWidget* top, QWidget* below);

// The window the window manager is told a window belongs to (its transient-for), 0 for none.
quint32 transientFor(QWidget* window);

// Whether the window manager is told the window belongs to owner's window.
testing::AssertionResult belongsTo(QWidget* window, QWidget* owner);

// The window the window manager holds active (its _NET_ACTIVE_WINDOW), 0 for none.
quint32 activeWindow();

// Whether the window manager holds the window active and the keyboard goes to it: the
// active window and the X input focus are the window's (or one of its own native children).
testing::AssertionResult hasKeyboard(QWidget* window);

// Where the X server has the window's own area now, in the program's coordinates.
QPoint placeOnScreen(QWidget* window);
// Waits until the window's own area stands where the program has it (the window manager's
// animation of a window coming back from the icons is over, say).
bool standsWhereItSays(QWidget* window);

// Asks the window manager to close the window, as its close box does; answers once the
// window manager has handled the request.
bool pressCloseBox(QWidget* window);

// The window's frame as the window manager draws it, its title bar and borders included, and
// the screen's free area (its _NET_WORKAREA), both in the X server's pixels: at a fractional
// scale the program's own figures are rounded and may hide a frame running off the screen.
// Empty while the window is not framed.
QRect nativeFrame(QWidget* window);
QRect nativeWorkArea();

// A click of the real pointer (xdotool) at a point of the screen; answers once the X server
// reports the pointer there, the program has had the click and the window manager has handled
// what it asked.
bool clickAt(const QPoint& at);

// A click of the real pointer on a part of the window that none of the program's windows
// stacked above it covers (in its own area, below the title bar); false when every part is
// covered.
bool clickUncovered(QWidget* window);

// A click of the real pointer in the middle of a control.
bool clickOn(QWidget* control);

// A press of real keys (xdotool's names: "Return", "alt+s") to the window that has the
// keyboard; answers once the X server and the window manager have passed them on.
bool pressKey(const QString& keys);

using UiTest::resizeSettled;

// The window manager's answers to the requests sent so far (a show, a size) delivered, and the
// main window done with the size change they bring.
inline bool sizeSettled(QWidget* mainWindow) {
  const bool answered = settle();
  QCoreApplication::processEvents();
  return resizeSettled(mainWindow) && answered;
}

// The program's visible top-level window of the type, once it is shown (null if none comes).
template <typename W>
W* shown() {
  W* found = nullptr;
  (void)QTest::qWaitFor([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<W*>(w); t && t->isVisible()) found = t;
    return found != nullptr;
  }, 20000);
  return found;
}

// The window manager's frame around the window, once it has given one.
inline QMargins frameBorder(QWidget* w) {
  (void)QTest::qWaitFor([&] { return w->frameGeometry() != w->geometry(); }, 5000);
  const QRect frame = w->frameGeometry(), inner = w->geometry();
  return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
          frame.bottom() - inner.bottom()};
}

}  // namespace WindowStack
