/*
 * Groups rectangles into lines by vertical position, then links the controls' Tab order along the
 * result. Both functions work on indexes or pointers and leave the caller's lists unchanged.
 */
#include "ui/ReadingOrder.h"

#include <QWidget>
#include <algorithm>
#include <numeric>

namespace UI {

QList<int> ReadingOrder(const QList<QRect>& places) {
  QList<int> byTop(places.size());
  std::iota(byTop.begin(), byTop.end(), 0);
  std::stable_sort(byTop.begin(), byTop.end(), [&](int a, int b) {
    return places[a].top() != places[b].top() ? places[a].top() < places[b].top()
                                              : places[a].left() < places[b].left();
  });
  QList<int> order;
  for (qsizetype start = 0; start < byTop.size();) {
    // The topmost control left sets the line's height, and later members don't extend it. With a
    // first control at top 10, height 20 (bottom 29), one at top 18 has its middle at 27 and
    // joins; one at top 22, middle 31, starts a new line.
    const QRect& first = places[byTop[start]];
    qsizetype end = start + 1;
    while (end < byTop.size() && places[byTop[end]].center().y() <= first.bottom()) ++end;
    QList<int> line = byTop.mid(start, end - start);
    std::stable_sort(line.begin(), line.end(),
                     [&](int a, int b) { return places[a].left() < places[b].left(); });
    order += line;
    start = end;
  }
  return order;
}

QList<QWidget*> TabInReadingOrder(QWidget& within, const QList<QWidget*>& controls) {
  QList<QRect> places;
  // mapTo needs `within` to be an ancestor of each control; it brings controls from nested
  // containers into one coordinate system.
  for (QWidget* c : controls) places.append(QRect(c->mapTo(&within, QPoint(0, 0)), c->size()));
  QList<QWidget*> ordered;
  for (int i : ReadingOrder(places)) ordered.append(controls[i]);
  for (qsizetype i = 0; i + 1 < ordered.size(); ++i)
    QWidget::setTabOrder(ordered[i], ordered[i + 1]);
  return ordered;
}

}  // namespace UI
