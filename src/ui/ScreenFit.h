// A window that opens larger than its screen's free area: its buttons would sit below the
// screen's edge (a 919×810 budget window on a 1280×720 screen) where no mouse reaches them.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace UI {

// The size a window `own` large, framed by `border`, takes on `available`: shrunk to the area
// with its frame counted, never below `least` (a window that cannot change size keeps it).
// Nothing when it fits as it is.
std::optional<QSize> SizeOnScreen(const QSize& own, const QMargins& border, const QRect& available,
                                  const QSize& least);

// Shrinks a window not yet shown to the free area of the screen it opens on. A dialog places
// itself over its owner within the area once shown; a plain window is centred on the area.
void FitOnScreenBeforeShow(QWidget& window, const QWidget* owner);

}  // namespace UI
