// Mapping of Qt key presses onto the list box's key texts.
#include "platform/listbox/KeyText.h"

#include <QKeyEvent>

namespace Platform {

// Turns a key press into one of the control characters in Keys, or else into the text Qt says it
// typed. Tab and Shift+Tab both give character 9, as Qt reports the second as Key_Backtab. The
// switch is asked first because keys like the arrows type nothing: Left gives character 28, while
// a plain letter falls through to event->text().
QString keyText(const QKeyEvent* event) {
  char16_t code = 0;
  switch (event->key()) {
    case Qt::Key_Return:
      code = Keys::Return;
      break;
    case Qt::Key_Enter:
      code = Keys::Enter;
      break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      code = Keys::Tab;
      break;
    case Qt::Key_Escape:
      code = Keys::Escape;
      break;
    case Qt::Key_Backspace:
      code = Keys::Backspace;
      break;
    case Qt::Key_Delete:
      code = Keys::Delete;
      break;
    case Qt::Key_Left:
      code = Keys::Left;
      break;
    case Qt::Key_Right:
      code = Keys::Right;
      break;
    case Qt::Key_Up:
      code = Keys::Up;
      break;
    case Qt::Key_Down:
      code = Keys::Down;
      break;
    case Qt::Key_Home:
      code = Keys::Home;
      break;
    case Qt::Key_End:
      code = Keys::End;
      break;
    case Qt::Key_PageUp:
      code = Keys::PageUp;
      break;
    case Qt::Key_PageDown:
      code = Keys::PageDown;
      break;
    default:
      break;
  }
  if (code != 0) return QString(QChar(code));
  return event->text();
}

}  // namespace Platform
