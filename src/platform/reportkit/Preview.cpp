// The preview control and its viewer. Only the pages in view are built and drawn; pages that
// leave the view drop their items again, so scrolling a long report keeps memory flat.
#include "platform/reportkit/Preview.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <set>

#include "platform/reportkit/Hooks.h"
#include "platform/reportkit/Renderer.h"
#include "platform/searchfield/SearchField.h"

namespace ReportKit {

// ---- Viewer -------------------------------------------------------------------------------------

Viewer::Viewer(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setBackgroundColour(QColor(0xE6, 0xE6, 0xE6));
}

void Viewer::setBackgroundColour(const QColor& c) {
  mBackground = c;
  viewport()->update();
}

void Viewer::setDocument(DocumentPtr document) {
  if (mDocument) mDocument->setGrowthListener({});
  mDocument = std::move(document);
  // However the layout goes on (slices, or printing and PDF that need every page), the new
  // pages join the view.
  if (mDocument)
    mDocument->setGrowthListener([self = QPointer<Viewer>(this)] {
      if (self) self->pagesAdded();
    });
  mPainted.clear();
  mOutlined = nullptr;
  mOutlinedPage = -1;
  mLastPage = -1;
  applyMode();
  updateGeometryOfPages();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  viewport()->update();
  emit currentPageChanged(currentPage());
}

void Viewer::pagesAdded() {
  const int v = verticalScrollBar()->value(), h = horizontalScrollBar()->value();
  applyMode();
  updateGeometryOfPages();
  verticalScrollBar()->setValue(v);
  horizontalScrollBar()->setValue(h);
  // Pages drawn before the layout ended show the final page count now.
  viewport()->update();
}

void Viewer::setScale(double scale) {
  mMode = ScaleMode::Fixed;
  if (!(scale > 0.01)) scale = 1.0;
  const int page = currentPage();
  mScale = scale;
  updateGeometryOfPages();
  goToPage(page);
}

void Viewer::SetScaleFitWidth() {
  const int page = currentPage();
  mMode = ScaleMode::FitWidth;
  applyMode();
  updateGeometryOfPages();
  goToPage(page);
}

void Viewer::SetScaleWithinWidth(double scale) {
  const int page = currentPage();
  mMode = ScaleMode::WithinWidth;
  mScaleCap = scale > 0.01 ? scale : 1.0;
  mScale = mScaleCap;
  applyMode();
  updateGeometryOfPages();
  goToPage(page);
}

void Viewer::SetScaleFitPage() {
  const int page = currentPage();
  mMode = ScaleMode::FitPage;
  applyMode();
  updateGeometryOfPages();
  goToPage(page);
}

namespace {
// A scale fitted to the room gives back the room itself: its rounding error is no pixel more
// (a sideways bar beside a page that fits).
int ScaledPixels(double size, double scale) { return int(std::ceil(size * scale - 1e-6)); }
}  // namespace

void Viewer::applyMode() {
  if (mMode == ScaleMode::Fixed || !mDocument || mDocument->laidOutCount() == 0) return;
  double widest = 0, tallest = 0;
  for (int i = 0; i < mDocument->laidOutCount(); ++i) {
    widest = std::max(widest, mDocument->laidOutPage(i)->Width());
    tallest = std::max(tallest, mDocument->laidOutPage(i)->Height());
  }
  if (widest <= 0 || tallest <= 0) return;
  const double w = std::max(1, viewport()->width() - 2 * kGap);
  const double h = std::max(1, viewport()->height() - 2 * kGap);
  if (mMode == ScaleMode::WithinWidth)
    mScale = std::min(mScaleCap, w / widest);
  else
    mScale = mMode == ScaleMode::FitWidth ? w / widest : std::min(w / widest, h / tallest);
}

void Viewer::updateGeometryOfPages() {
  mTops.clear();
  int y = kGap, widest = 0;
  const int n = mDocument ? mDocument->laidOutCount() : 0;
  mTops.reserve(size_t(n));
  const auto pixels = [this](double size) { return ScaledPixels(size, mScale); };
  for (int i = 0; i < n; ++i) {
    auto page = mDocument->laidOutPage(i);
    mTops.push_back(y);
    y += pixels(page->Height()) + kGap;
    widest = std::max(widest, pixels(page->Width()));
  }
  mContentWidth = widest + 2 * kGap;
  mContentHeight = y;
  horizontalScrollBar()->setRange(0, std::max(0, mContentWidth - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  verticalScrollBar()->setRange(0, std::max(0, mContentHeight - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setSingleStep(20);
  horizontalScrollBar()->setSingleStep(20);
  // While the layout goes on, a scroll bar shown stays: the pages still to come would bring it
  // back, and the page would shift twice (each time laid out and drawn again). Set after the
  // ranges, so that the bar is hidden only when the final pages fit.
  const bool growing = mDocument && !mDocument->isComplete();
  const Qt::ScrollBarPolicy policy =
      growing && !verticalScrollBar()->isHidden() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
  if (verticalScrollBarPolicy() != policy) setVerticalScrollBarPolicy(policy);
  viewport()->update();
}

QRect Viewer::pageRect(int i) const {
  if (!mDocument || i < 0 || i >= mDocument->laidOutCount() || size_t(i) >= mTops.size()) return {};
  auto page = mDocument->laidOutPage(i);
  const int w = ScaledPixels(page->Width(), mScale);
  const int h = ScaledPixels(page->Height(), mScale);
  int x = (std::max(mContentWidth, viewport()->width()) - w) / 2;
  return QRect(x - horizontalScrollBar()->value(), mTops[size_t(i)] - verticalScrollBar()->value(),
               w, h);
}

int Viewer::currentPage() const {
  if (mTops.empty()) return -1;
  // Scrolled to the end, the last page is the current one even when its top cannot reach the
  // top of the view.
  const QScrollBar* v = verticalScrollBar();
  if (v->maximum() > 0 && v->value() >= v->maximum()) return int(mTops.size()) - 1;
  const int probe = verticalScrollBar()->value() + kGap;
  auto it = std::upper_bound(mTops.begin(), mTops.end(), probe);
  return std::max(0, int(it - mTops.begin()) - 1);
}

void Viewer::goToPage(int page) {
  // A page not laid out yet: the layout is finished first.
  if (mDocument && page >= mDocument->laidOutCount()) mDocument->complete();
  if (mTops.empty()) return;
  page = std::clamp(page, 0, int(mTops.size()) - 1);
  verticalScrollBar()->setValue(mTops[size_t(page)] - kGap);
  viewport()->update();
}

void Viewer::showItem(int page, const Item* item) {
  mOutlined = item;
  mOutlinedPage = item ? page : -1;
  if (item) {
    const QRect pr = pageRect(page);
    const int itemTop = pr.top() + int(item->rect.top() * mScale);
    const int itemBottom = pr.top() + int(item->rect.bottom() * mScale);
    if (itemTop < 0 || itemBottom > viewport()->height())
      verticalScrollBar()->setValue(verticalScrollBar()->value() + itemTop -
                                    viewport()->height() / 3);
  }
  viewport()->update();
}

bool Viewer::pageAt(const QPoint& pos, int* page, QPointF* pagePoint) const {
  if (!mDocument) return false;
  for (int i = 0; i < mDocument->laidOutCount(); ++i) {
    const QRect r = pageRect(i);
    if (r.top() > pos.y()) break;
    if (r.contains(pos)) {
      *page = i;
      *pagePoint = QPointF((pos.x() - r.left()) / mScale, (pos.y() - r.top()) / mScale);
      return true;
    }
  }
  return false;
}

void Viewer::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  p.fillRect(viewport()->rect(), mBackground);
  if (!mDocument) return;
  std::set<int> shown;
  const int first = std::max(0, currentPage() - 1);
  for (int i = first; i < mDocument->laidOutCount(); ++i) {
    const QRect r = pageRect(i);
    if (r.top() > viewport()->height()) break;
    if (r.bottom() < 0) continue;
    shown.insert(i);
    p.fillRect(r.adjusted(2, 2, 2, 2), QColor(0, 0, 0, 60));
    p.fillRect(r, Qt::white);
    p.setPen(mDarkFrame ? QColor(0x55, 0x55, 0x55) : QColor(0xB0, 0xB0, 0xB0));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.save();
    p.setClipRect(r);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    GraphicsRenderer renderer(p, GraphicsRenderer::Target::Screen);
    mDocument->laidOutPage(i)->Render(renderer,
                                      View{r.left(), r.top(), r.width(), r.height(), mScale});
    if (mOutlined && mOutlinedPage == i) {
      const QRectF o(r.left() + mOutlined->rect.x() * mScale,
                     r.top() + mOutlined->rect.y() * mScale, mOutlined->rect.width() * mScale,
                     mOutlined->rect.height() * mScale);
      p.setPen(QPen(QColor(0x30, 0x7A, 0xE6), 2));
      p.setBrush(Qt::NoBrush);
      p.drawRect(o.adjusted(-2, -1, 2, 1));
    }
    p.restore();
  }
  // Pages that left the view drop their items.
  for (int i : mPainted)
    if (!shown.count(i) && i != mOutlinedPage && i < mDocument->laidOutCount())
      mDocument->laidOutPage(i)->release();
  mPainted = std::move(shown);
}

void Viewer::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  const int page = currentPage();
  applyMode();
  updateGeometryOfPages();
  if (mMode != ScaleMode::Fixed) goToPage(page);
}

void Viewer::scrollContentsBy(int, int) {
  viewport()->update();
  const int page = currentPage();
  if (page != mLastPage) {
    mLastPage = page;
    emit currentPageChanged(page);
  }
}

void Viewer::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  int page = -1;
  QPointF at;
  if (event->button() != Qt::LeftButton || !pageAt(event->position().toPoint(), &page, &at)) return;
  auto p = mDocument->laidOutPage(page);
  Item* item = p->itemAt(at);
  if (item) emit itemClicked(item, item->group);
}

void Viewer::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageDown:
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
      break;
    case Qt::Key_PageUp:
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
      break;
    case Qt::Key_Home:
      goToPage(0);
      break;
    case Qt::Key_End:
      // The last page is asked for: the layout is finished first.
      goToPage(mDocument ? mDocument->PageCount() - 1 : 0);
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
  }
}

