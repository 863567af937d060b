// How wide the sidebar grows by itself for its names, as a function of the window's room: up to
// a share of the window and never past the least room the pages keep, and not past the room
// the page beside it has beyond its least (a register's figures, headings and its payees and
// categories whole; the reminders' designed calendar and list of whole figures). Below its
// designed width it goes only for a page short of its least, and never narrower than its
// names' first characters and its buttons need (Width). A longer name ends in "…". Every
// figure here is the page's as the window and the names make it, never the widths the page's
// columns last showed: the sidebar's width does not depend on the way the user came.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "ui/FigureWidths.h"

namespace SidebarRoom {

struct Room {
  int designed = 0;  // the sidebar's designed width
  int share = 0;     // the share of the window it may take
  int widest = 0;    // the widest it may be, the pages keeping their least area
  int now = 0;       // its width now
  // What the page beside it has beyond its least (negative: short), where the page has a least.
  std::optional<int> pageSpare;
  int least = 0;  // the narrowest it gives itself (its button bar in sight)
  // What the page has beyond the least it keeps beside the names' first characters (a
  // register: its payees' and categories' ten characters, its headings, "M…" and "T…").
  std::optional<int> pageSpareAtItsLeast;
};

inline int GrowthBound(const Room& r) {
  int bound = std::min(r.widest, std::max(r.designed, r.share));
  if (r.pageSpare) bound = std::min(bound, r.now + *r.pageSpare);
  return std::max(r.designed, bound);
}

// The sidebar's width for names `names` wide (each at its indent beside its balance), one rule
// on every page and at every window size: the names' width, no less than designed, up to its
// growth bound. A page short of its least even at the designed width takes room back, down to
// what the names need (and its own least): the sidebar never cuts a name the page does not need
// the room of. A register short of its own least (its payees' and categories' ten characters,
// its headings, "M…" and "T…") takes more, down to the names' start (`namesStart`: every name
// its first characters and "…") and never further, however short the register: a name of "…"
// alone reads as nothing, and the register's # and headings give way before its payees.
inline int Width(const Room& r, int names, int namesStart = 0) {
  const int grown = std::min(std::max(r.designed, names), GrowthBound(r));
  const int width = !r.pageSpare || r.now + *r.pageSpare >= r.designed
                        ? grown
                        : std::min(r.designed, std::max({r.least, names, r.now + *r.pageSpare}));
  if (!r.pageSpareAtItsLeast) return width;
  const int start = std::min(std::max(r.least, std::min(names, namesStart)), r.widest);
  // The widest the sidebar may be with the page at that least.
  const int leavesItsLeast = r.now + *r.pageSpareAtItsLeast;
  return std::max(start, std::min(width, std::max(leavesItsLeast, start)));
}

// One column of the register beside the sidebar, as its least counts it: a kept one (a figure
// at its widest text, one the user sized, one hidden) its width, no more than its floor where it
// has one; a text its heading, and its widest text (heading included) up to `upTo`.
struct RegisterColumn {
  int kept = -1;  // its width when kept
  int need = 0;
  int heading = 0;
  int upTo = 0;
  // Counted for the names' start, one that gives way for the texts' least (one the user sized,
  // the #): only this much of it counts, so a drag or a bank's word does not push the names
  // under their first characters.
  int floor = -1;
};

// How a column counts, from the no-figure-cut rule's view of it: what it needs and keeps, never
// the width the last fit gave it. That width follows the sidebar's (a # that gave way, a dragged
// column that gave back): counting it would make the sidebar's width a matter of the way the
// user came rather than of the names and the window. `atItsLeast`: counted for the names'
// start, where a text takes up to `least` (the payees' and categories' ten characters).
inline RegisterColumn Counted(const UI::ColumnRoom& r, bool atItsLeast, int least) {
  RegisterColumn c;
  switch (r.kind) {
    case UI::ColumnRoom::Kept:
      c.kept = r.width;
      if (atItsLeast && r.floor >= 0) c.floor = std::max(r.floor, least);
      break;
    case UI::ColumnRoom::Whole:
      c.kept = r.most > 0 ? std::min(r.need, r.most) : r.need;
      if (atItsLeast && r.floor >= 0) c.floor = r.floor;
      break;
    case UI::ColumnRoom::Text:
      c.need = r.need;
      // The memo's and tags' headings give way to their first letter and "…".
      c.heading = atItsLeast && r.shares <= 0 && r.shortest > 0 ? r.shortest : r.heading;
      c.upTo = atItsLeast ? least : r.claim > 0 ? r.claim : r.least;
      break;
  }
  return c;
}

// The register's least beside the sidebar. The payees and categories count whole up to their
// bound, since they are read before the sidebar's names: the sidebar grows only into what is
// left. A text longer than that (a transfer between two accounts of long names) takes what the
// sidebar leaves.
inline int RegisterLeast(const std::vector<RegisterColumn>& columns) {
  int least = 0;
  for (const RegisterColumn& c : columns)
    least += c.kept < 0    ? std::max(c.heading, std::min(c.need, c.upTo))
             : c.floor < 0 ? c.kept
                           : std::min(c.kept, c.floor);
  return least;
}

}  // namespace SidebarRoom
