// RegisterListBox: amount colours from the preferences and the register's row order.
#include "ui/controls/RegisterListBox.h"

#include "data/preferences/Preferences.h"
#include "ui/AmountFormat.h"
#include "ui/AppShell.h"
#include "ui/register/RegisterSortKeys.h"

RegisterListBox::RegisterListBox(QWidget* parent) : CustomListBox(parent) {}

void RegisterListBox::UseRegisterColumnPreferences() {
  DateColumnIndex = Preferences::DateColumnIndex();
  ClearedColumnIndex = Preferences::ClearedColumnIndex();
  WithdrawalColumnIndex = UI::GetWithdrawalColumn();
  DepositColumnIndex = UI::GetDepositColumn();
  NumberColumnIndex = Preferences::NumberColumnIndex();
  PayeeColumnIndex = Preferences::PayeeColumnIndex();
  CategoryColumnIndex = Preferences::CategoryColumnIndex();
  MemoColumnIndex = Preferences::MemoColumnIndex();
}

RegisterRowOrder::Columns RegisterListBox::SortColumns() const {
  RegisterRowOrder::Columns c;
  c.date = DateColumnIndex;
  c.cleared = ClearedColumnIndex;
  c.withdrawal = WithdrawalColumnIndex;
  c.deposit = DepositColumnIndex;
  c.number = NumberColumnIndex;
  c.payee = PayeeColumnIndex;
  c.category = CategoryColumnIndex;
  c.memo = MemoColumnIndex;
  return c;
}

bool RegisterListBox::Event_CellTextPaint(Platform::CellGraphics& g, int row, int column, int x,
                                          int y) {
  beginCellTextPaint(g);
  // The painting follows the register's column preferences, not the sort's columns.
  RegisterRowOrder::PaintColumns columns;
  columns.withdrawal = UI::GetWithdrawalColumn();
  columns.deposit = UI::GetDepositColumn();
  columns.balance = Preferences::BalanceColumnIndex();
  columns.number = Preferences::NumberColumnIndex();
  columns.category = Preferences::CategoryColumnIndex();
  columns.tag = Preferences::TagColumnIndex();
  RegisterRowOrder::PaintCell cell;
  cell.column = column;
  cell.text = CellRef(row, column);
  cell.tag = &CellTagRef(row, column);
  cell.withdrawalText = CellRef(row, int(columns.withdrawal));
  cell.depositText = CellRef(row, int(columns.deposit));
  const RegisterRowOrder::AmountColor kind = RegisterRowOrder::cellColor(columns, cell);
  if (kind != RegisterRowOrder::AmountColor::None) {
    // The appearance is asked for each coloured cell.
    const Preferences::AmountColorSet set = Preferences::AmountColors(UI::shell().IsBlackMode());
    g.ForeColor(Preferences::ToQColor(kind == RegisterRowOrder::AmountColor::Debit ? set.debit
                                                                                   : set.credit));
  }
  // The owner's event has no say over the drawing.
  Platform::ListBox::Event_CellTextPaint(g, row, column, x, y);
  return finishCellTextPaint(g, row, column, x, y);
}

bool RegisterListBox::Event_CompareRows(int row1, int row2, int column, int& result) {
  return RegisterRowOrder::compare(*this, SortColumns(), row1, row2, column, result);
}

bool RegisterListBox::MakeSortKeys(int column, std::vector<Platform::ListSortKey>& keys) {
  RegisterRowOrder::makeSortKeys(*this, RowCount(), SortColumns(), column, keys);
  return true;
}
