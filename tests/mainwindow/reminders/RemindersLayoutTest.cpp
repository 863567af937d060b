// The reminders page's split, as a table over the rooms a user meets: the demo's list at
// 820×600, 1024×700, 1280×800, 1366×768 and maximized at 1920×1080, in English and in German
// (its wider dates), with fresh settings and with a calendar width an earlier run stored
// after the user dragged it; what a quit stores of a drag; and a list without reminders.
#include <gtest/gtest.h>

#include <algorithm>

#include "mainwindow/reminders/RemindersLayout.h"

namespace {

using RemindersLayout::Room;

// The page as those windows lay it out: the calendar from 10 in the page, the list to 11
// before the window's right edge less the page's left, a 20-point bar, the calendar's least
// 241 (September's title between its arrows). The demo's list needs 408 for its dates, amounts,
// states and descriptions' heading and 463 for every text whole in English; 428 and 483 with
// German dates.
constexpr int kListRight[] = {561, 779, 955, 1041, 1595};  // 820, 1024, 1280, 1366, 1920
constexpr int kCalendarLeast = 241;

Room room(int listRight, int chosen, bool german) {
  return Room{10, listRight, 20, chosen, kCalendarLeast, german ? 428 : 408, german ? 483 : 463};
}

TEST(RemindersLayout, theCalendarGivesWayToTheListsWholeTextsDownToItsLeast) {
  const struct {
    const char* name;
    bool german;
    int chosen;        // the calendar width the user dragged to (0: none)
    int positions[5];  // the bar's left edge at 820, 1024, 1280, 1366 and 1920 wide
  } cases[] = {
      // 531, 749, 925, 1011 and 1565 for both: the list its whole 463 where that leaves the
      // calendar its 241, the calendar the rest (286, 462, 548, 1102); at 820 the calendar its
      // least and the list the 290 left.
      {"English, fresh settings", false, 0, {251, 296, 472, 558, 1112}},
      // The whole 483: the calendar 266, 442, 528 and 1082.
      {"German, fresh settings", true, 0, {251, 276, 452, 538, 1092}},
      // The user's 460 beside the list's least 408: 341 at 1024 (749 - 408); in the wider
      // windows the user's 460, the list the rest.
      {"English, a dragged calendar stored", false, 460, {251, 351, 470, 470, 470}},
      // Beside the least 428: 321 at 1024, the user's 460 from 1280 (there the list 465, its
      // texts but the longest description whole).
      {"German, a dragged calendar stored", true, 460, {251, 331, 470, 470, 470}},
      // Dragged to 600 at 1366: 1024 and 1280 keep the list its least (341, 517), the window
      // grown back gives it the user's 600 again, maximized too.
      {"English, dragged to 600", false, 600, {251, 351, 527, 610, 610}},
      // A drag under the calendar's least holds it at its least.
      {"English, dragged under the calendar's least", false, 150, {251, 251, 251, 251, 251}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int size = 0; size < 5; ++size) {
      SCOPED_TRACE(kListRight[size]);
      const Room r = room(kListRight[size], c.chosen, c.german);
      const int at = RemindersLayout::SplitterPosition(r);
      EXPECT_EQ(at, c.positions[size]);
      // Never narrower than its least, and the bar held by the list's least leaves it that.
      EXPECT_GE(at - r.calendarLeft, kCalendarLeast);
      const int farthest = r.listRight - r.splitterWidth - RemindersLayout::ListLeastBeside(r);
      EXPECT_GE(farthest - r.calendarLeft, kCalendarLeast);
    }
  }
  // What the bar leaves the list at most narrowed: its least, or at 820 what the calendar's
  // least leaves (531 - 241).
  EXPECT_EQ(RemindersLayout::ListLeastBeside(room(561, 0, false)), 290);
  EXPECT_EQ(RemindersLayout::ListLeastBeside(room(779, 0, true)), 428);
}

// A drag across a quit and a start: what the quit stores of the drag (the user's width, whatever
// the window held it to; nothing for a split the program chose), and where the bar stands at the
// next start in each window from it. A damaged figure is no drag.
TEST(RemindersLayout, aDragStoredAtTheQuitComesBackAtTheNextStartAndGivesWayAsBefore) {
  constexpr long long kUnset = -999999999;
  const struct {
    const char* name;
    bool dragged;
    int chosen;  // the calendar's width the user dragged to in the run that quit
    long long stored;
    int positions[5];  // the bar's left edge at 820, 1024, 1280, 1366 and 1920 wide
  } cases[] = {
      {"no drag", false, 0, kUnset, {251, 296, 472, 558, 1112}},
      {"the program's width is none of the user's", false, 460, kUnset, {251, 296, 472, 558, 1112}},
      // 460 beside the list's least 408: 341 at 1024 (749 - 408), the user's from 1280 on.
      {"dragged to 460", true, 460, 460, {251, 351, 470, 470, 470}},
      // Dragged at 1366 and quit at 820, where it stood at 241: the 600 comes back as it grows.
      {"dragged to 600, quit at 820", true, 600, 600, {251, 351, 527, 610, 610}},
      {"a drag under the calendar's least", true, 150, 150, {251, 251, 251, 251, 251}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const long long stored = RemindersLayout::CalendarWidthToStore(c.dragged, c.chosen);
    EXPECT_EQ(stored, c.stored);
    const int chosen = RemindersLayout::CalendarChosenFromStored(stored);
    for (int size = 0; size < 5; ++size) {
      SCOPED_TRACE(kListRight[size]);
      EXPECT_EQ(RemindersLayout::SplitterPosition(room(kListRight[size], chosen, false)),
                c.positions[size]);
    }
  }
  for (const long long damaged : {0LL, -5LL, 1LL << 20, 1LL << 40})
    EXPECT_EQ(RemindersLayout::CalendarChosenFromStored(damaged), 0) << damaged;
}

TEST(RemindersLayout, aListWithoutRemindersStandsAtItsDesignedWidth) {
  // Its headings alone (280) are both its least and its whole texts.
  const auto empty = [](int listRight) {
    return Room{10, listRight, 20, 0, kCalendarLeast, 280, 280, false};
  };
  const struct {
    int listRight;
    int position;
  } cases[] = {
      {561, 251},    // 531: the calendar its least, the list the 290 left
      {785, 321},    // the default window, 755: the list its 444, the calendar 311
      {1595, 1131},  // maximized, 1565: the calendar 1121
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.listRight);
    EXPECT_EQ(RemindersLayout::SplitterPosition(empty(c.listRight)), c.position);
  }
}

TEST(RemindersLayout, theDatesAmountsAndStatesReadWholeAndTheDescriptionsTakeWhatTheyLeave) {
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
    return UI::ColumnRooms(RemindersLayout::ListColumnRoles(30), now);
  };
  const struct {
    const char* name;
    bool amounts;
    int available;
    QList<int> widths;
  } cases[] = {
      {"room for every text: exactly their needs", true, 517, {125, 141, 106, 145}},
      {"the spare is the descriptions'", true, 700, {125, 324, 106, 145}},
      // 376 for the figures and states, whole: the descriptions the 86 left.
      {"short of room: the descriptions give, the states stay whole",
       true,
       462,
       {125, 86, 106, 145}},
      {"narrower: the descriptions take what is left", true, 400, {125, 24, 106, 145}},
      // 331 with the empty amounts' heading: the descriptions the 9 left and the 31 the amounts
      // give beyond "A…".
      {"no amounts: their room is the descriptions'", false, 340, {125, 40, 30, 145}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UI::GiveTextsTheRest(rooms(c.amounts), c.available), c.widths);
  }
}

