// The window manager's view of the program's windows, for the tests of which window stays in
// front: its stacking order, read from the root window, and a wait until it has handled every
// request the program sent before.
#pragma once

#include <QList>
#include <gtest/gtest.h>

class QWidget;

namespace WindowStack {

// Waits until a window manager runs on the display; false when none comes.
bool waitForWindowManager();

// Waits until the window manager has handled every request sent before the call (a raise, a
// map): it answers requests in order, so its answer to one of ours comes after them.
bool settle();

// The managed windows, bottom first.
QList<quint32> order();

// Whether top stands above below; both must be shown and managed. Settles first.
testing::AssertionResult isAbove(QWidget* top, QWidget* below);

// Asks the window manager to close the window, as its close box does.
void closeByWindowManager(QWidget* w);

}  // namespace WindowStack
