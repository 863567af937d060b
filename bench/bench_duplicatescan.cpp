// The scan after a bank-connection download: 1,000 new rows of an account paired against a
// file of 100,000 stored transactions (transfers and split lines reaching the account, some
// rows already tied to a download), beside the floor: one bare SQL join that finds the same
// candidates (number, date window, transfers, split lines, the aggregator id columns) without
// choosing among them. The ratio of the medians is printed after the runs.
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

// Accounts 1-20; rows spread over four years, every tenth one a transfer into account 1 (a quarter of those tied to a download on that side), every
// fiftieth one with a split line into it, every sixth one tied to an earlier download; then the
// new rows of account 1, a quarter of them with a check number.
File& file() {
  static File f = [] {
    File made;
    made.db = std::make_unique<Data::CWDatabase>();
    made.db->setDatabaseFile(QDir(Bench::scratchFolder()).filePath("duplicatescan.cwk"));
    QFile::remove(made.db->DatabaseFile());
    made.db->CreateDatabaseFile();
    for (const QString& sql : Data::schemaCreateTableStatements())
      made.db->SQLExecuteSafe(sql, Data::CommitFlag::No);
    made.db->SQLExecuteSafe(Data::schemaIndexStatement(), Data::CommitFlag::No);
    for (const QString& sql : Data::schemaLookupIndexStatements())
      made.db->SQLExecuteSafe(sql, Data::CommitFlag::No);
    Data::Transaction t(*made.db);
    made.db->SQLExecuteSafe(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO Transactions (AccountID, TransactionDate, Number, CategoryID, "
            "Withdrawal, Deposit, YodleeTransactionID, YodleeTransactionID2) SELECT 1 + i % 20, "
            "DATE('2021-01-01', '+' || (i % 1460) || ' days'), "
            "CASE WHEN i % 7 = 0 THEN printf('%04d', i % 5000) ELSE '' END, "
            "CASE WHEN i % 10 = 5 THEN 1 ELSE 100 + i % 40 END, "
            "CASE WHEN i % 3 = 0 THEN NULL ELSE (i % 9973) / 100.0 END, "
            "CASE WHEN i % 3 = 0 THEN (i % 9973) / 100.0 ELSE NULL END, "
            "CASE WHEN i % 6 = 0 THEN 'y' || i ELSE NULL END, "
            "CASE WHEN i % 4 = 1 THEN 'z' || i ELSE '' END FROM n")
            .arg(kStored),
        Data::CommitFlag::No);
    made.db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal) "
                       "SELECT ID, 1, 5.0 FROM Transactions WHERE ID % 50 = 0"),
        Data::CommitFlag::No);
    // The download: copies of rows the account holds two days later (paired in the window,
    // unless the row came from an earlier download), mirrored copies of transfers into it,
    // deposits meeting split lines, and rows of amounts nothing holds; every fourth with a
    // check number.
    const qint64 lastStored = made.db->SelectValue(QStringLiteral("SELECT MAX(ID) FROM "
                                                                  "Transactions")).toLongLong();
    const auto download = [&](const QString& select) {
      made.db->SQLExecuteSafe(
          QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Number, "
                         "Withdrawal, Deposit, YodleeTransactionID) ") +
              select,
          Data::CommitFlag::No);
    };
    download(QStringLiteral("SELECT 1, DATE(TransactionDate, '+2 days'), '', Withdrawal, "
                            "Deposit, 'a' || ID FROM Transactions WHERE AccountID = 1 AND "
                            "CategoryID <> 1 ORDER BY ID LIMIT 400"));
    download(QStringLiteral("SELECT 1, TransactionDate, '', Deposit, Withdrawal, 'b' || ID "
                            "FROM Transactions WHERE CategoryID = 1 AND AccountID <> 1 "
                            "ORDER BY ID LIMIT 100"));
    download(QStringLiteral("SELECT 1, DATE(t.TransactionDate, '-1 days'), '', NULL, "
                            "s.Withdrawal, 'c' || s.ID FROM Splits s JOIN Transactions t ON "
                            "t.ID = s.TransactionID ORDER BY s.ID LIMIT 100"));
    download(QStringLiteral("SELECT 1, DATE('2021-01-01', '+' || (ID % 1460) || ' days'), '', "
                            "ID % 9973 / 100.0 + 0.005, NULL, 'd' || ID FROM Transactions "
                            "WHERE AccountID = 2 ORDER BY ID LIMIT %1")
                 .arg(kNew - 600));
    made.db->SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Number = printf('%04d', ID "
                                           "% 5000) WHERE ID > ? AND ID % 4 = 0"),
                            {lastStored}, Data::CommitFlag::No);
    Data::RecordSetPtr ids = made.db->SQLSelectSafe(
        QStringLiteral("SELECT ID FROM Transactions WHERE ID > ? ORDER BY ID"), {lastStored});
    for (; !ids->AfterLastRow(); ids->MoveNext()) made.newIds << ids->IdxField(1).IntegerValue();
    t.commit();
    return made;
  }();
  return f;
}

