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

// The sidebar's width over the pages, one rule: its names' width (no less than designed) up to
// its bound; a page short of its least even at the designed width takes back down to the names'
// width, never past the buttons' least (206) nor for a page that is not short.
TEST(SidebarRoom, theSidebarTakesItsNamesWidthAndGivesBackOnlyToAPageShortOfRoom) {
  using SidebarRoom::Room;
  const struct {
    const char* name;
    Room room;
    int names, width;
  } cases[] = {
      {"another page, short names: designed", {220, 333, 690, 220, std::nullopt, 206}, 150, 220},
      {"another page, long names: their width", {220, 333, 690, 220, std::nullopt, 206}, 300, 300},
      {"another page, longer names: its share", {220, 333, 690, 220, std::nullopt, 206}, 400, 333},
      {"a register with room: the names up to it", {220, 333, 690, 220, 40, 206}, 300, 260},
      {"a register short by 10: gives them", {220, 333, 690, 220, -10, 206}, 150, 210},
      {"a register far short: down to its names", {220, 333, 690, 220, -60, 206}, 212, 212},
      {"a register far short, short names: its buttons' least", {220, 333, 690, 220, -60, 206},
       150, 206},
      {"the same when it already gave back", {220, 333, 690, 206, -46, 206}, 150, 206},
      {"a register far short, long names: designed", {220, 333, 690, 300, -140, 206}, 400, 220},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SidebarRoom::Width(c.room, c.names), c.width);
  }
}

// Beside a register short of room every name keeps its first three characters and "…", and the
// register its own least (payees and categories ten characters, the memo's and tags' headings
// shortened) as far as the sidebar can give it that above the names' start: names that start
// at 246 (designed 220, whole 314) beside a register 111 short of its payees and categories
// whole but 170 over its least take 246, and so they do beside a register short of its least;
// names that start within the designed width give a register short of its least the room down
// to their start (or the buttons' 206); a page without a least leaves the rule as it was.
TEST(SidebarRoom, everyNameKeepsItsFirstCharactersWhileTheRegisterKeepsItsLeast) {
  using SidebarRoom::Room;
  const auto room = [](int now, int share, std::optional<int> spare, std::optional<int> atLeast) {
    Room r{220, share, 2000, now, spare, 206};
    r.pageSpareAtItsLeast = atLeast;
    return r;
  };
  const struct {
    const char* name;
    Room room;
    int names, start, width;
  } cases[] = {
      {"the default window: the names' start", room(220, 333, -111, 170), 314, 246, 246},
      {"the same once it took it", room(246, 333, -137, 144), 314, 246, 246},
      {"1024 wide: the names' start", room(220, 307, -197, 80), 314, 246, 246},
      {"1024 wide, 20 over its least: the names' start all the same", room(220, 307, -197, 20),
       314, 246, 246},
      {"a register short of its least: the names' start all the same", room(220, 307, -197, -5),
       314, 246, 246},
      {"a register short of its least at 989: down to the names' start",
       room(240, 296, -197, -30), 314, 200, 210},
      {"a register far short at 900: the names' start, no further", room(240, 270, -317, -133),
       328, 212, 212},
      {"the buttons' room before the names' start", room(240, 270, -317, -133), 328, 180, 206},
      {"names that start within the designed width: designed", room(220, 333, -111, 170), 314,
       200, 220},
      {"short names whole: no more than they need", room(220, 333, -60, 170), 212, 246, 212},
      {"another page: its rule", room(220, 333, std::nullopt, std::nullopt), 400, 246, 333},
      {"a register with room: the names up to it", room(220, 333, 40, 170), 300, 246, 260},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SidebarRoom::Width(c.room, c.names, c.start), c.width);
  }
}

}  // namespace
