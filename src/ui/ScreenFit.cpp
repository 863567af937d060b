#include "ui/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "platform/prompts/Prompts.h"

namespace UI {

std::optional<QSize> SizeOnScreen(const QSize& own, const QMargins& border, const QRect& available,
                                  const QSize& least) {
  if (available.isEmpty()) return std::nullopt;
  const int roomWidth = available.width() - border.left() - border.right();
  const int roomHeight = available.height() - border.top() - border.bottom();
  const auto fitted = [](int now, int room, int low) {
    if (now <= room) return now;
    return std::min(now, std::max({room, low, 1}));  // below its least it stays at its least
  };
  const QSize size(fitted(own.width(), roomWidth, least.width()),
                   fitted(own.height(), roomHeight, least.height()));
  if (size == own) return std::nullopt;
  return size;
}

QSize SizeOverOwner(const QSize& own, const QSize& owner, const QSize& least, const QSize& most) {
  const auto over = [](int now, int ownerLength, int low, int high) {
    if (low >= high || ownerLength <= 0 || now <= ownerLength) return now;
    return std::max(ownerLength, low);
  };
  return {over(own.width(), owner.width(), least.width(), most.width()),
          over(own.height(), owner.height(), least.height(), most.height())};
}

QMargins BorderToFitBy(const QMargins& border, double scale) {
  if (border.isNull() || std::abs(scale - std::round(scale)) < 1e-6) return border;
  return border + QMargins(1, 1, 2, 2);
}

QPoint PlaceOnScreen(const QSize& size, const QMargins& border, const QRect& available,
                     const std::optional<QRect>& over) {
  const QSize framed = size.grownBy(border);
  const QPoint centre = over ? over->center() : available.center();
  QRect frame(QPoint(0, 0), framed);
  frame.moveCenter(centre);
  // The right and bottom first: a frame larger than the area keeps its title bar in sight.
  if (frame.right() > available.right()) frame.moveRight(available.right());
  if (frame.bottom() > available.bottom()) frame.moveBottom(available.bottom());
  if (frame.left() < available.left()) frame.moveLeft(available.left());
  if (frame.top() < available.top()) frame.moveTop(available.top());
  return frame.topLeft() + QPoint(border.left(), border.top());
}

QPoint OpeningPlace(const QSize& size, const QMargins& border, const QRect& available,
                    const std::optional<QPoint>& standsAt, const std::optional<QRect>& over) {
  if (standsAt)
    return PlaceOnScreen(size, border, available, QRect(*standsAt, size.grownBy(border)));
  return PlaceOnScreen(size, border, available, over);
}

QRect OpeningFrame(const QSize& size, const std::optional<QRect>& stored, const QMargins& border,
                   const QRect& available, const QSize& least, const std::optional<QRect>& over) {
  const QSize own = stored ? stored->size() : size;
  if (available.isEmpty()) return QRect(stored ? stored->topLeft() : QPoint(), own);
  const QSize fitted = SizeOnScreen(own, border, available, least).value_or(own);
  const std::optional<QRect> centredOver =
      stored ? std::optional<QRect>(QRect(stored->topLeft(), fitted).marginsAdded(border)) : over;
  return QRect(PlaceOnScreen(fitted, border, available, centredOver), fitted);
}

QMargins FrameNotYetKnown() { return QMargins(4, 30, 4, 6); }

QMargins FrameMarginsOf(const QWidget& window) {
  if (const QWindow* handle = window.windowHandle();
      window.isWindow() && window.isVisible() && handle && handle->handle())
    return handle->frameMargins();
  const QRect frame = window.frameGeometry(), own = window.geometry();
  return QMargins(own.left() - frame.left(), own.top() - frame.top(), frame.right() - own.right(),
                  frame.bottom() - own.bottom());
}

QMargins NormalFrameFrom(const std::vector<ShownFrame>& shown) {
  for (const ShownFrame& f : shown)
    if (f.normal && !f.margins.isNull()) return f.margins;
  // A maximized window keeps its title bar: a normal one's is as tall, with a border above it.
  const QMargins common = FrameNotYetKnown();
  for (const ShownFrame& f : shown)
    if (!f.normal && f.margins.top() > 0)
      return QMargins(common.left(), f.margins.top() + common.left(), common.right(),
                      common.bottom());
  return common;
}

QMargins ExpectedFrameFrom(std::vector<ShownFrame> shown, const QMargins& lastNormal,
                           const QMargins& lastSeen) {
  if (!lastNormal.isNull()) shown.push_back({lastNormal, true});
  const bool tells = std::any_of(shown.begin(), shown.end(),
                                 [](const ShownFrame& f) { return !f.margins.isNull(); });
  return tells ? NormalFrameFrom(shown) : lastSeen;
}

QMargins NormalFrameBeside(const QWidget* opener) {
  std::vector<ShownFrame> shown;
  auto add = [&](const QWidget& w) {
    const bool normal =
        !(w.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
    shown.push_back({FrameMarginsOf(w), normal});
  };
  if (opener) add(*opener);
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w != opener && w->isWindow() && w->isVisible()) add(*w);
  return NormalFrameFrom(shown);
}

namespace {

QMargins frameAround(const QWidget& w) {
  const QRect frame = w.frameGeometry();
  const QRect own = w.geometry();
  return QMargins(own.left() - frame.left(), own.top() - frame.top(), frame.right() - own.right(),
                  frame.bottom() - own.bottom());
}

// The frame the window manager will draw around a normal window, from the windows it has
// framed (ExpectedFrameFrom): those shown now, a normal one seen earlier, else the last frame
// taken (the window a file is opened from hides while it opens).
QMargins expectedFrame(const QWidget& window) {
  static QMargins lastSeen, lastNormal;
  std::vector<ShownFrame> shown;
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == &window || !other->isVisible()) continue;
    const ShownFrame f{frameAround(*other),
                       !(other->windowState() &
                         (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))};
    if (f.normal && !f.margins.isNull()) lastNormal = f.margins;
    shown.push_back(f);
  }
  return lastSeen = ExpectedFrameFrom(shown, lastNormal, lastSeen);
}

