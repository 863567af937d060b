// The two chart reports on generated files of 100,000 and 300,000 transactions, from request to
// picture: the
// expenses pie of one year by category, and the net-worth trend of every account at its twelve
// month ends. Each next to the bare work for the figures it draws (a raw sqlite3 step loop over
// the same rows in the same run): the year's spending per category, and every account's worth
// at each month end in the base currency, its holdings with it, drawn as three plain lines.
// The figures are checked equal; each chart is held to twice its floor.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "platform/charts/LineChart.h"
#include "reports/ReportCharts.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/GeneratedFileShell.h"
#include "support/PlainBalances.h"
#include "support/RatioReporter.h"
#include "ui/AppShell.h"

namespace {

struct Fixture {
  Bench::GeneratedFileShell shell;
  Bench::GeneratedDataFile& file = shell.file;
  QList<qint64> categories, accounts, payees;
  QDate today = QDate(2025, 3, 7);
};

// The file of that many transactions, made on first use and kept; the shell's file from then on.
Fixture& fixture(int transactions) {
  static std::map<int, Fixture*> files;
  Fixture*& f = files[transactions];
  if (!f)
    f = [transactions] {
      auto* made = new Fixture;
      Bench::DataGeneratorOptions o;
      o.transactions = transactions;
      made->shell.generate(QStringLiteral("charts-%1.cwd").arg(transactions), o);
      Preferences::ResetAllToDefaults();
      made->categories = made->file.categoryIds;
      made->accounts = made->file.accountIds;
      made->payees = made->file.payeeIds;
      made->payees.prepend(0);
      return made;
    }();
  UI::setShell(&f->shell);
  return *f;
}

constexpr int kSizes[] = {100000, 300000};

const QSize kTrendCanvas(805, 332);

// ---- Expenses pie of 2024 --------------------------------------------------------------------

std::map<int, double> gPieBare, gPieChart;

// The year's rows of expense categories, own rows and split lines, summed per category.
double barePie(sqlite3* db) {
  // Converted at the rate of the row's account, a missing or 0 rate at par, as the engine does.
  static const char* sql =
      "WITH r AS (SELECT a.ID, CASE WHEN c.BaseCurrency = 1 OR IFNULL(c.Rate, 0) = 0 THEN 1 ELSE "
      "c.Rate END AS rate FROM Accounts a LEFT JOIN Currencies c ON c.ID = a.CurrencyID), e AS "
      "(SELECT ID FROM Accounts WHERE Type = 10 AND Expense = 1) "
      "SELECT t.CategoryID, t.Withdrawal / r.rate, t.Deposit / r.rate FROM Transactions t JOIN r "
      "ON r.ID = t.AccountID WHERE t.CategoryID IN e AND DATE(t.TransactionDate) BETWEEN "
      "'2024-01-01' AND '2024-12-31' UNION ALL SELECT s.CategoryID, s.Withdrawal / r.rate, "
      "s.Deposit / r.rate FROM Splits s JOIN Transactions t ON t.ID = s.TransactionID JOIN r ON "
      "r.ID = t.AccountID WHERE s.CategoryID IN e AND DATE(t.TransactionDate) BETWEEN "
      "'2024-01-01' AND '2024-12-31'";
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  QHash<qint64, double> totals;
  while (sqlite3_step(st) == SQLITE_ROW)
    totals[sqlite3_column_int64(st, 0)] += sqlite3_column_type(st, 1) != SQLITE_NULL
                                               ? -sqlite3_column_double(st, 1)
                                               : sqlite3_column_double(st, 2);
  sqlite3_finalize(st);
  double spent = 0;
  for (double v : totals)
    if (v < 0) spent += v;
  return spent;
}

void BM_PieBare(benchmark::State& state) {
  const int size = int(state.range(0));
  Fixture& f = fixture(size);
  for (auto _ : state) gPieBare[size] = barePie(f.shell.db->handle());
}

void BM_PieChart(benchmark::State& state) {
  const int size = int(state.range(0));
  Fixture& f = fixture(size);
  Reporting::ExpensesChartInput in;
  in.canvas = QSize(805, 332);
  in.dateRanges = {QStringLiteral("2024-01-01:2024-12-31")};
  in.accounts = f.accounts;
  in.payees = f.payees;
  in.categories = f.categories;
  for (auto _ : state) {
    Reporting::ExpensesChartState chart;
    benchmark::DoNotOptimize(
        Reporting::ExpensesChart(*f.shell.db, in, {}, chart, false, {}).width());
    double spent = 0;
    for (const auto& [key, total] : chart.figures->totals.asKeyValueRange())
      if (total < Platform::Currency()) spent += total.toDouble();
    gPieChart[size] = spent;
  }
}

// ---- Net-worth trend -------------------------------------------------------------------------

std::map<int, QList<double>> gTrendBare, gTrendChart;

// The chart's own figures on the plain SQLite API: each of the chart's accounts' initial balance
// and its rows (its own, by the cash rule on an investment account's; transfers into it and
// split lines filed to it at their rates), each amount rounded to ten-thousandths and counted
// into the month ends on or after its day; each balance rounded to cents, an investment
// account's holdings at today's price added, the worth converted to the base currency and
// summed as assets or liabilities by type. Then the three lines drawn on a picture of the
// chart's size with plain QPainter.
QList<double> bareTrend(sqlite3* db, const QList<qint64>& chartAccounts, const QList<QDate>& ends,
                        QSize canvas) {
  const auto prepare = [db](const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "floor statement failed: %s\n", sqlite3_errmsg(db));
      std::exit(1);
    }
    return st;
  };
  sqlite3_stmt* account = prepare(
      "SELECT a.Type, a.InitialBalance, CASE WHEN c.BaseCurrency = 1 OR IFNULL(c.Rate, 0) = 0 "
      "THEN 1 ELSE c.Rate END FROM Accounts a LEFT JOIN Currencies c ON c.ID = a.CurrencyID "
      "WHERE a.ID = ?");
  sqlite3_stmt* own = prepare(
      "SELECT DATE(TransactionDate), Deposit, Withdrawal, NULL, 1 FROM Transactions "
      "WHERE AccountID = ?");
  sqlite3_stmt* ownInvestment = prepare(
      "SELECT DATE(t.TransactionDate), t.Deposit, t.Withdrawal, NULL, "
      "(COALESCE(CAST(t.InvestmentAction AS INTEGER), 0) IN (6, 7) OR "
      "(COALESCE(CAST(t.InvestmentAction AS INTEGER), 0) NOT IN (3, 10, 11) AND NOT EXISTS "
      "(SELECT 1 FROM Accounts a WHERE a.ID = COALESCE(CAST(t.CategoryID AS INTEGER), 0) AND "
      "COALESCE(CAST(a.Type AS INTEGER), 0) <> 10))), t.InvestmentTransaction = 1, "
      "t.InvestmentAction, t.InvestmentQuantity, i.Price FROM Transactions t LEFT JOIN "
      "Investments i ON i.ID = t.InvestmentID WHERE t.AccountID = ?");
  sqlite3_stmt* transfers = prepare(
      "SELECT DATE(TransactionDate), Withdrawal, Deposit, Rate, 1 FROM Transactions "
      "WHERE CategoryID = ?");
  sqlite3_stmt* lines = prepare(
      "SELECT DATE(t.TransactionDate), s.Withdrawal, s.Deposit, s.Rate, 1 FROM Splits s "
      "JOIN Transactions t ON t.ID = s.TransactionID WHERE s.CategoryID = ?");
  QByteArrayList endTexts;
  for (const QDate& e : ends) endTexts << e.toString(Qt::ISODate).toLatin1();
  const auto count = [](sqlite3_stmt* st, int c, int factor) -> qint64 {
    if (sqlite3_column_type(st, c) == SQLITE_NULL) return 0;
    double v = sqlite3_column_double(st, c);
    if (sqlite3_column_type(st, factor) != SQLITE_NULL) v *= sqlite3_column_double(st, factor);
    return qint64(std::round(v * 10000.0));
  };
  const int months = int(ends.size());
  QList<double> assets(months, 0.0), liabilities(months, 0.0);
  for (const qint64 id : chartAccounts) {
    sqlite3_reset(account);
    sqlite3_bind_int64(account, 1, id);
    if (sqlite3_step(account) != SQLITE_ROW) continue;
    const int type = sqlite3_column_int(account, 0);
    const qint64 initial = qint64(std::round(sqlite3_column_double(account, 1) * 10000.0));
    const double rate = sqlite3_column_double(account, 2);
    // Each month end's movement, added up from the first.
    std::vector<qint64> byEnd(size_t(months) + 1, 0);
    double holdings = 0;
    for (sqlite3_stmt* st : {type == 6 ? ownInvestment : own, transfers, lines}) {
      sqlite3_reset(st);
      sqlite3_bind_int64(st, 1, id);
      while (sqlite3_step(st) == SQLITE_ROW) {
        if (st == ownInvestment && sqlite3_column_int(st, 5) != 0) {
          const qint64 action = sqlite3_column_int64(st, 6);
          const int sign = action == 0 || action == 3 || action == 5 || action == 10 ? 1
                           : action == 1 || action == 4 || action == 11              ? -1
                                                                                     : 0;
          holdings += sign * sqlite3_column_double(st, 7) * sqlite3_column_double(st, 8);
        }
        if (sqlite3_column_int(st, 4) == 0) continue;
        const char* day = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!day) continue;
        int k = 0;
        while (k < months && std::strcmp(day, endTexts[k].constData()) > 0) ++k;
        byEnd[size_t(k)] += count(st, 1, 3) - count(st, 2, 3);
      }
    }
    const double held = std::round(holdings * 10000.0) / 10000.0;
    qint64 balance = initial;
    for (int m = 0; m < months; ++m) {
      balance += byEnd[size_t(m)];
      const qint64 cents = Bench::roundedToCents(balance);
      const double worth =
          std::round((double(cents) / 10000.0 + (type == 6 ? held : 0)) / rate * 10000.0) / 10000.0;
      (type == 0 || type == 2 || type == 4 || type == 6 ? assets : liabilities)[m] += worth;
    }
  }
  for (sqlite3_stmt* st : {account, own, ownInvestment, transfers, lines}) sqlite3_finalize(st);
  QList<double> netWorth(months);
  for (int m = 0; m < months; ++m) netWorth[m] = assets[m] + liabilities[m];

  QImage picture(canvas * 2, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  double low = 0, high = 0;
  for (const QList<double>* line : {&assets, &liabilities, &netWorth})
    for (const double v : *line) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
  const QRectF plot(120, 16, picture.width() - 150, picture.height() - 110);
  for (const QList<double>* line : {&assets, &liabilities, &netWorth}) {
    QPolygonF points;
    for (int m = 0; m < months; ++m)
      points << QPointF(
          plot.left() + plot.width() * m / std::max(1, months - 1),
          plot.bottom() - plot.height() * ((*line)[m] - low) / std::max(1.0, high - low));
    painter.setPen(QPen(Qt::black, 4));
    painter.drawPolyline(points);
  }
  for (int m = 0; m < months; ++m)
    painter.drawText(
        QPointF(plot.left() + plot.width() * m / std::max(1, months - 1), plot.bottom() + 40),
        ends[m].toString(QStringLiteral("MMM yy")));
  return netWorth;
}

