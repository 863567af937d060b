// Reading a template's JSON into its model.
#include "platform/reportkit/Template.h"

#include <QJsonArray>
#include <QLocale>

#include "platform/reportkit/Json.h"

namespace ReportKit {

using Json::boolOf;
using Json::sizeOf;
using Json::textOf;

// Each entry is set only when this JSON object carries it; what stays unset is looked up in the
// parent when it is resolved. The parent is held as a bare pointer, so it must outlive this style.
StyleSet::StyleSet(const QJsonObject& json, const StyleSet* parent) : mParent(parent) {
  quint32 c = 0;
  // A colour that cannot be read leaves the entry unset, so the parent's colour shows through.
  if (Json::colourValueOf(json.value(QLatin1String("TextColor")), &c)) mTextColor = c;
  if (Json::colourValueOf(json.value(QLatin1String("FillColor")), &c)) mFillColor = c;
  if (json.contains(QLatin1String("TextSize"))) {
    // A negative size, including the -1 passed as fallback, counts as not given and inherits; zero
    // is kept as a size.
    const double s = sizeOf(json.value(QLatin1String("TextSize")), -1);
    if (s >= 0) mTextSize = s;
  }
  // From here on the key's presence alone sets the entry, so an empty text also hides the parent's
  // value.
  if (json.contains(QLatin1String("TextAlign")))
    mTextAlign = textOf(json.value(QLatin1String("TextAlign")));
  if (json.contains(QLatin1String("TextFont")))
    mTextFont = textOf(json.value(QLatin1String("TextFont")));
  // An explicit false is stored as a value, which is how an item switches off the bold of its
  // band.
  if (json.contains(QLatin1String("TextBold")))
    mBold = boolOf(json.value(QLatin1String("TextBold")), false);
  if (json.contains(QLatin1String("TextItalic")))
    mItalic = boolOf(json.value(QLatin1String("TextItalic")), false);
  if (json.contains(QLatin1String("TextUnderline")))
    mUnderline = boolOf(json.value(QLatin1String("TextUnderline")), false);
}

// Forms a getter's whole body: walks from this style outwards and returns the first entry that is
// set, testing the optional and not its value, so false or 0 ends the walk. An item without
// TextSize in a band with 10 and a report with 12 gets 10; the fallback counts only when the whole
// chain is unset.
#define CW_RESOLVE(member, fallback)                \
  for (const StyleSet* s = this; s; s = s->mParent) \
    if (s->member) return *s->member;               \
  return fallback;

// The two colour fallbacks equal those in OwnTextColor and OwnFillColor; change them together.
quint32 StyleSet::TextColor() const {
    CW_RESOLVE(mTextColor, 0x00000000u)} quint32 StyleSet::FillColor() const {
  CW_RESOLVE(mFillColor, 0xFF000000u)
}
double StyleSet::TextSize() const {
    CW_RESOLVE(mTextSize, 13.0)} QString StyleSet::TextAlign() const {
    CW_RESOLVE(mTextAlign, QString())} QString StyleSet::TextFont() const {
  CW_RESOLVE(mTextFont, QStringLiteral("Arial"))
}
bool StyleSet::TextBold() const { CW_RESOLVE(mBold, false) }
bool StyleSet::TextItalic() const { CW_RESOLVE(mItalic, false) }
bool StyleSet::TextUnderline() const { CW_RESOLVE(mUnderline, false) }
#undef CW_RESOLVE

namespace {

// Matches without regard to case; an unknown or missing type becomes a ReportHeader, so the band
// is kept and not dropped.
BandType bandTypeOf(const QString& t) {
  static const std::pair<const char*, BandType> names[] = {
      {"PageHeader", BandType::PageHeader},   {"ReportHeader", BandType::ReportHeader},
      {"GroupHeader", BandType::GroupHeader}, {"Detail", BandType::Detail},
      {"GroupFooter", BandType::GroupFooter}, {"ReportFooter", BandType::ReportFooter},
      {"PageFooter", BandType::PageFooter}};
  for (const auto& [name, type] : names)
    if (t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return type;
  return BandType::ReportHeader;
}

// A recognised type wins even over a field name; the field name decides only when the type is
// missing or unknown.
ItemKind itemKindOf(const QString& t, bool hasField) {
  static const std::pair<const char*, ItemKind> names[] = {
      {"text", ItemKind::Text}, {"field", ItemKind::Field}, {"image", ItemKind::Image},
      {"line", ItemKind::Line}, {"rect", ItemKind::Rect},   {"oval", ItemKind::Oval}};
  for (const auto& [name, kind] : names)
    if (t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return kind;
  return hasField ? ItemKind::Field : ItemKind::Text;
}

// Reads left, top, width and height. Missing entries count as 0, so [10, 5, 200] gives a rectangle
// of height 0, and a value that is no array gives an empty one at the origin.
QRectF positionOf(const QJsonValue& v) {
  const QJsonArray a = v.toArray();
  auto at = [&](int i) { return i < a.size() ? sizeOf(a.at(i), 0) : 0.0; };
  return QRectF(at(0), at(1), at(2), at(3));
}

}  // namespace

QString bandTypeName(BandType t) {
  switch (t) {
    case BandType::PageHeader:
      return QStringLiteral("PageHeader");
    case BandType::ReportHeader:
      return QStringLiteral("ReportHeader");
    case BandType::GroupHeader:
      return QStringLiteral("GroupHeader");
    case BandType::Detail:
      return QStringLiteral("Detail");
    case BandType::GroupFooter:
      return QStringLiteral("GroupFooter");
    case BandType::ReportFooter:
      return QStringLiteral("ReportFooter");
    case BandType::PageFooter:
      return QStringLiteral("PageFooter");
  }
  // Reached only by a value outside the enum; the switch has no default, so compilers can warn
  // when a new band type lacks its name.
  return {};
}

namespace {

QSizeF localePaper() {
  const QLocale locale = QLocale::system();
  if (locale.language() == QLocale::C || locale.measurementSystem() == QLocale::ImperialUSSystem)
    return QSizeF(612, 792);
  // Millimetres to points at 72 to the inch, left unrounded: about 595.28 by 841.89.
  return QSizeF(210 * 72 / 25.4, 297 * 72 / 25.4);
}

// The one paper size of the process. The locale is read at the first call only; later changes come
// through setPaperSize, which writes to this reference.
QSizeF& paper() {
  static QSizeF size = localePaper();
  return size;
}

}  // namespace

QSizeF paperSize() { return paper(); }

// A size with a zero or negative side is ignored, which keeps the divisions by paper width and
// height in Template::fromJson valid. Templates already read keep their page height, so set the
// paper before reading them.
void setPaperSize(const QSizeF& portraitPoints) {
  if (portraitPoints.width() > 0 && portraitPoints.height() > 0) paper() = portraitPoints;
}

// Absent objects read as empty ones, so even an empty root gives a template with default values
// and no bands; the result is never null. The order matters: orientation and margins are settled
// before the paper is applied, and each style is made before those that inherit from it.
std::shared_ptr<const Template> Template::fromJson(const QJsonObject& root) {
  auto t = std::make_shared<Template>();
  const QJsonObject report = root.value(QLatin1String("Report")).toObject();
  const QJsonObject page = report.value(QLatin1String("Page")).toObject();
  t->pageWidth = sizeOf(page.value(QLatin1String("Width")), 612);
  t->pageHeight = sizeOf(page.value(QLatin1String("Height")), 792);
  // Swaps only an upright page, so a landscape template that already gives 792 by 612 is not
  // turned back.
  if (textOf(page.value(QLatin1String("Orientation")))
              .compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0 &&
      t->pageHeight > t->pageWidth)
    std::swap(t->pageWidth, t->pageHeight);
  const QJsonArray margins = page.value(QLatin1String("Margins")).toArray();
  // Fewer than four margins are ignored as a whole, leaving the defaults on all sides.
  if (margins.size() >= 4) {
    t->marginLeft = sizeOf(margins.at(0), 36);
    t->marginTop = sizeOf(margins.at(1), 36);
    t->marginRight = sizeOf(margins.at(2), 36);
    t->marginBottom = sizeOf(margins.at(3), 36);
  }
  // A page of the kit's default Letter size takes the paper's proportions at its own width:
  // printed, it fills the sheet, so its footer stands at the sheet's bottom margin and not a
  // Letter height down an A4 sheet. Full-bleed pages (no margins: checks) are real Letter forms.
  const bool letter = (t->pageWidth == 612 && t->pageHeight == 792) ||
                      (t->pageWidth == 792 && t->pageHeight == 612);
  const bool margined = t->marginLeft > 0 || t->marginTop > 0 || t->marginRight > 0 ||
                        t->marginBottom > 0;
  // The width stays, so item positions across the page still hold; only the height changes. On A4
  // an upright 612 by 792 page becomes about 865.5 high, and a 792 by 612 one becomes 560.
  if (letter && margined) {
    const QSizeF p = paperSize();
    t->pageHeight = t->pageWidth < t->pageHeight ? t->pageWidth * p.height() / p.width()
                                                 : t->pageWidth * p.width() / p.height();
  }
  t->style = std::make_unique<StyleSet>(report.value(QLatin1String("Style")).toObject(), nullptr);

  const QJsonArray queries =
      root.value(QLatin1String("Database")).toObject().value(QLatin1String("Queries")).toArray();
  // The order is kept because Template::query falls back to the first entry.
  for (const auto& q : queries) {
    const QJsonObject o = q.toObject();
    t->queries.push_back({textOf(o.value(QLatin1String("Name"))),
                          textOf(o.value(QLatin1String("Table"))),
                          textOf(o.value(QLatin1String("SQL")))});
  }

  const QJsonArray bands = root.value(QLatin1String("Bands")).toArray();
  t->bands.reserve(size_t(bands.size()));
  for (qsizetype b = 0; b < bands.size(); ++b) {
    const QJsonObject o = bands.at(b).toObject();
    BandDef band;
    band.json = o;
    // Without an index of its own the band takes its position in the array, counted from 0, as
    // text.
    band.index = o.contains(QLatin1String("index")) ? textOf(o.value(QLatin1String("index")))
                                                    : QString::number(b);
    band.type = bandTypeOf(textOf(o.value(QLatin1String("type"))));
    band.visible = boolOf(o.value(QLatin1String("visible")), true);
    band.height = sizeOf(o.value(QLatin1String("height")), 0);
    band.groupBy = textOf(o.value(QLatin1String("groupBy")));
    band.query = textOf(o.value(QLatin1String("query")));
    band.grow = boolOf(o.value(QLatin1String("grow")), false);
    band.pageBreakBefore = boolOf(o.value(QLatin1String("pageBreakBefore")), false);
    // Styles live on the heap, so the parent pointers the items take stay valid when the band is
    // moved into the vector below.
    band.style =
        std::make_unique<StyleSet>(o.value(QLatin1String("Style")).toObject(), t->style.get());
    const QJsonArray items = o.value(QLatin1String("Items")).toArray();
    band.items.reserve(size_t(items.size()));
    for (const auto& iv : items) {
      const QJsonObject io = iv.toObject();
      ItemDef item;
      item.json = io;
      item.uid = textOf(io.value(QLatin1String("uid")));
      item.fieldName = textOf(io.value(QLatin1String("FieldName")));
      // Needs fieldName, so it must be read first.
      item.kind = itemKindOf(textOf(io.value(QLatin1String("type"))), !item.fieldName.isEmpty());
      item.data = textOf(io.value(QLatin1String("data")));
      item.format = textOf(io.value(QLatin1String("format")));
      item.aggregate = textOf(io.value(QLatin1String("aggregate")));
      item.picture = textOf(io.value(QLatin1String("picture")));
      // Unlike the type names, this compares case exactly; another value leaves the picture
      // unfitted.
      item.fitPicture = textOf(io.value(QLatin1String("scale"))) == QLatin1String("fit");
      item.visible = boolOf(io.value(QLatin1String("visible")), true);
      item.wrapLines = boolOf(io.value(QLatin1String("WrapLines")), false);
      item.position = positionOf(io.value(QLatin1String("position")));
      item.style =
          std::make_unique<StyleSet>(io.value(QLatin1String("Style")).toObject(), band.style.get());
      band.items.push_back(std::move(item));
    }
    t->bands.push_back(std::move(band));
  }
  return t;
}

// Hidden Detail bands are passed over, so a later visible one can be chosen. The result indexes
// bands.
int Template::detailBand() const {
  for (size_t i = 0; i < bands.size(); ++i)
    if (bands[i].type == BandType::Detail && bands[i].visible) return int(i);
  return -1;
}

// An unknown name yields the first query, so null means that the template has none. The pointer
// goes into the template's own vector and is valid only while the template lives.
const QueryDef* Template::query(const QString& name) const {
  for (const auto& q : queries)
    if (q.name.compare(name, Qt::CaseInsensitive) == 0) return &q;
  return queries.empty() ? nullptr : &queries.front();
}

}  // namespace ReportKit
