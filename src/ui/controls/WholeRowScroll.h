// Where a list of rows of one height may stand when scrolled: only at whole rows, so the row at
// the top is never cut through its letters by the heading. The end lies at the first whole row
// past the pixel end (a little room below the last row instead of a cut top row), and a place
// between rows moves down to the next one, which keeps a row brought into view at the bottom
// whole as well.
#pragma once

#include <QObject>
#include <QScrollBar>
#include <functional>
#include <utility>

#include "platform/listbox/ListBoxParts.h"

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

// A vertical bar whose end is always at a whole row. The view sets its pixel end again at every
// layout (a sort, a refill, a resize); the bar takes it to the whole row at once, so a layout
// that leaves the rows as they were leaves the bar undrawn.
class WholeRowBar : public Platform::ListBoxScrollBar {
 public:
  WholeRowBar(std::function<int()> rowHeight, QWidget* parent = nullptr)
      : Platform::ListBoxScrollBar(Qt::Vertical, parent), mRowHeight(std::move(rowHeight)) {}

 protected:
  void sliderChange(SliderChange change) override {
    if (change == SliderRangeChange) {
      const int whole = Maximum(maximum(), mRowHeight ? mRowHeight() : 0);
      // The range set again: its own change answers for it.
      if (whole != maximum()) return setRange(minimum(), whole);
      if (minimum() == mDrawnMinimum && maximum() == mDrawnMaximum) return;
      mDrawnMinimum = minimum();
      mDrawnMaximum = maximum();
    }
    Platform::ListBoxScrollBar::sliderChange(change);
  }

 private:
  std::function<int()> mRowHeight;
  // The range the bar was last drawn for.
  int mDrawnMinimum = 0, mDrawnMaximum = 99;
};

// Holds a list's vertical bar to whole rows, whoever moves it (the end of a refresh, the wheel,
// a key, a drag).
template <typename List>
void HoldToWholeRows(List& list) {
  auto* bar = new WholeRowBar([&list] { return list.RowHeight(); });
  Platform::SetListScrollBar(list, bar);
  QObject::connect(bar, &QScrollBar::rangeChanged, &list,
                   [&list, bar](int, int) { bar->setSingleStep(list.RowHeight()); });
  QObject::connect(bar, &QScrollBar::valueChanged, &list, [&list, bar](int value) {
    const int whole = Value(value, list.RowHeight(), bar->maximum());
    if (whole != value) bar->setValue(whole);
  });
}

}  // namespace WholeRowScroll
