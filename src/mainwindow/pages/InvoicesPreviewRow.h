// The invoices page's preview's top row: Print, Export and Email at its left, the preview's own
// toolbar after them, by the rule of the reports' previews (ReportsRowRoom::FitOutputs). Nothing
// shows in the toolbar before an invoice does: a preview that shows none keeps its buttons no
// room beside them, and the split keeps the toolbar's least while an invoice shows or the list
// offers one (a save or a click leaves the split as it stood). Where the row is too short for the
// captions whole (beside the toolbar's least, or alone) and the preview has the height, the
// toolbar keeps the top row alone and the buttons take rows of their own, as many side by side in
// each as read whole: a caption gives way only where the pages leave no further row. Beside the
// list's customers' first letters the split keeps the preview's page readable.
#pragma once

#include <algorithm>
#include <cmath>

#include "mainwindow/invoices/InvoicesLayout.h"
#include "mainwindow/pages/ReportsRowRoom.h"

namespace InvoicesPreviewRow {

struct Row {
  ReportsRowRoom::OutputButtons buttons;
  // The toolbar's widths with its page text whole and at its least, while it shows, and with
  // its page count ("1 of 1") without the word before it.
  int pageTextToolbar = 0, leastToolbar = 0, pageCountToolbar = 0;
  // The toolbar's least alone on its row (0: leastToolbar), its zoom menu as wide as its choice.
  int leastToolbarAlone = 0;
  bool toolbarShown = false;  // the kit shows its toolbar (from its first report on)
  bool invoiceShown = false;  // an invoice shows in the preview now
  // The list holds an invoice to show: the split keeps the room a shown one takes whether or not
  // it is selected, so a save, a click or a deletion leaves the preview where it stood.
  bool invoicesListed = false;
  // The preview's height and the height of a row: a second row is taken only where the pages
  // keep kLeastPagesHeight under both.
  int previewHeight = 0, rowHeight = 0;
};

inline constexpr int kLeastPagesHeight = 150;

// The preview keeps the room of an invoice shown, or of one the list offers.
inline bool ToolbarCounts(const Row& row) { return row.invoiceShown || row.invoicesListed; }

// A page reads where its 10-point body text draws at 7.5 pixels or more.
inline constexpr double kReadablePageScale = 0.75;

// The preview's width that shows a page of `pageWidth` points at kReadablePageScale within the
// viewer's gaps, frame and scroll bar (`chrome`, its width beyond the page's).
inline int ReadablePageWidth(double pageWidth, int chrome) {
  return chrome + int(std::ceil(pageWidth * kReadablePageScale - 1e-6));
}

// The list leaves the preview its page readable (`readable`, 0: none to show) before its
// customers read beyond `floor` (their first letters and their heading whole), in `both` for the
// two panes: its least goes no further than that leaves it (a drag may go down to it and stay),
// and one the user has not sized grows past its designed width for its customers whole no
// further either. Short of room for the page beside the floor the floor stands; a preview that
// takes its rows beside the first letters reads no page there, and its rows' rule stands.
inline void KeepPageReadable(InvoicesLayout::Room& room, int both, int readable, int floor) {
  if (readable <= 0 || InvoicesLayout::PreviewInRows(room)) return;
  const int most = std::max({room.listFirstLetters, floor, both - readable});
  room.listLeast = std::min(room.listLeast, most);
  if (!room.dragged) room.listWhole = std::min(room.listWhole, most);
}

// The rows the buttons may take under the top row while the pages keep kLeastPagesHeight.
inline int RowsBelowRoom(const Row& row) {
  if (row.rowHeight <= 0) return 0;
  return std::max(0, (row.previewHeight - 1 - kLeastPagesHeight) / row.rowHeight - 1);
}
inline bool HasRoomForRowBelow(const Row& row) { return RowsBelowRoom(row) > 0; }

// The toolbar's least alone on its row.
inline int ToolbarAlone(const Row& row) {
  return row.leastToolbarAlone > 0 ? std::min(row.leastToolbarAlone, row.leastToolbar)
                                   : row.leastToolbar;
}

// The buttons' widths, captions and places, and where the toolbar starts, in the preview's width;
// the row each button stands in (0: the top one) and how many rows they take under the top row.
struct Fitted : ReportsRowRoom::FittedOutputs {
  std::vector<int> rows;
  int rowsBelow = 0;
};

namespace Detail {
// A button with its caption whole and the gap after it, closed up.
inline int WholeWidth(const ReportsRowRoom::OutputButtons& b, size_t i) {
  return std::min(b.designed.widths[i], b.captions[i] + b.ends) + b.leastGap;
}
// The row each button takes where each row holds, in order, as many as read whole in `width`
// (one alone wider than that takes a row of its own).
inline std::vector<int> RowsIn(const ReportsRowRoom::OutputButtons& b, int width) {
  std::vector<int> rows;
  int row = 0, used = b.leastLeft + 1;
  for (size_t i = 0; i < b.designed.widths.size(); ++i) {
    const int w = WholeWidth(b, i);
    if (!rows.empty() && used + w > width) {
      ++row;
      used = b.leastLeft + 1;
    }
    used += w;
    rows.push_back(row);
  }
  return rows;
}
// The buttons `first` to `last` as a row of their own.
inline ReportsRowRoom::OutputButtons Part(const ReportsRowRoom::OutputButtons& b, size_t first,
                                          size_t last) {
  ReportsRowRoom::OutputButtons part = b;
  const auto cut = [&](std::vector<int>& v) {
    v = std::vector<int>(v.begin() + std::ptrdiff_t(std::min(first, v.size())),
                         v.begin() + std::ptrdiff_t(std::min(last, v.size())));
  };
  cut(part.designed.widths);
  cut(part.designed.gapsAfter);
  cut(part.captions);
  cut(part.leastCaptions);
  return part;
}
}  // namespace Detail

// The least width in which the buttons read whole in `rows` rows at most.
inline int RowsLeast(const Row& row, int rows) {
  const ReportsRowRoom::OutputButtons& b = row.buttons;
  std::vector<int> widths;
  int widestAlone = 0;
  for (size_t i = 0; i < b.designed.widths.size(); ++i)
    widestAlone = std::max(widestAlone, b.leastLeft + 1 + Detail::WholeWidth(b, i));
  for (size_t i = 0; i < b.designed.widths.size(); ++i) {
    int w = b.leastLeft + 1;
    for (size_t j = i; j < b.designed.widths.size(); ++j) {
      w += Detail::WholeWidth(b, j);
      widths.push_back(w);
    }
  }
  std::sort(widths.begin(), widths.end());
  for (const int w : widths) {
    if (w < widestAlone) continue;
    const std::vector<int> taken = Detail::RowsIn(b, w);
    if (taken.empty() || taken.back() < rows) return w;
  }
  return widths.empty() ? 0 : widths.back();
}

inline int Least(const Row& row, bool captionsAtTheirLeast, bool toolbar);
inline Fitted Fit(const Row& row, int previewWidth) {
  Fitted out;
  const int below = RowsBelowRoom(row);
  if (below == 0 || previewWidth >= Least(row, false, row.toolbarShown)) {
    static_cast<ReportsRowRoom::FittedOutputs&>(out) =
        ReportsRowRoom::FitOutputs(row.buttons, previewWidth,
                                   row.toolbarShown ? row.pageTextToolbar : 0,
                                   row.toolbarShown ? row.leastToolbar : 0);
    out.rows.assign(out.widths.size(), 0);
    return out;
  }
  // Short of one row the buttons take rows of their own, each as many as read whole, under the
  // toolbar where it shows (it keeps the top row alone, from their least margin), else from the
  // top row; a caption gives way only in the last row the pages leave.
  const int first = row.toolbarShown ? 1 : 0;
  std::vector<int> rows = Detail::RowsIn(row.buttons, previewWidth);
  for (int& r : rows) r = std::min(r, below - (row.toolbarShown ? 1 : 0));
  size_t from = 0;
  while (from < rows.size()) {
    size_t to = from;
    while (to < rows.size() && rows[to] == rows[from]) ++to;
    // Alone on their row the buttons take its room as beside a toolbar that shows nothing.
    const ReportsRowRoom::FittedOutputs part =
        ReportsRowRoom::FitOutputs(Detail::Part(row.buttons, from, to), previewWidth, 0, 0);
    for (size_t i = 0; i < part.widths.size(); ++i) {
      out.widths.push_back(part.widths[i]);
      out.captions.push_back(part.captions[i]);
      out.lefts.push_back(part.lefts[i]);
      out.rows.push_back(rows[from] + first);
    }
    if (from == 0 && !row.toolbarShown) out.toolbarLeft = part.toolbarLeft;
    from = to;
  }
  if (row.toolbarShown) out.toolbarLeft = row.buttons.leastLeft;
  out.rowsBelow = out.rows.empty() ? 0 : out.rows.back();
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
                  row.buttons.leastLeft + ToolbarAlone(row) + 1);
}