// At 820×600 the calendar keeps its least, dragged wider or not, and leaves the list 290 (288
// inside its frame) beside figures of 376: the list scrolls sideways, and the descriptions keep
// their first three letters and "…" (47; "D…" 31) rather than "…" alone.
TEST(RemindersLayout, at820TheDescriptionsKeepTheirFirstLettersBesideTheCalendarsLeast) {
  UI::ColumnsAsTheyStand now;
  now.designed = {130, 86, 110, 150};
  now.hidden = {false, false, false, false};
  now.chosen = {false, false, false, false};
  now.needs = {{0, 125}, {1, 141}, {2, 106}, {3, 145}};
  now.headings = {{0, 52}, {1, 86}, {2, 61}, {3, 52}};
  now.shortHeadings = {{0, 30}, {1, 31}, {2, 30}, {3, 30}};
  now.cells = {{0, 125}, {1, 141}, {2, 106}, {3, 145}};
  now.scrollsSideways = true;
  for (const int chosen : {0, kCalendarLeast + 80}) {
    SCOPED_TRACE(chosen ? "dragged" : "not dragged");
    const int list = 561 - RemindersLayout::SplitterPosition(room(561, chosen, false)) - 20;
    EXPECT_EQ(list, 290);
    EXPECT_EQ(UI::GiveTextsTheRest(UI::ColumnRooms(RemindersLayout::ListColumnRoles(30, 47), now),
                                   list - 2),
              (QList<int>{125, 47, 106, 145}));
  }
}

