// The windows the menu commands open that live in libraries above this one, or that are not
// built yet: each library registers how its window is made. Until one does, the command tells
// the user the window is not available, and nothing pretends to have been done.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace Menus {

struct MenuWindowFactories {
  // Every factory returns a new, hidden window.
  std::function<QWidget*()> FindWindow;
  std::function<QWidget*()> ExportQifWindow;
  std::function<QWidget*()> PrintChecksWindow;
  std::function<QWidget*()> ChangeCoinwickCloudPassword;
  std::function<QWidget*()> AccountsWindow;
  std::function<QWidget*()> BudgetsWindow;
  std::function<QWidget*()> RemindersWindow;
  std::function<QWidget*()> TagsWindow;
  std::function<QWidget*()> ImportFiltersWindow;
  std::function<QWidget*()> OnlineBillPayWindow;
  std::function<QWidget*()> CurrencyWindow;
};

// The one set of factories.
MenuWindowFactories& menuWindows();

// Shows a window made by the factory through UI::OpenWindow and answers its result, or nothing
// (after telling the user so) when the factory is not installed. A modal window is the caller's
// and goes when the call returns; a modeless one lives on.
std::optional<qint64> OpenMenuWindow(const std::function<QWidget*()>& factory,
                                     const QString& caption, bool modal, bool reuse);
// The same for a window made here.
qint64 OpenMenuWindow(QWidget* window, bool modal, bool reuse);

// "The window ... is not available yet", with the command's caption.
void ReportNotAvailable(const QString& caption);

}  // namespace Menus