// ---- Progress wheel -----------------------------------------------------------------------------

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent), mTimer(new QTimer(this)) {
  mTimer->setInterval(80);
  connect(mTimer, &QTimer::timeout, this, [this] {
    mStep = (mStep + 1) % 12;
    update();
  });
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(32, 32);
}

void ProgressWheel::showEvent(QShowEvent*) { mTimer->start(); }
void ProgressWheel::hideEvent(QHideEvent*) { mTimer->stop(); }

void ProgressWheel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c = QRectF(rect()).center();
  const double r = std::min(width(), height()) / 2.0;
  const QColor base = palette().color(QPalette::WindowText);
  for (int i = 0; i < 12; ++i) {
    QColor col = base;
    col.setAlphaF(0.15 + 0.85 * ((i - mStep + 12) % 12) / 11.0);
    p.setPen(QPen(col, std::max(2.0, r / 6), Qt::SolidLine, Qt::RoundCap));
    const double a = (i * 30.0) * M_PI / 180.0;
    p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 0.45,
               c + QPointF(std::cos(a), std::sin(a)) * r * 0.9);
  }
}

// ---- Preview control ----------------------------------------------------------------------------

namespace {

// The room between the toolbar's controls while it has enough.
constexpr int kToolbarSpacing = 4;

// A field's frame is drawn a shade darker than its window colour: on a dark window colour
// (a dark toolbar, or the window's appearance colours) it would vanish without focus.
QColor frameWindowColour(const QColor& window) {
  return window.lightness() < 128 ? QColor(0xA0, 0xA0, 0xA0) : window;
}

// Keeps a field's frame visible whatever palette it is given later.
class FrameKeeper : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::PaletteChange)
      if (auto* field = qobject_cast<QWidget*>(watched)) {
        const QColor window = field->palette().color(QPalette::Window);
        if (frameWindowColour(window) != window) {
          QPalette p = field->palette();
          p.setColor(QPalette::Window, frameWindowColour(window));
          field->setPalette(p);
        }
      }
    return false;
  }
};

}  // namespace

