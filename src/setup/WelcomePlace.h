// Where the welcome window stands when it takes the other face's size (the welcome page's
// 550×420, the wizard's 732×385): its frame's left and top edge stay, so the window grows and
// shrinks in place; only a face that would run past the screen's free area moves onto it, as
// little as it takes, its title bar in sight when it is larger.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace Setup {

// The frame's top left for a face `face` large within `border`, the frame standing at `frameAt`.
inline QPoint FaceFrameAt(const QPoint& frameAt, const QSize& face, const QMargins& border,
                          const QRect& available) {
  QRect frame(frameAt, face.grownBy(border));
  if (frame.right() > available.right()) frame.moveRight(available.right());
  if (frame.bottom() > available.bottom()) frame.moveBottom(available.bottom());
  if (frame.left() < available.left()) frame.moveLeft(available.left());
  if (frame.top() < available.top()) frame.moveTop(available.top());
  return frame.topLeft();
}

}  // namespace Setup
