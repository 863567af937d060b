// The next-occurrence rule of reminders and the walk over their occurrences.
#include <gtest/gtest.h>

#include "scheduling/ReminderRecurrence.h"

using Scheduling::ForEachOccurrence;
using Scheduling::NextReminderDate;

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

}  // namespace
