#include "app/menus/OpenWindows.h"

#include <QApplication>
#include <QWidget>

namespace Menus {

namespace {

bool isApplicationWindow(const QWidget* w) {
  if (!w->isWindow()) return false;
  switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
      return false;
    default:
      return !w->testAttribute(Qt::WA_DontShowOnScreen);
  }
}

bool gQuitting = false;

}  // namespace

QList<QWidget*> OpenWindowsFrontToBack() {
  QList<QWidget*> windows;
  QWidget* active = QApplication::activeWindow();
  if (active && isApplicationWindow(active)) windows.append(active);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != active && isApplicationWindow(w)) windows.append(w);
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
