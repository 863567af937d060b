/*
 * Draws a rounded outline just inside a rectangle, leaving the painter's state as it was.
 */
#include "ui/controls/FocusRing.h"

#include <QPainter>
#include <QPen>
#include <QWidget>

namespace UI {

void DrawFocusRing(QPainter& painter, const QWidget& control, const QRect& rect) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(control.palette().color(QPalette::Active, QPalette::Highlight), 2);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // The pen is 2 wide and centred on the path, so an inset of 1 keeps the stroke within rect.
  painter.drawRoundedRect(QRectF(rect).adjusted(1, 1, -1, -1), 3, 3);
  painter.restore();
}

}  // namespace UI
