// App's handlers of the Tools menu: the list and editor windows, each followed by the refresh
// of the main-window pages that may show what it changed, and the commands passed on to App's
// Tools services.
#include "app/App.h"
#include "app/MainWindowBase.h"
#include "app/menus/MenuWindows.h"
#include "core/strings/Strings.h"
#include "platform/services/Yield.h"
#include "ui/PageCodes.h"
#include "ui/dialogs/NumberItemsWindows.h"

namespace {

// The front main window shows that page again.
void refreshFrontOn(qint64 page) {
  MainWindowBase* front = app().MainWindowPointer;
  if (front && front->CurrentPage == page) front->RefreshWindowContents(false, true);
}

}  // namespace

bool App::_ToolsAccounts_Action() {
  // The window tells every main window of each account it adds, edits or deletes, as it does
  // it: nothing is left to refresh once it closes.
  if (MainDatabase)
    Menus::OpenMenuWindow(QStringLiteral("AccountsWindow"), Strings::kAccounts(), true, true);
  return true;
}

bool App::_ToolsBudgets_Action() {
  if (!MainDatabase) return true;
  if (!Menus::OpenMenuWindow(QStringLiteral("BudgetsWindow"), Strings::kBudgets(), true, true))
    return true;
  const auto all = MainWindows;
  for (const auto& w : all) {
    if (w && w->CurrentPage == PageNavigation::kBudget) w->RefreshWindowContents(false, true);
    Platform::yieldToBackground();
  }
  return true;
}

bool App::_ToolsReminders_Action() {
  if (!MainDatabase) return true;
  if (!Menus::OpenMenuWindow(QStringLiteral("RemindersWindow"), Strings::kReminders(), true, true))
    return true;
  refreshFrontOn(PageNavigation::kReminders);
  if (MainWindowPointer) MainWindowPointer->UpdateBadges();
  return true;
}

bool App::_ToolsTags_Action() {
  if (!MainDatabase) return true;
  if (!Menus::OpenMenuWindow(QStringLiteral("TagsWindow"), Strings::kTags(), true, true))
    return true;
  refreshFrontOn(PageNavigation::kRegister);
  return true;
}

bool App::_ToolsNumberItems_Action() {
  if (!MainDatabase) return true;
  Menus::OpenMenuWindow(new NumberItemsManagerWindow(), true, true);
  refreshFrontOn(PageNavigation::kRegister);
  return true;
}

bool App::_ToolsImportFilters_Action() {
  if (MainDatabase)
    Menus::OpenMenuWindow(QStringLiteral("ImportFiltersWindow"), Strings::kImportFilters(), false,
                          true);
  return true;
}

bool App::_ToolsOnlineBillPay_Action() {
  if (MainDatabase)
    Menus::OpenMenuWindow(QStringLiteral("OnlineBillPayWindow"), QStringLiteral("Online bill pay"),
                          false, true);
  return true;
}

bool App::_ToolsCategories_Action() {
  HandleToolsCategories();
  return true;
}

bool App::_ToolsPayees_Action() {
  HandleToolsPayees();
  return true;
}

bool App::_ToolsNotes_Action() {
  HandleToolsNotes();
  return true;
}

bool App::_ToolsSavedReports_Action() {
  HandleToolsSavedReports();
  return true;
}

bool App::_ToolsOptions_Action() {
  HandleToolsOptions();
  return true;
}

bool App::_ToolsCalculator_Action() {
  // The calculator's shell comes with the start-up work.
  if (CalcShell) HandleToolsCalculator();
  return true;
}