PreviewCC::PreviewCC(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(false);
  mToolbar = new QWidget(this);
  auto* bar = new QHBoxLayout(mToolbar);
  bar->setContentsMargins(0, 1, 4, 1);
  bar->setSpacing(kToolbarSpacing);
  PreviousPageButton = new QToolButton(mToolbar);
  PreviousPageButton->setArrowType(Qt::LeftArrow);
  PreviousPageButton->setAutoRaise(true);
  PreviousPageButton->setAccessibleName(QCoreApplication::translate("ReportKit", "Previous page"));
  NextPageButton = new QToolButton(mToolbar);
  NextPageButton->setArrowType(Qt::RightArrow);
  NextPageButton->setAutoRaise(true);
  NextPageButton->setAccessibleName(QCoreApplication::translate("ReportKit", "Next page"));
  PageLabel = new QLabel(QCoreApplication::translate("ReportKit", "Page"), mToolbar);
  PageNumField = new QLineEdit(mToolbar);
  PageNumField->setFixedWidth(kPageFieldWidth);
  PageNumField->setAlignment(Qt::AlignRight);
  PageNumField->setValidator(new QIntValidator(1, 1000000, PageNumField));
  stPage = new QLabel(mToolbar);
  pmSize = new QComboBox(mToolbar);
  pmSize->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  SearchField = new QLineEdit(mToolbar);
  SearchField->setPlaceholderText(QCoreApplication::translate("ReportKit", "Search"));
  // The glass says what the field is for when it is too narrow for its hint.
  SearchField->addAction(Platform::SearchFieldIcon(), QLineEdit::LeadingPosition);
  SearchField->setClearButtonEnabled(true);
  SearchField->setMinimumWidth(kSearchFieldWidth);
  SearchField->setMaximumWidth(160);
  SearchField->hide();
  auto* frames = new FrameKeeper(this);
  PageNumField->installEventFilter(frames);
  SearchField->installEventFilter(frames);
  bar->addStretch(1);
  bar->addWidget(PreviousPageButton);
  bar->addWidget(NextPageButton);
  bar->addWidget(PageLabel);
  bar->addWidget(PageNumField);
  bar->addWidget(stPage);
  mZoomGap = new QSpacerItem(kToolbarGap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
  bar->addSpacerItem(mZoomGap);
  bar->addWidget(pmSize);
  mSearchGap = new QSpacerItem(kToolbarGap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
  bar->addSpacerItem(mSearchGap);
  bar->addWidget(SearchField);
  for (QWidget* w :
       {static_cast<QWidget*>(PreviousPageButton), static_cast<QWidget*>(NextPageButton),
        static_cast<QWidget*>(PageLabel), static_cast<QWidget*>(PageNumField),
        static_cast<QWidget*>(stPage), static_cast<QWidget*>(pmSize)})
    w->hide();

  ctlViewer = new Viewer(this);
  vScroll = ctlViewer->verticalScrollBar();
  hScroll = ctlViewer->horizontalScrollBar();
  ctlViewer->setBackgroundColour(QColor(0xE6, 0xE6, 0xE6));

  cvsMessage = new QWidget(this);
  auto* ml = new QVBoxLayout(cvsMessage);
  Label2 = new QLabel(cvsMessage);
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setWordWrap(true);
  ml->addWidget(Label2);
  cvsMessage->hide();
  ProgressWheel1 = new ProgressWheel(this);
  ProgressWheel1->hide();

  mBuildTimer = new QTimer(this);
  mBuildTimer->setSingleShot(true);
  mBuildTimer->setInterval(0);
  connect(mBuildTimer, &QTimer::timeout, this, &PreviewCC::buildReport);
  mSliceTimer = new QTimer(this);
  mSliceTimer->setSingleShot(true);
  mSliceTimer->setInterval(0);
  connect(mSliceTimer, &QTimer::timeout, this, &PreviewCC::layOutSlice);

  connect(ctlViewer, &Viewer::itemClicked, this, &PreviewCC::ObjectSelected);
  connect(ctlViewer, &Viewer::currentPageChanged, this, [this] { updatePageField(); });
  connect(PreviousPageButton, &QToolButton::clicked, this,
          [this] { ctlViewer->goToPage(ctlViewer->currentPage() - 1); });
  connect(NextPageButton, &QToolButton::clicked, this,
          [this] { ctlViewer->goToPage(ctlViewer->currentPage() + 1); });
  connect(PageNumField, &QLineEdit::returnPressed, this, [this] {
    bool ok = false;
    const int n = PageNumField->text().toInt(&ok);
    if (ok) ctlViewer->goToPage(n - 1);
    updatePageField();
  });
  connect(pmSize, &QComboBox::currentIndexChanged, this, [this](int row) {
    if (row < 0) return;
    applyZoomRow(row);
    // Alone on its row the menu may stand as wide as its choice: another choice, another width.
    if (mHostRowBelow > 0) fitToolbar();
    emit ZoomChanged(row);
  });
  connect(SearchField, &QLineEdit::returnPressed, this, [this] { findNext(); });
  connect(SearchField, &QLineEdit::textChanged, this, [this] {
    searchIndex = 0;
    ctlViewer->showItem(-1, nullptr);
  });
  mFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this] {
    if (AllowFocusRing) update();
  });
  resize(640, 480);
}

