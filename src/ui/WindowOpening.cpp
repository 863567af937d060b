// Opening windows (modal waits, reuse), the front-to-back window list, the wait cursor and the
// inline editors' helpers.
#include "ui/WindowOpening.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <typeinfo>

#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/FreedMemory.h"
#include "ui/ButtonResultWindow.h"
#include "ui/FieldsFromStart.h"
#include "ui/InlineEditors.h"
#include "ui/ScreenFit.h"

namespace UI {

namespace {

// Menus, combo-box lists and tool tips are windows to Qt but not to the user.
bool isListedWindow(const QWidget* w) {
  if (!w || !w->isWindow()) return false;
  switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
      return false;
    default:
      return true;
  }
}

// Whether the modal window leaves window usable: it is that window or one of its own.
bool usableBeside(const QWidget* modal, const QWidget* window) {
  for (const QWidget* w = window; w; w = w->parentWidget())
    if (w == modal) return true;
  return false;
}

// Once a window is gone, the room it freed goes back to the system: the allocator keeps freed
// room for the program, and a window of long lists (a Find over all dates) leaves tens of MiB
// of it between blocks still in use.
void giveBackRoomOfClosedWindow() {
  Platform::GiveBackFreedMemoryAtRest();
}

// Keeps the windows in front-to-back order: a window moves to the front when it is shown or
// activated. Windows never shown sit behind, in no particular order.
class WindowTracker : public QObject {
 public:
  void moveToFront(QWidget* w) {
    prune();
    for (qsizetype i = 0; i < mOrder.size(); ++i) {
      if (mOrder[i] == w) {
        mOrder.move(i, 0);
        return;
      }
    }
    mOrder.prepend(QPointer<QWidget>(w));
  }

  QList<QWidget*> list() {
    prune();
    QList<QWidget*> out;
    out.reserve(mOrder.size());
    for (const auto& w : mOrder)
      if (isListedWindow(w)) out.append(w.data());
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget* w : all)
      if (isListedWindow(w) && !out.contains(w)) out.append(w);
    return out;
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::WindowActivate) && object->isWidgetType()) {
      auto* w = static_cast<QWidget*>(object);
      if (isListedWindow(w)) moveToFront(w);
    }
    if (type == QEvent::DeferredDelete && object->isWidgetType() &&
        static_cast<QWidget*>(object)->isWindow())
      giveBackRoomOfClosedWindow();
    return false;
  }

 private:
  void prune() {
    mOrder.removeIf([](const QPointer<QWidget>& w) { return w.isNull(); });
  }
  QList<QPointer<QWidget>> mOrder;
};

WindowTracker* gTracker = nullptr;
ModalHandler gModalHandler;

WindowTracker& tracker() {
  installWindowTracking();
  return *gTracker;
}

qint64 resultOf(QWidget* window) {
  if (auto* w = dynamic_cast<ButtonResultWindow*>(window)) return w->ButtonResult;
  return 0;
}

void bringToFront(QWidget* w) {
  if (w->isMinimized()) w->showNormal();
  w->show();
  w->raise();
  w->activateWindow();
  tracker().moveToFront(w);
}

// Ends the modal wait when the window hides, closes or goes away, and keeps its result from
// that moment (a window that deletes itself on close cannot be asked afterwards).
class ModalEnd : public QObject {
 public:
  ModalEnd(QWidget* window, QEventLoop* loop) : mWindow(window), mLoop(loop) {
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, loop, &QEventLoop::quit);
  }
  ~ModalEnd() override {
    if (mWindow) mWindow->removeEventFilter(this);
  }
  qint64 result = 1;
  // Whether the program had the keys when the window went (the user may have gone to another
  // program meanwhile, which keeps them).
  bool hadKeys = false;
  // The window that had them then: the modal one, unless the user was in another window.
  QPointer<QWindow> keysAtEnd;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (object == mWindow && EndsModalWait(event->type(), event->spontaneous())) {
      result = resultOf(mWindow);
      hadKeys = QGuiApplication::focusWindow() != nullptr;
      keysAtEnd = QGuiApplication::focusWindow();
      mLoop->quit();
    }
    return false;
  }

 private:
  QPointer<QWidget> mWindow;
  QEventLoop* mLoop;
};

// The visible window the user was in, other than the one about to open.
QWidget* frontWindowBesides(const QWidget* window) {
  for (QWidget* w : windowList())
    if (w != window && w->isVisible() && w->windowHandle()) return w;
  return nullptr;
}

