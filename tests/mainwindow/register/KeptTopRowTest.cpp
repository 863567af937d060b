// The scroll place a refill keeps: the current row stays where the user saw it when rows come in
// or go above it, and wholly among the rows the list shows whole.
#include <gtest/gtest.h>

#include "mainwindow/register/RegisterSelection.h"

namespace {

TEST(KeptTopRow, theCurrentRowStaysWhereItWasAndWhollyInView) {
  const struct {
    const char* what;
    int top, before, after, inView, rowCount;
    int want;
  } cases[] = {
      // 900 × 650: 13 whole rows of 88, the newest end shown (top 75), row 81 current; an import
      // puts 8 older rows above it: the same rows shown, row 89 sixth from the top again.
      {"import above, 900 × 650", 75, 81, 89, 13, 96, 83},
      // The same at the bottom row, the list then a row shorter (its sideways bar came): the
      // current row is the last whole one.
      {"bottom row, a row less in view", 75, 87, 95, 12, 96, 84},
      {"rows gone above", 40, 50, 45, 13, 80, 35},
      {"moved far down", 0, 5, 40, 13, 100, 35},
      // The user scrolled away from the current row: the scroll place stands.
      {"scrolled away, above it", 0, 20, 28, 13, 100, 0},
      {"scrolled away, below it", 50, 10, 10, 13, 100, 50},
      {"current row gone: the old top, in range", 75, -1, -1, 13, 70, 57},
      {"fewer rows than the view", 0, 3, 5, 13, 10, 0},
      {"a list not shown yet", 10, 5, 8, 0, 50, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RegisterSelection::keptTopRow(c.top, c.before, c.after, c.inView, c.rowCount),
              c.want);
  }
}

}  // namespace
