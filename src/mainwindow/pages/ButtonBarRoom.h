// How many of a row's buttons show whole in its room: all of them where they fit, else as many
// of the first as fit beside the extension button that lists the others. A button cut by the
// row's edge, or lying over its neighbour, reads as another and cannot be reached. One rule for
// every row: the sidebar's segmented bar and the pages' rows of command buttons.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

namespace ButtonBarRoom {

// Buttons of their own widths, `gap` apart, in `room` points; the extension button `more` wide
// follows the last one shown, `gap` after it.
inline int Shown(std::span<const int> widths, int room, int gap, int more) {
  int used = 0;
  for (size_t i = 0; i < widths.size(); ++i) used += widths[i] + (i > 0 ? gap : 0);
  if (used <= room) return int(widths.size());
  int shown = 0;
  used = 0;
  for (const int width : widths) {
    const int next = used + (shown > 0 ? gap : 0) + width;
    if (next + gap + more > room) break;
    used = next;
    ++shown;
  }
  return shown;
}

// A segmented bar: buttons of one width side by side within a border, margins either side.
struct Bar {
  int width = 0;    // the bar's width
  int margin = 0;   // the room kept at either end
  int count = 0;    // its buttons
  int each = 0;     // one button's width
  int outline = 0;  // the buttons' border, once for them all
  int more = 0;     // the extension button's width
};

inline int Shown(const Bar& b) {
  const std::vector<int> widths(size_t(b.count > 0 ? b.count : 0), b.each);
  return Shown(widths, b.width - 2 * b.margin - b.outline, 0, b.more);
}

// A preview's output buttons, at the left of its top row with its toolbar after them: the
// buttons at their design while the toolbar keeps `toolbarNeeds` (its page text whole) beside
// them in the preview's `width`, else at their captions' widths; their lack beyond that is the
// toolbar's to give. Each row is its left margin, its buttons and the gaps after each (the last
// one's before the toolbar).
struct OutputRow {
  int left = 0;
  std::vector<int> widths;
  std::vector<int> gapsAfter;
};
inline int RowWidth(const OutputRow& row) {
  int width = row.left;
  for (size_t i = 0; i < row.widths.size(); ++i)
    width += row.widths[i] + (i < row.gapsAfter.size() ? row.gapsAfter[i] : 0);
  return width;
}
inline const OutputRow& OutputRowBeside(const OutputRow& designed, const OutputRow& least,
                                        int width, int toolbarNeeds) {
  return RowWidth(designed) + toolbarNeeds <= width ? designed : least;
}

}  // namespace ButtonBarRoom
