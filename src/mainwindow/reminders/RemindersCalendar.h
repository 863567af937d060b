// The reminders page's calendar: the month view with the least the page keeps for it, at its
// first layout, after a drag and from a stored drag alike.
#pragma once

#include <functional>

#include "platform/calendarview/CalendarView.h"

class RemindersCalendar : public Platform::CalendarView {
 public:
  using CalendarView::CalendarView;
  // The least that still reads: the view's own (every month title of the shown year and every
  // day number whole) with each day's column at its least (RemindersLayout::CalendarColumnLeast)
  // for the locale's short weekday names alone (WholeLeastWidth) and for its events' words too
  // (ReadableLeastWidth).
  int WholeLeastWidth() const;
  int ReadableLeastWidth() const;
  // What the page's list leaves the calendar beside the list's least (unset or negative: no
  // list to keep).
  std::function<int()> RoomBesideList;
  // The least the page's splitter keeps, for a drag too (RemindersLayout::CalendarLeast). The
  // page asks it through this type; the view's own least stands wherever the view is asked as a
  // plain view.
  int LeastWidth() const;

 private:
  int leastWithColumns(bool events) const;
};
