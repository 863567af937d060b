// Bringing a combo box's selected row in line with its typed text.
#pragma once

class QComboBox;

namespace UI {

// The row whose text equals the typed text with blanks trimmed (letter case ignored) becomes
// the selected row; with a selected row and no such row the selection is cleared and the text
// trimmed; with neither nothing changes.
void EnsureComboSelection(QComboBox* combo);

}  // namespace UI
