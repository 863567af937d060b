// One reading of a key press for the program's own controls (the token field, the transaction
// and investment entry forms): the key as one character with the control codes their key
// tables test, and the Shift and Command state (Command is the Control key here). Home and End
// read as Command+Left and Command+Right, the moves to the ends; Page and function keys carry
// no character, so they are never typed as text.
#pragma once

#include <QString>

#include "platform/listbox/KeyText.h"

class QKeyEvent;

namespace UI {

struct KeyPress {
  QString key;   // one character (or the typed text); empty for a key that types nothing
  int code = 0;  // the character code of key, 0 when empty
  bool shift = false;
  bool command = false;

  // A character to insert as typed text: printing, and not a control code of the table.
  bool IsText() const;
};

KeyPress ReadKeyPress(const QKeyEvent* event);

}  // namespace UI
