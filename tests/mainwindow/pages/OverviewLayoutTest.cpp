// The cash-flow figures laid out for the viewport's height, worked by hand: the design while it
// fits, then the spacing giving way, then the text stepping down; the two cards' share of the
// page; and the pie labels' fit.
#include <gtest/gtest.h>

#include "mainwindow/pages/OverviewPageLayout.h"
#include "platform/charts/PieChart.h"

namespace {

using Overview::FigureColumn;

TEST(OverviewLayoutTest, theFiguresAndChoosersStayInTheViewportSpacingThenSideBySideThenText) {
  struct Case {
    int shown;
    int textSize, amountHeight;
    std::array<int, 3> captions, amounts;
    std::array<int, 2> chooserTops, chooserLefts;
  };
  // Choosers 160 by 20, the second 28 under the first as designed; under them the viewport
  // keeps 5 (its frame and a little air). The design's difference ends at 301, its choosers 25
  // below it: 379. Side by side, 8 apart and centred under the amounts (172), they take 8 to
  // 336, clear of the chart from 337.
  const std::array<int, 2> stacked{94, 94}, beside{8, 176};
  const Case cases[] = {
      {426, 35, 50, {42, 136, 230}, {63, 157, 251}, {326, 354}, stacked},
      {379, 35, 50, {42, 136, 230}, {63, 157, 251}, {326, 354}, stacked},
      // 1024x700 as it opens: 79 short of 379, of the 95 the spacing can give (36 above, 21 in
      // each gap, 17 over the choosers): 30 above, 14 over the choosers, 18 off each gap.
      {300, 35, 50, {12, 88, 164}, {33, 109, 185}, {246, 274}, stacked},
      // The least spacing at 35: 6 above, 2 between, 8 over the choosers.
      {284, 35, 50, {6, 79, 152}, {27, 100, 173}, {231, 259}, stacked},
      // One lower: side by side, 351 as designed, 68 short: 26 above, 12 over them, 15 a gap.
      {283, 35, 50, {16, 95, 174}, {37, 116, 195}, {258, 258}, beside},
      {256, 35, 50, {6, 79, 152}, {27, 100, 173}, {231, 231}, beside},
      // 900x650: 30 (43 high) needs 235; the 15 spare give 7 above and 4 to each gap.
      {250, 30, 43, {13, 83, 153}, {34, 104, 174}, {225, 225}, beside},
      // 820x600: 26 (37 high) needs 217.
      {217, 26, 37, {6, 66, 126}, {27, 87, 147}, {192, 192}, beside},
      // 800x560: 22 (31 high) needs 199; the 4 spare give 2 above and 1 to each gap.
      {203, 22, 31, {8, 63, 118}, {29, 84, 139}, {178, 178}, beside},
      // Too low even for 14 (20 high, 166 at the least): the least, the scroll bar shows the
      // rest.
      {150, 14, 20, {6, 49, 92}, {27, 70, 113}, {141, 141}, beside},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.shown);
    const FigureColumn c = Overview::LayOutFigures(k.shown, QSize(160, 20));
    EXPECT_EQ(c.textSize, k.textSize);
    EXPECT_EQ(c.amountHeight, k.amountHeight);
    EXPECT_EQ(c.captionTops, k.captions);
    EXPECT_EQ(c.amountTops, k.amounts);
    EXPECT_EQ(c.chooserTops, k.chooserTops);
    EXPECT_EQ(c.chooserLefts, k.chooserLefts);
  }
  // Choosers too wide to stand side by side stay one over the other: at 250, 26 needs 245, the
  // 5 spare give 2 above, 1 to each gap and 1 over the choosers.
  const FigureColumn wide = Overview::LayOutFigures(250, QSize(200, 20));
  EXPECT_EQ(wide.textSize, 26);
  EXPECT_EQ(wide.captionTops, (std::array<int, 3>{8, 69, 130}));
  EXPECT_EQ(wide.chooserTops, (std::array<int, 2>{197, 225}));
  EXPECT_EQ(wide.chooserLefts, stacked);
  // Choosers 6 higher in a viewport 6 higher: laid out as the 20 high ones at 300.
  EXPECT_EQ(Overview::WholeColumnHeight(26), 385);
  EXPECT_EQ(Overview::LayOutFigures(306, QSize(160, 26)).chooserTops,
            (std::array<int, 2>{246, 274}));
  EXPECT_EQ(Overview::LeastColumnHeight(35, QSize(160, 20)), 256);
  EXPECT_EQ(Overview::LeastColumnHeight(26, QSize(160, 20)), 217);
  EXPECT_EQ(Overview::LeastColumnHeight(14, QSize(160, 20)), 166);
  EXPECT_EQ(Overview::LeastColumnHeight(26, QSize(200, 20)), 245);
}

