// Where a list of rows of one height may stand when scrolled: only at whole rows, so the row at
// the top is never cut through its letters by the heading. The end lies at the first whole row
// past the pixel end (a little room below the last row instead of a cut top row), and a place
// between rows moves down to the next one, which keeps a row brought into view at the bottom
// whole as well.
#pragma once

namespace WholeRowScroll {

inline int Maximum(int pixelMaximum, int rowHeight) {
  if (rowHeight <= 0 || pixelMaximum <= 0) return pixelMaximum < 0 ? 0 : pixelMaximum;
  return (pixelMaximum + rowHeight - 1) / rowHeight * rowHeight;
}

inline int Value(int pixelValue, int rowHeight, int maximum) {
  if (pixelValue <= 0) return 0;
  if (rowHeight <= 0) return pixelValue < maximum ? pixelValue : maximum;
  const int whole = (pixelValue + rowHeight - 1) / rowHeight * rowHeight;
  return whole < maximum ? whole : maximum;
}

}  // namespace WholeRowScroll
