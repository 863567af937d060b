// Where the transaction form window opens when no place of its own is kept: over the rows of
// the register it was opened from, so the sidebar's names and balances beside them stay in
// sight while the entry is typed. Centred over the owner (or the screen) a 651-wide form covered
// the balance column of a sidebar on a 1024-wide screen.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <optional>

namespace Transactions {

// The frame's top left of a form `size` large within `border` on `available`: centred over
// `rows` (the register's rows on the screen) when given, else over `owner`, else on the area;
// kept right of the rows' left edge wherever its owner and the area leave it the room, within
// its owner's frame where it fits there (it never stands past the window it belongs to), and
// wholly on the area, its title bar in sight when it is larger.
inline QPoint FormPlace(const QSize& size, const QMargins& border, const QRect& available,
                        const std::optional<QRect>& rows, const std::optional<QRect>& owner) {
  QRect frame(QPoint(0, 0), size.grownBy(border));
  frame.moveCenter(rows ? rows->center() : owner ? owner->center() : available.center());
  // What lies left of the rows is what the user reads beside them.
  const int rightmost = owner ? std::min(owner->right(), available.right()) : available.right();
  if (rows && frame.left() < rows->left() && rows->left() + frame.width() - 1 <= rightmost)
    frame.moveLeft(rows->left());
  if (owner) {
    // Over a small owner the rows' centre would put the form past its edge.
    if (frame.width() <= owner->width()) {
      if (frame.right() > owner->right()) frame.moveRight(owner->right());
      if (frame.left() < owner->left()) frame.moveLeft(owner->left());
    } else {
      frame.moveLeft(owner->center().x() - frame.width() / 2);
    }
    if (frame.height() <= owner->height()) {
      if (frame.bottom() > owner->bottom()) frame.moveBottom(owner->bottom());
      if (frame.top() < owner->top()) frame.moveTop(owner->top());
    } else {
      frame.moveTop(owner->center().y() - frame.height() / 2);
    }
  }
  if (frame.right() > available.right()) frame.moveRight(available.right());
  if (frame.bottom() > available.bottom()) frame.moveBottom(available.bottom());
  if (frame.left() < available.left()) frame.moveLeft(available.left());
  if (frame.top() < available.top()) frame.moveTop(available.top());
  return frame.topLeft();
}

}  // namespace Transactions
