// How wide the sidebar grows by itself, as a table over the screens and windows a user meets:
// the demo's names (314 at their indent beside their balances), a file of three accounts the
// wizard made (252), the long names a bank link gives (537) and short ones (150). The page
// shown is no input: the sidebar is as wide on every page.
#include <gtest/gtest.h>

#include "data/preferences/WindowGeometry.h"
#include "mainwindow/FirstSize.h"
#include "mainwindow/sidebar/SidebarRoom.h"

namespace {

constexpr int kDesigned = 220, kTenths = 3, kSplitter = 7, kLeastPage = 200;

SidebarRoom::Room roomIn(int window) {
  return {kDesigned, window * kTenths / 10, std::max(kDesigned, window - kSplitter - kLeastPage)};
}

TEST(SidebarRoom, theNamesTakeTheirWidthUpToTheWindowsShareWhateverThePage) {
  const struct {
    const char* name;
    int window, names, width;
  } cases[] = {
      // With no register measured: the demo opens 1316 wide on 1600×1000, 1366×768 and, 1238
      // on 1280×800, 1022 on 1024×700.
      {"1600×1000, the demo at its first size", 1316, 314, 314},
      {"1366×768, the demo at its first size", 1316, 314, 314},
      {"1280×800, the demo at its first size", 1238, 314, 314},
      {"1024×700, the demo: 306, its share", 1022, 314, 306},
      {"a window 1558 wide, the long names: 467", 1558, 537, 467},
      {"1600×1000 maximized, the long names: 480", 1600, 537, 480},
      {"1366×768 maximized, the long names: 409", 1366, 537, 409},
      {"the wizard's file at the design's size", 1110, 252, 252},
      {"the wizard's file at 1024", 1024, 252, 252},
      // A size stored from an earlier run: the names up to its share.
      {"a stored 1110, the demo", 1110, 314, 314},
      {"a stored 1110, the long names: 333", 1110, 537, 333},
      {"short names: the designed width", 1316, 150, 220},
      {"a narrow window: never under the designed width", 600, 314, 220},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SidebarRoom::Width(roomIn(c.window), c.names), c.width);
  }
}

// Beside the file's registers at their least (the demo's: 453 of figures with a short number,
// payees and categories ten characters, 95 each, "M…" and "T…", 41 and 36, border and scroll bar
// 17: 737; the page's margins 20), the same on every page: the names whole wherever the
// registers leave them room at their least, then ending in "…" only as far as the registers are
// at their least, never under the designed width nor the buttons' 206. The window's share plays
// no part: the names are not cut beside a register with room to spare.
TEST(SidebarRoom, theNamesGiveWayOnlyWhereTheRegistersAreAtTheirLeast) {
  const struct {
    const char* name;
    int window, names, width;
  } cases[] = {
      {"the design's size: the demo's names whole", 1110, 314, 314},
      {"1024×700: what the registers leave at their least", 1024, 314, 267},
      {"989 wide", 989, 314, 232},
      {"900 wide: the designed width", 900, 314, 220},
      {"short names beside registers short of room: the buttons' least", 950, 150, 206},
      // The demo on each screen, fresh (its first size: 1316, on 1280×800 1238, on 1024×700
      // 1022) and as an earlier run stored the design's 1110.
      {"1600×1000 fresh, the demo", 1316, 314, 314},
      {"1366×768 fresh, the demo", 1316, 314, 314},
      {"1280×800 fresh, the demo", 1238, 314, 314},
      {"1024×700 fresh, the demo: 1022 - 757", 1022, 314, 265},
      {"a stored 1110, the demo", 1110, 314, 314},
      // The bank link's long names: their first size is 537 + 1002 = 1539, within 1600×1000's
      // 1558; 1324 on 1366×768. Whole wherever the registers at their least leave 537.
      {"1600×1000 fresh, the long names whole", 1539, 537, 537},
      {"1366×768 fresh, the long names whole: 1324 - 757 = 567", 1324, 537, 537},
      {"1366×768 maximized, the long names whole: 609 of room", 1366, 537, 537},
      {"1280×800 fresh, the long names: 1238 - 757", 1238, 537, 481},
      {"1280×800 maximized, the long names: 1280 - 757", 1280, 537, 523},
      {"1024×700, the long names: 1022 - 757", 1022, 537, 265},
      {"a stored 1110, the long names: 1110 - 757", 1110, 537, 353},
      {"1600×1000 maximized, the long names whole", 1600, 537, 537},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SidebarRoom::Room room = roomIn(c.window);
    room.besideThePages = c.window - 20 - 737;
    room.least = 206;
    EXPECT_EQ(SidebarRoom::Width(room, c.names), c.width);
  }
  // The wizard's three accounts (252) beside registers of 660 at their least: it opens at the
  // design's 1110 on every screen that holds it, 1022 on 1024×700.
  for (const auto& [window, width] :
       {std::pair{1110, 252}, std::pair{1022, 252}, std::pair{900, 220}}) {
    SCOPED_TRACE(window);
    SidebarRoom::Room room = roomIn(window);
    room.besideThePages = window - 20 - 660;
    room.least = 206;
    EXPECT_EQ(SidebarRoom::Width(room, 252), width);
  }
}

// Nothing measured (a file without registers yet): the window's share bounds the names still.
TEST(SidebarRoom, withNoRegisterMeasuredTheWindowsShareBoundsTheNames) {
  SidebarRoom::Room room = roomIn(1366);
  EXPECT_EQ(SidebarRoom::Width(room, 537), 409);
  room.besideThePages = 1366 - 20 - 737;
  EXPECT_EQ(SidebarRoom::Width(room, 537), 537);
  // Past the least page area, never: a window 600 wide leaves 393, whatever the registers.
  room = roomIn(600);
  room.besideThePages = 580;
  EXPECT_EQ(SidebarRoom::Width(room, 537), 393);
}

// Every balance whole beside its name's start, as the registers keep their figures whole: the
// demo's widest such row (Emergency fund at its indent, 118, beside "$ 3,153.19", 101) and the
// scroll bar, 15: 234. Beside registers of 785 at their least (this platform's wider font) a
// window of 1024 leaves the names 219, under that: the sidebar keeps the balances' 234 and the
// registers cut their payees instead. A window too narrow for the pages' least area, never.
TEST(SidebarRoom, theSidebarKeepsEveryBalanceWholeBesideItsNamesStart) {
  const struct {
    const char* name;
    int window, least, names, balances, width;
  } cases[] = {
      {"1024×700, the demo: the balances' 234", 1024, 785, 314, 234, 234},
      {"1024×700, the long names: the balances' 234", 1024, 785, 537, 234, 234},
      {"1280×800, the demo: the registers leave more", 1238, 785, 314, 234, 314},
      {"1280×800, the long names: 1238 - 805", 1238, 785, 537, 234, 433},
      {"no balances shown: the designed 220", 1024, 785, 314, 0, 220},
      {"a window of 640: no farther than the pages' least area, 433", 640, 785, 537, 500, 433},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SidebarRoom::Room room = roomIn(c.window);
    room.besideThePages = std::max(1, c.window - 20 - c.least);
    room.least = SidebarRoom::LeastWidth(206, c.balances, room.widest);
    EXPECT_EQ(SidebarRoom::Width(room, c.names), c.width);
  }
}

// The list's frame: its border (2) and, where its rows run past what it shows, the scroll bar
// (15), whether the bar is in view yet or not.
TEST(SidebarRoom, theFrameCountsTheScrollBarWhereTheRowsRunPastTheList) {
  const struct {
    const char* name;
    int rowsHeight, sight, frame;
  } cases[] = {
      {"every row in sight", 500, 600, 2},
      {"rows filling the list exactly", 600, 600, 2},
      {"one row more than the list shows", 620, 600, 17},
      {"no rows", 0, 600, 2},
      {"a bar always shown (no sight)", 0, -1, 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SidebarRoom::FrameWidth(2, 15, c.rowsHeight, c.sight), c.frame);
  }
}

// The sidebar laid out again after a change of the file, the window's size the same: before and
// after an import makes an account (the demo at 1024×700, beside registers of 785 at their
// least: 1024 - 20 - 785 = 219 for the names, the widest balance beside its name's start 219),
// before and after a transfer narrows a balance (the wizard's three accounts at 1366×768 beside
// registers of 660: 686 for the names). The border is 2, the scroll bar 15, the buttons 206.
TEST(SidebarRoom, aChangeOfTheFileNarrowsTheSidebarOnlyForItsOwnRowsNorTakesItsBalances) {
  const struct {
    const char* name;
    int window, least, names, balances, rowsHeight, kept, grown, width;
  } cases[] = {
      // Rows in sight: 219 + 2 for every balance whole.
      {"the demo before the import", 1024, 785, 314, 219, 500, 0, 0, 221},
      // One row more runs past the list's 600: the bar's 15 counted, 219 + 17.
      {"the demo after the import made an account", 1024, 785, 314, 219, 620, 221, 15, 236},
      {"the demo after the import, nothing kept", 1024, 785, 314, 219, 620, 0, 0, 236},
      // A folder shut by the user gives the room back (nothing kept).
      {"the rows in sight again", 1024, 785, 314, 219, 500, 0, 0, 221},
      // The widest row 250 + 2 before, 239 + 2 once a balance lost a digit and its comma.
      {"the wizard's file before the transfer", 1366, 660, 252, 150, 200, 0, 0, 252},
      // Its own rows needing less give the room back: 241.
      {"the wizard's file after the transfer", 1366, 660, 241, 150, 200, 252, -11, 241},
      {"the wizard's file after a new, longer name", 1366, 660, 300, 150, 200, 252, 48, 300},
      // A width kept is no wider than the window now allows: 700 - 7 - 200 = 493.
      {"a width kept past what the window allows", 700, 400, 260, 150, 200, 520, 0, 493},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SidebarRoom::Room room = roomIn(c.window);
    room.besideThePages = std::max(1, c.window - 20 - c.least);
    const int frame = SidebarRoom::FrameWidth(2, 15, c.rowsHeight, 600);
    room.least = SidebarRoom::LeastWidth(206, c.balances + frame, room.widest);
    const int wanted = SidebarRoom::Width(room, c.names);
    EXPECT_EQ(SidebarRoom::KeptWidth(wanted, c.kept, room.widest, c.grown, room.least), c.width);
  }
}

// What may widen a sidebar kept in a window of the same size, and what may not. The wizard's
// file at 1024×700 (the window 1022 wide, at most 815), its registers foreseen at 730 at their
// least beside names of 330: 1022 - 20 - 730 = 272 kept, the names cut. Its first rows, a
// category, a payee or an entry give the registers another least, a bound of 1022 - 20 - least,
// and leave it; only rows of its own widen it, by what they need more, up to that bound, or
// narrow it, by what they need less, down to what it wants. Whole names of 250 beside the same
// registers keep 250 alike.
TEST(SidebarRoom, onlyTheSidebarsOwnRowsMoveAWidthKept) {
  const struct {
    const char* name;
    int kept, least, names, grown, width;
  } cases[] = {
      {"a new category shorter than foreseen: 285 wanted", 272, 717, 330, 0, 272},
      {"a new payee of three letters: 302 wanted", 272, 700, 330, 0, 272},
      {"an entry with a check number and a deposit: 220 wanted", 272, 798, 330, 0, 272},
      {"a new account with a longer name, the registers as foreseen", 272, 730, 360, 30, 272},
      {"a new account with a longer name beside the first rows: up to 285", 272, 717, 360, 30, 285},
      {"a longer name a little longer than the room kept", 272, 700, 335, 5, 277},
      {"whole names: a new category", 250, 700, 250, 0, 250},
      {"whole names: an account renamed longer", 250, 730, 262, 12, 262},
      // Its own rows needing less narrow it by as much, down to what it wants: 240, and 272
      // for names of 330 cut beside the registers' 272 (a name of 350 renamed 330).
      {"whole names: an account renamed shorter", 250, 730, 240, -10, 240},
      {"cut names: an account renamed shorter, still cut", 272, 730, 330, -20, 272},
      {"whole names: a balance grown two digits", 250, 730, 266, 16, 266},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SidebarRoom::Room room = roomIn(1022);
    room.besideThePages = 1022 - 20 - c.least;
    room.least = SidebarRoom::LeastWidth(206, 152, room.widest);
    const int wanted = SidebarRoom::Width(room, c.names);
    EXPECT_EQ(SidebarRoom::KeptWidth(wanted, c.kept, room.widest, c.grown, room.least), c.width);
  }
}

