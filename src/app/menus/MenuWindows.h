// The windows the menu commands open that live in libraries above this one, or that are not
// built yet: each library registers how its window is made in the window openers' registry
// (ui/WindowOpeners.h, shape MakeWindow) under the window's class name: FindWindow,
// ExportQifWindow, PrintChecksWindow, ChangeCoinwickCloudPassword, AccountsWindow,
// BudgetsWindow, RemindersWindow, TagsWindow, ImportFiltersWindow, OnlineBillPayWindow,
// CurrencyWindow, and the Tools windows CategoriesWindow, PayeesWindow, PreferencesWindow,
// SavedReportsWindow. Until one does, the command tells the user the window is not available,
// and nothing pretends to have been done.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>

namespace Menus {

// Shows a new window of the registered class through UI::OpenWindow and answers its result, or
// nothing (after telling the user so, by the caption) when no opener is registered. A modal
// window is the caller's and goes when the call returns; a modeless one lives on.
std::optional<qint64> OpenMenuWindow(const QString& className, const QString& caption, bool modal,
                                     bool reuse);
// The same for a window made here.
qint64 OpenMenuWindow(QWidget* window, bool modal, bool reuse);

// "The window ... is not available yet", with the command's caption.
void ReportNotAvailable(const QString& caption);

}  // namespace Menus
