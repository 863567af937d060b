// The find window's bulk commands on 10,000 found rows of a generated 100,000-transaction file,
// next to their floors in the same run: a category set on every found transaction (the setter
// and the rows read again by kind) against one bare UPDATE per row, and the delete of the found
// transactions (its plan and its delete) against the bare DELETEs per row of the same rows the
// delete removes (the transaction, its splits, their tags and its attachments), each floor inside
// one transaction. Before each timed run the rows are put back, untimed. Per case the medians, the
// floor, the ratio and the row counts (which must agree) are printed.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/BulkEdits.h"
#include "find/FoundRows.h"
#include "find/TransactionSearch.h"
#include "support/BenchSupport.h"
#include "support/GeneratedFileShell.h"

namespace {

constexpr int kRows = 10000;
const char* const kMemo = "bulk bench row";

Bench::GeneratedFileShell& shell() {
  static auto* s = new Bench::GeneratedFileShell(QStringLiteral("findbulk.cwd"));
  return *s;
}
sqlite3* handle() { return shell().db->handle(); }

// A setup step that fails would leave the timed runs on other rows than they say.
void check(int rc, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(handle()));
    std::exit(1);
  }
}

void exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(handle(), sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql, error ? error : "");
    std::exit(1);
  }
}

// 10,000 plain withdrawals in checking with the bench's memo, replacing any left from a run.
void putRowsBack() {
  const Bench::GeneratedDataFile& f = shell().file;
  exec("BEGIN");
  sqlite3_stmt* del = nullptr;
  check(sqlite3_prepare_v2(handle(), "DELETE FROM Transactions WHERE Memo = ?1", -1, &del, nullptr),
        "prepare");
  sqlite3_bind_text(del, 1, kMemo, -1, SQLITE_STATIC);
  check(sqlite3_step(del), "delete the bench's rows");
  sqlite3_finalize(del);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(handle(),
                     "INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, CategoryID, "
                     "Withdrawal, Memo, Status, Status2, InvestmentTransaction) VALUES "
                     "(?1, ?2, ?3, ?4, ?5, ?6, 0, 0, 0)",
                     -1, &st, nullptr);
  for (int i = 0; i < kRows; ++i) {
    sqlite3_bind_int64(st, 1, f.checking);
    const QByteArray date =
        QDate(2020, 1, 1).addDays(i % 1500).toString(Qt::ISODate).toUtf8() + " 00:00:00";
    sqlite3_bind_text(st, 2, date.constData(), int(date.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 3, f.payeeIds.value(i % std::max<qsizetype>(1, f.payeeIds.size())));
    sqlite3_bind_int64(st, 4, f.groceries);
    sqlite3_bind_double(st, 5, 1 + i % 300);
    sqlite3_bind_text(st, 6, kMemo, -1, SQLITE_STATIC);
    check(sqlite3_step(st), "insert a bench row");
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  exec("COMMIT");
}

// The rows as the find window has them after searching for the memo.
std::vector<Find::FoundRow> foundRows() {
  Find::SearchCriteria k;
  k.memo = QString::fromLatin1(kMemo);
  return Find::searchTransactions(*shell().db, k).rows;
}

QList<qint64> idsOf(const std::vector<Find::FoundRow>& rows) {
  QList<qint64> ids;
  ids.reserve(qsizetype(rows.size()));
  for (const Find::FoundRow& r : rows) ids << r.transactionId;
  return ids;
}

qint64 countWhere(const char* sql) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(handle(), sql, -1, &st, nullptr);
  sqlite3_bind_text(st, 1, kMemo, -1, SQLITE_STATIC);
  sqlite3_bind_int64(st, 2, shell().file.salary);
  sqlite3_step(st);
  const qint64 n = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  return n;
}

std::map<std::string, qint64> gRows;

// ---- The category ----

void categoryEngine(benchmark::State& state) {
  qint64 rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    putRowsBack();
    const std::vector<Find::FoundRow> found = foundRows();
    QStringList ids;
    for (const Find::FoundRow& r : found) ids << QString::number(r.transactionId);
    state.ResumeTiming();
    Data::SetBulkTransactionCategory(*shell().db, shell().file.salary, ids);
    const auto again = Find::rereadFoundRows(*shell().db, found);
    benchmark::DoNotOptimize(again.data());
    state.PauseTiming();
    rows = countWhere("SELECT COUNT(*) FROM Transactions WHERE Memo = ?1 AND CategoryID = ?2");
    state.ResumeTiming();
  }
  gRows["category/engine"] = rows;
  state.counters["rows"] = double(rows);
}

