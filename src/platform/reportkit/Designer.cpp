// The calibration designer. Items move in whole points, so the positions written back are the
// integers the check layout stores.
#include "platform/reportkit/Designer.h"

#include <QFile>
#include <QJsonArray>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

#include "platform/files/RegularFile.h"
#include "platform/reportkit/Json.h"
#include "platform/reportkit/Template.h"

namespace ReportKit {

// ---- Bands ------------------------------------------------------------------------------------

std::vector<DesignItem*> PrintBand::Items() const {
  // The band keeps ownership: these pointers go stale once the canvas is cleared or loaded again.
  std::vector<DesignItem*> out;
  out.reserve(items.size());
  for (const auto& i : items) out.push_back(i.get());
  return out;
}

// Starts from the JSON the band was loaded from and replaces only the first two position entries
// of each item, so keys the designer does not know, and an item's size, go back as they came.
QJsonObject PrintBand::SerializeJSON() const {
  QJsonObject band = json;
  QJsonArray out;
  for (const auto& item : items) {
    QJsonObject o = item->json;
    QJsonArray pos = o.value(QLatin1String("position")).toArray();
    while (pos.size() < 2) pos.append(0);
    pos.replace(0, qint64(std::lround(item->Left)));
    pos.replace(1, qint64(std::lround(item->Top)));
    o.insert(QLatin1String("position"), pos);
    out.append(o);
  }
  band.insert(QLatin1String("Items"), out);
  return band;
}

// ---- Canvas -----------------------------------------------------------------------------------

DesignCanvas::DesignCanvas(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, Qt sends move events only while a button is down, and MouseCoordinates would
  // fall silent while hovering.
  setMouseTracking(true);
  setAutoFillBackground(false);
}

void DesignCanvas::clear() {
  mBands.clear();
  mObjects.clear();
  mJson = {};
  updateGeometry();
  update();
}

// Walks the raw JSON and the parsed template side by side: the JSON is kept for saving, the
// template gives the geometry. Band b and item i must be the same in both, because the parsed
// lists are indexed by the JSON's counts.
void DesignCanvas::load(const QJsonObject& json) {
  clear();
  mJson = json;
  const auto tmpl = Template::fromJson(json);
  mPageWidth = tmpl->pageWidth;
  mPageHeight = tmpl->pageHeight;
  const QJsonArray bands = json.value(QLatin1String("Bands")).toArray();
  double y = 0;
  for (qsizetype b = 0; b < bands.size(); ++b) {
    const QJsonObject bo = bands.at(b).toObject();
    const BandDef& def = tmpl->bands[size_t(b)];
    auto band = std::make_unique<PrintBand>();
    band->index = def.index;
    band->type = bandTypeName(def.type);
    band->json = bo;
    band->top = y;
    const QJsonArray items = bo.value(QLatin1String("Items")).toArray();
    // A band without a height grows to its lowest item: an item at 5 that is 12 high makes it 17.
    // Bands stack by y, so heights of 40 and 20 put the third band at 60.
    double h = def.height;
    for (qsizetype i = 0; i < items.size(); ++i) {
      const ItemDef& idef = def.items[size_t(i)];
      auto item = std::make_unique<DesignItem>();
      item->uid = idef.uid;
      item->json = items.at(i).toObject();
      item->caption = !idef.data.isEmpty()        ? idef.data
                      : !idef.fieldName.isEmpty() ? idef.fieldName
                                                  : idef.uid;
      item->Left = idef.position.x();
      item->Top = idef.position.y();
      // At least 4 points, so a flat or empty item can still be seen and clicked; SerializeJSON
      // does not write the size back, so the template keeps its own.
      item->Width = std::max(4.0, idef.position.width());
      item->Height = std::max(4.0, idef.position.height());
      if (def.height <= 0) h = std::max(h, item->Top + item->Height);
      band->items.push_back(std::move(item));
    }
    band->height = h;
    y += h;
    mBands.push_back(std::move(band));
  }
  LoadObjectList();
  updateGeometry();
  resize(sizeHint());
  update();
}

std::vector<PrintBand*> DesignCanvas::Bands() const {
  std::vector<PrintBand*> out;
  for (const auto& b : mBands) out.push_back(b.get());
  return out;
}

// Keeps the order in which drawPage paints, which hitAt and focusNextPrevChild rely on. It has to
// run again whenever bands or items are added or removed.
void DesignCanvas::LoadObjectList() {
  mObjects.clear();
  for (const auto& b : mBands)
    for (const auto& i : b->items) mObjects.push_back({b.get(), i.get()});
}

QJsonObject DesignCanvas::SerializeJSON() const {
  QJsonObject root = mJson;
  QJsonArray bands;
  for (const auto& b : mBands) bands.append(b->SerializeJSON());
  if (!mBands.empty() || root.contains(QLatin1String("Bands")))
    root.insert(QLatin1String("Bands"), bands);
  return root;
}

// Bands may run on below the page, so the lower of the two ends counts. At zoom 1, a page of 595 x
// 842 with bands down to 900 gives 596 x 901.
QSize DesignCanvas::sizeHint() const {
  double h = mPageHeight;
  if (!mBands.empty()) h = std::max(h, mBands.back()->top + mBands.back()->height);
  return QSize(int(std::ceil(mPageWidth * mZoom)) + 1, int(std::ceil(h * mZoom)) + 1);
}

QRectF DesignCanvas::itemRect(const PrintBand& band, const DesignItem& item) const {
  return QRectF(item.Left, band.top + item.Top, item.Width, item.Height);
}

QPointF DesignCanvas::toPage(const QPointF& pos) const { return pos / mZoom; }

DesignCanvas::Hit DesignCanvas::hitAt(const QPointF& p) const {
  // Backwards, because later items are painted over earlier ones: where two overlap, the one on
  // top is hit.
  for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it)
    if (itemRect(*it->band, *it->item).contains(p)) return *it;
  return {nullptr, nullptr};
}

