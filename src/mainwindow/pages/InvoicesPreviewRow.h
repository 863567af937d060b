// The invoices page's preview's top row: Print, Export and Email at its left, the preview's own
// toolbar after them, by the rule of the reports' previews (ReportsRowRoom::FitOutputs). Nothing
// shows in the toolbar before an invoice does: a preview that shows none keeps its buttons no
// room beside them, and the split keeps the toolbar's least only while an invoice shows.
#pragma once

#include <algorithm>

#include "mainwindow/pages/ReportsRowRoom.h"

namespace InvoicesPreviewRow {

struct Row {
  ReportsRowRoom::OutputButtons buttons;
  // The toolbar's widths with its page text whole and at its least, while it shows.
  int pageTextToolbar = 0, leastToolbar = 0;
  bool toolbarShown = false;  // the kit shows its toolbar (from its first report on)
  bool invoiceShown = false;  // an invoice shows in the preview now
};

// The buttons' widths, captions and places, and where the toolbar starts, in the preview's width.
inline ReportsRowRoom::FittedOutputs Fit(const Row& row, int previewWidth) {
  return ReportsRowRoom::FitOutputs(row.buttons, previewWidth,
                                    row.toolbarShown ? row.pageTextToolbar : 0,
                                    row.toolbarShown ? row.leastToolbar : 0);
}

// The preview's least: its buttons with their captions whole (or at their least, "P…") closed
// up, the toolbar's least where `toolbar` (it shows, or will once an invoice is selected), the
// frame's pixel on the right.
inline int Least(const Row& row, bool captionsAtTheirLeast, bool toolbar) {
  const ReportsRowRoom::OutputButtons& b = row.buttons;
  int x = b.leastLeft;
  for (size_t i = 0; i < b.designed.widths.size(); ++i)
    x += std::min(b.designed.widths[i],
                  (captionsAtTheirLeast ? b.leastCaptions[i] : b.captions[i]) + b.ends) +
         b.leastGap;
  return x + (toolbar ? row.leastToolbar : 0) + 1;
}

// What the split keeps for the preview (InvoicesLayout::Room's previewLeast and
// previewButtonsLeast): its buttons, and its toolbar's least beside them while an invoice shows
// (a page at the default zoom fits whatever width is left). An empty preview keeps its buttons
// alone: the room beyond them is the list's while its customers and states want it.
struct SplitLeasts {
  int captionsWhole = 0, captionsLeast = 0;
};
inline SplitLeasts LeastsForSplit(const Row& row) {
  return {Least(row, false, row.invoiceShown), Least(row, true, row.invoiceShown)};
}

}  // namespace InvoicesPreviewRow
