// The reconcile window's button row between its margins: Finish later and Finish now end at the
// right margin, as the list does, the others start at the left one; a short row takes from the
// buttons' padding first, then from their captions, and never lays one over another.
#include <gtest/gtest.h>

#include <array>

#include "reconcile/ReconcileButtonRow.h"

namespace {

using Platform::RowRoom::Control;

// The window's eight buttons at their design widths (Add, Edit, Delete, Cleared: 105; Uncleared
// 125; Print 105; Finish later 150; Finish now 145), each caption 60 wide (least 12) with 12 of
// face beside it, the design's gaps (6, and 5 around Finish later).
std::array<Control, 8> designRow() {
  const int widths[] = {105, 105, 105, 105, 125, 105, 150, 145};
  const int gaps[] = {6, 6, 6, 6, 6, 5, 5, -1};
  std::array<Control, 8> row;
  for (size_t i = 0; i < row.size(); ++i) row[i] = Control{60, 12, 12, widths[i] - 72, gaps[i]};
  return row;
}

TEST(ReconcileButtonRow, theFinishingButtonsEndAtTheRightMarginAndTheRowNeverOverlaps) {
  const struct {
    const char* what;
    int window;
    std::array<int, 8> lefts, widths;
  } cases[] = {
      // Wider than the design (985 of 1224): design widths, the spare before Finish later.
      {"wider, 1264",
       1264,
       {20, 131, 242, 353, 464, 595, 944, 1099},
       {105, 105, 105, 105, 125, 105, 150, 145}},
      // The design's 1011: 14 short of the design's row; the paddings (369) give it by their
      // parts (1 each of 33, 2 of 53, 78 and 73), the last 3 from Finish now; it ends at 991.
      {"design, 1011",
       1011,
       {20, 130, 240, 350, 460, 589, 698, 851},
       {104, 104, 104, 104, 123, 104, 148, 140}},
      // 325 short: 29 of each 33, 46 of 53, 68 of 78, 64 + 2 of 73; every caption whole.
      {"narrow, 700",
       700,
       {20, 102, 184, 266, 348, 433, 514, 601},
       {76, 76, 76, 76, 79, 76, 82, 79}},
      // 625 short: all the padding, then 32 of every caption (28 of 60 left, above its least).
      {"narrower, 400",
       400,
       {20, 66, 112, 158, 204, 250, 295, 340},
       {40, 40, 40, 40, 40, 40, 40, 40}},
  };
  const std::array<Control, 8> row = designRow();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Reconcile::ButtonPlace> placed =
        Reconcile::ButtonRow(row, 6, 20, c.window - 20);
    ASSERT_EQ(placed.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(placed[i].shown);
      EXPECT_EQ(placed[i].left, c.lefts[i]);
      EXPECT_EQ(placed[i].width, c.widths[i]);
    }
    EXPECT_EQ(placed[7].left + placed[7].width, c.window - 20);
  }
}

}  // namespace