void BM_TrendBare(benchmark::State& state) {
  const int size = int(state.range(0));
  Fixture& f = fixture(size);
  const QList<QDate> ends = Charts::monthEnds(f.today, 12);
  for (auto _ : state)
    gTrendBare[size] = bareTrend(f.shell.db->handle(), f.accounts, ends, kTrendCanvas);
}

void BM_TrendChart(benchmark::State& state) {
  const int size = int(state.range(0));
  Fixture& f = fixture(size);
  for (auto _ : state) {
    Reporting::NetWorthChartState chart;
    benchmark::DoNotOptimize(Reporting::NetWorthChart(*f.shell.db, kTrendCanvas, {}, f.accounts,
                                                      chart, false, {}, f.today)
                                 .width());
    gTrendChart[size] = chart.netWorthData;
    if (chart.monthEnds != Charts::monthEnds(f.today, 12))
      state.SkipWithError("the chart's months differ from the floor's");
  }
}

#define CW_CHART_CASE(fn)             \
  BENCHMARK(fn)                       \
      ->Arg(kSizes[0])                \
      ->Arg(kSizes[1])                \
      ->Unit(benchmark::kMillisecond) \
      ->MeasureProcessCPUTime()       \
      ->UseRealTime()                 \
      ->Repetitions(7)                \
      ->ReportAggregatesOnly()
