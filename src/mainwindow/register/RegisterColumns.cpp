// Column widths and the sort choice of the register, kept in the preferences.
#include "mainwindow/register/RegisterColumns.h"

#include "data/preferences/Preferences.h"
#include "ui/register/RegisterColumnTable.h"

namespace RegisterPane {

qint64* widthPreferenceOf(qint64 column) {
  const UI::RegisterColumnInfo* k =
      UI::RegisterColumnAt(UI::RegisterColumns::fromPreferences(), int(column));
  return k ? k->width : nullptr;
}

bool storeColumnWidth(qint64 column, int width, qint64 currentPage, qint64 currentAccountId) {
  if (currentPage != 4 || currentAccountId == -1 || width <= 0) return false;
  qint64* preference = widthPreferenceOf(column);
  if (!preference) return false;
  *preference = width;
  return true;
}

void storeSortChoice(qint64 column, int direction) {
  Preferences::RegisterSortColumn = column;
  Preferences::RegisterSortDescending = direction == -1;
}

}  // namespace RegisterPane
