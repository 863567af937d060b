// The duplicate check after an import of 1,000 rows into an account of a file that holds
// 100,000 transactions (with transfers and split lines reaching the account), on the file's
// indexes and, as the reference, without the importers' own; the ratio of the medians is
// printed after the runs.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "importexport/DuplicateMatcher.h"
#include "support/BenchSupport.h"
#include "support/RatioReporter.h"

namespace {

constexpr int kStored = 100000;
constexpr int kNew = 1000;

struct File {
  std::unique_ptr<Data::CWDatabase> db;
  QList<qint64> newIds;
};

// Accounts 1-20; rows spread over four years, every tenth one a transfer into account 1 and
// every fiftieth one with a split line into it; then the new rows of account 1.
File makeFile(bool importIndexes) {
  File f;
  f.db = std::make_unique<Data::CWDatabase>();
  f.db->setDatabaseFile(QDir(Bench::scratchFolder())
                            .filePath(importIndexes ? "dup-indexed.cwk" : "dup-plain.cwk"));
  QFile::remove(f.db->DatabaseFile());
  f.db->CreateDatabaseFile();
  for (const QString& sql : Data::schemaCreateTableStatements())
    f.db->SQLExecuteSafe(sql, Data::CommitFlag::No);
  f.db->SQLExecuteSafe(Data::schemaIndexStatement(), Data::CommitFlag::No);
  for (const QString& sql : Data::schemaLookupIndexStatements()) {
    const bool forImports = sql.contains(u"_Number") || sql.contains(u"_CategoryDate") ||
                            sql.contains(u"_FiTId") || sql.contains(u"_YodleeId");
    if (importIndexes || !forImports) f.db->SQLExecuteSafe(sql, Data::CommitFlag::No);
  }
  Data::Transaction t(*f.db);
  f.db->SQLExecuteSafe(
      QStringLiteral(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
          "INSERT INTO Transactions (AccountID, TransactionDate, Number, CategoryID, Withdrawal, "
          "Deposit) SELECT 1 + i % 20, DATE('2021-01-01', '+' || (i % 1460) || ' days'), "
          "CASE WHEN i % 7 = 0 THEN printf('%04d', i % 5000) ELSE '' END, "
          "CASE WHEN i % 10 = 0 THEN 1 ELSE 100 + i % 40 END, "
          "CASE WHEN i % 3 = 0 THEN NULL ELSE (i % 9973) / 100.0 END, "
          "CASE WHEN i % 3 = 0 THEN (i % 9973) / 100.0 ELSE NULL END FROM n")
          .arg(kStored),
      Data::CommitFlag::No);
  f.db->SQLExecuteSafe(QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal) "
                                      "SELECT ID, 1, 5.0 FROM Transactions WHERE ID % 50 = 0"),
                       Data::CommitFlag::No);
  for (int i = 0; i < kNew; ++i) {
    f.db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Number, "
                       "Withdrawal) VALUES (1, DATE('2024-01-01', '+' || ? || ' days'), ?, ?)"),
        {i % 300, i % 4 == 0 ? QString::number(i) : QString(), (i % 9973) / 100.0 + 0.005},
        Data::CommitFlag::No);
    f.newIds << f.db->LastRowID();
  }
  t.commit();
  return f;
}

void check(benchmark::State& state, bool importIndexes) {
  File f = makeFile(importIndexes);
  qsizetype paired = 0;
  for (auto _ : state) {
    QList<qint64> newIds = f.newIds, existing, splits;
    ImportExport::DuplicateMatcher(*f.db, ImportExport::MatcherProfile::ofx())
        .check(newIds, existing, 1, &splits);
    paired = newIds.size();
  }
  state.counters["new_rows"] = kNew;
  state.counters["stored_rows"] = kStored;
  state.counters["paired"] = double(paired);
}

void BM_DuplicateCheck_WithoutImportIndexes(benchmark::State& state) { check(state, false); }
BENCHMARK(BM_DuplicateCheck_WithoutImportIndexes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

void BM_DuplicateCheck_Indexed(benchmark::State& state) { check(state, true); }
BENCHMARK(BM_DuplicateCheck_Indexed)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_DuplicateCheck_WithoutImportIndexes",
                                "Median time relative to the file without the import indexes:",
                                "x");
  // The importers' indexes are there to make the check sooner, never later.
  reporter.requireRatio("BM_DuplicateCheck_Indexed", 1);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // A failed run (a floor whose rows differ) fails the benchmark.
  return Bench::RatioReporter::noRunFailed() && reporter.goalsMet() ? 0 : 1;
}
