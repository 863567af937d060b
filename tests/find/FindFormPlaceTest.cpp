// Where the find window's criteria stand as the window grows for its found rows: the two
// columns share the width and every control follows its column, so no band beside or within
// the form stays empty.
#include <gtest/gtest.h>

#include "find/FindWindow.h"

namespace {

using Find::CriteriaPlace;
using Find::FormColumn;
using Find::FormFit;

// Designed places, at the window's designed width of 657: a wide field of each column, the
// date range's two fields and its dash, the amount range's first field and the popup beside
// the amount's check box, an indented status choice, and the buttons under the right column.
const QRect kNumberField(20, 106, 299, 24), kPayeeField(338, 106, 299, 24);
const QRect kStartDate(20, 46, 140, 23), kDash(165, 46, 9, 23), kEndDate(179, 46, 140, 23);
const QRect kFirstAmount(338, 46, 140, 23), kTypePopup(490, 18, 147, 24);
const QRect kUncleared(40, 286, 200, 20);
const QRect kExport(357, 344, 90, 28), kFind(547, 344, 90, 28);

TEST(FindFormPlace, theCriteriaShareEveryWidthTheWindowTakes) {
  const struct {
    const char* name;
    int width;
    // The left column's wide field's width; the right column's start and width.
    int leftWide, rightStart, rightWide;
    // The range fields' and the popup's places, worked out by hand from their designed shares
    // of their columns (140/299 of the column for a range's field, the popup from 152/299).
    QRect startDate, endDate, firstAmount, typePopup;
  } cases[] = {
      // (657 - 20 - 19 - 20) / 2 = 299 each, as designed.
      {"designed, fresh settings", 657, 299, 338, 299, kStartDate, kEndDate, kFirstAmount,
       kTypePopup},
      // 421 more: 210 to the left column, 211 to the right one. 140 * 509 / 299 = 238.3;
      // 159 * 509 / 299 = 270.7; 140 * 510 / 299 = 238.8; 152 * 510 / 299 = 259.3.
      {"grown for the long names", 1078, 509, 548, 510, QRect(20, 46, 238, 23),
       QRect(291, 46, 238, 23), QRect(548, 46, 239, 23), QRect(807, 18, 251, 24)},
      {"an earlier run's stored frame", 900, 420, 459, 421, QRect(20, 46, 197, 23),
       QRect(243, 46, 197, 23), QRect(459, 46, 197, 23), QRect(673, 18, 207, 24)},
      // A 1600 screen less openbox's 2-point border: 470 and 471 more.
      // 140 * 769 / 299 = 360.1; 159 * 769 / 299 = 408.9; 140 * 770 / 299 = 360.5;
      // 152 * 770 / 299 = 391.4.
      {"as wide as the screen", 1598, 769, 808, 770, QRect(20, 46, 360, 23),
       QRect(429, 46, 360, 23), QRect(808, 46, 361, 23), QRect(1199, 18, 379, 24)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto left = [&](const QRect& r, FormFit fit = FormFit::Stretches) {
      return CriteriaPlace(FormColumn::Left, fit, r, c.width);
    };
    const auto right = [&](const QRect& r) {
      return CriteriaPlace(FormColumn::Right, FormFit::Stretches, r, c.width);
    };
    const QRect number = left(kNumberField), payee = right(kPayeeField);
    EXPECT_EQ(number, QRect(20, 106, c.leftWide, 24));
    EXPECT_EQ(payee, QRect(c.rightStart, 106, c.rightWide, 24));
    // The designed gap between the columns, and the designed margin at the right edge.
    EXPECT_EQ(payee.left() - (number.right() + 1), 19);
    EXPECT_EQ(c.width - (payee.right() + 1), 20);
    // A range's fields share their column: the second ends where the column ends, and the
    // dash keeps its width in the middle of the gap between them.
    EXPECT_EQ(left(kStartDate), c.startDate);
    EXPECT_EQ(left(kEndDate), c.endDate);
    EXPECT_EQ(c.endDate.right(), number.right());
    const QRect dash = left(kDash, FormFit::Centred);
    EXPECT_EQ(dash.width(), 9);
    EXPECT_LE(std::abs((dash.left() - c.startDate.right()) - (c.endDate.left() - dash.right())),
              1);
    EXPECT_EQ(right(kFirstAmount), c.firstAmount);
    EXPECT_EQ(right(kTypePopup), c.typePopup);
    EXPECT_EQ(c.typePopup.right(), payee.right());
    // A status choice keeps its indent under its check box.
    EXPECT_EQ(left(kUncleared, FormFit::Keeps), kUncleared);
    // The buttons keep their distance from the right edge, the last one under the column's end.
    EXPECT_EQ(CriteriaPlace(FormColumn::Buttons, FormFit::Stretches, kExport, c.width),
              kExport.translated(c.width - 657, 0));
    EXPECT_EQ(CriteriaPlace(FormColumn::Buttons, FormFit::Stretches, kFind, c.width).right(),
              payee.right());
  }
}

}  // namespace
