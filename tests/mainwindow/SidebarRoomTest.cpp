// How far the sidebar grows by itself, as a table over the windows a user meets: the default
// size, maximized and 1024 wide, beside a register with room and one without.
#include <gtest/gtest.h>

#include "mainwindow/sidebar/SidebarRoom.h"

namespace {

TEST(SidebarRoom, theSidebarGrowsToItsShareButNotIntoTheRoomARegistersPayeesNeed) {
  using SidebarRoom::Room;
  const struct {
    const char* name;
    Room room;
    int bound;
  } cases[] = {
      {"the default window, another page: its share", {220, 333, 690, 260, std::nullopt}, 333},
      {"a narrow window: no wider than the pages' least area", {220, 333, 300, 260, std::nullopt},
       300},
      {"1024 wide beside a register 40 short: it gives those back", {220, 307, 604, 300, -40}, 260},
      {"1024 wide beside a register far short: its designed width", {220, 307, 604, 300, -150},
       220},
      {"maximized beside a roomy register: its share", {220, 576, 1500, 400, 600}, 576},
      {"beside a register with a little room: that much", {220, 333, 690, 240, 30}, 270},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SidebarRoom::GrowthBound(c.room), c.bound);
  }
}

}  // namespace
