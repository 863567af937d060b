// The inline editor's placement over a register row and its fields over the register's
// columns, as a pure function of the list's geometry, the column map and the text size, so
// it is the same on every run and testable without a window.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <array>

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

struct InlineListGeometry {
  QPoint origin;  // the list's top-left in the coordinates of the editor's frame
  int width = 0;  // the list's width and height
  int height = 0;
  bool border = false;
  int rowHeight = 20;
  int scrollPosition = 0;  // the first visible row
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

// The sideways scroll that brings [left, left + width) into a room `room` wide, `left` being
// measured in the room at scroll `scrollX`: it moves as little as it can, and a span wider
// than the room shows its start.
int SidewaysScrollToShow(int scrollX, int left, int width, int room);

// The column map from the preferences.
InlineColumnMap InlineColumnMapFromPreferences();

}  // namespace Transactions
