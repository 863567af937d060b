// The budget page's figures (the budget engine and the cell texts of every row) for the
// generated file's monthly budget with rollover, over the current month and over a whole year,
// next to a bare set-based aggregate of the same actual figures stepped on the raw connection
// (transactions and split lines by category, in the period and since the rollover start, in
// the base currency). At the end the two are timed in turn, call by call; the medians, their
// ratio (held to a goal), the rows and whether the figures agree are printed, and a missed goal or
// a figure that disagrees fails the run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "data/CWDatabase.h"
#include "entities/budgets/BudgetColumns.h"
#include "entities/budgets/BudgetEngine.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/TakingTurns.h"
#include "ui/AppShell.h"

namespace {

struct Fixture : UI::AppShell {
  Bench::GeneratedDataFile file;
  std::shared_ptr<Data::CWDatabase> db;
  qint64 budget = 0;
  QDate rolloverStart;
  Data::CWDatabase* MainDatabase() const override { return db.get(); }
  void SetMainDatabase(std::shared_ptr<Data::CWDatabase> d) override { db = std::move(d); }
};

Fixture& fixture() {
  static Fixture* f = [] {
    auto* made = new Fixture;
    Bench::DataGeneratorOptions options;
    options.richData = true;
    made->file = Bench::generateDataFile(
        QDir(Bench::scratchFolder()).filePath(QStringLiteral("budget.cwd")), options);
    made->db = std::make_shared<Data::CWDatabase>();
    made->db->setDatabaseFile(made->file.path);
    if (made->file.path.isEmpty() || !made->db->Connect() || made->file.budgetIds.size() < 2) {
      std::fprintf(stderr, "could not generate the data file\n");
      std::exit(1);
    }
    UI::setShell(made);
    made->budget = made->file.budgetIds[1];  // monthly, separate months, rollover
    made->rolloverStart = made->db
                              ->SelectValue(QStringLiteral("SELECT RolloverStartDate FROM "
                                                           "Budgets WHERE ID = %1")
                                                .arg(made->budget))
                              .toDate();
    return made;
  }();
  return *f;
}

struct Period {
  const char* name;
  QDate start, end;
};
const Period kPeriods[] = {{"this_month", QDate(2025, 3, 1), QDate(2025, 3, 31)},
                           {"whole_year", QDate(2025, 1, 1), QDate(2025, 12, 31)}};

// What the page waits for: the engine's result and the texts of every row it shows.
qint64 ours(const Period& p) {
  const Budgets::BudgetResult r =
      Budgets::ComputeBudget(*fixture().db, fixture().budget, p.start, p.end);
  const Budgets::BudgetColumns columns = Budgets::BudgetColumns::forRollover(r.rolloverApplies);
  qint64 cells = 0;
  for (const auto& folder : r.folders)
    for (const Budgets::BudgetRow& row : folder)
      cells += Budgets::BudgetRowTexts(row, columns).size();
  return cells;
}

struct Net {
  double period = 0, before = 0;
};

// The same actual figures in plain SQL: net per category in the period and before it, from
// the rollover start on, in the base currency.
QHash<qint64, Net> bare(const Period& p) {
  const QDate from = std::min(fixture().rolloverStart, p.start);
  static const char* rate =
      "(CASE WHEN c.ID IS NULL OR c.BaseCurrency = 1 OR IFNULL(c.Rate, 0) = 0 THEN 1.0 ELSE "
      "c.Rate END)";
  const QString tx = QStringLiteral(
                         "SELECT t.CategoryID, DATE(t.TransactionDate) < ?1, TOTAL((IFNULL("
                         "t.Deposit, 0) - IFNULL(t.Withdrawal, 0)) * IFNULL(t.Rate, 1) / %1) "
                         "FROM Transactions t LEFT JOIN Accounts a ON a.ID = t.AccountID LEFT "
                         "JOIN Currencies c ON c.ID = a.CurrencyID WHERE t.CategoryID IS NOT "
                         "NULL AND DATE(t.TransactionDate) >= ?2 AND DATE(t.TransactionDate) <= "
                         "?3 GROUP BY 1, 2")
                         .arg(QLatin1String(rate));
  const QString sp = QStringLiteral(
                         "SELECT s.CategoryID, DATE(t.TransactionDate) < ?1, TOTAL((IFNULL("
                         "s.Deposit, 0) - IFNULL(s.Withdrawal, 0)) * IFNULL(s.Rate, 1) / %1) "
                         "FROM Splits s JOIN Transactions t ON t.ID = s.TransactionID LEFT JOIN "
                         "Accounts a ON a.ID = t.AccountID LEFT JOIN Currencies c ON c.ID = "
                         "a.CurrencyID WHERE s.CategoryID IS NOT NULL AND "
                         "DATE(t.TransactionDate) >= ?2 AND DATE(t.TransactionDate) <= ?3 GROUP "
                         "BY 1, 2")
                         .arg(QLatin1String(rate));
  QHash<qint64, Net> out;
  const QByteArray s = p.start.toString(Qt::ISODate).toLatin1();
  const QByteArray f = from.toString(Qt::ISODate).toLatin1();
  const QByteArray e = p.end.toString(Qt::ISODate).toLatin1();
  for (const QString& sql : {tx, sp}) {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(fixture().db->handle(), text.constData(), -1, &st, nullptr);
    sqlite3_bind_text(st, 1, s.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, f.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 3, e.constData(), -1, SQLITE_STATIC);
    while (sqlite3_step(st) == SQLITE_ROW) {
      Net& n = out[sqlite3_column_int64(st, 0)];
      (sqlite3_column_int(st, 1) ? n.before : n.period) += sqlite3_column_double(st, 2);
    }
    sqlite3_finalize(st);
  }
  return out;
}

// The page's figures at most this many times the bare aggregate of the same rows.
constexpr double kGoal = 2;

bool printSummary() {
  std::printf(
      "\nBudget page figures next to a bare aggregate query (median of 21 calls each, taking "
      "turns; goal: at most %.1f x)\n  (load average %s)\n",
      kGoal, Bench::loadAverage().c_str());
  std::printf("%-11s %6s %8s %10s %10s %10s %7s %8s %12s\n", "period", "items", "groups",
              "rows in", "ours ms", "floor ms", "ratio", "goal", "same result");
  bool allSame = true;
  for (const Period& p : kPeriods) {
    ours(p);
    bare(p);
    const Bench::TurnMedians t =
        Bench::medianInTurns([&] { return ours(p); }, [&] { return bare(p).size(); }, 21);
    const bool met = Bench::ratioMet(t, kGoal);
    const Budgets::BudgetResult r =
        Budgets::ComputeBudget(*fixture().db, fixture().budget, p.start, p.end);
    const QHash<qint64, Net> floor = bare(p);
    // Every item's actual figure equals the floor's sum of its category, to the cent.
    bool same = true;
    qint64 items = 0;
    for (const auto& folder : r.folders)
      for (const Budgets::BudgetRow& row : folder) {
        if (row.kind != Budgets::BudgetRowKind::Category) continue;
        ++items;
        same = same && std::abs(row.actual.toDouble() - floor.value(row.id).period) < 0.005;
      }
    const qint64 rowsIn =
        fixture()
            .db
            ->SelectValue(QStringLiteral("SELECT count(*) FROM Transactions WHERE "
                                         "DATE(TransactionDate) BETWEEN '%1' AND '%2'")
                              .arg(std::min(fixture().rolloverStart, p.start).toString(Qt::ISODate),
                                   p.end.toString(Qt::ISODate)))
            .toLongLong();
    std::printf("%-11s %6lld %8lld %10lld %10.3f %10.3f %6.2fx %8s %12s\n", p.name, items,
                qint64(floor.size()), rowsIn, t.ours, t.floor, t.ratio(), met ? "met" : "MISSED",
                same ? "yes" : "NO");
    allSame = allSame && same && items > 0 && met;
  }
  return allSame;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  fixture();
  for (const Period& p : kPeriods) {
    benchmark::RegisterBenchmark((std::string("BudgetPage/") + p.name).c_str(),
                                 [&p](benchmark::State& state) {
                                   for (auto _ : state) benchmark::DoNotOptimize(ours(p));
                                 })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BareAggregate/") + p.name).c_str(),
                                 [&p](benchmark::State& state) {
                                   for (auto _ : state) benchmark::DoNotOptimize(bare(p));
                                 })
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return printSummary() ? 0 : 1;
}
