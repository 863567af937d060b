// Where the welcome window stands when it takes the other face's size: its frame's centre kept,
// moved onto the screen's free area only as far as the face needs. The frame's border 1, 20, 1
// and 1: the welcome page 552×441 framed, the wizard 734×406; from the welcome page to the
// wizard the corner moves by (552 - 734) / 2 = -91 and (441 - 406) / 2 = 17, and back by 91, -17.
#include <gtest/gtest.h>

#include "setup/WelcomePlace.h"

namespace {

TEST(WelcomePlace, aFaceKeepsTheFramesCentreWhereItFitsOnTheScreen) {
  const QMargins border(1, 20, 1, 1);
  const QSize welcome(550, 420), wizard(732, 385);
  const QSize welcomeFramed(552, 441), wizardFramed(734, 406);
  const struct {
    const char* name;
    QRect available;
    QRect frame;
    QSize face;
    QPoint at;
  } cases[] = {
      // The welcome page centred: (1024 - 552) / 2, (700 - 441) / 2.
      {"1024×700, the wizard", {0, 0, 1024, 700}, {{236, 129}, welcomeFramed}, wizard, {145, 146}},
      {"1366×768, the wizard", {0, 0, 1366, 768}, {{407, 163}, welcomeFramed}, wizard, {316, 180}},
      {"1600×1000, the wizard",
       {0, 0, 1600, 1000},
       {{524, 279}, welcomeFramed},
       wizard,
       {433, 296}},
      {"1024×700, back to the welcome page",
       {0, 0, 1024, 700},
       {{145, 146}, wizardFramed},
       welcome,
       {236, 129}},
      {"800×600, the wizard", {0, 0, 800, 600}, {{124, 79}, welcomeFramed}, wizard, {33, 96}},
      // Dragged to the right edge: 157 + 734 would end past 800: its right on the screen's.
      {"800×600, the wizard from the right edge",
       {0, 0, 800, 600},
       {{248, 79}, welcomeFramed},
       wizard,
       {66, 96}},
      // Dragged to the bottom on the wizard, back to the taller welcome page: 699 - 440.
      {"1024×700, back from a wizard dragged low",
       {0, 0, 1024, 700},
       {{280, 290}, wizardFramed},
       welcome,
       {371, 259}},
      // A screen smaller than the face: its title bar at the area's top left.
      {"640×360, the wizard", {0, 0, 640, 360}, {{44, 0}, welcomeFramed}, wizard, {0, 0}},
      {"under a panel of 24, back from a wizard at its edge",
       {0, 24, 1024, 676},
       {{145, 24}, wizardFramed},
       welcome,
       {236, 24}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Setup::FaceFrameAt(c.frame, c.face, border, c.available), c.at);
  }
}

}  // namespace
