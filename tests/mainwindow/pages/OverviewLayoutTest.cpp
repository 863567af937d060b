// The cash-flow figures laid out for the viewport's height, worked by hand: the design while it
// fits, then the spacing giving way, then the text stepping down; the two cards' share of the
// page; and the pie labels' fit.
#include <gtest/gtest.h>

#include "mainwindow/pages/OverviewPageLayout.h"

namespace {

using Overview::FigureColumn;

TEST(OverviewLayoutTest, theFiguresAndChoosersStayInTheViewportSpacingFirstThenText) {
  struct Case {
    int shown;
    int textSize, amountHeight;
    std::array<int, 3> captions, amounts;
    int choosers;
  };
  // Choosers 20 high, the second 28 under the first; under it the viewport keeps 5 (its frame
  // and a little air). The design's difference ends at 301, its choosers 25 below it: 379.
  const Case cases[] = {
      {426, 35, 50, {42, 136, 230}, {63, 157, 251}, 326},
      {379, 35, 50, {42, 136, 230}, {63, 157, 251}, 326},
      // 1024x700 as it opens: 79 short of 379, of the 95 the spacing can give (36 above, 21 in
      // each gap, 17 over the choosers): 30 above, 14 over the choosers, 18 off each gap.
      {300, 35, 50, {12, 88, 164}, {33, 109, 185}, 246},
      // The least spacing at 35: 6 above, 2 between, 8 over the choosers.
      {284, 35, 50, {6, 79, 152}, {27, 100, 173}, 231},
      // 900x650: 30 (43 high) needs 263; 26 (37 high) 245, the 5 spare give 2 above, 1 to
      // each gap and 1 over the choosers.
      {250, 26, 37, {8, 69, 130}, {29, 90, 151}, 197},
      // 820x600: 22 (31 high) needs 227; the 9 spare give 4 above, 2 to each gap, 1 over them.
      {236, 22, 31, {10, 66, 122}, {31, 87, 143}, 183},
      // 800x560: 18 (26 high) needs 212.
      {221, 18, 26, {10, 61, 112}, {31, 82, 133}, 168},
      // Too low even for 14 (20 high, 194 at the least): the least, the scroll bar shows the
      // rest.
      {160, 14, 20, {6, 49, 92}, {27, 70, 113}, 141},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.shown);
    const FigureColumn c = Overview::LayOutFigures(k.shown, 20);
    EXPECT_EQ(c.textSize, k.textSize);
    EXPECT_EQ(c.amountHeight, k.amountHeight);
    EXPECT_EQ(c.captionTops, k.captions);
    EXPECT_EQ(c.amountTops, k.amounts);
    EXPECT_EQ(c.choosersTop, k.choosers);
  }
  // Choosers 6 higher in a viewport 6 higher: laid out as the 20 high ones at 300.
  EXPECT_EQ(Overview::WholeColumnHeight(26), 385);
  EXPECT_EQ(Overview::LayOutFigures(306, 26).choosersTop, 246);
  EXPECT_EQ(Overview::LeastColumnHeight(35, 20), 284);
  EXPECT_EQ(Overview::LeastColumnHeight(26, 20), 245);
  EXPECT_EQ(Overview::LeastColumnHeight(14, 20), 194);
}

