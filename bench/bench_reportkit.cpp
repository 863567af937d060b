// The report kit with a 100,000-row detail report over a staging table: the rows read and the
// first page laid out and drawn as the preview shows it, every page laid out, and the PDF of the
// first 100 pages, next to a bare fetch of the same rows from the staging table (a raw sqlite3
// step loop, its row count checked). The ratios to the fetch are printed at the end.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QImage>
#include <QRandomGenerator>
#include <map>

#include "platform/reportkit/ReportKit.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "support/BenchSupport.h"
#include "support/RatioReporter.h"

namespace {

constexpr int kRows = 100000;
const QString kSelect = QStringLiteral(
    "SELECT DateDisplay, Type, Category, Payee, Memo, AccountName, CheckNumber, Amount "
    "FROM CashFlowDetail ORDER BY Type, Category, DateValue, Payee");

Platform::SQLiteDatabase& staging() {
  static Platform::SQLiteDatabase* db = [] {
    auto* d = new Platform::SQLiteDatabase;
    d->setDatabaseFile(Bench::scratchFolder() + QStringLiteral("/ReportStaging.sqlite"));
    d->CreateDatabaseFile();
    d->SQLExecute(QStringLiteral(
        "CREATE TABLE CashFlowDetail (DateDisplay TEXT, DateValue TEXT, Type TEXT, Category TEXT, "
        "Payee TEXT, Memo TEXT, AccountName TEXT, CheckNumber TEXT, Amount DOUBLE)"));
    static const char* payees[] = {"Acme Groceries", "City Power", "Corner Cafe",
                                   "Northwind Fuel", "Paycheck",   "Rent",
                                   "Hardware Barn",  "Book Nook"};
    static const char* categories[] = {"Groceries", "Utilities", "Dining", "Auto",   "Salary",
                                       "Housing",   "Home",      "Books",  "Health", "Travel"};
    QRandomGenerator random(20250101);
    d->BeginTransaction();
    const QDate first(2015, 1, 1);
    for (int i = 0; i < kRows; ++i) {
      const QDate date = first.addDays(random.bounded(3650));
      const bool income = random.bounded(5) == 0;
      d->SQLExecute(QStringLiteral("INSERT INTO CashFlowDetail VALUES (?,?,?,?,?,?,?,?,?)"),
                    {date.toString(QStringLiteral("MM/dd/yyyy")), date.toString(Qt::ISODate),
                     income ? QStringLiteral("Income") : QStringLiteral("Expense"),
                     QString::fromLatin1(categories[random.bounded(10)]),
                     QString::fromLatin1(payees[random.bounded(8)]),
                     random.bounded(4) == 0 ? QStringLiteral("memo %1").arg(i) : QString(),
                     QStringLiteral("Checking"),
                     random.bounded(3) == 0 ? QString::number(1000 + i) : QString(),
                     (income ? 1 : -1) * (random.bounded(100000) + 1) / 100.0});
    }
    d->Commit();
    return d;
  }();
  return *db;
}

// A landscape detail report: page header with captions, groups by type and category with a
// category subtotal, detail rows, a page footer with the page tokens.
QJsonObject detailTemplate() {
  auto field = [](const char* uid, const char* column, double left, double width,
                  bool right = false) {
    QJsonObject o{{"uid", uid},
                  {"type", "field"},
                  {"FieldName", QStringLiteral("CashFlowDetail.") + column},
                  {"position", QJsonArray{left, 0.0, width, 12.0}}};
    if (right) o.insert("Style", QJsonObject{{"TextAlign", "right"}});
    return o;
  };
  auto text = [](const char* uid, const char* data, double left, double width) {
    return QJsonObject{{"uid", uid},
                       {"type", "text"},
                       {"data", data},
                       {"position", QJsonArray{left, 0.0, width, 12.0}}};
  };
  QJsonObject amount = field("Amount1", "Amount", 680, 76, true);
  amount.insert("format", "-#,.00");
  QJsonObject subtotal = amount;
  subtotal.insert("uid", "Subtotal");
  subtotal.insert("aggregate", "sum");
  QJsonArray bands{
      QJsonObject{
          {"index", 0},
          {"type", "PageHeader"},
          {"height", 34.0},
          {"Items",
           QJsonArray{text("Title", "Income vs. Expense Detail", 36, 400),
                      text("Date", "Date", 36, 70), text("Payee", "Payee", 110, 150),
                      text("Memo", "Memo", 265, 160), text("Account", "Account", 430, 120),
                      text("Num", "Num", 555, 60), text("AmountCaption", "Amount", 680, 76)}}},
      QJsonObject{
          {"index", 1},
          {"type", "Detail"},
          {"query", "Rows"},
          {"height", 13.0},
          {"Items",
           QJsonArray{field("Date1", "DateDisplay", 36, 70), field("Payee1", "Payee", 110, 150),
                      field("Memo1", "Memo", 265, 160), field("Account1", "AccountName", 430, 120),
                      field("Num1", "CheckNumber", 555, 60), amount}}},
      QJsonObject{{"index", 2},
                  {"type", "GroupHeader"},
                  {"groupBy", "CashFlowDetail.Type"},
                  {"height", 16.0},
                  {"Items", QJsonArray{field("Type1", "Type", 36, 200)}}},
      QJsonObject{{"index", 3},
                  {"type", "GroupHeader"},
                  {"groupBy", "CashFlowDetail.Category"},
                  {"height", 14.0},
                  {"Items", QJsonArray{field("Category1", "Category", 46, 200)}}},
      QJsonObject{{"index", 4},
                  {"type", "GroupFooter"},
                  {"groupBy", "CashFlowDetail.Category"},
                  {"height", 14.0},
                  {"Items", QJsonArray{subtotal}}},
      QJsonObject{{"index", 5},
                  {"type", "PageFooter"},
                  {"height", 14.0},
                  {"Items", QJsonArray{text("PageNo", "Page [Page] of [Pages]", 36, 200)}}}};
  // The detail band precedes the group bands in the template; group nesting follows array order.
  return QJsonObject{
      {"Report", QJsonObject{{"Page", QJsonObject{{"Width", 792.0},
                                                  {"Height", 612.0},
                                                  {"Margins", QJsonArray{36.0, 36.0, 36.0, 36.0}}}},
                             {"Style", QJsonObject{{"TextFont", "Arial"}, {"TextSize", "9"}}}}},
      {"Database", QJsonObject{{"Queries", QJsonArray{QJsonObject{{"Name", "Rows"},
                                                                  {"Table", "CashFlowDetail"},
                                                                  {"SQL", kSelect}}}}}},
      {"Bands", bands}};
}

std::shared_ptr<ReportKit::DBWrapper> wrapper() {
  auto w = std::make_shared<ReportKit::DBWrapper>(QStringLiteral("sqlite"));
  w->SQLiteDB(&staging());
  return w;
}

// A raw step loop over the same rows and columns the report reads.
void BM_BareFetch(benchmark::State& state) {
  sqlite3* db = staging().handle();
  const QByteArray sql = kSelect.toUtf8();
  int rows = 0;
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(st); ++c)
        benchmark::DoNotOptimize(sqlite3_column_text(st, c));
      ++rows;
    }
    sqlite3_finalize(st);
  }
  if (rows != kRows) state.SkipWithError("the fetch did not give every row");
  state.counters["rows"] = rows;
}
BENCHMARK(BM_BareFetch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void paintFirstPage(const ReportKit::Document& doc, QImage& image) {
  image.fill(Qt::white);
  QPainter p(&image);
  ReportKit::GraphicsRenderer renderer(p);
  doc.laidOutPage(0)->Render(renderer, ReportKit::View{0, 0, image.width(), image.height(), 1.25});
}

// What the preview waits for before it shows the report: the rows read, the first page laid
// out and drawn.
void BM_FirstPage(benchmark::State& state) {
  const QJsonObject json = detailTemplate();
  auto w = wrapper();
  QImage image(int(792 * 1.25), int(612 * 1.25), QImage::Format_ARGB32_Premultiplied);
  int rows = 0;
  for (auto _ : state) {
    ReportKit::ReportPF report(w, json);
    report.fetchRows(w.get());
    auto doc = report.startLayout();
    doc->layOutMore([] { return true; });
    paintFirstPage(*doc, image);
    rows = report.rowCount();
  }
  if (rows != kRows) state.SkipWithError("the report did not read every row");
  state.counters["rows"] = rows;
}
BENCHMARK(BM_FirstPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Every page laid out (what printing and PDF wait for before the first sheet).
void BM_LayoutAllPages(benchmark::State& state) {
  const QJsonObject json = detailTemplate();
  auto w = wrapper();
  int pages = 0;
  for (auto _ : state) {
    ReportKit::ReportPF report(w, json);
    pages = report.CreateDocument()->PageCount();
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_LayoutAllPages)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

void BM_PdfFirst100Pages(benchmark::State& state) {
  ReportKit::ReportPF report(wrapper(), detailTemplate());
  auto all = report.CreateDocument();
  ReportKit::Document first;
  for (int i = 0; i < 100 && i < all->PageCount(); ++i) first.AppendPage(all->Page(i));
  const QString file = Bench::scratchFolder() + QStringLiteral("/first100.pdf");
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReportKit::SaveDocumentAsPDF(first, file));
    for (int i = 0; i < first.PageCount(); ++i) first.Page(i)->release();
  }
  state.SetItemsProcessed(state.iterations() * first.PageCount());
}
BENCHMARK(BM_PdfFirst100Pages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  QApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_BareFetch", "Ratios to a bare fetch of the same " +
                                                    std::to_string(kRows) +
                                                    " rows from the staging table (goal: the "
                                                    "first page at most 2x):");
  reporter.requireRatio("BM_FirstPage", 2);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // A failed run (a floor whose rows differ) fails the benchmark.
  return Bench::RatioReporter::noRunFailed() && reporter.goalsMet() ? 0 : 1;
}
