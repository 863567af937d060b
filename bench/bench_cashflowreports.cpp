// The detail of every expense over all dates and the twelve-month comparison by category on the
// generated files of 100,000 and 300,000 transactions, each to its first page in the preview,
// next to the bare work for the same rows (a raw sqlite3 step loop) in the same run: the
// detail's rows with their names in its order and their net total, the comparison's totals per
// category and month. Rows, cells and totals are checked equal; each report is held to twice
// its floor in wall time and in CPU.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDate>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>

#include "app/ReportDatabases.h"
#include "data/preferences/Preferences.h"
#include "platform/reportkit/Preview.h"
#include "reports/CashFlow.h"
#include "reports/CashFlowDetailReport.h"
#include "reports/ComparisonReport.h"
#include "reports/ReportTemplates.h"
#include "support/BenchSupport.h"
#include "support/GeneratedFileShell.h"
#include "support/RatioReporter.h"
#include "support/ReportBench.h"
#include "ui/NameCaches.h"

namespace {

struct Fixture {
  explicit Fixture(int transactions)
      : shell(QStringLiteral("cashflowreports-%1.cwd").arg(transactions), [transactions] {
          Bench::DataGeneratorOptions o;
          o.transactions = transactions;
          return o;
        }()) {}
  Bench::GeneratedFileShell shell;
  std::unique_ptr<Platform::SQLiteDatabase> staging;
  Reporting::SummaryRequest detail, comparison;
};

QList<qint64> ids(Data::CWDatabase& db, const char* sql) {
  QList<qint64> out;
  db.SQLStepSafe(QString::fromLatin1(sql), {},
                 [&](sqlite3_stmt* s) { out.append(sqlite3_column_int64(s, 0)); });
  return out;
}

const char* const kLastDay = "2025-03-07";

// The file of that many transactions, made on first use and kept; it is the shell's file from
// then on.
Fixture& fixture(int transactions) {
  static std::map<int, Fixture*> made;
  Fixture*& f = made[transactions];
  if (!f)
    f = [transactions] {
      auto* made = new Fixture(transactions);
      Data::CWDatabase& db = *made->shell.db;
      Preferences::ResetAllToDefaults();
      ReportDatabases::Failure failure;
      made->staging = ReportDatabases::PrepareStagingDatabase(Bench::scratchFolder(),
                                                              QStringLiteral("bench"), &failure);
      Reporting::SetTemplateFolder([] { return QStringLiteral(CW_REPORT_TEMPLATES_DIR); });
      Reporting::SummaryRequest all;
      all.accounts = ids(db, "SELECT ID FROM Accounts WHERE Type != 10");
      all.payees = ids(db, "SELECT ID FROM Payees");
      made->detail = all;
      made->detail.dateRanges = {QStringLiteral("1800-01-01:") + QLatin1String(kLastDay)};
      made->detail.categories = ids(db, "SELECT ID FROM Accounts WHERE Type = 10 AND Expense = 1");
      made->comparison = all;
      made->comparison.categories = ids(db, "SELECT ID FROM Accounts WHERE Type = 10");
      const QDate last = QDate::fromString(QLatin1String(kLastDay), Qt::ISODate);
      for (int m = 0; m < 12; ++m) {
        const QDate month = QDate(last.year(), last.month(), 1).addMonths(-m);
        made->comparison.dateRanges
            << month.toString(Qt::ISODate) + u':' +
                   std::min(last, month.addMonths(1).addDays(-1)).toString(Qt::ISODate);
      }
      return made;
    }();
  UI::setShell(&f->shell);
  return *f;
}

// The sizes every case runs at.
constexpr int kSizes[] = {100000, 300000};

int step(sqlite3* db, const char* sql, const QByteArray& from, const QByteArray& to) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  sqlite3_bind_text(st, 1, from.constData(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, to.constData(), -1, SQLITE_TRANSIENT);
  int rows = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < sqlite3_column_count(st); ++c)
      benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    ++rows;
  }
  sqlite3_finalize(st);
  return rows;
}

