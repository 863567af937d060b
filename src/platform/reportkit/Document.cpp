// Pages build their rows and items from the row snapshot on first use.
#include "platform/reportkit/Document.h"

#include "platform/format/NumberFormat.h"
#include "platform/reportkit/DBWrapper.h"
#include "platform/reportkit/Images.h"
#include "platform/reportkit/Renderer.h"
#include "platform/services/Yield.h"

namespace ReportKit {

// Turns the band instances placed on each page into drawable items and feeds them to a renderer.
// Drawing and hit testing both reach a page's rows through groups(), which builds them once and
// keeps them until release(). Each item hands itself to the renderer call for its kind, and a
// plain Item draws nothing. A document draws on its producer for further pages; when the producer
// reports the end it is dropped, and pages already built get their page tokens rewritten from the
// shared page count.
void Item::Render(IRenderer&, const View&) {}
void TextItem::Render(IRenderer& renderer, const View& view) { renderer.PlainText(*this, view); }
void ImageItem::Render(IRenderer& renderer, const View& view) { renderer.Image(*this, view); }
void ShapeItem::Render(IRenderer& renderer, const View& view) { renderer.Shape(*this, view); }

void GroupItem::Render(IRenderer& renderer, const View& view) {
  // The stripe goes first so that the row's items are drawn over it.
  if (striped) renderer.Stripe(*this, view);
  for (auto& item : Items)
    if (item->visible) item->Render(renderer, view);
}

TextItem* GroupItem::textItem(const QString& fieldName) const {
  // The cast passes over pictures and shapes even if they carry the field name. The pointer
  // returned belongs to the group and dies with it.
  for (const auto& item : Items)
    if (auto* t = dynamic_cast<TextItem*>(item.get());
        t && t->FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
      return t;
  return nullptr;
}

QString fieldText(const QVariant& value, const QString& format) {
  switch (value.typeId()) {
    case QMetaType::UnknownType:
      return {};
    case QMetaType::LongLong:
    case QMetaType::Int:
      if (!format.isEmpty()) return Platform::formatNumber(double(value.toLongLong()), format);
      return QString::number(value.toLongLong());
    case QMetaType::Double:
      if (!format.isEmpty()) return Platform::formatNumber(value.toDouble(), format);
      // The shortest form is the fewest digits that read back as the same double, so 0.1 shows as
      // 0.1 without a tail of rounding digits.
      return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
      return value.toString();
  }
}

QRectF LayoutData::position(int band, size_t item) const {
  if (band >= 0 && size_t(band) < positions.size() && item < positions[size_t(band)].size())
    return positions[size_t(band)][item];
  // Only the fitted positions are range-checked. This fallback indexes the template directly, so
  // band and item must exist there.
  return tmpl->bands[size_t(band)].items[item].position;
}

Page::Page(std::shared_ptr<const LayoutData> data, int number, double width, double height)
    : mData(std::move(data)), mNumber(number), mWidth(width), mHeight(height) {}

namespace {

// Until the layout has ended the count is not known: the page shows an ellipsis for it.
QString withPageTokens(QString text, int page, int pages) {
  if (!text.contains(QLatin1Char('['))) return text;
  // The closing bracket is part of each marker, so "[Page]" cannot match inside "[Pages]". On page
  // 2 with no count yet, "[Page]/[Pages]" becomes "2/…".
  text.replace(QLatin1String("[Page]"), QString::number(page));
  text.replace(QLatin1String("[Pages]"),
               pages > 0 ? QString::number(pages) : QStringLiteral("\u2026"));
  return text;
}

}  // namespace

void Page::build() const {
  // Set before the early return, so a page without a template counts as built and stays empty.
  mBuilt = true;
  mGroups.clear();
  if (!mData || !mData->tmpl) return;
  const Template& t = *mData->tmpl;
  const DataTable* rows = mData->rows.get();
  mGroups.reserve(mInstances.size());
  for (const auto& inst : mInstances) {
    const BandDef& band = t.bands[size_t(inst.band)];
    auto g = std::make_unique<GroupItem>();
    g->bandIndex = inst.band;
    g->bandTemplateIndex = band.index;
    g->bandType = band.type;
    g->row = inst.row;
    g->striped = inst.striped;
    g->rect = QRectF(0, inst.y, mWidth, inst.height);
    // Styles are plain pointers into the template, which the page keeps alive through mData.
    g->style = band.style.get();
    g->uid = band.index;
    g->Items.reserve(band.items.size());
    for (size_t i = 0; i < band.items.size(); ++i) {
      const ItemDef& def = band.items[i];
      std::unique_ptr<Item> item;
      switch (def.kind) {
        case ItemKind::Text:
        case ItemKind::Field: {
          auto text = std::make_unique<TextItem>();
          text->WrapLines = def.wrapLines;
          if (def.kind == ItemKind::Text) {
            text->Text = withPageTokens(def.data, mNumber, mData->pageCount);
          } else if (!def.aggregate.isEmpty()) {
            // The sums run parallel to the band's items, so the item's index finds its sum; an
            // instance with a shorter list shows 0.
            const double sum = i < inst.sums.size() ? inst.sums[i] : 0.0;
            text->Text = fieldText(sum, def.format);
          } else if (rows) {
            text->Text = fieldText(rows->value(inst.row, rows->column(def.fieldName)), def.format);
          }
          item = std::move(text);
          break;
        }
        case ItemKind::Image: {
          auto image = std::make_unique<ImageItem>();
          image->picture = RIR_PrintKit::ResolveImage(def.picture);
          image->fit = def.fitPicture;
          item = std::move(image);
          break;
        }
        default:
          item = std::make_unique<ShapeItem>();
      }
      item->uid = def.uid;
      item->kind = def.kind;
      item->FieldName = def.fieldName;
      item->visible = def.visible;
      item->style = def.style.get();
      // The group lives on the heap, so this back pointer stays right when its unique_ptr moves
      // into mGroups below.
      item->group = g.get();
      const QRectF at = mData->position(inst.band, i);
      // Item positions are relative to the band, rects to the page: an item at 4 in a band at 100
      // stands at 104. If that band grew to 40, its wrapped items get a height of at least 36.
      item->rect = QRectF(at.x(), inst.y + at.y(), at.width(), at.height());
      // A growing band's wrapped text takes the band's height.
      if (band.grow && def.wrapLines)
        item->rect.setHeight(std::max(item->rect.height(), inst.height - at.y()));
      g->Items.push_back(std::move(item));
    }
    mGroups.push_back(std::move(g));
  }
}

void Page::refreshPageTokens() const {
  // An unbuilt page needs nothing here, since build() reads the page count when it runs.
  if (!mBuilt || !mData || !mData->tmpl) return;
  const Template& t = *mData->tmpl;
  for (const auto& g : mGroups) {
    const BandDef& band = t.bands[size_t(g->bandIndex)];
    // build() adds one item per definition in the same order, so one index serves both lists.
    for (size_t i = 0; i < band.items.size() && i < g->Items.size(); ++i) {
      const ItemDef& def = band.items[i];
      // The text is made anew from the definition, because the shown text no longer holds the
      // marker once the ellipsis has replaced it.
      if (def.kind != ItemKind::Text || !def.data.contains(QLatin1Char('['))) continue;
      if (auto* text = dynamic_cast<TextItem*>(g->Items[i].get()))
        text->Text = withPageTokens(def.data, mNumber, mData->pageCount);
    }
  }
}

const std::vector<std::unique_ptr<GroupItem>>& Page::groups() const {
  if (!mBuilt) build();
  return mGroups;
}

void Page::Render(IRenderer& renderer, const View& view) const {
  for (const auto& g : groups()) g->Render(renderer, view);
}

GroupItem* Page::groupAt(const QPointF& p) const {
  const auto& gs = groups();
  // Searched from the last band back, so where rects overlap or share an edge the one added later
  // wins.
  for (auto it = gs.rbegin(); it != gs.rend(); ++it)
    if ((*it)->rect.contains(p)) return it->get();
  return nullptr;
}

Item* Page::itemAt(const QPointF& p) const {
  GroupItem* g = groupAt(p);
  if (!g) return nullptr;
  // Only the band found above is searched; an item of another band that reaches under the point is
  // not returned.
  for (auto it = g->Items.rbegin(); it != g->Items.rend(); ++it)
    if ((*it)->visible && (*it)->rect.contains(p)) return it->get();
  return nullptr;
}

bool Document::layOutMore(const std::function<bool()>& enough) const {
  if (!mProducer) return true;
  const bool done = mProducer->produce(mPages, enough);
  // The producer is gone before the listener runs, so the listener already sees isComplete() as
  // true.
  if (done) finished();
  if (mGrowth) mGrowth();
  return done;
}

void Document::complete() const {
  if (!mProducer) return;
  // The empty function gives the producer no point to stop at, so all remaining pages come in this
  // one call.
  mProducer->produce(mPages, {});
  finished();
  if (mGrowth) mGrowth();
}

// Items keep their addresses: a handler holding one while the layout ends still holds it.
void Document::finished() const {
  mProducer.reset();
  for (const auto& page : mPages) page->refreshPageTokens();
}

void Document::Render(IRenderer& renderer, const View& view) const { Render(renderer, view, {}); }

bool Document::Render(IRenderer& renderer, const View& view,
                      const std::function<bool(int done, int pages)>& drawn) const {
  // Finishing the layout first makes the page total passed to drawn final from the first call on.
  complete();
  renderer.BeginDocument();
  const int pages = int(mPages.size());
  int done = 0;
  for (const auto& page : mPages) {
    // Pages built only for this output drop their items again, so a long report stays small.
    const bool built = page->isBuilt();
    renderer.BeginPage(*page);
    page->Render(renderer, view);
    renderer.EndPage();
    if (!built) page->release();
    Platform::yieldToBackground();
    // With three pages drawn gets (1, 3), (2, 3), (3, 3). False after the last page still skips
    // EndDocument and makes the result false.
    if (drawn && !drawn(++done, pages)) return false;
  }
  renderer.EndDocument();
  return true;
}

}  // namespace ReportKit