void BM_DuplicateScan_Aggregator(benchmark::State& state) {
  File& f = file();
  qsizetype paired = 0;
  for (auto _ : state) {
    QList<qint64> newIds = f.newIds, existing, splits;
    ImportExport::CheckForDuplicatesYodlee(*f.db, newIds, existing, 1, splits);
    paired = newIds.size();
  }
  state.counters["rows"] = double(f.newIds.size());
  state.counters["stored_rows"] = kStored;
  state.counters["paired"] = double(paired);
}
BENCHMARK(BM_DuplicateScan_Aggregator)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Every candidate of every new row in one statement: the rows of the account by number and
// within the window, the transfers into it, and the split lines, each of equal amount and
// without an aggregator id on its side.
void BM_DuplicateScan_BareJoin(benchmark::State& state) {
  File& f = file();
  const qint64 firstNew = f.newIds.first();
  const QString own = QStringLiteral(
      "(CASE WHEN e.Withdrawal IS NULL THEN IFNULL(e.Deposit, 0) ELSE -e.Withdrawal END)");
  const QString other = QStringLiteral(
      "(CASE WHEN e.Withdrawal IS NULL THEN -IFNULL(e.Deposit, 0) ELSE e.Withdrawal END)");
  const QString noId = QStringLiteral("(e.%1 IS NULL OR e.%1 = '')");
  const QString byNumber = QStringLiteral(
      "SELECT COUNT(*) FROM n CROSS JOIN Transactions e INDEXED BY Transactions_Number%1 ON "
      "ltrim(e.Number,0) = +n.num AND "
      "e.%2 = 1 AND e.ID < ?1 AND %3 = n.amount AND %4");
  const QString inWindow = QStringLiteral(
      "SELECT COUNT(*) FROM n CROSS JOIN Transactions e ON e.%1 = 1 AND e.TransactionDate >= "
      "n.first AND e.TransactionDate < n.after AND e.ID < ?1 AND %2 = n.amount AND %3");
  const QString sql =
      QStringLiteral(
          "WITH n AS MATERIALIZED (SELECT CAST(CAST(Number AS INTEGER) AS TEXT) AS num, "
          "DATE(TransactionDate, '-7 days') AS first, DATE(TransactionDate, '+4 days') AS after, "
          "DATE(TransactionDate, '+3 days') AS last, CASE WHEN Withdrawal IS NULL THEN "
          "IFNULL(Deposit, 0) ELSE -Withdrawal END AS amount FROM Transactions WHERE ID >= ?1) "
          "SELECT (%1) + (%2) + (%3) + (%4) + (SELECT COUNT(*) FROM n CROSS JOIN Splits s ON "
          "s.CategoryID = 1 AND s.TransactionID < ?1 AND (CASE WHEN s.Withdrawal IS NULL THEN "
          "-IFNULL(s.Deposit, 0) ELSE s.Withdrawal END) = n.amount AND (s.YodleeTransactionID "
          "IS NULL OR s.YodleeTransactionID = '') CROSS JOIN Transactions e ON e.ID = "
          "s.TransactionID AND DATE(e.TransactionDate) <= n.last AND DATE(e.TransactionDate) >= "
          "n.first)")
          .arg(byNumber.arg("Account", "AccountID", own, noId.arg("YodleeTransactionID")),
               byNumber.arg("Category", "CategoryID", other, noId.arg("YodleeTransactionID2")),
               inWindow.arg("AccountID", own, noId.arg("YodleeTransactionID")),
               inWindow.arg("CategoryID", other, noId.arg("YodleeTransactionID2")));
  qint64 candidates = 0;
  for (auto _ : state) candidates = f.db->SelectValue(sql, {firstNew}).toLongLong();
  state.counters["rows"] = double(f.newIds.size());
  state.counters["stored_rows"] = kStored;
  state.counters["candidates"] = double(candidates);
}
BENCHMARK(BM_DuplicateScan_BareJoin)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_DuplicateScan_BareJoin",
                                "Median time relative to the bare join of the same candidates:",
                                "x");
  reporter.requireRatio("BM_DuplicateScan_Aggregator", 2);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // A failed run (a floor whose rows differ) fails the benchmark.
  return Bench::RatioReporter::noRunFailed() && reporter.goalsMet() ? 0 : 1;
}
