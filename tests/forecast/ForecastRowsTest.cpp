// The order, running balance and chart series of forecast rows, as values.
#include <gtest/gtest.h>

#include "forecast/ForecastRows.h"

namespace {

using Forecast::Currency;
using Forecast::ForecastRow;
using Forecast::RowKind;

Currency money(double v) { return Currency::fromDouble(v); }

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

TEST(ForecastRows, amountsAreRoundedToTheDecimalsShown) {
  EXPECT_EQ(Forecast::RoundToShown(money(10.125), -1, 2), money(10.13));
  EXPECT_EQ(Forecast::RoundToShown(money(-10.125), -1, 2), money(-10.13));
  EXPECT_EQ(Forecast::RoundToShown(money(10.4), 0, 2), money(10));
  EXPECT_EQ(Forecast::RoundToShown(money(1.2345), 4, 2), money(1.2345));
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
      Forecast::DaySeries(rows, balances, money(1000), first, last, false);
  ASSERT_EQ(s.balances.size(), 31);
  EXPECT_EQ(s.balances[0], 990);   // before any row of the range: the balance before it
  EXPECT_EQ(s.balances[3], 990);   // 4 March
  EXPECT_EQ(s.balances[4], 930);   // 5 March: after the day's last row
  EXPECT_EQ(s.balances[29], 930);  // 30 March, the gap carried
  EXPECT_EQ(s.balances[30], 1430);
  EXPECT_EQ(s.labels[4], "3/5");
  EXPECT_EQ(Forecast::DateDisplay(QDate(2025, 12, 31), true), "31/12");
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
    bool euro;
    QDate first, last;
    QString firstLabel, lastLabel;
    double firstBalance, lastBalance;
    qsizetype points;
  } cases[] = {
      {"a period after years of history, into the next year", with(history), QDate(2026, 12, 1),
       QDate(2027, 3, 31), true, QDate(2026, 12, 1), QDate(2027, 3, 31), "1/12/2026",
       "31/3/2027", 1250, 350, 36},  // 121 days thinned in three passes: 81, 54, 36
      {"the same in month-first dates", with(history), QDate(2026, 12, 1), QDate(2027, 3, 31),
       false, QDate(2026, 12, 1), QDate(2027, 3, 31), "12/1/2026", "3/31/2027", 1250, 350, 36},
      {"a period inside one year", with(history), QDate(2027, 1, 1), QDate(2027, 2, 28), false,
       QDate(2027, 1, 1), QDate(2027, 2, 28), "1/1", "2/28", 1250, 650, 40},  // 59 days, one pass
      {"a period without a row in it", with(history), QDate(2027, 4, 1), QDate(2027, 4, 30),
       false, QDate(2027, 4, 1), QDate(2027, 4, 30), "4/1", "4/30", 350, 350, 30},
      {"no period: the list's first row to its last", with({unticked}), {}, {}, true,
       QDate(2026, 12, 5), QDate(2027, 3, 15), "5/12/2026", "15/3/2027", 1000, 100, 46},
      {"an end before the start: the list's rows", with({unticked}), QDate(2027, 3, 1),
       QDate(2027, 2, 1), true, QDate(2026, 12, 5), QDate(2027, 3, 15), "5/12/2026",
       "15/3/2027", 1000, 100, 46},
      {"no period and one row", {rents[0]}, {}, {}, true, QDate(2027, 1, 15), QDate(2027, 1, 15),
       "15/1", "15/1", 700, 700, 1},
  };
  // (101 days from 5 December: one pass removes 99, 96, ..., 3, leaving 68; a second 66, ...,
  // 3, leaving 46.)
  for (const Case& c : cases) {
    const auto balances = Forecast::RunningBalances(c.rows, money(1000));
    const Forecast::DayRange r = Forecast::ChartRange(c.rows, c.start, c.end);
    EXPECT_EQ(r.first, c.first) << c.what;
    EXPECT_EQ(r.last, c.last) << c.what;
    const Forecast::ChartSeries s =
        Forecast::DaySeries(c.rows, balances, money(1000), r.first, r.last, c.euro);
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
      Forecast::DaySeries({}, {}, money(1000), none.first, none.last, true).dates.isEmpty());
}

TEST(ForecastRows, theTextColumnsGiveWayWidestFirstSoTheBalanceFits) {
  // Date, payee, category, memo, withdrawal, deposit, balance, tick: the texts may give way.
  const QList<bool> texts{false, true, true, true, false, false, false, false};
  const QList<int> wide{80, 300, 150, 200, 90, 90, 100, 40};  // 1050 together, 400 fixed
  struct Case {
    const char* what;
    QList<int> widths;
    QList<bool> shrinkable;
    int room;
    QList<int> expected;
  } cases[] = {
      {"room enough: as measured", wide, texts, 1050, wide},
      {"150 too wide: the payee and memo cut to one level, the category kept", wide, texts, 900,
       {80, 175, 150, 175, 90, 90, 100, 40}},
      {"every text cut to one level", wide, texts, 700, {80, 100, 100, 100, 90, 90, 100, 40}},
      {"less room than the least widths: those", wide, texts, 500,
       {80, 60, 60, 60, 90, 90, 100, 40}},
      {"a text narrower than the least keeps its own width", {80, 40, 300}, {false, true, true},
       200, {80, 40, 80}},
  };
  for (const Case& c : cases) {
    const QList<int> got = Forecast::FitColumnWidths(c.widths, c.shrinkable, c.room, 60);
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

}  // namespace
