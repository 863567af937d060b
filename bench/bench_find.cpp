// The transaction search on a generated 100,000-transaction file (CW_FIND_THOUSANDS=300 makes
// it 300,000), next to the floor: bare SQL on the same connection that returns the same rows of
// the four passes, each column of each row read once in its own type. Engine and floor run
// interleaved, so both meet the same load of a shared machine. Per case the medians, the ratio
// and the row counts (which must agree) are printed (goal for every case: at most 2x and 300 ms).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <map>
#include <string>

#include "find/TransactionSearch.h"
#include "support/BenchSupport.h"
#include "support/GeneratedFileShell.h"
#include "support/StepFloor.h"

using Find::SearchCriteria;
using Platform::Currency;

namespace {

// The file's size in thousands of transactions.
int thousands() {
  // An unset or non-numeric variable reads as 0, so zero and negative values fall back to 100.
  // With 300 set, shell() asks the generator for 300 * 1000 = 300,000 transactions.
  const int n = qEnvironmentVariableIntValue("CW_FIND_THOUSANDS");
  return n > 0 ? n : 100;
}

// The file is generated on the first call and then shared by the engine and the floor, so both
// read the same data. The object is never deleted, so no destructor closes it at exit.
Bench::GeneratedFileShell& shell() {
  static auto* s = [] {
    Bench::DataGeneratorOptions options;
    options.transactions = thousands() * 1000;
    return new Bench::GeneratedFileShell(QStringLiteral("find.cwd"), options);
  }();
  return *s;
}

// The floor of one case: the four passes' rows as plain statements with numbered parameters.
// The direct split lines leave out those whose transaction the direct conditions find.
struct Floor {
  QString directT, directS, transferT, transferS;
  // Bound by position to all four statements: params[0] is ?1 in each of them. A number therefore
  // means the same value everywhere, even where it is compared with another column.
  QVariantList params;
};

// The criteria and the floor must describe the same search, since main fails the case when their
// row counts differ. The name is also the key under which counts and medians are stored, so it
// must be unique.
struct Case {
  const char* name;
  SearchCriteria criteria;
  Floor floor;
};

const char* const kT =
    "SELECT t.ID, t.AccountID, t.TransactionDate, t.Number, t.PayeeID, t.CategoryID, t.Withdrawal, "
    "t.Deposit, t.Memo, t.Rate FROM Transactions t";
// The join brings in the split's transaction, so conditions on t, such as its date, payee or
// account, work in the split passes too.
const char* const kS =
    "SELECT s.ID, s.TransactionID, s.CategoryID, s.Withdrawal, s.Deposit, s.Memo, s.Rate, "
    "t.AccountID, "
    "t.TransactionDate, t.Number, t.PayeeID FROM Splits s JOIN Transactions t ON t.ID = "
    "s.TransactionID";
// Turns a pass into its transfer form: only rows whose category ID belongs to an account of
// another type than 10 stay. A NULL Type counts as 0 and stays, while a row with no category drops
// out of the join.
const char* const kOther = " JOIN Accounts o ON o.ID = %1.CategoryID AND COALESCE(o.Type, 0) <> 10";

// Matches the category itself or a type 10 child directly below it, no deeper. The outer
// parentheses keep the OR together when callers append further AND conditions.
QString category(const char* alias, int param) {
  return QStringLiteral(
             "(%1.CategoryID = ?%2 OR %1.CategoryID IN (SELECT ID FROM Accounts WHERE Type = 10 "
             "AND ParentCategoryID = ?%2))")
      .arg(QLatin1String(alias))
      .arg(param);
}

std::vector<Case> makeCases() {
  const Bench::GeneratedDataFile& f = shell().file;
  std::vector<Case> out;
  {
    Case c{"memo_text", {}, {}};
    c.criteria.memo = QStringLiteral("Receipt 1");
    const QString m = QStringLiteral("t.Memo LIKE ?1");
    // COALESCE matters for NULL: under a transaction without a memo, LIKE gives NULL, which
    // becomes 0, so a matching split is still listed. If the transaction matches, the value is 1
    // and the split is left out, as directT already returns its transaction. The pattern's percent
    // signs stay in the bound value, out of reach of arg().
    c.floor = {m,
               QStringLiteral("s.Memo LIKE ?1 AND COALESCE(%1, 0) = 0").arg(m),
               m,
               QStringLiteral("s.Memo LIKE ?1"),
               {QStringLiteral("%Receipt 1%")}};
    out.push_back(c);
  }
  {
    Case c{"amount_range", {}, {}};
    c.criteria.amount =
        SearchCriteria::Amount{Currency::fromDouble(50), Currency::fromDouble(100), true};
    const QString w = QStringLiteral("(t.Withdrawal >= ?1 AND t.Withdrawal <= ?2)");
    // Both ends are inclusive, so 50 and 100 themselves match. The transfer passes look from the
    // other account, where the sides swap, and so test Deposit instead of Withdrawal.
    c.floor = {w,
               QStringLiteral("(s.Withdrawal >= ?1 AND s.Withdrawal <= ?2) AND COALESCE(%1, 0) = 0")
                   .arg(w),
               QStringLiteral("(t.Deposit >= ?1 AND t.Deposit <= ?2)"),
               QStringLiteral("(s.Deposit >= ?1 AND s.Deposit <= ?2)"),
               {50.0, 100.0}};
    out.push_back(c);
  }
  {
    Case c{"category_splits_transfers", {}, {}};
    c.criteria.category = SearchCriteria::Category{f.groceries, false};
    // Seen from the far side of a transfer, the row's own account takes the place of the category,
    // so the transfer passes compare AccountID with the same ?1.
    c.floor = {category("t", 1),
               category("s", 1) + QStringLiteral(" AND COALESCE(%1, 0) = 0").arg(category("t", 1)),
               QStringLiteral("t.AccountID = ?1"),
               QStringLiteral("t.AccountID = ?1"),
               {f.groceries}};
    out.push_back(c);
  }
  {
    Case c{"savings_account", {}, {}};
    c.criteria.accountId = f.savings;
    const QString a = QStringLiteral("t.AccountID = ?1");
    // A split has no account of its own, so the second condition demands that the account both
    // match and not match. That pass returns no rows here, but it still runs as one of the four.
    c.floor = {a,
               a + QStringLiteral(" AND COALESCE(%1, 0) = 0").arg(a),
               QStringLiteral("t.CategoryID = ?1"),
               QStringLiteral("s.CategoryID = ?1"),
               {f.savings}};
    out.push_back(c);
  }
  {
    // Every criterion that leaves rows in the generated file: number and tags are left out.
    Case c{"combined", {}, {}};
    SearchCriteria& k = c.criteria;
    k.accountId = f.checking;
    k.dates = SearchCriteria::Dates{QDate(2010, 1, 1), QDate(2024, 12, 31)};
    k.amount = SearchCriteria::Amount{Currency::fromDouble(1), Currency::fromDouble(500), true};
    k.payee = SearchCriteria::Payee{QStringLiteral("a"), false};
    k.category = SearchCriteria::Category{f.groceries, false};
    k.status = std::optional<int>(1);
    // The date and payee tests are the same in all four passes. DATE() cuts off the time of day;
    // as plain text, "2024-12-31 00:00:00" would sort after "2024-12-31" and the last day would be
    // lost.
    const QString shared = QStringLiteral(
        "DATE(t.TransactionDate) >= ?2 AND DATE(t.TransactionDate) <= ?3 AND t.PayeeID IN (SELECT "
        "ID FROM "
        "Payees WHERE Name LIKE ?6)");
    const QString directT =
        shared + QStringLiteral(" AND (t.Withdrawal >= ?4 AND t.Withdrawal <= ?5) AND ") +
        category("t", 7) + QStringLiteral(" AND t.AccountID = ?1 AND t.Status = ?8");
    // In the transfer passes ?1 and ?7 change places: the searched account is looked for in
    // CategoryID and the category in AccountID.
    c.floor = {directT,
               shared + QStringLiteral(" AND (s.Withdrawal >= ?4 AND s.Withdrawal <= ?5) AND ") +
                   category("s", 7) +
                   QStringLiteral(" AND t.AccountID = ?1 AND s.Status = ?8 AND COALESCE(%1, 0) = 0")
                       .arg(directT),
               shared + QStringLiteral(
                            " AND (t.Deposit >= ?4 AND t.Deposit <= ?5) AND t.AccountID = ?7 AND "
                            "t.CategoryID = ?1 AND t.Status2 = ?8"),
               shared + QStringLiteral(
                            " AND (s.Deposit >= ?4 AND s.Deposit <= ?5) AND t.AccountID = ?7 AND "
                            "s.CategoryID = ?1 AND t.Status2 = ?8"),
               {f.checking, QStringLiteral("2010-01-01"), QStringLiteral("2024-12-31"), 1.0, 500.0,
                QStringLiteral("%a%"), f.groceries, 1}};
    out.push_back(c);
  }
  return out;
}

// Built once and never changed afterwards, because main hands the benchmarks pointers into this
// vector that must stay valid until they have run.
const std::vector<Case>& cases() {
  static const std::vector<Case> c = makeCases();
  return c;
}

// Preparing and binding are part of the floor's measured time. A statement that does not compile
// ends the process, since a floor without its rows would be no measure.
qint64 step(sqlite3* h, const QString& sql, const QVariantList& params) {
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "floor query failed: %s\n", sqlite3_errmsg(h));
    std::exit(1);
  }
  std::vector<QByteArray> texts;
  for (int i = 0; i < params.size(); ++i) {
    const QVariant& v = params[i];
    if (v.typeId() == QMetaType::QString) {
      texts.push_back(v.toString().toUtf8());
      // SQLITE_TRANSIENT makes SQLite copy the text at once, so the binding does not depend on the
      // vector staying in place as it grows.
      sqlite3_bind_text(st, i + 1, texts.back().constData(), int(texts.back().size()),
                        SQLITE_TRANSIENT);
    } else if (v.typeId() == QMetaType::Double) {
      sqlite3_bind_double(st, i + 1, v.toDouble());
    } else {
      // Whatever is neither text nor double is bound as an integer, which covers the IDs and the
      // status.
      sqlite3_bind_int64(st, i + 1, v.toLongLong());
    }
  }
  // Each column read once, in the type it is stored in, as a list of the found rows reads it.
  const qint64 rows = Bench::StepReadingColumns(st);
  sqlite3_finalize(st);
  return rows;
}

