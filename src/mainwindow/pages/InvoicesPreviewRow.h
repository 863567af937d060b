// The invoices page's preview's top row: Print, Export and Email at its left, the preview's own
// toolbar after them, by the rule of the reports' previews (ReportsRowRoom::FitOutputs). Nothing
// shows in the toolbar before an invoice does: a preview that shows none keeps its buttons no
// room beside them, and the split keeps the toolbar's least only while an invoice shows. Where
// the row is too short for the captions whole beside the toolbar's least and the preview has the
// height, the toolbar keeps the top row alone and the buttons take a row of their own under it:
// a caption gives way only where even that row is too short for it.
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
  // The preview's height and the height of a row: a second row is taken only where the pages
  // keep kLeastPagesHeight under both.
  int previewHeight = 0, rowHeight = 0;
};

inline constexpr int kLeastPagesHeight = 150;

inline bool HasRoomForRowBelow(const Row& row) {
  return row.rowHeight > 0 && row.previewHeight - 2 * row.rowHeight - 1 >= kLeastPagesHeight;
}

// The buttons' widths, captions and places, and where the toolbar starts, in the preview's width;
// `rowBelow` where the buttons stand in a row of their own under the toolbar.
struct Fitted : ReportsRowRoom::FittedOutputs {
  bool rowBelow = false;
};
inline int Least(const Row& row, bool captionsAtTheirLeast, bool toolbar);
inline Fitted Fit(const Row& row, int previewWidth) {
  Fitted out;
  if (!row.toolbarShown || !HasRoomForRowBelow(row) || previewWidth >= Least(row, false, true)) {
    static_cast<ReportsRowRoom::FittedOutputs&>(out) =
        ReportsRowRoom::FitOutputs(row.buttons, previewWidth,
                                   row.toolbarShown ? row.pageTextToolbar : 0,
                                   row.toolbarShown ? row.leastToolbar : 0);
    return out;
  }
  // Alone on their row the buttons take its room as beside a toolbar that shows nothing; the
  // toolbar above starts at their least margin.
  static_cast<ReportsRowRoom::FittedOutputs&>(out) =
      ReportsRowRoom::FitOutputs(row.buttons, previewWidth, 0, 0);
  out.toolbarLeft = row.buttons.leastLeft;
  out.rowBelow = true;
  return out;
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

// The preview's least in two rows: the toolbar's least from the buttons' margin, the buttons with
// their captions whole (or at their least) closed up under it.
inline int TwoRowsLeast(const Row& row, bool captionsAtTheirLeast) {
  return std::max(Least(row, captionsAtTheirLeast, false),
                  row.buttons.leastLeft + row.leastToolbar + 1);
}

// What the split keeps for the preview (InvoicesLayout::Room's previewLeast and
// previewButtonsLeast): its buttons, and its toolbar's least beside them while an invoice shows
// (a page at the default zoom fits whatever width is left), or above them where the preview has
// the height for a second row: there the buttons read whole in less than beside the toolbar. An
// empty preview keeps its buttons alone: the room beyond them is the list's while its customers
// and states want it.
struct SplitLeasts {
  int captionsWhole = 0, captionsLeast = 0;
};
inline SplitLeasts LeastsForSplit(const Row& row) {
  SplitLeasts leasts{Least(row, false, row.invoiceShown), Least(row, true, row.invoiceShown)};
  if (row.invoiceShown && HasRoomForRowBelow(row))
    leasts.captionsLeast = std::min(leasts.captionsLeast, TwoRowsLeast(row, true));
  return leasts;
}

}  // namespace InvoicesPreviewRow
