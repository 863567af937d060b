// The next-occurrence rule of reminders.
#include "scheduling/ReminderRecurrence.h"

#include <QStringList>
#include <algorithm>

namespace Scheduling {
namespace {

qint64 leadingNumber(const QString& field) {
  const QString t = field.trimmed();
  int end = 0;
  if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) ++end;
  while (end < t.size() && t[end].isDigit()) ++end;
  bool ok = false;
  const qint64 v = t.left(end).toLongLong(&ok);
  return ok ? v : 0;
}

// One row of the reference calendar.
struct CalendarDay {
  QDate date;
  int dayOfWeek;  // 1 Sunday .. 7 Saturday
  int instance;   // which such weekday of its month
  bool lastInstance;
  bool lastDayOfMonth;
};

CalendarDay calendarDay(const QDate& d) {
  CalendarDay c;
  c.date = d;
  c.dayOfWeek = d.dayOfWeek() % 7 + 1;
  c.instance = (d.day() - 1) / 7 + 1;
  c.lastInstance = d.day() + 7 > d.daysInMonth();
  c.lastDayOfMonth = d.day() == d.daysInMonth();
  return c;
}

// The window of a date: from it to the last day of the sixth month after its month.
QDate windowEnd(const QDate& d) {
  const QDate first(d.year(), d.month(), 1);
  const QDate m = first.addMonths(6);
  return QDate(m.year(), m.month(), m.daysInMonth());
}

QDate firstLater(const QList<QDate>& rows, const QDate& d) {
  if (rows.size() == 1) return rows.first();  // a single candidate is taken as it is
  for (const QDate& r : rows)
    if (r > d) return r;
  return d;
}

QDate weeklyInstance(const QDate& d, const Recurrence& r) {
  QList<QDate> rows;
  const QDate end = windowEnd(d);
  for (QDate x = d; x <= end; x = x.addDays(1)) {
    const CalendarDay c = calendarDay(x);
    if (!r.values.contains(c.dayOfWeek)) continue;
    if (r.frequency == 6 ? c.lastInstance : c.instance == r.frequency) rows.append(x);
  }
  return firstLater(rows, d);
}

QDate monthly(const QDate& d, const Recurrence& r) {
  static const int kSteps[] = {1, 2, 3, 4, 6};
  const int step = r.frequency >= 0 && r.frequency <= 4 ? kSteps[r.frequency] : 0;
  int targetMonth = d.month() + step;
  int targetYear = d.year();
  if (targetMonth > 12) {
    targetMonth -= 12;
    ++targetYear;
  }
  const QDate end = windowEnd(d);
  const bool lastDay = r.values.contains(32);
  // The day statement (with the last-day piece): listed days, distinct, ascending.
  QList<QDate> rows;
  for (QDate x = d; x <= end; x = x.addDays(1))
    if (r.values.contains(x.day()) || (lastDay && x.day() == x.daysInMonth())) rows.append(x);
  // A month the step skips over means a listed day was missing: its month end stands in.
  bool gap = false;
  for (int i = 1; i < rows.size(); ++i)
    if (rows[i].month() != rows[i - 1].month() + step && rows[i].month() != rows[i - 1].month())
      gap = true;
  if (gap) {
    const QDate monthEnd(targetYear, targetMonth, QDate(targetYear, targetMonth, 1).daysInMonth());
    if (!rows.contains(monthEnd)) {
      rows.append(monthEnd);
      std::sort(rows.begin(), rows.end());
    }
  }
  QList<QDate> kept;
  for (const QDate& x : rows)
    if (x.month() == d.month() || x.month() == targetMonth) kept.append(x);
  for (const QDate& x : kept)
    if (x > d) return x;
  return d;
}

}  // namespace

Recurrence Recurrence::parse(const QString& repeat) {
  Recurrence r;
  const QStringList fields = repeat.split(QLatin1Char(','));
  r.kind = fields.isEmpty() ? 0 : leadingNumber(fields.value(0));
  r.frequency = leadingNumber(fields.value(1));
  for (qsizetype i = 2; i < fields.size(); ++i) r.values.append(leadingNumber(fields[i]));
  return r;
}

QDate NextReminderDate(const QDate& date, const Recurrence& r, const QDate& stored) {
  if (!date.isValid()) return date;
  switch (r.kind) {
    case Recurrence::EveryNDays:
      return date.addDays(r.frequency);
    case Recurrence::Weekly: {
      if (r.frequency != 0) return weeklyInstance(date, r);
      const QList<qint64>& w = r.values;
      const qsizetype k = w.size();
      const int today = date.dayOfWeek() % 7 + 1;
      if (k == 1) {
        for (int i = 1; i <= 7; ++i)
          if (date.addDays(i).dayOfWeek() % 7 + 1 == w[0]) return date.addDays(i);
        return date;
      }
      if (k >= 2 && k <= 6) {
        for (qsizetype i = 0; i + 1 < k; ++i)
          if (today == w[i]) return date.addDays(w[i + 1] - w[i]);
        return date.addDays(7 - (w[k - 1] - w[0]));
      }
      if (k == 7) return date.addDays(1);
      return date;
    }
    case Recurrence::Monthly:
      return monthly(date, r);
    case Recurrence::Annually: {
      QDate next = date.addYears(1);
      if (stored.isValid() && next.day() < stored.day()) {
        // Back to the month's last day when the stored day does not exist in it.
        next = QDate(next.year(), next.month(), 1).addMonths(1).addDays(-1);
      }
      return next;
    }
    case Recurrence::Once:
    default:
      return date;
  }
}

QDate NextReminderDate(const QDate& date, const QString& repeat, const QDate& stored) {
  return NextReminderDate(date, Recurrence::parse(repeat), stored);
}

}  // namespace Scheduling
