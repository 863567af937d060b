// Keys as the shared controls and their owners see them: one character whose code names the
// key (3 Enter, 8 Backspace, 9 Tab, 13 Return, 27 Escape, 28 to 31 Left, Right, Up and Down,
// 127 Delete), or the typed text.
#pragma once

#include <QString>

class QKeyEvent;

namespace KeyText {

inline constexpr char16_t kEnter = 3;
inline constexpr char16_t kBackspace = 8;
inline constexpr char16_t kTab = 9;
inline constexpr char16_t kReturn = 13;
inline constexpr char16_t kEscape = 27;
inline constexpr char16_t kLeft = 28;
inline constexpr char16_t kRight = 29;
inline constexpr char16_t kUp = 30;
inline constexpr char16_t kDown = 31;
inline constexpr char16_t kDelete = 127;

// The key of a key press; empty for a key that names nothing (a lone modifier).
QString fromEvent(const QKeyEvent* event);
// The code of a one-character key, 0 for any other.
inline char16_t code(const QString& key) { return key.size() == 1 ? key.front().unicode() : 0; }

}  // namespace KeyText
