// The overview's layouts that depend on the room the page has: the cash-flow figures in the part
// of the container the viewport shows, and whether the pie's labels fit its picture.
#pragma once

#include <QList>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <array>
#include <functional>

#include "ui/FigureWidths.h"

namespace Overview {

// The income, expense and difference figures, each a caption over its amount, and the two
// chooser buttons under them, in the container's coordinates.
struct FigureColumn {
  int textSize = 35;  // the amounts' text size
  int amountHeight = 50;
  std::array<int, 3> captionTops{42, 136, 230};
  std::array<int, 3> amountTops{63, 157, 251};
  // The choosers' tops and lefts: one over the other as designed, or side by side.
  std::array<int, 2> chooserTops{326, 354};
  std::array<int, 2> chooserLefts{94, 94};
};

// The column for a viewport `shownHeight` high (frame included), its choosers `chooser` in size.
// The designed column while the viewport shows it whole; else the space above, between the
// figures and above the choosers gives way first; then the choosers stand side by side under the
// amounts, where the column is wide enough for both, and the spacing gives way again; then the
// amounts' text steps down. So the three amounts and both choosers stay in sight; only a
// viewport too low even for the smallest text leaves the rest of the column to the scroll bar.
FigureColumn LayOutFigures(int shownHeight, QSize chooser);
// The height of the column at its least spacing with the amounts' text at `textSize` (one of the
// steps 35, 30, 26, 22, 18, 14), choosers side by side where they fit and the frame's margin
// included.
int LeastColumnHeight(int textSize, QSize chooser);
// The area's height that shows the designed column whole, its choosers `chooserHeight` high.
int WholeColumnHeight(int chooserHeight);
// How far the area scrolls: what the column LayOutFigures gives for `shownHeight` reaches below
// it, its choosers' frame margin included. The chart is drawn for the part shown, so a column
// in sight leaves nothing to scroll to and no scroll bar.
int ScrollRange(int shownHeight, QSize chooser);

// The chart's left edge in the cash-flow container `containerWidth` wide: the designed 337
// while the chart keeps its designed width; in a narrower container the chart takes the blank
// between it and the figures, whose widest text (a caption, an amount or a chooser) ends at
// `figuresRight`, down to kChartGap from that text, so its labels get the room before they
// are made smaller, shortened or left out.
inline constexpr int kChartGap = 12;
int ChartLeft(int containerWidth, int figuresRight);

// A card under the area: its height without its list's rows (its heading and amount, its
// margins, the list's frame, header and scroll bar beside the rows), its rows' height and the
// rows its list holds.
struct CardRoom {
  int fixed = 0;
  int rowHeight = 0;
  int rows = 0;
};
// The rows a card's list keeps while the column shows whole or its text is no less than
// kTextBeforeRows, and the fewest it keeps however short the page: two, so that a row stays in
// sight while both scroll bars cross the list.
inline constexpr int kCardLeastRows = 3;
inline constexpr int kCardFewestRows = 2;
inline constexpr int kTextBeforeRows = 26;

// The page's height between the cash-flow area and the cards under it. As designed, the area
// half the page less 40 (at most 426) and the cards the rest less 90. An area lower than its
// whole column takes what it lacks from the cards down to their lists' few rows, or fewer where
// neither list holds that many (a blank row is room the choosers can use). An area still lower
// than the column at kTextBeforeRows (its choosers side by side where they fit) then takes that
// from the cards down to their fewest rows: the amounts' text steps down to it before a list
// gives a row it fills, and below it only once the lists show their fewest. A longer list
// scrolls in what it keeps.
struct PageHeights {
  int area = 0;
  int cards = 0;
};
PageHeights ShareHeight(int pageHeight, QSize chooser, const CardRoom& bills,
                        const CardRoom& budget);

// The bills-due and budget cards side by side under the figures: as designed, the bills card
// 0.55 of the page less 40 and the budget card 0.45. A card short of what its list needs takes it
// from the other, down to what that one's list needs, so a narrow window cuts neither list's
// figures while the page has room for both. Where both are short, a card below its least (its
// figures whole, its texts down to a letter and "…") takes that from the other the same way,
// so a list's columns never run past its edge while the page holds both leasts.
struct CardWidths {
  int bills = 0;
  int budget = 0;
  // One over the other, each the area's width: see LayOutCards.
  bool oneColumn = false;
};
// Then, texts whole before blank: a card short of its whole texts (`billsWhole`, `budgetWhole`:
// every column at its widest text; 0 not measured) takes the room the other holds beyond its
// own, and a need or least counts no wider than the card's whole texts.
CardWidths SplitCards(int pageWidth, int billsNeeded, int budgetNeeded, int billsLeast = 0,
                      int budgetLeast = 0, int billsWhole = 0, int budgetWhole = 0);
// Side by side as SplitCards shares them while that leaves the bills their need (no wider than
// their whole texts) and the budget its whole texts, its list's margins given down to their
// least (its need while they are not measured); where it leaves either short, the two stand
// one over the other, each as wide as the area above them (`columnWidth`), and the page scrolls
// down to the lower one: a bill's due text and a budget's category read whole before the
// budget stands beside the bills.
CardWidths LayOutCards(int pageWidth, int columnWidth, int billsNeeded, int budgetNeeded,
                       int billsLeast = 0, int budgetLeast = 0, int billsWhole = 0,
                       int budgetWhole = 0);
// The gap between the cards, and the page's margin under the lower one.
inline constexpr int kCardGap = 15, kPageFoot = 19;
// How far a page `pageHeight` high scrolls down to its cards, each `cardHeight` high from
// `cardTop`: nothing side by side; one over the other, as far as shows the lower one and the
// margin under it.
int PageScrollRange(int pageHeight, int cardTop, int cardHeight, bool oneColumn);

// A card's list between its sides: the designed 20 on the left and 22 on the right while the
// card holds the list's whole texts (`whole`, its width at those margins; 0 not measured). A
// card short of them gives its margins first, the wider one down to the other and then both,
// down to the amounts' 10, before a text is cut by more.
struct CardListSides {
  int left = 20;
  int right = 22;
};
inline constexpr int kCardListLeft = 20, kCardListRight = 22, kCardListLeastSide = 10;
CardListSides CardListMargins(int cardWidth, int whole);

// The largest of the amounts' text sizes (35 down to 14) at which a text `widthAt(size)` wide
// fits `room`; 14 when none does.
int FittingTextSize(const std::function<int(int)>& widthAt, int room);

// The characters of a bill's description it keeps before the due texts take more than "Due",
// and of a budget row's category before the card gives way.
inline constexpr int kBillDescriptionLeast = 14;
inline constexpr int kBudgetCategoryLeast = 10;

// The bills list's columns as the no-cut rule sees them: dates, amounts and due texts whole
// (a due text says what is owed and when, as the reminders page's states do), the descriptions
// the rest. Short of their heading or `descriptionLeast` (kBillDescriptionLeast characters),
// the wider, the descriptions take it from the due texts down to their heading, "Due" whole,
// never to a letter and "…".
enum BillColumn { kBillDate = 0, kBillDescription = 1, kBillAmount = 2, kBillDue = 3 };
UI::ColumnRoles BillColumnRoles(int descriptionLeast);

// The heading and the net worth share the row left of the period button. The net worth's text
// stays centred in its designed box while that leaves it clear of the heading's text; else it
// moves right, just after the heading, as far as the row allows, and only then does the heading
// give way (shortened with "…"), so the figure always reads whole. Widths are the texts'.
struct HeadingRow {
  int headingRoom = 0;  // the room for the heading's text; less than its width means "…"
  int worthLeft = 0, worthWidth = 0;  // the net worth label's box
};
inline constexpr int kHeadingGap = 8;
HeadingRow LayOutHeadingRow(int headingLeft, int headingText, int worthBoxLeft, int worthBoxWidth,
                            int worthText, int rowRight);

}  // namespace Overview
