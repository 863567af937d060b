// The next-occurrence rule of reminders and the walk over their occurrences.
#include <gtest/gtest.h>

#include "scheduling/ReminderRecurrence.h"

using Scheduling::ForEachOccurrence;
using Scheduling::NextOccurrence;
using Scheduling::NextReminderDate;
using Scheduling::Occurrence;

namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }

TEST(ReminderRecurrence, stepsEachKindToItsNextDate) {
  struct Case {
    const char* repeat;
    QDate from, stored, expected;
  };
  const Case cases[] = {
      {"0,14", d(2026, 1, 1), d(2026, 1, 1), d(2026, 1, 15)},
      {"0,2.9", d(2026, 1, 1), d(2026, 1, 1), d(2026, 1, 3)},     // N cut toward zero
      {"1,0,2", d(2026, 1, 5), d(2026, 1, 5), d(2026, 1, 12)},    // on Monday: a week on
      {"1,0,2", d(2026, 1, 7), d(2026, 1, 7), d(2026, 1, 12)},    // Wednesday to Monday
      {"1,0,2,5", d(2026, 1, 5), d(2026, 1, 5), d(2026, 1, 8)},   // Monday to Thursday
      {"1,0,2,5", d(2026, 1, 8), d(2026, 1, 8), d(2026, 1, 12)},  // Thursday to Monday
      {"1,0,2,5", d(2026, 1, 9), d(2026, 1, 9), d(2026, 1, 12)},  // Friday to Monday
      {"1,0,1,2,3,4,5,6,7", d(2026, 1, 8), d(2026, 1, 8), d(2026, 1, 9)},
      {"1,1,6", d(2026, 1, 2), d(2026, 1, 2), d(2026, 2, 6)},     // first Friday
      {"1,6,2", d(2026, 1, 26), d(2026, 1, 26), d(2026, 2, 23)},  // last Monday
      {"2,0,15", d(2026, 1, 15), d(2026, 1, 15), d(2026, 2, 15)},
      {"2,0,31", d(2026, 1, 31), d(2026, 1, 31), d(2026, 2, 28)},  // short month: its last day
      {"2,0,31", d(2026, 2, 28), d(2026, 1, 31), d(2026, 3, 31)},
      {"2,0,32", d(2024, 1, 31), d(2024, 1, 31), d(2024, 2, 29)},
      {"2,2,10", d(2026, 1, 10), d(2026, 1, 10), d(2026, 4, 10)},  // every 3 months
      {"2,0,1,15", d(2026, 1, 1), d(2026, 1, 1), d(2026, 1, 15)},
      {"2,0,1,15", d(2026, 1, 15), d(2026, 1, 1), d(2026, 2, 1)},
      {"3", d(2024, 2, 29), d(2024, 2, 29), d(2025, 2, 28)},
      {"3", d(2025, 6, 10), d(2025, 6, 10), d(2026, 6, 10)},
      {"4", d(2026, 3, 3), d(2026, 3, 3), d(2026, 3, 3)},
      {"9,1", d(2026, 3, 3), d(2026, 3, 3), d(2026, 3, 3)},
      // Every case the rule's own list names.
      {"0,14", d(2024, 12, 25), {}, d(2025, 1, 8)},
      {"1,0,2,4", d(2025, 1, 6), {}, d(2025, 1, 8)},
      {"1,0,2,4", d(2025, 1, 8), {}, d(2025, 1, 13)},
      {"1,0,2,4", d(2025, 1, 10), {}, d(2025, 1, 13)},  // from an unlisted weekday
      {"1,0,6", d(2025, 1, 10), {}, d(2025, 1, 17)},
      {"1,0,6", d(2025, 1, 7), {}, d(2025, 1, 10)},
      {"1,2,3", d(2025, 1, 14), {}, d(2025, 2, 11)},
      {"1,2,3", d(2025, 2, 11), {}, d(2025, 3, 11)},
      {"1,6,6", d(2025, 1, 31), {}, d(2025, 2, 28)},
      {"1,6,6", d(2025, 2, 28), {}, d(2025, 3, 28)},
      {"1,5,6", d(2025, 1, 31), {}, d(2025, 5, 30)},  // no fifth Friday February to April
      {"2,0,31", d(2025, 1, 31), {}, d(2025, 2, 28)},
      {"2,0,31", d(2025, 2, 28), {}, d(2025, 3, 31)},
      {"2,0,31", d(2025, 3, 31), {}, d(2025, 4, 30)},
      {"2,0,32", d(2024, 2, 29), {}, d(2024, 3, 31)},
      {"2,1,15", d(2025, 1, 15), {}, d(2025, 3, 15)},
      {"2,1,31", d(2024, 7, 31), {}, d(2024, 9, 30)},
      {"2,1,31", d(2024, 9, 30), {}, d(2024, 11, 30)},
      {"2,1,31", d(2024, 11, 30), {}, d(2025, 1, 31)},
      {"2,2,30", d(2025, 11, 30), {}, d(2026, 2, 28)},
      {"2,2,30", d(2026, 2, 28), {}, d(2026, 5, 30)},
      {"2,4,31", d(2025, 1, 31), {}, d(2025, 7, 31)},
      {"2,4,31", d(2024, 12, 31), {}, d(2025, 6, 30)},
      {"3", d(2023, 3, 15), {}, d(2024, 3, 15)},
      {"3", d(2025, 2, 28), {}, d(2026, 2, 28)},  // a 29 February reminder stays on the 28th
      // A day a shorter month lacks stands for its last day also beside an earlier day.
      {"2,0,15,31", d(2025, 1, 31), {}, d(2025, 2, 15)},
      {"2,0,15,31", d(2025, 2, 15), {}, d(2025, 2, 28)},
      {"2,0,15,31", d(2025, 4, 15), {}, d(2025, 4, 30)},
      {"2,0,1,31", d(2025, 2, 1), {}, d(2025, 2, 28)},
      {"2,0,30", d(2025, 1, 31), {}, d(2025, 2, 28)},     // from a day not listed
      {"2,0,29,32", d(2025, 2, 28), {}, d(2025, 3, 29)},  // two days on one month end: once
      {"2,1,1", d(2025, 12, 1), {}, d(2026, 2, 1)},       // across the year end
      {"1,4,1", d(2025, 12, 28), {}, d(2026, 1, 25)},     // the fourth Sunday
      {"2,0,2,1", d(2025, 1, 1), {}, d(2025, 1, 2)},      // listed out of order
  };
  for (const Case& c : cases)
    EXPECT_EQ(NextReminderDate(c.from, QString::fromUtf8(c.repeat), c.stored), c.expected)
        << c.repeat << " from " << c.from.toString(Qt::ISODate).toStdString();
}

