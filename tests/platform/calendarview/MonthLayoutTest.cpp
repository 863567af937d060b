// The month view's geometry without a widget: week rows, which day a point falls on, week
// numbers, which events a day shows and in what order, and when its overflow indicator appears.
#include <gtest/gtest.h>

#include "platform/calendarview/MonthLayout.h"

namespace {

using namespace Platform;

MonthLayoutOptions monthOf(int year, int month, QSize size = QSize(405, 533)) {
  MonthLayoutOptions options;
  options.size = size;
  options.displayDate = QDate(year, month, 15);
  return options;
}

CalendarEvent eventOn(const QString& id, const QDateTime& start, const QDateTime& end = {}) {
  CalendarEvent event;
  event.ID = id;
  event.Title = id;
  event.StartDate = start;
  event.EndDate = end.isValid() ? end : start;
  return event;
}

QDateTime at(int y, int m, int d, int h = 0) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }

// The month's title between the reminders page's arrows (41 and 35 kept clear at the ends of
// the band): centred in the room the nearer arrow leaves on both sides, at the calendar's widths
// from the design's 405 to a window shrunk to 820x600 and past the arrows' meeting.
TEST(MonthLayoutTest, theTitleStaysCentredBetweenTheOwnersArrows) {
  const struct {
    int width;
    QRect room;
  } cases[] = {
      {405, QRect(41, 0, 323, 38)},
      {220, QRect(41, 0, 138, 38)},
      {150, QRect(41, 0, 68, 38)},
      {82, QRect(41, 0, 0, 38)},
      {60, QRect(30, 0, 0, 38)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(TitleRoom(QRect(0, 0, c.width, 38), 41, 35), c.room);
  }
}

TEST(MonthLayoutTest, weekRowsFollowTheMonthFromItsFirstWeekday) {
  struct Case {
    int year, month, firstDayOfWeek;
    QDate firstShown;
    int rows;
  } cases[] = {
      {2026, 2, 1, QDate(2026, 2, 1), 4},    // starts on a Sunday, 28 days
      {2026, 2, 2, QDate(2026, 1, 26), 5},   // the same month from Monday
      {2026, 9, 1, QDate(2026, 8, 30), 5},   // Tuesday the 1st, 30 days
      {2027, 1, 1, QDate(2026, 12, 27), 6},  // Friday the 1st, 31 days
      {2026, 5, 1, QDate(2026, 4, 26), 6},   // Friday the 1st, 31 days
      {2024, 2, 1, QDate(2024, 1, 28), 5},   // leap February from Thursday
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(
        QString("%1-%2 from %3").arg(c.year).arg(c.month).arg(c.firstDayOfWeek).toStdString());
    EXPECT_EQ(MonthLayout::firstShownDay(c.year, c.month, c.firstDayOfWeek), c.firstShown);
    EXPECT_EQ(MonthLayout::weeksSpanned(c.year, c.month, c.firstDayOfWeek), c.rows);
    MonthLayoutOptions options = monthOf(c.year, c.month);
    options.firstDayOfWeek = c.firstDayOfWeek;
    EXPECT_EQ(MonthLayout(options).rows(), c.rows);
    options.adaptiveWeeks = false;
    EXPECT_EQ(MonthLayout(options).rows(), 6);
  }
  MonthLayout sunday(monthOf(2026, 2));
  EXPECT_EQ(sunday.dayOfWeekOf(0), 7);
  EXPECT_EQ(sunday.dayOfWeekOf(6), 6);
}

TEST(MonthLayoutTest, everyPointOfTheGridFallsOnExactlyOneDay) {
  for (bool weekNumbers : {false, true}) {
    MonthLayoutOptions options = monthOf(2027, 1, QSize(403, 531));
    options.weekNumbers = weekNumbers;
    options.border = weekNumbers;
    const MonthLayout layout(options);
    const QRect grid = layout.gridRect();
    EXPECT_EQ(grid.bottom(), weekNumbers ? 529 : 530);
    int covered = 0;
    for (int row = 0; row < layout.rows(); ++row)
      for (int column = 0; column < 7; ++column) {
        const QRect cell = layout.cellRect(row, column);
        covered += cell.width() * cell.height();
        EXPECT_EQ(layout.dateAt(cell.center()), layout.dateOf(row, column));
        EXPECT_EQ(layout.dateAt(cell.topLeft()), layout.dateOf(row, column));
        EXPECT_EQ(layout.dateAt(cell.bottomRight()), layout.dateOf(row, column));
        EXPECT_EQ(layout.cellRect(layout.dateOf(row, column)), cell);
      }
    EXPECT_EQ(covered, grid.width() * grid.height());
    EXPECT_FALSE(layout.dateAt(layout.titleRect().center()).isValid());
    EXPECT_FALSE(layout.dateAt(QPoint(grid.left() - 1, grid.center().y())).isValid());
    EXPECT_TRUE(layout.cellRect(QDate(2027, 3, 1)).isEmpty());
    EXPECT_EQ(layout.dateAt(layout.cellRect(0, 0).center()), QDate(2026, 12, 27));
    EXPECT_EQ(layout.dateAt(layout.cellRect(5, 6).center()), QDate(2027, 2, 6));
  }
}

TEST(MonthLayoutTest, weekNumbersCountFromTheFirstOfJanuaryOrByIso) {
  EXPECT_EQ(MonthLayout::weekNumber(QDate(2026, 12, 27), false), 1);  // holds 1 January 2027
  EXPECT_EQ(MonthLayout::weekNumber(QDate(2027, 1, 3), false), 2);
  EXPECT_EQ(MonthLayout::weekNumber(QDate(2026, 12, 20), false), 52);
  EXPECT_EQ(MonthLayout::weekNumber(QDate(2026, 12, 27), true), 53);  // Thursday 31 December
  EXPECT_EQ(MonthLayout::weekNumber(QDate(2027, 1, 3), true), 1);
  EXPECT_EQ(MonthLayout::weekNumber(QDate(2026, 1, 4), false), 2);
  EXPECT_EQ(MonthLayout::weekNumber(QDate(2025, 12, 28), false), 1);
}

TEST(MonthLayoutTest, aDayShowsItsEventsInOrderUntilItsCellIsFull) {
  const MonthLayout layout(monthOf(2027, 1));
  const int capacity = layout.eventCapacity();
  ASSERT_GE(capacity, 3);

  std::vector<CalendarEvent> events;
  // Added out of order: the later hour first, a whole-day event last; equal ids all kept.
  events.push_back(eventOn("late", at(2027, 1, 12, 15)));
  events.push_back(eventOn("same", at(2027, 1, 12)));
  events.push_back(eventOn("same", at(2027, 1, 12)));
  CalendarEvent whole = eventOn("whole", at(2027, 1, 12, 18));
  whole.DayEvent = true;
  events.push_back(whole);
  CalendarEvent hidden = eventOn("hidden", at(2027, 1, 12));
  hidden.Visible = false;
  events.push_back(hidden);
  // Three days, the end at midnight not counted; one far outside the grid.
  events.push_back(eventOn("span", at(2027, 1, 20), at(2027, 1, 23)));
  events.push_back(eventOn("away", at(2027, 6, 1)));
  // Shown in the neighbouring months' days of the grid too.
  events.push_back(eventOn("dec", at(2026, 12, 28)));

  const std::vector<CalendarDayCell> cells = layout.placeEvents(events);
  ASSERT_EQ(int(cells.size()), layout.rows() * 7);
  auto cellOf = [&](const QDate& d) -> const CalendarDayCell& {
    return cells[layout.firstDay().daysTo(d)];
  };
  EXPECT_EQ(cellOf(QDate(2027, 1, 12)).events, (std::vector<int>{3, 1, 2, 0}));
  EXPECT_TRUE(cellOf(QDate(2027, 1, 12)).moreRect.isEmpty() || capacity < 4);
  for (int day : {20, 21, 22}) EXPECT_EQ(cellOf(QDate(2027, 1, day)).events, std::vector<int>{5});
  EXPECT_TRUE(cellOf(QDate(2027, 1, 23)).events.empty());
  EXPECT_EQ(cellOf(QDate(2026, 12, 28)).events, std::vector<int>{7});
  EXPECT_FALSE(cellOf(QDate(2026, 12, 28)).inMonth);
  EXPECT_TRUE(cellOf(QDate(2027, 1, 1)).inMonth);

  // A full day: every line an event. One more, and the last line becomes the indicator.
  for (int extra : {0, 1, 5}) {
    std::vector<CalendarEvent> day;
    for (int i = 0; i < capacity + extra; ++i)
      day.push_back(eventOn(QString::number(i), at(2027, 1, 5)));
    const CalendarDayCell cell =
        layout.placeEvents(day)[layout.firstDay().daysTo(QDate(2027, 1, 5))];
    SCOPED_TRACE(extra);
    if (extra == 0) {
      EXPECT_EQ(cell.shown(), capacity);
      EXPECT_TRUE(cell.moreRect.isEmpty());
    } else {
      EXPECT_EQ(cell.shown(), capacity - 1);
      EXPECT_EQ(cell.hidden(), extra + 1);
      EXPECT_TRUE(cell.rect.contains(cell.moreRect));
      EXPECT_GT(cell.moreRect.top(), cell.eventRects.back().bottom());
    }
    for (const QRect& r : cell.eventRects) EXPECT_TRUE(cell.rect.contains(r));
  }
}

// A narrow cell gives long titles the lines it has spare, one at a time in display order, so a
// first long title cannot take the room of the next; the boxes follow and the points in them
// still find their events.
TEST(MonthLayoutTest, aDayHandsItsSpareLinesToTheTitlesThatWantThem) {
  // January 2027 spans six weeks: rows of (800 - 38 - 22) / 6 = 123 pixels have 103 pixels
  // for events, 6 lines of 14 pixels with a pixel above and below. Three events take 48 and
  // leave 55 pixels, three more lines of 14.
  const MonthLayout layout(monthOf(2027, 1, QSize(405, 800)));
  ASSERT_EQ(layout.eventCapacity(), 6);
  const std::vector<int> wanted = {4, 1, 3};
  std::vector<CalendarEvent> events;
  for (int i = 0; i < 3; ++i) events.push_back(eventOn(QString::number(i), at(2027, 1, 14, 9 + i)));
  int width = -1;
  const std::vector<CalendarDayCell> cells =
      layout.placeEvents(events, [&](int event, int w) {
        width = w;
        return wanted[size_t(event)];
      });
  const CalendarDayCell& cell = cells[layout.firstDay().daysTo(QDate(2027, 1, 14))];
  EXPECT_EQ(width, cell.rect.width() - 4);
  // The first round gives the first and the third a line each, the second the first its third.
  const std::vector<int> expected = {3, 1, 2};
  EXPECT_EQ(cell.eventLines, expected);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cell.eventRects[size_t(i)].height(), expected[size_t(i)] * 14);
    if (i > 0) {
      EXPECT_GT(cell.eventRects[size_t(i)].top(), cell.eventRects[size_t(i - 1)].bottom());
    }
    EXPECT_TRUE(cell.rect.contains(cell.eventRects[size_t(i)]));
    const QRect& box = cell.eventRects[size_t(i)];
    EXPECT_EQ(layout.hitTest(cells, QPoint(box.center().x(), box.bottom())).event, i);
  }
  // A day too full to show every event keeps one line each.
  std::vector<CalendarEvent> full;
  for (int i = 0; i < 7; ++i) full.push_back(eventOn(QString::number(i), at(2027, 1, 5)));
  const CalendarDayCell crowded = layout.placeEvents(full, [](int, int) { return 3; })[
      layout.firstDay().daysTo(QDate(2027, 1, 5))];
  EXPECT_EQ(crowded.eventLines, std::vector<int>(5, 1));
}

