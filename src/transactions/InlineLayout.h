// The inline editor's placement over a register row and its fields over the register's
// columns, as a pure function of the list's geometry, the column map and the text size, so
// it is the same on every run and testable without a window.
#pragma once

#include <QFont>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <optional>

#include "ui/register/RegisterColumnTable.h"

namespace Transactions {

// The editor's controls that the layout places.
enum class InlineField {
  Date,
  Number,
  Payee,
  Memo,
  Tags,
  Withdrawal,
  Deposit,
  Category,
  Balance,
  Cleared,
  ClrBalance,
  SplitButton,
  Account,
  AccountLabel,
  Rate,
  RateLabel,
  Reconciled,
  Count
};
constexpr int kInlineFieldCount = int(InlineField::Count);

// Where the editor's strip lies in the list: over the row it edits, or, for a new entry, beside
// the rows: after the last one (the list in ascending order) or before the first (descending),
// in room the list keeps for it so that no row is hidden under it.
enum class InlineStrip { OverRow, AfterLastRow, BeforeFirstRow };

struct InlineListGeometry {
  QPoint origin;  // the list's top-left in the coordinates of the editor's frame
  int width = 0;  // the list's width and height
  int height = 0;
  bool border = false;
  int rowHeight = 20;
  int scrollPosition = 0;  // the first visible row
  int scrollOffset = -1;   // the rows' scroll in points (-1: scrollPosition rows)
  bool wholeRows = false;  // the list scrolls to whole rows only (WholeRowScroll)
  int rowCount = 0;
  InlineStrip strip = InlineStrip::OverRow;
  // The entry was shown and is closed now (a layout the list's columns ask for afterwards).
  bool entryClosed = false;
  // The room the list keeps above and below its rows (InlineRowsRoomFor), as it stands.
  int roomAbove = 0, roomBelow = 0;
  // The date field's least width: its locale's widest date whole (0: none asked).
  int dateLeast = 0;
  int headerHeight = 0;
  int horizontalScrollbarHeight = 0;
  int verticalScrollbarWidth = 0;
  int rowsOnScreen = 0;
  QList<int> columnWidths;  // actual widths, one per list column
  // Each column's left as the header shows it, the sideways scroll taken off; empty: the
  // columns side by side from 0.
  QList<int> columnLefts;
};

// The list column of each register field (withdrawal and deposit already switched when the
// preference asks): the register's own columns.
using InlineColumnMap = UI::RegisterColumns;

struct InlineControlPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int tabIndex = -1;  // -1: the layout gives none and the control keeps its own
};

struct InlineLayoutResult {
  bool deferred = false;  // the never-placed editor's row is off screen: nothing changes
  QRect frame;            // the editor over its row
  std::array<InlineControlPlace, kInlineFieldCount> places{};
  int tagSuggestionHeight = 0;
  int popupMaxRows = 9;
  bool popupSmallFont = false;
  int buttonBarTab = 0, addMoreTab = 0, cancelTab = 0;
  const InlineControlPlace& at(InlineField f) const { return places[size_t(f)]; }
};

// Heights of the controls as the form gives them.
struct InlineControlHeights {
  int date = 23, field = 22, tags = 25, label = 20, splitButton = 22;
};

// placedBefore: the editor has been placed once (it is more than 1 x 1).
InlineLayoutResult LayoutInlineEditor(const InlineListGeometry& list, const InlineColumnMap& map,
                                      int coveredRow, int textSize, bool placedBefore,
                                      const InlineControlHeights& heights = {});

// The editor's frame alone (steps of placement over the row and clamping to the list).
QRect InlineEditorFrame(const InlineListGeometry& list, int coveredRow);

// The room a list keeps beyond its rows for a new entry's strip: the strip's height below the
// last row when the rows and the strip do not fit the list together (so scrolling to the end
// shows the last row just above the strip), or above the first row for a strip before it; none
// for a strip over a row. Read from the list's height without any room.
struct InlineRowsRoom {
  int above = 0, below = 0;
  bool operator==(const InlineRowsRoom&) const = default;
};
InlineRowsRoom InlineRowsRoomFor(const InlineListGeometry& list);
// The rows' scroll, in points, as a new entry's strip opens beside them with its room kept
// (InlineRowsRoomFor): the list's end for a strip after the last row (its whole-row end for a
// list that scrolls by whole rows), so the rows it would cover stand just above it; the start
// for one before the first row; nothing for an edit, which leaves the scroll as it is.
std::optional<int> InlineEntryScroll(const InlineListGeometry& list);
// The strip's height: three rows, less the lines it shares with the rows beside it.
int InlineStripHeight(const InlineListGeometry& list, int coveredRow);

// The sideways scroll that brings [left, left + width) into a room `room` wide, `left` being
// measured in the room at scroll `scrollX`: it moves as little as it can, and a span wider
// than the room shows its start.
int SidewaysScrollToShow(int scrollX, int left, int width, int room);

// The strip's foot: the record buttons' bar at the strip's lower right, help at its left, and
// the see-through button on the buttons' line just left of them, where it covers no field
// whatever the columns under the strip (on the first line it would stand over the last one).
struct InlineFootInput {
  QSize frame;       // the strip's
  QSize bar;         // the record buttons' bar
  QRect barButtons;  // the bar's buttons together, in the bar
  QSize help, eye;
};
struct InlineFootPlaces {
  QRect bar, help, eye;  // in the strip
};
InlineFootPlaces PlaceInlineFoot(const InlineFootInput& in);

// The font every field of the strip draws in: the list's own at the size its rows draw in
// (`paintedSize` points, 0: the list's font as it is), so a typed entry reads as the rows beside
// it.
QFont InlineFieldFont(const QFont& listFont, int paintedSize);
// A field's height on the strip's lines: the form's, grown to hold a line of its font while the
// strip (three rows) keeps both lines and the second's caption above the record buttons.
int InlineFieldHeight(int formHeight, int fontLineHeight, int rowHeight);

// The column map from the preferences.
InlineColumnMap InlineColumnMapFromPreferences();

}  // namespace Transactions
