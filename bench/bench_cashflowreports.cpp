// The detail of every expense over all dates and the twelve-month comparison by category on the
// generated 100,000-transaction file, each to its first page in the preview, next to a bare
// fetch of the same rows (a raw sqlite3 step loop) in the same run. The row counts are checked
// equal and the ratios printed at the end.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDate>
#include <cstdio>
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
  Bench::GeneratedFileShell shell{QStringLiteral("cashflowreports.cwd")};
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

Fixture& fixture() {
  static Fixture* f =
      [] {
        auto* made = new Fixture;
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
        made->detail.categories =
            ids(db, "SELECT ID FROM Accounts WHERE Type = 10 AND Expense = 1");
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
  return *f;
}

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

// The rows the detail lists: every transaction and split line of an expense category, with
// the columns it shows.
const char* const kDetailRows =
    "SELECT t.TransactionDate, t.PayeeID, t.CategoryID, t.AccountID, t.Number, t.Withdrawal, "
    "t.Deposit, t.Memo FROM Transactions t WHERE DATE(t.TransactionDate) BETWEEN ?1 AND ?2 AND "
    "t.CategoryID IN (SELECT ID FROM Accounts WHERE Type = 10 AND Expense = 1) AND t.AccountID "
    "IN (SELECT ID FROM Accounts WHERE Type != 10) UNION ALL SELECT t.TransactionDate, t.PayeeID, "
    "sp.CategoryID, t.AccountID, t.Number, sp.Withdrawal, sp.Deposit, sp.Memo FROM Splits sp "
    "JOIN Transactions t ON t.ID = sp.TransactionID WHERE DATE(t.TransactionDate) BETWEEN ?1 AND "
    "?2 AND sp.CategoryID IN (SELECT ID FROM Accounts WHERE Type = 10 AND Expense = 1) AND "
    "t.AccountID IN (SELECT ID FROM Accounts WHERE Type != 10)";

// The comparison's figures: one total per category and month.
const char* const kComparisonRows =
    "SELECT CategoryID, strftime('%Y-%m', TransactionDate), SUM(COALESCE(-Withdrawal, Deposit, "
    "0)) FROM (SELECT t.CategoryID, t.TransactionDate, t.Withdrawal, t.Deposit FROM Transactions "
    "t WHERE DATE(t.TransactionDate) BETWEEN ?1 AND ?2 AND t.CategoryID IN (SELECT ID FROM "
    "Accounts WHERE Type = 10) UNION ALL SELECT sp.CategoryID, t.TransactionDate, sp.Withdrawal, "
    "sp.Deposit FROM Splits sp JOIN Transactions t ON t.ID = sp.TransactionID WHERE "
    "DATE(t.TransactionDate) BETWEEN ?1 AND ?2 AND sp.CategoryID IN (SELECT ID FROM Accounts "
    "WHERE Type = 10)) GROUP BY 1, 2";

int gBareDetail = 0, gDetail = 0, gBareComparison = 0, gComparison = 0;

Reporting::ReportContext context(Fixture& f, ReportKit::PreviewCC* preview) {
  return Bench::reportContext(f.staging.get(), f.shell.db.get(), preview);
}

using Bench::waitShown;

void BM_BareDetailFetch(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state)
    gBareDetail = step(f.shell.db->handle(), kDetailRows, "1800-01-01", kLastDay);
  state.counters["rows"] = gBareDetail;
}

void BM_DetailFirstPage(benchmark::State& state) {
  Fixture& f = fixture();
  ReportKit::PreviewCC preview;
  preview.resize(1000, 700);
  preview.show();
  for (auto _ : state) {
    // The CSV text is made when Export, E-mail or Copy first asks for it.
    Reporting::CashFlowDetailReport(f.detail, context(f, &preview), false, nullptr);
    waitShown(preview);
  }
  const auto rows = Reporting::CashFlowDetailRows(*f.shell.db, f.detail).rows;
  gDetail = int(rows.size()) - 2;  // less the income and expense totals
  state.counters["rows"] = gDetail;
  state.counters["pages"] = preview.ctlViewer->Document()->PageCount();
}

void BM_BareComparisonFetch(benchmark::State& state) {
  Fixture& f = fixture();
  const QByteArray from = f.comparison.dateRanges.last().section(u':', 0, 0).toUtf8();
  for (auto _ : state)
    gBareComparison = step(f.shell.db->handle(), kComparisonRows, from, kLastDay);
  state.counters["cells"] = gBareComparison;
}

