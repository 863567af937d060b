/*
 * Turns a period code or a custom span into texts of the form start:end, and reads such texts back
 * into dates. DateRangesForPeriod picks the ranges by code, and ComparisonMonthRanges cuts a free
 * span into month columns. Both put the newest range first, an order JoinedSpan relies on when it
 * takes the start of the last text and the end of the first. Nothing here reads the clock: the
 * caller passes in today, so the same arguments give the same ranges.
 */
#include "reports/ReportPeriods.h"

namespace Reporting {

namespace {

QString sqlDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QDate monthEnd(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

QDate orToday(const QDate& d, const QDate& today) { return d.isValid() ? d : today; }

}  // namespace

QString DateRangeText(const QDate& start, const QDate& end) {
  return sqlDate(start) + u':' + sqlDate(end);
}

std::pair<QDate, QDate> SplitDateRange(const QString& range) {
  const QStringList parts = range.split(u':');
  const auto read = [&](int i) {
    // A missing second part and an unreadable date both end as an invalid QDate, so callers test
    // isValid rather than the count of parts.
    return i < parts.size() ? QDate::fromString(parts[i].trimmed(), QStringLiteral("yyyy-MM-dd"))
                            : QDate();
  };
  return {read(0), read(1)};
}

QStringList DateRangesForPeriod(qint64 period, const QDate& today,
                                const StoredReportDates& stored) {
  QStringList ranges;
  const QDate monthStart(today.year(), today.month(), 1);
  // Expects the first day of a month and walks back from it: 2024-03-01 with a count of 3 gives
  // March, then 2024-02-01:2024-02-29, then January.
  const auto months = [&](QDate first, int count) {
    for (int i = 0; i < count; ++i, first = first.addMonths(-1))
      ranges.append(DateRangeText(first, monthEnd(first)));
  };
  const QDate yearStart(today.year(), 1, 1);
  const int weekday = today.dayOfWeek() - 1;  // Monday 0 .. Sunday 6
  const QString asOf = QStringLiteral("1800-01-01:");
  switch (period) {
    case 0:
      months(monthStart, 1);
      break;
    case 1:
      months(monthStart.addMonths(-1), 1);
      break;
    case 2:
      months(monthStart, 3);
      break;
    case 3:
      months(monthStart, 6);
      break;
    case 4:
      months(monthStart, 9);
      break;
    case 5:
      months(monthStart, 12);
      break;
    case 6:
      // Each end falls back to today by itself, so a stored start without an end runs from that
      // start to today.
      ranges.append(DateRangeText(orToday(stored.start, today), orToday(stored.end, today)));
      break;
    case 7:
      ranges.append(DateRangeText(yearStart, today));
      break;
    case 8:
      ranges.append(DateRangeText(yearStart.addYears(-1), QDate(today.year() - 1, 12, 31)));
      break;
    case 9:
      ranges.append(asOf + sqlDate(today));
      break;
    case 10:
      ranges.append(asOf + sqlDate(orToday(stored.dayEnd, today)));
      break;
    case 11:
      ranges.append(DateRangeText(yearStart, QDate(today.year(), 12, 31)));
      break;
    case 12: {
      const QString first = DateRangeText(orToday(stored.start, today), orToday(stored.end, today));
      const QString second =
          DateRangeText(orToday(stored.start2, today), orToday(stored.end2, today));
      // The comparison is strict, so two ranges that end on the same day come out with the second
      // stored one first.
      if (orToday(stored.end, today) > orToday(stored.end2, today))
        ranges << first << second;
      else
        ranges << second << first;
      break;
    }
    case 13:
    case 14: {
      // On Wednesday 2024-05-15 weekday is 2: code 13 gives 2024-05-13:2024-05-19 and code 14 the
      // week from 2024-05-06.
      const QDate start = today.addDays(-weekday - (period == 14 ? 7 : 0));
      ranges.append(DateRangeText(start, start.addDays(6)));
      break;
    }
    default:
      break;
  }
  return ranges;
}

std::pair<QDate, QDate> JoinedSpan(const QStringList& ranges) {
  if (ranges.isEmpty()) return {};
  return {SplitDateRange(ranges.last()).first, SplitDateRange(ranges.first()).second};
}

QStringList ComparisonMonthRanges(const QDate& start, const QDate& end) {
  if (!start.isValid() || !end.isValid()) return {};
  // One month, or a range the wrong way round inside one month: the range as it is, so no
  // column shows amounts from outside it.
  if (start.year() == end.year() && start.month() == end.month())
    return {DateRangeText(start, end)};
  QStringList oldestFirst{DateRangeText(start, monthEnd(start))};
  // The last day before the end's month, where the whole months stop. For 2024-01-15 to 2024-03-10
  // it is 2024-02-29, so the loop adds February once and March is added below as
  // 2024-03-01:2024-03-10. With neighbouring months the loop adds nothing.
  const QDate limit = QDate(end.year(), end.month(), 1).addDays(-1);
  for (QDate c = monthEnd(start); c < limit;) {
    const QDate first = c.addDays(1);
    c = monthEnd(first);
    oldestFirst.append(DateRangeText(first, c));
  }
  const QString last = DateRangeText(QDate(end.year(), end.month(), 1), end);
  if (last != oldestFirst.first()) oldestFirst.append(last);
  QStringList newestFirst;
  for (auto it = oldestFirst.crbegin(); it != oldestFirst.crend(); ++it) newestFirst.append(*it);
  return newestFirst;
}

}  // namespace Reporting
