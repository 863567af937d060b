/*
 * Works out by arithmetic alone whether three choices stay stacked or share one row, starting from
 * the stacked answer and replacing it only when the row is wanted and fits.
 */
#include "find/StatusChoices.h"

#include <algorithm>

namespace Find {

StatusChoicePlaces StatusChoicesPlaces(const QRect& check, const std::array<QRect, 3>& stacked,
                                       const std::array<int, 3>& widths, int gap, int rowEnd,
                                       int belowTop, int rowGap, int listRowsStacked,
                                       int fewestRows) {
  StatusChoicePlaces out{stacked, 0};
  if (listRowsStacked >= fewestRows) return out;
  std::array<QRect, 3> row;
  int x = check.x() + check.width() + gap;
  for (int i = 0; i < 3; ++i) {
    // Each keeps its own height, centred on the check box's line.
    const int h = stacked[i].height();
    row[i] = QRect(x, check.y() + (check.height() - h) / 2, widths[i], h);
    x += widths[i] + gap;
  }
  // Ending exactly at `rowEnd` still fits.
  if (row[2].x() + row[2].width() > rowEnd) return out;
  out.choices = row;
  // A choice taller than the check box reaches below it, so the lowest edge counts.
  int rowBottom = check.y() + check.height();
  for (const QRect& r : row) rowBottom = std::max(rowBottom, r.y() + r.height());
  const int taken = stacked[2].y() + stacked[2].height() - rowBottom;
  // With rowBottom 120, taken 60, belowTop 190 and rowGap 12, this is min(60, 58) = 58; a negative
  // result becomes 0.
  out.freed = std::max(0, std::min(taken, belowTop - rowBottom - rowGap));
  return out;
}

}  // namespace Find
