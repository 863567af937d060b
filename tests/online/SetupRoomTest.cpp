// The setup window's room rules over the widths a user meets (its least, an 820×600 screen, an
// owner shrunk to 820, 1024×768, the design, 1366×768 restored and maximized), with no rows,
// unlinked rows and linked ones: its least, its foot's buttons and its list's button columns.
#include <gtest/gtest.h>

#include "online/CoinwickConnectSetupRoom.h"

namespace {

using namespace CWConnect::SetupRoom;

// Round figures near the normal text's: "Reset Connections" 120 + 20, "Add Connection" 100 + 20,
// "Online account" 100 and "Coinwick account" 120 beside four blank headings of 6.
Measures normal() {
  Measures m;
  m.reset = {120, 20};
  m.add = {100, 20};
  m.listFrame = 20;
  m.headings = {100, 6, 120, 6, 6, 6};
  return m;
}

// Longer captions (a French foot) and larger headings (the larger text).
Measures longCaptions() {
  Measures m = normal();
  m.reset = {190, 20};
  m.add = {150, 20};
  return m;
}
Measures largeHeadings() {
  Measures m = normal();
  m.headings = {170, 8, 190, 8, 8, 8};
  return m;
}

TEST(SetupRoomTest, theLeastIsTheCaptionsAndHeadingsAndFitsAnEightTwentyScreen) {
  // 292 + 34 + 12 + 140 + 12 + 120 + 20 against 302 + 20 + 244 + 15.
  EXPECT_EQ(LeastWidth(normal()), 630);
  // 292 + 34 + 12 + 210 + 12 + 170 + 20.
  EXPECT_EQ(LeastWidth(longCaptions()), 750);
  // 302 + 20 + 170 + 8 + 190 + 3 × 8 + 15.
  EXPECT_EQ(LeastWidth(largeHeadings()), 729);
  // With a frame of a point each side, on a screen 820 wide.
  for (const Measures& m : {normal(), longCaptions(), largeHeadings()})
    EXPECT_LE(LeastWidth(m) + 2, 820);
}

TEST(SetupRoomTest, theFootGivesItsDesignsRoomBeyondTheCaptionsNeverACaption) {
  const Measures m = normal();
  struct Case {
    const char* state;
    int width, reset, add;
  };
  // Narrower than 850 the two paddings (60 and 160) give the lack by their parts: at 818 it is
  // 538 − 506 = 32, 8 from Reset and 24 from Add; at the least all 220.
  const Case cases[] = {{"least", 630, 140, 120},        {"820x600 screen", 818, 192, 256},
                        {"owner shrunk to 820", 820, 192, 258}, {"1024x768", 1022, 200, 280},
                        {"design", 1100, 200, 280},      {"1366x768", 1364, 200, 280},
                        {"maximized", 1366, 200, 280}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    const Foot foot = FootAt(m, c.width);
    EXPECT_EQ(foot.resetLeft, 338);
    EXPECT_EQ(foot.resetWidth, c.reset);
    EXPECT_EQ(foot.addWidth, c.add);
    EXPECT_EQ(foot.addLeft + foot.addWidth, c.width - kFootRightMargin);
    EXPECT_GE(foot.addLeft - (foot.resetLeft + foot.resetWidth), kFootGap);
  }
  const Measures wide = longCaptions();
  const Foot least = FootAt(wide, LeastWidth(wide));
  EXPECT_EQ(least.resetWidth, wide.reset.need());
  EXPECT_EQ(least.addWidth, wide.add.need());
  EXPECT_EQ(least.addLeft - (least.resetLeft + least.resetWidth), kFootGap);
}

TEST(SetupRoomTest, blankButtonColumnsLeaveTheNamesTheirRoom) {
  const Measures m = normal();
  // Link 70 / Unlink 90, Refresh 95, Edit 60, Delete 80.
  const auto caption = [](int column, bool linked) {
    return column == 1 ? (linked ? 90 : 70) : column == 3 ? 95 : column == 4 ? 60 : 80;
  };
  // Both headings whole from the window width where the buttons the rows show leave them their
  // 220 (302 + 20 + 15 = 337 beside the list's columns): the empty list's already at the least
  // (630), the unlinked rows' on an 820 screen; a linked row's four buttons take a wider one.
  struct Rows {
    const char* state;
    QList<bool> linked;
    std::map<int, int> widths;
    int wholeFrom;
  };
  const Rows states[] = {
      {"no rows", {}, {{1, 6}, {3, 6}, {4, 6}, {5, 6}}, 337 + 24 + 220},
      {"unlinked rows", {false, false}, {{1, 70}, {3, 6}, {4, 6}, {5, 80}}, 337 + 162 + 220},
      {"a linked row", {false, true}, {{1, 90}, {3, 95}, {4, 60}, {5, 80}}, 337 + 325 + 220},
  };
  for (const Rows& rows : states) {
    SCOPED_TRACE(rows.state);
    const std::map<int, int> widths = ButtonColumnWidths(m.headings, rows.linked, caption);
    EXPECT_EQ(widths, rows.widths);
    int buttons = 0;
    for (const auto& [column, width] : widths) buttons += width;
    for (const int window : {LeastWidth(m), 818, 820, 1022, 1100, 1364, 1366}) {
      SCOPED_TRACE(window);
      const int names = window - kListLeft - kListRightMargin - m.listFrame - buttons;
      EXPECT_EQ(names >= m.headings[0] + m.headings[2], window >= rows.wholeFrom);
    }
  }
}

}  // namespace
