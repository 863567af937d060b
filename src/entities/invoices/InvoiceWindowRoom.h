// The invoice window's room for its texts. The grid's quantities, prices and amounts are figures:
// as wide as their widest texts, heading included; its products and descriptions share the rest.
// The window takes the width its texts need when it opens, within its screen, or the width the
// user gives it; it never changes its size while the user types in it (its buttons would move
// under the pointer). The room beyond its least width is shared by the sender's and the
// customer's name fields, each first what its name lacks; the grid takes it whole.
#pragma once

#include <algorithm>

#include "ui/FigureWidths.h"
#include "ui/WindowRoom.h"

namespace InvoiceWindowRoom {

// The grid's columns, as the window numbers them.
enum GridColumn { kProduct = 0, kDescription = 1, kQuantity = 2, kPrice = 3, kAmount = 4 };

// The grid's columns as the no-cut rule sees them. A product short enough reads whole before a
// long description takes the rest: one long line cut, not both. The texts decide, not their
// headings: a column whose texts are all narrower than its heading gives the other the heading's
// room beyond them, down to its first letter and "…" ("Reliure" under "Product/Service" beside a
// long description).
inline UI::ColumnRoles GridRoles() {
  UI::ColumnRoles roles({kQuantity, kPrice, kAmount}, {kProduct, kDescription});
  roles.wholeBeforeCut = true;
  roles.shortCellsGive = true;
  return roles;
}

// The window's room as it opens, in pixels.
struct Room {
  int width = 0;          // the window's width now
  int least = 0;          // its least width, where the name fields have only their own room
  int gridRoom = 0;       // the room of the grid's columns
  int gridNeed = 0;       // what the grid's columns need with every text whole
  int senderLacks = 0;    // what the sender's name lacks at the least width (0: whole)
  int customerLacks = 0;  // the same for the customer's name
  int screenRoom = 0;     // the screen's width less the window manager's frame
};

// The window's width: grown by what the grid lacks (it widens with the window), or to the least
// width and what the two names lack together (each field takes only its share), whichever is
// wider, as far as the screen allows; never narrower than it is.
inline int WindowWidth(const Room& r) {
  const int names = r.least + std::max(0, r.senderLacks) + std::max(0, r.customerLacks);
  return std::max(UI::WindowWidthForColumns(r.width, r.gridRoom, r.gridNeed, r.screenRoom),
                  std::max(r.width, std::min(names, r.screenRoom)));
}

// Of `extra` pixels beyond the least width, the part the sender's name field takes; the
// customer's field takes the rest. With room for both names each takes what it lacks and they
// share the rest evenly; short of it, a name that lacks no more than half reads whole and the
// other takes what is left, else each takes half.
inline int SenderShare(int extra, int senderLacks, int customerLacks) {
  extra = std::max(0, extra);
  const int sender = std::max(0, senderLacks), customer = std::max(0, customerLacks);
  if (sender + customer <= extra) return sender + (extra - sender - customer) / 2;
  const int half = extra / 2;
  if (sender <= half) return sender;
  if (customer <= extra - half) return extra - customer;
  return half;
}

}  // namespace InvoiceWindowRoom
