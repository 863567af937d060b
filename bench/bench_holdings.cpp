// The holdings of every security over all accounts (what the securities manager lists for
// "<All>", "Entire list") on the generated file, next to a bare aggregate query of the same
// per-security sums stepped on the raw connection: the floor any implementation pays to read
// those rows. At the end the two are timed in turn, call by call; the ratio (held to a goal), the
// rows and whether the share totals agree are printed, and a missed goal or a disagreement fails
// the run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "data/CWDatabase.h"
#include "entities/investments/Holdings.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/TakingTurns.h"

namespace {

struct Fixture {
  Bench::GeneratedDataFile file;
  std::unique_ptr<Data::CWDatabase> db;
};

Fixture& fixture() {
  static Fixture* f = [] {
    auto* made = new Fixture;
    made->file = Bench::generateDataFile(
        QDir(Bench::scratchFolder()).filePath(QStringLiteral("holdings.cwd")));
    made->db = std::make_unique<Data::CWDatabase>();
    made->db->setDatabaseFile(made->file.path);
    if (made->file.path.isEmpty() || !made->db->Connect()) {
      std::fprintf(stderr, "could not generate the data file\n");
      std::exit(1);
    }
    return made;
  }();
  return *f;
}

Investments::Holdings ours() {
  return Investments::LoadHoldings(*fixture().db, -1, Investments::HoldingsShown::EntireList);
}

struct BareRow {
  qint64 id;
  double shares, cost, value;
};

// The same sums in SQL: shares and cost basis per security by action and cash side, the value
// at the stored price.
std::vector<BareRow> bare() {
  // One pass over the transactions grouped by security, as the engine reads them once.
  static const char* sql =
      "SELECT i.ID, IFNULL(i.Price, 0), IFNULL(s.shares, 0), IFNULL(s.cost, 0) FROM Investments i "
      "LEFT JOIN (SELECT t.InvestmentID AS id, "
      "TOTAL(CASE WHEN IFNULL(t.InvestmentAction, 0) IN (0, 3, 5, 10) THEN t.InvestmentQuantity "
      "WHEN t.InvestmentAction IN (1, 4, 11) THEN -t.InvestmentQuantity END) AS shares, "
      "TOTAL(CASE WHEN IFNULL(t.InvestmentAction, 0) IN (0, 3, 5, 10) THEN "
      "CASE WHEN c.ID IS NOT NULL AND IFNULL(c.Type, 0) <> 10 THEN t.Deposit ELSE t.Withdrawal END "
      "WHEN t.InvestmentAction IN (1, 4, 11) THEN "
      "-(CASE WHEN c.ID IS NOT NULL AND IFNULL(c.Type, 0) <> 10 THEN t.Withdrawal ELSE t.Deposit "
      "END) END) AS cost "
      "FROM Transactions t LEFT JOIN Accounts c ON c.ID = t.CategoryID "
      "WHERE t.InvestmentID IS NOT NULL GROUP BY t.InvestmentID) s ON s.id = i.ID "
      "ORDER BY UPPER(i.Name)";
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(fixture().db->handle(), sql, -1, &st, nullptr);
  std::vector<BareRow> rows;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const double price = sqlite3_column_double(st, 1);
    const double shares = sqlite3_column_double(st, 2);
    rows.push_back(
        {sqlite3_column_int64(st, 0), shares, sqlite3_column_double(st, 3), price * shares});
  }
  sqlite3_finalize(st);
  return rows;
}

qint64 investmentRows() {
  return fixture()
      .db
      ->SelectValue(
          QStringLiteral("SELECT count(*) FROM Transactions WHERE InvestmentID IS NOT NULL"))
      .toLongLong();
}

// The holdings at most this many times the bare aggregate of the same rows.
constexpr double kGoal = 2;

bool printSummary() {
  ours();
  bare();
  const Bench::TurnMedians t = Bench::medianInTurns(ours, bare, 21);
  const bool met = Bench::ratioMet(t, kGoal);
  const Investments::Holdings h = ours();
  const std::vector<BareRow> b = bare();
  bool same = qsizetype(b.size()) == h.rows.size();
  for (size_t i = 0; same && i < b.size(); ++i)
    same = b[i].id == h.rows[qsizetype(i)].security.id &&
           std::abs(b[i].shares - h.rows[qsizetype(i)].shares.AsDbl()) < 0.01 &&
           std::abs(b[i].cost - h.rows[qsizetype(i)].costBasis.AsDbl()) < 0.01;
  std::printf(
      "\nHoldings of all accounts next to a bare aggregate query (median of 21 calls each, "
      "taking turns; goal: at most %.1f x)\n  (load average %s)\n",
      kGoal, Bench::loadAverage().c_str());
  std::printf("%10s %10s %10s %10s %7s %8s %12s\n", "securities", "inv. rows", "ours ms",
              "floor ms", "ratio", "goal", "same result");
  std::printf("%10lld %10lld %10.3f %10.3f %6.2fx %8s %12s\n", qint64(b.size()), investmentRows(),
              t.ours, t.floor, t.ratio(), met ? "met" : "MISSED", same ? "yes" : "NO");
  return same && met;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  fixture();
  benchmark::RegisterBenchmark("Holdings/all_accounts", [](benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ours());
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BareAggregate/all_accounts", [](benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(bare());
  })->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return printSummary() ? 0 : 1;
}
