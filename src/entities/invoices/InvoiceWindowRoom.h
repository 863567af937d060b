// The invoice window's room for its texts. The grid's quantities, prices and amounts are figures:
// as wide as their widest texts, heading included; its products and descriptions share the rest.
// The window takes the width its texts need when it opens, and the width its lines need once a
// line's cell is left or a line added, within its owner and screen, or keeps the width the user
// gives it; it never changes its size while a key is typed, nor under a pressed button (its
// buttons would move under the pointer). The room beyond its least width is shared by the
// sender's and the customer's name fields, each first what its name lacks; the grid takes it
// whole.
#pragma once

#include <QSize>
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
// long description). Room a text holds beyond the cells it shows whole, its heading among them,
// goes to a heading or text cut beside it before it stays blank ("Beratung" under
// "Product/Service" beside "Quan…").
inline UI::ColumnRoles GridRoles() {
  UI::ColumnRoles roles({kQuantity, kPrice, kAmount}, {kProduct, kDescription});
  roles.wholeBeforeCut = true;
  roles.shortCellsGive = true;
  roles.roomBeyondWholeMoves = true;
  return roles;
}

// The grid's width at the window's first size (no size the user gave): as many letters as the
// design holds at the normal text size, `designed` wide there, in a font whose letters are
// `letters` wide against `normalLetters` (a sample's widths in the two): a line that read whole
// in the design reads whole at the size chosen. The design's where it is enough.
inline int FirstGridWidth(int designed, int letters, int normalLetters) {
  if (normalLetters <= 0 || letters <= normalLetters) return designed;
  return int((qint64(designed) * letters + normalLetters - 1) / normalLetters);
}

// The whole rows the design's grid (`designed` high at the normal text size) shows, counted at
// the size chosen: its heading and frame `chrome` high and each row `row` high there, the sizes'
// letters `letters` wide against `normalLetters`.
inline int DesignRows(int designed, int chrome, int row, int letters, int normalLetters) {
  if (row <= 0 || normalLetters <= 0) return 0;
  return std::max(0, int((qint64(designed) * letters / normalLetters - chrome) / row));
}

// The rows' room at the window's first size: whole rows, so that none stands half under the
// heading when the grid scrolls to its last; as many as it shows in part (`sight` high, each row
// `row` high) and at least its `lines`.
inline int FirstRowsHeight(int sight, int row, int lines) {
  if (row <= 0) return sight;
  return std::max((std::max(0, sight) + row - 1) / row, lines) * row;
}

// The grid's height in a room `height` high: its heading and frame (`chrome`) and as many whole
// rows (`row` high) as the room holds, at least one; the part of a row left stands blank below
// it, so that a row never stands half under the heading when the grid scrolls to its last.
inline int WholeRowsHeight(int height, int chrome, int row) {
  if (row <= 0 || height < chrome + row) return height;
  return chrome + (height - chrome) / row * row;
}

// Where the grid's rows stand once scrolled from `before` to `value`: at a whole row, on in the
// way it went (a list that shows its last row at the foot rests a pixel short of it), within
// `most`; so that no row stands in part under the heading.
inline int WholeRowScroll(int value, int before, int row, int most) {
  if (row <= 0 || value % row == 0) return value;
  const int down = (value / row + 1) * row, up = value / row * row;
  return value > before && down <= most ? down : up;
}

// The window's first size: `now`, grown by what its grid lacks of `gridFirst` (the grid `grid`
// now), within `room` (the owner's frame and the screen's free area, each less the window
// manager's frame); never smaller than it is. Grown down short of the room, it keeps its height:
// part of a row more would not show a row whole.
inline QSize FirstSize(const QSize& now, const QSize& grid, const QSize& gridFirst,
                       const QSize& room) {
  const int width =
      std::max(now.width(), std::min(now.width() + gridFirst.width() - grid.width(), room.width()));
  const int down = now.height() + gridFirst.height() - grid.height();
  return {width, down <= room.height() ? std::max(now.height(), down) : now.height()};
}

// The window's room as it opens, in pixels.
struct Room {
  int width = 0;          // the window's width now
  int least = 0;          // its least width, where the name fields have only their own room
  int gridRoom = 0;       // the room of the grid's columns
  int gridNeed = 0;       // what the grid's columns need with every text whole
  int senderLacks = 0;    // what the sender's name lacks at the least width (0: whole)
  int customerLacks = 0;  // the same for the customer's name
  int screenRoom = 0;     // the screen's width (the owner's where narrower) less the frame
};

// The window's width: grown by what the grid lacks (it widens with the window), or to the least
// width and what the two names lack together (each field takes only its share), whichever is
// wider, as far as the screen allows; never narrower than it is.
inline int WindowWidth(const Room& r) {
  const int names = r.least + std::max(0, r.senderLacks) + std::max(0, r.customerLacks);
  return std::max(UI::WindowWidthForColumns(r.width, r.gridRoom, r.gridNeed, r.screenRoom),
                  std::max(r.width, std::min(names, r.screenRoom)));
}

// The window's room once open, as its lines are typed, changed or added, in pixels.
struct LinesRoom {
  int width = 0;      // the window's width now
  int gridRoom = 0;   // the room of the grid's columns
  int gridNeed = 0;   // what they need with each column's widest text and heading whole
  int room = 0;       // the most it takes: the owner's frame within the screen's free area,
                      // less the window manager's frame
  bool kept = false;  // the user gave its width by hand, or it is maximized
};

// The window's width for its lines: grown by what the grid's columns lack (the grid widens with
// the window) up to the room, so that a line typed reads whole where the owner has room for it;
// never narrower than it is (a line removed leaves its room to the others). A width the user
// gave is kept, the columns giving way inside it.
inline int LinesWidth(const LinesRoom& r) {
  if (r.kept) return r.width;
  return UI::WindowWidthForColumns(r.width, r.gridRoom, r.gridNeed, r.room);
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