// Waits for the window's first showing, then for the window manager to expose it framed.
class ReadsFrameOnce : public QObject {
 public:
  explicit ReadsFrameOnce(QWidget& window) : QObject(&window), mWindow(&window) {
    // Called as it shows, the platform window is there already and waits for its expose.
    if (QWindow* handle = window.windowHandle())
      handle->installEventFilter(this);
    else
      window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!mWindow) return false;
    if (watched == mWindow && event->type() == QEvent::Show && mWindow->windowHandle()) {
      mWindow->removeEventFilter(this);
      mWindow->windowHandle()->installEventFilter(this);
    } else if (watched == mWindow->windowHandle() && event->type() == QEvent::Expose &&
               mWindow->windowHandle()->isExposed()) {
      QWindow* handle = mWindow->windowHandle();
      handle->removeEventFilter(this);
      // A move to where it stands has the widget ask for its frame again.
      QMoveEvent stay(handle->position(), handle->position());
      QCoreApplication::sendEvent(handle, &stay);
      deleteLater();
    }
    return false;
  }

 private:
  QPointer<QWidget> mWindow;
};

}  // namespace

void ReadFrameOnceFramed(QWidget& window) {
  if (!window.isWindow() || (window.windowHandle() && window.windowHandle()->isExposed())) return;
  new ReadsFrameOnce(window);
}

