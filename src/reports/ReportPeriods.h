// Report periods as the date-range texts the report builders take ("YYYY-MM-DD:YYYY-MM-DD"),
// newest range first, and the other walks over such lists: the joined span of a list and the
// month columns of a date comparison over a custom range. Pure functions of their arguments.
#pragma once

#include <QDate>
#include <QStringList>
#include <utility>

namespace Reporting {

// The custom dates the period chooser stores for the periods that ask for them.
struct StoredReportDates {
  QDate start, end;    // the custom range; the first of two ranges
  QDate start2, end2;  // the second of two ranges
  QDate dayEnd;        // the custom day
};

// "start:end" in SQL dates.
QString DateRangeText(const QDate& start, const QDate& end);
// The start and end of a range text; invalid dates where a part is missing or no date.
std::pair<QDate, QDate> SplitDateRange(const QString& range);

// The ranges of a period code (0 to 14): months newest first, weeks Monday to Sunday, the
// as-of periods from "1800-01-01", two stored ranges with the later end first. Any other code
// gives no range. A stored date that is absent stands for today, as the chooser seeds it.
QStringList DateRangesForPeriod(qint64 period, const QDate& today, const StoredReportDates& stored);

// From the start of the last range to the end of the first: the whole span a list of ranges
// covers when it is newest first. Invalid dates for an empty list.
std::pair<QDate, QDate> JoinedSpan(const QStringList& ranges);

// The calendar-month columns of a range, newest first: the start's month from the start, whole
// months between, and the end's month up to the end. A range inside one month stays one
// column from its start to its end.
QStringList ComparisonMonthRanges(const QDate& start, const QDate& end);

// The most columns a date comparison has.
inline constexpr int kMaxComparisonColumns = 12;

}  // namespace Reporting
