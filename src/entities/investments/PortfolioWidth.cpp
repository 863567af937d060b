#include "entities/investments/PortfolioWidth.h"

#include <algorithm>

#include "ui/WindowRoom.h"

namespace Investments {

namespace {
// The least blank a push from the left leaves between two controls of the row.
constexpr int kKeptFootGap = 8;
}  // namespace

WidthOwner WidthOwnerOf(qint64 stored) {
  switch (stored) {
    case 0:
      return WidthOwner::Window;
    case 1:
      return WidthOwner::User;
    default:
      return WidthOwner::Unsaid;
  }
}

qint64 WidthOwnerValue(WidthOwner owner) {
  switch (owner) {
    case WidthOwner::Window:
      return 0;
    case WidthOwner::User:
      return 1;
    case WidthOwner::Unsaid:
      break;
  }
  return -999999999;
}

OpeningWidth PortfolioOpeningWidth(bool stored, int storedWidth, WidthOwner owner, int designed) {
  if (!stored) return {designed, true};
  switch (owner) {
    case WidthOwner::User:
      return {storedWidth, false};
    case WidthOwner::Window:
      return {designed, true};
    case WidthOwner::Unsaid:
      break;
  }
  return {storedWidth, true};
}

int PortfolioWidthAtOpen(const OpeningWidth& opening, int frameOfList, int columnsNeed,
                         int screenRoom) {
  if (!opening.widens) return opening.width;
  return UI::WindowWidthForColumns(opening.width, opening.width - frameOfList, columnsNeed,
                                   screenRoom);
}

WidthOwner WidthOwnerToStore(qint64 storedWidth, int widthSet) {
  return widthSet >= 0 && storedWidth == widthSet ? WidthOwner::Window : WidthOwner::User;
}

std::vector<QRect> PortfolioFootRow(const std::vector<FootControl>& row) {
  std::vector<QRect> out;
  out.reserve(row.size());
  for (size_t i = 0; i < row.size(); ++i) {
    QRect at = row[i].at;
    at.setHeight(std::max(at.height(), row[i].lineHeight));
    // What the one before now reaches keeps the gap it had, a chooser beside its caption
    // included; a wide blank takes the push up to a small gap.
    if (i > 0) {
      const int gap = row[i].at.left() - row[i - 1].at.right() - 1;
      const int earliest = out.back().right() + 1 + std::clamp(gap, 0, kKeptFootGap);
      if (at.left() < earliest) at.moveLeft(earliest);
    }
    const int lack = row[i].textWidth - at.width();
    if (lack > 0) {
      if (row[i].alignedRight) {
        const int floor = i > 0 ? out.back().right() + 1 + kKeptFootGap : 0;
        at.setLeft(std::max(floor, at.left() - lack));
      }
      at.setWidth(std::max(at.width(), row[i].textWidth));
    }
    out.push_back(at);
  }
  return out;
}

}  // namespace Investments
