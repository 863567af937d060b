// How many of the sidebar's five buttons, 36 points each within a 2-point border, show whole
// between 12-point margins, a 24-point extension button beside them when some do not.
#include <gtest/gtest.h>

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

}  // namespace