// Focus moves while the base class destroys the children: stop watching first.
PreviewCC::~PreviewCC() { disconnect(mFocusWatch); }

void PreviewCC::layoutChildren() {
  const int w = width(), h = height();
  mToolbar->setGeometry(mHostButtonsWidth, 1, std::max(0, w - mHostButtonsWidth - 1),
                        kToolbarHeight - 1);
  const int top = kToolbarHeight + mHostRowBelow;
  ctlViewer->setGeometry(1, top, std::max(0, w - 2), std::max(0, h - top - 1));
  fitToolbar();
  PlaceBusyIndicator();
}

void PreviewCC::fitToolbar() {
  // Nothing shows in it before a report does.
  if (!PageNumField->isVisibleTo(this)) return;
  // Short of room, the toolbar lets go first of what it has to spare: the page field's room
  // beyond its widest page number, the search field's extra width down to its hint, then the
  // gaps before the zoom and the search, then the hint (the glass and the tooltip still say
  // what the field is for), then the spacing; only then of the word before the page field (the
  // field and its "of N" still say which page shows), then of the page count; whatever stays
  // shows whole.
  const QString hint = QCoreApplication::translate("ReportKit", "Search");
  const auto gaps = [&](int width) {
    mZoomGap->changeSize(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    mSearchGap->changeSize(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
  };
  PageLabel->show();
  stPage->show();
  leastArrows(false);
  PageNumField->setFixedWidth(kPageFieldWidth);
  pmSize->setMinimumWidth(0);
  auto* bar = static_cast<QBoxLayout*>(mToolbar->layout());
  bar->setSpacing(kToolbarSpacing);
  gaps(kToolbarGap);
  SearchField->setPlaceholderText(hint);
  SearchField->setToolTip(QString());
  SearchField->setMinimumWidth(kSearchFieldWidth);
  const auto shortOfRoom = [&] {
    bar->invalidate();
    return bar->minimumSize().width() > mToolbar->width();
  };
  // The page's word and count, and the captions beside the toolbar, give way only after it.
  if (shortOfRoom()) PageNumField->setFixedWidth(leastPageFieldWidth());
  if (shortOfRoom()) SearchField->setMinimumWidth(SearchFieldWidthFor(hint));
  if (shortOfRoom()) gaps(0);
  if (shortOfRoom()) {
    SearchField->setPlaceholderText(QString());
    SearchField->setToolTip(hint);
    SearchField->setMinimumWidth(SearchField->minimumSizeHint().width());
  }
  if (shortOfRoom()) bar->setSpacing(1);
  if (shortOfRoom()) PageLabel->hide();
  // Last, the page count after the field: the field still names the page shown.
  if (shortOfRoom()) stPage->hide();
  // Last, the arrows at their least: smaller, still arrows.
  if (shortOfRoom()) leastArrows(true);
  if (mHostRowBelow > 0 && shortOfRoom()) pmSize->setMinimumWidth(zoomChoiceWidth());
  bar->activate();
}

int PreviewCC::SearchFieldWidthFor(const QString& text) const {
  // An empty field's text starts where its cursor stands (after the frame and the glass); on
  // the right the clear button takes the glass's room once there is text.
  const int around =
      2 * SearchField->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() + 2;
  return std::max(PageNumField->width(),
                  int(std::ceil(SearchField->fontMetrics().horizontalAdvance(text))) + around);
}

void PreviewCC::PlaceBusyIndicator() {
  const int w = width(), h = height();
  // The message centred, the wheel centred just above its text (which is centred in the
  // message's box): never drawn over it.
  cvsMessage->resize(std::clamp(w - 20, 0, 400), 60);
  const int messageTop = (h - cvsMessage->height()) / 2;
  cvsMessage->move((w - cvsMessage->width()) / 2, messageTop);
  const QMargins margins = cvsMessage->layout()->contentsMargins();
  const QRect box = QRect(QPoint(0, 0), cvsMessage->size()).marginsRemoved(margins);
  const int textHeight =
      Label2->text().isEmpty()
          ? 0
          : std::min(box.height(),
                     Label2->fontMetrics()
                         .boundingRect(QRect(0, 0, box.width(), 10000),
                                       int(Qt::AlignCenter | Qt::TextWordWrap), Label2->text())
                         .height());
  const int textTop = messageTop + box.top() + (box.height() - textHeight) / 2;
  ProgressWheel1->move((w - ProgressWheel1->width()) / 2,
                       std::max(0, textTop - kBusyWheelGap - ProgressWheel1->height()));
}

void PreviewCC::leastArrows(bool least) {
  for (QToolButton* b : {PreviousPageButton, NextPageButton}) {
    if (!mArrowIconSize.isValid()) mArrowIconSize = b->iconSize();
    b->setIconSize(least ? QSize(kLeastArrowSize, kLeastArrowSize) : mArrowIconSize);
  }
}

int PreviewCC::leastToolbarWidth() const {
  const QMargins margins = mToolbar->layout()->contentsMargins();
  int width = margins.left() + margins.right();
  int count = 0;
  // The arrows as their least icon makes them.
  QToolButton arrow;
  arrow.setArrowType(Qt::LeftArrow);
  arrow.setAutoRaise(true);
  arrow.setIconSize(QSize(kLeastArrowSize, kLeastArrowSize));
  width += 2 * arrow.minimumSizeHint().width();
  count += 2;
  width += leastPageFieldWidth();
  ++count;
  for (const QWidget* w :
       {static_cast<const QWidget*>(pmSize), static_cast<const QWidget*>(SearchField)}) {
    // The search field is the host's to hide; hidden for good, it takes no room.
    if (w == SearchField && SearchField->isHidden()) continue;
    width += w == SearchField ? SearchField->minimumSizeHint().width()
                              : std::max(w->minimumWidth(), w->minimumSizeHint().width());
    ++count;
  }
  // The spacing at its least, 1 between controls.
  return width + std::max(0, count - 1);
}

int PreviewCC::leastToolbarAloneWidth() const {
  return leastToolbarWidth() -
         std::max(pmSize->minimumWidth(), pmSize->minimumSizeHint().width()) + zoomChoiceWidth();
}

int PreviewCC::zoomChoiceWidth() const {
  // The menu's least is its widest row's text in its frame and arrow: the same with its choice.
  const QFontMetrics metrics = pmSize->fontMetrics();
  int widest = 0;
  for (int row = 0; row < pmSize->count(); ++row)
    widest = std::max(widest, metrics.horizontalAdvance(pmSize->itemText(row)));
  const int least = std::max(pmSize->minimumWidth(), pmSize->minimumSizeHint().width());
  if (pmSize->currentIndex() < 0) return least;
  return std::min(least, least - widest + metrics.horizontalAdvance(pmSize->currentText()));
}

int PreviewCC::leastPageFieldWidth() const {
  // The widest page number the report has (at least one digit), in the field's font and frame.
  auto doc = ctlViewer->Document();
  const int pages = std::max(1, doc ? doc->laidOutCount() : 0);
  const int digits = int(QString::number(pages).size());
  const QFontMetrics metrics = PageNumField->fontMetrics();
  int digit = 0;
  for (QChar c = u'0'; c <= u'9'; c = QChar(c.unicode() + 1))
    digit = std::max(digit, metrics.horizontalAdvance(c));
  QStyleOptionFrame option;
  option.initFrom(PageNumField);
  option.lineWidth =
      PageNumField->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, PageNumField);
  const QMargins text = PageNumField->textMargins();
  // The field's own 2-pixel text margin each side, as a line edit sizes itself.
  const QSize contents(digits * digit + text.left() + text.right() + 4, metrics.height());
  const int width = PageNumField->style()
                        ->sizeFromContents(QStyle::CT_LineEdit, &option, contents, PageNumField)
                        .width();
  // Never under the field's own least, where its frame holds its widest letter whole.
  return std::min(kPageFieldWidth, std::max(width, PageNumField->minimumSizeHint().width()));
}

int PreviewCC::pageTextToolbarWidth() const {
  // The word and the count beside the field, each 1 apart as at the least spacing; the arrows
  // at their own size, which they keep until the word and the count have gone.
  QToolButton arrow;
  arrow.setArrowType(Qt::LeftArrow);
  arrow.setAutoRaise(true);
  arrow.setIconSize(QSize(kLeastArrowSize, kLeastArrowSize));
  const int leastArrow = arrow.minimumSizeHint().width();
  arrow.setIconSize(mArrowIconSize.isValid() ? mArrowIconSize : PreviousPageButton->iconSize());
  const int ownArrow = arrow.minimumSizeHint().width();
  return leastToolbarWidth() + 2 * std::max(0, ownArrow - leastArrow) +
         PageLabel->sizeHint().width() + stPage->sizeHint().width() + 2;
}

void PreviewCC::setHostButtonsWidth(int width) {
  // The host fits its row each time its layout places it: the same room leaves the toolbar as
  // it is, so the fitting never feeds itself.
  if (std::max(0, width) == mHostButtonsWidth) return;
  mHostButtonsWidth = std::max(0, width);
  layoutChildren();
}

void PreviewCC::setHostRowBelow(int height) {
  if (std::max(0, height) == mHostRowBelow) return;
  mHostRowBelow = std::max(0, height);
  layoutChildren();
}

void PreviewCC::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChildren();
}

