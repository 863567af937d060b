// The report kit with a 100,000-row detail report over a staging table: the rows read and the
// first page laid out and drawn as the preview shows it, every page laid out, and the PDF of the
// first 100 pages, next to a bare fetch of the same rows from the staging table (a raw sqlite3
// step loop, its row count checked). The ratios to the fetch are printed at the end.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/reportkit/ReportKit.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "support/BenchSupport.h"
#include "support/RatioReporter.h"

namespace {

// Sets how many rows staging() inserts and the count the row checks in the benchmarks compare
// against, so both sides of each ratio work on the same amount of data.
constexpr int kRows = 100000;
// The layout code addresses these columns by position: 1 is Type, 2 Category, 7 Amount. Sorting by
// Type and Category first keeps each group's rows together, which the single-pass grouping in
// plainLayout depends on. DateValue holds ISO text, so sorting it as text is chronological;
// DateDisplay, month first, would not sort that way.
const QString kSelect = QStringLiteral(
    "SELECT DateDisplay, Type, Category, Payee, Memo, AccountName, CheckNumber, Amount "
    "FROM CashFlowDetail ORDER BY Type, Category, DateValue, Payee");

// Builds and fills the table on the first call; later calls return the same open database. The
// object is never deleted, so the raw pointer that wrapper() hands out stays valid until the
// process ends.
Platform::SQLiteDatabase& staging() {
  static Platform::SQLiteDatabase* db = [] {
    auto* d = new Platform::SQLiteDatabase;
    d->setDatabaseFile(Bench::scratchFolder() + QStringLiteral("/ReportStaging.sqlite"));
    d->CreateDatabaseFile();
    d->SQLExecute(QStringLiteral(
        "CREATE TABLE CashFlowDetail (DateDisplay TEXT, DateValue TEXT, Type TEXT, Category TEXT, "
        "Payee TEXT, Memo TEXT, AccountName TEXT, CheckNumber TEXT, Amount DOUBLE)"));
    // Eight payees here and ten categories below; the bounded(8) and bounded(10) draws index them
    // directly, so an array and its bound must change together.
    static const char* payees[] = {"Acme Groceries", "City Power", "Corner Cafe",
                                   "Northwind Fuel", "Paycheck",   "Rent",
                                   "Hardware Barn",  "Book Nook"};
    static const char* categories[] = {"Groceries", "Utilities", "Dining", "Auto",   "Salary",
                                       "Housing",   "Home",      "Books",  "Health", "Travel"};
    // The fixed seed gives the same rows on every run. The draws are taken in a set order per row,
    // so adding or moving one changes all the data after it.
    QRandomGenerator random(20250101);
    // One transaction around the inserts; without it SQLite would commit each of the 100,000 rows
    // on its own.
    d->BeginTransaction();
    const QDate first(2015, 1, 1);
    for (int i = 0; i < kRows; ++i) {
      // The offset runs from 0 to 3649 days, so dates fall between 2015-01-01 and 2024-12-28.
      const QDate date = first.addDays(random.bounded(3650));
      const bool income = random.bounded(5) == 0;
      // Amounts run from 0.01 to 1000.00 and are never zero: a draw of 12344 on an expense row
      // becomes -1 * 12345 / 100.0 = -123.45. About three memos in four and two check numbers in
      // three stay empty, so the layouts meet blank cells too.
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
  // Position is left, top, width, height in points, with the top counted from the band's own top
  // edge. The column is qualified with the table name, as the groupBy entries are.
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
  // QJsonObject copies by value, so the subtotal keeps the amount's column, place and format while
  // its new uid and aggregate leave the detail field untouched.
  QJsonObject subtotal = amount;
  subtotal.insert("uid", "Subtotal");
  subtotal.insert("aggregate", "sum");
  // The plain side repeats these numbers by hand: the heights in heightOf, kHeader and kFooter,
  // the left edges in BM_PlainPdfFirst100Pages. A change here has to be made there as well, or the
  // two sides no longer do the same work. The Detail band's index 1 is also what
  // BM_PdfFirst100Pages counts rows by.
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

// Each call makes a new wrapper, but they all point at the one staging database.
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
    // Prepared inside the loop, so each pass pays for compiling the statement and, the table
    // having no index, for sorting the rows.
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      // Asking for the text makes SQLite produce each value, including the conversion of the
      // Amount number; DoNotOptimize keeps the compiler from dropping the reads.
      for (int c = 0; c < sqlite3_column_count(st); ++c)
        benchmark::DoNotOptimize(sqlite3_column_text(st, c));
      ++rows;
    }
    sqlite3_finalize(st);
  }
  // The step loop ends on an error just as it does at the last row, so the count is what tells a
  // full fetch from a broken one.
  if (rows != kRows) state.SkipWithError("the fetch did not give every row");
  state.counters["rows"] = rows;
}
BENCHMARK(BM_BareFetch)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// Page 0 must be laid out before this is called. The image is reused between passes, so it is
// cleared first. At scale 1.25 the 792 x 612 point page fills exactly 990 x 765 pixels.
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
    // The report is built anew in each pass, so no pass can draw on rows an earlier report has
    // read; the template and the wrapper are made once, outside the timing.
    ReportKit::ReportPF report(w, json);
    report.fetchRows(w.get());
    auto doc = report.startLayout();
    // The callback answers true whenever it is asked. Only page 0 is drawn afterwards, so that
    // page has to be ready when this returns.
    doc->layOutMore([] { return true; });
    paintFirstPage(*doc, image);
    rows = report.rowCount();
  }
  if (rows != kRows) state.SkipWithError("the report did not read every row");
  state.counters["rows"] = rows;
}
BENCHMARK(BM_FirstPage)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// Set by BM_LayoutAllPages and BM_PlainLayoutAllPages and compared in main. Each stays 0 until its
// benchmark has run, so a filter that runs just one of the two makes the counts differ and the
// exit code 1.
int gKitPages = 0, gPlainPages = 0;  // each side's pages

