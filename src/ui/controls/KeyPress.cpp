// Qt key presses as the controls' key tables read them.
#include "ui/controls/KeyPress.h"

#include <QKeyEvent>

namespace UI {

// One unprintable character makes the whole key no text, and so does an empty key.
bool KeyPress::IsText() const {
  if (key.isEmpty()) return false;
  for (QChar c : key)
    if (!(c == QLatin1Char(' ') || c.isPrint())) return false;
  return true;
}

KeyPress ReadKeyPress(const QKeyEvent* event) {
  KeyPress press;
  press.shift = event->modifiers().testFlag(Qt::ShiftModifier);
  press.command = event->modifiers().testFlag(Qt::ControlModifier) ||
                  event->modifiers().testFlag(Qt::MetaModifier);
  switch (event->key()) {
    // Home and End set command even when no modifier is held, so a key table needs only the Left
    // and Right cases.
    case Qt::Key_Home:
      press.key = QString(QChar(Platform::Keys::Left));
      press.command = true;
      break;
    case Qt::Key_End:
      press.key = QString(QChar(Platform::Keys::Right));
      press.command = true;
      break;
    // The key stays empty here, as it does for the function keys below.
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      break;
    default:
      if (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F35) break;
      press.key = Platform::keyText(event);
      break;
  }
  // A control character that is no key of the table (Ctrl+letter gives one) types nothing.
  if (press.key.size() == 1) {
    const char16_t c = press.key.at(0).unicode();
    const bool tableKey = c == Platform::Keys::Enter || c == Platform::Keys::Backspace ||
                          c == Platform::Keys::Tab || c == 10 || c == Platform::Keys::Return ||
                          c == Platform::Keys::Escape || (c >= 28 && c <= 31) ||
                          c == Platform::Keys::Delete;
    // Code 1, as from Ctrl+A, is cleared here, while the arrows' 28 to 31 stay.
    if (c < 32 && !tableKey) press.key.clear();
    // Code 127 counts only when it comes from the Delete key itself.
    if (c == 127 && event->key() != Qt::Key_Delete) press.key.clear();
  }
  // Read last, so that a key cleared above does not leave its old code behind.
  press.code = Platform::keyCode(press.key);
  return press;
}

}  // namespace UI
