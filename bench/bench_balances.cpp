// Account balances on a generated 100,000-transaction file: GetAccountBalance next to a bare SQL
// sum of the same rows (the floor any implementation pays to read them) and next to reading the
// rows one by one through record sets. At the end each balance and its bare sum are timed in turn,
// call by call; the ratios are printed, each held to a goal, and a missed goal or a balance that
// disagrees with the other two fails the run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/money/Money.h"
#include "data/AccountRows.h"
#include "data/CWDatabase.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/TakingTurns.h"

using Platform::Currency;

namespace {

// One generated data file and the open connection to it, shared by the whole run so that every
// timed call reads the same rows.
struct Fixture {
  Bench::GeneratedDataFile file;
  std::unique_ptr<Data::CWDatabase> db;
  double generationSeconds = 0;
};

// Builds the fixture on the first call and hands back the same object afterwards. It is never
// deleted, so the database stays open until the process ends. A failure ends the program here, so
// callers use the result without checking it.
Fixture& fixture() {
  static Fixture* f = [] {
    auto* made = new Fixture;
    QElapsedTimer timer;
    timer.start();
    made->file = Bench::generateDataFile(
        QDir(Bench::scratchFolder()).filePath(QStringLiteral("balances.cwd")));
    made->generationSeconds = timer.elapsed() / 1000.0;
    made->db = std::make_unique<Data::CWDatabase>();
    made->db->setDatabaseFile(made->file.path);
    // An empty path counts as a failed generation, and it is tested first so that no connection is
    // attempted without a file.
    if (made->file.path.isEmpty() || !made->db->Connect()) {
      std::fprintf(stderr, "could not generate the data file\n");
      std::exit(1);
    }
    return made;
  }();
  return *f;
}

// One balance to measure. The account is a pointer to a member of GeneratedDataFile rather than an
// id, because ids exist only once the file has been generated, while this table is constant.
struct Case {
  const char* name;
  qint64 Bench::GeneratedDataFile::*account;
  bool clearedOnly;
  bool asOfLastDay;
};

// The lambdas in registerAll keep references to these elements and run after it has returned, so
// the table needs static storage.
const Case kCases[] = {
    {"checking", &Bench::GeneratedDataFile::checking, false, false},
    {"checking_cleared_asof", &Bench::GeneratedDataFile::checking, true, true},
    {"euro_checking_rates", &Bench::GeneratedDataFile::euroChecking, false, false},
    {"brokerage_cash_rule", &Bench::GeneratedDataFile::brokerage, false, false},
    {"groceries_category", &Bench::GeneratedDataFile::groceries, false, false},
};

// A null date means no date limit; the two reference sums then leave out their date clause
// altogether.
QDate asOf(const Case& c) {
  return c.asOfLastDay ? Bench::DataGeneratorOptions().lastDay : QDate();
}
qint64 accountOf(const Case& c) { return fixture().file.*c.account; }
// Compares which member the case names, not the id it holds. rowByRow decides the same question
// from the account's Type instead, so the two must agree for the brokerage case.
bool isInvestment(const Case& c) { return c.account == &Bench::GeneratedDataFile::brokerage; }

// ---- The implementation under test
// ---------------------------------------------------------------

Currency ours(const Case& c) {
  return fixture().db->GetAccountBalance(accountOf(c), c.clearedOnly, asOf(c));
}

// ---- The floor: plain SQL totals of the same rows, straight on the connection -------------------

double total(sqlite3* h, const QString& sql, qint64 id, const QString& day) {
  // Runs a statement that yields a single number. The id is always ?1; the day is bound to ?2 only
  // when given, since the SQL has no such parameter otherwise. No row, or a NULL value such as an
  // unset InitialBalance, reads as 0.
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, nullptr);
  sqlite3_bind_int64(st, 1, id);
  const QByteArray d = day.toUtf8();
  if (!day.isEmpty()) sqlite3_bind_text(st, 2, d.constData(), int(d.size()), SQLITE_TRANSIENT);
  const double v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_double(st, 0) : 0.0;
  sqlite3_finalize(st);
  return v;
}

