// The search field on QLineEdit: its placeholder is the hint, a leading action the search icon and
// a trailing one, shown while there is text, the clear button.
#include "SearchField.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "platform/listbox/KeyText.h"

namespace Platform {

namespace {

}  // namespace

// A magnifying glass in mid grey, which reads on light and dark fields alike.
QIcon SearchFieldIcon() {
  QIcon icon;
  for (int scale : {1, 2}) {
    QPixmap pixmap(16 * scale, 16 * scale);
    pixmap.fill(Qt::transparent);
    pixmap.setDevicePixelRatio(scale);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x8E, 0x8E, 0x93), 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(3, 3, 7.5, 7.5));
    painter.drawLine(QPointF(9.4, 9.4), QPointF(13, 13));
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

namespace {

// A grey disc with a white cross.
QIcon clearIcon() {
  QIcon icon;
  for (int scale : {1, 2}) {
    QPixmap pixmap(16 * scale, 16 * scale);
    pixmap.fill(Qt::transparent);
    pixmap.setDevicePixelRatio(scale);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xA0, 0xA0, 0xA5));
    painter.drawEllipse(QRectF(2, 2, 12, 12));
    painter.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
    painter.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace

SearchField::SearchField(QWidget* parent) : QLineEdit(parent) {
  mSearchIcon = addAction(SearchFieldIcon(), QLineEdit::LeadingPosition);
  connect(mSearchIcon, &QAction::triggered, this, &SearchField::Press);
  mClearButton = addAction(clearIcon(), QLineEdit::TrailingPosition);
  mClearButton->setVisible(false);
  // The clear button is the field's own action, as Return is: it raises Pressed after emptying.
  connect(mClearButton, &QAction::triggered, this, [this] {
    clear();
    setFocus(Qt::OtherFocusReason);
    Press();
  });
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    mClearButton->setVisible(!text.isEmpty());
    emit TextChanged();
  });
  // Return and Enter; returnPressed is not used since KeyDown may take those keys first.
  setFocusPolicy(Qt::StrongFocus);
}

void SearchField::Press() { emit Pressed(); }

QAction* SearchField::ClearButtonAction() const {
  return mClearButton->isVisible() ? mClearButton : nullptr;
}

void SearchField::keyPressEvent(QKeyEvent* event) {
  const QString key = keyText(event);
  if (!key.isEmpty() && onKeyDown && onKeyDown(key)) {
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    Press();
    return;
  }
  // Escape empties a field that has text, as its clear button does; an empty field lets it go on
  // to the window.
  if (event->key() == Qt::Key_Escape && !text().isEmpty()) {
    event->accept();
    clear();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void SearchField::keyReleaseEvent(QKeyEvent* event) {
  const QString key = keyText(event);
  if (!key.isEmpty() && !event->isAutoRepeat() && onKeyUp) onKeyUp(key);
  QLineEdit::keyReleaseEvent(event);
}

}  // namespace Platform