void PreviewCC::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (HasBackgroundColor)
    p.fillRect(rect(), mBackground);
  else if (!Transparent && EraseBackground)
    p.fillRect(rect(), palette().color(QPalette::Window));
  if (AllowFocusRing && ctlViewer->hasFocus()) {
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.drawRect(ctlViewer->geometry().adjusted(-1, -1, 0, 0));
  }
  emit Paint(&p, rect());
}

void PreviewCC::setAllowFocus(bool allow) { setFocusPolicy(allow ? Qt::StrongFocus : Qt::NoFocus); }

void PreviewCC::setAllowTabs(bool allow) {
  for (QWidget* w : {static_cast<QWidget*>(PageNumField), static_cast<QWidget*>(pmSize),
                     static_cast<QWidget*>(SearchField)})
    w->setFocusPolicy(allow ? Qt::StrongFocus : Qt::ClickFocus);
}

void PreviewCC::setBackgroundColor(const QColor& c) {
  mBackground = c;
  ctlViewer->setBackgroundColour(c.lightness() < 128 ? QColor(0x2A, 0x2A, 0x2A)
                                                     : QColor(0xE6, 0xE6, 0xE6));
  ctlViewer->setDarkFrame(c.lightness() < 128);
  // The toolbar's own buttons and texts stay readable on the background.
  QPalette pal = mToolbar->palette();
  const QColor ink = c.lightness() < 128 ? QColor(0xE8, 0xE8, 0xE8) : QColor(0x20, 0x20, 0x20);
  pal.setColor(QPalette::Window, c);
  pal.setColor(QPalette::WindowText, ink);
  mToolbar->setPalette(pal);
  // The fields keep a frame that shows on the toolbar's colour.
  for (QLineEdit* field : {PageNumField, SearchField}) {
    QPalette fp = field->palette();
    fp.setColor(QPalette::Window, frameWindowColour(c));
    field->setPalette(fp);
  }
  for (QToolButton* b : {PreviousPageButton, NextPageButton}) {
    QPalette bp = b->palette();
    bp.setColor(QPalette::ButtonText, ink);
    bp.setColor(QPalette::WindowText, ink);
    b->setPalette(bp);
  }
  update();
}

