// Where a window that remembers its frame opens: the tool windows (notes, the lists of
// categories, payees, tags and currencies, the forecast) come back where the user left them,
// and open over the window they were opened from when there is no such place on the screen; a
// window that belongs over its owner comes back at the size the user left it, over the owner as
// it stands now.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <optional>

#include "data/preferences/WindowGeometry.h"

class QString;
class QWidget;

namespace UI {

// `stored` (the window's inside as the user left it, already found to lie on the main screen's
// free area) kept with its whole frame, title bar included, on the area; without one the window
// centred over `owner`'s frame, or over the screen without one shown.
void OpenAtOrOverOwner(QWidget& window, const std::optional<QRect>& stored, const QWidget* owner);

// Where a window `size` large opens without a place the user left it at: its frame centred over
// `owner`'s frame (as the window manager drew it) and wholly on `available`; over an owner
// neither maximized nor full screen (`ownerNormal`), no larger than the owner, as a dialog over
// it is (down to its `least`, where it can be sized below `most`). Sized for the screen's room
// alone, a tall window stood over a smaller owner's title bar and past its foot. Centred on the
// area without an owner.
QRect FreshFrameOverOwner(const QSize& size, const QMargins& border, const QRect& available,
                          const QSize& least, const QSize& most, const std::optional<QRect>& owner,
                          bool ownerNormal);

// OpenAtOrOverOwner with the frame stored under `prefix` when it is the window's least size at
// least and lies on the main screen's free area. Maximized again where it was closed so. True
// when the stored frame was used.
bool OpenWhereLeftElseOverOwner(QWidget& window, const QString& prefix,
                                Preferences::WindowStateFlags* state, const QWidget* owner);

// Where a window that belongs over its owner (the budget editor) opens at the size the user
// left it (`stored`, its inside, lifted to `least` where it is smaller): that size, no larger than a small owner's inside where
// `withinOwner` (a window that can be sized, over the main window; down to its `least`, as a
// fresh one), its frame centred over the owner's frame as it stands now (`owner`, as the window
// manager drew it) and wholly on `available`. The place it was left at counts only without an
// owner shown: the owner may have moved, shrunk or grown since, and a frame kept where a small
// owner stood stood in a grown one's corner, one kept at a large owner's size stood past a
// shrunk one's edges.
QRect StoredFrameOverOwner(const QRect& stored, const QMargins& border, const QRect& available,
                           const QSize& least, const QSize& most,
                           const std::optional<QRect>& owner, bool withinOwner);

// Puts `window` at StoredFrameOverOwner over `owner` (hidden or null: where it was left), by the
// frame a normal window gets on the owner's screen.
void OpenAtStoredSizeOverOwner(QWidget& window, const QRect& stored, const QWidget* owner);

}  // namespace UI
