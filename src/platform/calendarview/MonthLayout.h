// The geometry of the calendar's month view, kept apart from the widget so it can be tested
// without one: which days the month's week rows hold, where each day's cell lies, which of a
// day's events fit in its cell and where its overflow indicator goes, and what lies under a point.
#pragma once

#include <QDate>
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

#include "platform/calendarview/CalendarEvent.h"

namespace Platform {

struct MonthLayoutOptions {
  QSize size;
  QDate displayDate;          // any day of the month to show
  int firstDayOfWeek = 1;     // 1 Sunday, 2 Monday ... 7 Saturday
  bool adaptiveWeeks = true;  // as many week rows as the month spans; off, always six
  bool weekNumbers = false;
  bool isoWeekNumbers = false;
  bool border = false;
  int titleHeight = 38;  // the band with the month title (and the owner's arrow controls)
  int weekdayHeight = 22;
  int weekNumberWidth = 28;
  int dayNumberHeight = 18;
  int eventLineHeight = 14;
  int eventSpacing = 1;  // above and below each event line
};

// Where the month's title is drawn in its band when the owner's controls take `clearLeft` and
// `clearRight` of it at its ends: centred in the band, as wide as the nearer control leaves on
// both sides (empty where they meet).
QRect TitleRoom(const QRect& band, int clearLeft, int clearRight);

// One day of the grid with the events it shows.
struct CalendarDayCell {
  QDate date;
  QRect rect;
  bool inMonth = false;
  std::vector<int> events;        // indices into the event list, in display order
  std::vector<QRect> eventRects;  // one per shown event
  std::vector<int> eventLines;    // the title lines each shown event has room for
  QRect moreRect;                 // the overflow indicator, empty when every event is shown
  int shown() const { return int(eventRects.size()); }
  int hidden() const { return int(events.size()) - shown(); }
};

struct CalendarHit {
  enum Kind { Nothing, Title, WeekdayNames, WeekNumber, Day, Event, MoreEvents };
  Kind kind = Nothing;
  QDate date;      // the day under the point (Day, Event, MoreEvents; WeekNumber: the row's first)
  int event = -1;  // index into the event list (Event)
};

class MonthLayout {
 public:
  explicit MonthLayout(const MonthLayoutOptions& options);

  // The first day shown for the month (the start of its first week row).
  static QDate firstShownDay(int year, int month, int firstDayOfWeek);
  // The week rows the month spans, 4 to 6.
  static int weeksSpanned(int year, int month, int firstDayOfWeek);
  // The week number of the row starting on rowStart: ISO 8601 (the week of the row's Thursday
  // when weeks start on Monday), or counted from the week holding the 1st of January.
  static int weekNumber(const QDate& rowStart, bool iso);

  const MonthLayoutOptions& options() const { return mOptions; }
  int year() const { return mYear; }
  int month() const { return mMonth; }
  int rows() const { return mRows; }
  QDate firstDay() const { return mFirst; }
  QDate lastDay() const { return mFirst.addDays(mRows * 7 - 1); }

  QRect titleRect() const { return mTitle; }
  QRect weekdayRect(int column) const;
  QRect weekNumberRect(int row) const;
  QRect gridRect() const { return mGrid; }
  QRect cellRect(int row, int column) const;
  QDate dateOf(int row, int column) const { return mFirst.addDays(row * 7 + column); }
  // The cell of a day, or an empty rectangle for a day outside the grid.
  QRect cellRect(const QDate& date) const;
  // The day whose cell holds the point, or an invalid date.
  QDate dateAt(const QPoint& point) const;
  // The Qt day of the week (1 Monday ... 7 Sunday) of a column.
  int dayOfWeekOf(int column) const;
  // How many event lines a day's cell holds.
  int eventCapacity() const;

  // How many lines an event's title takes at a width (at least 1).
  using LinesWanted = std::function<int(int event, int width)>;

  // The grid's days with their events: each visible event on every day it covers, ordered by
  // whole-day first, then start, then the order they were added. A day with more events than its
  // cell holds shows one line fewer and the overflow indicator on the last line. A day with room
  // to spare hands it out a line at a time, in display order, to the titles that want more.
  std::vector<CalendarDayCell> placeEvents(const std::vector<CalendarEvent>& events,
                                           const LinesWanted& linesWanted = {}) const;

  CalendarHit hitTest(const std::vector<CalendarDayCell>& cells, const QPoint& point) const;

 private:
  // The height of a day's cell below its number, for its events.
  int room() const;

  MonthLayoutOptions mOptions;
  int mYear = 0;
  int mMonth = 0;
  int mRows = 6;
  QDate mFirst;
  QRect mTitle;
  QRect mWeekdays;
  QRect mGrid;
};

}  // namespace Platform
