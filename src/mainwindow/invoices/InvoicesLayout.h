// Where the invoices page's splitter stands, as a function of the page's room: the list keeps
// the width the user dragged it to (else its designed width, or wider as far as its customers
// read whole) while both sides have their least; the preview's least is its output buttons and
// toolbar, the list's its dates, amounts, states and customers' heading. Short of either, the other
// gives what it has beyond its own; where neither can give, the preview keeps its output buttons
// (their captions at their least), then the list its customers' first letters, then the preview its
// least, and the list scrolls sideways. A preview that has to take more rows for its buttons keeps
// only what they need in those rows.
#pragma once

#include "ui/FigureWidths.h"

namespace InvoicesLayout {

// The list's columns as the no-cut rule sees them, as the reminders list's: the dates, amounts
// and states exactly as wide as their widest texts (a state says what is owed and when, as a
// figure does), the customers everything else. Short of room for the figures, the customers
// keep `customersFirstLetters` (RemindersLayout::FirstLettersWidth) and the list scrolls
// sideways to the rest, as the room the preview leaves at its buttons' least may make it.
enum ListColumn { kDateColumn = 0, kCustomerColumn = 1, kAmountColumn = 2, kStatusColumn = 3 };
UI::ColumnRoles ListColumnRoles(int customersFirstLetters = 0);

// The page's room, in the splitter's parent's coordinates.
struct Room {
  int previewLeft = 0;  // the preview's left edge
  int previewGap = 0;   // between the preview's right edge and the bar
  int listRight = 0;    // the list's right edge
  int splitterWidth = 0;
  int listWanted = 0;   // the user's width, else the designed one
  bool dragged = false;  // listWanted is the user's
  int previewLeast = 0;
  int listLeast = 0;
  // The list with every customer whole, however long: one the user has not sized takes it
  // from the preview's room beyond the preview's least (a long name cut beside a preview's
  // blank is room not given).
  int listWhole = 0;
  // The list's dates, amounts and states whole and its customers' first letters: kept before
  // the preview keeps its least (a customer of "…" alone says nothing).
  int listFirstLetters = 0;
  // The preview's output buttons with their captions at their least ("P…") beside its toolbar
  // at its least, or under it where the preview has the height for a row of their own: kept
  // before the list's first letters, so that no button leaves its row.
  int previewButtonsLeast = 0;
  // The preview's least with every caption whole in the rows its height leaves (the toolbar's
  // least alone on the top row while an invoice shows, the buttons in rows under it), 0 where it
  // has no height for them: where the list's first letters leave the preview no room for one
  // row, its room beyond this is the list's (a preview in rows holds nothing in it).
  int previewInRowsLeast = 0;
  // The same with the toolbar's page count ("1 of 1") while an invoice shows (0: none shows): a
  // preview in rows that reads it keeps its room, one that cannot holds nothing beyond its rows'
  // least (the room would only widen the arrows).
  int previewInRowsPageCount = 0;
};

// The preview's least in one row leaves the list under its first letters, so it takes its rows,
// and what the list's first letters leave it is short of its toolbar's page count: its room
// beyond its rows' least is the list's.
bool PreviewInRows(const Room& room);

// The designed list, frame included.
inline constexpr int kDesignedListWidth = 444;

// The splitter's left edge.
int SplitterPosition(const Room& room);

// What is kept of the split across starts: the width the user dragged the list to, the list
// being the pane that keeps its width as the window or the sidebar changes (a bar restored at
// the same x in a window of another width, or beside another sidebar, gave the list a width the
// user never chose). A split the program chose is chosen again: unset (Preferences::kUnsetGeometry).
long long ListWidthToStore(bool dragged, int listWidth);
// The list's wanted width at a start from what was stored: the user's, else the designed one
// (unset, or nothing a list can be).
int ListWidthWanted(long long stored);

}  // namespace InvoicesLayout
