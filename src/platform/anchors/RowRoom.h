// How a row of controls (a page's buttons, a toolbar) gives way when its room is short, one
// order for every row: first the padding each has beyond its caption (and the spare of the
// gaps, given as controls of no caption), then the captions, the widest first, down to their
// least (their first letters and "…"); a row still short of room shows its first controls at
// their least and leaves the others out, never one over another. Sizes in, widths out: the
// caller measures and places.
#pragma once

#include <span>
#include <vector>

namespace Platform::RowRoom {

struct Control {
  int caption = 0;  // its caption's whole width
  int least = 0;    // its caption at its least ("T…"); its whole caption where it never shortens
  int ends = 0;     // what its face takes beside the caption, which never gives way
  int padding = 0;  // what its design adds beyond its caption and ends, which gives way first
  int gapAfter = -1;  // the gap after it where it has one of its own (-1: the row's)
};

struct Fitted {
  std::vector<int> widths;    // each control's width
  std::vector<int> captions;  // the room each caption has: under its whole width it ends in "…"
  int shown = 0;              // the first `shown` controls show, the others are left out
  int used = 0;               // the widths shown and the gaps between them
};

// The controls in `room`, `gap` apart where they have no gap of their own (gaps never give
// way).
Fitted GiveWay(std::span<const Control> controls, int gap, int room);

}  // namespace Platform::RowRoom
