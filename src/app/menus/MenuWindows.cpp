/*
 * Shows a menu command's window through UI::OpenWindow: the overload taking a class name has the
 * registered factory make the window, then hands it to the pointer overload, which settles who
 * deletes it.
 */
#include "app/menus/MenuWindows.h"

#include <QPointer>

#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"

namespace Menus {

void ReportNotAvailable(const QString& caption) { UI::ReportWindowNotAvailable(caption); }

qint64 OpenMenuWindow(QWidget* window, bool modal, bool reuse) {
  if (!modal) return UI::OpenWindow(window, false, reuse, nullptr);
  // Gone with the call, unless it went away by itself.
  const QPointer<QWidget> owned(window);
  const qint64 result = UI::OpenWindow(window, true, reuse, nullptr);
  delete owned.data();
  return result;
}

std::optional<qint64> OpenMenuWindow(const QString& className, const QString& caption, bool modal,
                                     bool reuse) {
  const auto factory = UI::FindOrReport<UI::MakeWindow>(className, caption);
  // Nothing is not the same as a result of 0: a caller testing the optional still counts a window
  // that answered 0 as opened.
  if (!factory) return std::nullopt;
  QWidget* window = factory();
  if (!window) return std::nullopt;
  return OpenMenuWindow(window, modal, reuse);
}

}  // namespace Menus
