#include "mainwindow/pages/OverviewPageLayout.h"

#include <algorithm>

namespace Overview {

namespace {

constexpr int kCaptionHeight = 20;
constexpr int kCaptionToAmount = 1;
// The design's space above the column and between two figures, and the least they shrink to.
constexpr int kDesignTop = 42, kLeastTop = 6;
constexpr int kDesignGap = 23, kLeastGap = 2;
// Under the difference: the frame's line and a little air.
constexpr int kBottomMargin = 5;
constexpr int kChoosersBelow = 25;

// An amount's label as high as the design's 50 for 35, in proportion.
int amountHeightFor(int textSize) { return (textSize * 50 + 17) / 35; }

int columnHeight(int top, int gap, int amountHeight) {
  return top + 3 * (kCaptionHeight + kCaptionToAmount + amountHeight) + 2 * gap;
}

FigureColumn column(int textSize, int top, int gap) {
  FigureColumn c;
  c.textSize = textSize;
  c.amountHeight = amountHeightFor(textSize);
  int y = top;
  for (int i = 0; i < 3; ++i) {
    c.captionTops[size_t(i)] = y;
    c.amountTops[size_t(i)] = y + kCaptionHeight + kCaptionToAmount;
    y = c.amountTops[size_t(i)] + c.amountHeight + gap;
  }
  const int differenceBottom = c.amountTops[2] + c.amountHeight;
  c.choosersTop = std::min(FigureColumn().choosersTop, differenceBottom + kChoosersBelow);
  return c;
}

}  // namespace

FigureColumn LayOutFigures(int shownHeight) {
  const int room = shownHeight - kBottomMargin;
  const int design = columnHeight(kDesignTop, kDesignGap, amountHeightFor(35));
  if (room >= design) return FigureColumn();
  // The spacing gives way first, the space above and the two gaps by how much each has to give.
  const int canGiveTop = kDesignTop - kLeastTop, canGiveGaps = 2 * (kDesignGap - kLeastGap);
  const int short_ = design - room;
  if (short_ <= canGiveTop + canGiveGaps) {
    const int topCut =
        (short_ * canGiveTop + (canGiveTop + canGiveGaps) / 2) / (canGiveTop + canGiveGaps);
    const int gapCut = (short_ - topCut + 1) / 2;
    return column(35, kDesignTop - topCut, kDesignGap - gapCut);
  }
  // Then the text, in the steps the other figures take; what is left over goes above.
  for (const int size : {30, 26, 22, 18, 14}) {
    const int least = columnHeight(kLeastTop, kLeastGap, amountHeightFor(size));
    if (least <= room || size == 14) {
      const int spare = std::max(0, room - least);
      const int top = kLeastTop + std::min(kDesignTop - kLeastTop, spare / 2);
      const int gap = kLeastGap + std::min(kDesignGap - kLeastGap, (spare - (top - kLeastTop)) / 2);
      return column(size, top, gap);
    }
  }
  return FigureColumn();
}

PageHeights ShareHeight(int pageHeight, int areaWhole, int cardsLeast) {
  PageHeights h;
  h.area = std::max(0, std::min(pageHeight / 2 - 40, 426));
  h.cards = std::max(0, pageHeight - h.area - 90);
  if (h.area < areaWhole && h.cards > cardsLeast) {
    const int give = std::min(areaWhole - h.area, h.cards - cardsLeast);
    h.area += give;
    h.cards -= give;
  }
  return h;
}

int WholeColumnHeight(int chooserHeight) {
  return FigureColumn().choosersTop + 28 + chooserHeight + kBottomMargin;
}

CardWidths SplitCards(int pageWidth, int billsNeeded, int budgetNeeded, int billsLeast,
                      int budgetLeast) {
  CardWidths c{int(pageWidth * 0.55) - 40, int(pageWidth * 0.45)};
  const auto share = [&c](int billsWant, int budgetWant) {
    if (c.bills < billsWant) {
      const int give = std::min(billsWant - c.bills, std::max(0, c.budget - budgetWant));
      c.bills += give;
      c.budget -= give;
    } else if (c.budget < budgetWant) {
      const int give = std::min(budgetWant - c.budget, std::max(0, c.bills - billsWant));
      c.budget += give;
      c.bills -= give;
    }
  };
  share(billsNeeded, budgetNeeded);
  share(billsLeast, budgetLeast);
  return c;
}

int FittingTextSize(const std::function<int(int)>& widthAt, int room) {
  for (const int size : {35, 30, 26, 22, 18})
    if (widthAt(size) <= room) return size;
  return 14;
}

HeadingRow LayOutHeadingRow(int headingLeft, int headingText, int worthBoxLeft, int worthBoxWidth,
                            int worthText, int rowRight) {
  const int centredLeft = worthBoxLeft + (worthBoxWidth - worthText) / 2;
  const int afterHeading = headingLeft + headingText + kHeadingGap;
  if (centredLeft >= afterHeading) return {headingText, worthBoxLeft, worthBoxWidth};
  const int left =
      std::max(headingLeft, std::min(afterHeading, rowRight - kHeadingGap - worthText));
  return {std::clamp(left - kHeadingGap - headingLeft, 0, headingText), left, worthText};
}

bool PieLabelsFit(const QList<QRectF>& boxes, const QSizeF& picture) {
  const QRectF inside(QPointF(0, 0), picture);
  for (qsizetype i = 0; i < boxes.size(); ++i) {
    if (!inside.contains(boxes[i])) return false;
    for (qsizetype j = i + 1; j < boxes.size(); ++j)
      if (boxes[i].intersects(boxes[j])) return false;
  }
  return true;
}

}  // namespace Overview
