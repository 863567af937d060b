// Selection of the combo box row that the typed text names.
#include "ui/ComboSelection.h"

#include <QComboBox>

#include "core/text/CaseBlind.h"

namespace UI {

void EnsureComboSelection(QComboBox* combo) {
  if (!combo) return;
  const QString trimmed = combo->currentText().trimmed();
  int match = -1;
  for (int row = 0; row < combo->count(); ++row) {
    if (Text::equals(combo->itemText(row), trimmed)) {
      match = row;
      break;
    }
  }
  if (match >= 0) {
    combo->setCurrentIndex(match);
    // Already the selected row: the text still becomes the row's own.
    if (combo->isEditable() && combo->currentText() != combo->itemText(match))
      combo->setEditText(combo->itemText(match));
  } else if (combo->currentIndex() >= 0) {
    combo->setCurrentIndex(-1);
    combo->setEditText(trimmed);
  }
}

}  // namespace UI
