// The reminders calendar's least, measured in the fonts it draws its names and events in.
#include "mainwindow/reminders/RemindersCalendar.h"

#include <QFontMetrics>
#include <QLocale>
#include <QSet>
#include <algorithm>

#include "mainwindow/reminders/RemindersLayout.h"

namespace {

// QFont::setPixelSize takes only sizes above zero, so a style size of 0 or less is measured as 1.
QFont pixelFont(const QFont& base, int pixels, bool bold) {
  QFont font = base;
  font.setPixelSize(std::max(1, pixels));
  font.setBold(bold);
  return font;
}

}  // namespace

// Seven equal columns as wide as the widest text needs, plus 2 for a border and the week-number
// strip, but no less than the view's own least: a column of 40 with a border and no week numbers
// gives 2 + 280 = 282 where the view asks for less.
int RemindersCalendar::leastWithColumns(bool events) const {
  const QLocale locale;
  QStringList weekdays;
  for (int day = 1; day <= 7; ++day) weekdays << locale.dayName(day, QLocale::ShortFormat);
  // A reminder repeats its title on every day it falls on: each title is weighed once.
  QStringList titles;
  // Without events the titles stay empty, and the weekday names alone set the column.
  if (events) {
    QSet<QString> seen;
    for (int i = 0; i < EventCount(); ++i)
      if (const QString& title = Event(i).Title; !seen.contains(title)) {
        seen.insert(title);
        titles << title;
      }
  }
  const QFontMetrics weekday(pixelFont(font(), MyStyle.WeekdayNameSize, false));
  const QFontMetrics event(pixelFont(font(), MyStyle.EventTextSize, MyStyle.EventBold));
  const int column = RemindersLayout::CalendarColumnLeast(
      weekdays, [&](const QString& text) { return weekday.horizontalAdvance(text); }, titles,
      [&](const QString& text) { return event.horizontalAdvance(text); });
  const int numbers = DisplayWeeknumber() ? Platform::MonthLayoutOptions().weekNumberWidth : 0;
  return std::max(CalendarView::LeastWidth(), (Border() ? 2 : 0) + 7 * column + numbers);
}

int RemindersCalendar::WholeLeastWidth() const { return leastWithColumns(false); }

int RemindersCalendar::ReadableLeastWidth() const { return leastWithColumns(true); }

int RemindersCalendar::LeastWidth() const {
  // An empty std::function throws when called, so an unset one is passed on as -1, which yields
  // the readable width.
  return RemindersLayout::CalendarLeast(WholeLeastWidth(), ReadableLeastWidth(),
                                        RoomBesideList ? RoomBesideList() : -1);
}
