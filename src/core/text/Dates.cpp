// Dates set as a whole, carrying out-of-range months and days into the next larger unit.
#include "core/text/Dates.h"

#include <algorithm>

namespace Dates {

namespace {

qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Keeps the arithmetic inside what QDate can hold; beyond it the answer is invalid anyway.
constexpr qint64 kYearLimit = 1000000;

}  // namespace

QDate make(qint64 year, qint64 month, qint64 day) {
  // Parts near the integer limits are refused before any arithmetic, so the carry below
  // cannot overflow; no valid date comes from them.
  if (year > 4 * kYearLimit || year < -4 * kYearLimit || month > 48 * kYearLimit ||
      month < -48 * kYearLimit)
    return {};
  const qint64 m0 = month - 1;
  qint64 y = year + floorDiv(m0, 12);
  const int m = int(m0 - floorDiv(m0, 12) * 12) + 1;
  if (y > kYearLimit || y < -kYearLimit) return {};
  const QDate first(int(y), m, 1);
  if (!first.isValid()) return {};
  const qint64 dayLimit = kYearLimit * 366;
  return first.addDays(std::clamp<qint64>(day, -dayLimit, dayLimit) - 1);
}

QDate withYear(const QDate& date, qint64 year) {
  if (!date.isValid()) return {};
  return make(year, date.month(), date.day());
}

QDate withMonth(const QDate& date, qint64 month) {
  if (!date.isValid()) return {};
  return make(date.year(), month, date.day());
}

QDate withDay(const QDate& date, qint64 day) {
  if (!date.isValid()) return {};
  return make(date.year(), date.month(), day);
}

QDateTime withDate(const QDateTime& moment, const QDate& date) {
  if (!moment.isValid()) return QDateTime(date, QTime(0, 0));
  QDateTime out = moment;
  out.setDate(date);
  return out;
}

}  // namespace Dates
