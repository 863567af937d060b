// Where a window grown for its list's texts stands: its frame, borders included, on the screen.
#include <gtest/gtest.h>

#include "ui/WindowRoom.h"

namespace {

TEST(WindowPlace, aGrownWindowsFrameStaysOnTheScreenEvenBeforeItsBordersAreReported) {
  const struct {
    const char* name;
    int x, width, frame, left, roomLeft, roomWidth, placed;
  } cases[] = {
      // 471 + 900 + 1 = 1372 <= 1600.
      {"room beside it: where it is", 471, 900, 2, 1, 0, 1600, 471},
      // The frame's right border at 1600 - 1: the area from 1600 - 1 - 1598 = 1.
      {"as wide as the screen: its left border at the edge", 471, 1598, 2, 1, 0, 1600, 1},
      {"its borders not yet parted: taken as even", 471, 1598, 2, 0, 0, 1600, 1},
      {"all of them reported on the left: taken as even", 471, 1598, 2, 2, 0, 1600, 1},
      {"opened past the left edge: moved in", -50, 800, 2, 1, 0, 1600, 1},
      // A panel of 48 on the left: 48 + 1552 - 1 - 1500 = 99.
      {"past the right edge beside a panel", 300, 1500, 2, 1, 48, 1552, 99},
      {"no frame (no window manager)", 471, 1600, 0, 0, 0, 1600, 0},
      // A frame of 4 on the left and 6 on the right: 1600 - 6 - 1590 = 4.
      {"a frame wider on its right", 200, 1590, 10, 4, 0, 1600, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UI::WindowLeftOnScreen(c.x, c.width, c.frame, c.left, c.roomLeft, c.roomWidth),
              c.placed);
  }
}

}  // namespace