// A sidebar the user dragged, in the windows a user takes it through: the demo's registers at
// their least (737, the page's margins 20) and its balances whole beside their names' start
// (234 with the scroll bar; 249 in a window 600 high, where its rows run past the list). The
// page shown is no input. In the window it was dragged in, or a wider one, the drag stays, past
// what the registers leave too; a narrower window takes its lack from the drag, down to what the
// window lets the sidebar grow to without a drag (1366: 609, 1280: 523, 1024: 267, 820: none,
// the balances' least). A drag restored from an earlier run ("stored") has the window its quit
// kept (0: none kept, then no more than that bound) and tells its balances whole by its width
// against them without the bar (234): its window may have had none.
TEST(SidebarRoom, aDraggedSidebarIsClippedToWhatTheWindowAllowsAndComesBackWhenItGrows) {
  const struct {
    const char* name;
    int dragWindow, window, least, dragged;
    bool stored;
    int width;
  } cases[] = {
      {"1366 maximized, dragged to 314", 1366, 1366, 234, 314, false, 314},
      {"then 820×600: the balances' least, not 314", 1366, 820, 249, 314, false, 249},
      {"then 1366 again: the drag back", 1366, 1366, 234, 314, false, 314},
      {"1280 maximized, dragged to 454", 1280, 1280, 234, 454, false, 454},
      {"then 820×600", 1280, 820, 249, 454, false, 249},
      {"then 1200: 80 of it lost", 1280, 1200, 234, 454, false, 443},
      {"then 1100: 343 wide the registers would have it", 1280, 1100, 234, 454, false, 343},
      {"then maximized on 1600×1000", 1280, 1600, 234, 454, false, 454},
      {"stored 454, a start at 820×600", 1280, 820, 249, 454, true, 249},
      {"stored 454, a start at 1280", 1280, 1280, 234, 454, true, 454},
      {"stored 454 from a run that kept no window, at 1280", 0, 1280, 234, 454, true, 454},
      {"stored 454 from a run that kept no window, at 1100", 0, 1100, 234, 454, true, 343},
      // The user's drag past what the registers leave stays in its window, up to the least
      // page area (1366 - 7 - 200).
      {"1366, dragged past the registers' least", 1366, 1366, 234, 700, false, 700},
      {"then 1200: 166 of it lost", 1366, 1200, 234, 700, false, 534},
      {"1024, dragged to 314", 1024, 1024, 234, 314, false, 314},
      {"then 820×600", 1024, 820, 249, 314, false, 249},
      // Dragged away and back to its own width at 1024, then 820×600 and back.
      {"1024, dragged back to its own 234", 1024, 1024, 234, 234, false, 234},
      {"then 820×600: its balances whole, 249", 1024, 820, 249, 234, false, 249},
      {"then 1024 again: its own 234, not 249", 1024, 1024, 234, 234, false, 234},
      {"stored 234, a start at 1024", 1024, 1024, 234, 234, true, 234},
      {"stored 234, a start at 820×600: its balances whole, 249", 1024, 820, 249, 234, true, 249},
      // A drag narrower than the balances keeps them given way, in any window.
      {"dragged to 210, 1366", 1366, 1366, 234, 210, false, 210},
      {"dragged to 210, then 820×600", 1366, 820, 249, 210, false, 210},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SidebarRoom::Room room = roomIn(c.window);
    room.besideThePages = c.window - 20 - 737;
    room.least = c.least;
    // Whether its balances showed whole where it was left: 234 wide in every window the drags
    // were taken in, and without the bar for a stored one.
    const bool whole = c.dragged >= 234;
    EXPECT_EQ(SidebarRoom::DraggedWidth(room, c.dragged, c.dragWindow, c.window, whole), c.width);
  }
  // No register measured: up to the least page area (820 - 7 - 200).
  SidebarRoom::Room room = roomIn(820);
  room.least = 249;
  EXPECT_EQ(SidebarRoom::DraggedWidth(room, 700, 1366, 820, true), 613);
  EXPECT_EQ(SidebarRoom::DraggedWidth(room, 314, 1366, 820, true), 314);
}

// A drag outwards that the page tabs stopped at 295 in an 820 window while the pointer went on
// to 420 (the bar's right edge at 302) was aimed at 413: the 820 window, or a narrower one,
// holds it at 295; grown to 1238 the sidebar takes the 413 asked for, where the 295 the bar
// stood at would leave it narrower than its 336 without a drag; grown by 60 only, 355. A
// pointer still on the bar, or a drag inwards, is the drag where the bar stands.
TEST(SidebarRoom, aDragOutwardsStoppedByTheWindowTakesTheWidthAimedAtAsTheWindowGrows) {
  const struct {
    const char* name;
    int stood, pressedAt, releasedAt, barEnd, aimed;
  } aims[] = {
      {"stopped at 295, the pointer on to 420", 295, 272, 420, 302, 413},
      {"the pointer released on the bar", 295, 272, 300, 302, 295},
      {"the pointer at the bar's edge", 295, 272, 302, 302, 295},
      {"a drag inwards past the bar", 200, 272, 180, 207, 200},
  };
  for (const auto& c : aims) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SidebarRoom::AimedDragWidth(c.stood, c.pressedAt, c.releasedAt, c.barEnd), c.aimed);
  }
  const struct {
    const char* name;
    int window, aimed, held;
  } windows[] = {
      {"the 820 window the drag was made in", 820, 413, 295},
      {"shrunk to 800", 800, 413, 295},
      {"grown by 60", 880, 413, 355},
      {"grown to 1238", 1238, 413, 413},
      {"grown to 1238, no aim", 1238, 0, 295},
  };
  for (const auto& c : windows) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SidebarRoom::DragForWindow(295, c.aimed, 820, c.window), c.held);
  }
  EXPECT_EQ(SidebarRoom::DragForWindow(295, 413, 0, 1238), 295);  // its window not known
  SidebarRoom::Room grown = roomIn(1238);
  grown.least = 234;
  EXPECT_EQ(SidebarRoom::DraggedWidth(grown, SidebarRoom::DragForWindow(295, 413, 820, 1238), 820,
                                      1238, true),
            413);
}

// A text size's measures as the drag tests state them: the sidebar's least, its least beside the
// tabs, its names, the registers' least and the tabs; the room at window width `window` and the
// sidebar's own width there.
struct TextRoom {
  int least, first, names, registers, tabs;
};
SidebarRoom::Room roomAtText(const TextRoom& t, int window) {
  SidebarRoom::Room room = roomIn(window);
  room.besideThePages = std::max(1, window - 20 - t.registers);
  room.least = t.least;
  room.leastBesideTabs = t.first;
  room.besideTheTabs = std::max(1, window - kSplitter - t.tabs);
  return room;
}
int ownAtText(const TextRoom& t, int window) {
  return SidebarRoom::Width(roomAtText(t, window), t.names);
}

// A drag outwards stopped by the window short of the pointer, made at 820 or 1024 at the normal
// text (the demo's figures as in aDragIsMeasuredAgainAtAnotherTextSize below: without a drag the
// sidebar is 234 at 820, 267 at 1024, 314 at 1238 and 1280, and at Larger 273, 299, 358, 400),
// kept in the run or stored over a quit and a start again in the window it was made in (before
// Larger is chosen there, or after), then the window grown to 1238, maximized on the 1280 screen
// and back. Grown, the sidebar takes the width aimed at, measured again at Larger by the drag's
// departure from the width without a drag (39 at 820, 32 at 1024), and never less than that
// width: a drag outwards never leaves it narrower than no drag. A pointer let go on the bar is
// the drag where it stands, as the user left it.
TEST(SidebarRoom, aDragOutwardsKeepsItsAimOverAStartAgainAndAnotherTextSize) {
  using Text = TextRoom;
  const Text normal{234, 212, 314, 737, 470}, larger{299, 272, 404, 860, 540};
  const auto roomAt = [](const Text& t, int window) { return roomAtText(t, window); };
  const auto own = [](const Text& t, int window) { return ownAtText(t, window); };
  ASSERT_EQ(own(normal, 1238), 314);
  ASSERT_EQ(own(larger, 1238), 358);
  enum Quit { None, BeforeLarger, AfterLarger };
  const struct {
    const char* name;
    int window, stood, aim;  // the drag: its window, where the bar stood, the pointer's width
    Quit quit;
    bool larger;
    int there, grown, maximized;  // the sidebar in the drag's window, at 1238, at 1280
  } cases[] = {
      {"820, aimed 125 past", 820, 259, 384, None, false, 259, 384, 384},
      {"820, aimed, stored", 820, 259, 384, BeforeLarger, false, 259, 384, 384},
      // 259 + 39 held at 820 by the tabs (273); aimed at 384 + 39.
      {"820, aimed, Larger", 820, 259, 384, None, true, 273, 423, 423},
      {"820, aimed, stored, Larger", 820, 259, 384, BeforeLarger, true, 273, 423, 423},
      {"820, aimed, Larger, stored held by the tabs", 820, 259, 384, AfterLarger, true, 273, 423,
       423},
      {"820, on the bar", 820, 259, 259, None, false, 259, 259, 259},
      {"820, on the bar, stored", 820, 259, 259, BeforeLarger, false, 259, 259, 259},
      // 259 + 39, its balances whole at Larger's least once grown.
      {"820, on the bar, Larger", 820, 259, 259, None, true, 273, 299, 299},
      {"820, on the bar, Larger, stored", 820, 259, 259, AfterLarger, true, 273, 299, 299},
      // Aimed 20 past: the width without a drag is more once grown.
      {"1024, aimed 20 past", 1024, 280, 300, None, false, 280, 314, 314},
      {"1024, aimed, stored", 1024, 280, 300, BeforeLarger, false, 280, 314, 314},
      {"1024, aimed, Larger", 1024, 280, 300, None, true, 312, 358, 400},
      {"1024, aimed, stored, Larger", 1024, 280, 300, BeforeLarger, true, 312, 358, 400},
      {"1024, aimed, Larger, stored", 1024, 280, 300, AfterLarger, true, 312, 358, 400},
      {"1024, on the bar, Larger", 1024, 280, 280, None, true, 312, 312, 312},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int width = c.stood, aim = c.aim;
    Text text = normal;
    const auto held = [&](int window) {
      const bool outwardsGrown = aim > width && window > c.window;
      return SidebarRoom::DraggedWidth(
          roomAt(text, window),
          SidebarRoom::DragForWindow(width, aim, c.window, window,
                                     outwardsGrown ? own(text, window) : 0),
          c.window, window, true, text.names);
    };
    // Quit in the drag's window: the bar stored where the drag left it (its window's x, the
    // sidebar at 20), the aim as far past it; started again, the window holds it as it did.
    const auto quitAndStart = [&] {
      const int shown = held(c.window), at = 20 + shown;
      const qint64 past = SidebarRoom::AimPast(width, aim);
      width = SidebarRoom::StoredDragWidth(shown, at + width - shown, at, c.window);
      aim = SidebarRoom::AimRestored(width, past > 0 ? past : Preferences::kUnsetGeometry,
                                     roomIn(c.window).widest);
    };
    if (c.quit == BeforeLarger) quitAndStart();
    if (c.larger) {
      const SidebarRoom::DragAtText at =
          SidebarRoom::DragAtOtherText(width, own(normal, c.window), own(larger, c.window), aim);
      width = at.width;
      aim = at.aim;
      text = larger;
    }
    if (c.quit == AfterLarger) quitAndStart();
    EXPECT_EQ(held(c.window), c.there);
    EXPECT_EQ(held(1238), c.grown);
    EXPECT_EQ(held(1280), c.maximized);
    EXPECT_EQ(held(c.window), c.there) << "back";
    if (aim > width) {
      EXPECT_GE(held(1238), own(text, 1238));
    }
  }
  // Nothing stored, or a value edited by hand past the window's room.
  EXPECT_EQ(SidebarRoom::AimRestored(259, Preferences::kUnsetGeometry, 613), 0);
  EXPECT_EQ(SidebarRoom::AimRestored(259, 0, 613), 0);
  EXPECT_EQ(SidebarRoom::AimRestored(259, 1LL << 40, 613), 259 + 613);
  EXPECT_EQ(SidebarRoom::StoredDragWidth(273, 1LL << 40, 293, 820), 273);
  EXPECT_EQ(SidebarRoom::StoredDragWidth(273, -5, 293, 820), 273);
}