namespace {

// The window's frame (its size with the frame the window manager will give it) at `frameAt`; a
// window made already but not framed yet takes a move as its inside's, so its frame, title bar
// included, is placed explicitly.
void moveFrameTo(QWidget& window, const QPoint& frameAt) {
  window.move(frameAt);
  if (window.testAttribute(Qt::WA_WState_Created) && window.windowHandle() &&
      frameAround(window).isNull())
    window.windowHandle()->setFramePosition(frameAt);
}

// The frame to place by (a frame the window manager gave another window, else a common one) and
// the corner of it the window is moved by.
struct PlaceBy {
  QMargins margins;
  QPoint frameOffset;
};
PlaceBy placeBy(const QMargins& border, const QMargins& room) {
  if (!border.isNull()) return {room, QPoint(border.left(), border.top())};
  const QMargins guess = FrameNotYetKnown();
  return {guess, QPoint(guess.left(), guess.top())};
}

const char kOpeningRuleName[] = "cw-opening-rule";

// Places the window again by its opening rule whenever its size changes before the window
// manager shows it: a window that grows in its open step (run as it shows) or for its texts'
// size would otherwise keep the corner placed for its former size, and a size change of a made,
// unframed window has the toolkit take that corner as its inside's, a title bar lower than its
// frame's.
class KeepsOpeningRule : public QObject {
 public:
  KeepsOpeningRule(QWidget& window, const OpeningRule& rule)
      : QObject(&window), mWindow(&window), mRule(rule), mPlacedAt(window.pos()) {
    setObjectName(QLatin1String(kOpeningRuleName));
    window.installEventFilter(this);
    watchHandle();
  }

  bool placing() const {
    return mWindow && !framed() && mWindow->pos() == mPlacedAt;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!mWindow || mDone) return false;
    if (watched == mWindow) {
      if (event->type() == QEvent::Resize)
        placeAgain();
      else if (event->type() == QEvent::Show)
        watchHandle();
      else if (event->type() == QEvent::Hide)
        done();
    } else if (watched == mHandle && event->type() == QEvent::Expose && mHandle &&
               mHandle->isExposed()) {
      done();
    }
    return false;
  }

 private:
  // Shown on the screen: the window manager has placed it (a platform may know its frame
  // before).
  bool framed() const { return mHandle && mHandle->isExposed(); }
  void watchHandle() {
    QWindow* handle = mWindow->windowHandle();
    if (!handle || handle == mHandle) return;
    if (mHandle) mHandle->removeEventFilter(this);
    mHandle = handle;
    mHandle->installEventFilter(this);
  }
  void placeAgain() {
    const std::optional<QPoint> at = FrameCornerAfterEarlyResize(
        mRule, mPlacedAt, mWindow->pos(), mWindow->size(), framed());
    if (!at) {
      done();
      return;
    }
    moveFrameTo(*mWindow, *at);
    mPlacedAt = mWindow->pos();
  }
  void done() {
    mDone = true;
    mWindow->removeEventFilter(this);
    if (mHandle) mHandle->removeEventFilter(this);
    deleteLater();
  }

  QPointer<QWidget> mWindow;
  QPointer<QWindow> mHandle;
  OpeningRule mRule;
  QPoint mPlacedAt;
  bool mDone = false;
};

KeepsOpeningRule* openingRuleOf(const QWidget& window) {
  return window.findChild<KeepsOpeningRule*>(QLatin1String(kOpeningRuleName),
                                             Qt::FindDirectChildrenOnly);
}

const char kFrameOnItsWayName[] = "cw-frame-on-its-way";

// The frame the program put a shown window at (a new size about its centre), until the window
// manager has it there. On the way the window manager may report passing frames (the new size
// at the former top edge, or inside the former frame's corner), and a window opened over it
// meanwhile (an import's account step as its assistant turns to the shorter progress page) was
// centred over one of those, up to half the change too high. A window manager that puts it
// elsewhere has the last word after a moment.
class FrameOnItsWay : public QObject {
 public:
  FrameOnItsWay(QWidget& window, const QRect& inside, const QRect& frame)
      : QObject(&window), mWindow(&window), mInside(inside), mFrame(frame) {
    setObjectName(QLatin1String(kFrameOnItsWayName));
    window.installEventFilter(this);
    QTimer::singleShot(kWait, this, [this] { arrived(); });
  }
  std::optional<QRect> frame() const {
    if (mArrived) return std::nullopt;
    return mFrame;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == mWindow && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        mWindow->geometry() == mInside)
      arrived();
    return false;
  }

 private:
  static constexpr int kWait = 1500;  // ms
  void arrived() {
    if (mArrived) return;
    mArrived = true;
    if (mWindow) mWindow->removeEventFilter(this);
    deleteLater();
  }
  QPointer<QWidget> mWindow;
  QRect mInside, mFrame;
  bool mArrived = false;
};

