/*
 * Paints the application's window icon in a fixed 48 by 48 square, or a drawn coin while none is
 * set.
 */
#include "ui/controls/AppIconCanvas.h"

#include <QApplication>
#include <QPainter>

AppIconCanvas::AppIconCanvas(QWidget* parent) : QWidget(parent) {
  setFixedSize(48, 48);
  setFocusPolicy(Qt::NoFocus);
}

void AppIconCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Fetched at each paint, so an icon set later shows from the next repaint.
  const QIcon icon = QApplication::windowIcon();
  if (!icon.isNull()) {
    icon.paint(&p, rect());
    return;
  }
  // Until the program carries its picture: a plain coin.
  p.setPen(QPen(QColor(0x8a, 0x6d, 0x1f), 2));
  p.setBrush(QColor(0xe8, 0xc5, 0x5a));
  // The 42-point circle leaves room for the outline, which reaches 1 point beyond it.
  p.drawEllipse(rect().adjusted(3, 3, -3, -3));
  QFont f = font();
  f.setBold(true);
  f.setPixelSize(24);
  p.setFont(f);
  p.setPen(QColor(0x6b, 0x52, 0x10));
  p.drawText(rect(), Qt::AlignCenter, QStringLiteral("C"));
}
