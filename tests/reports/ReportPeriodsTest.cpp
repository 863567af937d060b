// Report periods as date ranges, the joined span of a list, and the month columns of a date
// comparison over a custom range.
#include <gtest/gtest.h>

#include "reports/ReportPeriods.h"

namespace {

using Reporting::ComparisonMonthRanges;
using Reporting::DateRangesForPeriod;
using Reporting::StoredReportDates;

// Text that is no real ISO date, such as "2024-02-30", gives an invalid QDate and no error, so a
// mistyped table row shows up as a failed comparison.
QDate d(const char* text) { return QDate::fromString(QString::fromLatin1(text), Qt::ISODate); }

// An empty list becomes an empty string, which is how the table below writes "no ranges".
QString joined(const QStringList& list) { return list.join(u' '); }

TEST(ReportPeriodsTest, everyPeriodGivesItsRangesNewestFirst) {
  struct Case {
    const char* today;
    int period;
    const char* ranges;
  };
  // The dates sit on edges: a leap day, the 31st before shorter months, the turn of a year and
  // both ends of a week. Stepping back from 2024-12-31 must still end November on the 30th. Weeks
  // run from Monday to Sunday, so 2025-01-02 falls in a week that starts in the old year. Periods
  // 15 and -1 must give no ranges.
  const Case cases[] = {
      {"2024-02-29", 0, "2024-02-01:2024-02-29"},
      {"2024-02-29", 2, "2024-02-01:2024-02-29 2024-01-01:2024-01-31 2023-12-01:2023-12-31"},
      {"2024-02-29", 8, "2023-01-01:2023-12-31"},
      {"2025-03-31", 1, "2025-02-01:2025-02-28"},
      {"2025-01-15", 1, "2024-12-01:2024-12-31"},
      {"2024-12-31", 3,
       "2024-12-01:2024-12-31 2024-11-01:2024-11-30 2024-10-01:2024-10-31 2024-09-01:2024-09-30 "
       "2024-08-01:2024-08-31 2024-07-01:2024-07-31"},
      {"2025-01-01", 7, "2025-01-01:2025-01-01"},
      {"2025-03-31", 11, "2025-01-01:2025-12-31"},
      {"2025-03-31", 9, "1800-01-01:2025-03-31"},
      {"2025-03-30", 13, "2025-03-24:2025-03-30"},  // a Sunday ends its week
      {"2025-03-31", 13, "2025-03-31:2025-04-06"},
      {"2025-03-31", 14, "2025-03-24:2025-03-30"},
      {"2025-01-02", 13, "2024-12-30:2025-01-05"},
      {"2025-01-08", 14, "2024-12-30:2025-01-05"},
      {"2025-01-08", 15, ""},
      {"2025-01-08", -1, ""},
  };
  // The stored dates are left unset because none of these periods may depend on them.
  for (const Case& c : cases)
    EXPECT_EQ(joined(DateRangesForPeriod(c.period, d(c.today), {})), QString::fromLatin1(c.ranges))
        << c.today << " period " << c.period;

  // The current month counts as one of the twelve, so from January 2025 the list reaches back to
  // February 2024, which has 29 days.
  const QStringList twelve = DateRangesForPeriod(5, d("2025-01-15"), {});
  ASSERT_EQ(twelve.size(), 12);
  EXPECT_EQ(twelve.first(), QStringLiteral("2025-01-01:2025-01-31"));
  EXPECT_EQ(twelve.last(), QStringLiteral("2024-02-01:2024-02-29"));
  EXPECT_EQ(DateRangesForPeriod(4, d("2025-01-15"), {}).size(), 9);
}

TEST(ReportPeriodsTest, theStoredPeriodsTakeTheChosenDates) {
  StoredReportDates s;
  s.start = d("2024-01-01");
  s.end = d("2024-03-31");
  s.start2 = d("2025-01-01");
  s.end2 = d("2025-03-31");
  s.dayEnd = d("2023-06-15");
  // Later than all the stored dates, so a period that wrongly used today would give a different
  // range. Period 10 in particular must end at dayEnd.
  const QDate today = d("2025-06-01");
  EXPECT_EQ(joined(DateRangesForPeriod(6, today, s)), QStringLiteral("2024-01-01:2024-03-31"));
  EXPECT_EQ(joined(DateRangesForPeriod(10, today, s)), QStringLiteral("1800-01-01:2023-06-15"));
  EXPECT_EQ(joined(DateRangesForPeriod(12, today, s)),
            QStringLiteral("2025-01-01:2025-03-31 2024-01-01:2024-03-31"));
  // After the swap the newer range sits in start and end. The expected text stays the same, so the
  // order has to come from the dates and not from which pair of fields holds them.
  std::swap(s.start, s.start2);
  std::swap(s.end, s.end2);
  EXPECT_EQ(joined(DateRangesForPeriod(12, today, s)),
            QStringLiteral("2025-01-01:2025-03-31 2024-01-01:2024-03-31"));
  // Equal ends: the second range first.
  s.end = s.end2;
  // The first pair is now 2025-01-01 to 2024-03-31 and the second 2024-01-01 to 2024-03-31. With
  // the ends tied, the second pair leads even though its start is older.
  EXPECT_EQ(DateRangesForPeriod(12, today, s).first(), QStringLiteral("2024-01-01:2024-03-31"));
  // A range chosen the wrong way round goes on as chosen.
  StoredReportDates back;
  back.start = d("2024-05-01");
  back.end = d("2024-04-01");
  EXPECT_EQ(joined(DateRangesForPeriod(6, today, back)), QStringLiteral("2024-05-01:2024-04-01"));
}

TEST(ReportPeriodsTest, theJoinedSpanRunsFromTheOldestStartToTheNewestEnd) {
  // Three months, newest first: the start comes from the last entry and the end from the first.
  const auto [start, end] = Reporting::JoinedSpan(DateRangesForPeriod(2, d("2024-02-29"), {}));
  EXPECT_EQ(start, d("2023-12-01"));
  EXPECT_EQ(end, d("2024-02-29"));
  // With no ranges there is no span, which the function reports as an invalid date.
  EXPECT_FALSE(Reporting::JoinedSpan({}).first.isValid());
}

TEST(ReportPeriodsTest, aComparisonOverACustomRangeHasOneColumnPerMonth) {
  struct Case {
    const char *start, *end;
    const char* columns;
  };
  // The first and last months are cut to the chosen dates and the months between are whole, newest
  // first. From 15 January to 10 March, only February keeps its full length.
  const Case cases[] = {
      {"2023-01-15", "2023-03-10",
       "2023-03-01:2023-03-10 2023-02-01:2023-02-28 2023-01-15:2023-01-31"},
      {"2023-03-01", "2023-03-31", "2023-03-01:2023-03-31"},
      // Inside one month: one column of exactly the range, never amounts from outside it.
      {"2023-03-05", "2023-03-20", "2023-03-05:2023-03-20"},
      {"2023-11-20", "2024-01-05",
       "2024-01-01:2024-01-05 2023-12-01:2023-12-31 2023-11-20:2023-11-30"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(joined(ComparisonMonthRanges(d(c.start), d(c.end))), QString::fromLatin1(c.columns))
        << c.start << " to " << c.end;
  EXPECT_EQ(ComparisonMonthRanges(d("2023-01-01"), d("2023-12-31")).size(), 12);
  // Less than a year, yet it touches thirteen calendar months, because January 2023 and January
  // 2024 each get a column.
  EXPECT_EQ(ComparisonMonthRanges(d("2023-01-15"), d("2024-01-10")).size(), 13);
}

}  // namespace
