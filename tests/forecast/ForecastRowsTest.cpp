// The order, running balance and chart series of forecast rows, as values.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "forecast/ForecastRows.h"

namespace {

using Forecast::Currency;
using Forecast::ForecastRow;
using Forecast::RowKind;

Currency money(double v) { return Currency::fromDouble(v); }

// Short date formats putting the day first and the month first.
const QString kDayFirst = QStringLiteral("d/M/yyyy");
const QString kMonthFirst = QStringLiteral("M/d/yyyy");

ForecastRow row(const QDate& d, double amount, RowKind kind = RowKind::Reminder,
                const QString& number = {}) {
  ForecastRow r;
  r.kind = kind;
  r.date = d;
  r.amount = money(amount);
  r.deposit = amount > 0;
  r.number = number;
  r.included = kind != RowKind::Recorded;
  return r;
}

TEST(ForecastRows, aDayPutsDepositsFirstThenTextNumbersThenNumbersByValue) {
  const QDate d(2026, 3, 2);
  std::vector<ForecastRow> rows = {
      row(d, -5, RowKind::Reminder, "10"), row(d, -5, RowKind::Reminder, "9"),
      row(d, -5, RowKind::Reminder, "ATM"), row(d, 20), row(d.addDays(-1), -1)};
  Forecast::SortRows(rows);
  QStringList order;
  for (const auto& r : rows) order << r.date.toString(Qt::ISODate) + "/" + r.number;
  EXPECT_EQ(order, (QStringList{"2026-03-01/", "2026-03-02/", "2026-03-02/ATM", "2026-03-02/9",
                                "2026-03-02/10"}));
}

TEST(ForecastRows, onlyTickedRowsMoveTheBalanceAndUntickedRowsShowTheOneAbove) {
  const QDate d(2026, 3, 1);
  std::vector<ForecastRow> rows = {row(d, -30, RowKind::Recorded), row(d.addDays(1), -50),
                                   row(d.addDays(2), 200)};
  EXPECT_EQ(Forecast::RunningBalances(rows, money(1000)),
            (std::vector<Currency>{money(1000), money(950), money(1150)}));
  rows[1].included = false;  // unticking the uncleared withdrawal of 50
  rows[0].included = true;   // ticking a recorded one counts it on top of the start
  EXPECT_EQ(Forecast::RunningBalances(rows, money(1000)),
            (std::vector<Currency>{money(970), money(970), money(1170)}));
}

TEST(ForecastRows, aBalancePastTheTypesEndStaysThereUntilTheRowsBringItBack) {
  // 600 + 600 trillion passes the type's 922,337,203,685,477.5807; the withdrawals after it come
  // back inside, and past the other end, and back again.
  const QDate d(2026, 3, 1);
  const Currency six = Currency::fromCount(6'000'000'000'000'000'000);
  const Currency most = Currency::fromCount(std::numeric_limits<qint64>::max());
  const Currency least = Currency::fromCount(std::numeric_limits<qint64>::min());
  std::vector<ForecastRow> rows;
  for (const double amount : {6e14, 6e14, -6e14, -6e14, -6e14, -6e14, 6e14})
    rows.push_back(row(d, amount));
  EXPECT_EQ(Forecast::RunningBalances(rows, Currency()),
            (std::vector<Currency>{six, most, six, Currency(), -six, least, -six}));
}

TEST(ForecastRows, amountsAreRoundedToTheDecimalsShown) {
  EXPECT_EQ(Forecast::RoundToShown(money(10.125), -1, 2), money(10.13));
  EXPECT_EQ(Forecast::RoundToShown(money(-10.125), -1, 2), money(-10.13));
  EXPECT_EQ(Forecast::RoundToShown(money(10.4), 0, 2), money(10));
  EXPECT_EQ(Forecast::RoundToShown(money(1.2345), 4, 2), money(1.2345));
}

TEST(ForecastRows, anAmountThatRoundsPastTheTypesEndIsBeyondIt) {
  // The type ends at 922,337,203,685,477.5807 and -922,337,203,685,477.5808.
  const qint64 most = std::numeric_limits<qint64>::max();
  const qint64 least = std::numeric_limits<qint64>::min();
  struct Case {
    qint64 count, decimals, rounded;
  };
  const Case cases[] = {
      {9'223'372'036'854'775'800, 2, 9'223'372'036'854'775'800},  // 477.58 in cents as it is
      {-9'223'372'036'854'775'800, 2, -9'223'372'036'854'775'800},
      {9'223'372'036'854'775'800, 0, most},  // 478 is past the end
      {-9'223'372'036'854'775'800, 0, least},
      {9'223'372'036'854'774'999, 0, 9'223'372'036'854'770'000},  // 477.4999 down to 477
      {9'223'372'036'854'775'806, 3, most},                       // 477.581 is past it
      {most, 2, most},  // beyond already: no figure to round
      {least, 2, least},
      {most, 4, most},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Forecast::RoundToShown(Currency::fromCount(c.count), c.decimals, 2).count(),
              c.rounded)
        << c.count << " to " << c.decimals;
}

// Each balance is the exact sum so far taken by the account balance's rule: an amount beyond
// the type counts as the end it was read at (a withdrawal one ten-thousandth short of the lowest
// count, as its column's end taken off), a sum at or past an end is beyond, and the rows after
// it come back to the figure the balance shows.
TEST(ForecastRows, aBalanceAfterAnAmountBeyondTheTypeIsTheOneTheBalanceRuleGives) {
  const QDate d(2026, 3, 1);
  const qint64 most = std::numeric_limits<qint64>::max();
  const qint64 least = std::numeric_limits<qint64>::min();
  struct Step {
    std::optional<qint64> count;  // the row's amount read at an end; else amount
    double amount;
    qint64 balance;  // after the row, in ten-thousandths
  };
  struct Case {
    const char* what;
    double start;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"a withdrawal and a deposit past either end, then 5",
       0,
       {{least, -1, least}, {most, 1, 0}, {std::nullopt, 5, 50'000}}},
      {"a deposit past the end, then a withdrawal of as much less 0.5807",
       100,
       {{std::nullopt, 10, 1'100'000},
        {most, 1, most},
        {std::nullopt, -922'337'203'685'477.0, 1'105'807}}},
      // From 5 the withdrawal's end leaves the sum just inside the type, as the balance has it.
      {"a withdrawal past the end alone",
       5,
       {{least, -1, 50'000 - most}, {std::nullopt, 2, 70'000 - most}}},
      {"a deposit past the end alone", 5, {{most, 1, most}, {std::nullopt, -2, most}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ForecastRow> rows;
    std::vector<Currency> want;
    for (const Step& s : c.steps) {
      rows.push_back(row(d, s.amount));
      if (s.count) rows.back().amount = Currency::fromCount(*s.count);
      want.push_back(Currency::fromCount(s.balance));
    }
    const std::vector<Currency> got = Forecast::RunningBalances(rows, money(c.start));
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < got.size(); ++k) EXPECT_EQ(got[k].count(), want[k].count()) << k;
  }
}

TEST(ForecastRows, thinningKeepsTheEndsAndAtMostFiftyPoints) {
  struct Case {
    int points, expected;
  } cases[] = {{50, 50}, {51, 34}, {61, 41}, {366, 49}, {1, 1}};
  for (const Case& c : cases) {
    Forecast::ChartSeries s;
    for (int i = 0; i < c.points; ++i) {
      s.dates << QDate(2026, 1, 1).addDays(i);
      s.labels << QString::number(i);
      s.balances << i;
      s.zeros << 0;
    }
    Forecast::Thin(s);
    EXPECT_EQ(s.balances.size(), c.expected) << c.points;
    EXPECT_EQ(s.balances.first(), 0);
    EXPECT_EQ(s.balances.last(), c.points - 1);
    EXPECT_EQ(s.labels.size(), s.balances.size());
  }
}

TEST(ForecastRows, theDaySeriesCarriesBalancesAcrossGapsAndDaylightSavingDays) {
  // Across the spring change of clocks (a 23-hour day in many zones) every day is still there.
  const QDate first(2025, 3, 1), last(2025, 3, 31);
  std::vector<ForecastRow> rows = {row(QDate(2025, 2, 20), -10, RowKind::Recorded),
                                   row(QDate(2025, 3, 5), -100), row(QDate(2025, 3, 5), 40),
                                   row(last, 500)};
  rows[0].included = true;
  const auto balances = Forecast::RunningBalances(rows, money(1000));
  const Forecast::ChartSeries s =
      Forecast::DaySeries(rows, balances, money(1000), first, last, kMonthFirst);
  ASSERT_EQ(s.balances.size(), 31);
  EXPECT_EQ(s.balances[0], 990);   // before any row of the range: the balance before it
  EXPECT_EQ(s.balances[3], 990);   // 4 March
  EXPECT_EQ(s.balances[4], 930);   // 5 March: after the day's last row
  EXPECT_EQ(s.balances[29], 930);  // 30 March, the gap carried
  EXPECT_EQ(s.balances[30], 1430);
  EXPECT_EQ(s.labels[4], "3/5");
  EXPECT_EQ(Forecast::DateDisplay(QDate(2025, 12, 31), kDayFirst), "31/12");
}

TEST(ForecastRows, theChartShowsTheForecastsPeriodAndNamesTheYearWhenItRunsIntoAnother) {
  // Three years of history before the period, counted in the balance the chart starts from:
  // 1000 + 500 - 200 - 50 = 1250 on 1 December, less the three rents by 31 March.
  const std::vector<ForecastRow> history = {
      [] {
        ForecastRow r = row(QDate(2024, 1, 10), 500, RowKind::Recorded);
        r.included = true;
        return r;
      }(),
      [] {
        ForecastRow r = row(QDate(2025, 6, 1), -200, RowKind::Recorded);
        r.included = true;
        return r;
      }(),
      row(QDate(2026, 11, 20), -50, RowKind::Uncleared)};
  const std::vector<ForecastRow> rents = {
      row(QDate(2027, 1, 15), -300), row(QDate(2027, 2, 15), -300), row(QDate(2027, 3, 15), -300)};
  const auto with = [&](std::vector<ForecastRow> first) {
    first.insert(first.end(), rents.begin(), rents.end());
    return first;
  };
  const ForecastRow unticked = row(QDate(2026, 12, 5), -30, RowKind::Recorded);
  struct Case {
    const char* what;
    std::vector<ForecastRow> rows;
    QDate start, end;
    QString shortFormat;
    QDate first, last;
    QString firstLabel, lastLabel;
    double firstBalance, lastBalance;
    qsizetype points;
  } cases[] = {
      {"a period after years of history, into the next year", with(history), QDate(2026, 12, 1),
       QDate(2027, 3, 31), kDayFirst, QDate(2026, 12, 1), QDate(2027, 3, 31), "1/12/2026",
       "31/3/2027", 1250, 350, 36},  // 121 days thinned in three passes: 81, 54, 36
      {"the same in month-first dates", with(history), QDate(2026, 12, 1), QDate(2027, 3, 31),
       kMonthFirst, QDate(2026, 12, 1), QDate(2027, 3, 31), "12/1/2026", "3/31/2027", 1250, 350,
       36},
      {"a period inside one year", with(history), QDate(2027, 1, 1), QDate(2027, 2, 28),
       kMonthFirst, QDate(2027, 1, 1), QDate(2027, 2, 28), "1/1", "2/28", 1250, 650,
       40},  // 59 days, one pass
      {"a period without a row in it", with(history), QDate(2027, 4, 1), QDate(2027, 4, 30),
       kMonthFirst, QDate(2027, 4, 1), QDate(2027, 4, 30), "4/1", "4/30", 350, 350, 30},
      {"no period: the list's first row to its last", with({unticked}), QDate(), QDate(), kDayFirst,
       QDate(2026, 12, 5), QDate(2027, 3, 15), "5/12/2026", "15/3/2027", 1000, 100, 46},
      {"an end before the start: the list's rows", with({unticked}), QDate(2027, 3, 1),
       QDate(2027, 2, 1), kDayFirst, QDate(2026, 12, 5), QDate(2027, 3, 15), "5/12/2026",
       "15/3/2027", 1000, 100, 46},
      {"no period and one row", std::vector<ForecastRow>{rents[0]}, QDate(), QDate(), kDayFirst,
       QDate(2027, 1, 15), QDate(2027, 1, 15), "15/1", "15/1", 700, 700, 1},
  };
  // (101 days from 5 December: one pass removes 99, 96, ..., 3, leaving 68; a second 66, ...,
  // 3, leaving 46.)
  for (const Case& c : cases) {
    const auto balances = Forecast::RunningBalances(c.rows, money(1000));
    const Forecast::DayRange r = Forecast::ChartRange(c.rows, c.start, c.end);
    EXPECT_EQ(r.first, c.first) << c.what;
    EXPECT_EQ(r.last, c.last) << c.what;
    const Forecast::ChartSeries s =
        Forecast::DaySeries(c.rows, balances, money(1000), r.first, r.last, c.shortFormat);
    ASSERT_FALSE(s.dates.isEmpty()) << c.what;
    EXPECT_EQ(s.dates.first(), c.first) << c.what;
    EXPECT_EQ(s.dates.last(), c.last) << c.what;
    EXPECT_EQ(s.labels.first(), c.firstLabel) << c.what;
    EXPECT_EQ(s.labels.last(), c.lastLabel) << c.what;
    EXPECT_EQ(s.balances.first(), c.firstBalance) << c.what;
    EXPECT_EQ(s.balances.last(), c.lastBalance) << c.what;
    EXPECT_EQ(s.balances.size(), c.points) << c.what;
  }
  // No rows and no period: no range, and the window draws today's single point.
  const Forecast::DayRange none = Forecast::ChartRange({});
  EXPECT_FALSE(none.first.isValid());
  EXPECT_TRUE(
      Forecast::DaySeries({}, {}, money(1000), none.first, none.last, kDayFirst).dates.isEmpty());
}

// The axis labels are the user's short dates, without the year while the chart stays in one.
TEST(ForecastRows, theAxisLabelsAreTheLocalesShortDatesWithoutTheirYear) {
  const QDate day(2027, 3, 5);
  const struct {
    const char* what;
    QString format;
    QString dayMonth;  // the format without its year
    QString label, labelWithYear;
  } cases[] = {
      {"German", "dd.MM.yy", "dd.MM", "05.03", "05.03.27"},
      {"French", "dd/MM/yyyy", "dd/MM", "05/03", "05/03/2027"},
      {"American", "M/d/yy", "M/d", "3/5", "3/5/27"},
      {"Swedish, year first", "yyyy-MM-dd", "MM-dd", "03-05", "2027-03-05"},
      {"Korean, year first with blanks", "yy. M. d.", "M. d.", "3. 5.", "27. 3. 5."},
      {"a quoted mark after the year", "d.MM.yy 'r'.", "d.MM", "5.03", "5.03.27 r."},
      {"no year", "d/M", "d/M", "5/3", "5/3"},
      {"nothing but the year", "yyyy", "yyyy", "2027", "2027"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Forecast::DayMonthFormat(c.format), c.dayMonth);
    EXPECT_EQ(Forecast::DateDisplay(day, c.format), c.label);
    EXPECT_EQ(Forecast::DateDisplay(day, c.format, true), c.labelWithYear);
  }
}

// The axis's amounts group as the locale does, a blank mark (French) included, and keep the
// locale's decimal mark apart from its group mark.
TEST(ForecastRows, theAxisAmountsAreGroupedByTheLocalesOwnMark) {
  const struct {
    const char* what;
    QString group, decimal;
    QString whole, fraction;  // 2000 and 1234.5
  } cases[] = {
      {"German", ".", ",", "2.000", "1.234,5"},
      {"French, narrow no-break space", QStringLiteral("\u202F"), ",", QStringLiteral("2\u202F000"),
       QStringLiteral("1\u202F234,5")},
      {"no-break space", QStringLiteral("\u00A0"), ",", QStringLiteral("2\u00A0000"),
       QStringLiteral("1\u00A0234,5")},
      {"American", ",", ".", "2,000", "1,234.5"},
      {"Swiss", QStringLiteral("\u2019"), ".", QStringLiteral("2\u2019000"),
       QStringLiteral("1\u2019234.5")},
      {"a locale that does not group", "", ".", "2000", "1234.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Charts::NumberFormat format = Forecast::AxisNumberFormat(c.group, c.decimal);
    EXPECT_EQ(Charts::formatNumber(2000, 0, format), c.whole);
    EXPECT_EQ(Charts::formatNumber(1234.5, 1, format), c.fraction);
  }
}

// The first height grows the design's 535 (its list 130 high) for a list of 340 (a header of
// 25, ten rows of 30 and a scroll bar of 15) as far as the screen has room.
TEST(ForecastRows, theFirstHeightGivesTheListTenRowsWhereTheScreenHasRoom) {
  const struct {
    const char* what;
    int listWanted, room, height;
  } cases[] = {
      {"room enough: 535 + 210", 340, 900, 745},
      {"a laptop's 768 less the frame: as much as there is", 340, 728, 728},
      {"less room than the design: the design, for the screen fit to shrink", 340, 500, 535},
      {"a list that fits in the design's already", 120, 900, 535},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Forecast::FirstWindowHeight(535, 130, c.listWanted, c.room), c.height);
  }
}

// The first width: the design's 900, or what the list's rows need (1180 or 1300: a long payee and
// memo whole beside the figures) on the screens a user has, their borders of 8 taken off and
// 40 kept free.
TEST(ForecastRows, theFirstWidthIsWhatTheRowsNeedWithinTheScreen) {
  const struct {
    const char* what;
    int listWanted, screen, width;
  } cases[] = {
      {"1600: the rows' need", 1180, 1600, 1180},
      {"1366: the rows' need", 1180, 1366, 1180},
      {"1280: a wider need, as much as the margin leaves", 1300, 1280, 1232},
      {"1024: as much as the margin leaves", 1180, 1024, 976},
      {"820: the screen, narrower than the design", 1180, 820, 812},
      {"rows that fit the design: the design", 640, 1600, 900},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Forecast::FirstWindowWidth(900, c.listWanted, c.screen - 8), c.width);
  }
}

}  // namespace
