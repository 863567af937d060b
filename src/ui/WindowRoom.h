// A window's own room on its screen: a window that lists texts grows for them while the screen
// has room.
#pragma once

class CustomListBox;
class QWidget;

namespace UI {

// The window's width for its list's texts: `now` wide, its list's columns `listRoom` wide and
// `columnsNeed` wide with every text whole, it grows by what they lack, up to `screenRoom`; it
// never shrinks.
int WindowWidthForColumns(int now, int listRoom, int columnsNeed, int screenRoom);

// The left of a window's own area `width` wide, now at `x`, whose frame is `frame` wider, `left`
// of that on its left as the window manager last reported it: where it is, or moved left as
// far as its frame would pass the right edge of the screen's `room`, never so far that the
// frame passes its left edge. A frame not yet reported as parted (all or none of it on the left)
// is taken as even on both sides.
int WindowLeftOnScreen(int x, int width, int frame, int left, int roomLeft, int roomWidth);

// Where a window at `x`, `now` wide, stands once widened to `wanted`: its centre kept, so that
// one opened over its owner stays over it, then on the screen as WindowLeftOnScreen puts it.
int WidenedWindowLeft(int x, int now, int wanted, int frame, int left, int roomLeft,
                      int roomWidth);

// The width the window manager adds to the window (before it has, that of a window beside it).
int FrameAllowance(const QWidget& window);
// The room of the list's columns once it has laid out its rows.
int ColumnsRoom(const CustomListBox& list);
// What the list's columns need together with every text whole (a width the user dragged, and a
// check box's, as they stand).
int ColumnsNeed(const CustomListBox& list);

// Widens the window for every text of its list within its screen, moved left when it would
// pass the screen's right edge. `widthSet` is the width the window opened with or last
// widened to: once the user has resized it, or while it is maximized, it keeps its width.
void WidenForColumns(QWidget& window, const CustomListBox& list, int& widthSet);

// The same for a list whose columns need `need` together as its owner measured them (button
// columns whose captions are drawn, not held in cells). The width it opened with is the first
// one this saw.
void WidenForNeed(QWidget& window, const CustomListBox& list, int need);

}  // namespace UI