qint64 floorRows(const Floor& f) {
  sqlite3* h = shell().db->handle();
  const QString other = QString::fromLatin1(kOther);
  // The four counts are added without removing duplicates: a transfer whose memo matches counts
  // once in the direct pass and once in the transfer pass. Splits that belong to a reminder are
  // left out.
  return step(h, QString::fromLatin1(kT) + QStringLiteral(" WHERE ") + f.directT, f.params) +
         step(h,
              QString::fromLatin1(kS) + QStringLiteral(" WHERE s.ReminderID IS NULL AND ") +
                  f.directS,
              f.params) +
         step(h,
              QString::fromLatin1(kT) + other.arg(QStringLiteral("t")) + QStringLiteral(" WHERE ") +
                  f.transferT,
              f.params) +
         step(h,
              QString::fromLatin1(kS) + other.arg(QStringLiteral("s")) +
                  QStringLiteral(" WHERE s.ReminderID IS NULL AND ") + f.transferS,
              f.params);
}

std::map<std::string, qint64> gRows;

void engine(benchmark::State& state, const Case* c) {
  qint64 rows = 0;
  for (auto _ : state) {
    const Find::SearchResult r = Find::searchTransactions(*shell().db, c->criteria);
    // Overwritten rather than summed, so the count is that of one search however many iterations
    // run.
    rows = qint64(r.rows.size());
    benchmark::DoNotOptimize(r.total);
  }
  gRows[std::string(c->name) + "/engine"] = rows;
  state.counters["rows"] = double(rows);
}

