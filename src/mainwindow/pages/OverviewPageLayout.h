// The overview's layouts that depend on the room the page has: the cash-flow figures in the part
// of the container the viewport shows, and whether the pie's labels fit its picture.
#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <array>

namespace Overview {

// The income, expense and difference figures, each a caption over its amount, and the two
// chooser buttons under them, in the container's coordinates.
struct FigureColumn {
  int textSize = 35;  // the amounts' text size
  int amountHeight = 50;
  std::array<int, 3> captionTops{42, 136, 230};
  std::array<int, 3> amountTops{63, 157, 251};
  int choosersTop = 326;  // the first chooser; the second is 28 below it
};

// The column for a viewport `shownHeight` high (frame included). The designed column while the
// viewport shows it whole; else the space above and between the figures gives way first, then
// the amounts' text steps down, so the three amounts stay in sight. Only a viewport too low even
// for the smallest text leaves the difference to the scroll bar.
FigureColumn LayOutFigures(int shownHeight);

// The bills-due and budget cards side by side under the figures: as designed, the bills card
// 0.55 of the page less 40 and the budget card 0.45. A card short of what its list needs takes it
// from the other, down to what that one's list needs, so a narrow window cuts neither list's
// figures while the page has room for both.
struct CardWidths {
  int bills = 0;
  int budget = 0;
};
CardWidths SplitCards(int pageWidth, int billsNeeded, int budgetNeeded);

// The characters of a bill's description it keeps before the due texts take more than "Due",
// and of a budget row's category before the card gives way.
inline constexpr int kBillDescriptionLeast = 14;
inline constexpr int kBudgetCategoryLeast = 10;

// True when every label box lies inside the picture and no two overlap.
bool PieLabelsFit(const QList<QRectF>& boxes, const QSizeF& picture);

}  // namespace Overview