void DesignCanvas::drawPage(QPainter& p, bool forPrint) const {
  p.fillRect(QRectF(0, 0, mPageWidth, sizeHint().height() / mZoom), Qt::white);
  QFont small = p.font();
  small.setPixelSize(8);
  for (const auto& band : mBands) {
    if (!forPrint) {
      p.setPen(QPen(QColor(0x9A, 0xB0, 0xC8), 0, Qt::DashLine));
      p.drawLine(QPointF(0, band->top + band->height),
                 QPointF(mPageWidth, band->top + band->height));
      p.setFont(small);
      p.setPen(QColor(0x70, 0x80, 0x90));
      p.drawText(QPointF(2, band->top + band->height - 2),
                 band->type + QLatin1Char(' ') + band->index);
    }
    for (const auto& item : band->items) {
      const QRectF r = itemRect(*band, *item);
      QFont f = p.font();
      // The text follows the box height between 6 and 10 pixels: a height of 11 gives 9, a height
      // of 4 gives 6.
      f.setPixelSize(std::max(6, int(std::min(10.0, r.height() - 2))));
      p.setFont(f);
      // Width 0 is Qt's cosmetic pen, one pixel at any zoom; the 1.5 of a selected item grows with
      // the scale.
      p.setPen(QPen(item->Selected ? QColor(0x30, 0x7A, 0xE6) : QColor(0x99, 0x99, 0x99),
                    item->Selected ? 1.5 : 0));
      p.setBrush(item->Selected ? QColor(0x30, 0x7A, 0xE6, 40) : QColor(0xF4, 0xF4, 0xF4));
      p.drawRect(r);
      p.setPen(Qt::black);
      p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                 item->caption);
    }
  }
}

void DesignCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  p.scale(mZoom, mZoom);
  drawPage(p, false);
}

void DesignCanvas::mousePressEvent(QMouseEvent* e) {
  setFocus(Qt::MouseFocusReason);
  const QPointF at = toPage(e->position());
  const Hit hit = hitAt(at);
  const bool toggle = e->modifiers() & Qt::ControlModifier;
  // A plain click on an item already selected keeps the whole selection, so a group can be dragged
  // by any of its members; a plain click elsewhere clears it first.
  if (!toggle && !(hit.item && hit.item->Selected))
    for (auto& o : mObjects) o.item->Selected = false;
  if (hit.item) hit.item->Selected = toggle ? !hit.item->Selected : true;
  mDragging = hit.item && hit.item->Selected && e->button() == Qt::LeftButton;
  mDragStart = at;
  // Start positions are kept because each move is worked out from them, not from the last move:
  // rounding cannot add up, and dragging back to the start puts the items back exactly.
  mDragOrigins.clear();
  for (auto& o : mObjects)
    if (o.item->Selected) mDragOrigins.insert(o.item, QPointF(o.item->Left, o.item->Top));
  emit SelectionChanged();
  update();
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* e) {
  const QPointF at = toPage(e->position());
  emit MouseCoordinates(qint64(std::floor(at.x())), qint64(std::floor(at.y())));
  if (!mDragging) return;
  // The shift is rounded, not the position: a drag of 3.4 takes an item from 10 to 13 and another
  // from 10.5 to 13.5, so the distances within a group stay the same.
  const double dx = std::round(at.x() - mDragStart.x());
  const double dy = std::round(at.y() - mDragStart.y());
  for (auto it = mDragOrigins.begin(); it != mDragOrigins.end(); ++it) {
    it.key()->Left = it.value().x() + dx;
    it.key()->Top = it.value().y() + dy;
  }
  update();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent*) {
  if (mDragging) emit ItemsMoved();
  mDragging = false;
}