// A drag that ends a pixel short of the names cuts none where the pages have room: fresh,
// dragged back and stored (the drag and its window from the last run) alike, at the demo's
// names on 1600×900 (314 normal, 404 Larger; the registers at their least 737 and 860 beside
// 20 of margins). A drag further in is the user's, down to the balances' least. In 820×600 the
// registers leave it nothing beyond its least: the drag holds as the user left it. A drag under
// the balances' least is one the user wants narrow.
TEST(SidebarRoom, aDragBackShortOfTheNamesLeavesThemWhole) {
  const struct Text {
    int least, names, registers;
  } normal{234, 314, 737}, larger{299, 404, 860};
  enum State { Fresh, DraggedBack, Stored };
  const struct {
    const char* name;
    int window;
    Text text;
    State state;
    int dragged;
    int width;
  } cases[] = {
      {"1600 normal fresh", 1600, normal, Fresh, 0, 314},
      {"1600 normal dragged back to 313", 1600, normal, DraggedBack, 313, 314},
      {"1600 normal stored 313", 1600, normal, Stored, 313, 314},
      {"1600 normal dragged back to 308, within the handle", 1600, normal, DraggedBack, 308, 314},
      {"1600 normal dragged under, to 250: as left", 1600, normal, DraggedBack, 250, 250},
      {"1600 normal dragged back to 316: as left", 1600, normal, DraggedBack, 316, 316},
      {"1600 normal dragged under its balances, to 200: as left", 1600, normal, DraggedBack,
       200, 200},
      {"1600 Larger fresh", 1600, larger, Fresh, 0, 404},
      {"1600 Larger dragged back to 403", 1600, larger, DraggedBack, 403, 404},
      {"1600 Larger stored 403", 1600, larger, Stored, 403, 404},
      {"1600 Larger stored 300: as left", 1600, larger, Stored, 300, 300},
      {"820 normal dragged to 300: no room for the names, as left", 820, normal, DraggedBack, 300,
       300},
      {"820 Larger stored 300 at 820: its least kept", 820, larger, Stored, 300, 300},
      // Its own width is its least there: two short would leave every balance out.
      {"820 Larger dragged back to 297, two short of its least: its least", 820, larger,
       DraggedBack, 297, 299},
      {"820 normal dragged back to 230, four short of its least: its least", 820, normal,
       DraggedBack, 230, 234},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SidebarRoom::Room room = roomIn(c.window);
    room.besideThePages = std::max(1, c.window - 20 - c.text.registers);
    room.least = c.text.least;
    const int width =
        c.state == Fresh
            ? SidebarRoom::Width(room, c.text.names)
            : SidebarRoom::DraggedWidth(room, c.dragged, c.window, c.window,
                                        c.dragged >= c.text.least, c.text.names);
    EXPECT_EQ(width, c.width);
  }
}

// A saved report named at length (600 at its indent, 62 characters) beside the demo's accounts
// (314 with their balances, 234 at their least) on the screens a user meets, the registers
// 960 wide with every text whole and 737 at their least beside 20 of margins: the name widens
// the sidebar only as far as the registers keep their texts whole, and ends in "…" there,
// with its folder open or folded, fresh or at the width stored at the last quit (600, taken
// before); an account's name alone still takes them to their least. A drag narrows it down to
// its least whatever the names want, in this run and after a restart (the drag's window then
// not known). The page shown is no input: the sidebar is as wide on every page.
TEST(SidebarRoom, aLongSavedReportNameIsCutBeforeTheRegistersAndNeverFloorsADrag) {
  constexpr int kAccounts = 314, kLeast = 234, kWhole = 960, kAtLeast = 737, kMargins = 20;
  enum State { Fresh, Folded, Stored, Dragged, DragStored };
  const struct {
    const char* name;
    int window, saved;
    State state;
    int dragged, width;
  } cases[] = {
      {"1920, a long name: whole beside whole registers", 1920, 600, Fresh, 0, 600},
      {"1366, no saved report", 1366, 0, Fresh, 0, 314},
      {"1366, a short name", 1366, 200, Fresh, 0, 314},
      {"1366, a long name: cut where the registers read whole", 1366, 600, Fresh, 0, 386},
      {"1366, a long name, its folder folded", 1366, 600, Folded, 0, 386},
      {"1366, a long name, the 600 of the last quit", 1366, 600, Stored, 0, 386},
      {"1366, dragged back to 335", 1366, 600, Dragged, 335, 335},
      {"1366, dragged back to 381, within the handle", 1366, 600, Dragged, 381, 386},
      {"1366, dragged to 250", 1366, 600, Dragged, 250, 250},
      {"1366, dragged under the balances, to 200", 1366, 600, Dragged, 200, 200},
      {"1366, dragged wider, to 700", 1366, 600, Dragged, 700, 700},
      {"1366, a drag to 335 after a restart", 1366, 600, DragStored, 335, 335},
      {"1024, a long name: the accounts' room beside the registers' least", 1024, 600, Fresh, 0,
       267},
      {"1024, dragged to 240", 1024, 600, Dragged, 240, 240},
      {"820, a long name: the balances' least", 820, 600, Fresh, 0, 234},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SidebarRoom::Room room = roomIn(c.window);
    room.besideThePages = std::max(1, c.window - kMargins - kAtLeast);
    room.least = kLeast;
    const int besideWhole = std::max(1, c.window - kMargins - kWhole);
    std::map<long long, int> folded;
    const auto tree = [&](bool open) {
      std::vector<SidebarRoom::TreeRow> rows{{0, true, true, 1, 0},
                                             {1, false, false, 2, kAccounts}};
      if (c.saved > 0) {
        rows.push_back({0, true, open, 3, 0});
        if (open)
          rows.push_back({1, false, false, 4, SidebarRoom::SavedReportNeed(c.saved, besideWhole)});
      }
      return SidebarRoom::TreeNeed(rows, folded);
    };
    int names = tree(true);
    if (c.state == Folded) names = tree(false);
    int width = 0;
    switch (c.state) {
      case Fresh:
      case Folded:
        width = SidebarRoom::Width(room, names);
        break;
      case Stored:
        width =
            SidebarRoom::QuitWidthStands(600, names, room) ? 600 : SidebarRoom::Width(room, names);
        break;
      case Dragged:
      case DragStored:
        width = SidebarRoom::DraggedWidth(room, c.dragged, c.state == Dragged ? c.window : 0,
                                          c.window, c.dragged >= kLeast, names);
        break;
    }
    EXPECT_EQ(width, c.width);
  }
}

// The page tabs read whole before the sidebar keeps room beyond its least, in the small windows
// a user sizes the demo to (1024×700, 900×650 and 820×600, the first window 1022 wide on a
// 1024×768 screen) at each text size: every balance whole beside its name's first letters
// (normal 234, 248 where the list scrolls, Large 279, Larger 299), the names 314 (328), 374
// and 404, the registers at their least 737, 800 and 860 beside 20 of margins. The tabs read
// whole in a bar of 547 (589 with both badges, 21 each) that takes the window less the
// splitter's 7 and the sidebar. A drag in a narrower window than its own gives way to them likewise; in its own
// window, or a wider one, it stays as the user left it.
TEST(SidebarRoom, thePageTabsReadWholeBeforeTheSidebarKeepsRoomBeyondItsLeast) {
  const struct Text {
    int least, names, registers;
  } normal{234, 314, 737}, scrolls{248, 328, 737}, large{279, 374, 800}, larger{299, 404, 860};
  const struct {
    const char* name;
    int window;
    Text text;
    int tabs;
    bool measured;
    int dragged, dragWindow;  // 0: not dragged; a stored drag from a run that kept no window: 0
    int width;
  } cases[] = {
      // Fresh or stored alike without a drag: the registers' least leaves the sidebar nothing
      // beyond its own at these sizes; the tabs take what is left (at 820 Larger 820 - 7 - 299 =
      // 514 of 547: cut, the sidebar at its least).
      {"820x600 normal", 820, scrolls, 547, true, 0, 0, 248},
      {"900x650 Large", 900, large, 547, true, 0, 0, 279},
      {"1024x700 Larger", 1024, larger, 547, true, 0, 0, 299},
      {"1024x700 normal: 1024 - 20 - 737", 1024, normal, 547, true, 0, 0, 267},
      // No register measured (investment accounts only): the window's share, 246, gives way to
      // the tabs and their badges, 820 - 7 - 589 = 224.
      {"820x600, no register measured", 820, Text{206, 404, 0}, 547, false, 0, 0, 246},
      {"820x600, no register measured, both badges", 820, Text{206, 404, 0}, 589, false, 0, 0,
       224},
      // Dragged to 550 in the first window, 1022, at Larger (a drag kept from before the drag
      // stopped at the tabs): 900 takes 122 of it (428), and the tabs 900 - 7 - 547 = 346 of
      // that; 820 the least, 299; the first window and a wider one the tabs' 1022 - 7 - 547 =
      // 468 and 1024 - 7 - 547 = 470.
      {"Larger, dragged, then 900x650", 900, larger, 547, true, 550, 1022, 346},
      {"Larger, dragged, then 820x600: its least", 820, larger, 547, true, 550, 1022, 299},
      {"Larger, dragged, then 1022 again", 1022, larger, 547, true, 550, 1022, 468},
      {"Larger, dragged, then 1024x700", 1024, larger, 547, true, 550, 1022, 470},
      {"normal, dragged to 500, then 900x650: 378, the tabs' 346", 900, scrolls, 547, true, 500,
       1022, 346},
      {"normal, dragged to 450, then 900x650: 328, the tabs whole beside it", 900, scrolls, 547,
       true, 450, 1022, 328},
      {"Large, dragged to 450, then 820x600: its least", 820, large, 547, true, 450, 1022, 279},
      // Stored: the drag and its window from the last run, or no window from an older one.
      {"stored 550 at 1022, a start at 900x650 Larger", 900, larger, 547, true, 550, 1022, 346},
      {"stored 550 from a run that kept no window, 900x650", 900, larger, 547, true, 550, 0, 299},
      {"stored 290 at 1280 Larger, a start at 820x600: under its least, kept", 820, larger, 547,
       true, 290, 1280, 290},
      // In the window itself the tabs bound it as well: 820 - 7 - 547 = 266 leaves the least.
      {"dragged to 400 in 820x600 itself: its least", 820, larger, 547, true, 400, 820, 299},
      {"no register measured, dragged to 700 at 1366, then 820x600", 820, Text{206, 404, 0}, 547,
       false, 700, 1366, 266},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SidebarRoom::Room room = roomIn(c.window);
    if (c.measured) room.besideThePages = std::max(1, c.window - 20 - c.text.registers);
    room.least = c.text.least;
    room.besideTheTabs = std::max(1, c.window - kSplitter - c.tabs);
    const int width =
        c.dragged > 0 ? SidebarRoom::DraggedWidth(room, c.dragged, c.dragWindow, c.window,
                                                  c.dragged >= c.text.least)
                      : SidebarRoom::Width(room, c.text.names);
    EXPECT_EQ(width, c.width);
  }
}

