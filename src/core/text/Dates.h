// Dates set as a whole, with the calendar's carry: month 13 is January of the next year, month
// 0 December of the previous one, day 0 the last day of the previous month and day 32 of
// January the first of February.
#pragma once

#include <QDate>
#include <QDateTime>

namespace Dates {

// Year, month and day at once, each carried into the next larger unit when out of range.
QDate make(qint64 year, qint64 month, qint64 day);

// One part changed, the others kept, with the same carry (31 January with month 2 is 2 or 3
// March). An invalid date stays invalid.
QDate withYear(const QDate& date, qint64 year);
QDate withMonth(const QDate& date, qint64 month);
QDate withDay(const QDate& date, qint64 day);

// The day of date with the time of day of moment (a date chosen in a prompt taking the place
// of the caller's date).
QDateTime withDate(const QDateTime& moment, const QDate& date);

}  // namespace Dates