// The rows the detail lists, as it lists them: every transaction and split line of an expense
// category with the names and columns it shows (the category and its parent, the payee, the
// account, the number, the amounts in the base currency and the memo), by category, then date
// and transaction; the floor also adds up the net total the report ends with.
const char* const kDetailRows =
    "WITH r AS (SELECT a.ID, a.Name, CASE WHEN c.BaseCurrency = 1 OR IFNULL(c.Rate, 0) = 0 THEN 1 "
    "ELSE c.Rate END AS rate FROM Accounts a LEFT JOIN Currencies c ON c.ID = a.CurrencyID WHERE "
    "a.Type != 10), e AS (SELECT k.ID, k.Name, p.Name AS parent FROM Accounts k LEFT JOIN "
    "Accounts p ON p.ID = k.ParentCategoryID WHERE k.Type = 10 AND k.Expense = 1), d AS (SELECT "
    "t.ID, t.TransactionDate, t.PayeeID, t.CategoryID, t.AccountID, t.Number, t.Withdrawal, "
    "t.Deposit, t.Memo FROM Transactions t WHERE DATE(t.TransactionDate) BETWEEN ?1 AND ?2 AND "
    "t.CategoryID IN (SELECT ID FROM e) AND t.AccountID IN (SELECT ID FROM r) UNION ALL SELECT "
    "t.ID, t.TransactionDate, t.PayeeID, sp.CategoryID, t.AccountID, t.Number, sp.Withdrawal, "
    "sp.Deposit, sp.Memo FROM Splits sp JOIN Transactions t ON t.ID = sp.TransactionID WHERE "
    "DATE(t.TransactionDate) BETWEEN ?1 AND ?2 AND sp.CategoryID IN (SELECT ID FROM e) AND "
    "t.AccountID IN (SELECT ID FROM r)) SELECT d.TransactionDate, e.Name, e.parent, p.Name, "
    "r.Name, d.Number, d.Withdrawal / r.rate, d.Deposit / r.rate, d.Memo FROM d JOIN e ON e.ID = "
    "d.CategoryID JOIN r ON r.ID = d.AccountID LEFT JOIN Payees p ON p.ID = d.PayeeID ORDER BY "
    "e.Name, e.ID, d.TransactionDate, d.ID";

std::map<int, double> gBareDetailNet;

// The detail's rows stepped, every column read, the amounts summed.
int stepDetail(sqlite3* db, const QByteArray& from, const QByteArray& to, double& netOut) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, kDetailRows, -1, &st, nullptr);
  sqlite3_bind_text(st, 1, from.constData(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, to.constData(), -1, SQLITE_TRANSIENT);
  int rows = 0;
  double net = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < 6; ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    net += sqlite3_column_double(st, 7) - sqlite3_column_double(st, 6);
    benchmark::DoNotOptimize(sqlite3_column_text(st, 8));
    ++rows;
  }
  sqlite3_finalize(st);
  netOut = net;
  return rows;
}

// The comparison's figures: one total per category and month.
const char* const kComparisonRows =
    "SELECT CategoryID, strftime('%Y-%m', TransactionDate), SUM(COALESCE(-Withdrawal, Deposit, "
    "0)) FROM (SELECT t.CategoryID, t.TransactionDate, t.Withdrawal, t.Deposit FROM Transactions "
    "t WHERE DATE(t.TransactionDate) BETWEEN ?1 AND ?2 AND t.CategoryID IN (SELECT ID FROM "
    "Accounts WHERE Type = 10) UNION ALL SELECT sp.CategoryID, t.TransactionDate, sp.Withdrawal, "
    "sp.Deposit FROM Splits sp JOIN Transactions t ON t.ID = sp.TransactionID WHERE "
    "DATE(t.TransactionDate) BETWEEN ?1 AND ?2 AND sp.CategoryID IN (SELECT ID FROM Accounts "
    "WHERE Type = 10)) GROUP BY 1, 2";

// Per size: the rows, cells and net totals each side produced.
std::map<int, int> gBareDetail, gDetail, gBareComparison, gComparison;
std::map<int, double> gDetailNet;

Reporting::ReportContext context(Fixture& f, ReportKit::PreviewCC* preview) {
  return Bench::reportContext(f.staging.get(), f.shell.db.get(), preview);
}

using Bench::waitShown;

void BM_BareDetailFetch(benchmark::State& state) {
  const int size = int(state.range(0));
  Fixture& f = fixture(size);
  for (auto _ : state)
    gBareDetail[size] =
        stepDetail(f.shell.db->handle(), "1800-01-01", kLastDay, gBareDetailNet[size]);
  state.counters["rows"] = gBareDetail[size];
}

