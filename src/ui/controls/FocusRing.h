// The ring a focused button draws inside its edge, so that a keyboard user sees where Tab went:
// the style's own mark is drawn only after a Tab and looks like the default button's outline.
#pragma once

class QPainter;
class QRect;
class QWidget;

namespace UI {

// Draws the ring of a focused control inside rect, in the highlight colour of its palette.
void DrawFocusRing(QPainter& painter, const QWidget& control, const QRect& rect);

}  // namespace UI
