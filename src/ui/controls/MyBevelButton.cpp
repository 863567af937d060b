// MyBevelButton: its face picture, its caption over it, and the press and release that raise
// Action.
#include "ui/controls/MyBevelButton.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/controls/FocusRing.h"

MyBevelButton::MyBevelButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
  setAutoDefault(false);
  // A keyboard press (Space) and a click from code arrive as the framework's click.
  connect(this, &QPushButton::clicked, this, &MyBevelButton::Action);
}

QColor MyBevelButton::BackgroundColor(bool gray, bool white, bool blue, bool onOverview,
                                      bool dark) {
  // Each rule that applies overrides the ones before it.
  QColor color = QGuiApplication::palette().color(QPalette::Active, QPalette::Window);
  if (gray) color = QColor(0xF7, 0xF7, 0xF7);
  if (white) color = QColor(0xFF, 0xFF, 0xFF);
  if (dark) color = QColor(0x00, 0x00, 0x00);
  if (blue) color = dark ? QColor(0x1B, 0x1B, 0x1B) : QColor(0xF7, 0xF7, 0xF7);
  if (onOverview && dark) color = QColor(0x1B, 0x1B, 0x1B);
  return color;
}

QColor MyBevelButton::FaceColor(bool pressed) {
  const QColor normal(0xDE, 0xE1, 0xE9);
  if (!pressed) return normal;
  return QColor(std::min(normal.red() + 25, 255), std::min(normal.green() + 25, 255),
                std::min(normal.blue() + 25, 255));
}

void MyBevelButton::DrawButtonState(bool pressed) {
  mPressedFace = pressed;
  const qreal ratio = devicePixelRatioF();
  QPixmap face(QSize(std::max(1, width()), std::max(1, height())) * ratio);
  face.setDevicePixelRatio(ratio);
  face.fill(BackgroundColor(GrayBackground, WhiteBackground, BlueBackground, OnOverview,
                            UI::shell().IsBlackMode()));
  {
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(1, 1, width() - 2, height() - 2);
    QPainterPath path;
    path.addRoundedRect(outer, 5, 5);  // corner arcs 10 wide and high
    painter.fillPath(path, FaceColor(pressed));
    // The outline's pen runs inside the face's edge, so its pixels are the outline colour.
    painter.setPen(QPen(OutlineColor(), 1));
    painter.drawRoundedRect(outer.adjusted(0.5, 0.5, -0.5, -0.5), 4.5, 4.5);
  }
  mFace = face;
  QPalette p = palette();
  p.setColor(QPalette::Active, QPalette::ButtonText, CaptionColor());
  p.setColor(QPalette::Inactive, QPalette::ButtonText, CaptionColor());
  setPalette(p);
  update();
}

void MyBevelButton::Push() { emit Action(); }

void MyBevelButton::doOpen() {
  setFlat(true);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  DrawButtonState(false);
  emit Open();
  setText(UI::SmartTitleCase(text()));
}

void MyBevelButton::showEvent(QShowEvent* event) {
  runOpen();
  QPushButton::showEvent(event);
}

void MyBevelButton::resizeEvent(QResizeEvent* event) {
  QPushButton::resizeEvent(event);
  // A face of the old size would leave the new area unpainted.
  if (hasOpened()) DrawButtonState(mPressedFace);
}

void MyBevelButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!mFace.isNull()) painter.drawPixmap(0, 0, mFace);
  style()->drawItemText(&painter, rect(), Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                        isEnabled(), text(), QPalette::ButtonText);
  // Also when code gave the focus (a wizard step showing): the user must see where Space goes.
  if (hasFocus() && focusPolicy() != Qt::NoFocus)
    UI::DrawFocusRing(painter, *this, rect().adjusted(2, 2, -2, -2));
}

void MyBevelButton::keyPressEvent(QKeyEvent* event) {
  // A focused button takes Return as a click, as Space already is.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
      focusPolicy() != Qt::NoFocus) {
    event->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void MyBevelButton::mousePressEvent(QMouseEvent* event) {
  // Other buttons stay the framework's (a context click is no press of the button).
  if (event->button() != Qt::LeftButton) return QPushButton::mousePressEvent(event);
  mMouseDown = true;
  const QPoint at = event->position().toPoint();
  const bool handled = onMouseDown && onMouseDown(at.x(), at.y());
  if (!handled) DrawButtonState(true);
  // The press is always the button's, so the framework's own click never starts and the
  // release comes here.
  event->accept();
}

void MyBevelButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !mMouseDown)
    return QPushButton::mouseReleaseEvent(event);
  mMouseDown = false;
  const QPoint at = event->position().toPoint();
  event->accept();
  if (onMouseUp && onMouseUp(at.x(), at.y())) return;
  DrawButtonState(false);
  // Wherever the pointer is now: a press on the button always ends in Action.
  Push();
}
