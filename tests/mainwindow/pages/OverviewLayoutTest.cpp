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

TEST(OverviewLayoutTest, aCardShortOfItsListsNeedTakesItFromTheOtherDownToThatOnesNeed) {
  struct Case {
    const char* state;
    int page, billsNeeded, budgetNeeded;
    int bills, budget;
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
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    const Overview::CardWidths c = Overview::SplitCards(k.page, k.billsNeeded, k.budgetNeeded);
    EXPECT_EQ(c.bills, k.bills);
    EXPECT_EQ(c.budget, k.budget);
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
