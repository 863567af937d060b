/*
 * Draws the count into an image at three times the widget's size, which paintEvent scales down
 * into the widget. The setters only store state and request a repaint, so each paint builds the
 * picture afresh.
 */
#include "platform/badge/Badge.h"

#include <QImage>
#include <QPainter>

namespace Platform {

Badge::Badge(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void Badge::Value(qint64 value) {
  if (mValue == value) return;
  mValue = value;
  update();
}

void Badge::Active(bool active) {
  if (mActive == active) return;
  mActive = active;
  update();
}

bool Badge::dark() const {
  // A callback, when set, decides alone; the palette is not consulted then.
  if (IsDarkAppearance) return IsDarkAppearance();
  return palette().color(QPalette::Window).lightness() < 128;
}

QImage Badge::Picture() const {
  const int w = 3 * width();
  const int h = 3 * height();
  // At least one pixel each way, so the painter has a valid image even for an empty widget.
  QImage picture(std::max(1, w), std::max(1, h), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter g(&picture);
  g.setRenderHint(QPainter::Antialiasing);
  const QColor band = BandColor(dark());
  // These are picture pixels: 21 here are 7 in the widget, and the font's 27 are 9.
  g.fillRect(QRect(0, 0, w, 21), band);
  g.fillRect(QRect(0, 21, w, h - 21), mActive ? ActiveColor() : band);
  g.setPen(Qt::NoPen);
  g.setBrush(CircleColor());
  g.drawEllipse(QRect(0, 0, w, h));
  QFont font = g.font();
  font.setPixelSize(27);
  g.setFont(font);
  g.setPen(Qt::white);
  const QString text = QString::number(mValue);
  const QFontMetricsF metrics(font);
  const qreal textWidth = metrics.horizontalAdvance(text);
  g.drawText(QPointF(w / 2.0 - textWidth / 2.0, h / 2.0 + 0.3 * metrics.height()), text);
  return picture;
}

void Badge::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.setRenderHint(QPainter::SmoothPixmapTransform);
  g.drawImage(rect(), Picture());
}

}  // namespace Platform
