// Where a main window opens when nothing stored says: its designed size, or wider where its
// pages need it for the file's texts (the design assumed a narrower font than the system's),
// shrunk to the screen's available area with its title bar and border, wholly on that area and
// centred in it. A screen smaller than the design (a laptop's 1366×768) would otherwise leave
// the title bar off its top.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <algorithm>

#include "ui/ScreenFit.h"

namespace MainWindowLayout {

using UI::FirstLength;
using UI::kFreeAreaMargin;

// The window's own rectangle (without its frame) for a design of `designed` (the menu bar
// included) with `border` around it, on `available`; `wanted` wider or higher where the pages
// need it; never smaller than `least`.
inline QRect FirstFrame(const QSize& designed, const QMargins& border, const QRect& available,
                        const QSize& least, const QSize& wanted = QSize()) {
  const int borderWidth = border.left() + border.right();
  const int borderHeight = border.top() + border.bottom();
  const int width = std::max(least.width(), FirstLength(designed.width(), wanted.width(),
                                                        available.width() - borderWidth));
  const int height = std::max(least.height(), FirstLength(designed.height(), wanted.height(),
                                                          available.height() - borderHeight));
  // A frame larger than the area (only below the least) keeps its title bar in sight: it starts
  // at the area's top left.
  const int spareX = std::max(0, available.width() - width - borderWidth);
  const int spareY = std::max(0, available.height() - height - borderHeight);
  return QRect(available.left() + spareX / 2 + border.left(),
               available.top() + spareY / 2 + border.top(), width, height);
}

}  // namespace MainWindowLayout