// Where the tabs lack room beside the sidebar at its least (every balance whole beside its
// names' first three letters), it gives way further, down to every balance whole beside its
// names' first letter, before they end in "…": fresh, stored (the width of the last quit in a
// window as wide) and dragged alike. Figures of the demo on 1024x768 and the trial's screens:
// the least and the first letters' least, the names, the registers at their least and the tabs
// whole, per text size.
TEST(SidebarRoom, thePageTabsTakeTheSidebarDownToItsNamesFirstLettersBeforeTheyCut) {
  const struct Text {
    int least, first, names, registers, tabs;
  } normal{234, 212, 314, 737, 470}, large{279, 255, 374, 800, 510},
      larger{299, 272, 404, 860, 540};
  enum State { Fresh, Stored, Dragged };
  const struct {
    const char* name;
    int window;
    Text text;
    State state;
    int width;
    int badges = 0;  // the tabs' badges: room they take beside the captions
  } cases[] = {
      // 820 - 7 - 540 = 273 leaves the tabs whole beside every balance and "C…".
      {"820x600 Larger fresh", 820, larger, Fresh, 273},
      {"820x600 Larger stored", 820, larger, Stored, 273},
      {"820x600 Larger dragged to 400 at 1022", 820, larger, Dragged, 273},
      // Two badges beside the tabs: 820 - 7 - 590 = 223, under the first letters: the sidebar
      // stops at them, 272, and only then the tabs cut.
      {"820x600 Larger fresh, both badges", 820, larger, Fresh, 272, 50},
      {"820x600 Larger stored, both badges", 820, larger, Stored, 272, 50},
      {"820x600 Larger dragged, both badges", 820, larger, Dragged, 272, 50},
      // Where the tabs read whole beside the least, nothing changes.
      {"820x600 normal fresh", 820, normal, Fresh, 234},
      {"820x600 Large fresh", 820, large, Fresh, 279},
      {"820x600 Large stored", 820, large, Stored, 279},
      {"1024x700 Larger fresh", 1024, larger, Fresh, 299},
      {"1024x700 Larger stored", 1024, larger, Stored, 299},
      {"1024x700 Larger dragged to 400 at 1022: the window as wide, the drag", 1024, larger,
       Dragged, 400},
      {"1152x864 Larger fresh", 1152, larger, Fresh, 299},
      {"1600x1000 normal fresh", 1600, normal, Fresh, 314},
      {"1600x1000 normal stored", 1600, normal, Stored, 314},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto roomHere = [&](bool beside) {
      SidebarRoom::Room room = roomIn(c.window);
      if (beside) room.besideThePages = std::max(1, c.window - 20 - c.text.registers);
      room.least = c.text.least;
      room.leastBesideTabs = c.text.first;
      room.besideTheTabs = std::max(1, c.window - kSplitter - c.text.tabs - c.badges);
      return room;
    };
    int width = 0;
    if (c.state == Dragged) {
      width = SidebarRoom::DraggedWidth(roomHere(true), 400, 1022, c.window, true);
    } else {
      SidebarRoom::Kept kept, atQuit;
      const auto now = [&] {
        SidebarRoom::Kept k;
        k.window = c.window;
        k.pages = 1;
        k.file = &c;
        k.names = c.text.names;
        return k;
      };
      const int fresh = SidebarRoom::Follow(kept, atQuit, now, c.window, roomHere);
      if (c.state == Stored) {
        // The quit stored what the run showed; a start again in a window as wide.
        atQuit = now();
        atQuit.width = fresh;
        kept = {};
        width = SidebarRoom::Follow(kept, atQuit, now, c.window, roomHere);
      } else {
        width = fresh;
      }
    }
    EXPECT_EQ(width, c.width);
  }
  // A width stored from a run before this rule (the least, 299) gives way to the tabs as well.
  SidebarRoom::Room room = roomIn(820);
  room.besideThePages = 1;
  room.least = larger.least;
  room.leastBesideTabs = larger.first;
  room.besideTheTabs = 820 - kSplitter - larger.tabs;
  EXPECT_EQ(SidebarRoom::HeldWidth(299, SidebarRoom::WidestBeside(room), room.least,
                                   SidebarRoom::TabsBound(room)),
            273);
}

// A drag of the sidebar's bar stops where a page tab would end in "…" beside it: the room after
// the bar keeps the tabs whole (the navigation bar spans the bar, 7, and the room after it),
// and a drag kept from before, in the window it was made in or a wider one, gives way to them
// the same. Where they cut even beside the sidebar's least, it goes back to the tabs' least and
// no drag widens it. The tabs' whole widths of the trial's 1024x700 in nl_NL: 560 normal, 640
// Larger; the sidebar's least 234 (its first letters' 212), 299 at Larger (272).
TEST(SidebarRoom, aDragOfTheSidebarStopsWhereThePageTabsWouldCut) {
  const struct {
    const char* name;
    int window, tabs, least, first, dragged, dragWindow;
    int afterLeast;  // TabsAfterBarLeast with the sidebar at its least
    int width;       // DraggedWidth
  } cases[] = {
      // Beside the least the bar has 1024 - 7 - 234 = 783 after it and keeps 560 - 7 = 553: the
      // sidebar may grow by 230, to 464 = 1024 - 560, where the drag to 520 stops.
      {"1024 normal, dragged to 520 in this window", 1024, 560, 234, 212, 520, 1024, 553, 464},
      {"1024 normal, dragged to 520 at 1280, shrunk", 1024, 560, 234, 212, 520, 1280, 553, 464},
      {"1024 normal, dragged to 400: the tabs whole", 1024, 560, 234, 212, 400, 1024, 553, 400},
      // 1280 - 560 = 720: a drag of 520 made at 1024 stands whole in the wider window.
      {"1280 normal, dragged to 520 at 1024", 1280, 560, 234, 212, 520, 1024, 553, 520},
      // 820 - 640 = 180, under the first letters' 272: the sidebar holds at 272 and the bar
      // keeps 820 - 7 - 299 + (299 - 272) = 541 after it, short of 633: no drag wider.
      {"820 Larger, dragged to 400 at 820", 820, 640, 299, 272, 400, 820, 541, 272},
      // 1024 - 640 = 384; the bar keeps 633 of 1024 - 7 - 299 = 718 after it.
      {"1024 Larger, dragged to 400 at 1024", 1024, 640, 299, 272, 400, 1024, 633, 384},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SidebarRoom::Room room = roomIn(c.window);
    room.least = c.least;
    room.leastBesideTabs = c.first;
    room.besideTheTabs = std::max(1, c.window - c.tabs);
    EXPECT_EQ(SidebarRoom::TabsAfterBarLeast(c.tabs, kSplitter, c.window - kSplitter - c.least,
                                             c.least, SidebarRoom::TabsLeast(room)),
              c.afterLeast);
    EXPECT_EQ(SidebarRoom::DraggedWidth(room, c.dragged, c.dragWindow, c.window, true), c.width);
  }
  // Tabs not measured bound no drag.
  EXPECT_EQ(SidebarRoom::TabsAfterBarLeast(0, kSplitter, 783, 234, 212), 0);
}

// The tree's need as a user folds and opens it: favourites (a row of 200), the accounts folder
// with its bank folder (checking 250, savings 300) and an empty cash folder, and the saved
// reports' folder never opened. Each step is what the list shows then; the notes carry over.
TEST(SidebarRoom, theSidebarNeedsItsWholeTreeFoldedOrNot) {
  using Row = SidebarRoom::TreeRow;
  constexpr long long kFavorites = 1, kAccounts = 2, kBank = 3, kCash = 4, kReports = 5;
  const auto folder = [](int depth, long long key, bool open) {
    return Row{depth, true, open, key, 120};
  };
  const auto row = [](int depth, int need) { return Row{depth, false, false, 0, need}; };
  const struct {
    const char* name;
    std::vector<Row> rows;
    int need;
  } steps[] = {
      {"every folder open",
       {folder(0, kFavorites, true), row(1, 200), folder(0, kAccounts, true),
        folder(1, kBank, true), row(2, 250), row(2, 300), folder(1, kCash, true),
        folder(0, kReports, false)},
       300},
      {"the accounts folder closed: its rows' 300 still",
       {folder(0, kFavorites, true), row(1, 200), folder(0, kAccounts, false),
        folder(0, kReports, false)},
       300},
      {"opened again, the bank folder shown closed",
       {folder(0, kFavorites, true), row(1, 200), folder(0, kAccounts, true),
        folder(1, kBank, false), folder(1, kCash, true), folder(0, kReports, false)},
       300},
      {"the accounts folder closed again over the closed bank folder",
       {folder(0, kFavorites, true), row(1, 200), folder(0, kAccounts, false),
        folder(0, kReports, false)},
       300},
      {"the bank folder open, the savings renamed shorter",
       {folder(0, kFavorites, true), row(1, 200), folder(0, kAccounts, true),
        folder(1, kBank, true), row(2, 250), row(2, 260), folder(1, kCash, true),
        folder(0, kReports, false)},
       260},
      {"then every folder closed: what they held as last open",
       {folder(0, kFavorites, false), folder(0, kAccounts, false), folder(0, kReports, false)},
       260},
      {"the favourites open, the accounts closed: the tree's 260, not the favourites' 200",
       {folder(0, kFavorites, true), row(1, 200), folder(0, kAccounts, false),
        folder(0, kReports, false)},
       260},
  };
  std::map<long long, int> folded;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_EQ(SidebarRoom::TreeNeed(step.rows, folded), step.need);
  }
  // A folder never opened counts its own row only.
  std::map<long long, int> none;
  EXPECT_EQ(SidebarRoom::TreeNeed({folder(0, kReports, false)}, none), 120);
}

// The window width at which the names read whole beside a page: the names beside the page (the
// demo's register needs 965 of columns, 20 of margins and 17 of border and scroll bar: a page of
// 1002), or with no page measured the width of which they are the share.
TEST(SidebarRoom, theWindowWidthForTheNamesIsTheirsBesideThePageAndTheirShare) {
  const struct {
    const char* name;
    int names, page, width;
  } cases[] = {
      {"the demo beside its register", 314, 1002, 1316},
      {"the long names beside the demo's register", 537, 1002, 1539},
      {"the wizard's file beside its register of 700", 252, 700, 952},
      {"short names: the designed width beside the page", 150, 1002, 1222},
      {"no register to measure: their share alone", 314, 0, 1047},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int width = SidebarRoom::WindowWidthForNames(kDesigned, c.names, kTenths, c.page);
    EXPECT_EQ(width, c.width);
    // At that width the rule gives the names whole, beside the page even at its widest.
    SidebarRoom::Room room = roomIn(width);
    room.besideThePages = c.page > 0 ? width - c.page : 0;
    EXPECT_EQ(SidebarRoom::Width(room, c.names), std::max(kDesigned, c.names));
  }
}

// The wizard's three accounts with one transfer from the checking account to the savings, quit
// and started again at the same size. Its registers at their least: 710 of date 104, # 22, payee
// and category ten characters, withdrawal 112, the checking account's empty deposits their
// heading's "D…" 39 (its whole heading 78: 749), C 22, the memo's and tags' "M…" and "T…",
// the balance, border and scroll bar. Its names at their indent beside their balances 265, a
// longer checking account's 340. The first size where the screen holds it: 265 + 20 + 833 =
// 1118; on 1024×700 1022. The same window, measure and names give the same width before the
// quit and after, fresh or stored, on every page.
TEST(SidebarRoom, theWizardsFileKeepsItsWidthAcrossAStartAgainAtTheSameSize) {
  const struct {
    const char* name;
    int window, least, names, width;
  } cases[] = {
      {"1024×700: 1022 - 20 - 710 = 292 leave the names whole", 1022, 710, 265, 265},
      {"1024×700, the empty deposits counted whole: 1022 - 20 - 749", 1022, 749, 265, 253},
      {"1024×700, the longer name: what the registers leave", 1022, 710, 340, 292},
      {"1366×768 at the first size", 1118, 710, 265, 265},
      {"1366×768 at the first size, the longer name whole", 1118, 710, 340, 340},
      {"1366×768 maximized", 1366, 710, 265, 265},
      {"1600×1000 at the first size", 1118, 710, 265, 265},
      {"1600×1000 maximized, the longer name whole", 1600, 710, 340, 340},
      // Before its first row nothing is measured: the window's share, 30 %.
      {"1024×700 with no rows: the longer name to 306", 1022, 0, 340, 306},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SidebarRoom::Room room = roomIn(c.window);
    if (c.least > 0) room.besideThePages = c.window - 20 - c.least;
    room.least = 206;
    EXPECT_EQ(SidebarRoom::Width(room, c.names), c.width);
  }
}

// The registers are measured again only where the last measure found no rows and the file has
// changed since (the wizard's file after its first transfer), or for another file: the measure
// the next start takes.
TEST(SidebarRoom, theRegistersAreMeasuredAgainOnceAnEmptyFileHasRows) {
  const struct {
    const char* name;
    bool measured, foundRows, changed, again;
  } cases[] = {
      {"nothing measured yet", false, false, false, true},
      {"another file opened", false, true, true, true},
      {"an empty file, unchanged", true, false, false, false},
      {"an empty file after its first transfer", true, false, true, true},
      {"a file measured with rows, changed since", true, true, true, false},
      {"a file measured with rows", true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FirstSize::MeasureAgain(c.measured, c.foundRows, c.changed), c.again);
  }
}

// A figure column at the register's least: its widest text, or where its rows show nothing
// (the checking account's deposits, 78 for their heading) its heading's first letter and "…"
// (39), never wider than it was.
TEST(SidebarRoom, anEmptyFigureColumnCountsItsShortHeadingAtTheRegistersLeast) {
  const struct {
    const char* name;
    int width;
    bool empty;
    int emptyLeast, least;
  } cases[] = {
      {"deposits shown", 78, false, 39, 78},
      {"no deposit in the rows", 78, true, 39, 39},
      {"an empty column that gives nothing", 22, true, 0, 22},
      {"a short heading wider than the column", 30, true, 39, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FirstSize::FigureLeast(c.width, c.empty, c.emptyLeast), c.least);
  }
}

