#include "ui/controls/CustomPushButton.h"

#include "ui/DateTexts.h"

CustomPushButton::CustomPushButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
  // Return presses the window's default button only, not whichever button has the focus.
  setAutoDefault(false);
}

void CustomPushButton::doOpen() {
  setText(UI::SmartTitleCase(text()));
  raiseOpen();
}

void CustomPushButton::showEvent(QShowEvent* event) {
  runOpen();
  QPushButton::showEvent(event);
}

void PushButtonShortcut::raiseOpen() {
  setText(QLatin1Char('&') + UI::SmartTitleCase(text()));
  emit Open();
}
