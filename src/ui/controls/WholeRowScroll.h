// Where a list of rows of one height may stand when scrolled: only at whole rows, so the row at
// the top is never cut through its letters by the heading. The end lies at the first whole row
// past the pixel end (a little room below the last row instead of a cut top row), and a place
// between rows moves down to the next one, which keeps a row brought into view at the bottom
// whole as well.
#pragma once

#include <QObject>
#include <QScrollBar>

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

// Holds a list's vertical bar to whole rows, whoever moves it (the end of a refresh, the wheel,
// a key, a drag).
template <typename List>
void HoldToWholeRows(List& list) {
  QScrollBar* bar = list.verticalScrollBar();
  QObject::connect(bar, &QScrollBar::rangeChanged, &list, [&list, bar](int low, int high) {
    const int whole = Maximum(high, list.RowHeight());
    if (whole != high) bar->setRange(low, whole);
    bar->setSingleStep(list.RowHeight());
  });
  QObject::connect(bar, &QScrollBar::valueChanged, &list, [&list, bar](int value) {
    const int whole = Value(value, list.RowHeight(), bar->maximum());
    if (whole != value) bar->setValue(whole);
  });
}

}  // namespace WholeRowScroll
