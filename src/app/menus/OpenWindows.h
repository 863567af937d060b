// The application's windows as the menus see them: front to back, the frontmost one, and the
// quit that the quit item runs.
#pragma once

#include <QList>

class QWidget;

namespace Menus {

// The open windows (hidden ones included), frontmost first; menus, tooltips and other popups
// are no windows of the application.
QList<QWidget*> OpenWindowsFrontToBack();
// The window in front: the active window, else the frontmost visible one; null with none.
QWidget* FrontWindow();

// The application's quit (App::Quit): every window offered its close, stopping at a refusal.
void QuitApplication();
// True while QuitApplication closes the windows, so a window can tell a quit from a close.
bool ApplicationIsQuitting();

}  // namespace Menus
