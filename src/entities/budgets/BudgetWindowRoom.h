// The budget editor's least size, as a function of what its controls measure: every row of its
// form whole at the design's places and gaps, and its list showing a few rows under its
// headings. The window only measures and applies it.
#pragma once

#include <QSize>
#include <algorithm>

namespace Budgets::EditorRoom {

// The design's places, in points of the window's inside.
inline constexpr int kDesignWidth = 919;
inline constexpr int kDesignHeight = 810;
inline constexpr int kMargin = 20;  // the form's left, right and bottom margin
inline constexpr int kGap = 12;     // between two controls of a row
// The top row ends in the separate-months box, which keeps to the left.
inline constexpr int kSeparateLeft = 531;
inline constexpr int kSeparateWidth = 239;
// Over the list: its caption at the left margin, two buttons of a fixed width at the right one.
inline constexpr int kButtonWidth = 161;
// Under the list: the rollover date ends at 291 from the left; the unbudgeted caption, right
// aligned, ends a gap before its field at the right margin.
inline constexpr int kDateRight = 291;
inline constexpr int kUnbudgetedFieldWidth = 110;
// The totals stand centred a margin inside their box, which stands at the margins.
inline constexpr int kTotalsInset = 20;
// The foot: the help button from the left margin, the buttons' bar at the right one.
inline constexpr int kHelpRight = 54;
// The list is the one part that gives height: 407 at the design, everything else fixed.
inline constexpr int kListDesignHeight = 407;
// The rows the list keeps in sight: a folder's heading and three of its categories. An owner
// of 820x575 leaves the list 172 points, five rows at the largest text size under the headings
// and the sideways bar; one fewer keeps the least within that owner with a row to spare for a
// taller system font.
inline constexpr int kLeastRows = 4;

struct Measures {
  int separate = 0;           // the separate-months box with its caption whole
  int amountsCaption = 0;     // "Budget amounts:"
  int unbudgetedCaption = 0;  // "Unbudgeted expenses:"
  int totals = 0;             // the widest of the three totals in their size
  int footButtons = 0;        // the bar of Cancel and Save
  int listFrame = 0;          // the list's frame, top and bottom together
  int listHeader = 0;         // its headings' row
  int listRow = 0;            // one row, all of the same height
  int sidewaysBar = 0;        // the bar the twelve months may need
};

// The separate-months box as wide as its caption needs, never below the design's.
inline int SeparateWidth(const Measures& m) { return std::max(kSeparateWidth, m.separate); }

inline int LeastWidth(const Measures& m) {
  return std::max({kSeparateLeft + SeparateWidth(m) + kMargin,
                   kMargin + m.amountsCaption + kGap + kButtonWidth + kGap + kButtonWidth + kMargin,
                   kDateRight + kGap + m.unbudgetedCaption + kGap + kUnbudgetedFieldWidth + kMargin,
                   2 * (kMargin + kTotalsInset) + m.totals,
                   kHelpRight + kGap + m.footButtons + kMargin});
}

// The list's least: its headings, kLeastRows rows whole, and the sideways bar counted, so a
// twelve-month grid keeps them too.
inline int ListLeastHeight(const Measures& m) {
  return m.listFrame + m.listHeader + m.sidewaysBar + kLeastRows * m.listRow;
}

inline int LeastHeight(const Measures& m) {
  return kDesignHeight - kListDesignHeight + ListLeastHeight(m);
}

// The least applied to the window: where the screen's free room (its area less the window's
// frame) is smaller, the room wins, so the window still fits a screen of 820x600.
inline QSize Least(const Measures& m, const QSize& screenRoom) {
  QSize least(LeastWidth(m), LeastHeight(m));
  if (screenRoom.isValid() && !screenRoom.isEmpty()) least = least.boundedTo(screenRoom);
  return least;
}

}  // namespace Budgets::EditorRoom
