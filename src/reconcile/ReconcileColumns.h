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

// The parts the list's columns play: the register's, but for the categories' least, which a
// register keeps as wide as its payees' for the sidebar beside it that counts them. No sidebar
// stands beside this list: a category under that least still gives the room it holds beyond its
// widest whole name where that makes a payee, tag or memo whole.
UI::ColumnRoles ListRoles(const CustomListBox& list, const UI::RegisterColumns& c,
                          qint64 accountId);

// Takes the register's widths as the list's design. A width the user dragged in the register
// fits the register's room: here it is one more design width, so that a payee dragged narrow
// there is fitted to its texts here and the spare comes to it before the categories take more
// than theirs. A width dragged in this window stays the user's (the list marks it so).
void TakeRegisterWidths(CustomListBox& list, const UI::RegisterColumns& c);

// The window's width (or height) over its owner: `wanted`, its design grown for the list's
// texts or a stored frame's, no larger than its owner, `owner` (0: none in sight), where the
// list's columns give way and then scroll instead, nor than the free area `room`. Beside an
// owner smaller than that it keeps `least`, the least its head needs laid out for it
// (Reconcile::LeastWidth, LeastHeight), so that no caption is cut.
int ExtentBesideOwner(int least, int wanted, int owner, int room);

}  // namespace Reconcile