// The floor: bare statements per found row, its id bound last, in one transaction. `value` is
// bound first when a statement takes one; the rows counted are those the first statement changed.
void bareFloor(benchmark::State& state, const char* name, const std::vector<const char*>& sqls,
               std::optional<qint64> value) {
  qint64 rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    putRowsBack();
    const QList<qint64> ids = idsOf(foundRows());
    state.ResumeTiming();
    exec("BEGIN");
    std::vector<sqlite3_stmt*> statements;
    for (const char* sql : sqls) {
      sqlite3_stmt* st = nullptr;
      check(sqlite3_prepare_v2(handle(), sql, -1, &st, nullptr), sql);
      statements.push_back(st);
    }
    rows = 0;
    const int idAt = value ? 2 : 1;
    for (qint64 id : ids) {
      for (size_t i = 0; i < statements.size(); ++i) {
        sqlite3_stmt* st = statements[i];
        if (value) sqlite3_bind_int64(st, 1, *value);
        sqlite3_bind_int64(st, idAt, id);
        check(sqlite3_step(st), sqls[i]);
        if (i == 0) rows += sqlite3_changes(handle());
        sqlite3_reset(st);
      }
    }
    for (sqlite3_stmt* st : statements) sqlite3_finalize(st);
    exec("COMMIT");
  }
  gRows[name] = rows;
  state.counters["rows"] = double(rows);
}

void categoryFloor(benchmark::State& state) {
  bareFloor(state, "category/floor", {"UPDATE Transactions SET CategoryID = ?1 WHERE ID = ?2"},
            shell().file.salary);
}

// ---- The delete ----

void deleteEngine(benchmark::State& state) {
  qint64 rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    putRowsBack();
    const std::vector<Find::FoundRow> found = foundRows();
    state.ResumeTiming();
    const Find::FoundDeletePlan plan = Find::planFoundDelete(*shell().db, found);
    const Find::FoundChange change =
        Find::deleteFoundTransactions(*shell().db, plan.transactionIds);
    rows = change.ok ? change.rows : -1;
  }
  gRows["delete/engine"] = rows;
  state.counters["rows"] = double(rows);
}

void deleteFloor(benchmark::State& state) {
  bareFloor(state, "delete/floor",
            {"DELETE FROM Transactions WHERE ID = ?1",
             "DELETE FROM TransactionTags WHERE SplitID IN "
             "(SELECT ID FROM Splits WHERE TransactionID = ?1)",
             "DELETE FROM Splits WHERE TransactionID = ?1",
             "DELETE FROM TransactionTags WHERE TransactionID = ?1",
             "DELETE FROM Attachments WHERE TransactionID = ?1"},
            std::nullopt);
}

class Summary : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate) continue;
      if (run.aggregate_name == "median") medians[run.run_name.function_name] = run.GetAdjustedRealTime();
      if (run.aggregate_name == "min") floors[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> medians, floors;  // milliseconds
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  shell();
  const auto add = [](const char* name, void (*fn)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, fn)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(7)
        ->ComputeStatistics("min",
                            [](const std::vector<double>& v) {
                              return *std::min_element(v.begin(), v.end());
                            })
        ->ReportAggregatesOnly(true);
  };
  add("category/engine", categoryEngine);
  add("category/floor", categoryFloor);
  add("delete/engine", deleteEngine);
  add("delete/floor", deleteFloor);
  Summary summary;
  benchmark::RunSpecifiedBenchmarks(&summary);
  benchmark::Shutdown();
  bool ok = true;
  std::printf("\nLoad average %s; goal: each case at most 2 x its floor, %d rows\n",
              Bench::loadAverage().c_str(), kRows);
  std::printf("%-10s %10s %10s %10s %10s %7s %8s %8s\n", "case", "median ms", "least ms",
              "floor ms", "least ms", "ratio", "rows", "floor");
  for (const char* c : {"category", "delete"}) {
    const std::string n = c;
    // A case that did not run, or whose floor did not, misses its goal.
    if (!summary.medians.count(n + "/engine") || !summary.medians.count(n + "/floor")) {
      std::printf("%-10s did not run  <- over\n", c);
      ok = false;
      continue;
    }
    const double e = summary.medians[n + "/engine"], fl = summary.medians[n + "/floor"];
    const qint64 re = gRows[n + "/engine"], rf = gRows[n + "/floor"];
    const bool good = re == rf && re == kRows && e <= 2 * fl;
    ok = ok && good;
    std::printf("%-10s %10.2f %10.2f %10.2f %10.2f %7.2f %8lld %8lld%s\n", c, e,
                summary.floors[n + "/engine"], fl, summary.floors[n + "/floor"],
                fl > 0 ? e / fl : 0.0, static_cast<long long>(re), static_cast<long long>(rf),
                good ? "" : "  <- over");
  }
  return ok ? 0 : 1;
}
