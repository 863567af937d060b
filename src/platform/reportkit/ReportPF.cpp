// The layout engine. Rows are walked once: a change of a group key closes the footers of the
// changed groups (innermost first) and opens their headers again; page headers and footers
// frame every page; a band that does not fit starts a new page. Pages keep only band positions.
#include "platform/reportkit/ReportPF.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include "platform/reportkit/ColumnFit.h"
#include "platform/reportkit/DBWrapper.h"
#include "platform/reportkit/Json.h"
#include "platform/reportkit/TextLines.h"

namespace ReportKit {

ReportPF::ReportPF(std::shared_ptr<DBWrapper> wrapper, const QJsonObject& json)
    : oDBWrapper(std::move(wrapper)), mTemplate(Template::fromJson(json)) {}

// Runs the detail band's query. The flag is set first, so an early return or a failed query still
// counts as fetched and is not tried again by later calls; on an early return mRows is an empty
// table, never null.
void ReportPF::fetchRows(DBWrapper* wrapper) {
  mFetched = true;
  mRows = std::make_shared<DataTable>();
  const int detail = mTemplate->detailBand();
  if (detail < 0 || !wrapper) return;
  const QueryDef* q = mTemplate->query(mTemplate->bands[size_t(detail)].query);
  if (!q) return;
  mRows = wrapper->run(*q);
  mError = wrapper->lastError();
}

int ReportPF::rowCount() const { return mRows ? mRows->rowCount() : 0; }

QVector<PagePtr> ReportPF::CreateReport(const std::shared_ptr<DBWrapper>& wrapper, void*,
                                        const QVariantMap&, bool) {
  // The wrapper passed in wins over the stored one, but only until rows have been fetched: a later
  // call with another wrapper lays out the same rows again.
  if (!mFetched) fetchRows(wrapper ? wrapper.get() : oDBWrapper.get());
  return layout();
}

DocumentPtr ReportPF::CreateDocument(const std::shared_ptr<DBWrapper>& wrapper) {
  if (!mFetched) fetchRows(wrapper ? wrapper.get() : oDBWrapper.get());
  const DocumentPtr doc = startLayout();
  doc->complete();
  return doc;
}

namespace {

// One grouping key with the indexes of its header and footer bands, in template order. A column
// still -1 after begin() means the rows have no such field.
struct Level {
  QString field;
  int column = -1;
  std::vector<int> headers;
  std::vector<int> footers;
};

// A resumable single pass over the rows: begin() sorts the bands and opens page 1, layRow() runs
// per row, end() closes what is open. The position lives in members, so produce() can stop between
// rows and carry on later.
class Engine : public PageProducer {
 public:
  Engine(std::shared_ptr<const Template> tmpl, std::shared_ptr<const DataTable> rows,
         const LayoutOptions& options, std::shared_ptr<LayoutData> data)
      : keep(std::move(tmpl)),
        t(*keep),
        rows(std::move(rows)),
        options(options),
        data(std::move(data)) {}

  // Lays out row after row; a page goes out once the next one starts (or the report ends).
  bool produce(std::vector<PagePtr>& out, const std::function<bool()>& enough) override {
    if (phase == Phase::Done) return true;
    sink = &out;
    const size_t before = out.size();
    if (phase == Phase::Start) begin();
    while (row < rowsToWalk) {
      layRow(row++);
      // Asked only between rows, and only once this call has delivered a page, so an unfinished
      // call never comes back empty-handed. The row index has already advanced, so the next call
      // lays no row twice.
      if (out.size() > before && enough && enough()) {
        sink = nullptr;
        return false;
      }
    }
    end();
    sink = nullptr;
    return true;
  }

 private:
  enum class Phase { Start, Rows, Done };

  void begin() {
    phase = Phase::Rows;
    top = t.marginTop;
    bottom = t.pageHeight - t.marginBottom;
    // Template order decides nesting: the first visible group band naming a field creates its
    // level, and earlier levels are the outer ones.
    for (size_t b = 0; b < t.bands.size(); ++b) {
      const BandDef& band = t.bands[b];
      if (!band.visible) continue;
      switch (band.type) {
        case BandType::PageHeader:
          pageHeaders.push_back(int(b));
          break;
        case BandType::PageFooter:
          pageFooters.push_back(int(b));
          footerHeight += heightOf(int(b), -1);
          break;
        case BandType::ReportHeader:
          reportHeaders.push_back(int(b));
          break;
        case BandType::ReportFooter:
          reportFooters.push_back(int(b));
          break;
        case BandType::GroupHeader:
          levelFor(band.groupBy).headers.push_back(int(b));
          break;
        case BandType::GroupFooter:
          levelFor(band.groupBy).footers.push_back(int(b));
          break;
        case BandType::Detail:
          if (detail < 0) detail = int(b);
          break;
      }
    }
    n = rows ? rows->rowCount() : 0;
    for (auto& l : levels) l.column = rows ? rows->column(l.field) : -1;
    starts.assign(levels.size(), 0);
    // Without a visible detail band no row is walked and no group opens, yet report headers and
    // footers are still placed.
    rowsToWalk = detail >= 0 ? n : 0;

    newPage(0);
    for (int b : reportHeaders) place(b, 0, {});
  }