// A payee, category or account name column at the register's least (normal text: "Category" 90,
// "C…" 36, ten characters 95): ten characters where its texts are longer, its heading at least;
// where its rows show nothing it gives its heading to another read first that is cut there, as
// the register gives it, and keeps it where none is.
TEST(SidebarRoom, anEmptyReadFirstColumnGivesItsHeadingToTheCutPayeesAtTheRegistersLeast) {
  const struct {
    const char* name;
    int heading, need;
    bool empty, othersCut;
    int least;
  } cases[] = {
      {"long categories", 90, 300, false, true, 95},
      {"short categories", 90, 90, false, true, 90},
      {"no category beside payees cut", 90, 90, true, true, 36},
      {"no category beside payees whole", 90, 90, true, false, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FirstSize::ReadFirstLeast(c.heading, c.need, 95, c.empty, 36, c.othersCut),
              c.least);
  }
}

// A file the wizard just made has no rows: its register shows its headings alone and is
// measured as it shows, whole and at its least alike (normal text: date 63, # 22, payee 62,
// withdrawal 112, deposit 78, category 90, tags 49, memo 63, C 20 and the balance's 79: 638;
// border and scroll bar 16: 654). Beside it the sidebar takes its names wherever 654 leaves
// them the room: 1022 - 20 - 654 = 348 holds names of 340 whole, where payees and categories
// counted at the ten characters the register does not hold (95 each) and the empty deposits at
// "D…" (39) left 1022 - 20 - 710 = 292 and cut them beside a blank register. Rows that come
// later (a withdrawal and a deposit beside a long payee, 749) bound a sidebar kept nowhere yet.
TEST(SidebarRoom, anEmptyRegisterIsMeasuredByTheHeadingsItShows) {
  const int empty = FirstSize::EmptyRegisterNeed({63, 22, 62, 112, 78, 90, 49, 63, 20}, 79) + 16;
  EXPECT_EQ(empty, 654);
  EXPECT_EQ(FirstSize::EmptyRegisterNeed({}, 0), 0);
  const struct {
    const char* name;
    int window, names, width;
  } screens[] = {
      {"1024×700: 1022 - 20 - 654 = 348 holds the names", 1022, 340, 340},
      {"1024×700, names longer than that", 1022, 400, 348},
      {"1024×700, the wizard's short names", 1022, 265, 265},
      {"1366×768 at the design's size", 1110, 340, 340},
      {"1366×768 maximized", 1366, 340, 340},
      {"1600×1000 at the design's size", 1110, 340, 340},
      {"1600×1000 maximized", 1600, 537, 537},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(s.name);
    SidebarRoom::Room room = roomIn(s.window);
    room.besideThePages = s.window - 20 - empty;
    room.least = 206;
    EXPECT_EQ(SidebarRoom::Width(room, s.names), s.width);
  }
  SidebarRoom::Room room = roomIn(1022);
  room.besideThePages = 1022 - 20 - 749;
  room.least = 206;
  EXPECT_EQ(SidebarRoom::Width(room, 340), 253);
}

// The width the sidebar took at a window's width holds while the window keeps it: through the
// file's changes, a new file's registers measured again once its first rows come (the wizard's
// file: 292 taken beside the short rows' estimate of 700, wanted 224 once its check and deposit
// make its registers need 798 at their least), and a quit and a start again in a window as wide.
// Another window width, text size or file, and the registers measured where none were, take the
// width wanted there. The window 1022 wide on 1024×700 (at most 1022 - 7 - 200 = 815), 1364 on
// 1366×768 (at most 1157).
TEST(SidebarRoom, aWidthTakenHoldsWhileTheWindowKeepsItsWidthAndOverAStartAgain) {
  const int a = 0, b = 0;  // two files
  const void* fileA = &a;
  const void* fileB = &b;
  const struct {
    const char* name;
    SidebarRoom::KeptRoom kept, now;
    int width, wanted, result, grown = 0;
  } cases[] = {
      {"the wizard's file, its first rows measured",
       {1022, 0, 700, fileA},
       {1022, 0, 798, fileA},
       292,
       224,
       292},
      {"the wizard's file, its first rows shorter than foreseen",
       {1022, 0, 700, fileA},
       {1022, 0, 640, fileA},
       292,
       362,
       292},
      // The import's account brought the scroll bar: 15 more.
      {"the demo after an import", {1022, 0, 785, fileA}, {1022, 0, 785, fileA}, 221, 236, 236, 15},
      {"the registers measured where none were",
       {1022, 0, 0, fileA},
       {1022, 0, 798, fileA},
       306,
       224,
       224},
      {"a wider window", {1022, 0, 798, fileA}, {1364, 0, 798, fileA}, 292, 540, 540},
      {"a narrower window", {1364, 0, 798, fileA}, {1022, 0, 798, fileA}, 540, 224, 224},
      {"another text size", {1022, 0, 798, fileA}, {1022, 14, 798, fileA}, 292, 250, 250},
      {"the text made bold", {1022, 0, 798, fileA}, {1022, 0, 798, fileA, true}, 292, 250, 250},
      {"another file", {1022, 0, 798, fileA}, {1022, 0, 798, fileB}, 292, 224, 224},
      // No wider than the window now allows.
      {"a width past what the window allows",
       {1022, 0, 798, fileA},
       {1022, 0, 798, fileA},
       900,
       224,
       815},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool same = SidebarRoom::SameRoom(c.kept, c.now);
    const int widest = roomIn(c.now.window).widest;
    EXPECT_EQ(SidebarRoom::KeptWidth(c.wanted, same ? c.width : 0, widest, c.grown, 206), c.result);
  }
  // The start again: the width at the last quit (unset: fresh settings, or one the user
  // dragged, which is restored as dragged) for a window as wide as it was then.
  const struct {
    const char* name;
    int stored, storedWindow, window, wanted, least, result;
  } starts[] = {
      {"fresh settings", Preferences::kUnsetGeometry, Preferences::kUnsetGeometry, 1022, 306, 206, 306},
      {"the wizard's file at the same size", 292, 1022, 1022, 224, 206, 292},
      // The run before kept 292 beside first rows that left room for 305.
      {"the wizard's file, its first rows shorter than foreseen", 292, 1022, 1022, 305, 206, 292},
      {"the demo at the same size", 236, 1022, 1022, 236, 236, 236},
      // Every balance whole beside its name's start takes 250 now.
      {"the demo, its balances wider since", 236, 1022, 1022, 250, 250, 250},
      {"maximized on 1366×768 as at the quit", 540, 1366, 1366, 260, 206, 540},
      {"a window of another width", 292, 1022, 1364, 540, 206, 540},
  };
  for (const auto& c : starts) {
    SCOPED_TRACE(c.name);
    const int atQuit = SidebarRoom::WidthAtQuit(c.stored, c.storedWindow, c.window);
    EXPECT_EQ(SidebarRoom::KeptWidth(c.wanted, atQuit, roomIn(c.window).widest, 0, c.least),
              c.result);
  }
}

}  // namespace

// A start again takes the width of the last quit in a window as wide without the registers'
// measure: whatever room they would leave (any width wanted from its least to the widest), the
// width is the same. Fresh settings, another window width or a name grown since choose it again
// beside the registers measured.
TEST(SidebarRoom, aStartAgainAtTheSizeOfTheQuitNeedsNoMeasureOfTheRegisters) {
  const struct {
    const char* name;
    int stored, storedWindow, window, least, grown;
    bool measured;
    int result;  // where not measured
  } starts[] = {
      {"fresh settings", Preferences::kUnsetGeometry, Preferences::kUnsetGeometry, 1022, 206, 0, true, 0},
      {"1024×700 as at the quit", 292, 1022, 1022, 206, 0, false, 292},
      {"its balances wider since", 236, 1022, 1022, 250, 0, false, 250},
      {"a balance narrower since", 292, 1022, 1022, 206, -12, true, 0},
      {"maximized on 1366×768 as at the quit", 540, 1366, 1366, 206, 0, false, 540},
      {"maximized on 1920×1080 as at the quit", 610, 1920, 1920, 206, 0, false, 610},
      {"a window of another width", 292, 1022, 1364, 206, 0, true, 0},
      {"an account named longer since", 292, 1022, 1022, 206, 40, true, 0},
  };
  for (const auto& c : starts) {
    SCOPED_TRACE(c.name);
    const int atQuit = SidebarRoom::WidthAtQuit(c.stored, c.storedWindow, c.window);
    const int widest = roomIn(c.window).widest;
    EXPECT_EQ(!SidebarRoom::KeptHolds(atQuit, c.grown), c.measured);
    if (c.measured) continue;
    EXPECT_EQ(SidebarRoom::HeldWidth(atQuit, widest, c.least), c.result);
    for (const int wanted : {c.least, c.least + 1, 300, 450, widest})
      EXPECT_EQ(SidebarRoom::KeptWidth(wanted, atQuit, widest, c.grown, c.least), c.result)
          << "wanted " << wanted;
  }
}

namespace {

// One program run after another on 1366×768 (the window 1364 wide, the sidebar at most 1157),
// the sidebar following its names by itself: the demo's names need 314 at the normal text size
// and 350 at Larger; "Toronto chequing account (CAD)" imported into it needs 505 and 575. The
// registers at their least leave it 607 beside them (544 at Larger, their texts wider), and
// every balance whole takes 234 (260). A step is a start (with the width the last quit left: the
// demo made anew, or the user's own file opened again), a change of the names in the run, or a
// quit; a start that keeps the width of the quit takes no measure of the registers. A drag is
// no input here: it is restored as the user left it, whatever the names.
struct ProgramRun {
  int names = 0, textSize = 0;
  const void* file = nullptr;
  SidebarRoom::Kept kept, atQuit;
  int measures = 0;
  SidebarRoom::Kept now() const {
    SidebarRoom::Kept k;
    k.window = 1364;
    k.textSize = textSize;
    k.pages = 1;
    k.file = file;
    k.names = names;
    return k;
  }
  int follow() {
    return SidebarRoom::Follow(
        kept, atQuit, [this] { return now(); }, 1364, [this](bool beside) {
          SidebarRoom::Room room = roomIn(1364);
          room.least = textSize > 0 ? 260 : 234;
          if (beside) {
            ++measures;
            room.besideThePages = textSize > 0 ? 544 : 607;
          }
          return room;
        });
  }
};

TEST(SidebarRoom, theWidthOfTheLastQuitStandsOnlyForTheNamesItWasChosenFor) {
  enum Step { Start, Names, Quit };
  const struct {
    Step step;
    int names;  // the names' need then (a start: of the file it opens)
    int width;  // the sidebar's width after it (a quit: the width it leaves)
    bool measured = false;
  } normal[] = {{Start, 314, 314, true}, {Names, 505, 505, true}, {Quit, 505, 505},
                // The demo made anew at the start again: the imported account is gone.
                {Start, 314, 314, true}, {Quit, 314, 314},
                // The user's own file with the long name, quit, opened again: kept as it was.
                {Names, 505, 505, true}, {Quit, 505, 505}, {Start, 505, 505, false},
                // The account deleted: the names' width at once, kept over the start again.
                {Names, 314, 314, true}, {Quit, 314, 314}, {Start, 314, 314, false},
                // Renamed longer, and back shorter before the quit.
                {Names, 400, 400, true}, {Names, 330, 330, true}, {Quit, 330, 330},
                {Start, 330, 330, false}};
  decltype(normal) larger = {{Start, 350, 350, true}, {Names, 575, 544, true}, {Quit, 575, 544},
                             {Start, 350, 350, true}, {Quit, 350, 350},
                             {Names, 575, 544, true}, {Quit, 575, 544}, {Start, 575, 544, false},
                             {Names, 350, 350, true}, {Quit, 350, 350}, {Start, 350, 350, false},
                             {Names, 450, 450, true}, {Names, 360, 360, true}, {Quit, 360, 360},
                             {Start, 360, 360, false}};
  const int files[2] = {};
  for (const int textSize : {0, 16}) {
    SCOPED_TRACE(textSize > 0 ? "Larger" : "normal");
    ProgramRun run;
    run.textSize = textSize;
    int stored = 0, starts = 0, step = 0;
    for (const auto& c : textSize > 0 ? larger : normal) {
      SCOPED_TRACE(step++);
      run.names = c.names;
      const int measures = run.measures;
      if (c.step == Quit) {
        stored = run.kept.width;
        EXPECT_EQ(stored, c.width);
        continue;
      }
      if (c.step == Start) {
        // A new run: nothing kept but what the quit stored, on the file it opens now.
        run.kept = {};
        run.atQuit = {};
        run.file = &files[starts++ % 2];
        run.atQuit.window = stored > 0 ? 1364 : 0;
        run.atQuit.width = stored;
        run.atQuit.file = run.file;
        run.atQuit.textSize = textSize;
      }
      EXPECT_EQ(run.follow(), c.width);
      EXPECT_EQ(run.measures > measures, c.measured);
    }
  }
  // A plain width from an older settings file, no drag: the names' width, as for any other.
  ProgramRun old;
  old.names = 314;
  old.file = &files[0];
  old.atQuit.window = 1364;
  old.atQuit.width = 505;
  old.atQuit.file = old.file;
  EXPECT_EQ(old.follow(), 314);
  EXPECT_EQ(old.measures, 1);
}

}  // namespace