// After a modal window closes, the keys go back to the window it was opened over (else the one
// in front), unless a window came up meanwhile, which then keeps them. A window manager hands
// them back by itself only from a window it had given them to: not from one closed as soon as it
// was shown, nor when a message over it closed just before it (they then fall to the message,
// already gone, and no window takes keys until the user clicks one). The offscreen platform
// hands them to none.
// The control that had the keys before the modal window opened gets them again: a window that
// lost track of it meanwhile hands them to its first control on activation (the sidebar, not
// the register the user was in).
// A window shown before the modal one that has the keys now, though it had not as the modal
// window went, got them from the window manager's own choice (openbox picks the last window it
// had activated, often the main window, even while the opener still blocks it): the opener
// takes them back.
void giveKeysBack(const QWidget* closed, const QWindow* closedHandle, QWidget* preferred,
                  QWidget* hadKeys, const QList<QPointer<QWindow>>& shownBefore,
                  const QWindow* keysAtEnd) {
  const auto canTake = [closed](const QWidget* w) {
    return w && w != closed && w->isVisible() && !w->isMinimized() && w->windowHandle();
  };
  QWidget* next = canTake(preferred) ? preferred : nullptr;
  for (QWidget* w : windowList()) {
    if (next) break;
    if (canTake(w)) next = w;
  }
  if (!next) return;
  // Remembered by the window even while another one keeps the keys, for its next activation.
  if (QWidget* w = keysReturnTo(next, hadKeys)) w->setFocus(Qt::ActiveWindowFocusReason);
  if (QWidget* modal = QApplication::activeModalWidget(); modal && !usableBeside(modal, next))
    return;
  QWindow* handle = next->windowHandle();
  const QWindow* focus = QGuiApplication::focusWindow();
  const bool byWindowManager = shownBefore.contains(focus) && focus != keysAtEnd;
  if (focus && focus != closedHandle && focus != handle && focus->isVisible() && !byWindowManager)
    return;
  // Asked of the window itself: Qt counts it active while a window it owns has the keys.
  handle->requestActivate();
}

// A window that does not wait lives beside the window it was opened from: either can be in
// front, and each minimizes on its own, so it is a plain window that belongs to none (a dialog
// without an owner would be kept above every window of the program). A window made as another
// one's child (an assistant's preview) belongs to that one, and while a modal window blocks the
// others a window belongs to it, which would otherwise block it as well: the window manager is
// told the owner of a dialog only.
void placeModeless(QWidget* window) {
  QWidget* owner =
      window->parentWidget() ? window->parentWidget()->window() : QApplication::activeModalWidget();
  if (owner == window) owner = nullptr;
  const Qt::WindowFlags flags = window->windowFlags();
  const auto type = Qt::WindowType(int(flags & Qt::WindowType_Mask));
  Qt::WindowType wanted = type;
  if (owner && (type == Qt::Window || type == Qt::Widget)) wanted = Qt::Dialog;
  if (!owner && type == Qt::Dialog) wanted = Qt::Window;
  if (wanted != type) window->setWindowFlags((flags & ~Qt::WindowType_Mask) | wanted);
  // A child's native window is made with its parent's as its owner.
  if (window->parentWidget()) return;
  window->winId();  // the native window, to carry the owner
  if (QWindow* handle = window->windowHandle())
    handle->setTransientParent(owner ? owner->windowHandle() : nullptr);
}

// The window a modal window goes back to when it closes: the one it belongs to. Without one
// given, the window it was opened from (OpenerOfModal), else the modal window the user was in,
// else the active one. The front of the window list comes last: a window the window manager
// activated behind the user's back (the main window, as a list window opened from it came up)
// may head it.
QWidget* windowToReturnTo(QWidget* window, QWidget* parent) {
  if (parent) return parent->window();
  QWidget* modal = QApplication::activeModalWidget();
  QWidget* active = QApplication::activeWindow();
  if (modal == window) modal = nullptr;
  if (active == window) active = nullptr;
  for (QWidget* w : {OpenerOfModal(modal, active), modal, active}) {
    if (!w) continue;
    w = w->window();
    if (w != window && isListedWindow(w) && w->isVisible() && w->windowHandle()) return w;
  }
  return frontWindowBesides(window);
}

