#include "app/menus/MenuWindows.h"

#include <QPointer>

#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"
#include "ui/DateTexts.h"
#include "ui/WindowOpening.h"

namespace Menus {

MenuWindowFactories& menuWindows() {
  static MenuWindowFactories factories;
  return factories;
}

void ReportNotAvailable(const QString& caption) {
  Platform::msgBox(Strings::kWindowNotAvailable().arg(UI::SmartTitleCase(caption)), {},
                   Platform::MessageIcon::Information);
}

qint64 OpenMenuWindow(QWidget* window, bool modal, bool reuse) {
  if (!modal) return UI::OpenWindow(window, false, reuse, nullptr);
  // Gone with the call, unless it went away by itself.
  const QPointer<QWidget> owned(window);
  const qint64 result = UI::OpenWindow(window, true, reuse, nullptr);
  delete owned.data();
  return result;
}

std::optional<qint64> OpenMenuWindow(const std::function<QWidget*()>& factory,
                                     const QString& caption, bool modal, bool reuse) {
  if (!factory) {
    ReportNotAvailable(caption);
    return std::nullopt;
  }
  QWidget* window = factory();
  if (!window) return std::nullopt;
  return OpenMenuWindow(window, modal, reuse);
}

}  // namespace Menus
