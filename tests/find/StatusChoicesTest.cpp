// Where Find's status choices stand: one under the other under their check box while the result
// list keeps its rows, else beside the check box in its row where it holds them, the total, the
// buttons and the list rising by the two rows freed.
#include <gtest/gtest.h>

#include "find/StatusChoices.h"

namespace {

using Find::StatusChoicesPlaces;

// The designed places: "Status:" 62 wide at 20,264; the choices 20 high, 20 apart, indented 20.
const QRect kCheck(20, 264, 62, 20);
const std::array<QRect, 3> kStacked{QRect(40, 286, 200, 20), QRect(40, 306, 200, 20),
                                    QRect(40, 326, 200, 20)};
// At a larger text: the check box's caption 100 wide, the choices 29 high, 29 apart.
const QRect kLargerCheck(20, 300, 100, 29);
const std::array<QRect, 3> kLargerStacked{QRect(40, 333, 200, 29), QRect(40, 362, 200, 29),
                                          QRect(40, 391, 200, 29)};

TEST(FindStatusChoices, theyStandInTheCheckBoxsRowOnlyWhereTheListWouldLoseItsRows) {
  const struct {
    const char* what;
    QRect check;
    std::array<QRect, 3> stacked;
    std::array<int, 3> widths;
    int rowEnd, belowTop, listRows;
    bool inRow;
    int freed;
    int firstX, lastX;  // the first and the last choice's left edge
  } cases[] = {
      {"a tall window keeps the design",
       kCheck,
       kStacked,
       {90, 75, 95},
       637,
       344,
       13,
       false,
       0,
       40,
       40},
      {"as many rows as the least keeps it",
       kCheck,
       kStacked,
       {90, 75, 95},
       637,
       344,
       6,
       false,
       0,
       40,
       40},
      // 20 + 62 + 12 = 94; 94 + 90 + 12 = 196; 196 + 75 + 12 = 283; it ends at 378 < 637.
      // The buttons' row at 344 rises to 4 under the row's bottom 284: 56 (the choices freed 62).
      {"a short window at normal text",
       kCheck,
       kStacked,
       {90, 75, 95},
       637,
       344,
       5,
       true,
       56,
       94,
       283},
      {"a row under them nearer than the choices took",
       kCheck,
       kStacked,
       {90, 75, 95},
       637,
       330,
       5,
       true,
       42,
       94,
       283},
      // 20 + 100 + 12 = 132; + 130 + 12 = 274; + 105 + 12 = 391, ending at 526 < 758; the
      // choices took 420 - 329 = 91, the row under them at 440 rises to 333: 107 is more.
      {"820x600 at the larger text",
       kLargerCheck,
       kLargerStacked,
       {130, 105, 135},
       758,
       440,
       2,
       true,
       91,
       132,
       391},
      {"a row that cannot hold them keeps them stacked",
       kLargerCheck,
       kLargerStacked,
       {130, 105, 135},
       525,
       440,
       2,
       false,
       0,
       40,
       40},
  };
  for (const auto& c : cases) {
    const Find::StatusChoicePlaces p = StatusChoicesPlaces(c.check, c.stacked, c.widths, 12,
                                                           c.rowEnd, c.belowTop, 4, c.listRows, 6);
    EXPECT_EQ(p.freed, c.freed) << c.what;
    EXPECT_EQ(p.choices[0].x(), c.firstX) << c.what;
    EXPECT_EQ(p.choices[2].x(), c.lastX) << c.what;
    if (!c.inRow) {
      EXPECT_EQ(p.choices, c.stacked) << c.what;
      continue;
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(p.choices[i].width(), c.widths[i]) << c.what;
      EXPECT_EQ(p.choices[i].center().y(), c.check.center().y()) << c.what;
      if (i > 0) {
        EXPECT_GT(p.choices[i].x(), p.choices[i - 1].x() + p.choices[i - 1].width());
      }
    }
  }
}

}  // namespace