qint64 showModal(QWidget* window, QWidget* parent) {
  QPointer<QWidget> guard(window);
  const QPointer<QWidget> returnTo = windowToReturnTo(window, parent);
  const QPointer<QWidget> focusBefore = returnTo ? returnTo->focusWidget() : nullptr;
  // The former parent may go away while the window is shown over another one.
  const QPointer<QWidget> oldParent = window->parentWidget();
  const Qt::WindowFlags oldFlags = window->windowFlags();
  const Qt::WindowModality oldModality = window->windowModality();
  bool reparented = false, retyped = false, ownerSet = false;
  QPointer<QWindow> oldTransientParent;
  // Modality takes effect only from the next show (the welcome window is already visible).
  if (window->isVisible()) window->hide();
  // A modal window is a dialog of the window it blocks while it is shown (ModalWindowFlags).
  // Without a parent it belongs to the window the user was in: a main window, or the
  // assistant that asks. The window manager hands the keys back to that one when it closes.
  const bool topLevel = window->isWindow();
  QWidget* front = parent     ? parent->window()
                   : returnTo ? returnTo.data()
                              : frontWindowBesides(window);
  const Qt::WindowFlags modalFlags = ModalWindowFlags(oldFlags, topLevel, front != nullptr);
  if (parent) {
    QWidget* owner = parent->window();
    if (oldParent != owner || modalFlags != oldFlags) {
      window->setParent(owner, modalFlags);
      reparented = true;
    }
    window->setWindowModality(Qt::WindowModal);
  } else if (topLevel) {
    if (modalFlags != oldFlags) {
      window->setWindowFlags(modalFlags);
      retyped = true;
    }
    if (front) {
      window->winId();  // the native window, to carry the owner
      if (QWindow* handle = window->windowHandle()) {
        oldTransientParent = handle->transientParent();
        handle->setTransientParent(front->windowHandle());
        ownerSet = true;
      }
    }
    window->setWindowModality(Qt::ApplicationModal);
  } else {
    window->setWindowModality(Qt::ApplicationModal);
  }

  QList<QPointer<QWindow>> shownBefore;
  for (QWidget* w : windowList())
    if (w != window && w->isVisible() && w->windowHandle()) shownBefore.append(w->windowHandle());

  QEventLoop loop;
  ModalEnd end(window, &loop);
  bringToFront(window);
  const QPointer<QWindow> shownHandle = window->windowHandle();
  if (guard && guard->isVisible()) {
    if (gModalHandler) {
      ModalHandler handler = gModalHandler;
      QTimer::singleShot(0, &loop, [guard, handler] {
        if (guard && guard->isVisible()) handler(guard.data());
        if (guard && guard->isVisible()) guard->close();
        // A window that refuses to close must not leave a test waiting.
        if (guard && guard->isVisible()) guard->hide();
      });
    }
    loop.exec(QEventLoop::DialogExec);
  }

  const qint64 result = guard ? resultOf(guard) : end.result;
  if (guard) {
    guard->setWindowModality(oldModality);
    if (reparented) guard->setParent(oldParent, oldFlags);
    if (QWindow* handle = guard->windowHandle(); handle && ownerSet)
      handle->setTransientParent(oldTransientParent);
    if (retyped) guard->setWindowFlags(oldFlags);
  }
  // Unless the user went to another program meanwhile, which keeps the keys.
  if (!(guard && guard->isVisible()) &&
      (end.hadKeys || QGuiApplication::applicationState() == Qt::ApplicationActive))
    giveKeysBack(guard.data(), shownHandle.data(), returnTo.data(), focusBefore.data(),
                 shownBefore, end.keysAtEnd.data());
  return result;
}

}  // namespace

Qt::WindowFlags ModalWindowFlags(Qt::WindowFlags flags, bool topLevel, bool hasOwner) {
  const Qt::WindowFlags modal = flags | Qt::Window;
  if (!topLevel || !hasOwner || (flags & Qt::WindowType_Mask) != Qt::Window) return modal;
  return (modal & ~Qt::WindowType_Mask) | Qt::Dialog;
}

QWidget* OpenerOfModal(QWidget* modal, QWidget* active) {
  if (!modal) return active;
  return active && usableBeside(modal, active) ? active : modal;
}

bool EndsModalWait(QEvent::Type type, bool spontaneous) {
  return type == QEvent::Hide && !spontaneous;
}

void installWindowTracking() {
  installFieldsFromStart();
  Platform::setBoxPlacer(&PlaceBox);
  if (gTracker || !qApp) return;
  gTracker = new WindowTracker;
  gTracker->setParent(qApp);
  qApp->installEventFilter(gTracker);
  QObject::connect(gTracker, &QObject::destroyed, [] { gTracker = nullptr; });
}

QWidget* keysReturnTo(const QWidget* window, QWidget* hadKeys) {
  if (!window || !hadKeys || hadKeys->window() != window) return nullptr;
  if (!hadKeys->isVisible() || !hadKeys->isEnabled() || hadKeys->focusPolicy() == Qt::NoFocus)
    return nullptr;
  return hadKeys;
}

QList<QWidget*> windowList() { return tracker().list(); }

QWidget* OwnerToOpenOver(const QWidget* window) {
  QWidget* active = QApplication::activeWindow();
  if (active && active != window && active->isVisible()) return active;
  return frontWindowBesides(window);
}

QWidget* frontmostWindow() {
  for (QWidget* w : windowList())
    if (w->isVisible()) return w;
  return nullptr;
}

