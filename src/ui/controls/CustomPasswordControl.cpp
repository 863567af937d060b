#include "ui/controls/CustomPasswordControl.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "ui/AppShell.h"

namespace {

constexpr char32_t kEye = 0x1F441;

// The eye drawn by hand, for systems whose fonts lack the character.
QIcon eyeIcon(const QColor& ink) {
  QPixmap pixmap(QSize(18, 12) * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(ink, 1.3));
  QPainterPath outline;
  outline.moveTo(1, 6);
  outline.quadTo(9, -2.5, 17, 6);
  outline.quadTo(9, 14.5, 1, 6);
  p.drawPath(outline);
  p.setBrush(ink);
  p.drawEllipse(QPointF(9, 6), 2.4, 2.4);
  return QIcon(pixmap);
}

}  // namespace

CustomPasswordControl::CustomPasswordControl(QWidget* parent) : QWidget(parent) {
  resize(300, 22);
  setAttribute(Qt::WA_OpaquePaintEvent, false);

  mField = new QLineEdit(this);
  mField->setObjectName(QStringLiteral("PasswordField"));
  mField->setEchoMode(QLineEdit::Password);
  mField->setFrame(false);
  mField->setAttribute(Qt::WA_MacShowFocusRect, false);
  mField->setGeometry(1, 1, 268, 20);
  mField->installEventFilter(this);

  mShowButton = new QToolButton(this);
  mShowButton->setObjectName(QStringLiteral("ShowButton"));
  mShowButton->setAutoRaise(true);
  mShowButton->setFocusPolicy(Qt::NoFocus);
  mShowButton->setGeometry(269, 1, 30, 20);
  mShowButton->setCursor(Qt::ArrowCursor);
  if (QFontMetrics(mShowButton->font()).inFontUcs4(kEye))
    mShowButton->setText(QString::fromUcs4(&kEye, 1));
  else
    mShowButton->setIcon(eyeIcon(palette().color(QPalette::Text)));
  connect(mShowButton, &QToolButton::clicked, this, [this] { ShowButton_Action(); });

  // Tabbing to the control, and setFocus on it, land in the field; the eye is never a tab stop.
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(mField);
}

void CustomPasswordControl::ShowButton_Action() {
  const int start = mField->selectionStart();
  const int length = mField->selectionLength();
  const int cursor = mField->cursorPosition();
  mField->setEchoMode(isMasked() ? QLineEdit::Normal : QLineEdit::Password);
  mField->setFocus(Qt::OtherFocusReason);
  if (start >= 0 && length > 0)
    mField->setSelection(start, length);
  else
    mField->setCursorPosition(cursor);
}

QColor CustomPasswordControl::backgroundColor() const {
  return UI::shell().IsBlackMode() ? palette().color(QPalette::Base) : QColor(Qt::white);
}

void CustomPasswordControl::paintEvent(QPaintEvent*) {
  const QColor back = backgroundColor();
  QPainter p(this);
  p.fillRect(rect(), back);
  // One box with a frame; the focus shows in the frame, as it does on other fields.
  const bool focused = mField->hasFocus();
  p.setPen(focused ? palette().color(QPalette::Highlight) : palette().color(QPalette::Mid));
  p.drawRect(rect().adjusted(0, 0, -1, -1));

  QPalette fieldPalette = mField->palette();
  fieldPalette.setColor(QPalette::Base, back);
  fieldPalette.setColor(QPalette::Text, palette().color(QPalette::Text));
  if (fieldPalette != mField->palette()) mField->setPalette(fieldPalette);
  QPalette buttonPalette = mShowButton->palette();
  buttonPalette.setColor(QPalette::Button, back);
  buttonPalette.setColor(QPalette::ButtonText, palette().color(QPalette::Text));
  if (buttonPalette != mShowButton->palette()) mShowButton->setPalette(buttonPalette);
}

void CustomPasswordControl::resizeEvent(QResizeEvent* event) {
  // The field grows with the control; the eye stays at the right end.
  mField->setGeometry(1, 1, qMax(0, width() - 32), qMax(0, height() - 2));
  mShowButton->setGeometry(width() - 31, 1, 30, qMax(0, height() - 2));
  QWidget::resizeEvent(event);
}

bool CustomPasswordControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mField && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
    update();
  return QWidget::eventFilter(watched, event);
}
