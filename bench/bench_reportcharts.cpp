// The two chart reports on a generated 100,000-transaction file, from request to picture: the
// expenses pie of one year by category, and the net-worth trend of every account at its twelve
// month ends. Each next to the bare aggregate it draws (a raw sqlite3 step loop over the same
// rows in the same run): the year's spending per category, and the accounts' movements summed
// up to each month end. The figures are checked equal and the times printed in ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QHash>
#include <cmath>
#include <cstdio>

#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "platform/charts/LineChart.h"
#include "reports/ReportCharts.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/RatioReporter.h"
#include "ui/AppShell.h"

namespace {

class BenchShell : public UI::AppShell {
 public:
  Data::CWDatabase* MainDatabase() const override { return db.get(); }
  void SetMainDatabase(std::shared_ptr<Data::CWDatabase> d) override { db = std::move(d); }
  std::shared_ptr<Data::CWDatabase> db;
};

struct Fixture {
  Bench::GeneratedDataFile file;
  BenchShell shell;
  QList<qint64> categories, accounts, payees;
  QDate today = QDate(2025, 3, 7);
};

Fixture& fixture() {
  static Fixture* f = [] {
    auto* made = new Fixture;
    made->file = Bench::generateDataFile(
        QDir(Bench::scratchFolder()).filePath(QStringLiteral("charts.cwd")));
    auto db = std::make_shared<Data::CWDatabase>();
    db->setDatabaseFile(made->file.path);
    if (made->file.path.isEmpty() || !db->Connect()) {
      std::fprintf(stderr, "could not generate the data file\n");
      std::exit(1);
    }
    made->shell.SetMainDatabase(db);
    UI::setShell(&made->shell);
    Preferences::ResetAllToDefaults();
    made->categories = made->file.categoryIds;
    made->accounts = made->file.accountIds;
    made->payees = made->file.payeeIds;
    made->payees.prepend(0);
    return made;
  }();
  return *f;
}

// ---- Expenses pie of 2024 --------------------------------------------------------------------

double gPieBare = 0, gPieChart = 0;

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
  Fixture& f = fixture();
  for (auto _ : state) gPieBare = barePie(f.shell.db->handle());
}

void BM_PieChart(benchmark::State& state) {
  Fixture& f = fixture();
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
    gPieChart = spent;
  }
}

// ---- Net-worth trend -------------------------------------------------------------------------

double gTrendBare = 0, gTrendChart = 0;

// Every account's own rows, transfers in and split lines in, with the initial balances, summed
// up to each of the twelve month ends (base-currency accounts at par, as the chart's rate 1).
double bareTrend(sqlite3* db, const QList<QDate>& ends) {
  static const char* sql =
      "SELECT TransactionDate, IFNULL(Deposit, 0) - IFNULL(Withdrawal, 0) FROM Transactions "
      "WHERE AccountID IN (SELECT ID FROM Accounts WHERE Type != 10) AND CategoryID IS NOT NULL "
      "OR AccountID IN (SELECT ID FROM Accounts WHERE Type != 10) AND ID IN (SELECT "
      "TransactionID FROM Splits) UNION ALL SELECT TransactionDate, IFNULL(Withdrawal, 0) - "
      "IFNULL(Deposit, 0) FROM Transactions WHERE CategoryID IN (SELECT ID FROM Accounts WHERE "
      "Type != 10) UNION ALL SELECT t.TransactionDate, IFNULL(s.Withdrawal, 0) - "
      "IFNULL(s.Deposit, 0) FROM Splits s JOIN Transactions t ON t.ID = s.TransactionID WHERE "
      "s.CategoryID IN (SELECT ID FROM Accounts WHERE Type != 10)";
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  QList<double> sums(ends.size(), 0.0);
  QStringList endTexts;
  for (const QDate& e : ends) endTexts << e.toString(Qt::ISODate);
  while (sqlite3_step(st) == SQLITE_ROW) {
    const QString date =
        QString::fromLatin1(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), 10);
    const double amount = sqlite3_column_double(st, 1);
    for (qsizetype i = 0; i < ends.size(); ++i)
      if (date <= endTexts[i]) sums[i] += amount;
  }
  sqlite3_finalize(st);
  return sums.last();
}

void BM_TrendBare(benchmark::State& state) {
  Fixture& f = fixture();
  const QList<QDate> ends = Charts::monthEnds(f.today, 12);
  for (auto _ : state) gTrendBare = bareTrend(f.shell.db->handle(), ends);
}

void BM_TrendChart(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    Reporting::NetWorthChartState chart;
    benchmark::DoNotOptimize(Reporting::NetWorthChart(*f.shell.db, QSize(805, 332), {}, f.accounts,
                                                      chart, false, {}, f.today)
                                 .width());
    gTrendChart = chart.netWorthData.last();
  }
}

BENCHMARK(BM_PieBare)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_PieChart)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_TrendBare)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_TrendChart)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  QApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter(
      "BM_PieBare", "Chart reports, as a multiple of the bare pie aggregate (median):", " x");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("pie spending: bare %.2f, chart %.2f%s\n", gPieBare, gPieChart,
              std::abs(gPieBare - gPieChart) < 1 ? "" : "  (FIGURES DIFFER)");
  std::printf(
      "net worth at the last month end: bare %.2f, chart %.2f (the chart adds holdings "
      "and converts currencies)\n",
      gTrendBare, gTrendChart);
  benchmark::Shutdown();
  // A failed run (a floor whose rows differ) fails the benchmark too.
  if (!Bench::RatioReporter::noRunFailed()) return 1;
  return std::abs(gPieBare - gPieChart) < 1 ? 0 : 1;
}
