// The keys of a notes field in an editor: Tab and Shift+Tab move on to the next and previous
// control, as in every other field, so a user can reach Save by keyboard; Control+Tab types
// the tab character a note may still want.
#pragma once

class QPlainTextEdit;
class QTextEdit;

namespace UI {

void UseNotesFieldKeys(QPlainTextEdit* field);
void UseNotesFieldKeys(QTextEdit* field);

}  // namespace UI
