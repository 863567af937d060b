#include "mainwindow/pages/OverviewPageLayout.h"

#include <algorithm>
#include <optional>

namespace Overview {

namespace {

constexpr int kCaptionHeight = 20;
constexpr int kCaptionToAmount = 1;
// The design's space above the column, between two figures and over the choosers, and the least
// they shrink to.
constexpr int kDesignTop = 42, kLeastTop = 6;
constexpr int kDesignGap = 23, kLeastGap = 2;
constexpr int kDesignChoosersGap = 25, kLeastChoosersGap = 8;
// The second chooser's top under the first's as designed, and the gap between the two side by
// side. They stand beside each other centred under the amounts (from 20, 305 wide), left of the
// chart at 337.
constexpr int kChooserStep = 28;
constexpr int kChoosersApart = 8;
constexpr int kAmountsCentre = 20 + 305 / 2;
constexpr int kChartLeft = 337;
// The chart's designed width and the container's, the chart 2 short of its right edge.
constexpr int kChartWidth = 527, kContainerWidth = 866;
constexpr int kDesignChooserLeft = 94;
// Under the choosers: the frame's line and a little air.
constexpr int kBottomMargin = 5;

// An amount's label as high as the design's 50 for 35, in proportion.
int amountHeightFor(int textSize) { return (textSize * 50 + 17) / 35; }

int figuresHeight(int top, int gap, int amountHeight) {
  return top + 3 * (kCaptionHeight + kCaptionToAmount + amountHeight) + 2 * gap;
}

bool fitSideBySide(QSize chooser) {
  return kAmountsCentre - kChoosersApart / 2 - chooser.width() >= 0 &&
         kAmountsCentre + kChoosersApart / 2 + chooser.width() <= kChartLeft;
}

int choosersHeight(int gap, QSize chooser, bool sideBySide) {
  return gap + (sideBySide ? 0 : kChooserStep) + chooser.height() + kBottomMargin;
}

FigureColumn column(int textSize, int top, int gap, int choosersGap, QSize chooser,
                    bool sideBySide) {
  FigureColumn c;
  c.textSize = textSize;
  c.amountHeight = amountHeightFor(textSize);
  int y = top;
  for (int i = 0; i < 3; ++i) {
    c.captionTops[size_t(i)] = y;
    c.amountTops[size_t(i)] = y + kCaptionHeight + kCaptionToAmount;
    y = c.amountTops[size_t(i)] + c.amountHeight + gap;
  }
  const int first = c.amountTops[2] + c.amountHeight + choosersGap;
  if (sideBySide) {
    c.chooserTops = {first, first};
    c.chooserLefts = {kAmountsCentre - kChoosersApart / 2 - chooser.width(),
                      kAmountsCentre + kChoosersApart / 2};
  } else {
    c.chooserTops = {first, first + kChooserStep};
    c.chooserLefts = {kDesignChooserLeft, kDesignChooserLeft};
  }
  return c;
}

constexpr int kCanGiveTop = kDesignTop - kLeastTop, kCanGiveGap = kDesignGap - kLeastGap;
constexpr int kCanGiveChoosers = kDesignChoosersGap - kLeastChoosersGap;
constexpr int kCanGive = kCanGiveTop + 2 * kCanGiveGap + kCanGiveChoosers;

// The column at 35 with the choosers as given, its spacing given way by as much as `shown`
// needs, each space by how much it has to give; nothing when even the least spacing is too much.
std::optional<FigureColumn> spacedColumn(int shown, QSize chooser, bool sideBySide) {
  const int design = figuresHeight(kDesignTop, kDesignGap, amountHeightFor(35)) +
                     choosersHeight(kDesignChoosersGap, chooser, sideBySide);
  const int short_ = std::max(0, design - shown);
  if (short_ > kCanGive) return std::nullopt;
  const int topCut = (short_ * kCanGiveTop + kCanGive / 2) / kCanGive;
  const int choosersCut = (short_ * kCanGiveChoosers + kCanGive / 2) / kCanGive;
  const int gapCut = std::min(kCanGiveGap, (short_ - topCut - choosersCut + 1) / 2);
  return column(35, kDesignTop - topCut, kDesignGap - gapCut, kDesignChoosersGap - choosersCut,
                chooser, sideBySide);
}

}  // namespace

FigureColumn LayOutFigures(int shownHeight, QSize chooser) {
  if (shownHeight >= WholeColumnHeight(chooser.height())) return FigureColumn();
  // The spacing gives way first; then the choosers stand side by side where they fit, and the
  // spacing gives way again.
  const bool sideBySide = fitSideBySide(chooser);
  if (const auto c = spacedColumn(shownHeight, chooser, false)) return *c;
  if (sideBySide)
    if (const auto c = spacedColumn(shownHeight, chooser, true)) return *c;
  // Then the text, in the steps the other figures take; what is left over goes above, between
  // the figures and over the choosers.
  for (const int size : {30, 26, 22, 18, 14}) {
    const int least = LeastColumnHeight(size, chooser);
    if (least <= shownHeight || size == 14) {
      const int spare = std::max(0, shownHeight - least);
      const int top = std::min(kCanGiveTop, spare / 2);
      const int gap = std::min(kCanGiveGap, (spare - top) / 2);
      const int choosersGap = std::min(kCanGiveChoosers, spare - top - 2 * gap);
      return column(size, kLeastTop + top, kLeastGap + gap, kLeastChoosersGap + choosersGap,
                    chooser, sideBySide);
    }
  }
  return FigureColumn();
}

int LeastColumnHeight(int textSize, QSize chooser) {
  return figuresHeight(kLeastTop, kLeastGap, amountHeightFor(textSize)) +
         choosersHeight(kLeastChoosersGap, chooser, fitSideBySide(chooser));
}

int WholeColumnHeight(int chooserHeight) {
  return figuresHeight(kDesignTop, kDesignGap, amountHeightFor(35)) +
         choosersHeight(kDesignChoosersGap, QSize(0, chooserHeight), false);
}

int ScrollRange(int shownHeight, QSize chooser) {
  const FigureColumn c = LayOutFigures(shownHeight, chooser);
  const int bottom =
      std::max(c.chooserTops[0], c.chooserTops[1]) + chooser.height() + kBottomMargin;
  return std::max(0, bottom - std::max(0, shownHeight));
}

int ChartLeft(int containerWidth, int figuresRight) {
  const int lack = std::max(0, kChartWidth - (containerWidth - (kContainerWidth - kChartWidth)));
  return std::clamp(kChartLeft - lack, std::min(kChartLeft, figuresRight + kChartGap), kChartLeft);
}

PageHeights ShareHeight(int pageHeight, QSize chooser, const CardRoom& bills,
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
  give(WholeColumnHeight(chooser.height()), cardsAt(kCardLeastRows));
  give(LeastColumnHeight(kTextBeforeRows, chooser), cardsAt(kCardFewestRows));
  return h;
}

CardWidths SplitCards(int pageWidth, int billsNeeded, int budgetNeeded, int billsLeast,
                      int budgetLeast, int billsWhole, int budgetWhole) {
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
  // A text's first characters are no wider than the text: room kept for more is blank.
  const auto atMostWhole = [](int want, int whole) {
    return whole > 0 ? std::min(want, whole) : want;
  };
  share(atMostWhole(billsNeeded, billsWhole), atMostWhole(budgetNeeded, budgetWhole));
  share(atMostWhole(billsLeast, billsWhole), atMostWhole(budgetLeast, budgetWhole));
  // Each card keeps its whole texts: only the blank beyond them goes to the other's cut texts.
  share(billsWhole, budgetWhole);
  return c;
}

CardWidths LayOutCards(int pageWidth, int columnWidth, int billsNeeded, int budgetNeeded,
                       int billsLeast, int budgetLeast, int billsWhole, int budgetWhole) {
  const CardWidths split = SplitCards(pageWidth, billsNeeded, budgetNeeded, billsLeast, budgetLeast,
                                      billsWhole, budgetWhole);
  const auto shortOf = [](int width, int needed, int whole) {
    return width < (whole > 0 ? std::min(needed, whole) : needed);
  };
  const bool billsShort = shortOf(split.bills, billsNeeded, billsWhole);
  // A budget row's category is what the row is about: side by side must hold it whole, as the
  // due texts, where the cards one over the other give it more room. The card's list may take
  // its margins for it (CardListMargins).
  const int marginsGive = kCardListLeft + kCardListRight - 2 * kCardListLeastSide;
  const bool budgetShort =
      budgetWhole > 0 ? split.budget < budgetWhole - marginsGive : split.budget < budgetNeeded;
  if ((billsShort && columnWidth > split.bills) || (budgetShort && columnWidth > split.budget))
    return {columnWidth, columnWidth, true};
  return split;
}

int PageScrollRange(int pageHeight, int cardTop, int cardHeight, bool oneColumn) {
  if (!oneColumn) return 0;
  return std::max(0, cardTop + 2 * cardHeight + kCardGap + kPageFoot - pageHeight);
}

CardListSides CardListMargins(int cardWidth, int whole) {
  const int give =
      std::clamp(whole - cardWidth, 0, kCardListLeft + kCardListRight - 2 * kCardListLeastSide);
  const int fromRight = std::min(give, kCardListRight - kCardListLeft);
  const int rest = give - fromRight;
  return {kCardListLeft - rest / 2, kCardListRight - fromRight - (rest - rest / 2)};
}

int FittingTextSize(const std::function<int(int)>& widthAt, int room) {
  for (const int size : {35, 30, 26, 22, 18})
    if (widthAt(size) <= room) return size;
  return 14;
}

UI::ColumnRoles BillColumnRoles(int descriptionLeast) {
  UI::ColumnRoles roles({kBillDate, kBillAmount, kBillDue}, {kBillDescription}, {kBillDescription});
  roles.least.insert(kBillDescription, descriptionLeast);
  roles.givesBack.insert(kBillDue, 0);
  return roles;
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


}  // namespace Overview
