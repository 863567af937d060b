// The reminders page's split between its calendar and its list.
#include "mainwindow/reminders/RemindersLayout.h"

#include <algorithm>

namespace RemindersLayout {

UI::ColumnRoles ListColumnRoles(int statusHeading, int amountShortHeading) {
  UI::ColumnRoles roles({kDateColumn, kAmountColumn}, {kDescriptionColumn, kStatusColumn},
                        {kDescriptionColumn});
  roles.yields.insert(kStatusColumn, std::max(1, statusHeading));
  if (amountShortHeading > 0) roles.emptyGives.insert(kAmountColumn, amountShortHeading);
  return roles;
}

int SplitterPosition(const Room& room) {
  const int both = room.listRight - room.calendarLeft - room.splitterWidth;
  // The room beyond the list's whole texts is the calendar's; the list keeps its least; where
  // both cannot be had, the calendar keeps its least.
  const int whole =
      room.listHasRows ? room.listWhole : std::max(room.listLeast, kDesignedListWidth);
  int calendar = std::max(room.calendarWanted, both - whole);
  calendar = std::min(calendar, both - room.listLeast);
  return room.calendarLeft + std::max(calendar, room.calendarLeast);
}

int ListLeastBeside(const Room& room) {
  const int both = room.listRight - room.calendarLeft - room.splitterWidth;
  return std::max(0, std::min(room.listLeast, both - room.calendarLeast));
}

}  // namespace RemindersLayout