void PreviewCC::LoadReportJSON(std::shared_ptr<DBWrapper> wrapper, const QJsonObject& json,
                               const QVariantMap& params) {
  // The control lives on the main thread; a call from a worker is handed over there.
  if (QThread::currentThread() != thread()) {
    QPointer<PreviewCC> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, wrapper, json, params] {
          if (self) self->LoadReportJSON(wrapper, json, params);
        },
        Qt::QueuedConnection);
    return;
  }
  mBuildTimer->stop();
  mSliceTimer->stop();
  mWrapper = std::move(wrapper);
  mJson = json;
  mPending = std::make_unique<ReportPF>(mWrapper, mJson);
  mPending->options.doubleRows = DoubleRows;
  // The rows are read now, before anything else can stage a table anew.
  mPending->fetchRows(mWrapper.get());
  mBusy = true;
  mBuildTimer->start();
}

void PreviewCC::buildReport() {
  if (!mPending) return;
  std::unique_ptr<ReportPF> report = std::move(mPending);
  try {
    // The first page is shown as soon as it is laid out; the rest follows in slices.
    DocumentPtr doc = report->startLayout();
    doc->layOutMore([] { return true; });
    finishReport(doc);
    // ReportDone's handlers may have finished the layout already (printing, PDF).
    if (!doc->isComplete()) {
      mSliceTimer->start();
    } else {
      updatePageField();
      emit LayoutFinished();
    }
  } catch (const std::exception& e) {
    failReport(e);
  }
}