TEST(OverviewLayoutTest, theAreaTakesItsChoosersRoomFromTheCardsBlankRowsFirstThenRowsToTwo) {
  // Measured in the demo under a window manager: pages 491 (820x600), 541 (900x650), 591
  // (1024x700) and 701 (1440x900) high as the program opens with fresh settings and after a
  // restart, 726 after a restart at 1440x900 (the size the closing stored). At Large and Larger
  // the page and the choosers (160 by 20) are as at the normal size (only the sidebar widens),
  // so each page stands for all three. A card is 147 high without its list's rows (127 of
  // margins, heading and amount around the list, its frame 2, header 18), each row 18; the
  // demo's budget holds 19 rows. Three rows: 201; the fewest, two: 183.
  struct Case {
    const char* state;
    int page, bills, budgetRows;
    int area, cards;
    int textSize;    // of the column laid out in the area
    int scroll = 0;  // how far the area scrolls: only a column it cannot show whole
  };
  const Case cases[] = {
      // 820x600: 205 and 196, under the cards' three rows: the rows give 12 for the column at
      // 26, its choosers side by side (217).
      {"820x600, no bills", 491, 0, 19, 217, 184, 26},
      {"820x600, 3 bills", 491, 3, 19, 217, 184, 26},
      {"820x600, 10 bills", 491, 10, 19, 217, 184, 26},
      // 900x650: 230 and 221: 20 from the cards' spare above three rows; 250 shows it at 30.
      {"900x650, no bills", 541, 0, 19, 250, 201, 30},
      {"900x650, 3 bills", 541, 3, 19, 250, 201, 30},
      {"900x650, 10 bills", 541, 10, 19, 250, 201, 30},
      // 1024x700: 255 and 246: 45 from the cards; 300 shows it at 35, its spacing given way.
      {"1024x700, no bills", 591, 0, 19, 300, 201, 35},
      {"1024x700, 10 bills", 591, 10, 19, 300, 201, 35},
      // 1440x900: 310 and 301: the whole 379.
      {"1440x900, 3 bills", 701, 3, 19, 379, 232, 35},
      {"1440x900 stored, 10 bills", 726, 10, 19, 379, 257, 35},
      // Without a budget, lists holding one row or none give their blank rows down to two for
      // the whole column: the cards keep 183.
      {"820x600, no bills, no budget", 491, 0, 0, 218, 183, 26},
      {"900x650, no bills, no budget", 541, 0, 0, 268, 183, 35},
      {"1024x700, no bills, no budget", 591, 0, 0, 318, 183, 35},
      {"900x650, 3 bills, no budget", 541, 3, 0, 250, 201, 30},
      // 800x560, the least window a user dragged to: 198 and 188, 5 down to two rows; 203 at 22.
      {"800x560, 3 bills", 476, 3, 19, 203, 183, 22},
      // 165 and 155 under even two rows: nothing given, the area scrolls its column at 14.
      // The column at 14 needs 166 (141 to the choosers, 20 high, 5 under them).
      {"a page lower than the cards' two rows", 410, 3, 19, 165, 155, 14, 1},
      {"no page yet", 0, 0, 0, 0, 0, 14, 166},
      {"1920x1080 maximized (1920x1061)", 977, 10, 19, 426, 461, 35},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    const Overview::PageHeights h =
        Overview::ShareHeight(k.page, QSize(160, 20), {147, 18, k.bills}, {147, 18, k.budgetRows});
    EXPECT_EQ(h.area, k.area);
    EXPECT_EQ(h.cards, k.cards);
    EXPECT_EQ(Overview::LayOutFigures(h.area, QSize(160, 20)).textSize, k.textSize);
    EXPECT_EQ(h.area + h.cards, std::max(0, k.page - 90));
    EXPECT_EQ(Overview::ScrollRange(h.area, QSize(160, 20)), k.scroll);
  }
  // A list scrolling sideways (its bar 15) keeps its rows over the bar: at 900x650 the cards
  // give 5 above three rows; 235 shows the column at 30.
  Overview::PageHeights h = Overview::ShareHeight(541, QSize(160, 20), {162, 18, 3}, {147, 18, 19});
  EXPECT_EQ(h.area, 235);
  EXPECT_EQ(h.cards, 216);
  // Choosers too wide to stand side by side: the column at 26 needs 245 at 820x600; the cards
  // give 13 down to two rows, and 218 shows it at 18.
  h = Overview::ShareHeight(491, QSize(200, 20), {147, 18, 3}, {147, 18, 19});
  EXPECT_EQ(h.area, 218);
  EXPECT_EQ(h.cards, 183);
  EXPECT_EQ(Overview::LayOutFigures(h.area, QSize(200, 20)).textSize, 18);
  EXPECT_EQ(Overview::ScrollRange(h.area, QSize(200, 20)), 0);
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

// Texts whole before blank: a card whose texts are cut takes the room the other holds beyond
// its own widest texts, and a text's first characters count no wider than its widest text (a
// short description, a short category).
TEST(OverviewLayoutTest, aCardWithTextsCutTakesTheBlankTheOtherHoldsBeyondItsWholeTexts) {
  struct Case {
    const char* state;
    int page, billsNeeded, budgetNeeded, billsWhole, budgetWhole;
    int bills, budget;
  };
  const Case cases[] = {
      // 680: 334 and 306. The bills' descriptions are shorter than their first characters:
      // the bills need 350, not 393, and take 16 of the budget's 47 beyond its need, not all.
      {"the descriptions shorter than their least", 680, 393, 259, 350, 330, 350, 290},
      // 866: 436 and 389. The bills read whole at 400; the categories lack 31 of 420 and take
      // them from the bills' 36 beyond their texts.
      {"the bills hold blank, the categories cut", 866, 393, 259, 400, 420, 405, 420},
      // The other way: the budget holds 89 beyond its 300, the descriptions lack 44.
      {"the budget holds blank, the descriptions cut", 866, 393, 259, 480, 300, 480, 345},
      // 680, both short of their whole texts: the split by their needs stands (381 and 259).
      {"both cut: neither holds blank", 680, 393, 259, 420, 300, 381, 259},
      {"room for both whole", 866, 393, 259, 400, 350, 436, 389},
      {"nothing measured", 680, 0, 0, 0, 0, 334, 306},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    const Overview::CardWidths c = Overview::SplitCards(k.page, k.billsNeeded, k.budgetNeeded, 0, 0,
                                                        k.billsWhole, k.budgetWhole);
    EXPECT_EQ(c.bills, k.bills);
    EXPECT_EQ(c.budget, k.budget);
  }
}

// The cards one over the other, each the area's width, exactly where side by side leaves either
// short of its need (no wider than its whole texts), and the page scrolling down to the lower.
TEST(OverviewLayoutTest, theCardsStandOneOverTheOtherOnlyWhereSideBySideCutsOne) {
  struct Case {
    const char* state;
    int page, column, billsNeeded, budgetNeeded, billsWhole, budgetWhole;
    int bills, budget;
    bool oneColumn;
  };
  const Case cases[] = {
      // 820x600: a page of 545, 259 and 245; the bills need 380, the budget spares nothing.
      {"820: the due texts would be cut", 545, 521, 380, 250, 0, 0, 521, 521, true},
      {"1366: room for both", 1100, 1076, 380, 250, 0, 0, 565, 495, false},
      // 680: 334 and 306; the budget gives the bills their 26.
      {"the other card spares what one lacks", 680, 656, 360, 259, 0, 0, 360, 280, false},
      // 600: 290 and 270. Descriptions shorter than their least: the bills need only their
      // whole 300, which the budget's 20 beyond its 250 covers.
      {"short only of room no text shows", 600, 576, 393, 250, 300, 260, 300, 260, false},
      {"the same texts wider: the bills short", 600, 576, 393, 250, 0, 0, 576, 576, true},
      // The budget lacks 50; the bills spare 40.
      {"the budget short", 600, 576, 250, 320, 0, 0, 576, 576, true},
      {"nothing measured yet", 545, 521, 0, 0, 0, 0, 259, 245, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    const Overview::CardWidths c = Overview::LayOutCards(
        k.page, k.column, k.billsNeeded, k.budgetNeeded, 0, 0, k.billsWhole, k.budgetWhole);
    EXPECT_EQ(c.bills, k.bills);
    EXPECT_EQ(c.budget, k.budget);
    EXPECT_EQ(c.oneColumn, k.oneColumn);
  }
}

// A budget's category reads whole side by side or the cards stand one over the other, as a
// due text does. The demo's cards in fr_FR, at every text size (the lists keep their type):
// the bills need 387 (at most their whole 358), their least 236; the budget needs 271 for a
// category's first characters, 341 for its whole texts at its list's designed margins, which
// give up to 22.
TEST(OverviewLayoutTest, aBudgetsCategoriesReadWholeBesideTheBillsOrTheCardsStandOneOverTheOther) {
  struct Case {
    const char* state;
    int page;
    int bills, budget;
    bool oneColumn;
  };
  const Case cases[] = {
      // 820x600, the sidebar dragged to its least: 350 and 319; the bills take 8 up to their
      // whole 358, which leaves the budget 311, short of 341 - 22 = 319 by 8: "Healthcare:Pres…".
      {"820, the sidebar at its least", 710, 686, 686, true},
      // 720: 356 and 324; the bills take 2, the budget keeps 322: its list's margins give 19.
      {"the margins give what the categories lack", 720, 358, 322, false},
      // 716: 353 and 322; the bills take 5, the budget 317 is 2 short even without margins.
      {"two short of the categories", 716, 692, 692, true},
      // 1024x768, the sidebar dragged wider: 373 and 337, both whole.
      {"1024 dragged wider", 751, 369, 341, false},
      // 820x600 as it opens: the due texts would be cut.
      {"820 as it opens", 547, 523, 523, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    const Overview::CardWidths c =
        Overview::LayOutCards(k.page, k.page - 24, 387, 271, 236, 210, 358, 341);
    EXPECT_EQ(c.bills, k.bills);
    EXPECT_EQ(c.budget, k.budget);
    EXPECT_EQ(c.oneColumn, k.oneColumn);
  }
  // A page of 497 with cards of 188 from 290: one over the other it scrolls by a card and the gap
  // between them (290 + 188 + 15 + 188 + 19 = 700); side by side, or on a page high enough for
  // both, not at all.
  EXPECT_EQ(Overview::PageScrollRange(497, 290, 188, true), 203);
  EXPECT_EQ(Overview::PageScrollRange(497, 290, 188, false), 0);
  EXPECT_EQ(Overview::PageScrollRange(700, 290, 188, true), 0);
}

// Then, inside a card still short of its whole texts, its list takes the card's margins, the
// wider right one first, down to the amounts' 10 a side.
TEST(OverviewLayoutTest, aCardShortOfItsWholeTextsGivesItsMarginsToTheList) {
  struct Case {
    const char* state;
    int card, whole;
    int left, right;
  };
  const Case cases[] = {
      {"whole texts with room to spare", 400, 350, 20, 22},
      {"whole texts, no room to spare", 350, 350, 20, 22},
      {"short by 1: the right gives it", 349, 350, 20, 21},
      {"short by 2: both 20", 348, 350, 20, 20},
      {"short by 7: 2 from the right, then 2 and 3", 343, 350, 18, 17},
      {"short by 22: both at 10", 328, 350, 10, 10},
      // 820x600 at Large (fr): a bills card of 258 whose texts need some 330.
      {"short by far more", 258, 330, 10, 10},
      {"nothing measured", 258, 0, 20, 22},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    const Overview::CardListSides m = Overview::CardListMargins(k.card, k.whole);
    EXPECT_EQ(m.left, k.left);
    EXPECT_EQ(m.right, k.right);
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

// The chart keeps its designed left edge while the container gives it its designed 527 of
// width (866 wide); a narrower container moves it left by what it lacks, into the blank after
// the figures' widest text, never nearer that text than the gap and never right of 337.
TEST(OverviewLayoutTest, theChartTakesTheBlankBesideTheFiguresOnlyWhereItIsShort) {
  struct Case {
    int container, figuresRight, left;
  };
  const Case cases[] = {
      {866, 288, 337},   // as designed
      {1200, 288, 337},  // wider: the chart grows on its right
      {850, 288, 321},   // 16 short: 16 to the left
      {800, 288, 300},   // 66 short: down to 288 + 12
      {577, 288, 300},   // the page narrowed by a sidebar drag at 1024, Larger
      {577, 330, 337},   // figures as wide as their box: no blank to take
      {577, 340, 337},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.container << ", figures to " << k.figuresRight);
    EXPECT_EQ(Overview::ChartLeft(k.container, k.figuresRight), k.left);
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
  for (const Case& k : cases) EXPECT_EQ(Charts::PieLabelsFit(k.boxes, picture), k.fits);
}

}  // namespace

namespace {

// The bills list of the demo at the large text size: dates 80 (heading 40), descriptions 86
// (their heading), amounts 66 (heading 61) and due texts 84 ("Due 13 days", heading 35); the
// descriptions' fourteen characters 67. The dates, amounts and due texts whole; the
// descriptions the rest, and short of their heading (wider here than their 67) the due texts
// give them room down to "Due".
TEST(OverviewBillColumns, theDueTextsGiveWayToTheDescriptionsDownToTheirHeadingOnly) {
  UI::ColumnsAsTheyStand now;
  now.designed = {88, 86, 78, 82};
  now.hidden = {false, false, false, false};
  now.chosen = {false, false, false, false};
  now.needs = {{0, 80}, {1, 86}, {2, 66}, {3, 84}};
  now.headings = {{0, 40}, {1, 86}, {2, 61}, {3, 35}};
  const QList<UI::ColumnRoom> rooms = UI::ColumnRooms(Overview::BillColumnRoles(67), now);
  const struct {
    const char* name;
    int available;
    QList<int> widths;
  } cases[] = {
      {"room to spare: the descriptions take it", 400, {80, 170, 66, 84}},
      {"exactly every text", 316, {80, 86, 66, 84}},
      // 70 left: the due texts give the 16 the descriptions lack of their heading.
      {"the descriptions short of their heading", 300, {80, 86, 66, 68}},
      {"shorter", 270, {80, 86, 66, 38}},
      // 820x600 Large: 13 left, the due texts give 49, down to "Due" whole (35).
      {"820x600 Large", 243, {80, 62, 66, 35}},
      {"narrower still: the descriptions what is left", 200, {80, 19, 66, 35}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UI::GiveTextsTheRest(rooms, c.available), c.widths);
  }
}

}  // namespace