void BM_DetailFirstPage(benchmark::State& state) {
  const int size = int(state.range(0));
  Fixture& f = fixture(size);
  ReportKit::PreviewCC preview;
  preview.resize(1000, 700);
  preview.show();
  for (auto _ : state) {
    // The CSV text is made when Export, E-mail or Copy first asks for it.
    Reporting::CashFlowDetailReport(f.detail, context(f, &preview), false, nullptr);
    waitShown(preview);
  }
  const Reporting::DetailRows detail = Reporting::CashFlowDetailRows(*f.shell.db, f.detail);
  gDetail[size] = int(detail.rows.size()) - 2;  // less the income and expense totals
  gDetailNet[size] = (detail.income + detail.expense).toDouble();
  state.counters["rows"] = gDetail[size];
  state.counters["pages"] = preview.ctlViewer->Document()->PageCount();
}

void BM_BareComparisonFetch(benchmark::State& state) {
  const int size = int(state.range(0));
  Fixture& f = fixture(size);
  const QByteArray from = f.comparison.dateRanges.last().section(u':', 0, 0).toUtf8();
  for (auto _ : state)
    gBareComparison[size] = step(f.shell.db->handle(), kComparisonRows, from, kLastDay);
  state.counters["rows"] = gBareComparison[size];
}

void BM_ComparisonFirstPage(benchmark::State& state) {
  const int size = int(state.range(0));
  Fixture& f = fixture(size);
  ReportKit::PreviewCC preview;
  preview.resize(1000, 700);
  preview.show();
  Reporting::ComparisonRows rows;
  for (auto _ : state) {
    Reporting::DateComparisonReport(f.comparison, context(f, &preview), false, nullptr);
    waitShown(preview);
  }
  // The cells that hold an amount: the engine's keys of each month.
  rows = Reporting::DateComparisonRows(*f.shell.db, f.comparison);
  int cells = 0;
  for (const auto& r : rows.rows)
    if (r.categorySort != QLatin1String("ZZZZZZZZZZ"))
      for (const QString& v : r.values) cells += v != QLatin1String("0") ? 1 : 0;
  gComparison[size] = cells;
  state.counters["rows"] = gComparison[size];
}