TEST(ReminderRecurrence, aWalkEndsAtTheHorizonTheEndDateOnceOrARuleThatDoesNotMove) {
  struct Case {
    const char* repeat;
    QDate until, endDate;
    int expected;
  };
  const QDate first = d(2026, 1, 1);
  const Case cases[] = {
      {"0,7", d(2026, 1, 29), {}, 5},             // the horizon's day itself is included
      {"0,7", d(2026, 3, 1), d(2026, 1, 15), 3},  // an occurrence on the end date counts
      {"4", d(2026, 12, 31), {}, 1},
      {"0,0", d(2026, 12, 31), {}, 1},  // every 0 days never moves: one occurrence, no loop
      {"1,0", d(2026, 12, 31), {}, 1},  // weekly without a weekday
      {"7", d(2026, 12, 31), {}, 1},
      {"0,-3", d(2026, 12, 31), {}, 1},  // backwards
  };
  for (const Case& c : cases) {
    int count = 0;
    ForEachOccurrence(first, QString::fromUtf8(c.repeat), c.until, c.endDate,
                      [&](const QDate&) { ++count; });
    EXPECT_EQ(count, c.expected) << c.repeat;
  }
  int capped = 0;
  ForEachOccurrence(
      first, QStringLiteral("0,1"), d(2100, 1, 1), {}, [&](const QDate&) { ++capped; }, 100);
  EXPECT_EQ(capped, 100);
}

TEST(ReminderRecurrence, onceEndsAndTextsThatDoNotMoveAreStuck) {
  struct Case {
    const char* repeat;
    Occurrence::Step step;
  };
  const Case cases[] = {
      {"4", Occurrence::Ended},      {"", Occurrence::Stuck},       {"x", Occurrence::Stuck},
      {"0", Occurrence::Stuck},      {"0,", Occurrence::Stuck},     {"0,0", Occurrence::Stuck},
      {"0,-1", Occurrence::Stuck},   {"1,0", Occurrence::Stuck},    {"1,0,8,0", Occurrence::Stuck},
      {"1,7,2", Occurrence::Stuck},  {"1,1,a", Occurrence::Stuck},  {"2,0", Occurrence::Stuck},
      {"2,0,33", Occurrence::Stuck}, {"2,9,15", Occurrence::Stuck},  // step 0: one month only
      {"5", Occurrence::Stuck},      {"-1", Occurrence::Stuck},     {"2,0,1 5", Occurrence::Stuck},
      {"3", Occurrence::Next},       {"2,9,20", Occurrence::Next},  {"0,1.", Occurrence::Next},
  };
  const QDate from = d(2025, 1, 15);
  for (const Case& c : cases) {
    const Occurrence o = NextOccurrence(from, QString::fromUtf8(c.repeat));
    EXPECT_EQ(o.step, c.step) << c.repeat;
    if (o.step == Occurrence::Next)
      EXPECT_GT(o.date, from) << c.repeat;
    else
      EXPECT_EQ(o.date, from) << c.repeat;
  }
  EXPECT_EQ(NextOccurrence(QDate(), QStringLiteral("0,1")).step, Occurrence::Stuck);
}

