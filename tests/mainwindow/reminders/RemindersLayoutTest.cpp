// The reminders page's split, as a table over the rooms a user meets: the default window, a
// maximized one and 1024 wide, a sidebar grown for long names, a calendar the user dragged.
#include <gtest/gtest.h>

#include <algorithm>

#include "mainwindow/reminders/RemindersLayout.h"

namespace {

TEST(RemindersLayout, theCalendarKeepsItsRoomAndTheListTakesTheRestUpToItsWholeTexts) {
  using RemindersLayout::Room;
  // The design: the calendar from 230, the list to 1099, a 20-point bar; the list needs 300
  // for its figures and descriptions' heading and 520 for every description whole.
  const auto room = [](int calendarLeft, int listRight, int wanted) {
    return Room{calendarLeft, listRight, 20, wanted, RemindersLayout::kLeastCalendarWidth, 300,
                520};
  };
  // A list without a row: its headings alone are both its least and its whole texts.
  const auto empty = [](int calendarLeft, int listRight, int wanted) {
    return Room{calendarLeft, listRight, 20, wanted, RemindersLayout::kLeastCalendarWidth,
                280, 280, false};
  };
  const struct {
    const char* name;
    Room room;
    int position;
  } cases[] = {
      {"the default window: the designed calendar, the list the rest", room(230, 1099, 405), 635},
      {"maximized: the list its whole texts, the calendar the rest", room(230, 1909, 405), 1369},
      {"a sidebar grown for long names: the list gives, as far as its least",
       room(343, 1099, 405), 748},
      {"1024 wide with long names: the calendar gives way to the list's least",
       room(343, 1013, 405), 693},
      {"too narrow for both: the calendar keeps its least", room(343, 900, 405), 643},
      {"the user's narrower calendar stays so, the list the rest", room(230, 1099, 340), 570},
      {"the user's wider calendar stays so, beside the list's least", room(230, 1099, 700), 779},
      {"no reminders, the default window: as designed", empty(230, 1099, 405), 635},
      {"no reminders, maximized: the list its designed 444, the calendar the rest",
       empty(230, 1909, 405), 1445},
      {"no reminders, 1024 wide with long names: the list keeps its headings",
       empty(343, 1013, 405), 713},
      {"no reminders, the user's wider calendar beside the headings", empty(230, 1099, 700), 799},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RemindersLayout::SplitterPosition(c.room), c.position);
  }
}

TEST(RemindersLayout, theCalendarKeepsItsLeastBeforeTheListAtEveryWindowWidth) {
  using RemindersLayout::Room;
  // The demo's list: 465 for its dates, amounts, states and the descriptions' heading, 600 for
  // every text whole; the calendar from 230, the list to 11 before the window's right edge.
  const auto at = [](int windowWidth) {
    return Room{230, windowWidth - 11, 20, RemindersLayout::kDesignedCalendarWidth,
                RemindersLayout::kLeastCalendarWidth, 465, 600};
  };
  const struct {
    int windowWidth;
    int position;   // the bar's left edge
    int listLeast;  // the least the bar leaves the list
  } cases[] = {
      // 559 for both: the calendar its 300, the list the 259 left (it scrolls sideways).
      {820, 530, 259},
      {900, 530, 339},
      {1024, 530, 463},
      // 849: the list its least, the calendar the 384 left.
      {1110, 614, 465},
      // 1019: the list its whole 600, the calendar the 419 left.
      {1280, 649, 465},
      {1366, 735, 465},
      {1600, 969, 465},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.windowWidth);
    const Room room = at(c.windowWidth);
    EXPECT_EQ(RemindersLayout::SplitterPosition(room), c.position);
    EXPECT_EQ(RemindersLayout::ListLeastBeside(room), c.listLeast);
    // The bar held by the list's least still leaves the calendar its own.
    const int farthest = room.listRight - room.splitterWidth - RemindersLayout::ListLeastBeside(room);
    EXPECT_GE(std::min(RemindersLayout::SplitterPosition(room), farthest) - room.calendarLeft,
              RemindersLayout::kLeastCalendarWidth);
  }
}

}  // namespace

namespace {

TEST(RemindersLayout, theDescriptionsTakeTheRoomTheDatesAmountsAndStatesLeave) {
  // The demo's list: dates 125 (a check beside them), descriptions 141 with a heading of 86,
  // amounts 106 (heading 61, "A…" 30) and states 145 ("Past due 14 days", heading 52), none
  // sized by the user.
  const auto rooms = [](bool amounts) {
    UI::ColumnsAsTheyStand now;
    now.designed = {130, 86, 110, 150};
    now.hidden = {false, false, false, false};
    now.chosen = {false, false, false, false};
    now.needs = {{0, 125}, {1, 141}, {2, amounts ? 106 : 61}, {3, 145}};
    now.headings = {{0, 52}, {1, 86}, {2, 61}, {3, 52}};
    if (!amounts) now.empty = {2};
    return UI::ColumnRooms(RemindersLayout::ListColumnRoles(52, 30), now);
  };
  const struct {
    const char* name;
    bool amounts;
    int available;
    QList<int> widths;
  } cases[] = {
      {"room for every text: exactly their needs", true, 517, {125, 141, 106, 145}},
      {"the spare is the descriptions', never the states'", true, 700, {125, 324, 106, 145}},
      // 231 for the texts: the descriptions whole (141), the states the 90 left.
      {"short of room: the states give first", true, 462, {125, 141, 106, 90}},
      // 169: the states at their heading, the descriptions the 117 left.
      {"narrower: the states at their heading, then the descriptions give",
       true,
       400,
       {125, 117, 106, 52}},
      // 154: the headings, the descriptions the 16 left and the empty amounts' 31 beyond "A…".
      {"no amounts: their room is the descriptions'", false, 340, {125, 133, 30, 52}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UI::GiveTextsTheRest(rooms(c.amounts), c.available), c.widths);
  }
}

}  // namespace
