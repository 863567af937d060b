#include "mainwindow/NavigationTabs.h"

namespace MainWindowLayout {

QList<QRect> NavTabRects(int barWidth) {
  static const int kDesignWidths[] = {140, 140, 170, 140, 140, 140};
  int designTotal = 0;
  for (int w : kDesignWidths) designTotal += w;
  const int available = barWidth - kBarRightInset - kFirstTabLeft - 5 * kTabGap;
  // Never wider than designed: a wider bar leaves the tabs as the design has them.
  const double scale = std::min(1.0, double(available) / designTotal);
  QList<QRect> rects;
  int left = kFirstTabLeft;
  for (int w : kDesignWidths) {
    const int width = int(w * scale);
    rects.append(QRect(left, kTabTop, width, kTabHeight));
    left += width + kTabGap;
  }
  return rects;
}

}  // namespace MainWindowLayout
