// Keys as the list box's key events report them: one character, with the control codes the
// application's handlers test (3 Enter, 8 Backspace, 9 Tab, 13 Return, 27 Escape, 28-31 the
// arrows left, right, up and down, 127 Delete, 1 Home, 4 End, 11 Page Up, 12 Page Down).
#pragma once

#include <QString>

class QKeyEvent;

namespace Platform {

namespace Keys {
inline constexpr char16_t Home = 1, Enter = 3, End = 4, Backspace = 8, Tab = 9, PageUp = 11,
                          PageDown = 12, Return = 13, Escape = 27, Left = 28, Right = 29, Up = 30,
                          Down = 31, Delete = 127;
}  // namespace Keys

// The key of a key press as one character (or the typed text); empty for a lone modifier.
QString keyText(const QKeyEvent* event);

// The character code of a key text (its first character), 0 for an empty text.
inline int keyCode(const QString& key) { return key.isEmpty() ? 0 : key.at(0).unicode(); }

}  // namespace Platform
