#include "mainwindow/pages/OverviewPageLayout.h"

#include <algorithm>

namespace Overview {

namespace {

constexpr int kCaptionHeight = 20;
constexpr int kCaptionToAmount = 1;
// The design's space above the column, between two figures and over the choosers, and the least
// they shrink to.
constexpr int kDesignTop = 42, kLeastTop = 6;
constexpr int kDesignGap = 23, kLeastGap = 2;
constexpr int kDesignChoosersGap = 25, kLeastChoosersGap = 8;
// The second chooser's top under the first's.
constexpr int kChooserStep = 28;
// Under the second chooser: the frame's line and a little air.
constexpr int kBottomMargin = 5;

// An amount's label as high as the design's 50 for 35, in proportion.
int amountHeightFor(int textSize) { return (textSize * 50 + 17) / 35; }

int figuresHeight(int top, int gap, int amountHeight) {
  return top + 3 * (kCaptionHeight + kCaptionToAmount + amountHeight) + 2 * gap;
}

int choosersHeight(int gap, int chooserHeight) {
  return gap + kChooserStep + chooserHeight + kBottomMargin;
}

FigureColumn column(int textSize, int top, int gap, int choosersGap) {
  FigureColumn c;
  c.textSize = textSize;
  c.amountHeight = amountHeightFor(textSize);
  int y = top;
  for (int i = 0; i < 3; ++i) {
    c.captionTops[size_t(i)] = y;
    c.amountTops[size_t(i)] = y + kCaptionHeight + kCaptionToAmount;
    y = c.amountTops[size_t(i)] + c.amountHeight + gap;
  }
  c.choosersTop = c.amountTops[2] + c.amountHeight + choosersGap;
  return c;
}

}  // namespace

FigureColumn LayOutFigures(int shownHeight, int chooserHeight) {
  const int design = WholeColumnHeight(chooserHeight);
  if (shownHeight >= design) return FigureColumn();
  // The spacing gives way first, each space by how much it has to give.
  const int canGiveTop = kDesignTop - kLeastTop, canGiveGap = kDesignGap - kLeastGap;
  const int canGiveChoosers = kDesignChoosersGap - kLeastChoosersGap;
  const int canGive = canGiveTop + 2 * canGiveGap + canGiveChoosers;
  const int short_ = design - shownHeight;
  if (short_ <= canGive) {
    const int topCut = (short_ * canGiveTop + canGive / 2) / canGive;
    const int choosersCut = (short_ * canGiveChoosers + canGive / 2) / canGive;
    const int gapCut = std::min(canGiveGap, (short_ - topCut - choosersCut + 1) / 2);
    return column(35, kDesignTop - topCut, kDesignGap - gapCut, kDesignChoosersGap - choosersCut);
  }
  // Then the text, in the steps the other figures take; what is left over goes above, between
  // the figures and over the choosers.
  for (const int size : {30, 26, 22, 18, 14}) {
    const int least = LeastColumnHeight(size, chooserHeight);
    if (least <= shownHeight || size == 14) {
      const int spare = std::max(0, shownHeight - least);
      const int top = std::min(canGiveTop, spare / 2);
      const int gap = std::min(canGiveGap, (spare - top) / 2);
      const int choosersGap = std::min(canGiveChoosers, spare - top - 2 * gap);
      return column(size, kLeastTop + top, kLeastGap + gap, kLeastChoosersGap + choosersGap);
    }
  }
  return FigureColumn();
}

int LeastColumnHeight(int textSize, int chooserHeight) {
  return figuresHeight(kLeastTop, kLeastGap, amountHeightFor(textSize)) +
         choosersHeight(kLeastChoosersGap, chooserHeight);
}

int WholeColumnHeight(int chooserHeight) {
  return figuresHeight(kDesignTop, kDesignGap, amountHeightFor(35)) +
         choosersHeight(kDesignChoosersGap, chooserHeight);
}

PageHeights ShareHeight(int pageHeight, int chooserHeight, const CardRoom& bills,
                        const CardRoom& budget) {
  PageHeights h;
  h.area = std::max(0, std::min(pageHeight / 2 - 40, 426));
  h.cards = std::max(0, pageHeight - h.area - 90);
  // The cards' height at which each list shows `rows` rows, or those it holds where fewer.
  const auto cardsAt = [&](int rows) {
    int least = 0;
    for (const CardRoom& card : {bills, budget})
      least = std::max(least, card.fixed + std::clamp(card.rows, kCardFewestRows, rows) *
                                               card.rowHeight);
    return least;
  };
  const auto give = [&h](int areaWants, int cardsKeep) {
    if (h.area >= areaWants || h.cards <= cardsKeep) return;
    const int given = std::min(areaWants - h.area, h.cards - cardsKeep);
    h.area += given;
    h.cards -= given;
  };
  give(WholeColumnHeight(chooserHeight), cardsAt(kCardLeastRows));
  give(LeastColumnHeight(kTextBeforeRows, chooserHeight), cardsAt(kCardFewestRows));
  return h;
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