void putFrameOnItsWay(QWidget& window, const QRect& inside, const QRect& frame) {
  const auto earlier = window.findChildren<FrameOnItsWay*>(QLatin1String(kFrameOnItsWayName),
                                                           Qt::FindDirectChildrenOnly);
  for (FrameOnItsWay* e : earlier) delete e;
  if (window.geometry() != inside) return;  // the toolkit kept another size: none on its way
  new FrameOnItsWay(window, inside, frame);
}

// The owner's frame a window opening over it is placed by: where the program put it while the
// window manager has not shown it there yet, else as the window manager drew it (`drawn`) or as
// the widget last took it.
QRect ownerFrameOf(const QWidget& owner, bool drawn) {
  for (const FrameOnItsWay* e : owner.findChildren<FrameOnItsWay*>(
           QLatin1String(kFrameOnItsWayName), Qt::FindDirectChildrenOnly))
    if (const std::optional<QRect> f = e->frame()) return *f;
  if (drawn && owner.windowHandle()) return owner.windowHandle()->frameGeometry();
  return owner.frameGeometry();
}

}  // namespace

QPoint FrameCornerFor(const OpeningRule& rule, const QSize& size) {
  return OpeningPlace(size, rule.border, rule.available, rule.standsAt, rule.over) -
         rule.frameOffset;
}

std::optional<QPoint> FrameCornerAfterEarlyResize(const OpeningRule& rule, const QPoint& placedAt,
                                                  const QPoint& standsNow, const QSize& size,
                                                  bool framed) {
  if (framed || standsNow != placedAt) return std::nullopt;
  return FrameCornerFor(rule, size);
}

bool PlacedByItsOpeningRule(const QWidget& window) {
  const KeepsOpeningRule* rule = openingRuleOf(window);
  return rule && rule->placing();
}

void FitOnScreenBeforeShow(QWidget& window, const QWidget* owner, bool overOwner) {
  if (window.isVisible() || !window.isWindow()) return;
  if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  // The size it will show at: a window its layout sizes takes that size only as it shows, and
  // was placed by the toolkit's first guess (640×480) otherwise.
  window.ensurePolished();
  if (QLayout* layout = window.layout()) layout->activate();
  if (!window.testAttribute(Qt::WA_Resized)) {
    window.adjustSize();
    // As the show does it: still a size of the layout's, not the program's.
    window.setAttribute(Qt::WA_Resized, false);
  }
  const QScreen* screen = owner && owner->screen() ? owner->screen() : window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const bool dialog = qobject_cast<QDialog*>(&window) != nullptr;
  const QRect available = screen->availableGeometry();
  const QMargins border = expectedFrame(window);
  const QMargins room = BorderToFitBy(border, screen->devicePixelRatio());
  // Over a small main window it covers it; over a small dialog (Calibrate over Print check) it
  // keeps the size its work needs.
  if (overOwner && dialog && qobject_cast<const QMainWindow*>(owner) && owner->isVisible() &&
      !window.testAttribute(Qt::WA_Moved)) {
    // Its frame within the owner's, as the window manager draws both (at a fractional scale
    // each edge rounded, as on the screen).
    const QRect ownerFrame =
        owner->windowHandle() ? owner->windowHandle()->frameGeometry() : owner->frameGeometry();
    const QSize overIt = SizeOverOwner(window.size(), ownerFrame.size().shrunkBy(room),
                                       window.minimumSize(), window.maximumSize());
    if (overIt != window.size()) window.resize(overIt);
  }
  const auto shrunk = SizeOnScreen(window.size(), room, available, window.minimumSize());
  if (shrunk) window.resize(*shrunk);
  // Placed by the toolkit, a window is put by a guess of its frame: a tall one had its title bar
  // above the screen's top. Every window is placed here instead, by the frame it will get.
  const PlaceBy by = placeBy(border, room);
  // A shrunk window fills the area: it is placed afresh wherever it stood.
  std::optional<QPoint> standsAt;
  if (window.testAttribute(Qt::WA_Moved) && !shrunk) standsAt = window.pos();
  std::optional<QRect> over;
  if (!standsAt && overOwner && dialog && owner && owner->isVisible())
    over = ownerFrameOf(*owner, false);
  // With no window to belong to, a box of a step stands where the window the step began in was.
  else if (!standsAt && overOwner && dialog && (!owner || !owner->isVisible()))
    over = Platform::OpenerPlace();
  // Moved by its frame's corner, which the window manager places a new window by.
  const OpeningRule rule{by.margins, by.frameOffset, available, standsAt, over};
  if (!standsAt || !available.contains(QRect(*standsAt, window.size().grownBy(by.margins))))
    moveFrameTo(window, FrameCornerFor(rule, window.size()));
  delete openingRuleOf(window);
  new KeepsOpeningRule(window, rule);
}