// Every page laid out (what printing and PDF wait for before the first sheet).
void BM_LayoutAllPages(benchmark::State& state) {
  const QJsonObject json = detailTemplate();
  auto w = wrapper();
  int pages = 0, rows = 0;
  for (auto _ : state) {
    ReportKit::ReportPF report(w, json);
    // No separate fetchRows here, unlike in BM_FirstPage: rowCount is read after CreateDocument,
    // which has to have the rows to lay out the pages.
    pages = report.CreateDocument()->PageCount();
    rows = report.rowCount();
  }
  state.counters["rows"] = rows;
  state.counters["pages"] = pages;
  gKitPages = pages;
  if (rows != kRows) state.SkipWithError("the report did not read every row");
}
BENCHMARK(BM_LayoutAllPages)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// ---- The floors: the same rows laid out into the same pages, and the same pages as PDF ----
//
// The rows stepped bare and held as their texts, walked once: a change of type or category
// closes the category's subtotal and opens the headers again, each band standing at the
// template's height (the template grows no band, so no text is measured to lay it out), a band
// that does not fit starting a new page under the page header, above the page footer.

constexpr int kColumns = 8;
// plainLayout never places a PageFooter; the PDF floor draws the footer itself, once per page
// after the page's bands.
enum class Band { PageHeader, Type, Category, Detail, Subtotal, PageFooter };
// One band at its final place; y is the band's top edge. A page header carries the row of the band
// that opened the page, and sum stays 0 except on a subtotal.
struct Placed {
  Band band;
  int row;     // the row it shows
  double y;    // page points
  double sum;  // a subtotal's
};
struct PlainLayout {
  // Every row's cells as the step gives their bytes, one after the other: cell c of row r is
  // text[ends[r * kColumns + c - 1] .. ends[r * kColumns + c]).
  std::string text;
  // End offsets in bytes, kColumns for each row. If the first row starts with a 10-byte date and
  // the 7-byte "Expense", ends begins 10, 17 and cell(0, 1) is bytes 10 to 17. An empty cell
  // repeats the previous end. Row 2, column 3 is entry 2 * 8 + 3 = 19.
  std::vector<size_t> ends;
  // Text becomes a QString only when a cell is drawn, so the layout pass itself pays for no
  // conversion.
  QString cell(int row, int column) const {
    const size_t i = size_t(row) * kColumns + size_t(column);
    const size_t from = i == 0 ? 0 : ends[i - 1];
    return QString::fromUtf8(text.data() + from, qsizetype(ends[i] - from));
  }
  // One number per row, kept beside the text so that the PDF floor can format it to two decimals;
  // its size is also the row count.
  std::vector<double> amounts;
  std::vector<std::vector<Placed>> pages;
};
// In points on the 612-point-high page with 36-point margins. Bands start at 36 + 34 = 70 and must
// end by 576 - 14 = 562, which leaves 492 points, or 37 detail rows of 13 to a page.
constexpr double kTop = 36, kBottom = 612 - 36, kFooter = 14, kHeader = 34;