  void layRow(int r) {
    // A group changes where its key differs from the key of the row that opened it.
    size_t changed = levels.size();
    // The outermost differing level decides, and all levels inside it restart even if their own
    // key is equal. With levels Region and City, going from North/York to South/York gives changed
    // = 0, so both close and reopen.
    for (size_t l = 0; l < levels.size(); ++l) {
      if (r == 0 || !sameKey(l, r, starts[l])) {
        changed = std::min(changed, l);
        break;
      }
    }
    // Must run before starts is overwritten below, since the footers sum from the old start. A
    // group opened at row 3 that changes at row 7 closes with (3, 7), summing rows 3 to 6.
    if (r > 0 && changed < levels.size())
      for (size_t l = levels.size(); l-- > changed;) closeLevel(l, starts[l], r);
    if (r == 0) changed = 0;
    for (size_t l = changed; l < levels.size(); ++l) {
      starts[l] = r;
      for (int b : levels[l].headers) place(b, r, {});
    }
    currentRow = r;
    // The count runs through the whole report and is not reset by a group or page: the first
    // detail row is plain, the second striped.
    const bool striped = options.doubleRows && (detailCount++ % 2 == 1);
    place(detail, r, {}, striped);
  }

  void end() {
    if (rowsToWalk > 0)
      for (size_t l = levels.size(); l-- > 0;) closeLevel(l, starts[l], n);
    for (int b : reportFooters) place(b, std::max(0, n - 1), sumsOf(b, 0, n));
    finishPage();
    // The total is known only after the last page is finished; it goes into the data object every
    // page was constructed with.
    data->pageCount = pageNumber;
    phase = Phase::Done;
  }

  // Field names match without regard to case. The reference points into the vector, so use it
  // before the next call, which may move the levels.
  Level& levelFor(const QString& field) {
    for (auto& l : levels)
      if (l.field.compare(field, Qt::CaseInsensitive) == 0) return l;
    levels.push_back({field, -1, {}, {}});
    return levels.back();
  }

  bool sameKey(size_t level, int row, int other) const {
    // A level without a column never changes: it opens at the first row and closes after the last.
    if (!rows || levels[level].column < 0) return true;
    return rows->sameValue(row, other, levels[level].column);
  }

  void closeLevel(size_t l, int start, int end) {
    // The end is exclusive, so a footer shows the fields of its group's last row, while a header
    // shows those of the first.
    for (int b : levels[l].footers) place(b, end - 1, sumsOf(b, start, end));
  }

  std::vector<double> sumsOf(int b, int start, int end) const {
    const BandDef& band = t.bands[size_t(b)];
    // One entry per item of the band, in the same order; items that are not sums, or whose field
    // has no column, keep 0.
    std::vector<double> sums(band.items.size(), 0.0);
    if (!rows) return sums;
    for (size_t i = 0; i < band.items.size(); ++i) {
      const ItemDef& item = band.items[i];
      if (item.aggregate.compare(QLatin1String("sum"), Qt::CaseInsensitive) != 0) continue;
      const int c = rows->column(item.fieldName);
      if (c < 0) continue;
      double s = 0;
      for (int r = start; r < end; ++r) s += rows->number(r, c);
      sums[i] = s;
    }
    return sums;
  }

  double heightOf(int b, int row) const {
    const BandDef& band = t.bands[size_t(b)];
    double h = band.height;
    // Without a set height the band reaches down to its lowest item, hidden ones included. Growing
    // can only add to this: an item at y 2 with three lines of step 12 needs 38, so a band of 20
    // becomes 38.
    if (h <= 0)
      for (const auto& item : band.items) h = std::max(h, item.position.bottom());
    if (band.grow && rows) {
      for (size_t i = 0; i < band.items.size(); ++i) {
        const ItemDef& item = band.items[i];
        if (!item.wrapLines || !item.visible) continue;
        const QRectF at = data->position(b, i);
        QString text = item.kind == ItemKind::Text
                           ? item.data
                           : fieldText(rows->value(row, rows->column(item.fieldName)), item.format);
        if (text.isEmpty()) continue;
        // The lines the renderers set, whatever their scale.
        const qsizetype lines = WrappedLines(text, *item.style, at.width()).size();
        h = std::max(h, at.y() + double(lines) * LineStep(*item.style));
      }
    }
    return h;
  }

