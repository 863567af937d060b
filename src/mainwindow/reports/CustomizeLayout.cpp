/*
 * Plain integer arithmetic shares spare width between two columns, cuts list heights to whole rows
 * and to a short screen, and bounds the room by screen and owner.
 */
#include "mainwindow/reports/CustomizeLayout.h"

#include <algorithm>

namespace CustomizeLayout {

Widths ListWidths(int leftNeeds, int rightNeeds, int designWidth, int spare) {
  const int left = std::max(0, leftNeeds - designWidth);
  const int right = std::max(0, rightNeeds - designWidth);
  const int room = std::max(0, spare);
  if (left + right <= room) return {designWidth + left, designWidth + right};
  // 64-bit: a share is the product of two widths.
  const int leftShare = int(static_cast<long long>(room) * left / (left + right));
  // The right column takes the remainder, so rounding loses no pixel: lacks of 100 and 50 with 90
  // to spare give shares of 60 and 30.
  return {designWidth + leftShare, designWidth + room - leftShare};
}

int WholeRowsHeight(int design, int chrome, int rowHeight) {
  if (rowHeight <= 0 || design <= chrome + rowHeight) return design;
  // The division drops the part row: design 240, chrome 22 and rows of 18 give 22 + 12 * 18 = 238.
  return chrome + (design - chrome) / rowHeight * rowHeight;
}

int ListHeightOnScreen(int design, int designWindow, int freeHeight, int least) {
  const int lacks = designWindow - freeHeight;
  if (lacks <= 0) return design;
  // Each row of lists takes half of it, the odd pixel too.
  return std::max(std::min(least, design), design - (lacks + 1) / 2);
}

Room RoomWithin(int designWidth, int screenWidth, int screenHeight, int ownerWidth,
                int ownerHeight) {
  const int width = ownerWidth > 0 ? std::min(screenWidth, ownerWidth) : screenWidth;
  const int height = ownerHeight > 0 ? std::min(screenHeight, ownerHeight) : screenHeight;
  return {std::max(0, width - designWidth), height};
}

}  // namespace CustomizeLayout
