// A reminder's recurrence ("Repeat" text of comma-separated numbers) and the rule that steps it
// from one occurrence to the next. The calendar rows the weekly n-th/last and monthly rules
// look up are computed from the dates themselves, one row per day as the reference calendar
// holds them, so stepping needs no database and never fails.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace Scheduling {

// The fields of a Repeat text, each read as a whole number (a field that does not begin with
// a number reads as 0).
struct Recurrence {
  enum Kind { EveryNDays = 0, Weekly = 1, Monthly = 2, Annually = 3, Once = 4 };
  qint64 kind = Once;
  qint64 frequency = 0;  // days for kind 0; the week instance or month step for kinds 1 and 2
  QList<qint64> values;  // weekdays (1 Sunday .. 7 Saturday) or days of the month (32 = last)

  static Recurrence parse(const QString& repeat);
};

// The occurrence after `date` by the rule; `date` itself when the rule does not move (a kind
// out of range, no calendar row later than it), and for kind Once. `storedReminderDate` is
// the reminder's own ReminderDate, whose day of the month the annual step keeps.
QDate NextReminderDate(const QDate& date, const Recurrence& rule, const QDate& storedReminderDate);
QDate NextReminderDate(const QDate& date, const QString& repeat, const QDate& storedReminderDate);

// Walks the occurrences of a reminder from its first date, calling `visit` for each date up
// to `until` and not after `endDate` (an invalid endDate: no end). The walk ends where the rule
// stops moving forward, since a recurrence that repeats a date would otherwise never end, and
// after `maxOccurrences` dates at most.
inline constexpr int kMaxProjectedOccurrences = 5000;
template <class Visit>
void ForEachOccurrence(const QDate& first, const QString& repeat, const QDate& until,
                       const QDate& endDate, Visit&& visit,
                       int maxOccurrences = kMaxProjectedOccurrences) {
  const Recurrence rule = Recurrence::parse(repeat);
  QDate date = first;
  for (int count = 0; date.isValid() && date <= until && count < maxOccurrences; ++count) {
    visit(date);
    if (rule.kind == Recurrence::Once) return;
    const QDate next = NextReminderDate(date, rule, first);
    if (!next.isValid() || next <= date) return;
    if (endDate.isValid() && next > endDate) return;
    date = next;
  }
}

}  // namespace Scheduling
