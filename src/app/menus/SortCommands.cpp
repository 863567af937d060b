// App's handlers of the View menu's sort-column items: the field's register column becomes the
// sort column, and every register shown is sorted by it in the stored direction.
#include "app/App.h"
#include "app/MainWindowBase.h"
#include "data/preferences/Preferences.h"
#include "platform/services/Yield.h"
#include "ui/PageCodes.h"
#include "ui/register/RegisterColumnTable.h"

namespace {

using UI::RegisterColumnId;
using UI::RegisterColumns;

bool sortRegistersBy(RegisterColumnId id) {
  const qint64 column = UI::RegisterColumnPosition(id);
  // Stored first and always, also with no register shown.
  Preferences::RegisterSortColumn = column;
  const auto windows = app().MainWindows;
  for (const auto& w : windows) {
    if (w && w->CurrentPage == PageNavigation::kRegister)
      w->SortRegister(column, Preferences::RegisterSortDescending);
    Platform::yieldToBackground();
  }
  return true;
}

}  // namespace

bool App::_SortColumnDate_Action() { return sortRegistersBy(&RegisterColumns::date); }
bool App::_SortColumnNumber_Action() { return sortRegistersBy(&RegisterColumns::number); }
bool App::_SortColumnPayee_Action() { return sortRegistersBy(&RegisterColumns::payee); }
bool App::_SortColumnDebit_Action() { return sortRegistersBy(&RegisterColumns::withdrawal); }
bool App::_SortColumnCredit_Action() { return sortRegistersBy(&RegisterColumns::deposit); }
bool App::_SortColumnCategory_Action() { return sortRegistersBy(&RegisterColumns::category); }
bool App::_SortColumnMemo_Action() { return sortRegistersBy(&RegisterColumns::memo); }
bool App::_SortColumnCleared_Action() { return sortRegistersBy(&RegisterColumns::cleared); }
