// The application's one quit path.
#include <QPointer>
#include <QWidget>

#include "app/App.h"
#include "app/MainWindowBase.h"
#include "app/menus/OpenWindows.h"
#include "platform/desktop/Desktop.h"
#include "ui/OpenerWindows.h"
#include "ui/WindowOpening.h"

namespace {

// Offers a window its close; false when it refused and is still open.
bool offerClose(QWidget* window) {
  QPointer<QWidget> w(window);
  if (!w) return true;
  if (!w->close()) return !w;
  return true;
}

}  // namespace

bool App::Quit() {
  if (mQuitting) return false;
  mQuitting = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{mQuitting};

  // A new-file wizard is asked before anything closes: the import assistant and the editors
  // it opened work in its file, and one closed under it would let it cancel and delete the
  // file, where it should refuse the quit while its import assistant shows.
  QList<QPointer<QWidget>> wizards;
  for (QWidget* w : Menus::OpenWindowsFrontToBack())
    if (w->isVisible() && dynamic_cast<UI::WelcomeWizardWindow*>(w)) wizards.append(w);
  for (const QPointer<QWidget>& w : wizards)
    if (!offerClose(w)) return false;

  // An entry being typed is asked about next, over the window that shows it, before anything
  // closes: Cancel leaves every window as it was, its workspace number included.
  if (!UI::SettleEveryInlineWindowFirst(UI::EntryStep::Quit)) return false;

  // Editors and tool windows next, so that one that keeps its unsaved text stops the quit
  // before any setting is stored or the file closed.
  QList<QPointer<QWidget>> others;
  for (QWidget* w : Menus::OpenWindowsFrontToBack())
    if (w->isVisible() && !qobject_cast<MainWindowBase*>(w)) others.append(w);
  for (const QPointer<QWidget>& w : others)
    if (!offerClose(w)) return false;

  // The current main window's closing stores its frame and resets the application, which
  // closes the other main windows; one still left is offered its close all the same.
  QList<QPointer<MainWindowBase>> mains;
  if (MainWindowPointer) mains.append(MainWindowPointer);
  for (const auto& w : MainWindows)
    if (w && !mains.contains(w)) mains.append(w);
  for (const QPointer<MainWindowBase>& w : mains)
    if (!offerClose(w)) return false;

  Platform::Desktop::handler().quitApplication(0);
  return true;
}