TEST(OverviewLayoutTest, theAreaTakesItsChoosersRoomFromTheCardsBlankRowsFirstThenRowsToOne) {
  // Measured in the demo under a window manager: pages 491 (820x600), 541 (900x650), 591
  // (1024x700) and 701 (1440x900) high as the program opens with fresh settings and after a
  // restart, 726 after a restart at 1440x900 (the size the closing stored). At Large and Larger
  // the page and the choosers are as high as at the normal size (only the sidebar widens), so
  // each page stands for all three. A card is 147 high without its list's rows (127 of margins,
  // heading and amount around the list, its frame 2, header 18), each row 18; the demo's budget
  // holds 19 rows. Three rows: 201; the fewest, two: 183.
  struct Case {
    const char* state;
    int page, bills, budgetRows;
    int area, cards;
    int textSize;  // of the column laid out in the area
  };
  const Case cases[] = {
      // 820x600: 205 and 196, under the cards' three rows: the rows give down to two (13) for
      // the column at 26; 218 shows it at 18.
      {"820x600, no bills", 491, 0, 19, 218, 183, 18},
      {"820x600, 3 bills", 491, 3, 19, 218, 183, 18},
      {"820x600, 10 bills", 491, 10, 19, 218, 183, 18},
      // 900x650: 230 and 221: 20 from the cards' spare above three rows; 250 shows it at 26.
      {"900x650, no bills", 541, 0, 19, 250, 201, 26},
      {"900x650, 3 bills", 541, 3, 19, 250, 201, 26},
      {"900x650, 10 bills", 541, 10, 19, 250, 201, 26},
      // 1024x700: 255 and 246: 45 from the cards; 300 shows it at 35, its spacing given way.
      {"1024x700, no bills", 591, 0, 19, 300, 201, 35},
      {"1024x700, 10 bills", 591, 10, 19, 300, 201, 35},
      // 1440x900: 310 and 301: the whole 379.
      {"1440x900, 3 bills", 701, 3, 19, 379, 232, 35},
      {"1440x900 stored, 10 bills", 726, 10, 19, 379, 257, 35},
      // Without a budget, lists holding one row or none give their blank rows for the column
      // before its text steps down: the cards keep 183.
      {"820x600, no bills, no budget", 491, 0, 0, 218, 183, 18},
      {"900x650, no bills, no budget", 541, 0, 0, 268, 183, 30},
      {"1024x700, no bills, no budget", 591, 0, 0, 318, 183, 35},
      {"900x650, 3 bills, no budget", 541, 3, 0, 250, 201, 26},
      // 800x560, the least window a user dragged to: 198 and 188, 5 down to two rows; 203 at 14.
      {"800x560, 3 bills", 476, 3, 19, 203, 183, 14},
      // 165 and 155 under even two rows: nothing given, the area scrolls its column at 14.
      {"a page lower than the cards' two rows", 410, 3, 19, 165, 155, 14},
      {"no page yet", 0, 0, 0, 0, 0, 14},
      {"1920x1080 maximized (1920x1061)", 977, 10, 19, 426, 461, 35},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    const Overview::PageHeights h =
        Overview::ShareHeight(k.page, 20, {147, 18, k.bills}, {147, 18, k.budgetRows});
    EXPECT_EQ(h.area, k.area);
    EXPECT_EQ(h.cards, k.cards);
    EXPECT_EQ(Overview::LayOutFigures(h.area, 20).textSize, k.textSize);
    EXPECT_EQ(h.area + h.cards, std::max(0, k.page - 90));
  }
  // A list scrolling sideways (its bar 15) keeps its rows over the bar: at 900x650 the cards
  // give 5 above three rows, then 10 of the third row for the column at 26.
  const Overview::PageHeights h = Overview::ShareHeight(541, 20, {162, 18, 3}, {147, 18, 19});
  EXPECT_EQ(h.area, 245);
  EXPECT_EQ(h.cards, 206);
}

