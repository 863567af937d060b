// The suggestion lists' width and place, and what they are measured from.
#include "ui/controls/SuggestionListPlace.h"

#include <QFontMetricsF>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace UI {

QRect PlaceSuggestionList(const SuggestionListInput& in) {
  // With a field 200 wide at left 300, a widest text of 250 and 20 beside it, the list wants 270;
  // in a free area from 0 to 499 its left becomes 499 + 1 - 270 = 230.
  const int wanted = in.widestText + in.besideText + std::max(in.scrollBar, 0);
  int width = std::max(in.under.width(), wanted);
  int left = in.under.left();
  if (!in.freeArea.isEmpty()) {
    width = std::min(width, in.freeArea.width());
    left = std::min(left, in.freeArea.right() + 1 - width);
    // The width already fits the area, so this matters only for a field that itself starts left of
    // the area.
    left = std::max(left, in.freeArea.left());
  }
  return {left, in.under.top(), width, in.under.height()};
}

int WidestSuggestion(const QListWidget& list, const QStringList& texts) {
  const QFontMetricsF metrics(list.font());
  double widest = 0;
  for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
  return int(std::ceil(widest));
}

int ListScrollBarWidth(const QListWidget& list) {
  const int hinted = list.verticalScrollBar()->sizeHint().width();
  return hinted > 0 ? hinted
                    : list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
}

QRect SuggestionFreeArea(const QWidget& window) {
  const QRect inside = window.rect();
  const QScreen* screen = window.screen();
  // A hidden window has no dependable place on the screen, so nothing is cut off its inside.
  if (!screen || !window.isVisible()) return inside;
  const QRect area = screen->availableGeometry();
  const QRect onScreen(window.mapFromGlobal(area.topLeft()), area.size());
  const QRect free = inside.intersected(onScreen);
  // An empty area would mean "no bounds" to PlaceSuggestionList, so a window wholly off the free
  // area answers its inside.
  return free.isEmpty() ? inside : free;
}

}  // namespace UI
