// The one reading of key presses the program's own controls share: control codes, Command as
// the Control key, Home and End as the moves to the ends, keys that type nothing.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "ui/controls/KeyPress.h"

namespace {

// Runs a table of synthetic key events through UI::ReadKeyPress and compares the code, the two
// modifier flags and IsText of each result. The events are built directly, so no widget, focus or
// window is involved. Each row stands alone, and the trace gives the key's number when one fails.
TEST(KeyPressTest, keysReadAsTheirCodesAndModifiers) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    int code;
    bool shift;
    bool command;
    bool isText;
  };
  // The event's text does not settle the code: Return and Enter both carry "\r" yet read as 13 and
  // 3. Shift+Home must give 28 with command set, the code Left gives, although no Control modifier
  // was sent. Control+B carries the character 2 but reads as code 0 with command set, so it does
  // not count as text.
  const Case cases[] = {
      {Qt::Key_A, Qt::NoModifier, "a", 'a', false, false, true},
      {Qt::Key_A, Qt::ShiftModifier, "A", 'A', true, false, true},
      {Qt::Key_Space, Qt::NoModifier, " ", ' ', false, false, true},
      {Qt::Key_Return, Qt::NoModifier, "\r", 13, false, false, false},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", 3, false, false, false},
      {Qt::Key_Backspace, Qt::NoModifier, "\b", 8, false, false, false},
      {Qt::Key_Tab, Qt::NoModifier, "\t", 9, false, false, false},
      {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27, false, false, false},
      {Qt::Key_Left, Qt::ShiftModifier, {}, 28, true, false, false},
      {Qt::Key_Right, Qt::ControlModifier, {}, 29, false, true, false},
      {Qt::Key_Up, Qt::NoModifier, {}, 30, false, false, false},
      {Qt::Key_Down, Qt::NoModifier, {}, 31, false, false, false},
      {Qt::Key_Delete, Qt::NoModifier, "\x7f", 127, false, false, false},
      {Qt::Key_Home, Qt::ShiftModifier, {}, 28, true, true, false},
      {Qt::Key_End, Qt::NoModifier, {}, 29, false, true, false},
      {Qt::Key_PageUp, Qt::NoModifier, {}, 0, false, false, false},
      {Qt::Key_F5, Qt::NoModifier, {}, 0, false, false, false},
      {Qt::Key_B, Qt::ControlModifier, "\x02", 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
    const UI::KeyPress press = UI::ReadKeyPress(&event);
    EXPECT_EQ(press.code, c.code);
    EXPECT_EQ(press.shift, c.shift);
    EXPECT_EQ(press.command, c.command);
    EXPECT_EQ(press.IsText(), c.isText);
  }
}

}  // namespace
