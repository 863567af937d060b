// Where a window stands and how large it opens: its frame, borders included, on the screen.
#include <gtest/gtest.h>

#include "ui/ScreenFit.h"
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

TEST(WindowPlace, aWindowTallerOrWiderThanTheScreensFreeAreaOpensShrunkToIt) {
  const QMargins frame(1, 24, 1, 1);  // a title bar of 24 and borders of 1
  const struct {
    const char* name;
    QSize own, least;
    QRect available;
    std::optional<QSize> shrunk;
  } cases[] = {
      {"fits: as it is", {919, 810}, {64, 64}, {0, 0, 1600, 1000}, std::nullopt},
      // 720 - 24 - 1 = 695 high.
      {"taller than a 1280x720 screen", {919, 810}, {64, 64}, {0, 0, 1280, 720}, QSize(919, 695)},
      // 1024 - 2 = 1022 wide; 600 - 25 = 575 high, a panel of 40 above.
      {"wider and taller", {1100, 700}, {500, 400}, {0, 40, 1024, 600}, QSize(1022, 575)},
      {"exactly the area with its frame", {1278, 695}, {64, 64}, {0, 0, 1280, 720}, std::nullopt},
      {"its least larger than the area: its least",
       {919, 810},
       {600, 750},
       {0, 0, 1280, 720},
       QSize(919, 750)},
      {"a window that cannot change size keeps it",
       {500, 800},
       {500, 800},
       {0, 0, 1280, 720},
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UI::SizeOnScreen(c.own, frame, c.available, c.least), c.shrunk);
  }
}
