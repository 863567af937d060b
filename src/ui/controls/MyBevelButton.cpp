#include "ui/controls/MyBevelButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "ui/AppShell.h"
#include "ui/DateTexts.h"

MyBevelButton::MyBevelButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
  setAutoDefault(false);
  setFlat(true);
}

QColor MyBevelButton::BackgroundColor(bool dark) const {
  QColor background = palette().color(QPalette::Window);
  if (GrayBackground) background = QColor(QRgb(0xF7F7F7));
  if (WhiteBackground) background = QColor(QRgb(0xFFFFFF));
  if (dark) background = QColor(QRgb(0x000000));
  if (BlueBackground) background = dark ? QColor(QRgb(0x1B1B1B)) : QColor(QRgb(0xF7F7F7));
  if (OnOverview && dark) background = QColor(QRgb(0x1B1B1B));
  return background;
}

void MyBevelButton::DrawButtonState(bool pressed) {
  mPressed = pressed;
  mFace = renderFace();
  update();
}

QPixmap MyBevelButton::renderFace() const {
  const bool pressed = mPressed;
  const QSize size = this->size().isEmpty() ? QSize(1, 1) : this->size();
  QPixmap face(size);
  face.fill(BackgroundColor(UI::shell().IsBlackMode()));
  QPainter g(&face);
  g.setRenderHint(QPainter::Antialiasing);
  const QRectF body(1, 1, size.width() - 2, size.height() - 2);
  g.setPen(QColor(QRgb(0xCCCCCC)));
  g.setBrush(pressed ? QColor(QRgb(0xF7FAFF)) : QColor(QRgb(0xDEE1E9)));
  g.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
  g.end();
  return face;
}

void MyBevelButton::paintEvent(QPaintEvent*) {
  QPainter g(this);
  if (mFace.isNull() || mFace.size() != size()) mFace = renderFace();
  g.drawPixmap(0, 0, mFace);
  // The caption over the face, in the same colour in both appearances.
  g.setPen(QColor(QRgb(0x333333)));
  g.setFont(font());
  g.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

void MyBevelButton::Push() { emit Action(); }

void MyBevelButton::doOpen() {
  QFont f = font();
  f.setBold(true);
  setFont(f);
  DrawButtonState(false);
  emit Open();
  setText(UI::SmartTitleCase(text()));
}

void MyBevelButton::showEvent(QShowEvent* event) {
  runOpen();
  QPushButton::showEvent(event);
}

void MyBevelButton::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (!(onMouseDown && onMouseDown(p.x(), p.y()))) DrawButtonState(true);
  event->accept();
}

void MyBevelButton::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (onMouseUp && onMouseUp(p.x(), p.y())) {
    event->accept();
    return;
  }
  DrawButtonState(false);
  // The release position is not tested: a press on the button always ends in Action.
  Push();
  event->accept();
}

void MyBevelButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
      event->key() == Qt::Key_Enter) {
    Push();
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}