TEST(ReminderRecurrence, noStepGoesPastTheLastDayADateIsWrittenFor) {
  struct Case {
    QDate from;
    const char* repeat;
    QDate next;  // invalid: Stuck
  };
  const Case cases[] = {
      {d(9999, 12, 31), "0,1", {}},                 // every day, from the last day
      {d(9999, 12, 31), "1,0,6", {}},               // weekly: the next Friday is in 10000
      {d(9999, 12, 25), "1,0,6", d(9999, 12, 31)},  // ... but the last day itself is one
      {d(9999, 12, 15), "2,0,15", {}},              // monthly
      {d(9999, 1, 1), "3", {}},                     // annually
      {d(9998, 12, 31), "3", d(9999, 12, 31)},
      {d(9999, 12, 1), "0,99999999", {}},  // a step past any date Qt counts
  };
  for (const Case& c : cases) {
    const Occurrence o = NextOccurrence(c.from, QString::fromUtf8(c.repeat));
    SCOPED_TRACE(c.repeat);
    EXPECT_EQ(o.step, c.next.isValid() ? Occurrence::Next : Occurrence::Stuck);
    EXPECT_EQ(o.date, c.next.isValid() ? c.next : c.from);
  }
}

// Every step of every kind over three years of start days lands strictly later, on a day the
// text lists, with no listed day skipped in between.
TEST(ReminderRecurrence, noStepSkipsAListedDay) {
  const char* texts[] = {"1,0,2,4",     "1,0,1,7", "2,0,31", "2,0,15,31",
                         "2,0,1,15,30", "2,0,32",  "2,0,29"};
  for (const char* t : texts) {
    const Scheduling::Recurrence r = Scheduling::Recurrence::parse(QString::fromUtf8(t));
    auto matches = [&](const QDate& x) {
      if (r.kind == 1) return r.values.contains(x.dayOfWeek() % 7 + 1);
      for (qint64 v : r.values)
        if (x.day() == std::min<int>(int(v), x.daysInMonth())) return true;
      return false;
    };
    for (QDate from = d(2023, 1, 1); from <= d(2025, 12, 31); from = from.addDays(1)) {
      const Occurrence o = NextOccurrence(from, r);
      ASSERT_EQ(o.step, Occurrence::Next) << t;
      EXPECT_TRUE(matches(o.date)) << t << " from " << from.toString(Qt::ISODate).toStdString();
      for (QDate x = from.addDays(1); x < o.date; x = x.addDays(1))
        EXPECT_FALSE(matches(x)) << t << " skips " << x.toString(Qt::ISODate).toStdString();
    }
  }
}

}  // namespace

namespace {

TEST(ReminderRecurrence, aDateGoesOnToTheFirstDayOfItsRuleFromIt) {
  struct Case {
    const char* repeat;
    QDate date, expected;
  };
  const Case cases[] = {
      // The demo's "every four months on the 28th" stored on the 26th.
      {"2,3,28", d(2026, 1, 26), d(2026, 1, 28)},
      // Every two months on the 1st and 15th: the next listed day, whatever the step.
      {"2,1,1,15", d(2026, 1, 22), d(2026, 2, 1)},
      {"2,1,1,15", d(2026, 1, 8), d(2026, 1, 15)},
      {"2,1,1", d(2026, 1, 1), d(2026, 1, 1)},  // already on it
      // The 31st of a short month is its last day; the 30th, 31st or last of February.
      {"2,0,31", d(2026, 4, 12), d(2026, 4, 30)},
      {"2,0,32", d(2028, 2, 3), d(2028, 2, 29)},
      {"2,0,30", d(2026, 2, 27), d(2026, 2, 28)},
      // Every Sunday (1), 1 March 2026 being one; Mondays and Fridays (2, 6).
      {"1,0,1", d(2026, 3, 1), d(2026, 3, 1)},
      {"1,0,1", d(2026, 3, 4), d(2026, 3, 8)},
      {"1,0,2,6", d(2026, 3, 11), d(2026, 3, 13)},
      // The second Tuesday (3) and the last Friday (6) of the month.
      {"1,2,3", d(2026, 3, 28), d(2026, 4, 14)},
      {"1,6,6", d(2026, 3, 1), d(2026, 3, 27)},
      // A fifth Monday that February 2026 lacks: March's.
      {"1,5,2", d(2026, 2, 10), d(2026, 3, 30)},
      // Rules that name no day, a weekly one without weekdays and a malformed one: the date.
      {"0,14", d(2026, 1, 26), d(2026, 1, 26)},
      {"3", d(2028, 2, 29), d(2028, 2, 29)},
      {"4", d(2026, 1, 28), d(2026, 1, 28)},
      {"1,0", d(2026, 1, 26), d(2026, 1, 26)},
      {"2,x,5", d(2026, 1, 26), d(2026, 1, 26)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Scheduling::FirstScheduledDay(c.date,
                                            Scheduling::Recurrence::parse(QLatin1String(c.repeat))),
              c.expected)
        << c.repeat << " " << c.date.toString(Qt::ISODate).toStdString();
}

}  // namespace
