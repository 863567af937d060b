// The bank-connection setup window's room, as functions of what the window measures: the least
// width it can be sized to, where the buttons of its foot stand at a width, and how wide its
// list's button columns are for the rows shown. The window only measures and places.
#pragma once

#include <QList>
#include <functional>
#include <map>

namespace CWConnect::SetupRoom {

// The design's places, in the window's own points: the list from its left to its right margin;
// the foot from the help button's left, Reset connections one gap right of it, Add connection
// at the right margin.
inline constexpr int kListLeft = 302;
inline constexpr int kListRightMargin = 15;
inline constexpr int kFootLeft = 292;
inline constexpr int kFootRightMargin = 20;
inline constexpr int kFootGap = 12;
inline constexpr int kDesignResetWidth = 200;
inline constexpr int kDesignAddWidth = 280;

// A button of the foot: its caption and what its face takes beside the caption.
struct Button {
  int caption = 0;
  int ends = 0;
  int need() const { return caption + ends; }
};

struct Measures {
  int help = 34;  // the help button, which keeps its size
  Button reset;
  Button add;
  // The list's frame and the vertical bar it keeps room for.
  int listFrame = 0;
  // What each column's heading needs (the blank ones too), the list's columns in order.
  QList<int> headings;
};

// The least width: the foot's buttons with their captions whole, a gap apart, and the list with
// every heading whole while no row widens a button column. So small a least fits a screen of
// 820 points with its frame, where the design's 850 ran past its edge.
int LeastWidth(const Measures& m);

struct Foot {
  int resetLeft = 0, resetWidth = 0;
  int addLeft = 0, addWidth = 0;
};

// The foot at a window width: the design's widths while they fit a gap apart; narrower, what
// each button's design holds beyond its caption gives way (the shared row rule), never its
// caption. Add connection keeps to the right margin.
Foot FootAt(const Measures& m, int windowWidth);

// The button columns' widths for rows each linked or not (`linked`, one per row): a column is
// as wide as the widest caption a row shows in it (`caption` of the column and the row's link),
// and no narrower than its blank heading (`headings`); one no row uses, every one of them with
// no rows at all, is its blank heading, so the room goes to the names and their headings.
std::map<int, int> ButtonColumnWidths(const QList<int>& headings, const QList<bool>& linked,
                                      const std::function<int(int column, bool linked)>& caption);

}  // namespace CWConnect::SetupRoom