  void newPage(int row) {
    current = std::make_shared<Page>(data, ++pageNumber, t.pageWidth, t.pageHeight);
    pageStartRow = row;
    y = top;
    // Page headers are added directly, not through place(), which could itself ask for a new page.
    for (int b : pageHeaders) {
      const double h = heightOf(b, row);
      current->addInstance({b, row, y, h, false, {}});
      y += h;
    }
    contentStart = y;
  }

  void finishPage() {
    double fy = bottom - footerHeight;
    for (int b : pageFooters) {
      const double h = heightOf(b, pageStartRow);
      current->addInstance({b, std::max(0, currentRow), fy, h, false, {}});
      fy += h;
    }
    if (sink) sink->push_back(std::move(current));
    current.reset();
  }

  void place(int b, int row, std::vector<double> sums, bool striped = false) {
    if (b < 0) return;
    const BandDef& band = t.bands[size_t(b)];
    const double h = heightOf(b, row);
    // A page with nothing below its headers takes the band whatever its height or break setting;
    // breaking there would only leave an empty page behind.
    const bool hasContent = y > contentStart;
    // With bottom 800 and footers of 40 the limit is 760: a band of 20 at y 740 just fits, at y
    // 741 it moves to the next page.
    if (hasContent && (band.pageBreakBefore || y + h > bottom - footerHeight)) {
      finishPage();
      newPage(row);
    }
    current->addInstance({b, row, y, h, striped, std::move(sums)});
    y += h;
  }

  // Declared before t, which is bound to *keep: members are initialised in declaration order, and
  // this pointer keeps the template alive for t.
  std::shared_ptr<const Template> keep;
  const Template& t;
  std::shared_ptr<const DataTable> rows;
  LayoutOptions options;
  std::shared_ptr<LayoutData> data;
  std::vector<int> pageHeaders, pageFooters, reportHeaders, reportFooters;
  std::vector<Level> levels;
  int detail = -1;
  double footerHeight = 0, top = 0, bottom = 0, y = 0, contentStart = 0;
  PagePtr current;
  // Borrowed from the caller of produce() and cleared before it returns.
  std::vector<PagePtr>* sink = nullptr;
  int pageNumber = 0, pageStartRow = 0, currentRow = 0, detailCount = 0;
  Phase phase = Phase::Start;
  int n = 0, row = 0, rowsToWalk = 0;
  std::vector<int> starts;
};

}  // namespace

DocumentPtr ReportPF::startLayout() const {
  if (mTemplate->bands.empty()) return std::make_shared<Document>();
  auto data = std::make_shared<LayoutData>();
  data->tmpl = mTemplate;
  data->rows = mRows;
  // Fitted once against all the rows before any page is laid, so columns stand alike on every
  // page; the engine's heightOf() wraps text at these widths.
  data->positions = fittedHeights(*mTemplate, fittedPositions(*mTemplate, mRows.get()));
  return std::make_shared<Document>(std::make_unique<Engine>(mTemplate, mRows, options, data));
}

QVector<PagePtr> ReportPF::layout() const {
  const DocumentPtr doc = startLayout();
  QVector<PagePtr> pages;
  pages.reserve(doc->PageCount());
  for (int i = 0; i < doc->PageCount(); ++i) pages.push_back(doc->Page(i));
  return pages;
}

QString dumpPages(const QVector<PagePtr>& pages) {
  QString out;
  auto num = [](double v) { return QString::number(v, 'f', 1); };
  for (const auto& page : pages) {
    out += QStringLiteral("page %1 %2x%3\n")
               .arg(page->number())
               .arg(num(page->Width()), num(page->Height()));
    for (const auto& g : page->groups()) {
      out += QStringLiteral("  band %1 %2 y=%3 h=%4%5\n")
                 .arg(g->bandTemplateIndex, bandTypeName(g->bandType), num(g->rect.y()),
                      num(g->rect.height()), g->striped ? QStringLiteral(" striped") : QString());
      for (const auto& item : g->Items) {
        if (!item->visible) continue;
        const QRectF& r = item->rect;
        QString text;
        if (auto* t = dynamic_cast<TextItem*>(item.get())) text = t->Text;
        // All values go in through one arg() call, so a text that itself contains "%2" is printed
        // as it is and not substituted again.
        out += QStringLiteral("    %1 [%2,%3,%4,%5] \"%6\"\n")
                   .arg(item->uid, num(r.x()), num(r.y()), num(r.width()), num(r.height()), text);
      }
    }
  }
  return out;
}

}  // namespace ReportKit