// A day's column at the calendar's least holds every weekday's short name whole and every
// event's words to their first two letters and "…", whatever decides: the names, the widest
// word's start, a word of one letter, a letter with its accent as one. Widths by hand: 6
// points a character, 12 a "W", the names 2 points either side, an event's text 7 points
// inside its day.
TEST(RemindersLayout, aCalendarDayAtItsLeastReadsItsWeekdaysAndItsEventsFirstLetters) {
  const RemindersLayout::TextAdvance advance = [](const QString& text) {
    int width = 0;
    for (const QChar c : text) width += c == QLatin1Char('W') ? 12 : 6;
    return width;
  };
  const QStringList french = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
  const QStringList english = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  const struct {
    const char* what;
    QStringList weekdays;
    QStringList titles;
    int column;
  } cases[] = {
      {"no events: the short names (24 + 4)", french, {}, 28},
      {"a comma in a name is not drawn",
       {"So.,", "Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa."},
       {},
       22},
      // "Wed" 24 + 4; "Pa…", "da…" 18 + 7, "a" 6 + 7.
      {"events narrower than the names", english, {"Pay day", "a"}, 28},
      // "Lo…", "ap…", "Ly…": 18 + 7; the names 28.
      {"the names decide beside the events", french, {"Loyer appartement Lyon"}, 28},
      // "WW…": 30 + 7.
      {"the widest word's start decides", english, {"Pay day", "WWWW bill"}, 37},
      // A word of two letters reads whole: "WW" 24 + 7, no "…".
      {"a word of two letters whole", english, {"WW"}, 31},
      // "e" and its accent are one letter: "e\u0301t…" is 4 characters, 24 + 7.
      {"an accent stays on its letter", english, {QString::fromUtf8("e\xcc\x81tude")}, 31},
      // A no-break space holds "WW" and "WW" in one word: "WW…" 30 + 7, not "WW" 24 + 7.
      {"a no-break space holds its words together",
       english,
       {QStringLiteral("WW") + QChar(0x00A0) + QStringLiteral("WW")},
       37},
      {"blanks alone are no word", english, {"   "}, 28},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RemindersLayout::CalendarColumnLeast(c.weekdays, advance, c.titles, advance),
              c.column)
        << c.what;
}

// Beside the list the calendar keeps what it reads (its events' first letters) unless the
// list's least needs some of it; then it gives way down to its names whole, no further.
TEST(RemindersLayout, theCalendarGivesWayUnderWhatItReadsOnlyForTheListsLeast) {
  const struct {
    const char* what;
    int whole, readable, besideList, least;
  } cases[] = {
      {"no list to keep", 213, 275, -1, 275},
      {"room for both", 213, 275, 400, 275},
      {"the list's least needs 20 of it", 213, 275, 255, 255},
      {"the list needs more than it can give", 213, 275, 150, 213},
      {"its events narrower than its names", 226, 219, 500, 226},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RemindersLayout::CalendarLeast(c.whole, c.readable, c.besideList), c.least) << c.what;
}

// Beside a drag of the sidebar's bar the page needs its panel's room beside the panes, the
// calendar's names whole (no less than the splitter's least) and the list's figures beside its
// descriptions' first letters (never more than its least). The 1024 window's room: panes from
// 10 to 779 with the 20-point bar, 749, in a panel of 784.
TEST(RemindersLayout, aSidebarDragLeavesThePageItsCalendarsNamesAndItsListsFirstLetters) {
  const struct {
    const char* what;
    int panel, calendarWhole, listFirstLetters, least;
  } cases[] = {
      {"English", 784, 241, 380, 784 - 749 + 241 + 380},  // 656
      {"German dates", 784, 241, 400, 676},
      {"a calendar narrower than the splitter keeps", 784, 90, 380, 784 - 749 + 110 + 380},
      {"first letters wider than the heading", 784, 241, 420, 784 - 749 + 241 + 408},
      {"a panel with more room beside the panes", 820, 241, 380, 692},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RemindersLayout::SidebarDragLeast(room(kListRight[1], 0, false), c.panel,
                                                c.calendarWhole, c.listFirstLetters),
              c.least)
        << c.what;
}

}  // namespace
