/*
 * Paints the simple controls and routes a label's mouse presses. Rectangle's paintEvent opens the
 * painter and leaves the drawing to the virtual paintShape, which RoundRectangle replaces while
 * using the same fill and border fields. Rectangle's setters only store a value and schedule a
 * repaint with update().
 */
#include "platform/shapes/Shapes.h"

#include <QMouseEvent>
#include <QPainter>

namespace Platform {

Rectangle::Rectangle(QWidget* parent) : QWidget(parent) {}

void Rectangle::FillColor(const QColor& color) {
  mFill = color;
  update();
}

void Rectangle::BorderColor(const QColor& color) {
  mBorder = color;
  update();
}

void Rectangle::BorderWidth(int width) {
  mBorderWidth = width;
  update();
}

void Rectangle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintShape(painter);
}

void Rectangle::paintShape(QPainter& painter) {
  painter.fillRect(rect(), mFill);
  if (mBorderWidth > 0) {
    painter.setPen(QPen(mBorder, mBorderWidth));
    const int inset = mBorderWidth / 2;
    // drawRect's outline reaches one pixel past the rectangle's width, hence the extra -1: on a
    // control 100 wide, a border of 1 draws its right side on pixel 99.
    painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
  }
}

RoundRectangle::RoundRectangle(QWidget* parent) : Rectangle(parent) {}

void RoundRectangle::paintShape(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(mBorderWidth > 0 ? QPen(mBorder, mBorderWidth) : QPen(Qt::NoPen));
  painter.setBrush(mFill);
  // The pen is centred on the path, so half its width, 1.5 for 3, keeps the stroke inside the
  // control. The corners are halved too, since drawRoundedRect takes radii.
  const qreal inset = mBorderWidth / 2.0;
  painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), CornerWidth / 2.0,
                          CornerHeight / 2.0);
}

Canvas::Canvas(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void Canvas::paintEvent(QPaintEvent*) {
  if (!onPaint) return;
  QPainter painter(this);
  onPaint(painter);
}

Label::Label(const QString& text, QWidget* parent) : QLabel(text, parent) {
  // Otherwise QLabel guesses the format and could render text that looks like HTML as markup.
  setTextFormat(Qt::PlainText);
}

QColor Label::TextColor() const { return palette().color(QPalette::WindowText); }

void Label::TextColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, color);
  p.setColor(QPalette::Text, color);
  setPalette(p);
}

void Label::TextSize(int points) {
  QFont f = font();
  // Qt accepts only pixel sizes above zero.
  if (points > 0) f.setPixelSize(points);
  setFont(f);
}

void Label::Bold(bool bold) {
  QFont f = font();
  f.setBold(bold);
  setFont(f);
}

void Label::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  mClaimed = onMouseDown && onMouseDown(p.x(), p.y());
  if (mClaimed)
    event->accept();
  else
    QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
  if (mClaimed) {
    // Cleared before the handler runs, so one claimed press yields one onMouseUp.
    mClaimed = false;
    const QPoint p = event->position().toPoint();
    if (onMouseUp) onMouseUp(p.x(), p.y());
    event->accept();
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

}  // namespace Platform
