// The invoice window's room for its texts. The grid's quantities, prices and amounts are figures:
// as wide as their widest texts, heading included; its products and descriptions share the rest.
// What the grid's texts or the customer's name still lack, the window grows by within its screen,
// the grid and the customer's box taking the width it gains.
#pragma once

#include <algorithm>

#include "ui/FigureWidths.h"
#include "ui/WindowRoom.h"

namespace InvoiceWindowRoom {

// The grid's columns, as the window numbers them.
enum GridColumn { kProduct = 0, kDescription = 1, kQuantity = 2, kPrice = 3, kAmount = 4 };

// The grid's columns as the no-cut rule sees them. A product short enough reads whole before a
// long description takes the rest: one long line cut, not both.
inline UI::ColumnRoles GridRoles() {
  UI::ColumnRoles roles({kQuantity, kPrice, kAmount}, {kProduct, kDescription});
  roles.wholeBeforeCut = true;
  return roles;
}

// The window's room, in pixels.
struct Room {
  int width = 0;         // the window's width now
  int gridRoom = 0;      // the room of the grid's columns
  int gridNeed = 0;      // what the grid's columns need with every text whole
  int customerRoom = 0;  // the customer field's width
  int customerNeed = 0;  // the field's width with the customer's name whole
  int screenRoom = 0;    // the screen's width less the window manager's frame
};

// The window's width: grown by the most the grid or the customer's field lacks (both widen with
// the window), as far as the screen allows; never narrower than it is.
inline int WindowWidth(const Room& r) {
  return std::max(UI::WindowWidthForColumns(r.width, r.gridRoom, r.gridNeed, r.screenRoom),
                  UI::WindowWidthForColumns(r.width, r.customerRoom, r.customerNeed, r.screenRoom));
}

}  // namespace InvoiceWindowRoom
