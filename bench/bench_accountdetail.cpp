// The account history report of the busiest account of a generated 100,000-transaction file:
// to its first page in the preview, and to a PDF of all its pages, each next to the bare fetch
// of the same rows as the report lists them (a raw sqlite3 step loop) in the same run. The row
// counts are checked equal; the first page is held to twice its floor.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "app/ReportDatabases.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "platform/reportkit/DBWrapper.h"
#include "platform/reportkit/Json.h"
#include "platform/reportkit/Preview.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "reports/AccountReports.h"
#include "reports/ReportTemplates.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/GeneratedFileShell.h"
#include "support/RatioReporter.h"
#include "support/ReportBench.h"
#include "ui/AppShell.h"

namespace {

struct Fixture {
  Bench::GeneratedFileShell shell;
  Bench::GeneratedDataFile& file = shell.file;
  std::unique_ptr<Platform::SQLiteDatabase> staging;
  qint64 busiest = 0;
};

Fixture* gFixture = nullptr;

Fixture& fixture() {
  static Fixture* f = [] {
    auto* made = new Fixture;
    made->shell.generate(QStringLiteral("detail.cwd"));
    made->busiest = made->shell.busiestAccount();
    Preferences::ResetAllToDefaults();
    ReportDatabases::Failure failure;
    made->staging = ReportDatabases::PrepareStagingDatabase(Bench::scratchFolder(),
                                                            QStringLiteral("bench"), &failure);
    Reporting::SetTemplateFolder([] { return QStringLiteral(CW_REPORT_TEMPLATES_DIR); });
    gFixture = made;
    return made;
  }();
  return *f;
}

// The rows the report lists for the account, as it lists them: its own transactions, those that
// name it as their transfer target and the split lines filed to it, with the payee's and the
// category's names, in date order, each with the running balance after it.
const char* const kHistoryRows =
    "WITH r AS (SELECT ID, AccountID, TransactionDate, Number, PayeeID, CategoryID, "
    "Withdrawal, Deposit, Memo, Status, Status2, Rate FROM Transactions WHERE AccountID = ?1 "
    "UNION ALL SELECT ID, AccountID, TransactionDate, Number, PayeeID, CategoryID, Withdrawal, "
    "Deposit, Memo, Status, Status2, Rate FROM Transactions WHERE CategoryID = ?1 AND "
    "AccountID != ?1 "
    "UNION ALL SELECT s.ID, t.AccountID, t.TransactionDate, t.Number, t.PayeeID, s.CategoryID, "
    "s.Withdrawal, s.Deposit, s.Memo, t.Status, t.Status2, t.Rate FROM Splits s JOIN "
    "Transactions t ON t.ID = s.TransactionID WHERE s.CategoryID = ?1 AND t.AccountID != ?1) "
    "SELECT r.TransactionDate, r.Number, p.Name, c.Name, r.Withdrawal, r.Deposit, r.Memo, "
    "r.Status, r.Status2, r.Rate, r.ID FROM r LEFT JOIN Payees p ON p.ID = r.PayeeID LEFT JOIN "
    "Accounts c ON c.ID = r.CategoryID ORDER BY r.TransactionDate, r.ID";

int bareFetch(sqlite3* db, qint64 account) {
  const char* sql = kHistoryRows;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  sqlite3_bind_int64(st, 1, account);
  int rows = 0;
  double balance = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < sqlite3_column_count(st); ++c)
      benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    balance += sqlite3_column_double(st, 5) - sqlite3_column_double(st, 4);
    benchmark::DoNotOptimize(balance);
    ++rows;
  }
  sqlite3_finalize(st);
  return rows;
}

int gBareRows = 0, gReportRows = 0;
int gPdfPages = 0, gPlainPdfPages = 0;  // each side's pages

// The rows the floor lists, counted once.
qint64 rowCountOf(Fixture& f) {
  static const qint64 rows = bareFetch(f.shell.db->handle(), f.busiest);
  return rows;
}

void BM_BareFetch(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) gBareRows = bareFetch(f.shell.db->handle(), f.busiest);
  state.counters["rows"] = gBareRows;
}

Reporting::ReportContext context(Fixture& f, ReportKit::PreviewCC* preview) {
  return Bench::reportContext(f.staging.get(), f.shell.db.get(), preview);
}

using Bench::waitShown;

// The rows the report gives the kit, from memory or the staged table.
int reportRows(const std::shared_ptr<ReportKit::DBWrapper>& wrapper) {
  if (!wrapper || wrapper->queries().empty()) return -1;
  return wrapper->run(wrapper->queries().front())->rowCount();
}

Reporting::AccountHistoryReport history(Fixture& f, bool outputOnly,
                                        ReportKit::PreviewCC* preview) {
  QString text;
  return Reporting::AccountHistory(outputOnly, text, *f.shell.db, f.busiest, QDate(), QDate(),
                                   QStringLiteral("Busiest"), context(f, preview));
}

// Generate to the first page shown: the account's rows read and formatted, the template and
// the preview's layout, all the user waits for.
void BM_FirstPage(benchmark::State& state) {
  Fixture& f = fixture();
  ReportKit::PreviewCC preview;
  preview.resize(1000, 700);
  preview.show();
  std::shared_ptr<ReportKit::DBWrapper> wrapper;
  for (auto _ : state) {
    wrapper = history(f, false, &preview).wrapper;
    waitShown(preview);
  }
  gReportRows = reportRows(wrapper);
  state.counters["rows"] = gReportRows;
  state.counters["pages"] = preview.ctlViewer->Document()->PageCount();
}

