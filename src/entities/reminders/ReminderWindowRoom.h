// The reminder window's room at the text size chosen: its boxes hold what their controls grew to,
// and the window shows its whole content where the screen has room for it, scrolling the rest.
#pragma once

#include <QRect>
#include <QSize>
#include <algorithm>

namespace ReminderWindowRoom {

// A box grown by what the bounds of its controls went past their design's on the right and at
// the foot, so the margins it kept around them stay; never smaller.
inline QRect GrownToHold(const QRect& box, const QRect& before, const QRect& after) {
  return box.adjusted(0, 0, std::max(0, after.right() - before.right()),
                      std::max(0, after.bottom() - before.bottom()));
}

// The window's size for a content of `content` where the screen leaves `room` inside the window
// manager's frame: the content whole where it fits; else as much of it as the room holds, with
// a scroll bar (`bar` wide) along the side it scrolls, taken from the other side's room.
inline QSize WindowSize(const QSize& content, const QSize& room, int bar) {
  int width = std::min(content.width(), room.width());
  int height = std::min(content.height(), room.height());
  // A scroll bar on one side can make the other side scroll too.
  for (int pass = 0; pass < 2; ++pass) {
    const bool scrollsDown = content.height() > height;
    const bool scrollsAcross = content.width() > width;
    width = std::min(content.width() + (scrollsDown ? bar : 0), room.width());
    height = std::min(content.height() + (scrollsAcross ? bar : 0), room.height());
  }
  return {width, height};
}

}  // namespace ReminderWindowRoom
