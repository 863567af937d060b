// Column widths and the sort choice of the register, kept in the preferences.
#include "mainwindow/register/RegisterColumns.h"

#include <utility>

#include "data/preferences/Preferences.h"
#include "ui/AmountFormat.h"

namespace RegisterPane {

qint64* widthPreferenceOf(qint64 column) {
  // The order matters where two positions coincide: the first match wins.
  const std::pair<qint64, qint64*> columns[] = {
      {Preferences::DateColumnIndex(), &Preferences::DateColumnWidth},
      {Preferences::NumberColumnIndex(), &Preferences::NumberColumnWidth},
      {Preferences::PayeeColumnIndex(), &Preferences::PayeeColumnWidth},
      {Preferences::CategoryColumnIndex(), &Preferences::CategoryColumnWidth},
      {Preferences::TagColumnIndex(), &Preferences::TagColumnWidth},
      {UI::GetWithdrawalColumn(), &Preferences::DebitColumnWidth},
      {UI::GetDepositColumn(), &Preferences::CreditColumnWidth},
      {Preferences::ClearedColumnIndex(), &Preferences::ClearedColumnWidth},
      {Preferences::MemoColumnIndex(), &Preferences::MemoColumnWidth},
      {Preferences::BalanceColumnIndex(), &Preferences::BalanceColumnWidth},
  };
  for (const auto& [position, width] : columns)
    if (position == column) return width;
  return nullptr;
}

bool storeColumnWidth(qint64 column, int width, qint64 currentPage, qint64 currentAccountId) {
  if (currentPage != 4 || currentAccountId == -1 || width <= 0) return false;
  qint64* preference = widthPreferenceOf(column);
  if (!preference) return false;
  *preference = width;
  return true;
}

void storeSortChoice(qint64 column, int direction) {
  Preferences::RegisterSortColumn = column;
  Preferences::RegisterSortDescending = direction == -1;
}

}  // namespace RegisterPane
