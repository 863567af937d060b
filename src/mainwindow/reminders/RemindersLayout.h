// Where the reminders page's splitter stands, as a function of the page's room: the list's
// figures and marks (its dates, amounts and due states) whole and its descriptions' heading,
// and the calendar's month title, day numbers and weekdays' short names whole, come first; then
// the calendar's events to their words' first letters (CalendarLeast); then the list's texts
// read whole where the page has room, the calendar giving way for them down to its least; the
// calendar takes what is left beyond them. A width the user dragged the calendar to stays so,
// in a wider window too, as far as the list keeps its least, and never under the calendar's
// least: a drag stops there. Narrower than both leasts, the calendar keeps its own and the list
// scrolls sideways.
#pragma once

#include <QStringList>
#include <functional>

#include "ui/FigureWidths.h"

namespace RemindersLayout {

// The least width of one of the calendar's day columns that still reads: every weekday's name
// in the form given (the locale's short one) whole, as the calendar fits its names (2 points
// either side, commas left out), and every word of every event's title to its first two
// letters and "…", a word of two letters or fewer whole, in the box an event takes in its day
// (2 points in from the day's edges, its text 2 more from its left and 1 from its right). A day
// narrower shows "L… a… L…" for "Loyer appartement Lyon" and one letter a weekday.
using TextAdvance = std::function<int(const QString&)>;
int CalendarColumnLeast(const QStringList& weekdays, const TextAdvance& weekdayAdvance,
                        const QStringList& titles, const TextAdvance& eventAdvance);

// The calendar's least beside the list: where it holds what it shows (`readable`: its events'
// words to their first letters), unless the list's least (`besideList`: what that leaves the
// calendar; negative: no list) needs some of it, which the calendar gives down to its month
// title, day numbers and short weekday names whole (`whole`), no further.
int CalendarLeast(int whole, int readable, int besideList);

// The list's columns as the no-cut rule sees them: the dates, amounts and due states exactly as
// wide as their widest texts (a state says what is owed and when, as a figure does), the
// descriptions everything else. Amounts none of the rows has give their room down to
// `amountShortHeading` (the heading's first letter and "…"). Short of room for the figures,
// the descriptions keep `descriptionsFirstLetters` (FirstLettersWidth) and the list scrolls
// sideways to the rest: a description of "…" alone says nothing.
enum ListColumn { kDateColumn = 0, kDescriptionColumn = 1, kAmountColumn = 2, kStatusColumn = 3 };
UI::ColumnRoles ListColumnRoles(int amountShortHeading, int descriptionsFirstLetters = 0);

// The width a text column of a page's list takes for its texts' first three letters and "…"
// (its heading's first letter and "…" at least), in the font the list draws them in: what the
// reminders' descriptions and the invoices' customers keep beside whole figures.
int FirstLettersWidth(const CustomListBox& list, int column);

// The page's room, in the splitter's parent's coordinates.
struct Room {
  int calendarLeft = 0;    // the calendar's left edge
  int listRight = 0;       // the list's right edge
  int splitterWidth = 0;
  int calendarChosen = 0;  // the width the user dragged the calendar to (0: none)
  int calendarLeast = 0;   // what it must read (CalendarLeast)
  int listLeast = 0;       // the list's figures and marks whole and its descriptions' heading
  int listWhole = 0;       // every text of the list whole
  // Without a row the list has no texts to size it by: it stands at its designed width (its
  // headings alone would squeeze it beside a wide calendar).
  bool listHasRows = true;
};

// The designed calendar, and the least the splitter keeps for it whatever it shows.
inline constexpr int kDesignedCalendarWidth = 405;
inline constexpr int kSplitterLeastCalendarWidth = 110;
// The designed list, frame included.
inline constexpr int kDesignedListWidth = 444;

// The splitter's left edge.
int SplitterPosition(const Room& room);

// The nearest the bar comes to the calendar's left, a drag's too: the calendar at its least.
int NearestPosition(const Room& room);

// The least the list keeps beside the calendar (the bar's farthest right): its own least while
// the calendar keeps its least beside it, else what the calendar's least leaves it.
int ListLeastBeside(const Room& room);

// What the page needs in its panel (`panel` wide now, the panes as `room` has them) while the
// sidebar's bar is dragged: the calendar its month title, day numbers and short weekday names
// (`calendarWhole`), the list its dates, amounts and states whole beside its descriptions' first
// letters (`listFirstLetters`). The list gives way first, down to that; the calendar's least
// under what it reads is the list's to take.
int SidebarDragLeast(const Room& room, int panel, int calendarWhole, int listFirstLetters);

// What is kept of a drag across starts: the width the user dragged the calendar to, as the user
// left it (a narrower window only held it narrower); a split the program chose is chosen again:
// unset (Preferences::kUnsetGeometry).
long long CalendarWidthToStore(bool dragged, int calendarChosen);
// The calendar's chosen width at a start from what was stored: 0 (none) for unset, or for
// nothing a calendar can be.
int CalendarChosenFromStored(long long stored);

}  // namespace RemindersLayout