void BM_ComparisonFirstPage(benchmark::State& state) {
  Fixture& f = fixture();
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
  gComparison = cells;
  state.counters["cells"] = gComparison;
}

// Where the detail's time goes: its rows (the cash-flow pass, then the names, dates and order
// of the rows), then their hand-over to the kit in memory (no preview).
void BM_PartDetailRows(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state)
    benchmark::DoNotOptimize(Reporting::CashFlowDetailRows(*f.shell.db, f.detail).rows.size());
}
// The same with the name caches emptied first, as each report starts.
void BM_PartDetailRowsNamesCold(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    UI::ResetCachedItems();
    benchmark::DoNotOptimize(Reporting::CashFlowDetailRows(*f.shell.db, f.detail).rows.size());
  }
}
// The whole report without the preview: its rows, their hand-over and what is freed after.
void BM_PartDetailReportNoPreview(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state)
    Reporting::CashFlowDetailReport(f.detail, context(f, nullptr), true, nullptr);
}
// The cash-flow engine's share of the rows.
void BM_PartDetailEngine(benchmark::State& state) {
  Fixture& f = fixture();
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
  Fixture& f = fixture();
  const auto rows = Reporting::CashFlowDetailRows(*f.shell.db, f.detail);
  for (auto _ : state)
    Reporting::ShowCashFlowDetail(rows, f.detail, context(f, nullptr), true, nullptr);
}
// The detail's CSV text (made from its rows).
void BM_PartDetailCSV(benchmark::State& state) {
  Fixture& f = fixture();
  const auto rows = Reporting::CashFlowDetailRows(*f.shell.db, f.detail);
  for (auto _ : state)
    benchmark::DoNotOptimize(Reporting::DetailCSV(rows, f.detail.subtotal).size());
}
// The kit's share: the staged rows read and the first page laid out and shown.
void BM_PartDetailKitFirstPage(benchmark::State& state) {
  Fixture& f = fixture();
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
BENCHMARK(BM_PartDetailCSV)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_PartDetailKitFirstPage)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(BM_PartDetailRows)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_PartDetailRowsNamesCold)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(BM_PartDetailReportNoPreview)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(BM_PartDetailEngine)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(BM_PartDetailStageAndHandOver)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(BM_BareDetailFetch)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_DetailFirstPage)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_BareComparisonFetch)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_ComparisonFirstPage)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The ratios to the detail's fetch, then each report against its own floor: the comparison's
// floor is the fetch of its own figures.
class FloorReporter : public Bench::RatioReporter {
 public:
  using Bench::RatioReporter::RatioReporter;
  void ReportRuns(const std::vector<Run>& runs) override {
    Bench::RatioReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (!run.error_occurred && run.run_type == Run::RT_Aggregate &&
          run.aggregate_name == "median")
        medians[run.run_name.function_name] = run.GetAdjustedRealTime();
  }
  void Finalize() override {
    Bench::RatioReporter::Finalize();
    const struct {
      const char *report, *floor, *what;
      int rows;
    } pairs[] = {{"BM_DetailFirstPage", "BM_BareDetailFetch", "rows", gDetail},
                 {"BM_ComparisonFirstPage", "BM_BareComparisonFetch", "cells", gComparison}};
    std::printf("\nEach report to its first page against its own floor (medians):\n");
    for (const auto& p : pairs)
      if (medians.count(p.report) && medians.count(p.floor) && medians[p.floor] > 0)
        std::printf("  %-24s %8.1f ms, floor %7.1f ms, %d %s, %.2f x\n", p.report,
                    medians[p.report], medians[p.floor], p.rows, p.what,
                    medians[p.report] / medians[p.floor]);
  }
  std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  QApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  FloorReporter reporter("BM_BareDetailFetch",
                         "As a multiple of the bare fetch of the detail's rows (median):", " x");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("detail rows: bare %d, report %d%s\n", gBareDetail, gDetail,
              gBareDetail == gDetail ? "" : "  (COUNTS DIFFER)");
  std::printf("comparison cells: bare %d, report %d%s\n", gBareComparison, gComparison,
              gBareComparison == gComparison ? "" : "  (COUNTS DIFFER)");
  benchmark::Shutdown();
  // A failed run (a floor whose rows differ) fails the benchmark too.
  if (!Bench::RatioReporter::noRunFailed()) return 1;
  return gBareDetail == gDetail && gBareComparison == gComparison ? 0 : 1;
}
