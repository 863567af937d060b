// How many of a row's buttons show whole: the sidebar's five, 36 points each within a 2-point
// border between 12-point margins, a 24-point extension button beside them when some do not;
// the register's command buttons of their own widths, 5 points apart, a 30-point "»" after them.
#include <gtest/gtest.h>

#include <vector>

#include "mainwindow/pages/ButtonBarRoom.h"

namespace {

TEST(ButtonBarRoomTest, wholeButtonsOnlyAndTheExtensionButtonBesideThem) {
  const struct {
    int width, shown;
  } cases[] = {
      {220, 5},  // the design
      {206, 5},  // exactly the buttons between the margins
      {205, 4},  // one point short: the fifth goes to the menu, the extension button takes room
      {140, 2},  // a sidebar dragged narrow
      {110, 1},  // the narrowest the splitter allows
      {60, 0},   // the extension button alone
      {20, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ButtonBarRoom::Shown({c.width, 12, 5, 36, 2, 24}), c.shown) << c.width;
}

// Add, Edit, Reconcile and Forecast 100 points, Import and Portfolio 110: the first n take
// 100, 205, 310, 415, 530 and 645 points; short of all, n show where they and "»" fit.
TEST(ButtonBarRoomTest, aRowOfCommandButtonsShowsWholeButtonsBeforeTheExtensionButton) {
  const std::vector<int> investment{100, 100, 100, 100, 110, 110};
  const std::vector<int> bank{100, 100, 100, 100, 110};
  const struct {
    const std::vector<int>* row;
    int room, shown;
  } cases[] = {
      {&investment, 800, 6}, {&investment, 645, 6},  // all of them, to the point
      {&investment, 644, 5}, {&investment, 565, 5},  // Portfolio behind "»": 530 + 5 + 30
      {&investment, 564, 4}, {&investment, 449, 3},  // 310 + 35 = 345
      {&investment, 135, 1}, {&investment, 134, 0},  // "»" alone
      {&investment, 0, 0},   {&investment, -20, 0},
      {&bank, 530, 5},       {&bank, 529, 4},  // no Portfolio outside an investment account
  };
  for (const auto& c : cases)
    EXPECT_EQ(ButtonBarRoom::Shown(*c.row, c.room, 5, 30), c.shown)
        << c.row->size() << " in " << c.room;
}

// A report preview's four output buttons (designed 170 and three of 112 in a row of 530; at their
// captions 83, 39, 50 and 45 in a row of 232) beside its toolbar, which reads its page text whole
// in 313 for "of 1", 320 for "of 12" and 334 for "of 1234". The previews of windows 1022, 1280,
// 1366 and 1600 wide are 764, 1022, 1108 and 1342.
TEST(ButtonBarRoomTest, outputButtonsGiveTheirSpareBeforeThePageTextIsCut) {
  const ButtonBarRoom::OutputRow designed{3, {170, 112, 112, 112}, {4, 5, 9, 3}};
  const ButtonBarRoom::OutputRow least{3, {83, 39, 50, 45}, {3, 3, 3, 3}};
  ASSERT_EQ(ButtonBarRoom::RowWidth(designed), 530);
  ASSERT_EQ(ButtonBarRoom::RowWidth(least), 232);
  const int needs[] = {313, 320, 334};
  const struct {
    int preview;
    bool asDesigned[3];  // for 1, 12 and 1234 pages
  } cases[] = {
      {764, {false, false, false}},
      {1022, {true, true, true}},
      {1108, {true, true, true}},
      {1342, {true, true, true}},
      // Exactly the design and one page's text: the design; a longer count makes them give.
      {843, {true, false, false}},
      {850, {true, true, false}},
  };
  for (const auto& c : cases)
    for (int pages = 0; pages < 3; ++pages) {
      SCOPED_TRACE(testing::Message() << c.preview << " wide, count " << pages);
      const ButtonBarRoom::OutputRow& row =
          ButtonBarRoom::OutputRowBeside(designed, least, c.preview, needs[pages]);
      EXPECT_EQ(&row == &designed, c.asDesigned[pages]);
      // Whatever the row, the page text has its room beside it.
      EXPECT_LE(ButtonBarRoom::RowWidth(row) + needs[pages], c.preview);
    }
}

}  // namespace
