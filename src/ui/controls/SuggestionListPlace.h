// Where a field's suggestion list stands and how wide it is: as wide as its widest suggestion
// and never narrower than its field, within the part of the screen's free area its window
// holds, moved left where it would pass that area's right edge. Only where even that area is
// too narrow does a row end in "…".
#pragma once

#include <QRect>
#include <QStringList>

class QListWidget;
class QWidget;

namespace UI {

struct SuggestionListInput {
  // The list at its field's width, hanging under the field, in the window's coordinates.
  QRect under;
  // The widest suggestion at the list's font.
  int widestText = 0;
  // What stands beside a row's text across the list: the row's insets, the list's frame and
  // the margins of the panel round it.
  int besideText = 0;
  // The scroll bar's width while the rows scroll, else 0.
  int scrollBar = 0;
  // Where the list may stand: the window's inside on the screen's free area, in the window's
  // coordinates (empty: none is known, and nothing bounds the list).
  QRect freeArea;
};

// The list's place: under the field, as wide as its widest suggestion whole and at least
// `under`'s width, no wider than the free area, moved left as far as it would pass the free
// area's right edge and never past its left edge.
QRect PlaceSuggestionList(const SuggestionListInput& in);

// The widest of the texts as the list's font draws them, rounded up to whole points.
int WidestSuggestion(const QListWidget& list, const QStringList& texts);
// The width of the list's scroll bar as it shows.
int ListScrollBarWidth(const QListWidget& list);
// The window's inside on its screen's free area, in the window's coordinates; the whole inside
// when the window is on no screen.
QRect SuggestionFreeArea(const QWidget& window);

}  // namespace UI
