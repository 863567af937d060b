#include "entities/investments/PortfolioWidth.h"

#include "ui/WindowRoom.h"

namespace Investments {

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

}  // namespace Investments
