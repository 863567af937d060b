// The widths of Reconcile's list: the register's columns are its design, and its payees,
// categories, memos and tags share what the dates, amounts and marks leave.
#pragma once

#include <QtGlobal>

#include "ui/FigureWidths.h"

class CustomListBox;

namespace UI {
struct RegisterColumns;
}

namespace Reconcile {

// Takes the register's widths as the list's design. A width the user dragged in the register
// fits the register's room: here it is one more design width, so that a payee dragged narrow
// there is fitted to its texts here and the spare comes to it before the categories take more
// than theirs. A width dragged in this window stays the user's (the list marks it so).
void TakeRegisterWidths(CustomListBox& list, const UI::RegisterColumns& c);

}  // namespace Reconcile