TEST(OverviewLayoutTest, aCardShortOfItsListsNeedTakesItFromTheOtherDownToThatOnesNeed) {
  struct Case {
    const char* state;
    int page, billsNeeded, budgetNeeded;
    int bills, budget;
    int billsLeast = 0, budgetLeast = 0;
  };
  const Case cases[] = {
      // The design's page of 866: 436 and 389; both lists have room.
      {"room for both", 866, 393, 259, 436, 389},
      {"nothing measured yet", 680, 0, 0, 334, 306},
      // 900 wide with the sidebar's balances: 334 and 306; the bills need 59 more, the budget
      // can spare 47.
      {"the bills short, the budget spares part", 680, 393, 259, 381, 259},
      {"the bills short, the budget spares all", 680, 360, 259, 360, 280},
      {"the budget short, the bills spare", 680, 300, 330, 310, 330},
      {"both short: as designed", 600, 393, 300, 290, 270},
      // 600: 290 and 270, both short of their needs; the bills 40 under their least of 330 take
      // it from the budget's 70 above its 200.
      {"both short, the bills under their least", 600, 393, 300, 330, 230, 330, 200},
      {"both short, the budget under its least", 600, 393, 300, 270, 290, 250, 290},
      {"both under their leasts: as designed", 600, 393, 300, 290, 270, 300, 280},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    const Overview::CardWidths c =
        Overview::SplitCards(k.page, k.billsNeeded, k.budgetNeeded, k.billsLeast, k.budgetLeast);
    EXPECT_EQ(c.bills, k.bills);
    EXPECT_EQ(c.budget, k.budget);
  }
}

TEST(OverviewLayoutTest, anAmountStepsDownToTheLargestTextThatFitsItsRoom) {
  // A text 8 wide for each size: 280 at 35.
  const auto widthAt = [](int size) { return size * 8; };
  const std::pair<int, int> cases[] = {{300, 35}, {280, 35}, {250, 30},
                                       {200, 22}, {144, 18}, {100, 14}};
  for (const auto& [room, size] : cases)
    EXPECT_EQ(Overview::FittingTextSize(widthAt, room), size) << room;
}

TEST(OverviewLayoutTest, theNetWorthKeepsClearOfTheHeadingAndTheHeadingGivesWayLast) {
  // In the page's coordinates, the page as wide as the window less the sidebar's 220: the
  // heading's text from 10, 115 wide; the net worth's box 316 wide, 199 from the page's right;
  // the period button 180 wide, 14 from it. A net worth text 200 wide.
  struct Case {
    int window;
    int headingRoom, worthLeft, worthWidth;
  };
  const Case cases[] = {
      // Centred in its box, the text starts at page - 457, clear of the heading's end 125 + 8.
      {1600, 115, 865, 316},
      {1366, 115, 631, 316},
      {1024, 115, 289, 316},
      // 800: centred it would start at 123; it moves to 133, before the button's 386 less 8.
      {800, 115, 133, 200},
      // 670: the row ends at 256: the text starts at 48, the heading keeps 48 - 8 - 10.
      {670, 30, 48, 200},
      // No room even for the figure: it keeps the heading's place, the heading gives way whole.
      {500, 0, 10, 200},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.window);
    const int page = k.window - 220;
    const Overview::HeadingRow row =
        Overview::LayOutHeadingRow(10, 115, page - 515, 316, 200, page - 14 - 180);
    EXPECT_EQ(row.headingRoom, k.headingRoom);
    EXPECT_EQ(row.worthLeft, k.worthLeft);
    EXPECT_EQ(row.worthWidth, k.worthWidth);
  }
}

TEST(OverviewLayoutTest, pieLabelsFitOnlyInsideThePictureAndApart) {
  const QSizeF picture(200, 100);
  struct Case {
    QList<QRectF> boxes;
    bool fits;
  };
  const Case cases[] = {
      {{}, true},
      {{QRectF(0, 0, 50, 20), QRectF(0, 24, 50, 20), QRectF(150, 80, 50, 20)}, true},
      {{QRectF(0, -1, 50, 20)}, false},    // above the picture: cut at the panel's top
      {{QRectF(160, 10, 50, 20)}, false},  // beyond its right
      {{QRectF(0, 0, 50, 20), QRectF(40, 10, 50, 20)}, false},
  };
  for (const Case& k : cases) EXPECT_EQ(Overview::PieLabelsFit(k.boxes, picture), k.fits);
}

}  // namespace