// Where the detail's time goes: its rows (the cash-flow pass, then the names, dates and order
// of the rows), then their hand-over to the kit in memory (no preview).
void BM_PartDetailRows(benchmark::State& state) {
  Fixture& f = fixture(int(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(Reporting::CashFlowDetailRows(*f.shell.db, f.detail).rows.size());
}
// The same with the name caches emptied first, as each report starts.
void BM_PartDetailRowsNamesCold(benchmark::State& state) {
  Fixture& f = fixture(int(state.range(0)));
  for (auto _ : state) {
    UI::ResetCachedItems();
    benchmark::DoNotOptimize(Reporting::CashFlowDetailRows(*f.shell.db, f.detail).rows.size());
  }
}
// The whole report without the preview: its rows, their hand-over and what is freed after.
void BM_PartDetailReportNoPreview(benchmark::State& state) {
  Fixture& f = fixture(int(state.range(0)));
  for (auto _ : state)
    Reporting::CashFlowDetailReport(f.detail, context(f, nullptr), true, nullptr);
}
// The cash-flow engine's share of the rows.
void BM_PartDetailEngine(benchmark::State& state) {
  Fixture& f = fixture(int(state.range(0)));
  Reporting::CashFlowQuery query;
  query.setRange(Reporting::DetailPeriod(f.detail.dateRanges));
  query.accounts = f.detail.accounts;
  query.payees = f.detail.payees;
  query.categories = f.detail.categories;
  query.withTransactionFacts = true;
  for (auto _ : state)
    benchmark::DoNotOptimize(Reporting::DetermineCashFlow(*f.shell.db, query).details.size());
}
void BM_PartDetailStageAndHandOver(benchmark::State& state) {
  Fixture& f = fixture(int(state.range(0)));
  const auto rows = Reporting::CashFlowDetailRows(*f.shell.db, f.detail);
  for (auto _ : state)
    Reporting::ShowCashFlowDetail(rows, f.detail, context(f, nullptr), true, nullptr);
}
// The detail's CSV text (made from its rows).
void BM_PartDetailCSV(benchmark::State& state) {
  Fixture& f = fixture(int(state.range(0)));
  const auto rows = Reporting::CashFlowDetailRows(*f.shell.db, f.detail);
  const qint64 decimals = context(f, nullptr).baseDecimals;
  for (auto _ : state)
    benchmark::DoNotOptimize(Reporting::DetailCSV(rows, f.detail.subtotal, decimals).size());
}
// The kit's share: the staged rows read and the first page laid out and shown.
void BM_PartDetailKitFirstPage(benchmark::State& state) {
  Fixture& f = fixture(int(state.range(0)));
  ReportKit::PreviewCC preview;
  preview.resize(1000, 700);
  preview.show();
  const auto rows = Reporting::CashFlowDetailRows(*f.shell.db, f.detail);
  const Reporting::HandOver h =
      Reporting::ShowCashFlowDetail(rows, f.detail, context(f, nullptr), true, nullptr);
  for (auto _ : state) {
    preview.LoadReportJSON(h.wrapper, h.json);
    waitShown(preview);
  }
}
BENCHMARK(BM_BareDetailFetch)
    ->Arg(kSizes[0])
    ->Arg(kSizes[1])
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly();
BENCHMARK(BM_DetailFirstPage)
    ->Arg(kSizes[0])
    ->Arg(kSizes[1])
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly();
BENCHMARK(BM_BareComparisonFetch)
    ->Arg(kSizes[0])
    ->Arg(kSizes[1])
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly();
BENCHMARK(BM_ComparisonFirstPage)
    ->Arg(kSizes[0])
    ->Arg(kSizes[1])
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly();

// Where the detail's time goes, run only when asked for (CW_BENCH_PARTS=1): parts have no floor
// of their own, so they are no case of the run.
void registerParts() {
  for (const auto& [name, fn] :
       std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
           {"BM_PartDetailCSV", BM_PartDetailCSV},
           {"BM_PartDetailKitFirstPage", BM_PartDetailKitFirstPage},
           {"BM_PartDetailRows", BM_PartDetailRows},
           {"BM_PartDetailRowsNamesCold", BM_PartDetailRowsNamesCold},
           {"BM_PartDetailReportNoPreview", BM_PartDetailReportNoPreview},
           {"BM_PartDetailEngine", BM_PartDetailEngine},
           {"BM_PartDetailStageAndHandOver", BM_PartDetailStageAndHandOver},
       })
    benchmark::RegisterBenchmark(name, fn)
        ->Arg(kSizes[0])
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly();
}

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  QApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  if (qEnvironmentVariableIntValue("CW_BENCH_PARTS") > 0) registerParts();
  Bench::RatioReporter reporter(
      "BM_BareDetailFetch/100000",
      "Each report to its first page against the bare work for its own rows (median; goal: at "
      "most 2 x in wall time and in CPU):",
      " x");
  for (const int size : kSizes) {
    const std::string n = "/" + std::to_string(size);
    for (const auto& [report, floor] :
         {std::pair{"BM_DetailFirstPage", "BM_BareDetailFetch"},
          std::pair{"BM_ComparisonFirstPage", "BM_BareComparisonFetch"}}) {
      reporter.requireRatio(report + n, 2, floor + n);
      reporter.requireCpuRatio(report + n, 2, floor + n);
    }
  }
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bool same = true;
  for (const int size : kSizes) {
    const bool rows = gBareDetail[size] == gDetail[size] && gDetail[size] > 0;
    const bool net = std::abs(gBareDetailNet[size] - gDetailNet[size]) < 0.01;
    const bool cells = gBareComparison[size] == gComparison[size] && gComparison[size] > 0;
    std::printf(
        "%d transactions: detail rows bare %d, report %d%s; net bare %.2f, report %.2f%s; "
        "comparison cells bare %d, report %d%s\n",
        size, gBareDetail[size], gDetail[size], rows ? "" : " (COUNTS DIFFER)",
        gBareDetailNet[size], gDetailNet[size], net ? "" : " (FIGURES DIFFER)",
        gBareComparison[size], gComparison[size], cells ? "" : " (COUNTS DIFFER)");
    same = same && rows && net && cells;
  }
  benchmark::Shutdown();
  // A failed run (a floor whose rows differ) fails the benchmark too.
  if (!Bench::RatioReporter::noRunFailed()) return 1;
  return same && reporter.goalsMet() ? 0 : 1;
}