void DesignCanvas::moveSelection(double dx, double dy) {
  bool any = false;
  for (auto& o : mObjects)
    if (o.item->Selected) {
      // Unlike a drag, this rounds the result: one step right from 10.4 lands on 11.
      o.item->Left = std::round(o.item->Left + dx);
      o.item->Top = std::round(o.item->Top + dy);
      any = true;
    }
  if (any) {
    emit ItemsMoved();
    update();
  }
}

void DesignCanvas::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Left:
      moveSelection(-1, 0);
      break;
    case Qt::Key_Right:
      moveSelection(1, 0);
      break;
    case Qt::Key_Up:
      moveSelection(0, -1);
      break;
    case Qt::Key_Down:
      moveSelection(0, 1);
      break;
    case Qt::Key_Escape: {
      bool anySelected = false;
      for (auto& o : mObjects) anySelected = anySelected || o.item->Selected;
      // With nothing to let go of, Escape is the window's (its Cancel).
      if (!anySelected) {
        QWidget::keyPressEvent(e);
        break;
      }
      for (auto& o : mObjects) o.item->Selected = false;
      emit SelectionChanged();
      update();
      break;
    }
    default:
      QWidget::keyPressEvent(e);
  }
}

// Tab and Shift+Tab walk the items before they leave the canvas. Returning true keeps the focus
// here; past either end the selection is cleared and the base class looks for the next widget.
bool DesignCanvas::focusNextPrevChild(bool next) {
  const int count = int(mObjects.size());
  int current = -1;
  for (int i = 0; i < count && current < 0; ++i)
    if (mObjects[size_t(i)].item->Selected) current = i;
  // With 3 items and none selected, Tab goes to 0 and Shift+Tab to 2; from item 2, Tab gives 3,
  // which is outside.
  const int target = next ? current + 1 : (current < 0 ? count - 1 : current - 1);
  for (auto& o : mObjects) o.item->Selected = false;
  const bool inside = target >= 0 && target < count;
  if (inside) {
    const Hit& hit = mObjects[size_t(target)];
    hit.item->Selected = true;
    const QRectF r = itemRect(*hit.band, *hit.item);
    // The canvas sits in the scroll area's viewport, so the scroll area is its grandparent. The
    // item's centre with margins of half its size plus 8 pixels asks for all of it, not just the
    // middle.
    if (auto* scroller =
            qobject_cast<QScrollArea*>(parentWidget() ? parentWidget()->parentWidget() : nullptr))
      scroller->ensureVisible(int(r.center().x() * mZoom), int(r.center().y() * mZoom),
                              int(r.width() * mZoom / 2) + 8, int(r.height() * mZoom / 2) + 8);
  }
  emit SelectionChanged();
  update();
  return inside || QWidget::focusNextPrevChild(next);
}

bool DesignCanvas::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* he = static_cast<QHelpEvent*>(e);
    const Hit hit = hitAt(toPage(he->pos()));
    if (hit.item) {
      QString tip = hit.item->uid;
      const QString field = hit.item->json.value(QLatin1String("FieldName")).toString();
      if (!field.isEmpty() && mFields.contains(field, Qt::CaseInsensitive))
        tip += QLatin1String("\n") + field;
      QToolTip::showText(he->globalPos(), tip, this);
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  return QWidget::event(e);
}

