// Where a main window opens with nothing stored: its design size, shrunk to the screen's
// available area with its frame, wholly on it.
#include <gtest/gtest.h>

#include "mainwindow/FirstFrame.h"
#include "ui/ScreenFit.h"

namespace {

TEST(FirstFrameTest, theDesignShrinksToTheAreaWithItsFrameAndIsCentredOnIt) {
  const QSize design(1110, 785);
  const QSize least(64, 64);
  const QMargins openbox(1, 23, 1, 1);
  const struct {
    const char* what;
    QMargins border;
    QRect available;
    QRect inner;
  } cases[] = {
      // 1920×1080 less a 30-point panel at the top: the design whole, centred.
      {"a large screen", openbox, {0, 30, 1920, 1050}, {404 + 1, 30 + 120 + 23, 1110, 785}},
      // 1366×768 with no panel: the frame's 809 points of height do not fit; the window is
      // 768 − 24 high, its title bar at the top.
      {"a laptop's screen", openbox, {0, 0, 1366, 768}, {127 + 1, 23, 1110, 744}},
      // Narrower than the design as well, on an area that does not start at 0.
      {"a small screen", openbox, {100, 40, 1024, 700}, {101, 63, 1022, 676}},
      // Before the frame is known the window alone is fitted.
      {"no frame yet", {}, {0, 0, 1366, 768}, {128, 0, 1110, 768}},
      // 1920×1200 at 1.5 (1280×800): the border read 1, 13, 1, 0 is fitted by 2, 14, 3, 2:
      // 800 − 16 = 784 high, (1280 − 1115) / 2 = 82 to the left. In pixels the window's top is
      // at 21, its frame's at 1, its bottom at 21 + 1176 + 1 = 1198 of 1200.
      {"one and a half times", UI::BorderToFitBy({1, 13, 1, 0}, 1.5), {0, 0, 1280, 800},
       {84, 14, 1110, 784}},
      // 1600×900 at 1.25 (1280×720): 1, 16, 1, 1 fitted by 2, 17, 3, 3: 700 high.
      {"one and a quarter times", UI::BorderToFitBy({1, 16, 1, 1}, 1.25), {0, 0, 1280, 720},
       {84, 17, 1110, 700}},
      // Smaller than the least: the least, from the area's top left, title bar in sight.
      {"a tiny area", openbox, {10, 10, 50, 50}, {11, 33, 64, 64}},
  };
  for (const auto& c : cases) {
    const QRect inner = MainWindowLayout::FirstFrame(design, c.border, c.available, least);
    EXPECT_EQ(inner, c.inner) << c.what;
    if (c.available.width() >= least.width() + 2) {
      EXPECT_TRUE(c.available.contains(inner.marginsAdded(c.border))) << c.what;
    }
  }
}

// The width (or height) the pages need for the file's texts, within the screen's free area less
// its margin of 40, never under the design unless the screen is smaller: on 1600×1000,
// 1366×768, 1280×800 and 1024×700 with openbox's border (2 wide, 24 high).
TEST(FirstFrameTest, theWindowGrowsForItsPagesWithinTheAreaLessAMargin) {
  const struct {
    const char* what;
    int designed, wanted, room, length;
  } cases[] = {
      {"1600: the demo's 1316", 1110, 1316, 1598, 1316},
      {"1600: the long names' 1790, the area less the margin", 1110, 1790, 1598, 1558},
      {"1366: the demo's 1316", 1110, 1316, 1364, 1316},
      {"1280: the area less the margin", 1110, 1316, 1278, 1238},
      {"1024: the screen is smaller than the design", 1110, 1316, 1022, 1022},
      {"nothing measured: the design", 1110, 0, 1598, 1110},
      {"a file that needs less than the design: the design", 1110, 1000, 1598, 1110},
      {"the margin never takes the design's room", 1110, 1140, 1148, 1110},
      {"the height: the design", 785, 785, 976, 785},
      {"the height on 1366×768: the area", 785, 785, 744, 744},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MainWindowLayout::FirstLength(c.designed, c.wanted, c.room), c.length) << c.what;
  // The grown window centred on 1920×1050 as the design is.
  const QRect inner = MainWindowLayout::FirstFrame({1110, 785}, {1, 23, 1, 1}, {0, 30, 1920, 1050},
                                                   {64, 64}, {1316, 785});
  EXPECT_EQ(inner, QRect(301 + 1, 30 + 120 + 23, 1316, 785));
}

// The first frame on the four screens a user meets, and under a 24-point panel at the top of the
// smallest, for the design (1110×790 with its menu bar) and for the demo's 1316 wanted, with
// openbox's border (1, 20, 1, 5) and before any frame is known: the own rectangle, its whole
// frame on the free area. On 1280×800 the demo's window is 1238×775 with its inside at 21, 20 (its
// frame from the area's top); on 1024×700 1022×675 at 1, 20 and, under the panel, 651 high at 44.
TEST(FirstFrameTest, theWholeFrameLiesOnTheFreeAreaOfEveryScreenAndUnderAPanel) {
  const QSize design(1110, 790), least(64, 64);
  const QMargins openbox(1, 20, 1, 5);
  const struct {
    const char* what;
    QRect available;
    int wanted;
    QMargins border;
    QRect inner;
  } cases[] = {
      {"1600×1000, the design", {0, 0, 1600, 1000}, 1110, openbox, {245, 112, 1110, 790}},
      {"1600×1000, the demo", {0, 0, 1600, 1000}, 1316, openbox, {142, 112, 1316, 790}},
      {"1366×768, the design", {0, 0, 1366, 768}, 1110, openbox, {128, 20, 1110, 743}},
      {"1366×768, the demo", {0, 0, 1366, 768}, 1316, openbox, {25, 20, 1316, 743}},
      {"1280×800, the design", {0, 0, 1280, 800}, 1110, openbox, {85, 20, 1110, 775}},
      {"1280×800, the demo", {0, 0, 1280, 800}, 1316, openbox, {21, 20, 1238, 775}},
      {"1280×800, no frame yet", {0, 0, 1280, 800}, 1110, {}, {85, 5, 1110, 790}},
      {"1024×700, the demo", {0, 0, 1024, 700}, 1316, openbox, {1, 20, 1022, 675}},
      {"1024×700 under a panel", {0, 24, 1024, 676}, 1316, openbox, {1, 44, 1022, 651}},
      {"1024×700 under a panel, no frame yet", {0, 24, 1024, 676}, 1316, {}, {0, 24, 1024, 676}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QRect inner = MainWindowLayout::FirstFrame(design, c.border, c.available, least,
                                                     QSize(c.wanted, design.height()));
    EXPECT_EQ(inner, c.inner);
    EXPECT_TRUE(c.available.contains(inner.marginsAdded(c.border)));
  }
}

}  // namespace
