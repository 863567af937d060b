#include "app/menus/OpenWindows.h"

#include <QApplication>
#include <QWidget>

#include "ui/WindowOpening.h"

namespace Menus {

namespace {
bool gQuitting = false;
}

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

void QuitApplication() {
  gQuitting = true;
  QApplication::closeAllWindows();
  bool allClosed = true;
  for (QWidget* w : OpenWindowsFrontToBack())
    if (w->isVisible()) allClosed = false;
  gQuitting = false;
  if (allClosed) QCoreApplication::quit();
}

bool ApplicationIsQuitting() { return gQuitting; }

}  // namespace Menus
