// Where the find window's criteria stand as the window grows for its found rows: the two
// columns share the width, so no band beside the form stays empty.
#include <gtest/gtest.h>

#include "find/FindWindow.h"

namespace {

using Find::CriteriaPlace;
using Find::FormColumn;

// Designed places, at the window's designed width of 657: a wide field of each column, a
// narrow one at each column's start, one beside it, and the buttons under the right column.
const QRect kNumberField(20, 106, 299, 24), kPayeeField(338, 106, 299, 24);
const QRect kStartDate(20, 46, 140, 23), kEndDate(179, 46, 140, 23);
const QRect kFirstAmount(338, 46, 140, 23), kTypePopup(490, 18, 147, 24);
const QRect kExport(357, 344, 90, 28), kFind(547, 344, 90, 28);

TEST(FindFormPlace, theCriteriaShareEveryWidthTheWindowTakes) {
  const struct {
    const char* name;
    int width;
    // The left column's wide field's width; the right column's start and width.
    int leftWide, rightStart, rightWide;
  } cases[] = {
      // (657 - 20 - 19 - 20) / 2 = 299 each, as designed.
      {"designed, fresh settings", 657, 299, 338, 299},
      // 421 more: 210 to the left column, 211 to the right one.
      {"grown for the long names", 1078, 509, 548, 510},
      {"an earlier run's stored frame", 900, 420, 459, 421},
      // A 1600 screen less openbox's 2-point border.
      {"as wide as the screen", 1598, 769, 808, 770},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect number = CriteriaPlace(FormColumn::Left, kNumberField, c.width);
    const QRect payee = CriteriaPlace(FormColumn::Right, kPayeeField, c.width);
    EXPECT_EQ(number, QRect(20, 106, c.leftWide, 24));
    EXPECT_EQ(payee, QRect(c.rightStart, 106, c.rightWide, 24));
    // The designed gap between the columns, and the designed margin at the right edge.
    EXPECT_EQ(payee.left() - (number.right() + 1), 19);
    EXPECT_EQ(c.width - (payee.right() + 1), 20);
    // The narrow controls keep their distance from their column's start.
    const int moved = c.rightStart - kPayeeField.left();
    EXPECT_EQ(CriteriaPlace(FormColumn::Left, kStartDate, c.width), kStartDate);
    EXPECT_EQ(CriteriaPlace(FormColumn::Left, kEndDate, c.width), kEndDate);
    EXPECT_EQ(CriteriaPlace(FormColumn::Right, kFirstAmount, c.width),
              kFirstAmount.translated(moved, 0));
    EXPECT_EQ(CriteriaPlace(FormColumn::Right, kTypePopup, c.width),
              kTypePopup.translated(moved, 0));
    // The buttons keep their distance from the right edge, the last one under the column's end.
    EXPECT_EQ(CriteriaPlace(FormColumn::Buttons, kExport, c.width),
              kExport.translated(c.width - 657, 0));
    EXPECT_EQ(CriteriaPlace(FormColumn::Buttons, kFind, c.width).right(), payee.right());
  }
}

}  // namespace
