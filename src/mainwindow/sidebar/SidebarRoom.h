// How wide the sidebar grows by itself for its names, as a function of the window's room: up to
// a share of the window and never past the least room the pages keep, and not past the room
// the page beside it has beyond its least (a register's figures, headings and its payees and
// categories whole; the reminders' designed calendar and list of whole figures). Below its
// designed width it goes only for a page short of its least, and no narrower than its names
// and its buttons need (Width). A longer name ends in "…".
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

namespace SidebarRoom {

struct Room {
  int designed = 0;  // the sidebar's designed width
  int share = 0;     // the share of the window it may take
  int widest = 0;    // the widest it may be, the pages keeping their least area
  int now = 0;       // its width now
  // What the page beside it has beyond its least (negative: short), where the page has a least.
  std::optional<int> pageSpare;
  int least = 0;  // the narrowest it gives itself (its button bar in sight)
  // What the page has beyond the least it keeps while the sidebar's names are short of their
  // first characters (a register: Payee's ten characters, the other texts their headings).
  std::optional<int> pageSpareAtItsLeast;
};

inline int GrowthBound(const Room& r) {
  int bound = std::min(r.widest, std::max(r.designed, r.share));
  if (r.pageSpare) bound = std::min(bound, r.now + *r.pageSpare);
  return std::max(r.designed, bound);
}

// The sidebar's width for names `names` wide (each at its indent beside its balance), one rule
// on every page: the names' width, no less than designed, up to its growth bound. Only a page
// short of its least even at the designed width takes room back, down to what the names need
// (and its own least): the sidebar is then as narrow as its names, never cuts one the page
// does not need the room of. Every name shows its first characters and "…" (at `namesStart`)
// while the page keeps its own least: a name of "…" alone reads as nothing.
inline int Width(const Room& r, int names, int namesStart = 0) {
  const int grown = std::min(std::max(r.designed, names), GrowthBound(r));
  const int width = !r.pageSpare || r.now + *r.pageSpare >= r.designed
                        ? grown
                        : std::min(r.designed, std::max({r.least, names, r.now + *r.pageSpare}));
  const int start = std::min(names, namesStart);
  if (width >= start || !r.pageSpareAtItsLeast) return width;
  return std::max(width, std::min({start, r.now + *r.pageSpareAtItsLeast, r.widest}));
}

// One column of the register beside the sidebar, as its least counts it: a kept one (a figure
// at its widest text, one the user sized, one hidden) its width; a text its heading, and its
// widest text (heading included) up to `upTo`.
struct RegisterColumn {
  int kept = -1;  // its width when kept
  int need = 0;
  int heading = 0;
  int upTo = 0;
};

// The register's least beside the sidebar. The payees and categories count whole up to their
// bound, since they are read before the sidebar's names: the sidebar grows only into what is
// left. A text longer than that (a transfer between two accounts of long names) takes what the
// sidebar leaves.
inline int RegisterLeast(const std::vector<RegisterColumn>& columns) {
  int least = 0;
  for (const RegisterColumn& c : columns)
    least += c.kept >= 0 ? c.kept : std::max(c.heading, std::min(c.need, c.upTo));
  return least;
}

}  // namespace SidebarRoom