void PreviewCC::layOutSlice() {
  const DocumentPtr doc = ctlViewer->Document();
  if (!doc) return;
  // Also reached when something that needs every page (printing, PDF, the last page) has
  // finished the layout in the meantime.
  bool done = doc->isComplete();
  if (!done) {
    try {
      // A slice short enough to keep scrolling and typing smooth.
      QElapsedTimer clock;
      clock.start();
      done = doc->layOutMore([&clock] { return clock.elapsed() >= kSliceMs; });
    } catch (const std::exception& e) {
      failReport(e);
      return;
    }
  }
  updatePageField();
  if (!done)
    mSliceTimer->start();
  else
    emit LayoutFinished();
}

bool PreviewCC::isLayingOut() const {
  const DocumentPtr doc = ctlViewer->Document();
  return doc && !doc->isComplete();
}

void PreviewCC::failReport(const std::exception& e) {
  mBusy = false;
  ProgressWheel1->hide();
  Label2->setText(QString::fromUtf8(e.what()));
  cvsMessage->show();
  emit ReportFailed(Label2->text());
}

void PreviewCC::finishReport(DocumentPtr document) {
  ctlViewer->setDocument(std::move(document));
  ctlViewer->show();
  ProgressWheel1->hide();
  cvsMessage->hide();
  for (QWidget* w :
       {static_cast<QWidget*>(PreviousPageButton), static_cast<QWidget*>(NextPageButton),
        static_cast<QWidget*>(PageLabel), static_cast<QWidget*>(PageNumField),
        static_cast<QWidget*>(stPage), static_cast<QWidget*>(pmSize)})
    w->show();
  SearchField->clear();
  searchIndex = 0;
  const auto& h = hooks();
  SearchField->setVisible(!h.showSearchField || h.showSearchField());
  fitToolbar();
  updatePageField();
  mBusy = false;
  emit ReportDone();
}

