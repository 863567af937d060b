// Where the welcome window stands when it takes the other face's size (the welcome page's
// 550×420, the wizard's 732×385): its frame keeps its centre, so each face stands centred where
// the one before it stood; only a face that would run past the screen's free area moves onto it,
// as little as it takes, its title bar in sight when it is larger.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace Setup {

// The frame's top left for a face `face` large within `border`, the frame standing at `frame`.
// Half of the change in size goes to each side, rounded toward none, so a face and back again
// land where they began.
inline QPoint FaceFrameAt(const QRect& frame, const QSize& face, const QMargins& border,
                          const QRect& available) {
  QRect next(frame.topLeft(), face.grownBy(border));
  next.translate((frame.width() - next.width()) / 2, (frame.height() - next.height()) / 2);
  if (next.right() > available.right()) next.moveRight(available.right());
  if (next.bottom() > available.bottom()) next.moveBottom(available.bottom());
  if (next.left() < available.left()) next.moveLeft(available.left());
  if (next.top() < available.top()) next.moveTop(available.top());
  return next.topLeft();
}

}  // namespace Setup
