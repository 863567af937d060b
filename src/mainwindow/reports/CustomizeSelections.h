// What a click on a row's check box in the customize window does to the other rows of its
// list. The clicked row already holds its new state; checks set by code run none of this.
#pragma once

#include <functional>

#include "mainwindow/pages/ReportFilterState.h"

namespace CustomizeSelections {

// Accounts. <All> gives its state to every row; another row unchecks <All>. With one account
// only (the account history), a click leaves the clicked account alone checked or none, and
// <All> is refused: it is unchecked again and the answer says to beep.
bool AccountClicked(ReportFilterList& list, int row, bool onlyOneAccount);
// Categories: <All> gives its state to every row; <Tax-related> leaves exactly the
// tax-related categories checked (or none) and unchecks <All>; any other row unchecks both.
// isTaxRelated answers for an item id (0 for <Blank>: false).
void CategoryClicked(ReportFilterList& list, int row,
                     const std::function<bool(qint64 id)>& isTaxRelated);
// Payees and tags: as the accounts with more than one account allowed.
void ListClicked(ReportFilterList& list, int row);

}  // namespace CustomizeSelections