void floorBench(benchmark::State& state, const Case* c) {
  qint64 rows = 0;
  for (auto _ : state) rows = floorRows(c->floor);
  gRows[std::string(c->name) + "/floor"] = rows;
  state.counters["rows"] = double(rows);
}

class Summary : public benchmark::ConsoleReporter {
 public:
  // Keeps the usual console output and picks out the medians. The function name is the registered
  // one without the repetition suffix, so main finds it as "memo_text/engine".
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians[run.run_name.function_name] = run.GetAdjustedRealTime();
  }
  std::map<std::string, double> medians;  // milliseconds
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  shell();
  for (const Case& c : cases()) {
    // The median exists only because the case is repeated; the unit set here is also the one in
    // which Summary receives its times.
    benchmark::RegisterBenchmark((std::string(c.name) + "/engine").c_str(), engine, &c)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(15)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark((std::string(c.name) + "/floor").c_str(), floorBench, &c)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(15)
        ->ReportAggregatesOnly(true);
  }
  Summary summary;
  benchmark::RunSpecifiedBenchmarks(&summary);
  benchmark::Shutdown();
  bool ok = true;
  std::printf("\n%d,000 transactions, load average %s\n", thousands(),
              Bench::loadAverage().c_str());
  std::printf("%-28s %10s %10s %7s %8s %8s\n", "case", "median ms", "floor ms", "ratio", "rows",
              "floor");
  for (const Case& c : cases()) {
    const std::string n = c.name;
    // A case that did not run, or whose floor did not, misses its goal.
    if (!summary.medians.count(n + "/engine") || !summary.medians.count(n + "/floor")) {
      std::printf("%-28s did not run  <- over\n", c.name);
      ok = false;
      continue;
    }
    const double e = summary.medians[n + "/engine"], fl = summary.medians[n + "/floor"];
    const qint64 re = gRows[n + "/engine"], rf = gRows[n + "/floor"];
    // All three must hold. 120 ms against a floor of 70 passes, as the limit is 140; 310 ms
    // against 200 is only 1.55 times the floor but misses the 300 ms.
    const bool good = re == rf && e < 300 && e <= 2 * fl;
    ok = ok && good;
    std::printf("%-28s %10.2f %10.2f %7.2f %8lld %8lld%s\n", c.name, e, fl, fl > 0 ? e / fl : 0.0,
                static_cast<long long>(re), static_cast<long long>(rf), good ? "" : "  <- over");
  }
  // One missed or skipped case is enough for exit code 1, so a run filtered down to some cases
  // also ends with 1.
  return ok ? 0 : 1;
}