// The preview's least with every caption whole in the rows its height leaves: the toolbar's
// least alone on the top row while an invoice shows, the buttons in as many rows as they need;
// 0 where the pages leave no second row.
inline int InRowsLeast(const Row& row) {
  const int below = RowsBelowRoom(row);
  if (below == 0) return 0;
  if (!ToolbarCounts(row)) return RowsLeast(row, below + 1);
  return std::max(row.buttons.leastLeft + ToolbarAlone(row) + 1, RowsLeast(row, below));
}

// What the split keeps for the preview (InvoicesLayout::Room's previewLeast, previewButtonsLeast,
// previewInRowsLeast and previewInRowsPageCount): its buttons, and its toolbar's least beside
// them while an invoice shows or the list offers one (a page at the default zoom fits whatever
// width is left), or above them where the preview has the height for more rows: there the
// buttons read whole in less than beside the toolbar. A preview with no invoice to show keeps its
// buttons alone: the room beyond them is the list's while its headings want it.
struct SplitLeasts {
  int captionsWhole = 0, captionsLeast = 0;
  // In rows (0: no height for them): at their least, and with the toolbar's page count while an
  // invoice shows (0: none shows).
  int inRows = 0, inRowsPageCount = 0;
};
inline SplitLeasts LeastsForSplit(const Row& row) {
  const bool toolbar = ToolbarCounts(row);
  SplitLeasts leasts{Least(row, false, toolbar), Least(row, true, toolbar), InRowsLeast(row), 0};
  if (leasts.inRows > 0 && toolbar)
    leasts.inRowsPageCount =
        std::max(leasts.inRows, row.buttons.leastLeft + row.pageCountToolbar + 1);
  if (leasts.inRows > 0) leasts.captionsLeast = std::min(leasts.captionsLeast, leasts.inRows);
  if (toolbar && HasRoomForRowBelow(row))
    leasts.captionsLeast = std::min(leasts.captionsLeast, TwoRowsLeast(row, true));
  return leasts;
}

}  // namespace InvoicesPreviewRow
