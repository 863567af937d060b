// Qt key events turned into the controls' key characters.
#include "ui/controls/KeyText.h"

#include <QKeyEvent>

namespace KeyText {

// Named keys are matched by key code because Qt's text cannot tell them all apart: arrows carry
// none, and Enter and Return carry the same one.
QString fromEvent(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Enter: return QString(QChar(kEnter));
    case Qt::Key_Return: return QString(QChar(kReturn));
    case Qt::Key_Backspace: return QString(QChar(kBackspace));
    // Shift+Tab gives the same character as Tab, so a caller must read the modifiers to know the
    // direction.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QString(QChar(kTab));
    case Qt::Key_Escape: return QString(QChar(kEscape));
    case Qt::Key_Left: return QString(QChar(kLeft));
    case Qt::Key_Right: return QString(QChar(kRight));
    case Qt::Key_Up: return QString(QChar(kUp));
    case Qt::Key_Down: return QString(QChar(kDown));
    case Qt::Key_Delete: return QString(QChar(kDelete));
    default: return event->text();
  }
}

}  // namespace KeyText