// Every page's least bounds the sidebar, not the registers' alone: the one that needs most,
// whichever page is shown. The pages' needs right of the sidebar as a window measured them (the
// demo at Larger: registers 1001, reminders' list and calendar 771, budget 683, invoices 427;
// at normal text size taken as 757, 640, 600 and 420), in the demo and in a file of brokerage
// accounts only, whose registers are never measured (registers 0). The windows: 1022 on
// 1024×700, 1398 on 1440×900, 1609 on 1920×1080. The names: short (the demo's, 314 at normal,
// 404 at Larger) or with one 40-letter name (450, 578). Fresh: no width kept; stored: started
// again at the same size after a quit that left the fresh width; dragged: to 500 (normal) or
// 600 (Larger) in the 1609 window, the window now as given. The least: 234 at normal, 297 at
// Larger.
TEST(SidebarRoom, theSidebarLeavesEveryPageItsLeastOnEveryPage) {
  struct Needs {
    int registers, reminders, budget, invoices;
  };
  constexpr Needs demoNormal{757, 640, 600, 420}, demoLarger{1001, 771, 683, 427};
  constexpr Needs brokerageNormal{0, 640, 600, 420}, brokerageLarger{0, 771, 683, 427};
  const struct {
    const char* name;
    Needs needs;
    int window, least, shortNames, longNames, dragged;
    int shortWidth, longWidth, draggedWidth;
  } cases[] = {
      // The registers need most: they bound it alone (1022 - 757 = 265; 1022 - 1001 = 21,
      // under the least; 1398 - 1001 = 397; 1609 - 1001 = 608).
      {"demo, 1024×700, normal", demoNormal, 1022, 234, 314, 450, 500, 265, 265, 265},
      {"demo, 1440×900, normal", demoNormal, 1398, 234, 314, 450, 500, 314, 450, 500},
      {"demo, 1920×1080, normal", demoNormal, 1609, 234, 314, 450, 500, 314, 450, 500},
      {"demo, 1024×700, Larger", demoLarger, 1022, 297, 404, 578, 600, 297, 297, 297},
      {"demo, 1440×900, Larger", demoLarger, 1398, 297, 404, 578, 600, 397, 397, 397},
      {"demo, 1920×1080, Larger", demoLarger, 1609, 297, 404, 578, 600, 404, 578, 600},
      // No register measured: the window's share (306, 419, 482) and the reminders' page
      // (1022 - 640 = 382, 1022 - 771 = 251 under the least; 1398 - 640 = 758, - 771 = 627).
      {"brokerage, 1024×700, normal", brokerageNormal, 1022, 234, 314, 450, 500, 306, 306, 382},
      {"brokerage, 1440×900, normal", brokerageNormal, 1398, 234, 314, 450, 500, 314, 419, 500},
      {"brokerage, 1920×1080, normal", brokerageNormal, 1609, 234, 314, 450, 500, 314, 450, 500},
      {"brokerage, 1024×700, Larger", brokerageLarger, 1022, 297, 404, 578, 600, 297, 297, 297},
      {"brokerage, 1440×900, Larger", brokerageLarger, 1398, 297, 404, 578, 600, 404, 419, 600},
      {"brokerage, 1920×1080, Larger", brokerageLarger, 1609, 297, 404, 578, 600, 404, 482, 600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SidebarRoom::Room room = roomIn(c.window);
    room.least = c.least;
    if (c.needs.registers > 0) room.besideThePages = c.window - c.needs.registers;
    room.besideEveryPage = SidebarRoom::BesideEveryPage(
        c.window, {c.needs.registers, c.needs.reminders, c.needs.budget, c.needs.invoices});
    room.besideOtherPages = SidebarRoom::BesideEveryPage(
        c.window, {c.needs.reminders, c.needs.budget, c.needs.invoices});
    // Fresh, then started again after a quit that left that width.
    const auto follow = [&](int names, int quit) {
      const void* file = &c;
      SidebarRoom::Kept kept, atQuit;
      if (quit > 0) atQuit = {c.window, 2, c.needs.registers, quit, names, file};
      const auto now = [&] { return SidebarRoom::Kept{c.window, 2, c.needs.registers, 0, names, file}; };
      return SidebarRoom::Follow(kept, atQuit, now, c.window, [&](bool) { return room; });
    };
    for (const auto& [names, width] : {std::pair{c.shortNames, c.shortWidth},
                                       std::pair{c.longNames, c.longWidth}}) {
      EXPECT_EQ(follow(names, 0), width) << names;
      EXPECT_EQ(follow(names, width), width) << names;
    }
    EXPECT_EQ(SidebarRoom::DraggedWidth(room, c.dragged, 1609, c.window, true), c.draggedWidth);
  }
  // A width kept from before the reminders' rows were read (the share's 306 in the brokerage
  // file at 1024×700, Larger) gives way to them once the long name comes: 297, its least.
  {
    SidebarRoom::Room room = roomIn(1022);
    room.least = 297;
    room.besideEveryPage = SidebarRoom::BesideEveryPage(1022, {0, 771, 683, 427});
    room.besideOtherPages = room.besideEveryPage;
    const void* file = &room;
    SidebarRoom::Kept kept{1022, 2, 0, 306, 404, file}, atQuit;
    const auto now = [&] { return SidebarRoom::Kept{1022, 2, 0, 0, 578, file}; };
    EXPECT_EQ(SidebarRoom::Follow(kept, atQuit, now, 1022, [&](bool) { return room; }), 297);
  }
  // A page with two panes states its least in its panel: the panel's room beside the panes and
  // the bar, then each pane at its least. The reminders page of 1207 (calendar 14 to 1188, the bar
  // 20): 1207 - 1154 + 210 + 514 = 777.
  EXPECT_EQ(SidebarRoom::SplitPageLeast(1207, 14, 1188, 20, 210, 514), 777);
  EXPECT_EQ(SidebarRoom::BesideEveryPage(1609, {0, 0, 0}), 0);
  EXPECT_EQ(SidebarRoom::BesideEveryPage(900, {999, 0}), 1);
}

// The reminders' list counted at its least as the registers are: its descriptions ten characters
// (their widest where narrower), not their heading alone. Figures as the demo measured them, its
// descriptions' heading 86, ten characters 126 and "Renew passport" 165 at the large text (70,
// 103, 135 at normal): 40 and 33 past the heading. The reminders' page at its descriptions'
// heading needs 837 right of the sidebar (640 at normal), so 877 (673) with them; the registers
// 905 (757), or 820 (620) in a file of short payees. The long name: 679 (450); the least 265
// (234). Without the descriptions counted a file of short payees lets the sidebar take the
// reminders' room down to their heading (1366 - 837 = 529; 1024 - 640 = 384); with them it stops
// where they keep ten characters (1366 - 877 = 489; 1024 - 673 = 351). Beside the demo's
// registers, or where the names or the least decide, nothing changes.
TEST(SidebarRoom, theRemindersDescriptionsKeepTenCharactersBesideTheSidebar) {
  struct Text {
    const char* name;
    int heading, ten, widest, remindersAtHeading, registers, shortRegisters, names, least;
  };
  constexpr Text large{"Large", 86, 126, 165, 837, 905, 820, 679, 265};
  constexpr Text normal{"normal", 70, 103, 135, 640, 757, 620, 450, 234};
  const struct {
    const Text& text;
    int window;
    bool shortPayees;
    int without, with;
  } cases[] = {
      {large, 1024, false, 265, 265},  {large, 1024, true, 265, 265},
      {large, 1366, false, 461, 461},  {large, 1366, true, 529, 489},
      {large, 1920, false, 679, 679},  {large, 1920, true, 679, 679},
      {normal, 1024, false, 267, 267}, {normal, 1024, true, 384, 351},
      {normal, 1366, false, 450, 450}, {normal, 1366, true, 450, 450},
      {normal, 1920, false, 450, 450}, {normal, 1920, true, 450, 450},
  };
  EXPECT_EQ(SidebarRoom::TextsLeastPastHeading(86, 126, 165), 40);
  EXPECT_EQ(SidebarRoom::TextsLeastPastHeading(86, 126, 100), 14);  // the widest decides
  EXPECT_EQ(SidebarRoom::TextsLeastPastHeading(86, 126, 60), 0);    // the heading decides
  for (const auto& c : cases) {
    const Text& t = c.text;
    const int registers = c.shortPayees ? t.shortRegisters : t.registers;
    const int past = SidebarRoom::TextsLeastPastHeading(t.heading, t.ten, t.widest);
    for (const bool counted : {false, true}) {
      SCOPED_TRACE(testing::Message() << t.name << " " << c.window << (c.shortPayees ? " short" : "")
                                      << (counted ? " counted" : " heading"));
      SidebarRoom::Room room = roomIn(c.window);
      room.least = t.least;
      room.besideThePages = c.window - registers;
      const int reminders = t.remindersAtHeading + (counted ? past : 0);
      room.besideEveryPage = SidebarRoom::BesideEveryPage(c.window, {registers, reminders});
      room.besideOtherPages = SidebarRoom::BesideEveryPage(c.window, {reminders});
      const int width = SidebarRoom::Width(room, t.names);
      EXPECT_EQ(width, counted ? c.with : c.without);
      // Counted, the descriptions hold ten characters wherever the sidebar is above its least.
      if (counted && width > t.least) {
        EXPECT_GE(t.heading + c.window - width - t.remindersAtHeading, std::min(t.ten, t.widest));
      }
    }
  }
}

// The user's drag of the sidebar's bar beside a page stating its least in its panel: the bar
// goes right as far as the panel keeps it, what lies beside the panel staying; a panel already
// narrower holds the bar where it stands; the sidebar may always go back to its own least.
TEST(SidebarRoom, aDragOfTheBarStopsWhereTheShownPageKeepsItsLeast) {
  const struct {
    const char* what;
    int after, panel, pageLeast, sidebarLeastAfter, least;
  } cases[] = {
      {"no least stated", 784, 784, 0, 900, 0},
      {"the panel all of the room after the bar", 784, 784, 654, 900, 654},
      {"16 beside the panel", 800, 784, 654, 900, 670},
      {"a panel under its least holds the bar", 725, 725, 756, 900, 725},
      {"a sidebar under its own least goes to it", 725, 725, 756, 700, 700},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SidebarRoom::AfterBarLeast(c.after, c.panel, c.pageLeast, c.sidebarLeastAfter),
              c.least)
        << c.what;
}

// The same drag as the window takes its bound, on the demo's pages as they state their least
// (the registers 774 right of the sidebar beside 20 of margins at the normal text, 898 at the
// Large one; the budget 584 and 643 in its panel, the invoices 342, the reminders 654 and 716),
// the bar 7 wide at the sidebar's right edge, the panel from there to the window's (W - S), the
// sidebar's least 234 and 265, the tabs whole in 547 of the window. The widest the drag takes
// the sidebar is W - 7 - the least after the bar: fresh, and dragged before (wider than the page
// leaves it, which holds the bar where it stands; or under the sidebar's own least, which it may
// always go back to). The Overview states no least: the tabs' bound, 540 after the bar.
TEST(SidebarRoom, aDragStopsWhereThePageShownKeepsItsLeastAtEveryWidthAndTextSize) {
  const struct {
    const char* what;
    int window, sidebar, pageLeast, registers, sidebarLeast;
    int afterLeast, widest;
  } cases[] = {
      // A register at 1366, normal: 794 - 7 = 787 after the bar, under the sidebar's own
      // 1366 - 7 - 234 = 1125.
      {"Checking, 1366, normal, fresh", 1366, 314, 0, 774, 234, 787, 572},
      // At 1024 the panel 790 is already under 794: held where it stands (783 either way).
      {"Checking, 1024, normal, fresh", 1024, 234, 0, 774, 234, 783, 234},
      // At 820 Large the panel 555 under 918: held (548), the tabs' 540 aside.
      {"Checking, 820, Large, fresh", 820, 265, 0, 898, 265, 548, 265},
      {"Checking, 1366, Large, fresh", 1366, 360, 0, 898, 265, 911, 448},
      // Dragged beside the Overview to the tabs' bound, then the register shown: the panel 547
      // under 794 holds the bar (540), the drag goes back only.
      {"Checking, 1366, normal, dragged before", 1366, 819, 0, 774, 234, 540, 819},
      // The budget: min(586 - 7, 820 - 7 - 234) = 577.
      {"budget, 820, normal, fresh", 820, 234, 584, 0, 234, 577, 236},
      {"budget, 1024, Large, fresh", 1024, 265, 643, 0, 265, 636, 381},
      // The invoices' 335 under the tabs' 540: the tabs stop it.
      {"invoices, 1024, normal, fresh", 1024, 234, 342, 0, 234, 540, 477},
      {"reminders, 1366, Large, fresh", 1366, 360, 716, 0, 265, 709, 650},
      // Dragged before to 294: the drag stops where the fresh one does, 647 after the bar.
      {"reminders, 1024, normal, fresh", 1024, 234, 654, 0, 234, 647, 370},
      {"reminders, 1024, normal, dragged before", 1024, 294, 654, 0, 234, 647, 370},
      // A sidebar left at 200 under its least of 265 at 820 Large: the register's 918 would hold
      // it, but it may go back to its least: 820 - 7 - 265 = 548.
      {"Checking, 820, Large, dragged under its least", 820, 200, 0, 898, 265, 548, 265},
      {"overview, 1366, normal, fresh", 1366, 314, 0, 0, 234, 540, 819},
      {"overview, 820, Large, fresh", 820, 265, 0, 0, 265, 540, 273},
  };
  for (const auto& c : cases) {
    SidebarRoom::Drag drag;
    drag.bar = 7;
    drag.sidebar = c.sidebar;
    drag.after = c.window - drag.bar - c.sidebar;
    drag.panel = c.window - c.sidebar;
    drag.pageLeast = c.registers > 0 ? SidebarRoom::LeastInPanel(20 + c.registers, 0) : c.pageLeast;
    drag.sidebarLeast = c.sidebarLeast;
    drag.tabs = 547;
    drag.tabsLeast = c.sidebarLeast;
    drag.floor = 200;
    const int least = SidebarRoom::DragAfterLeast(drag);
    EXPECT_EQ(least, c.afterLeast) << c.what;
    EXPECT_EQ(c.window - drag.bar - least, c.widest) << c.what;
  }
  // A register's panel lying 12 right of the sidebar leaves it 12 less to state in the panel.
  EXPECT_EQ(SidebarRoom::LeastInPanel(794, 12), 782);
  EXPECT_EQ(SidebarRoom::LeastInPanel(0, 12), 0);
}

namespace {

// A new file the wizard made with one long account name, its first entry recorded, then a bank's
// CSV of wide figures imported into it: the balance goes from "$ 1 147,11" to
// "$ -316 338,57", the names' need from 482 to 508 (Larger 611 to 645), every balance whole
// beside its name's start from 208 to 234 (Larger 251 to 285, its first letter 218 to 252), and
// the registers, measured again with the file's first rows, from 685 to 760 at their least
// (Larger 866 to 957) beside 20 of margins. The reminders' page needs 269 right of the sidebar,
// the tabs 547 of the window. A step is a change of the window's width (the window shrunk,
// maximized, restored or grown back), the import, a transfer that narrows the balance again, or
// a quit and a start again at the same size.
struct ImportRun {
  struct Text {
    int names, least, first, registers;
  };
  Text before, after;
  bool imported = false, transferred = false;
  SidebarRoom::Kept kept, atQuit;
  int file = 0;
  const Text& text() const { return imported ? after : before; }
  int names() const { return text().names - (transferred ? 26 : 0); }
  int follow(int window) {
    const auto now = [&] {
      SidebarRoom::Kept k;
      k.window = window;
      k.textSize = 0;
      k.pages = 1;
      k.file = &file;
      k.names = names();
      return k;
    };
    return SidebarRoom::Follow(kept, atQuit, now, window, [&](bool beside) {
      SidebarRoom::Room room = roomIn(window);
      room.least = text().least;
      room.leastBesideTabs = text().first;
      room.besideTheTabs = window - 547;
      const int registers = beside ? 20 + text().registers : 0;
      if (beside) room.besideThePages = window - registers;
      room.besideEveryPage = SidebarRoom::BesideEveryPage(window, {registers, 269});
      room.besideOtherPages = SidebarRoom::BesideEveryPage(window, {269});
      return room;
    });
  }
  void quitAndStartAgain(int window) {
    atQuit = {window, 0, 1, kept.width, 0, &file};
    kept = {};
  }
};

TEST(SidebarRoom, aChangeOfTheFileThatWidensTheRegistersLeavesTheSidebarAsWideAtEverySize) {
  enum Step { Size, Import, Transfer, Restart };
  const struct {
    Step step;
    int window, width;
  } normal1024[] = {
      // 1022 - 20 - 685 = 317 beside the first row's registers.
      {Size, 1022, 317},
      // 1022 - 20 - 760 = 242 beside the imported rows: the width stays, and grows no further.
      {Import, 1022, 317},
      // 820 - 7 - 547 = 266 for the tabs, above the balances' 234.
      {Size, 820, 234},
      {Size, 1022, 317},
      // Maximized on 1024×700, restored.
      {Size, 1024, 317},
      {Size, 1022, 317},
      {Restart, 1022, 317},
      {Size, 820, 234},
      {Size, 1022, 317},
  };
  decltype(normal1024) larger1024 = {
      // The registers leave nothing beyond every balance whole beside its name's start.
      {Size, 1022, 251},
      {Import, 1022, 285},
      // 820 - 547 = 273: the tabs whole beside the balances and the names' first letters.
      {Size, 820, 273},
      {Size, 1022, 285},
      {Size, 1024, 285},
      {Size, 1022, 285},
      {Restart, 1022, 285},
  };
  // On 1366×768 (1364 wide) the names read whole, and the wider balance widens the sidebar:
  // 1364 - 20 - 760 = 584 leaves room for 508. The transfer that narrows it again gives the
  // 26 back: 482.
  decltype(normal1024) normal1366 = {
      {Size, 1364, 482},
      {Import, 1364, 508},
      {Transfer, 1364, 482},
      {Size, 820, 234},
      {Size, 1364, 482},
      {Size, 1366, 482},
      {Size, 1364, 482},
      // The next start takes the names' width again: no blank beside them.
      {Restart, 1364, 482},
  };
  // On 1280×800 (1238 wide): 1238 - 20 - 760 = 458 after the import, under the 482 kept.
  decltype(normal1024) normal1280 = {
      {Size, 1238, 482},
      {Import, 1238, 482},
      {Size, 820, 234},
      {Size, 1000, 234},
      {Size, 1238, 482},
      // Maximized: 1280 - 20 - 760 = 500 for the names' 508; restored, the width kept there.
      {Size, 1280, 500},
      {Size, 1238, 482},
      {Restart, 1238, 482},
  };
  const ImportRun::Text normalBefore{482, 208, 206, 685}, normalAfter{508, 234, 209, 760};
  const ImportRun::Text largerBefore{611, 251, 218, 866}, largerAfter{645, 285, 252, 957};
  const struct {
    const char* name;
    ImportRun::Text before, after;
    const decltype(normal1024)& steps;
  } runs[] = {{"1024×700 normal", normalBefore, normalAfter, normal1024},
              {"1024×700 Larger", largerBefore, largerAfter, larger1024},
              {"1366×768 normal", normalBefore, normalAfter, normal1366},
              {"1280×800 normal", normalBefore, normalAfter, normal1280}};
  for (const auto& r : runs) {
    SCOPED_TRACE(r.name);
    ImportRun run{r.before, r.after};
    int k = 0;
    for (const auto& s : r.steps) {
      if (s.window == 0) break;
      SCOPED_TRACE(k++);
      if (s.step == Import) run.imported = true;
      if (s.step == Transfer) run.transferred = true;
      if (s.step == Restart) run.quitAndStartAgain(s.window);
      EXPECT_EQ(run.follow(s.window), s.width);
    }
  }
  // A fresh start on the imported file takes what the registers leave at their least, its
  // names cut, as any start without a width kept: 1022 - 20 - 760 = 242 at 1024×700.
  ImportRun fresh{normalAfter, normalAfter};
  EXPECT_EQ(fresh.follow(1022), 242);
  EXPECT_EQ(fresh.follow(1364), 508);
}

}  // namespace

namespace {

// The demo's sidebar without a drag while one account takes a long name and gives it up again
// (renamed back, or closed), through the window sizes a user takes it to: the names need 313 and
// 567 with it (Larger 350 and 640), every balance whole 234 (260), the registers 737 at their
// least (Larger 866) beside 20 of margins, the reminders' page 269. A window W wide leaves
// W - 757 beside the registers (W - 886 at Larger): 1398 - 757 = 641, 1022 - 757 = 265,
// 820 - 757 = 63 under the balances' 234.
struct LongNameRun {
  int shortNames, longNames, least, registers;
  bool named = false;
  SidebarRoom::Kept kept, atQuit;
  int file = 0;
  int follow(int window) {
    const auto now = [&] {
      SidebarRoom::Kept k;
      k.window = window;
      k.textSize = 0;
      k.pages = 1;
      k.file = &file;
      k.names = named ? longNames : shortNames;
      // A folder's caption and an account beside the widest short name.
      k.needs = {200, 250, shortNames};
      if (named) k.needs.push_back(longNames);
      return k;
    };
    return SidebarRoom::Follow(kept, atQuit, now, window, [&](bool beside) {
      SidebarRoom::Room room = roomIn(window);
      room.least = least;
      const int pages = beside ? 20 + registers : 0;
      if (beside) room.besideThePages = window - pages;
      room.besideEveryPage = SidebarRoom::BesideEveryPage(window, {pages, 269});
      room.besideOtherPages = SidebarRoom::BesideEveryPage(window, {269});
      return room;
    });
  }
};

}  // namespace

TEST(SidebarRoom, withoutADragTheSidebarFollowsItsNamesBothWays) {
  enum Step { Size, Long, Short, Restart };
  const struct {
    Step step;
    int window, width;
  } normal[] = {
      {Size, 1398, 313},
      {Long, 1398, 567},
      // The name made short again: no row keeps the 254 it no longer needs.
      {Short, 1398, 313},
      {Restart, 1398, 313},
      {Long, 1398, 567},
      {Size, 820, 234},
      // 1022 - 757 = 265 beside the registers: the 313 stays cut there and takes none of it,
      // the sidebar as wide as the 250 it makes whole.
      {Size, 1022, 250},
      {Size, 1398, 567},
      // Maximized, restored; the name given up at the restored size, then maximized again:
      // the width kept there gives the room back as well.
      {Size, 1878, 567},
      {Size, 1398, 567},
      {Short, 1398, 313},
      {Size, 1878, 313},
      {Size, 820, 234},
      {Size, 1398, 313},
      {Restart, 1398, 313},
  },
    larger[] = {
        // 1398 - 886 = 512 beside the registers: the long name's 640 stays cut there and takes
        // none of it.
        {Size, 1398, 350},   {Long, 1398, 350},    {Short, 1398, 350}, {Restart, 1398, 350},
        {Long, 1398, 350},   {Size, 1878, 640},    {Size, 1398, 350},  {Short, 1398, 350},
        {Size, 1878, 350},   {Size, 820, 260},     {Size, 1398, 350},  {Restart, 1398, 350},
        {Size, 0, 0},        {Size, 0, 0},         {Size, 0, 0},
  };
  const struct {
    const char* name;
    LongNameRun run;
    const decltype(normal)& steps;
  } runs[] = {{"normal", {313, 567, 234, 737}, normal}, {"Larger", {350, 640, 260, 866}, larger}};
  for (const auto& r : runs) {
    SCOPED_TRACE(r.name);
    LongNameRun run = r.run;
    int k = 0;
    for (const auto& s : r.steps) {
      if (s.window == 0) break;
      SCOPED_TRACE(k++);
      if (s.step == Long) run.named = true;
      if (s.step == Short) run.named = false;
      if (s.step == Restart) {
        run.atQuit = {s.window, 0, 1, run.kept.width, 0, &run.file};
        run.kept = {};
      }
      EXPECT_EQ(run.follow(s.window), s.width);
    }
  }
}

namespace {

// A start in the window the last quit was in (maximized on 1600×1000, 1596 wide), the width it
// stored 315: on the file quit with it comes back, whatever the names want now; on a file with
// no rows (the setup's, the width perhaps another file's) it stands only where the window's
// share (30 %: 478) cuts the names as far: the 470 of "Current account with a rather long name"
// read whole beside registers foreseen at 665 (1596 - 20 - 665 = 911), as with fresh settings;
// names of 500 keep the stored 490.
TEST(SidebarRoom, aQuitsWidthStandsOnlyBesideRegistersWithRows) {
  const int file = 0;
  const struct {
    const char* name;
    bool rows;
    int stored, names, registers, width;
  } cases[] = {
      {"the file quit with", true, 315, 470, 665, 315},
      {"a file with no rows", false, 315, 470, 665, 470},
      {"a file with no rows, fresh settings", false, Preferences::kUnsetGeometry, 470, 665, 470},
      {"a file with no rows, names shorter than the width stored", false, 315, 260, 665, 260},
      // The share (478) would cut them; beside the empty registers they read whole (911).
      {"a file with no rows, names wider than the share", false, 490, 500, 665, 500},
      // Cut beside them too (1596 - 20 - 1200 = 376): no wider than they leave.
      {"a file with no rows, the names cut beside its registers too", false, 490, 500, 1200,
       376},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SidebarRoom::Kept kept, atQuit;
    atQuit.window = 1596;
    atQuit.width = c.stored;
    atQuit.file = &file;
    atQuit.textSize = 0;
    const auto now = [&] {
      SidebarRoom::Kept k;
      k.window = 1596;
      k.textSize = 0;
      k.pages = 1;
      k.file = &file;
      k.names = c.names;
      k.rows = c.rows;
      return k;
    };
    const auto room = [&](bool beside) {
      SidebarRoom::Room r = roomIn(1596);
      r.least = 206;
      if (beside) r.besideThePages = 1596 - 20 - c.registers;
      return r;
    };
    EXPECT_EQ(SidebarRoom::Follow(kept, atQuit, now, 1596, room), c.width);
  }
  // The demo quit at 402 in a window 1554 wide at the larger text, then a new file of one long
  // name (666 at its indent beside its balance; the tree's other rows 251 at most): the share
  // (466) cuts that name, and counted as cut there it made 402 look no narrower than the rule.
  // Beside the new file's empty registers (824: 1554 - 20 - 824 = 710) it reads whole.
  for (const bool rows : {false, true}) {
    SCOPED_TRACE(rows ? "the file quit with, its rows" : "the new file");
    SidebarRoom::Kept kept, atQuit;
    atQuit.window = 1554;
    atQuit.width = 402;
    atQuit.file = &file;
    atQuit.textSize = 2;
    const auto now = [&] {
      SidebarRoom::Kept k;
      k.window = 1554;
      k.textSize = 2;
      k.pages = 1;
      k.file = &file;
      k.names = 666;
      k.needs = {666, 251, 230, 212};
      k.rows = rows;
      return k;
    };
    const auto room = [&](bool beside) {
      SidebarRoom::Room r = roomIn(1554);
      r.least = 251;
      if (beside) r.besideThePages = 1554 - 20 - 824;
      return r;
    };
    EXPECT_EQ(SidebarRoom::Follow(kept, atQuit, now, 1554, room), rows ? 402 : 666);
  }
}

// A drag made at one text size, another size then chosen, in the window it was made in or one
// resized after: the sidebar is measured again at the new size. A drag aimed at the sidebar's own
// width (two short of it, as the pointer ends) takes the width a fresh start gives at the new
// size; one 60 wider or narrower keeps its 60 beside that width, as far as the window and the
// tabs leave it (a start again at the new size takes the drag the run kept). The demo's figures per
// size as above: the least, its first letters', the names, the registers at their least beside
// 20 of margins and the tabs whole. Fresh: 820 gives 234 normal, 279 Large, 273 Larger (the
// tabs: 820 - 7 - 540); 1024 gives 267 (1024 - 757), 279, 299; 1366 gives 314, 374, 404. The
// page shown is no input: the sidebar is as wide on every page.
TEST(SidebarRoom, aDragIsMeasuredAgainAtAnotherTextSize) {
  using Text = TextRoom;
  const Text normal{234, 212, 314, 737, 470}, large{279, 255, 374, 800, 510},
      larger{299, 272, 404, 860, 540};
  const auto roomAt = [](const Text& t, int window) { return roomAtText(t, window); };
  const auto own = [](const Text& t, int window) { return ownAtText(t, window); };
  enum Drag { AimedBack, Wider, Narrower };
  const struct {
    const char* name;
    int window;
    Text from, to;
    Drag drag;
    int after;  // the window's width after the change
    int width;  // the sidebar after the change
  } cases[] = {
      {"820 normal to Larger, aimed back", 820, normal, larger, AimedBack, 820, 273},
      {"820 normal to Large, aimed back", 820, normal, large, AimedBack, 820, 279},
      {"820 Larger to normal, aimed back", 820, larger, normal, AimedBack, 820, 234},
      {"820 normal to Larger, 60 wider: the tabs' bound", 820, normal, larger, Wider, 820, 273},
      {"820 normal to Larger, 60 narrower", 820, normal, larger, Narrower, 820, 213},
      {"1024 normal to Larger, aimed back", 1024, normal, larger, AimedBack, 1024, 299},
      {"1024 normal to Larger, 60 wider", 1024, normal, larger, Wider, 1024, 359},
      {"1024 Larger to normal, 60 wider", 1024, larger, normal, Wider, 1024, 327},
      {"1024 normal to Larger, aimed back, then 820", 1024, normal, larger, AimedBack, 820, 273},
      {"1366 normal to Larger, aimed back", 1366, normal, larger, AimedBack, 1366, 404},
      {"1366 normal to Large, 60 wider", 1366, normal, large, Wider, 1366, 434},
      {"1366 Large to normal, aimed back", 1366, large, normal, AimedBack, 1366, 314},
      {"1366 normal to Larger, aimed back, then 1024", 1366, normal, larger, AimedBack, 1024,
       299},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int ownThen = own(c.from, c.window);
    const int dragged = c.drag == AimedBack ? ownThen - 2
                        : c.drag == Wider   ? ownThen + 60
                                            : ownThen - 60;
    const bool whole = dragged >= c.from.least;
    const SidebarRoom::DragAtText at =
        SidebarRoom::DragAtOtherText(dragged, ownThen, own(c.to, c.window));
    const auto held = [&](int window) {
      return SidebarRoom::DraggedWidth(roomAt(c.to, window), at.width, c.window, window,
                                       whole || at.aimed, c.to.names);
    };
    EXPECT_EQ(held(c.after), c.width);
    // Without a measure of where it was made the drag stays as it was.
    EXPECT_EQ(SidebarRoom::DragAtOtherText(dragged, 0, own(c.to, c.window)).width, dragged);
  }
}

}  // namespace

namespace {

// The demo's rows at a text size (the widest "Emergency fund", the next "Euro checking"), a
// long name the registers at their least leave room for at 1366 at the Large text, and one
// they would still cut there; the sidebar's least and what the registers (margins included)
// and the reminders need beside it at their least.
struct NamesAtText {
  const char* name;
  int least, registers, reminders, next, widest, wholeable, cut;
};
constexpr NamesAtText kNormalNames{"normal", 234, 757, 673, 250, 314, 420, 640};
constexpr NamesAtText kLargeNames{"Large", 279, 905, 877, 321, 374, 430, 679};
constexpr NamesAtText kLargerNames{"Larger", 299, 990, 950, 347, 404, 440, 741};

}  // namespace

// A long name added to the demo at each text size on the screens a user meets (818, 1022, 1366
// maximized, 1918 of room). A name that fits within the sidebar's bound (the registers at their
// least) reads whole; one that stays cut there takes no room from the pages: the sidebar stands
// where it stood without it, and so do the registers and reminders beside it. At 1366 Large the
// German name's 679 left the sidebar at the bound (461), the registers at their least.
TEST(SidebarRoom, aNameThatStaysCutAtTheBoundTakesNoRoomFromThePages) {
  const struct {
    const NamesAtText& t;
    int window;
    int without, withWholeable, withCut;
  } cases[] = {
      // 818 and 1022: the registers leave less than the least; every long row cut at it.
      {kNormalNames, 818, 234, 234, 234},  {kLargeNames, 818, 279, 279, 279},
      {kLargerNames, 818, 299, 299, 299},  {kLargeNames, 1022, 279, 279, 279},
      {kLargerNames, 1022, 299, 299, 299},
      // 1022 - 757 = 265: the 314 stays cut, the 250 whole.
      {kNormalNames, 1022, 250, 250, 250},
      // 1366 - 757 = 609, - 905 = 461: the 420 and 430 whole, the 640 and 679 cut.
      {kNormalNames, 1366, 314, 420, 314}, {kLargeNames, 1366, 374, 430, 374},
      // 1366 - 990 = 376: the widest demo row (404) stays cut as well, the 347 whole.
      {kLargerNames, 1366, 347, 347, 347},
      // 1918: every name whole.
      {kNormalNames, 1918, 314, 420, 640}, {kLargeNames, 1918, 374, 430, 679},
      {kLargerNames, 1918, 404, 440, 741},
  };
  for (const auto& c : cases) {
    const NamesAtText& t = c.t;
    SCOPED_TRACE(testing::Message() << t.name << " " << c.window);
    SidebarRoom::Room room = roomIn(c.window);
    room.least = t.least;
    room.besideThePages = std::max(1, c.window - t.registers);
    room.besideEveryPage = SidebarRoom::BesideEveryPage(c.window, {t.registers, t.reminders});
    room.besideOtherPages = SidebarRoom::BesideEveryPage(c.window, {t.reminders});
    const auto widthFor = [&](std::vector<int> needs) {
      const int names = *std::max_element(needs.begin(), needs.end());
      return SidebarRoom::Width(room, SidebarRoom::NamesCounted(room, names, needs));
    };
    const std::vector<int> demo{200, t.next, t.widest};
    const int without = widthFor(demo);
    EXPECT_EQ(without, c.without);
    std::vector<int> wholeable = demo, cut = demo;
    wholeable.push_back(t.wholeable);
    cut.push_back(t.cut);
    EXPECT_EQ(widthFor(wholeable), c.withWholeable);
    EXPECT_EQ(widthFor(cut), c.withCut);
    // Above its least the sidebar leaves the registers and reminders at least their least.
    if (without > t.least) {
      EXPECT_GE(c.window - without, std::max(t.registers, t.reminders));
    }
  }
  // Without the rows' needs the names count as they are (the bound).
  SidebarRoom::Room room = roomIn(1366);
  room.least = 279;
  room.besideThePages = 1366 - 905;
  EXPECT_EQ(SidebarRoom::Width(room, SidebarRoom::NamesCounted(room, 679, {})), 461);
}

// A folder closed over a name cut at the bound keeps counting the tree as open: its widest
// rows noted, the cut name among them, and those beyond the note at most the last noted.
TEST(SidebarRoom, aClosedFolderCountsItsNamesAsOpenBesideACutOne) {
  using Row = SidebarRoom::TreeRow;
  constexpr long long kBank = 3, kCards = 4;
  std::vector<Row> open{{0, true, true, kBank, 150}, {1, false, false, 0, 374},
                        {1, false, false, 0, 679}, {1, false, false, 0, 282},
                        {0, true, true, kCards, 140}};
  for (int k = 0; k < 10; ++k) open.push_back({1, false, false, 0, 200 + k});
  std::map<long long, int> folded;
  const SidebarRoom::TreeNeeds shown = SidebarRoom::TreeNeedsOf(open, folded);
  EXPECT_EQ(shown.widest, 679);
  EXPECT_EQ(shown.unnoted, 0);
  SidebarRoom::Room room = roomIn(1366);
  room.least = 279;
  room.besideThePages = 1366 - 905;
  const auto counted = [&](const SidebarRoom::TreeNeeds& t) {
    return SidebarRoom::NamesCounted(room, t.widest, t.needs, t.unnoted);
  };
  EXPECT_EQ(counted(shown), 374);
  // Both folders closed: the bank's 679, 374 and 282 noted; the cards' ten rows past the note's
  // eight, the two beyond it (201, 200) needing at most 201.
  const SidebarRoom::TreeNeeds closed =
      SidebarRoom::TreeNeedsOf({{0, true, false, kBank, 150}, {0, true, false, kCards, 140}}, folded);
  EXPECT_EQ(closed.widest, 679);
  EXPECT_EQ(closed.unnoted, 201);
  EXPECT_EQ(counted(closed), 374);
  // Opened again: as before the fold.
  EXPECT_EQ(counted(SidebarRoom::TreeNeedsOf(open, folded)), 374);
}
