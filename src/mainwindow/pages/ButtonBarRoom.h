// How many of a bar's buttons show whole in its room: all of them where they fit between its
// margins, else as many as fit beside the extension button that lists the others. A button cut
// by the bar's edge reads as another and cannot be reached.
#pragma once

#include <algorithm>

namespace ButtonBarRoom {

struct Bar {
  int width = 0;    // the bar's width
  int margin = 0;   // the room kept at either end
  int count = 0;    // its buttons
  int each = 0;     // one button's width
  int outline = 0;  // the buttons' border, once for them all
  int more = 0;     // the extension button's width
};

inline int Shown(const Bar& b) {
  const int room = b.width - 2 * b.margin - b.outline;
  if (b.count * b.each <= room) return b.count;
  return b.each > 0 ? std::clamp((room - b.more) / b.each, 0, b.count) : 0;
}

}  // namespace ButtonBarRoom
