// The portfolio's width at its opening: it widens for its list's texts, so a width it chose
// itself is chosen again for the texts at the text size of the day, while a width the user
// gave it by dragging its edge holds.
#pragma once

#include <QRect>
#include <QtGlobal>
#include <vector>

namespace Investments {

// Whose the stored width is, as stored beside it (InvestmentManagerWindowWidthBy).
enum class WidthOwner {
  Unsaid,  // stored before whose it was was said
  Window,  // the window chose it for its texts
  User,    // the user dragged the window's edge
};
WidthOwner WidthOwnerOf(qint64 stored);
qint64 WidthOwnerValue(WidthOwner owner);

// The width the window opens at and whether it then widens for its texts: none stored or its
// own, the designed width, widening; the user's, kept as it is; one stored before whose it was
// was said, kept at the least (it may be the user's) and widened when the texts need more.
struct OpeningWidth {
  int width = 0;
  bool widens = true;
};
OpeningWidth PortfolioOpeningWidth(bool stored, int storedWidth, WidthOwner owner, int designed);

// The width after the opening: the opening width, widened (within the screen's room for the
// window's own area) by what its list's columns, `frameOfList` narrower than the window, lack
// for every text whole.
int PortfolioWidthAtOpen(const OpeningWidth& opening, int frameOfList, int columnsNeed,
                         int screenRoom);

// Whose the width stored at a close is: `widthSet` is the width the window opened at or
// last widened to, below 0 when it keeps the user's: a width that is not it the user gave.
WidthOwner WidthOwnerToStore(qint64 storedWidth, int widthSet);

// One control of the row below the list: where it stands, the height one line of its font
// needs, the width its caption's text or its chooser's widest row needs and whether that
// text is aligned to the right.
struct FootControl {
  QRect at;
  int lineHeight = 0;
  int textWidth = 0;
  bool alignedRight = false;
};

// The row's places at a larger text size, its controls given left to right: each as tall as
// its line (growing down into the blank above the buttons), each caption and chooser as wide
// as its text. A caption aligned to the right widens left into the blank before it; one aligned to the left
// and a chooser widen right, and what stands after it in the row moves right as far as the blank beyond
// takes the push, the gap before a caption's chooser kept.
std::vector<QRect> PortfolioFootRow(const std::vector<FootControl>& row);

}  // namespace Investments
