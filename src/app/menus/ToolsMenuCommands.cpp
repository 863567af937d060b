// App's handlers of the Tools menu: the list and editor windows, each followed by one change
// notice to every workspace for what it may have changed, and the commands passed on to App's
// Tools services.
#include "app/App.h"
#include "app/MainWindowBase.h"
#include "app/menus/MenuWindows.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/FileNotice.h"
#include "ui/dialogs/NumberItemsWindows.h"
#include "ui/WindowOpening.h"

namespace {

// Every workspace on the file shows what the closed window may have changed, once.
void tellEveryWorkspace() {
  if (Data::CWDatabase* db = app().MainDatabase.get()) Data::tellWholeFileChanged(*db, false);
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
  if (Menus::OpenMenuWindow(QStringLiteral("BudgetsWindow"), Strings::kBudgets(), true, true))
    tellEveryWorkspace();
  return true;
}

bool App::_ToolsReminders_Action() {
  // The window tells every main window of each reminder it saves or deletes, as it does it: each
  // shows its page and recounts its badges then, and nothing is left once it closes.
  if (MainDatabase)
    Menus::OpenMenuWindow(QStringLiteral("RemindersWindow"), Strings::kReminders(), true, true);
  return true;
}

bool App::_ToolsTags_Action() {
  if (!MainDatabase) return true;
  if (Menus::OpenMenuWindow(QStringLiteral("TagsWindow"), Strings::kTags(), true, true))
    tellEveryWorkspace();
  return true;
}

bool App::_ToolsNumberItems_Action() {
  if (!MainDatabase) return true;
  Menus::OpenMenuWindow(new NumberItemsManagerWindow(), true, true);
  tellEveryWorkspace();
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
  // Its OK shows every register again: an entry being typed is asked about before its window
  // opens, as from the gear, so Cancel still leaves the entry to be typed on.
  if (!UI::SettleEveryInlineWindowFirst()) return true;
  HandleToolsOptions();
  return true;
}

bool App::_ToolsCalculator_Action() {
  // The calculator's shell comes with the start-up work.
  if (CalcShell) HandleToolsCalculator();
  return true;
}
