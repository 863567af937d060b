#include "app/menus/OpenWindows.h"

#include <QApplication>
#include <QWidget>

#include "app/App.h"
#include "ui/WindowOpening.h"

namespace Menus {

QList<QWidget*> OpenWindowsFrontToBack() {
  QList<QWidget*> windows = UI::windowList();
  // The window the user works in comes first, even before the list has seen it activated.
  if (QWidget* active = QApplication::activeWindow(); active && windows.contains(active)) {
    windows.removeOne(active);
    windows.prepend(active);
  }
  return windows;
}

QWidget* FrontWindow() {
  for (QWidget* w : OpenWindowsFrontToBack())
    if (w->isVisible()) return w;
  return nullptr;
}

void QuitApplication() { app().Quit(); }

bool ApplicationIsQuitting() { return app().Quitting(); }

}  // namespace Menus