qint64 OpenWindow(QWidget* window, bool modal, bool reuse, QWidget* parent) {
  Q_ASSERT(window);
  if (!window) return 1;
  if (!modal) window->setAttribute(Qt::WA_DeleteOnClose);

  if (reuse) {
    const std::type_info& kind = typeid(*window);
    for (QWidget* other : windowList()) {
      if (other == window || !other->isVisible() || typeid(*other) != kind) continue;
      bringToFront(other);
      window->close();
      return 1;
    }
  }

  // A modal window stands over the window it belongs to (showModal's owner), not over the
  // front of the list: the window manager may have activated the main window behind the modal
  // one that asks (an import's account chooser stood over the main window, not its import).
  if (window->isWindow() && !qobject_cast<QMainWindow*>(window))
    FitOnScreenBeforeShow(*window,
                          modal    ? windowToReturnTo(window, parent)
                          : parent ? parent->window()
                                   : frontWindowBesides(window),
                          modal || parent);
  if (modal) return showModal(window, parent);

  QPointer<QWidget> guard(window);
  if (window->isWindow() && !qobject_cast<QMainWindow*>(window)) placeModeless(window);
  bringToFront(window);
  return guard ? resultOf(guard) : 1;
}

namespace {
int gWaitCursorDepth = 0;
}  // namespace

WaitCursorScope::WaitCursorScope() {
  if (gWaitCursorDepth++ == 0) ShowWaitCursor(true);
}

WaitCursorScope::~WaitCursorScope() {
  if (--gWaitCursorDepth == 0) ShowWaitCursor(false);
}

void ShowWaitCursor(bool show) {
  if (show) {
    if (QGuiApplication::overrideCursor())
      QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    else
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    return;
  }
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

namespace {

// The inline editors over window's registers: top-level editor windows, or editors placed as
// children of a window.
QList<QPointer<QWidget>> inlineEditorsOf(QWidget* window) {
  QList<QPointer<QWidget>> out;
  if (!window) return out;
  auto consider = [&](QWidget* w) {
    auto* editor = dynamic_cast<InlineEditor*>(w);
    if (editor && editor->GetParent() == window && !out.contains(w)) out.append(w);
  };
  for (QWidget* w : windowList()) {
    consider(w);
    const auto children = w->findChildren<QWidget*>();
    for (QWidget* child : children) consider(child);
  }
  return out;
}

}  // namespace

bool CheckInlineWindows(QWidget* window) { return !inlineEditorsOf(window).isEmpty(); }

void CloseInlineWindows(QWidget* window) {
  for (const auto& editor : inlineEditorsOf(window))
    if (editor) editor->close();
}

bool SettleInlineWindows(QWidget* window, TypedEntryChoice choice, EntryStep step) {
  const bool canCancel = choice == TypedEntryChoice::OrCancel;
  for (const auto& editor : inlineEditorsOf(window)) {
    while (editor) {
      auto* entry = dynamic_cast<InlineEditor*>(editor.data());
      if (!entry->HoldsTypedEntry()) break;
      // Asked over the window that shows the entry, whichever window the step came from.
      ShowWindowHoldingEntry(window);
      if (!editor) break;
      Platform::MessageRequest ask;
      ask.text = TypedEntryQuestion(step, entry->EditsRecordedEntry());
      ask.icon = Platform::MessageIcon::Question;
      ask.buttons = {Strings::kRecord(), Strings::kDiscard()};
      if (canCancel) ask.buttons << Strings::kCancel();
      // Escape keeps what was typed: the step is left untaken where it can be, else recorded.
      ask.cancelButton = canCancel ? 2 : 0;
      const int answer = Platform::prompts().message(ask);
      if (canCancel && answer == 2) return false;
      if (answer != 0) {
        editor->close();
        break;
      }
      if (entry->RecordEntry()) break;
    }
  }
  return true;
}

bool SettleEveryInlineWindowFirst(EntryStep step) {
  QList<QPointer<QWidget>> windows;
  for (QWidget* w : windowList()) windows.append(w);
  for (const auto& w : windows)
    if (w && !SettleInlineWindows(w, TypedEntryChoice::OrCancel, step)) return false;
  return true;
}

void ResizeInlineWindows(QWidget* window) {
  for (const auto& editor : inlineEditorsOf(window))
    if (editor) dynamic_cast<InlineEditor*>(editor.data())->SizeInlineWindow();
}

void setModalHandler(ModalHandler handler) { gModalHandler = std::move(handler); }

ScopedModalHandler::ScopedModalHandler(ModalHandler handler) : mPrevious(gModalHandler) {
  gModalHandler = std::move(handler);
}

ScopedModalHandler::~ScopedModalHandler() { gModalHandler = std::move(mPrevious); }

}  // namespace UI
