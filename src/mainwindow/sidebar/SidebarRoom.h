// How wide the sidebar grows by itself for its names, as a function of the window's room: up to
// a share of the window and never past the least room the pages keep, and not past the room
// the page beside it has beyond its least (a register's figures, headings and ten characters of
// payee; the reminders' designed calendar and list of whole figures); it never takes less than
// its designed width for that. A longer name ends in "…".
#pragma once

#include <algorithm>
#include <optional>

namespace SidebarRoom {

struct Room {
  int designed = 0;  // the sidebar's designed width
  int share = 0;     // the share of the window it may take
  int widest = 0;    // the widest it may be, the pages keeping their least area
  int now = 0;       // its width now
  // What the page beside it has beyond its least (negative: short), where the page has a least.
  std::optional<int> pageSpare;
};

inline int GrowthBound(const Room& r) {
  int bound = std::min(r.widest, std::max(r.designed, r.share));
  if (r.pageSpare) bound = std::min(bound, r.now + *r.pageSpare);
  return std::max(r.designed, bound);
}

}  // namespace SidebarRoom
