// A row short of room gives way in one order: the paddings by their parts, then the widest
// captions down to their least, then it leaves its last controls out; never one over another.
#include <gtest/gtest.h>

#include <vector>

#include "platform/anchors/RowRoom.h"

namespace {

using Platform::RowRoom::Control;

TEST(RowRoom, aRowGivesItsPaddingThenItsWidestCaptionsThenItsLastControls) {
  // A budget's row, 8 apart: View, New, Edit (captions that never shorten), Export (down to
  // 20), each 10 of ends and its padding, then the period menu (caption 80, least 30, ends 16,
  // padding 84: 180 wide). Whole: 65 + 70 + 72 + 100 + 180 + 4 × 8 = 519; without padding
  // 40 + 40 + 40 + 52 + 96 + 32 = 300.
  const std::vector<Control> row{
      {30, 30, 10, 25}, {30, 30, 10, 30}, {30, 30, 10, 32}, {42, 20, 10, 48}, {80, 30, 16, 84}};
  const struct {
    const char* name;
    int room;
    std::vector<int> widths;
    std::vector<int> captions;
    int shown;
  } cases[] = {
      {"room for all: the design", 600, {65, 70, 72, 100, 180}, {30, 30, 30, 42, 80}, 5},
      {"just room", 519, {65, 70, 72, 100, 180}, {30, 30, 30, 42, 80}, 5},
      // 219 lacking of 219 padding: each gives all of its own.
      {"no padding left, every caption whole", 300, {40, 40, 40, 52, 96}, {30, 30, 30, 42, 80}, 5},
      // Half of the lack (109 of 219 padding): 25·109/219 = 12, 30·109/219 = 14, 15, 23,
      // 84·109/219 = 41 (105), and the 4 the division leaves from the last.
      {"half the padding", 410, {53, 56, 57, 77, 135}, {30, 30, 30, 42, 80}, 5},
      // 20 short beyond the padding: the period's caption alone (the widest) gives it.
      {"the widest caption first", 280, {40, 40, 40, 52, 76}, {30, 30, 30, 42, 60}, 5},
      // 60 short: the period's down to Export's 42 (38), then both by turns (22: 11 each); the
      // buttons whose captions never shorten keep theirs.
      {"then the widest two alike", 240, {40, 40, 40, 41, 47}, {30, 30, 30, 31, 31}, 5},
      // Every caption at its least (30 · 3, 20, 30): 40 + 40 + 40 + 30 + 46 + 32 = 228; 227
      // leaves the period out, its room and gap freed.
      {"at every least", 228, {40, 40, 40, 30, 46}, {30, 30, 30, 20, 30}, 5},
      {"short of every least: the last one leaves",
       227,
       {40, 40, 40, 30, 46},
       {30, 30, 30, 20, 30},
       4},
      {"no room at all", 0, {40, 40, 40, 30, 46}, {30, 30, 30, 20, 30}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto f = Platform::RowRoom::GiveWay(row, 8, c.room);
    EXPECT_EQ(f.widths, c.widths);
    EXPECT_EQ(f.captions, c.captions);
    EXPECT_EQ(f.shown, c.shown);
    EXPECT_LE(f.used, c.room);
  }
}

// Gaps of their own stay as they are: the report's option row, 4, 5, 7, 5 and 5 apart.
TEST(RowRoom, gapsOfTheirOwnNeverGiveWay) {
  const std::vector<Control> row{{100, 40, 20, 60, 4}, {50, 50, 0, 0, 5}, {60, 30, 20, 0, 7},
                                 {70, 70, 12, 10, -1}};
  // 180 + 50 + 80 + 92 + 4 + 5 + 7 = 418; 400: the padding (70) gives 18, by parts 15 and 2,
  // and the 1 the division leaves from the last.
  auto f = Platform::RowRoom::GiveWay(row, 3, 400);
  EXPECT_EQ(f.widths, (std::vector<int>{165, 50, 80, 89}));
  EXPECT_EQ(f.used, 400);
  // At every least: 60 + 50 + 50 + 82 + 16 = 258; one short, the last leaves with its gap.
  f = Platform::RowRoom::GiveWay(row, 3, 257);
  EXPECT_EQ(f.shown, 3);
  EXPECT_EQ(f.used, 60 + 50 + 50 + 4 + 5);
}

}  // namespace