CW_CHART_CASE(BM_PieBare);
CW_CHART_CASE(BM_PieChart);
CW_CHART_CASE(BM_TrendBare);
CW_CHART_CASE(BM_TrendChart);

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  QApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter(
      "BM_PieBare/100000",
      "Chart reports, each as a multiple of the bare work for its own figures (median; goal: at "
      "most 2 x in wall time and in CPU):",
      " x");
  for (const int size : kSizes)
    for (const auto& [chart, floor] :
         {std::pair{"BM_PieChart", "BM_PieBare"}, std::pair{"BM_TrendChart", "BM_TrendBare"}}) {
      const std::string n = "/" + std::to_string(size);
      reporter.requireRatio(chart + n, 2, floor + n);
      reporter.requireCpuRatio(chart + n, 2, floor + n);
    }
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bool same = true;
  for (const int size : kSizes) {
    const bool pie = gPieBare.count(size) && std::abs(gPieBare[size] - gPieChart[size]) < 1;
    // Every month's net worth as the chart plots it.
    const QList<double>& bare = gTrendBare[size];
    const QList<double>& chart = gTrendChart[size];
    bool trend = !bare.isEmpty() && bare.size() == chart.size();
    for (qsizetype m = 0; trend && m < bare.size(); ++m)
      trend = std::abs(bare[m] - chart[m]) < 0.01;
    std::printf(
        "%d transactions: pie spending bare %.2f, chart %.2f%s; net worth at %lld month "
        "ends, the last bare %.2f, chart %.2f%s\n",
        size, gPieBare[size], gPieChart[size], pie ? "" : " (FIGURES DIFFER)",
        static_cast<long long>(bare.size()), bare.isEmpty() ? 0.0 : bare.last(),
        chart.isEmpty() ? 0.0 : chart.last(), trend ? "" : " (FIGURES DIFFER)");
    same = same && pie && trend;
  }
  benchmark::Shutdown();
  // A failed run (a floor whose rows differ) fails the benchmark too.
  if (!Bench::RatioReporter::noRunFailed()) return 1;
  return same && reporter.goalsMet() ? 0 : 1;
}
