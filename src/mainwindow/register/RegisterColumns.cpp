// Column widths and the sort choice of the register, kept in the preferences.
#include "mainwindow/register/RegisterColumns.h"

#include <algorithm>

#include "data/preferences/Preferences.h"
#include "ui/DragRoom.h"
#include "ui/register/RegisterColumnTable.h"

namespace RegisterPane {

qint64* widthPreferenceOf(qint64 column) {
  const UI::RegisterColumnInfo* k =
      UI::RegisterColumnAt(UI::RegisterColumns::fromPreferences(), int(column));
  return k ? k->width : nullptr;
}

bool storeColumnWidth(qint64 column, int width, int room, int list, qint64 currentPage,
                      qint64 currentAccountId) {
  if (currentPage != 4 || currentAccountId == -1 || width <= 0) return false;
  const UI::RegisterColumnInfo* k =
      UI::RegisterColumnAt(UI::RegisterColumns::fromPreferences(), int(column));
  if (!k || !k->width) return false;
  // Another account's fill sets the user's width again before the rule fits it there, and the
  // list reports that as resized: no drag, so the drag stays the one made where it was.
  if (*k->width == width && k->room && *k->room > 0) return false;
  *k->width = width;
  if (k->room) *k->room = std::max(0, room);
  if (k->roomList) *k->roomList = UI::StoredMadeIn(UI::DragListFrom(list), currentAccountId);
  return true;
}

void storeSortChoice(qint64 column, int direction) {
  Preferences::RegisterSortColumn = column;
  Preferences::RegisterSortDescending = direction == -1;
}

}  // namespace RegisterPane
