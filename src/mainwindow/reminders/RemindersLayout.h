// Where the reminders page's splitter stands, as a function of the page's room: the calendar
// keeps its room (the width the user dragged it to, else its designed width) whatever width
// the window passes through, and the list beside it takes the rest up to what its texts need
// whole; the calendar takes what is left beyond that. Only where the list would lose its
// dates, amounts, states and its descriptions' heading does the calendar give way, down to the
// least that shows its month title and its seven days' numbers whole; narrower still, the list
// gives and scrolls sideways.
#pragma once

#include "ui/FigureWidths.h"

namespace RemindersLayout {

// The list's columns as the no-cut rule sees them: the dates and amounts exactly as wide as their
// widest texts, the descriptions everything else; the states read whole where the descriptions
// leave the room, and give theirs down to their heading (`statusHeading` wide) before a
// description is cut (a state never takes spare room). Amounts none of the rows has give their
// room down to `amountShortHeading` (the heading's first letter and "…").
enum ListColumn { kDateColumn = 0, kDescriptionColumn = 1, kAmountColumn = 2, kStatusColumn = 3 };
UI::ColumnRoles ListColumnRoles(int statusHeading, int amountShortHeading);

// The page's room, in the splitter's parent's coordinates.
struct Room {
  int calendarLeft = 0;    // the calendar's left edge
  int listRight = 0;       // the list's right edge
  int splitterWidth = 0;
  int calendarWanted = 0;  // the user's width, else the designed one
  int calendarLeast = 0;
  int listLeast = 0;       // the list's figures whole and its descriptions' heading
  int listWhole = 0;       // every text of the list whole
  // Without a row the list has no texts to size it by: it stands at its designed width (its
  // headings alone would squeeze it beside a wide calendar).
  bool listHasRows = true;
};

// The designed calendar, and the least one that still shows a week's names and its title.
inline constexpr int kDesignedCalendarWidth = 405;
inline constexpr int kLeastCalendarWidth = 300;
// The designed list, frame included.
inline constexpr int kDesignedListWidth = 444;

// The splitter's left edge.
int SplitterPosition(const Room& room);

// The least the list keeps beside the calendar (the bar's farthest right): its own least while
// the calendar keeps its least beside it, else what the calendar's least leaves it.
int ListLeastBeside(const Room& room);

}  // namespace RemindersLayout
