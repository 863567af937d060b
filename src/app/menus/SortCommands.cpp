// App's handlers of the View menu's sort-column items: the field's register column becomes the
// sort column, and every register shown is sorted by it in the stored direction.
#include "app/App.h"
#include "app/MainWindowBase.h"
#include "data/preferences/Preferences.h"
#include "platform/services/Yield.h"
#include "ui/AmountFormat.h"
#include "ui/PageCodes.h"

namespace {

bool sortRegistersBy(qint64 column) {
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

bool App::_SortColumnDate_Action() { return sortRegistersBy(Preferences::DateColumnIndex()); }
bool App::_SortColumnNumber_Action() { return sortRegistersBy(Preferences::NumberColumnIndex()); }
bool App::_SortColumnPayee_Action() { return sortRegistersBy(Preferences::PayeeColumnIndex()); }
bool App::_SortColumnDebit_Action() { return sortRegistersBy(UI::GetWithdrawalColumn()); }
bool App::_SortColumnCredit_Action() { return sortRegistersBy(UI::GetDepositColumn()); }
bool App::_SortColumnCategory_Action() {
  return sortRegistersBy(Preferences::CategoryColumnIndex());
}
bool App::_SortColumnMemo_Action() { return sortRegistersBy(Preferences::MemoColumnIndex()); }
bool App::_SortColumnCleared_Action() { return sortRegistersBy(Preferences::ClearedColumnIndex()); }