// Adds four parts: the initial balance, the account's own transactions, transactions that name
// this id as their category, and split lines that do. The last two are the other side of a
// transfer, so their sign is reversed and Rate converts them: a withdrawal of 100 at rate 1.1 adds
// 110 here.
double bareSqlSum(const Case& c) {
  sqlite3* h = fixture().db->handle();
  const qint64 id = accountOf(c);
  const QString day = c.asOfLastDay ? asOf(c).toString(Qt::ISODate) : QString();
  const QString date =
      day.isEmpty() ? QString() : QStringLiteral(" AND DATE(TransactionDate) <= ?2");
  // The date limit for a split line comes from its parent transaction, looked up through
  // TransactionID.
  const QString splitDate =
      day.isEmpty()
          ? QString()
          : QStringLiteral(
                " AND EXISTS (SELECT 1 FROM Transactions t WHERE t.ID = Splits.TransactionID"
                " AND DATE(t.TransactionDate) <= ?2)");
  // A NULL status becomes 0 and so counts as not cleared. The column is a parameter because a
  // transaction carries Status for its own account and Status2 for the category side.
  auto cleared = [&](const char* column) {
    return c.clearedOnly ? QStringLiteral(" AND COALESCE(CAST(%1 AS INTEGER), 0) <> 0")
                               .arg(QLatin1String(column))
                         : QString();
  };
  double sum =
      total(h, QStringLiteral("SELECT InitialBalance FROM Accounts WHERE ID = ?1"), id, QString());
  // TOTAL gives 0.0 over no rows where SUM would give NULL, so an id without transactions still
  // yields a number. Own rows are taken without Rate.
  sum += total(
      h,
      QStringLiteral(
          "SELECT TOTAL(Deposit) - TOTAL(Withdrawal) FROM Transactions WHERE AccountID = ?1") +
          date + cleared("Status") +
          (isInvestment(c) ? QStringLiteral(" AND ") + Data::InvestmentCashSql() : QString()),
      id, day);
  sum +=
      total(h,
            QStringLiteral(
                "SELECT TOTAL(Withdrawal * COALESCE(Rate, 1)) - TOTAL(Deposit * COALESCE(Rate, 1))"
                " FROM Transactions WHERE CategoryID = ?1") +
                date + cleared("Status2"),
            id, day);
  sum +=
      total(h,
            QStringLiteral(
                "SELECT TOTAL(Withdrawal * COALESCE(Rate, 1)) - TOTAL(Deposit * COALESCE(Rate, 1))"
                " FROM Splits WHERE CategoryID = ?1 AND TransactionID IS NOT NULL") +
                splitDate + cleared("Status"),
            id, day);
  return sum;
}

// ---- The rows read one by one through record sets, each turned into the currency type -----------

Currency rowByRow(const Case& c) {
  Data::CWDatabase& db = *fixture().db;
  const qint64 id = accountOf(c);
  // The markers are positional, so the id comes first and every date clause must be appended after
  // the id's marker. Both the own and the inbound queries share this list.
  const QVariantList params =
      c.asOfLastDay ? QVariantList{id, asOf(c).toString(Qt::ISODate)} : QVariantList{id};
  const QString date =
      c.asOfLastDay ? QStringLiteral(" AND DATE(TransactionDate) <= ?") : QString();
  const QString splitDate = c.asOfLastDay ? QStringLiteral(
                                                " AND TransactionID in (SELECT ID FROM "
                                                "Transactions WHERE DATE(TransactionDate) <= ?)")
                                          : QString();
  auto account = db.SQLSelectSafe(
      QStringLiteral("SELECT Type, InitialBalance FROM Accounts WHERE ID = ?"), {id});
  const qint64 type = account->Field(QStringLiteral("Type")).IntegerValue();
  Currency sum =
      Currency::fromDouble(account->Field(QStringLiteral("InitialBalance")).DoubleValue());
  auto own =
      db.SQLSelectSafe(QStringLiteral("SELECT Withdrawal, InvestmentAction, Deposit, CategoryID, "
                                      "Status FROM Transactions WHERE AccountID = ?") +
                           date,
                       params);
  // The step sits in the loop header, so the continue statements below still move to the next row.
  // An empty set skips the body.
  for (; !own->AfterLastRow(); own->MoveNext()) {
    if (c.clearedOnly && own->Field(QStringLiteral("Status")).IntegerValue() == 0) continue;
    if (type == 6) {
      const qint64 action = own->Field(QStringLiteral("InvestmentAction")).IntegerValue();
      // Actions 6 and 7 count whatever the category. Others count only if the category is not an
      // account and the action is not 3, 10 or 11: action 3 with an ordinary category is skipped,
      // action 6 with an account as category is kept. This must select the same rows as
      // InvestmentCashSql, or the balances differ.
      const bool counts =
          (!db.IsAccountId(own->Field(QStringLiteral("CategoryID")).IntegerValue()) &&
           action != 3 && action != 10 && action != 11) ||
          action == 6 || action == 7;
      if (!counts) continue;
    }
    if (!own->Field(QStringLiteral("Withdrawal")).IsNull())
      sum -= Currency::fromDouble(own->Field(QStringLiteral("Withdrawal")).DoubleValue());
    if (!own->Field(QStringLiteral("Deposit")).IsNull())
      sum += Currency::fromDouble(own->Field(QStringLiteral("Deposit")).DoubleValue());
  }
  // Mirrors the own rows with the signs turned round: withdrawals add, deposits subtract. A
  // missing rate means 1.
  auto inbound = [&](const QString& sql, const QString& statusColumn) {
    auto rows = db.SQLSelectSafe(sql, params);
    for (; !rows->AfterLastRow(); rows->MoveNext()) {
      const double factor = rows->Field(QStringLiteral("Rate")).IsNull()
                                ? 1.0
                                : rows->Field(QStringLiteral("Rate")).DoubleValue();
      if (c.clearedOnly && rows->Field(statusColumn).IntegerValue() == 0) continue;
      // The rate is applied before the conversion to Currency, so 10 at rate 1.25 is added as
      // 12.5.
      if (!rows->Field(QStringLiteral("Withdrawal")).IsNull())
        sum +=
            Currency::fromDouble(rows->Field(QStringLiteral("Withdrawal")).DoubleValue() * factor);
      if (!rows->Field(QStringLiteral("Deposit")).IsNull())
        sum -= Currency::fromDouble(rows->Field(QStringLiteral("Deposit")).DoubleValue() * factor);
    }
  };
  inbound(QStringLiteral("SELECT Rate, Withdrawal, Deposit, Status, Status2 FROM Transactions "
                         "WHERE CategoryID = ?") +
              date,
          QStringLiteral("Status2"));
  // Split lines without a transaction are left out, as in the bare sum.
  inbound(
      QStringLiteral(
          "SELECT Rate, Withdrawal, Deposit, Status, TransactionID FROM Splits WHERE CategoryID = ?"
          " AND TransactionID IS NOT NULL") +
          splitDate,
      QStringLiteral("Status"));
  // Rounds to cents once, after all rows are added; rounding each row could drift by cents.
  // printSummary compares this result for exact equality.
  Money m;
  m.LoadCurr(sum).RoundCentsA();
  return m.AsCurr();
}

