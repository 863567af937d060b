// Where the transaction form window opens when no place of its own is kept: centred on the
// window it was opened from, as every window opened from another is.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace Transactions {

// The frame's top left of a form `size` large within `border` on `available`: centred on
// `owner`'s frame (none: on the area), and wholly on the area, its title bar in sight when it is
// larger.
inline QPoint FormPlace(const QSize& size, const QMargins& border, const QRect& available,
                        const std::optional<QRect>& owner) {
  QRect frame(QPoint(0, 0), size.grownBy(border));
  frame.moveCenter(owner ? owner->center() : available.center());
  if (frame.right() > available.right()) frame.moveRight(available.right());
  if (frame.bottom() > available.bottom()) frame.moveBottom(available.bottom());
  if (frame.left() < available.left()) frame.moveLeft(available.left());
  if (frame.top() < available.top()) frame.moveTop(available.top());
  return frame.topLeft();
}

// Whether the form's place at its close (`closedAt`) is kept for the next form: where it opened
// at a place kept from before (`placeKept`), where nothing placed it (`openedAt` none), or where
// the user moved it from where it opened. A form left where it was centred keeps nothing: its
// corner would place the next form, taller or over an owner elsewhere, off its owner's centre.
inline bool KeepsPlace(bool placeKept, const std::optional<QPoint>& openedAt,
                       const QPoint& closedAt) {
  return placeKept || !openedAt || *openedAt != closedAt;
}

}  // namespace Transactions