// Generate and write every page as PDF.
void BM_PdfAllPages(benchmark::State& state) {
  Fixture& f = fixture();
  ReportKit::PreviewCC preview;
  preview.resize(1000, 700);
  const QString pdf = QDir(Bench::scratchFolder()).filePath(QStringLiteral("detail.pdf"));
  std::shared_ptr<ReportKit::DBWrapper> wrapper;
  for (auto _ : state) {
    wrapper = history(f, false, &preview).wrapper;
    waitShown(preview);
    if (!preview.SaveAsPDF(pdf)) state.SkipWithError("PDF not written");
  }
  state.counters["rows"] = reportRows(wrapper);
  gPdfPages = preview.ctlViewer->Document()->PageCount();
  state.counters["pages"] = gPdfPages;
}

// Its floor: the same rows fetched as the report lists them and written as a PDF of as many
// pages with plain QPdfWriter and QPainter, each row's cells drawn as text on its line.
void BM_PlainPdfAllPages(benchmark::State& state) {
  Fixture& f = fixture();
  const QString pdf = QDir(Bench::scratchFolder()).filePath(QStringLiteral("plain.pdf"));
  // As many pages as the report's, counted once before the timings.
  static const int pages = [&f] {
    ReportKit::PreviewCC preview;
    preview.resize(1000, 700);
    history(f, false, &preview);
    waitShown(preview);
    return std::max(1, preview.ctlViewer->Document()->PageCount());
  }();
  int rows = 0;
  for (auto _ : state) {
    sqlite3* db = f.shell.db->handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kHistoryRows, -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, f.busiest);
    QPdfWriter writer(pdf);
    writer.setResolution(72);
    QPainter painter(&writer);
    const int line = painter.fontMetrics().height() + 2;
    const int perPage = std::max(1, int(rowCountOf(f) + pages - 1) / pages);
    rows = 0;
    double balance = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      if (rows > 0 && rows % perPage == 0) writer.newPage();
      const int y = 40 + (rows % perPage) * line;
      int x = 20;
      for (int c = 0; c < 8; ++c) {
        painter.drawText(
            x, y, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
        x += 70;
      }
      balance += sqlite3_column_double(st, 5) - sqlite3_column_double(st, 4);
      painter.drawText(x, y, QString::number(balance, 'f', 2));
      ++rows;
    }
    sqlite3_finalize(st);
    painter.end();
  }
  gPlainPdfPages = pages;
  state.counters["rows"] = rows;
}

// The parts of the first page, for where the time goes: the rows read and formatted with the
// template handed over (no preview), and the CSV text made later when asked.
void BM_PartReadAndHandOver(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) history(f, true, nullptr);
}
void BM_PartCsvWhenAsked(benchmark::State& state) {
  Fixture& f = fixture();
  const auto report = history(f, true, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(report.csv().size());
}
// The kit's share: the rows taken and the first page laid out and shown.
void BM_PartKitFirstPage(benchmark::State& state) {
  Fixture& f = fixture();
  ReportKit::PreviewCC preview;
  preview.resize(1000, 700);
  preview.show();
  QString text;
  const auto wrapper =
      Reporting::AccountHistory(true, text, *f.shell.db, f.busiest, QDate(), QDate(),
                                QStringLiteral("Busiest"), context(f, nullptr))
          .wrapper;
  const QJsonObject json = ReportKit::Json::parseTemplate(text);
  for (auto _ : state) {
    preview.LoadReportJSON(wrapper, json);
    waitShown(preview);
  }
}
// Where the first page's time goes, run only when asked for (CW_BENCH_PARTS=1): parts have no
// floor of their own, so they are no case of the run.
void registerParts() {
  for (const auto& [name, fn] :
       std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
           {"BM_PartKitFirstPage", BM_PartKitFirstPage},
           {"BM_PartReadAndHandOver", BM_PartReadAndHandOver},
           {"BM_PartCsvWhenAsked", BM_PartCsvWhenAsked}})
    benchmark::RegisterBenchmark(name, fn)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly();
}
BENCHMARK(BM_BareFetch)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_FirstPage)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_PlainPdfAllPages)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->Iterations(1)
    ->ReportAggregatesOnly();
BENCHMARK(BM_PdfAllPages)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->Iterations(1)
    ->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  QApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  if (qEnvironmentVariableIntValue("CW_BENCH_PARTS") > 0) registerParts();
  Bench::RatioReporter reporter(
      "BM_BareFetch",
      "Account detail of the busiest account, as a multiple of the bare "
      "fetch of its rows (median; goal: the first page at most 2 x, the PDF at most "
      "2 x the same pages written plainly, in wall time and in CPU):",
      " x");
  reporter.requireRatio("BM_FirstPage", 2);
  reporter.requireRatio("BM_PdfAllPages", 2, "BM_PlainPdfAllPages");
  reporter.requireCpuRatio("BM_PdfAllPages", 2, "BM_PlainPdfAllPages");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("rows: bare fetch %d, report %d%s; PDF pages: plain %d, report %d%s\n", gBareRows,
              gReportRows, gBareRows == gReportRows ? "" : "  (COUNTS DIFFER)", gPlainPdfPages,
              gPdfPages, gPlainPdfPages == gPdfPages ? "" : "  (COUNTS DIFFER)");
  benchmark::Shutdown();
  // Closed as the program closes it at quit, with what reads beside it.
  if (gFixture) gFixture->shell.db->Close();
  // A failed run (a floor whose rows differ) fails the benchmark too.
  if (!Bench::RatioReporter::noRunFailed()) return 1;
  return gBareRows == gReportRows && reporter.goalsMet() ? 0 : 1;
}