// Category, Subtotal and PageFooter share the default of 14. These heights decide where pages
// break, and main fails the run if the page count differs from the report's.
double heightOf(Band b) {
  switch (b) {
    case Band::PageHeader:
      return kHeader;
    case Band::Type:
      return 16;
    case Band::Detail:
      return 13;
    default:
      return 14;
  }
}

// Refills out from scratch in one pass over the sorted rows. Clearing keeps the capacity of the
// text, ends and amounts buffers, so repeated passes on the same PlainLayout seldom allocate for
// them again.
void plainLayout(PlainLayout& out) {
  sqlite3* db = staging().handle();
  const QByteArray sql = kSelect.toUtf8();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
  out.text.clear();
  out.ends.clear();
  out.amounts.clear();
  out.pages.clear();
  out.ends.reserve(size_t(kRows) * kColumns);
  out.amounts.reserve(kRows);
  double y = 0;
  int row = -1;
  const auto newPage = [&](int at) {
    out.pages.emplace_back();
    out.pages.back().push_back({Band::PageHeader, at, kTop, 0});
    y = kTop + kHeader;
  };
  // The first test keeps a band on a page that holds nothing but its header, so a new page always
  // receives at least one band. Example: after a type and a category header y is 70 + 16 + 14 =
  // 100; 35 details bring it to 555, and the next would end at 568, past 562, so it opens a new
  // page.
  const auto place = [&](Band b, int at, double sum = 0) {
    const double h = heightOf(b);
    if (y > kTop + kHeader && y + h > kBottom - kFooter) newPage(at);
    out.pages.back().push_back({b, at, y, sum});
    y += h;
  };
  // place appends to the last page, so one has to exist before the first band. An empty result
  // therefore still gives one page, with a header alone.
  newPage(0);
  // Owned copies of the current group's names: the views from bytes() point into SQLite's memory,
  // which the next step may overwrite.
  QByteArray type, category;
  double subtotal = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    ++row;
    const auto bytes = [st](int c) {
      return QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                            sqlite3_column_bytes(st, c));
    };
    const bool newType = row == 0 || bytes(1) != type;
    // A new type starts a new category even when the name is unchanged, because the same category
    // can occur under both Expense and Income.
    const bool newCategory = newType || bytes(2) != category;
    // Closes the old category before the new headers go down and before the sum is reset below. It
    // belongs to row - 1, the last row of that category.
    if (row > 0 && newCategory) place(Band::Subtotal, row - 1, subtotal);
    if (newType) {
      type = bytes(1).toByteArray();
      place(Band::Type, row);
    }
    if (newCategory) {
      category = bytes(2).toByteArray();
      subtotal = 0;
      place(Band::Category, row);
    }
    for (int c = 0; c < kColumns; ++c) {
      const QByteArrayView cell = bytes(c);
      out.text.append(cell.data(), size_t(cell.size()));
      out.ends.push_back(out.text.size());
    }
    const double amount = sqlite3_column_double(st, 7);
    out.amounts.push_back(amount);
    subtotal += amount;
    place(Band::Detail, row);
  }
  // No later row closes the last category, so it is closed here; an empty result has none to
  // close.
  if (row >= 0) place(Band::Subtotal, row, subtotal);
  sqlite3_finalize(st);
}

