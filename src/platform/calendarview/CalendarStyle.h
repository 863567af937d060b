// The colour set and the text settings of the calendar view, and the kit's styles that reset
// them: 0 (and 1, 2) light, 3 and above dark.
#pragma once

#include <QColor>

namespace Platform {

struct CalendarColors {
  QColor WeekdayBackground;    // day cells from Monday to Friday (and all days unless ColorWeekend)
  QColor WeekendBackground;    // Saturday and Sunday cells while ColorWeekend is on
  QColor HeaderBackground;     // the strip holding the month title and the weekday names
  QColor MonthTitle;           // "January 2027"
  QColor WeekdayName;          // the names over the columns
  QColor DayNumber;            // day numbers of the displayed month
  QColor DayNumberOtherMonth;  // day numbers of the neighbouring months' days
  QColor GridLine;
  QColor Today;            // the fill of today's cell
  QColor Border;           // the frame drawn while Border is on
  QColor EventText;        // event text on light event colours
  QColor EventTextOnDark;  // event text on dark event colours
  QColor WeekNumber;
  QColor MoreEvents;  // a day's overflow indicator
};

struct CalendarTextStyle {
  int EventTextSize = 11;    // pixels
  int EventLineHeight = 14;  // pixels of one event line
  bool EventBold = false;
  int EventSpacing = 1;  // pixels added above and below each event line
  int DayNumberSize = 11;
  int MonthTitleSize = 17;
  int WeekdayNameSize = 11;
};

enum CalendarStyleId { CalendarStyleLight = 0, CalendarStyleDark = 3 };

inline bool isDarkCalendarStyle(int style) { return style >= CalendarStyleDark; }

inline CalendarColors calendarColorsFor(int style) {
  CalendarColors c;
  if (isDarkCalendarStyle(style)) {
    c.WeekdayBackground = QColor(0x1E, 0x1E, 0x1E);
    c.WeekendBackground = QColor(0x26, 0x26, 0x26);
    c.HeaderBackground = QColor(0x1E, 0x1E, 0x1E);
    c.MonthTitle = QColor(0xEE, 0xEE, 0xEE);
    c.WeekdayName = QColor(0xA0, 0xA0, 0xA0);
    c.DayNumber = QColor(0xD0, 0xD0, 0xD0);
    c.DayNumberOtherMonth = QColor(0x66, 0x66, 0x66);
    c.GridLine = QColor(0x3A, 0x3A, 0x3A);
    c.Today = QColor(0x2F, 0x3B, 0x4A);
    c.Border = QColor(0x48, 0x48, 0x48);
    c.EventText = QColor(0x33, 0x33, 0x33);
    c.EventTextOnDark = QColor(0xEE, 0xEE, 0xEE);
    c.WeekNumber = QColor(0x80, 0x80, 0x80);
    c.MoreEvents = QColor(0x6A, 0xA8, 0xF0);
  } else {
    c.WeekdayBackground = QColor(0xFF, 0xFF, 0xFF);
    c.WeekendBackground = QColor(0xF5, 0xF6, 0xF8);
    c.HeaderBackground = QColor(0xFF, 0xFF, 0xFF);
    c.MonthTitle = QColor(0x33, 0x33, 0x33);
    c.WeekdayName = QColor(0x66, 0x66, 0x66);
    c.DayNumber = QColor(0x33, 0x33, 0x33);
    c.DayNumberOtherMonth = QColor(0xB0, 0xB0, 0xB0);
    c.GridLine = QColor(0xDD, 0xDD, 0xDD);
    c.Today = QColor(0xE3, 0xEE, 0xFB);
    c.Border = QColor(0xC8, 0xC8, 0xC8);
    c.EventText = QColor(0x33, 0x33, 0x33);
    c.EventTextOnDark = QColor(0xFF, 0xFF, 0xFF);
    c.WeekNumber = QColor(0x99, 0x99, 0x99);
    c.MoreEvents = QColor(0x0A, 0x64, 0xC8);
  }
  return c;
}

inline CalendarTextStyle calendarTextStyleFor(int /*style*/) { return CalendarTextStyle(); }

}  // namespace Platform