std::optional<OwnerPlace> OwnerPlaceFor(const QWidget& window, const QWidget* owner) {
  if (owner && !owner->isVisible()) owner = nullptr;
  const QScreen* screen = owner && owner->screen() ? owner->screen() : window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  OwnerPlace place{screen->availableGeometry(),
                   BorderToFitBy(NormalFrameBeside(owner), screen->devicePixelRatio()),
                   std::nullopt};
  // The owner's frame as the window manager drew it: the widget's may still be its bare window.
  if (owner) place.owner = ownerFrameOf(*owner, true);
  return place;
}

void PlaceOverOwner(QWidget& window, const QWidget* owner) {
  if (!window.isWindow()) return;
  if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const std::optional<OwnerPlace> place = OwnerPlaceFor(window, owner);
  if (!place) return;
  window.setGeometry(OpeningFrame(window.size(), std::nullopt, place->border, place->available,
                                  window.minimumSize(), place->owner));
  ReadFrameOnceFramed(window);
}

void PlaceOverOpener(QWidget& window, const QRect& over) {
  if (!window.isWindow()) return;
  const QScreen* screen = QGuiApplication::screenAt(over.center());
  if (!screen) screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QMargins border = expectedFrame(window);
  const PlaceBy by = placeBy(border, BorderToFitBy(border, screen->devicePixelRatio()));
  // Showing already, its native window made but not framed: the toolkit takes a move as its
  // inside's while it knows no frame, as its frame's once it does.
  const QPoint inside =
      OpeningPlace(window.size(), by.margins, screen->availableGeometry(), std::nullopt, over);
  const QMargins known = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
  window.move(inside - QPoint(known.left(), known.top()));
}

void PlaceBox(QWidget& box, const QWidget* owner, const std::optional<QRect>& opener) {
  if (owner && owner->isVisible())
    PlaceOverOwner(box, owner);
  else if (opener)
    PlaceOverOpener(box, *opener);
  else
    PlaceOverOwner(box, nullptr);
}

QRect FrameAfterSizeChange(const QRect& was, const QSize& size, const QMargins& border,
                           const QRect& available, const QSize& least) {
  return OpeningFrame(size, std::nullopt, border, available, least, was);
}

KeepsItsCentre::KeepsItsCentre(QWidget& window) {
  if (!window.isWindow() || !window.isVisible()) return;
  if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  mWindow = &window;
  mSize = window.size();
  // As the window manager drew it: the widget's own may still be its bare window.
  mWas = window.windowHandle() ? window.windowHandle()->frameGeometry() : window.frameGeometry();
}

KeepsItsCentre::~KeepsItsCentre() {
  if (!mWindow || !mWas || mWindow->size() == mSize || !mWindow->isVisible()) return;
  const QScreen* screen = mWindow->screen() ? mWindow->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // The frame it was measured with: none where no window manager frames it.
  const QMargins border = BorderToFitBy(FrameMarginsOf(*mWindow), screen->devicePixelRatio());
  const QRect inside = FrameAfterSizeChange(*mWas, mWindow->size(), border,
                                            screen->availableGeometry(), mWindow->minimumSize());
  mWindow->setGeometry(inside);
  putFrameOnItsWay(*mWindow, inside, inside.marginsAdded(FrameMarginsOf(*mWindow)));
}

}  // namespace UI