TEST(MonthLayoutTest, aPointFindsTheEventOrTheIndicatorUnderIt) {
  const MonthLayout layout(monthOf(2027, 1));
  const int capacity = layout.eventCapacity();
  std::vector<CalendarEvent> events;
  for (int i = 0; i < capacity + 2; ++i)
    events.push_back(eventOn(QString::number(i), at(2027, 1, 14)));
  events.push_back(eventOn("other", at(2027, 1, 15)));
  const std::vector<CalendarDayCell> cells = layout.placeEvents(events);
  const CalendarDayCell& full = cells[layout.firstDay().daysTo(QDate(2027, 1, 14))];
  const CalendarDayCell& one = cells[layout.firstDay().daysTo(QDate(2027, 1, 15))];

  CalendarHit hit = layout.hitTest(cells, full.eventRects[1].center());
  EXPECT_EQ(hit.kind, CalendarHit::Event);
  EXPECT_EQ(hit.event, full.events[1]);
  EXPECT_EQ(hit.date, QDate(2027, 1, 14));
  hit = layout.hitTest(cells, full.moreRect.center());
  EXPECT_EQ(hit.kind, CalendarHit::MoreEvents);
  EXPECT_EQ(hit.date, QDate(2027, 1, 14));
  hit = layout.hitTest(cells, one.eventRects[0].center());
  EXPECT_EQ(hit.kind, CalendarHit::Event);
  EXPECT_EQ(hit.event, capacity + 2);
  hit = layout.hitTest(cells, QPoint(one.rect.center().x(), one.rect.bottom() - 1));
  EXPECT_EQ(hit.kind, CalendarHit::Day);
  EXPECT_EQ(hit.event, -1);
  EXPECT_EQ(layout.hitTest(cells, QPoint(200, 10)).kind, CalendarHit::Title);
  EXPECT_EQ(layout.hitTest(cells, layout.weekdayRect(3).center()).kind, CalendarHit::WeekdayNames);
}

}  // namespace
