// The one way windows open (modeless, application-modal, modal within a parent, or bringing a
// visible twin of the very same class to the front), the front-to-back list of open windows,
// the wait cursor, and the helpers for the inline editors over register rows.
#pragma once

#include <QEvent>
#include <QList>
#include <QWidget>
#include <functional>

#include "ui/NamedQuestions.h"

namespace UI {

// Shows a newly created, still hidden window and answers its result code: the window's
// ButtonResult when it is a ButtonResultWindow (read when a modal show ends; right after
// showing for a modeless one), else 0; 1 when reuse found a visible window of the same class,
// which then comes to the front while this one is closed unseen.
// Ownership: a modal window stays the caller's, to read after the call; a modeless window
// deletes itself when it closes (also when it is closed unseen).
qint64 OpenWindow(QWidget* window, bool modal, bool reuse, QWidget* parent);

// The application-wide wait cursor; one call with false ends it however many came before.
void ShowWaitCursor(bool show);

// The wait cursor for as long as the scope lasts, put back on every way out (an exception
// included); a scope inside another leaves the cursor to the outer one.
class WaitCursorScope {
 public:
  WaitCursorScope();
  ~WaitCursorScope();
  WaitCursorScope(const WaitCursorScope&) = delete;
  WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

// Inline editors of a window: those whose GetParent is that very window.
bool CheckInlineWindows(QWidget* window);
void CloseInlineWindows(QWidget* window);
// Before `window`'s registers are filled again by a step the user did not take by leaving the
// entry (an import, a download, another window's change), which closes its inline editors: each
// one holding a typed entry is recorded or discarded as the user answers, asked again while
// Record refuses it, so nothing typed goes without a word. A step asking before it begins (its
// window not yet open, nothing written) also offers Cancel, which leaves the entry open as it
// is and answers false: the step is not to be taken. The question names the step, and its
// window comes to the front first.
enum class TypedEntryChoice { RecordOrDiscard, OrCancel };
bool SettleInlineWindows(QWidget* window,
                         TypedEntryChoice choice = TypedEntryChoice::RecordOrDiscard,
                         EntryStep step = EntryStep::ShowRegisterAgain);
// The same over the inline editors of every open window, with Cancel offered: for a step that
// refills every window's registers, asked before it begins.
bool SettleEveryInlineWindowFirst(EntryStep step = EntryStep::ShowRegisterAgain);
void ResizeInlineWindows(QWidget* window);

// The widget that gets the keys again in window once a modal window opened over it has gone:
// the one that had them when the modal window opened, while it can still take them (it exists,
// sits in that window, is shown and enabled); else none, and the window's own choice holds.
QWidget* keysReturnTo(const QWidget* window, QWidget* hadKeys);

// The flags a window is shown modally with. A window manager keeps a dialog above the window it
// belongs to, while a plain window it may put behind the very window it blocks, so a top-level
// window with a window to belong to is a dialog while it is shown. One with none shown (the
// welcome window turning into the wizard) stays the plain window it was: a dialog of no window
// would be handed to the program's hidden leader window. (A child stays what it is.)
Qt::WindowFlags ModalWindowFlags(Qt::WindowFlags flags, bool topLevel, bool hasOwner);

// The window a window shown modally without a parent was opened from, of the modal window that
// blocks the others (null for none) and the active window (null for none). The modal window
// leaves its own windows usable (the wizard's import window, made as its child): the active
// window is the opener when it is the modal window or one of its own; else the modal window is,
// since nothing it blocks can have opened it; with no modal window, the active one.
QWidget* OpenerOfModal(QWidget* modal, QWidget* active);

// Whether a window's event ends the modal wait it is shown in: its hiding by the program (a
// close, or hide()). A hide the window system sends (the window minimized along with the one it
// belongs to) leaves the window open, and it comes back when that one is restored.
bool EndsModalWait(QEvent::Type type, bool spontaneous);

// The window a window opening now belongs to: the active one when that is another, else the
// frontmost other visible window; null for none.
QWidget* OwnerToOpenOver(const QWidget* window);

// The open windows front to back (index 0 the frontmost), hidden ones included. A window moves
// to the front when it is shown or activated.
QList<QWidget*> windowList();
// The frontmost visible window, or null.
QWidget* frontmostWindow();
// Starts following window activation; the application calls it at start-up, and the window
// classes make sure of it.
void installWindowTracking();

// Tests: instead of waiting for a modal window to be closed by a user, the handler receives
// the shown window inside its modal show, fills fields and presses buttons, and returns. A
// window the handler leaves open is then closed as by its close box. Nested modal windows
// reach the same handler. An empty handler restores the real modal wait.
using ModalHandler = std::function<void(QWidget*)>;
void setModalHandler(ModalHandler handler);

class ScopedModalHandler {
 public:
  explicit ScopedModalHandler(ModalHandler handler);
  ~ScopedModalHandler();
  ScopedModalHandler(const ScopedModalHandler&) = delete;
  ScopedModalHandler& operator=(const ScopedModalHandler&) = delete;

 private:
  ModalHandler mPrevious;
};

}  // namespace UI
