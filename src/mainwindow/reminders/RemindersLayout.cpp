// The reminders page's split between its calendar and its list.
#include "mainwindow/reminders/RemindersLayout.h"

#include <algorithm>

#include "data/preferences/WindowGeometry.h"
#include "ui/controls/CustomListBox.h"

namespace RemindersLayout {

UI::ColumnRoles ListColumnRoles(int amountShortHeading, int descriptionsFirstLetters) {
  UI::ColumnRoles roles({kDateColumn, kAmountColumn, kStatusColumn}, {kDescriptionColumn},
                        {kDescriptionColumn});
  if (amountShortHeading > 0) roles.emptyGives.insert(kAmountColumn, amountShortHeading);
  // The descriptions are read first, so they give none of their room to another text: their
  // shortest is only the narrowest they go to where the list scrolls sideways.
  if (descriptionsFirstLetters > 0)
    roles.yields.insert(kDescriptionColumn, descriptionsFirstLetters);
  return roles;
}

int FirstLettersWidth(const CustomListBox& list, int column) {
  const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
  int width = UI::ShortHeadingWidth(list, column);
  for (int row = 0; row < list.RowCount(); ++row) {
    const QString& text = list.CellRef(row, column);
    const QString start = text.size() > 3 ? text.left(3) + QChar(0x2026) : text;
    width = std::max(width, list.TextWidthNeeded(start, column, size));
  }
  return width;
}

int SplitterPosition(const Room& room) {
  const int both = room.listRight - room.calendarLeft - room.splitterWidth;
  const int whole =
      room.listHasRows ? room.listWhole : std::max(room.listLeast, kDesignedListWidth);
  // The room beyond the list's whole texts is the calendar's. A calendar the user sized keeps
  // that width, in a wider window too (the list takes the rest), and gives way beside the list's
  // least in a narrower one, coming back as it grows; else it gives way to the list's texts.
  // Never under its least, dragged or not.
  int calendar = both - whole;
  if (room.calendarChosen > 0)
    calendar = std::min(room.calendarChosen, both - room.listLeast);
  return room.calendarLeft + std::max(calendar, room.calendarLeast);
}

int NearestPosition(const Room& room) { return room.calendarLeft + room.calendarLeast; }

int ListLeastBeside(const Room& room) {
  const int both = room.listRight - room.calendarLeft - room.splitterWidth;
  return std::max(0, std::min(room.listLeast, both - room.calendarLeast));
}

namespace {
// Wider than any screen: a damaged file's figure.
constexpr long long kWidest = 1 << 16;
}  // namespace

long long CalendarWidthToStore(bool dragged, int calendarChosen) {
  if (dragged && calendarChosen > 0 && calendarChosen <= kWidest) return calendarChosen;
  return Preferences::kUnsetGeometry;
}

int CalendarChosenFromStored(long long stored) {
  return stored > 0 && stored <= kWidest ? int(stored) : 0;
}

}  // namespace RemindersLayout
