// Where a main window opens when nothing stored says: its designed size, shrunk to the screen's
// available area with its title bar and border, wholly on that area and centred in it. A screen
// smaller than the design (a laptop's 1366×768) would otherwise leave the title bar off its top.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <algorithm>

namespace MainWindowLayout {

// The window's own rectangle (without its frame) for a design of `designed` (the menu bar
// included) with `border` around it, on `available`; never smaller than `least`.
inline QRect FirstFrame(const QSize& designed, const QMargins& border, const QRect& available,
                        const QSize& least) {
  const int borderWidth = border.left() + border.right();
  const int borderHeight = border.top() + border.bottom();
  const int width =
      std::max(least.width(), std::min(designed.width(), available.width() - borderWidth));
  const int height =
      std::max(least.height(), std::min(designed.height(), available.height() - borderHeight));
  // A frame larger than the area (only below the least) keeps its title bar in sight: it starts
  // at the area's top left.
  const int spareX = std::max(0, available.width() - width - borderWidth);
  const int spareY = std::max(0, available.height() - height - borderHeight);
  return QRect(available.left() + spareX / 2 + border.left(),
               available.top() + spareY / 2 + border.top(), width, height);
}

}  // namespace MainWindowLayout
