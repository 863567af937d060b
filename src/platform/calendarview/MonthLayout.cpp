// The month view's geometry and the placing of events in its day cells.
#include "MonthLayout.h"

#include <algorithm>
#include <numeric>

namespace Platform {

// Takes the larger of the two clearances off both sides, so the title stays centred on the band
// and not on the space between the controls. In a band 200 wide with 30 and 50 to clear, the inset
// is 50 and the title gets 100. A negative clearance counts as 0, and the width stops at 0 where
// the controls meet.
QRect TitleRoom(const QRect& band, int clearLeft, int clearRight) {
  const int inset = std::max({clearLeft, clearRight, 0});
  const int width = std::max(0, band.width() - 2 * inset);
  return QRect(band.left() + (band.width() - width) / 2, band.top(), width, band.height());
}

namespace {

// Qt's day of the week (1 Monday ... 7 Sunday) as the kit counts it (1 Sunday ... 7 Saturday).
int kitDay(int qtDay) { return qtDay % 7 + 1; }

// A value outside 1 to 7 falls back to Sunday, so the column arithmetic works from a real day.
int clampFirstDay(int firstDayOfWeek) {
  return firstDayOfWeek >= 1 && firstDayOfWeek <= 7 ? firstDayOfWeek : 1;
}

// Splits a length into n parts whose edges are rounded, so the parts always fill it exactly.
int edge(int start, int length, int n, int i) { return start + int(qint64(length) * i / n); }

}  // namespace

QDate MonthLayout::firstShownDay(int year, int month, int firstDayOfWeek) {
  const QDate first(year, month, 1);
  // Adding 7 keeps the remainder from going negative. With weeks from Monday (2), a month starting
  // on Sunday (1) goes back (1 - 2 + 7) % 7 = 6 days.
  const int back = (kitDay(first.dayOfWeek()) - clampFirstDay(firstDayOfWeek) + 7) % 7;
  return first.addDays(-back);
}

int MonthLayout::weeksSpanned(int year, int month, int firstDayOfWeek) {
  const QDate first(year, month, 1);
  const int lead = int(firstShownDay(year, month, firstDayOfWeek).daysTo(first));
  // Adding 6 rounds up to whole weeks: 6 leading days and 31 of the month make 43 / 7 = 6 rows,
  // while 28 days with no lead make 34 / 7 = 4.
  return (lead + first.daysInMonth() + 6) / 7;
}

int MonthLayout::weekNumber(const QDate& rowStart, bool iso) {
  if (iso) {
    // The Thursday of the Monday-based week that the row's middle falls in.
    return rowStart.addDays(3).weekNumber();
  }
  // The row's last day picks the year, so a row reaching into January counts in the new one: the
  // row from Sunday 29 December 2024 ends on 4 January 2025 and is week 1.
  const QDate last = rowStart.addDays(6);
  const QDate jan1(last.year(), 1, 1);
  const QDate firstRow = jan1.addDays(-(jan1.dayOfWeek() % 7));  // the Sunday on or before
  return int(firstRow.daysTo(rowStart) / 7) + 1;
}

MonthLayout::MonthLayout(const MonthLayoutOptions& options) : mOptions(options) {
  // An invalid date shows January 2000, so the rest of the geometry has a real month to work from.
  const QDate shown = options.displayDate.isValid() ? options.displayDate : QDate(2000, 1, 1);
  mYear = shown.year();
  mMonth = shown.month();
  // Stored clamped before the first day and the rows are worked out, since dayOfWeekOf() reads it
  // again without a check.
  mOptions.firstDayOfWeek = clampFirstDay(options.firstDayOfWeek);
  mFirst = firstShownDay(mYear, mMonth, mOptions.firstDayOfWeek);
  mRows = options.adaptiveWeeks ? weeksSpanned(mYear, mMonth, mOptions.firstDayOfWeek) : 6;

  const int inset = options.border ? 1 : 0;
  const QRect inner = QRect(QPoint(0, 0), options.size).adjusted(inset, inset, -inset, -inset);
  mTitle = QRect(inner.left(), inner.top(), inner.width(), options.titleHeight);
  const int numbers = options.weekNumbers ? options.weekNumberWidth : 0;
  // QRect::bottom() is the last row inside the rectangle, hence the + 1 to start right below it.
  // At the default heights the title takes 0 to 37, the names 38 to 59, and the grid starts at 60.
  mWeekdays = QRect(inner.left() + numbers, mTitle.bottom() + 1, inner.width() - numbers,
                    options.weekdayHeight);
  mGrid = QRect(mWeekdays.left(), mWeekdays.bottom() + 1, mWeekdays.width(),
                std::max(0, inner.bottom() - mWeekdays.bottom()));
}

int MonthLayout::dayOfWeekOf(int column) const {
  // With weeks from Monday, column 0 gives 2, which is Qt's 1, and column 6 wraps to 1, which is
  // Qt's 7.
  const int kit = (mOptions.firstDayOfWeek - 1 + column) % 7 + 1;  // 1 Sunday
  return kit == 1 ? 7 : kit - 1;
}

// Splits the same left and width as the grid does, so the names stand exactly over their columns.
QRect MonthLayout::weekdayRect(int column) const {
  const int left = edge(mWeekdays.left(), mWeekdays.width(), 7, column);
  const int right = edge(mWeekdays.left(), mWeekdays.width(), 7, column + 1);
  return QRect(left, mWeekdays.top(), right - left, mWeekdays.height());
}

QRect MonthLayout::cellRect(int row, int column) const {
  // Each cell ends where the next begins, so no gap opens between them: a grid 100 wide has edges
  // at 0, 14, 28, 42, 57, 71, 85 and 100, and columns 14 or 15 wide.
  const int left = edge(mGrid.left(), mGrid.width(), 7, column);
  const int right = edge(mGrid.left(), mGrid.width(), 7, column + 1);
  const int top = edge(mGrid.top(), mGrid.height(), mRows, row);
  const int bottom = edge(mGrid.top(), mGrid.height(), mRows, row + 1);
  return QRect(left, top, right - left, bottom - top);
}

QRect MonthLayout::weekNumberRect(int row) const {
  if (!mOptions.weekNumbers) return QRect();
  const QRect cell = cellRect(row, 0);
  return QRect(mGrid.left() - mOptions.weekNumberWidth, cell.top(), mOptions.weekNumberWidth,
               cell.height());
}

QRect MonthLayout::cellRect(const QDate& date) const {
  const qint64 offset = mFirst.daysTo(date);
  if (offset < 0 || offset >= mRows * 7) return QRect();
  return cellRect(int(offset / 7), int(offset % 7));
}

QDate MonthLayout::dateAt(const QPoint& point) const {
  if (!mGrid.contains(point)) return QDate();
  for (int row = 0; row < mRows; ++row) {
    const QRect first = cellRect(row, 0);
    // The cells of a row share top and bottom, so the first one rules the whole row out.
    if (point.y() < first.top() || point.y() > first.bottom()) continue;
    for (int column = 0; column < 7; ++column)
      if (cellRect(row, column).contains(point)) return dateOf(row, column);
  }
  return QDate();
}

int MonthLayout::room() const {
  if (mRows <= 0) return 0;
  // The smallest row decides, so every day holds the same number of lines.
  return mGrid.height() / mRows - mOptions.dayNumberHeight - 2;
}

int MonthLayout::eventCapacity() const {
  const int slot = mOptions.eventLineHeight + 2 * mOptions.eventSpacing;
  if (slot <= 0) return 0;
  return std::max(0, room() / slot);
}

std::vector<CalendarDayCell> MonthLayout::placeEvents(const std::vector<CalendarEvent>& events,
                                                     const LinesWanted& linesWanted) const {
  const int days = mRows * 7;
  std::vector<CalendarDayCell> cells(days);
  for (int i = 0; i < days; ++i) {
    cells[i].date = mFirst.addDays(i);
    cells[i].rect = cellRect(i / 7, i % 7);
    cells[i].inMonth = cells[i].date.month() == mMonth;
  }
  const QDate last = lastDay();
  for (int index = 0; index < int(events.size()); ++index) {
    const CalendarEvent& event = events[index];
    if (!event.Visible || !event.StartDate.isValid()) continue;
    // Cut to the grid, which keeps the index into the cells in range; an event wholly outside
    // leaves from after to and adds nothing.
    const QDate from = std::max(event.firstDay(), mFirst);
    const QDate to = std::min(event.lastDay(), last);
    for (QDate day = from; day <= to; day = day.addDays(1))
      cells[mFirst.daysTo(day)].events.push_back(index);
  }

  const int capacity = eventCapacity();
  const int slot = mOptions.eventLineHeight + 2 * mOptions.eventSpacing;
  for (CalendarDayCell& cell : cells) {
    // Indices went in ascending, so a stable sort leaves events that compare equal in list order.
    std::stable_sort(cell.events.begin(), cell.events.end(), [&](int a, int b) {
      const CalendarEvent& x = events[a];
      const CalendarEvent& y = events[b];
      if (x.DayEvent != y.DayEvent) return x.DayEvent;
      return x.StartDate < y.StartDate;
    });
    const int count = int(cell.events.size());
    // One line is given up to the indicator: with room for 3, three events all show, but five show
    // 2 and hide 3.
    const int shown = count <= capacity ? count : std::max(0, capacity - 1);
    const int left = cell.rect.left() + 2;
    const int width = std::max(0, cell.rect.width() - 4);
    // Further lines of a title follow at the line height; the spacing stays around the event.
    std::vector<int> lines(size_t(shown), 1);
    // Titles grow only when nothing is hidden; in an overflowing cell each shown event keeps one
    // line.
    if (linesWanted && shown == count) {
      std::vector<int> wanted(static_cast<size_t>(shown));
      for (int i = 0; i < shown; ++i)
        wanted[size_t(i)] = std::max(1, linesWanted(cell.events[size_t(i)], width));
      const int line = std::max(1, mOptions.eventLineHeight);
      // Goes round the events, one line each per round. With 60 of room, lines of 14 and slots of
      // 16, two events leave 28 spare; if they want 3 and 1 lines, the first gets both extra ones.
      for (int spare = room() - count * slot; spare >= line;) {
        const int before = spare;
        for (int i = 0; i < shown && spare >= line; ++i)
          if (lines[size_t(i)] < wanted[size_t(i)]) ++lines[size_t(i)], spare -= line;
        // A round that gave nothing means every title has what it wants; without this the loop
        // would never end.
        if (spare == before) break;
      }
    }
    int top = cell.rect.top() + mOptions.dayNumberHeight;
    for (int i = 0; i < shown; ++i) {
      const int n = lines[size_t(i)];
      const int height = n * mOptions.eventLineHeight;
      cell.eventRects.emplace_back(left, top + mOptions.eventSpacing, width, height);
      cell.eventLines.push_back(n);
      top += height + 2 * mOptions.eventSpacing;
    }
    if (shown < count) {
      if (capacity > 0)
        cell.moreRect = QRect(left, top + mOptions.eventSpacing, width, mOptions.eventLineHeight);
      else  // no line to spare: beside the day number
        cell.moreRect = QRect(left, cell.rect.top(), width / 2, mOptions.dayNumberHeight);
    }
  }
  return cells;
}

CalendarHit MonthLayout::hitTest(const std::vector<CalendarDayCell>& cells,
                                 const QPoint& point) const {
  CalendarHit hit;
  // The bands above the grid and the week numbers beside it are tried first, as dateAt() knows
  // only the grid.
  if (mTitle.contains(point)) {
    hit.kind = CalendarHit::Title;
    return hit;
  }
  if (mWeekdays.contains(point)) {
    hit.kind = CalendarHit::WeekdayNames;
    return hit;
  }
  if (mOptions.weekNumbers) {
    for (int row = 0; row < mRows; ++row) {
      if (weekNumberRect(row).contains(point)) {
        hit.kind = CalendarHit::WeekNumber;
        hit.date = dateOf(row, 0);
        return hit;
      }
    }
  }
  const QDate date = dateAt(point);
  if (!date.isValid()) return hit;
  hit.kind = CalendarHit::Day;
  hit.date = date;
  const qint64 offset = mFirst.daysTo(date);
  // With fewer cells than the grid has days, the hit stays a plain day.
  if (offset < 0 || offset >= qint64(cells.size())) return hit;
  const CalendarDayCell& cell = cells[offset];
  for (int i = 0; i < cell.shown(); ++i) {
    if (cell.eventRects[i].contains(point)) {
      hit.kind = CalendarHit::Event;
      // The shown events are the first of the cell's list, so rectangle i belongs to event i.
      hit.event = cell.events[i];
      return hit;
    }
  }
  if (!cell.moreRect.isEmpty() && cell.moreRect.contains(point)) hit.kind = CalendarHit::MoreEvents;
  return hit;
}

}  // namespace Platform
