// A window's own room on its screen: how far it grows for its list's texts.
#include <gtest/gtest.h>

#include "ui/WindowRoom.h"

namespace {

TEST(WindowRoom, aWindowGrowsByWhatItsColumnsLackUpToTheScreenAndNeverShrinks) {
  const struct {
    const char* name;
    int now, listRoom, columnsNeed, screenRoom, width;
  } cases[] = {
      {"the texts lack 200: 200 wider", 657, 617, 817, 1600, 857},
      {"past the screen: the screen's width", 657, 617, 1500, 1000, 1000},
      {"room to spare: as it is", 900, 860, 700, 1600, 900},
      {"already wider than the screen: as it is", 1100, 1060, 1500, 1000, 1100},
      {"the duplicates' pairs lack 380 on a 1600 screen", 764, 724, 1104, 1584, 1144},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UI::WindowWidthForColumns(c.now, c.listRoom, c.columnsNeed, c.screenRoom), c.width);
  }
}

}  // namespace
