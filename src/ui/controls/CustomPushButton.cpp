// The program's push button: caption casing at open, and Push.
#include "ui/controls/CustomPushButton.h"

#include <QPainter>

#include "ui/DateTexts.h"
#include "ui/controls/FocusRing.h"

CustomPushButton::CustomPushButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
  // Return presses the window's default button only, not whichever button has the focus.
  setAutoDefault(false);
}

void CustomPushButton::doOpen() {
  setText(UI::SmartTitleCase(text()));
  raiseOpen();
}

void CustomPushButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  if (!hasFocus() || focusPolicy() == Qt::NoFocus) return;
  QPainter painter(this);
  UI::DrawFocusRing(painter, *this, rect().adjusted(2, 2, -2, -2));
}

void CustomPushButton::showEvent(QShowEvent* event) {
  runOpen();
  QPushButton::showEvent(event);
}

void PushButtonShortcut::raiseOpen() {
  setText(QLatin1Char('&') + UI::SmartTitleCase(text()));
  emit Open();
}