// Counts rows by id alone, ignoring the cleared and date limits, so for checking_cleared_asof it
// can exceed the rows that enter the balance.
qint64 rowsRead(const Case& c) {
  Data::CWDatabase& db = *fixture().db;
  const qint64 id = accountOf(c);
  return db
      .SelectValue(QStringLiteral("SELECT (SELECT count(*) FROM Transactions WHERE AccountID = ?1)"
                                  " + (SELECT count(*) FROM Transactions WHERE CategoryID = ?1)"
                                  " + (SELECT count(*) FROM Splits WHERE CategoryID = ?1)"),
                   {id})
      .toLongLong();
}

// ---- Registration and the summary
// ----------------------------------------------------------------

void registerAll() {
  // The reference must bind to the table's element, because the lambdas capture it and run only in
  // RunSpecifiedBenchmarks.
  for (const Case& c : kCases) {
    benchmark::RegisterBenchmark((std::string("GetAccountBalance/") + c.name).c_str(),
                                 [&c](benchmark::State& state) {
                                   for (auto _ : state) benchmark::DoNotOptimize(ours(c));
                                 })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BareSqlSum/") + c.name).c_str(),
                                 [&c](benchmark::State& state) {
                                   for (auto _ : state) benchmark::DoNotOptimize(bareSqlSum(c));
                                 })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("RowByRow/") + c.name).c_str(),
                                 [&c](benchmark::State& state) {
                                   for (auto _ : state) benchmark::DoNotOptimize(rowByRow(c));
                                 })
        ->Unit(benchmark::kMillisecond);
  }
}

// Median time of one call, in milliseconds.
template <typename F>
double medianMs(F f, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(f());
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  // With 5 runs this is index 2, the middle value; an even count takes the upper of the two middle
  // ones. At least one run is required.
  return times[times.size() / 2];
}

// Each balance at most this many times the bare sum of its rows.
constexpr double kGoal = 2;

// Goes on after a failed case so that the table is complete; one failure still makes the result
// false.
bool printSummary() {
  bool allMet = true;
  std::printf(
      "\nGetAccountBalance next to a bare SQL sum of the same rows (median of 21 calls each, "
      "taking turns; goal: at most %.1f x)\n  (load average %s)\n",
      kGoal, Bench::loadAverage().c_str());
  std::printf("%-24s %8s %10s %10s %7s %8s %12s %9s %14s\n", "case", "rows", "ours ms",
              "bare ms", "ratio", "goal", "row-by-row", "ratio", "same result");
  for (const Case& c : kCases) {
    ours(c);  // warm the page cache alike for all three
    const Bench::TurnMedians t =
        Bench::medianInTurns([&] { return ours(c); }, [&] { return bareSqlSum(c); }, 21);
    // Timed on its own with fewer runs; this figure is only printed and has no goal.
    const double rowsMs = medianMs([&] { return rowByRow(c); }, 5);
    const Currency result = ours(c);
    // The same balance three ways: ours, the bare sum to the cent, and the rows one by one.
    const bool same = result == rowByRow(c) && std::abs(result.toDouble() - bareSqlSum(c)) < 0.005;
    const bool met = Bench::ratioMet(t, kGoal);
    allMet = allMet && same && met;
    std::printf("%-24s %8lld %10.3f %10.3f %6.2fx %8s %12.3f %8.2fx %9s %.2f\n", c.name,
                rowsRead(c), t.ours, t.floor, t.ratio(), met ? "met" : "MISSED", rowsMs,
                rowsMs / t.floor, same ? "yes" : "NO", result.toDouble());
  }
  return allMet;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  // Built before anything is registered, so that generating the file does not fall into the first
  // benchmark's time.
  const Fixture& f = fixture();
  std::printf("Generated %d transactions, %d split lines, %d tag rows in %.2f s\n",
              f.file.transactionCount, f.file.splitCount, f.file.transactionTagCount,
              f.generationSeconds);
  registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The summary does its own timing and runs whichever benchmarks were selected; its verdict
  // becomes the exit code.
  return printSummary() ? 0 : 1;
}
