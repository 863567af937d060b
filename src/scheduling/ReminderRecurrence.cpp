// The next-occurrence rule of reminders.
#include "scheduling/ReminderRecurrence.h"

#include <QStringList>
#include <algorithm>

namespace Scheduling {
namespace {

// A decimal number, optionally signed, with an optional fraction that is dropped.
bool readField(QStringView field, qint64& value) {
  field = field.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == u'-' || field[i] == u'+')) negative = field[i++] == u'-';
  const qsizetype digitsStart = i;
  qint64 v = 0;
  while (i < field.size() && field[i].isDigit() && field[i].unicode() < 128) {
    if (v > 1'000'000'000) return false;
    v = v * 10 + (field[i++].unicode() - '0');
  }
  if (i == digitsStart) return false;
  if (i < field.size() && field[i] == u'.') {
    ++i;
    while (i < field.size() && field[i].isDigit() && field[i].unicode() < 128) ++i;
  }
  if (i != field.size()) return false;
  value = negative ? -v : v;
  return true;
}

inline int weekdayOf(const QDate& d) { return d.dayOfWeek() % 7 + 1; }  // 1 Sunday .. 7 Saturday

// The last day of the sixth month after the date's month: the end of its search window.
QDate windowEnd(const QDate& d) {
  const QDate m = QDate(d.year(), d.month(), 1).addMonths(6);
  return QDate(m.year(), m.month(), m.daysInMonth());
}

// The n-th (1 to 5) or, for 6, the last given weekday of a month; invalid when there is none.
QDate weekdayInMonth(int year, int month, int weekday, qint64 instance) {
  const QDate first(year, month, 1);
  const int days = first.daysInMonth();
  if (instance == 6) {
    const QDate last(year, month, days);
    return last.addDays(-((weekdayOf(last) - weekday + 7) % 7));
  }
  const int day = 1 + (weekday - weekdayOf(first) + 7) % 7 + 7 * int(instance - 1);
  return day <= days ? QDate(year, month, day) : QDate();
}

Occurrence stuck(const QDate& d) { return {Occurrence::Stuck, d}; }
Occurrence next(const QDate& d) { return {Occurrence::Next, d}; }

Occurrence weekly(const QDate& d, const Recurrence& r) {
  if (r.values.isEmpty()) return stuck(d);
  if (r.frequency == 0) {
    const int today = weekdayOf(d);
    int best = 8;
    for (qint64 w : r.values) best = std::min(best, int((w - today + 6) % 7 + 1));
    return next(d.addDays(best));
  }
  if (r.frequency < 1 || r.frequency > 6) return stuck(d);
  const QDate end = windowEnd(d);
  for (int m = 0; m <= 6; ++m) {
    const QDate month = QDate(d.year(), d.month(), 1).addMonths(m);
    QDate best;
    for (qint64 w : r.values) {
      const QDate x = weekdayInMonth(month.year(), month.month(), int(w), r.frequency);
      if (x.isValid() && x > d && x <= end && (!best.isValid() || x < best)) best = x;
    }
    if (best.isValid()) return next(best);
  }
  return stuck(d);
}

// Each listed day stands for itself, or for its month's last day in a month that lacks it;
// the next occurrence is the first later such day in the date's month or in the month one
// step later.
Occurrence monthly(const QDate& d, const Recurrence& r) {
  if (r.values.isEmpty()) return stuck(d);
  const int step = Recurrence::monthStep(r.frequency);
  const QDate first(d.year(), d.month(), 1);
  for (const QDate& month : {first, first.addMonths(step)}) {
    const int days = month.daysInMonth();
    for (qint64 v : r.values) {  // ascending, so the first later one is the earliest
      const int day = std::min<int>(int(v), days);
      const QDate x(month.year(), month.month(), day);
      if (x > d) return next(x);
    }
    if (step == 0) break;
  }
  return stuck(d);
}

}  // namespace

int Recurrence::monthStep(qint64 code) {
  static const int kSteps[] = {1, 2, 3, 4, 6};
  return code >= 0 && code <= 4 ? kSteps[code] : 0;
}

Recurrence Recurrence::parse(const QString& repeat) {
  Recurrence r;
  const QList<QStringView> fields = QStringView(repeat).split(u',');
  QList<qint64> numbers;
  numbers.reserve(fields.size());
  for (QStringView f : fields) {
    qint64 v = 0;
    if (!readField(f, v)) {
      r.malformed = true;
      v = 0;
    }
    numbers.append(v);
  }
  r.kind = numbers.value(0, Once);
  if (repeat.trimmed().isEmpty()) r.malformed = true;
  const bool needsFrequency = r.kind == EveryNDays || r.kind == Weekly || r.kind == Monthly;
  if (needsFrequency && numbers.size() < 2) r.malformed = true;
  r.frequency = numbers.value(1, 0);
  const qint64 top = r.kind == Weekly ? 7 : r.kind == Monthly ? 32 : 0;
  for (qsizetype i = 2; i < numbers.size(); ++i)
    if (numbers[i] >= 1 && numbers[i] <= top) r.values.append(numbers[i]);
  std::sort(r.values.begin(), r.values.end());
  r.values.erase(std::unique(r.values.begin(), r.values.end()), r.values.end());
  return r;
}

namespace {

Occurrence step(const QDate& date, const Recurrence& r) {
  switch (r.kind) {
    case Recurrence::Once:
      return {Occurrence::Ended, date};
    case Recurrence::EveryNDays:
      return r.frequency >= 1 ? next(date.addDays(r.frequency)) : stuck(date);
    case Recurrence::Weekly:
      return weekly(date, r);
    case Recurrence::Monthly:
      return monthly(date, r);
    case Recurrence::Annually:
      // Qt's year step puts 29 February on 28 February in a common year.
      return next(date.addYears(1));
    default:
      return stuck(date);
  }
}

}  // namespace

Occurrence NextOccurrence(const QDate& date, const Recurrence& r) {
  if (!date.isValid() || r.malformed || date > kLastReminderDay) return stuck(date);
  const Occurrence o = step(date, r);
  // A day past the last one a stored date can name would never be read back, so it never
  // comes due: the reminder has no later date.
  if (o.step == Occurrence::Next && (!o.date.isValid() || o.date > kLastReminderDay))
    return stuck(date);
  return o;
}

Occurrence NextOccurrence(const QDate& date, const QString& repeat) {
  return NextOccurrence(date, Recurrence::parse(repeat));
}

QDate FirstScheduledDay(const QDate& date, const Recurrence& r) {
  if (!date.isValid() || r.malformed ||
      (r.kind != Recurrence::Weekly && r.kind != Recurrence::Monthly))
    return date;
  Recurrence days = r;
  if (days.kind == Recurrence::Monthly) days.frequency = 0;
  const Occurrence o = NextOccurrence(date.addDays(-1), days);
  return o.step == Occurrence::Next ? o.date : date;
}

QDate NextReminderDate(const QDate& date, const Recurrence& r, const QDate&) {
  const Occurrence o = NextOccurrence(date, r);
  return o.step == Occurrence::Next ? o.date : date;
}

QDate NextReminderDate(const QDate& date, const QString& repeat, const QDate& stored) {
  return NextReminderDate(date, Recurrence::parse(repeat), stored);
}

}  // namespace Scheduling
