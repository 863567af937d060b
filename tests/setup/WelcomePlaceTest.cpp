// Where the welcome window stands when it takes the other face's size: its frame's left and top
// edge kept, moved onto the screen's free area only as far as the face needs. The frame's border
// 1, 20, 1 and 1: the welcome page 552×441 framed, the wizard 734×406.
#include <gtest/gtest.h>

#include "setup/WelcomePlace.h"

namespace {

TEST(WelcomePlace, aFaceKeepsTheFramesCornerWhereItFitsOnTheScreen) {
  const QMargins border(1, 20, 1, 1);
  const QSize welcome(550, 420), wizard(732, 385);
  const struct {
    const char* name;
    QRect available;
    QPoint at;
    QSize face;
    QPoint frame;
  } cases[] = {
      // The welcome page centred: (1024 - 552) / 2, (700 - 441) / 2; the wizard ends at 969.
      {"1024×700, the wizard", {0, 0, 1024, 700}, {236, 129}, wizard, {236, 129}},
      {"1366×768, the wizard", {0, 0, 1366, 768}, {407, 163}, wizard, {407, 163}},
      {"1600×1000, the wizard", {0, 0, 1600, 1000}, {524, 279}, wizard, {524, 279}},
      {"1024×700, back to the welcome page", {0, 0, 1024, 700}, {236, 129}, welcome, {236, 129}},
      // 124 + 734 would end past 800: its right on the screen's, 799 - 733.
      {"800×600, the wizard", {0, 0, 800, 600}, {124, 79}, wizard, {66, 79}},
      // Dragged to the bottom right on the wizard, back to the taller welcome page.
      {"1024×700, back from a wizard dragged low",
       {0, 0, 1024, 700},
       {280, 290},
       welcome,
       {280, 259}},
      // A screen smaller than the face: its title bar at the area's top left.
      {"640×360, the wizard", {0, 0, 640, 360}, {44, 0}, wizard, {0, 0}},
      {"under a panel of 24", {0, 24, 1024, 676}, {236, 10}, wizard, {236, 24}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Setup::FaceFrameAt(c.at, c.face, border, c.available), c.frame);
  }
}

}  // namespace
