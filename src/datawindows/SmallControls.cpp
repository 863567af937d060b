/*
 * Three small widgets draw or lay out themselves and report clicks by signal without taking
 * keyboard focus. The wheel runs on a timer started by its show event and stopped by its hide
 * event; each tick moves the step that the next paint reads. The arrows pass on the clicks of two
 * tool buttons, and the swatch turns a left press and the release after it into one signal.
 */
#include "datawindows/SmallControls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QtMath>

namespace DataWindows {

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  mTimer.setInterval(80);
  connect(&mTimer, &QTimer::timeout, this, [this] {
    mStep = (mStep + 1) % 12;
    update();
  });
}

void ProgressWheel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  const qreal outer = qMin(width(), height()) / 2.0 - 0.5;
  const qreal inner = outer * 0.45;
  QColor ink = palette().color(QPalette::WindowText);
  for (int i = 0; i < 12; ++i) {
    // The spoke at the current step is darkest; the ones behind it fade.
    const int age = (mStep - i + 12) % 12;
    // With mStep at 3, spoke 3 has age 0 and is opaque, spoke 2 has alpha 12/13, and spoke 4 has
    // age 11 and alpha 2/13, so no spoke vanishes.
    ink.setAlphaF(1.0 - age / 13.0);
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    const qreal angle = qDegreesToRadians(i * 30.0 - 90.0);
    const QPointF dir(qCos(angle), qSin(angle));
    p.drawLine(centre + dir * inner, centre + dir * outer);
  }
}

void ProgressWheel::showEvent(QShowEvent* event) {
  mTimer.start();
  QWidget::showEvent(event);
}

void ProgressWheel::hideEvent(QHideEvent* event) {
  mTimer.stop();
  QWidget::hideEvent(event);
}

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  auto make = [this](Qt::ArrowType arrow) {
    auto* b = new QToolButton(this);
    b->setArrowType(arrow);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    return b;
  };
  mUp = make(Qt::UpArrow);
  mDown = make(Qt::DownArrow);
  connect(mUp, &QToolButton::clicked, this, &UpDownArrows::Up);
  connect(mDown, &QToolButton::clicked, this, &UpDownArrows::Down);
}

void UpDownArrows::resizeEvent(QResizeEvent* event) {
  const int half = height() / 2;
  mUp->setGeometry(0, 0, width(), half);
  // The lower button takes the odd pixel: a height of 23 gives 11 and 12.
  mDown->setGeometry(0, half, width(), height() - half);
  QWidget::resizeEvent(event);
}

ColorSwatch::ColorSwatch(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::setFillColor(const QColor& color) {
  mFill = color;
  update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), mFill);
  p.setPen(Qt::black);
  // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is shrunk
  // to keep the right and bottom edges inside the widget.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
  mPressed = event->button() == Qt::LeftButton;
  event->accept();
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
  if (!mPressed) return;
  // Cleared before the signal, so a handler that runs its own event loop finds no press pending.
  mPressed = false;
  event->accept();
  emit MouseUp();
}

}  // namespace DataWindows