void BM_PlainLayoutAllPages(benchmark::State& state) {
  PlainLayout layout;
  // Every pass refills the same object, so the counts below describe the last pass.
  for (auto _ : state) plainLayout(layout);
  const int rows = int(layout.amounts.size());
  gPlainPages = int(layout.pages.size());
  state.counters["rows"] = rows;
  state.counters["pages"] = gPlainPages;
  if (rows != kRows) state.SkipWithError("the floor did not lay out every row");
}
BENCHMARK(BM_PlainLayoutAllPages)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The first 100 pages of the report written as PDF.
void BM_PdfFirst100Pages(benchmark::State& state) {
  // Reading the rows and laying out the report happen before the loop, so that only the writing of
  // the PDF is timed.
  ReportKit::ReportPF report(wrapper(), detailTemplate());
  auto all = report.CreateDocument();
  ReportKit::Document first;
  for (int i = 0; i < 100 && i < all->PageCount(); ++i) first.AppendPage(all->Page(i));
  const QString file = Bench::scratchFolder() + QStringLiteral("/first100.pdf");
  for (auto _ : state)
    if (!ReportKit::SaveDocumentAsPDF(first, file)) state.SkipWithError("PDF not written");
  state.counters["pages"] = first.PageCount();
  int rows = 0;
  // Counted from the finished pages, outside the timing. Band 1 is the template's detail band, so
  // this counter compares directly with the rows BM_PlainPdfFirst100Pages counts as it draws.
  for (int i = 0; i < first.PageCount(); ++i)
    for (const auto& instance : first.Page(i)->instances())
      if (instance.band == 1) ++rows;
  state.counters["rows"] = rows;
}
BENCHMARK(BM_PdfFirst100Pages)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// Its floor: the floor's first 100 pages written with a plain QPdfWriter, every cell of every
// band drawn as text where the template places it.
void BM_PlainPdfFirst100Pages(benchmark::State& state) {
  PlainLayout layout;
  // Laid out once before the timing, as the report's document is.
  plainLayout(layout);
  const int pages = std::min<int>(100, int(layout.pages.size()));
  const QString file = Bench::scratchFolder() + QStringLiteral("/plain100.pdf");
  // The total covers the whole layout, not just the pages written, so that the footer's page total
  // does not stop at 100.
  const QString total = QString::number(layout.pages.size());
  // Three parallel arrays, one entry per left-aligned column: entry 2 is the memo, drawn at 265
  // from column 4 of kSelect under the caption "Memo". Amount is drawn apart because it is
  // right-aligned.
  static const double left[] = {36, 110, 265, 430, 555};
  static const int column[] = {0, 3, 4, 5, 6};
  static const char* captions[] = {"Date", "Payee", "Memo", "Account", "Num"};
  // A fixed locale keeps the number texts the same on every machine: -1234.5 is written as
  // -1,234.50.
  const QLocale locale(QLocale::English);
  int rows = 0;
  for (auto _ : state) {
    QPdfWriter writer(file);
    // At 72 dots per inch one painter unit is one point, so the template's coordinates are used
    // unscaled. With the margins at zero, the 36-point margins come from the coordinates alone.
    // Size and margins are set before the painter opens, since that begins the first page.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(792, 612), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    p.setFont(QFont(QStringLiteral("Arial"), 9));
    // drawText takes the baseline while b.y is the band's top, so the ascent is added to each y.
    const double ascent = p.fontMetrics().ascent();
    // Ends the text at x + width: with 680 and 76, amounts line up on 756 whatever their length.
    const auto right = [&](double x, double width, double y, const QString& text) {
      p.drawText(QPointF(x + width - p.fontMetrics().horizontalAdvance(text), y + ascent), text);
    };
    rows = 0;
    for (int page = 0; page < pages; ++page) {
      // The painter already stands on the first page, so a new one is opened only from the second
      // on.
      if (page > 0) writer.newPage();
      for (const Placed& b : layout.pages[size_t(page)]) {
        const auto cell = [&](int c) { return layout.cell(b.row, c); };
        switch (b.band) {
          case Band::PageHeader:
            p.drawText(QPointF(36, b.y + ascent), QStringLiteral("Income vs. Expense Detail"));
            for (int c = 0; c < 5; ++c)
              p.drawText(QPointF(left[c], b.y + ascent), QLatin1String(captions[c]));
            right(680, 76, b.y, QStringLiteral("Amount"));
            break;
          case Band::Type:
            p.drawText(QPointF(36, b.y + ascent), cell(1));
            break;
          case Band::Category:
            p.drawText(QPointF(46, b.y + ascent), cell(2));
            break;
          case Band::Detail:
            ++rows;
            for (int c = 0; c < 5; ++c)
              if (const QString text = cell(column[c]); !text.isEmpty())
                p.drawText(QPointF(left[c], b.y + ascent), text);
            // Formatted from the stored number rather than from SQLite's text of it, which need
            // not have two decimals.
            right(680, 76, b.y, locale.toString(layout.amounts[size_t(b.row)], 'f', 2));
            break;
          case Band::Subtotal:
            right(680, 76, b.y, locale.toString(b.sum, 'f', 2));
            break;
          case Band::PageFooter:
            break;
        }
      }
      p.drawText(QPointF(36, kBottom - kFooter + ascent),
                 QStringLiteral("Page %1 of %2").arg(page + 1).arg(total));
    }
    // Finishes the document within the timed pass, so completing the file counts towards the
    // floor.
    p.end();
  }
  state.counters["pages"] = pages;
  state.counters["rows"] = rows;
}
BENCHMARK(BM_PlainPdfFirst100Pages)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  QApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  // BM_BareFetch is the base for a requireRatio call that names none, as for the first page below;
  // the other two reports name their own plain counterpart.
  Bench::RatioReporter reporter("BM_BareFetch", "Ratios to a bare fetch of the same " +
                                                    std::to_string(kRows) +
                                                    " rows from the staging table (goals: the "
                                                    "first page at most 2x the fetch, every "
                                                    "page and the PDF at most 2x the same pages "
                                                    "done plainly, in wall time and in CPU):");
  reporter.requireRatio("BM_FirstPage", 2);
  reporter.requireCpuRatio("BM_FirstPage", 2, "BM_BareFetch");
  reporter.requireRatio("BM_LayoutAllPages", 2, "BM_PlainLayoutAllPages");
  reporter.requireCpuRatio("BM_LayoutAllPages", 2, "BM_PlainLayoutAllPages");
  reporter.requireRatio("BM_PdfFirst100Pages", 2, "BM_PlainPdfFirst100Pages");
  reporter.requireCpuRatio("BM_PdfFirst100Pages", 2, "BM_PlainPdfFirst100Pages");
  // The page counts compared below are filled in during this call.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("pages: plain %d, report %d%s\n", gPlainPages, gKitPages,
              gPlainPages == gKitPages ? "" : "  (COUNTS DIFFER)");
  benchmark::Shutdown();
  // A failed run (a floor whose rows differ) fails the benchmark, as do pages that differ.
  return Bench::RatioReporter::noRunFailed() && reporter.goalsMet() && gPlainPages == gKitPages
             ? 0
             : 1;
}
