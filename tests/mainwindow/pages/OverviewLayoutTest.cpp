// The cash-flow figures laid out for the viewport's height, worked by hand: the design while it
// fits, then the spacing giving way, then the text stepping down; the two cards' share of the
// page; and the pie labels' fit.
#include <gtest/gtest.h>

#include "mainwindow/pages/OverviewPageLayout.h"

namespace {

using Overview::FigureColumn;

TEST(OverviewLayoutTest, theFiguresStayInTheViewportSpacingFirstThenText) {
  struct Case {
    int shown;
    int textSize, amountHeight;
    std::array<int, 3> captions, amounts;
    int choosers;
  };
  // Under the difference the viewport keeps 5 (its frame and a little air).
  const Case cases[] = {
      // Room for the design (its difference ends at 301): as designed.
      {426, 35, 50, {42, 136, 230}, {63, 157, 251}, 326},
      {306, 35, 50, {42, 136, 230}, {63, 157, 251}, 326},
      // 262 of room, 39 short: 18 off the space above (36 of the 78 that can give), 11 off
      // each gap; the difference ends at 261, the choosers follow it 25 below.
      {267, 35, 50, {24, 107, 190}, {45, 128, 211}, 286},
      // 223 of room is the least spacing at 35: 6 above, 2 between.
      {228, 35, 50, {6, 79, 152}, {27, 100, 173}, 248},
      // 195 of room: 30 (43 high) needs 202, 26 (37 high) needs 184; the 11 spare gives 5
      // above and 3 to each gap; the difference ends at 195.
      {200, 26, 37, {11, 74, 137}, {32, 95, 158}, 220},
      // Too low even for 14 (20 high, 133 at the least): the least, the scroll bar shows the
      // rest.
      {100, 14, 20, {6, 49, 92}, {27, 70, 113}, 158},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.shown);
    const FigureColumn c = Overview::LayOutFigures(k.shown);
    EXPECT_EQ(c.textSize, k.textSize);
    EXPECT_EQ(c.amountHeight, k.amountHeight);
    EXPECT_EQ(c.captionTops, k.captions);
    EXPECT_EQ(c.amountTops, k.amounts);
    EXPECT_EQ(c.choosersTop, k.choosers);
  }
}

TEST(OverviewLayoutTest, theAreaTakesItsChoosersRoomFromTheCardsDownToTheirListsFewRows) {
  // The area shows its column whole at 379: the second chooser ends at 374, then 5 of frame and
  // air. The cards keep 201 at the least: 127 of margins around the list, its frame 2, header 18
  // and three rows of 18 (the cards' lists keep their own text size at every text size); 216
  // where a list scrolls sideways (its bar 15). Page heights are the window's less 84.
  struct Case {
    const char* state;
    int page, cardsLeast;
    int area, cards;
  };
  const Case cases[] = {
      // 230 and 221 as designed; the cards spare 20.
      {"900x650 as it opens (898x625)", 541, 201, 250, 201},
      {"900x650 as it opens, a list scrolling sideways", 541, 216, 235, 216},
      // 305 and 296: the area takes the 74 it lacks.
      {"1280x800 as it opens (1238x775)", 691, 201, 379, 222},
      // 310 and 301, the trial's 1440x900 and 1920x1080 windows.
      {"1440x900 or 1920x1080 as it opens (1398x785, 1613x785)", 701, 201, 379, 232},
      {"1440x900 restarted at the stored 1400x810", 726, 201, 379, 257},
      {"1440x900 maximized (1440x881)", 797, 201, 379, 328},
      // 378 and 369, one short; at 838 the area has its 379 as designed.
      {"one short of the whole column", 837, 201, 379, 368},
      {"the whole column as designed", 838, 201, 379, 369},
      {"1920x1080 maximized (1920x1061)", 977, 201, 426, 461},
      // 198 and 188: the cards are under their least already and give nothing.
      {"800x560, the least window", 476, 201, 198, 188},
      {"no page yet", 0, 201, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    const Overview::PageHeights h = Overview::ShareHeight(k.page, 379, k.cardsLeast);
    EXPECT_EQ(h.area, k.area);
    EXPECT_EQ(h.cards, k.cards);
  }
  EXPECT_EQ(Overview::WholeColumnHeight(20), 379);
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
