// Where a window that remembers its frame opens: the tool windows (notes, the lists of
// categories, payees, tags and currencies, the forecast) come back where the user left them,
// and open over the window they were opened from when there is no such place on the screen.
#pragma once

#include <QRect>
#include <optional>

#include "data/preferences/WindowGeometry.h"

class QString;
class QWidget;

namespace UI {

// `stored` (the window's inside as the user left it, already found to lie on the main screen's
// free area) kept with its whole frame, title bar included, on the area; without one the window
// centred over `owner`'s frame, or over the screen without one shown.
void OpenAtOrOverOwner(QWidget& window, const std::optional<QRect>& stored, const QWidget* owner);

// OpenAtOrOverOwner with the frame stored under `prefix` when it is the window's least size at
// least and lies on the main screen's free area. Maximized again where it was closed so. True
// when the stored frame was used.
bool OpenWhereLeftElseOverOwner(QWidget& window, const QString& prefix,
                                Preferences::WindowStateFlags* state, const QWidget* owner);

}  // namespace UI