void PreviewCC::updatePageField() {
  auto doc = ctlViewer->Document();
  const int n = doc ? doc->laidOutCount() : 0;
  const bool complete = !doc || doc->isComplete();
  const int page = ctlViewer->currentPage();
  if (!PageNumField->hasFocus())
    PageNumField->setText(n > 0 ? QString::number(page + 1) : QString());
  // Until the layout ends the count is the pages so far, marked as growing.
  const QString count = complete ? QCoreApplication::translate("ReportKit", "of %1").arg(n)
                                 : QCoreApplication::translate("ReportKit", "of %1\u2026").arg(n);
  if (stPage->text() != count) {
    stPage->setText(count);
    // The count grows while the report is shown: the toolbar makes room for it at once.
    fitToolbar();
    emit PageCountShown();
  }
  PreviousPageButton->setEnabled(page > 0);
  NextPageButton->setEnabled(page + 1 < n || !complete);
}

void PreviewCC::addZoomRow(const QString& text, const QVariant& tag, ZoomKind kind, double scale) {
  QSignalBlocker block(pmSize);
  pmSize->addItem(text, tag);
  const int row = pmSize->count() - 1;
  pmSize->setItemData(row, int(kind), kZoomKindRole);
  pmSize->setItemData(row, scale, kZoomScaleRole);
  pmSize->setCurrentIndex(-1);
}

void PreviewCC::applyZoomRow(int row) {
  if (row < 0 || row >= pmSize->count()) return;
  ZoomKind kind;
  double scale = 1.0;
  const QVariant k = pmSize->itemData(row, kZoomKindRole);
  if (k.isValid()) {
    kind = ZoomKind(k.toInt());
    scale = pmSize->itemData(row, kZoomScaleRole).toDouble();
  } else {
    // A row the host added with only a text and a tag: the standard rows by tag (or position).
    static const double scales[] = {1.25, 1.5, 1.75};
    bool ok = false;
    int standard = pmSize->itemData(row).toInt(&ok);
    if (!ok || standard < 0 || standard > 4) standard = std::min(row, 4);
    kind = standard < 3 ? ZoomKind::Scale : standard == 3 ? ZoomKind::FitWidth : ZoomKind::FitPage;
    scale = standard < 3 ? scales[standard] : 1.0;
  }
  switch (kind) {
    case ZoomKind::Scale:
      ctlViewer->setScale(scale);
      break;
    case ZoomKind::FitWidth:
      ctlViewer->SetScaleFitWidth();
      break;
    case ZoomKind::FitPage:
      ctlViewer->SetScaleFitPage();
      break;
    case ZoomKind::ScaleWithinWidth:
      ctlViewer->SetScaleWithinWidth(scale);
      break;
  }
  updatePageField();
}

bool PreviewCC::SaveAsPDF(const QString& file) {
  auto doc = ctlViewer->Document();
  if (!doc) return false;
  return SaveDocumentAsPDF(*doc, file);
}

bool PreviewCC::findNext() {
  auto doc = ctlViewer->Document();
  const QString needle = SearchField->text();
  if (!doc || needle.isEmpty()) return false;
  // The search runs over every page.
  if (!doc->isComplete()) {
    doc->complete();
    updatePageField();
  }
  // Items are numbered across the document; searchIndex is the next one to look at.
  for (int pass = 0; pass < 2; ++pass) {
    int flat = 0;
    for (int p = 0; p < doc->PageCount(); ++p) {
      auto page = doc->Page(p);
      const bool wasVisible = std::abs(p - ctlViewer->currentPage()) <= 2;
      for (const auto& g : page->groups()) {
        for (const auto& item : g->Items) {
          const int index = flat++;
          if (index < searchIndex || !item->visible) continue;
          auto* t = dynamic_cast<TextItem*>(item.get());
          if (t && t->Text.contains(needle, Qt::CaseInsensitive)) {
            searchIndex = index + 1;
            ctlViewer->goToPage(p);
            ctlViewer->showItem(p, t);
            updatePageField();
            return true;
          }
        }
      }
      if (!wasVisible) page->release();
    }
    searchIndex = 0;  // wrap around once
  }
  ctlViewer->showItem(-1, nullptr);
  QApplication::beep();
  return false;
}

}  // namespace ReportKit
