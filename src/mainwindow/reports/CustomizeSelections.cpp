/*
 * Spreads a click on one row over the other rows, changing the passed list in place. Rows are told
 * apart by position, so the heading rows must stay first: row 0 everywhere, and row 1 too for
 * categories.
 */
#include "mainwindow/reports/CustomizeSelections.h"

namespace CustomizeSelections {

namespace {

void giveAllItsState(ReportFilterList& list) {
  // Reads row 0 unguarded: callers get here only after checking that the clicked row 0 exists.
  const bool state = list.Row(0).checked;
  for (int i = 1; i < list.RowCount(); ++i) list.SetChecked(i, state);
}

}  // namespace

bool AccountClicked(ReportFilterList& list, int row, bool onlyOneAccount) {
  if (row < 0 || row >= list.RowCount()) return false;
  if (onlyOneAccount) {
    if (row == 0) {
      list.SetChecked(0, false);
      return true;
    }
    // The clicked row is skipped, so unchecking it leaves no account checked.
    for (int i = 1; i < list.RowCount(); ++i)
      if (i != row) list.SetChecked(i, false);
    return false;
  }
  ListClicked(list, row);
  return false;
}

void CategoryClicked(ReportFilterList& list, int row,
                     const std::function<bool(qint64 id)>& isTaxRelated) {
  if (row < 0 || row >= list.RowCount()) return;
  if (row == 0) {
    giveAllItsState(list);
    return;
  }
  if (row == 1) {
    const bool state = list.Row(1).checked;
    // When row 1 is unchecked, state is false and every row from 2 on is cleared, even a
    // tax-related one.
    for (int i = 2; i < list.RowCount(); ++i) {
      const ReportFilterRow& r = list.Row(i);
      const bool tax = r.kind == ReportFilterRow::Kind::Item && isTaxRelated && isTaxRelated(r.id);
      list.SetChecked(i, tax && state);
    }
    list.SetChecked(0, false);
    return;
  }
  if (list.Row(0).checked || list.Row(1).checked) {
    list.SetChecked(0, false);
    list.SetChecked(1, false);
  }
}

void ListClicked(ReportFilterList& list, int row) {
  if (row < 0 || row >= list.RowCount()) return;
  if (row == 0)
    giveAllItsState(list);
  else if (list.Row(0).checked)
    list.SetChecked(0, false);
}

}  // namespace CustomizeSelections
