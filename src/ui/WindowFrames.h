// The window half of the remembered frames: reading a window's frame and the main screen's
// area, and putting a stored frame on a window. The rules themselves are arithmetic on the
// settings (data/preferences/WindowGeometry.h).
#pragma once

#include <optional>

#include "data/preferences/WindowGeometry.h"

class QRect;
class QSize;
class QString;
class QWidget;

namespace Preferences {

// The available area of the main screen (the first screen), without menu bar and dock.
Frame MainScreenAvailableArea();

// Puts the frame a window stored at its last close back on it before it shows, and maximizes
// it where it stored that; false when no stored frame fits, the window keeping its own.
bool RestoreStoredFrame(QWidget& window, const QString& prefix, WindowStateFlags* state);

// The rectangle a maximized or minimized window goes back to when it is restored, as the
// window system keeps it; nothing when it keeps none (a window that was never normal).
std::optional<Frame> NormalFrameOf(const QWidget& window);

// At close, for a window by its prefix, with its geometry and normal frame (StoreWindowFrame's
// rule).
void StoreFrameOf(const QWidget& window, const QString& prefix, const WindowStateFlags& state);
// The same with the window's geometry as `geometry` (a width the program gave for the work of one
// opening taken back out of it).
void StoreFrameOf(const QWidget& window, const QString& prefix, const WindowStateFlags& state,
                  const QRect& geometry);
// The same for a window that stores only a frame the user sized (UsersFrameToStore), `opened`
// its size as it opened.
void StoreUsersFrameOf(const QWidget& window, const QString& prefix, const WindowStateFlags& state,
                       const QSize& opened);
// A window without a Maximized key (Find, the duplicates window), which keeps no state of its
// own: its window's state at close tells whether the frame it has is the user's.
void StoreFrameOf(const QWidget& window, const QString& prefix);

}  // namespace Preferences