DesignScroller::DesignScroller(QWidget* parent) : QScrollArea(parent), Designer(new DesignCanvas) {
  setWidget(Designer);
  setWidgetResizable(false);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

// ---- Designer control -----------------------------------------------------------------------

DesignerCC::DesignerCC(QWidget* parent) : QWidget(parent), Scroller(new DesignScroller(this)) {
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(Scroller);
  connect(Scroller->Designer, &DesignCanvas::MouseCoordinates, this, &DesignerCC::MouseCoordinates);
  Init();
}

// Starts afresh with an unbound wrapper, shared with the canvas, so ConnectSQLite has to be called
// again before queries can run.
void DesignerCC::Init() {
  oDBWrapper = std::make_shared<DBWrapper>(QStringLiteral("sqlite"));
  Scroller->Designer->oDBWrapper = oDBWrapper;
  Scroller->Designer->clear();
  mSchema.clear();
}

void DesignerCC::ConnectSQLite(Platform::SQLiteDatabase* db) {
  if (!oDBWrapper) oDBWrapper = std::make_shared<DBWrapper>(QStringLiteral("sqlite"));
  // Only the pointer is kept: the caller must keep the connection alive as long as the wrapper may
  // use it.
  oDBWrapper->SQLiteDB(db);
  Scroller->Designer->oDBWrapper = oDBWrapper;
}

void DesignerCC::LoadReport(const QJsonObject& json, bool) {
  emit LoadStatusUpdate(QCoreApplication::translate("ReportKit", "Loading layout…"));
  if (oDBWrapper) oDBWrapper->LoadFromJSON(json);
  Scroller->Designer->load(json);
  emit LoadStatusUpdate(QString());
}

void DesignerCC::LoadReport(const QString& jsonText, bool flag) {
  // The text is parsed before the other overload is entered, so if parsing throws, the layout on
  // the canvas is untouched.
  LoadReport(Json::parseTemplate(jsonText), flag);
}

void DesignerCC::setSchema(const std::vector<TableInfo>& tables) {
  mSchema = tables;
  QStringList fields;
  for (const auto& t : tables)
    for (const auto& c : t.columns) fields << t.name + QLatin1Char('.') + c;
  Scroller->Designer->setFieldList(fields);
}

void DesignerCC::Print(QPrinter& printer) {
  QPainter p;
  if (!p.begin(&printer)) return;
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  DesignCanvas* c = Scroller->Designer;
  // The smaller ratio keeps the proportions and fits the whole page: 1190 x 1700 pixels for a
  // layout of 595 x 842 give 2 and about 2.02, so 2 is used.
  const double scale = std::min(page.width() / c->pageWidth(), page.height() / c->pageHeight());
  p.scale(scale, scale);
  c->drawPage(p, true);
  p.end();
}

// QSaveFile writes to a temporary file that replaces the target only on commit, so a failure
// leaves the old layout in place. A failed write also makes commit fail, so the result of write is
// not tested on its own.
bool DesignerCC::SaveLayout(const QString& file, QString* error) const {
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) {
    if (error) *error = out.errorString();
    return false;
  }
  out.write(Json::writeCanonical(
                Scroller->Designer->SerializeJSON(),
                {QStringLiteral("Report"), QStringLiteral("Database"), QStringLiteral("Bands"),
                 QStringLiteral("index"), QStringLiteral("type"), QStringLiteral("uid")})
                .toUtf8());
  if (!out.commit()) {
    if (error) *error = out.errorString();
    return false;
  }
  return true;
}

bool DesignerCC::OpenLayout(const QString& file, QString* error) {
  QFile in;
  Platform::RegularFile opened = Platform::RegularFile::Open(file);
  if (!opened.HandTo(in, QIODevice::ReadOnly)) {
    if (error) *error = opened.WhyNot(file);
    return false;
  }
  // Only a TemplateError is turned into a message; other exceptions pass through to the caller.
  try {
    LoadReport(Json::parseTemplate(QString::fromUtf8(in.readAll())));
  } catch (const TemplateError& e) {
    if (error) *error = e.message();
    return false;
  }
  return true;
}

// ---- Notifications --------------------------------------------------------------------------

namespace {
struct Observer {
  // Turns null when the object is destroyed, so a registration left behind is skipped, not called.
  QPointer<QObject> object;
  std::function<void()> handler;
};
QHash<QString, std::vector<Observer>>& observers() {
  static QHash<QString, std::vector<Observer>> o;
  return o;
}
}  // namespace

void Notifications::registerObserver(const QString& name, QObject* observer,
                                     std::function<void()> handler) {
  observers()[name].push_back({observer, std::move(handler)});
}

void Notifications::unregisterObserver(const QString& name, QObject* observer) {
  // Entries whose object is already gone are dropped from this name's list as well.
  auto& list = observers()[name];
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const Observer& o) { return !o.object || o.object == observer; }),
             list.end());
}

void Notifications::post(const QString& name) {
  // Works on a copy, so a handler may register or unregister while the list is walked. One
  // unregistered during the post is still called if its object lives; one whose object an earlier
  // handler destroyed is skipped.
  const auto list = observers().value(name);
  for (const auto& o : list)
    if (o.object && o.handler) o.handler();
}

// Counts live registrations, not objects: one registered twice counts as 2.
int Notifications::observerCount(const QString& name) {
  int n = 0;
  for (const auto& o : observers().value(name))
    if (o.object) ++n;
  return n;
}

}  // namespace ReportKit
