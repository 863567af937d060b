// A reminder's recurrence ("Repeat" text of comma-separated numbers) and the one rule that steps
// it from one occurrence to the next. The dates the weekly n-th/last and monthly rules look up
// are computed from the calendar itself, exactly as the reference Calendar table holds them, so
// stepping needs no database and cannot fail half-way.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace Scheduling {

// The fields of a Repeat text, parsed once.
struct Recurrence {
  enum Kind { EveryNDays = 0, Weekly = 1, Monthly = 2, Annually = 3, Once = 4 };
  qint64 kind = Once;
  // Days for kind 0 (a fraction dropped); the week instance F (0 every week, 1 to 5 the n-th,
  // 6 the last) for kind 1; the month step code M for kind 2.
  qint64 frequency = 0;
  // Weekdays (1 Sunday .. 7 Saturday) or days of the month (1 to 31, 32 the last day), in
  // ascending order, each once; values outside the kind's range are left out.
  QList<qint64> values;
  // A field that is not a decimal number, an empty text, or a kind that lacks a field it reads.
  bool malformed = false;

  static Recurrence parse(const QString& repeat);
  // The number of months of a monthly step code; 0 for a code outside 0 to 4.
  static int monthStep(qint64 code);
};

// The answer of one step: the next date, the end of a one-time reminder, or no strictly later
// date (a malformed text, a kind out of range, a rule that does not move).
struct Occurrence {
  enum Step { Next, Ended, Stuck };
  Step step = Stuck;
  QDate date;  // the next date for Next; the date stepped from otherwise
  bool operator==(const Occurrence&) const = default;
};

// The last day a reminder's date is written for ("9999-12-31"): a step past it is Stuck.
inline const QDate kLastReminderDay{9999, 12, 31};

// The occurrence after `date` by the rule. A Next date is always strictly later than `date`
// and never past kLastReminderDay.
Occurrence NextOccurrence(const QDate& date, const Recurrence& rule);
Occurrence NextOccurrence(const QDate& date, const QString& repeat);

// The next date, or `date` itself when the rule has none (Ended or Stuck). The stored reminder
// date is no longer read: an annual step always moves from `date`, so a 29 February reminder
// falls on 28 February in common years and stays there.
QDate NextReminderDate(const QDate& date, const Recurrence& rule, const QDate& storedReminderDate);
QDate NextReminderDate(const QDate& date, const QString& repeat, const QDate& storedReminderDate);

// The first day of the rule on or after `date`, for a date that must lie on its reminder's
// schedule: a listed weekday, an n-th weekday, a listed day of the month (its last day in a
// month that lacks it); a monthly rule's months apart count from that day, so its next listed
// day is taken whatever the step. A rule that names no days (every N days, annually, once)
// starts its schedule on any day: `date` itself, as where the rule is malformed or gives none.
QDate FirstScheduledDay(const QDate& date, const Recurrence& rule);

// Walks the occurrences of a reminder from its first date, calling `visit` for each date up
// to `until` and not after `endDate` (an invalid endDate: no end). The walk ends at a one-time
// reminder's only date, where the rule has no later date, and after `maxOccurrences` dates.
inline constexpr int kMaxProjectedOccurrences = 5000;
template <class Visit>
void ForEachOccurrence(const QDate& first, const QString& repeat, const QDate& until,
                       const QDate& endDate, Visit&& visit,
                       int maxOccurrences = kMaxProjectedOccurrences) {
  const Recurrence rule = Recurrence::parse(repeat);
  QDate date = first;
  for (int count = 0; date.isValid() && date <= until && count < maxOccurrences; ++count) {
    visit(date);
    const Occurrence next = NextOccurrence(date, rule);
    if (next.step != Occurrence::Next) return;
    if (endDate.isValid() && next.date > endDate) return;
    date = next.date;
  }
}

}  // namespace Scheduling
