// The chosen widths of a list, kept with the list itself.
#include "platform/listbox/ChosenWidths.h"

#include <QObject>
#include <QVariant>

namespace Platform::ListBoxWidths {

namespace {
const char* const kChosen = "cwChosenColumnWidths";
}  // namespace

bool Chosen(const QObject& list, int column) {
  return column >= 0 && list.property(kChosen).toList().contains(QVariant(column));
}

void SetChosen(QObject& list, int column, bool chosen) {
  if (column < 0 || Chosen(list, column) == chosen) return;
  QVariantList columns = list.property(kChosen).toList();
  if (chosen)
    columns.append(column);
  else
    columns.removeAll(QVariant(column));
  list.setProperty(kChosen, columns);
}

}  // namespace Platform::ListBoxWidths
