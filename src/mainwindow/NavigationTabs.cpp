#include "mainwindow/NavigationTabs.h"

#include <algorithm>

namespace MainWindowLayout {

namespace {

constexpr int kDesignWidths[] = {140, 140, 170, 140, 140, 140};
constexpr int kTabCount = 6;

}  // namespace

QList<QRect> NavTabRects(int barWidth, const QList<int>& captionWidths) {
  int designTotal = 0;
  for (int w : kDesignWidths) designTotal += w;
  const int available =
      std::max(0, barWidth - kBarRightInset - kFirstTabLeft - (kTabCount - 1) * kTabGap);
  int widths[kTabCount];
  if (available >= designTotal) {
    // Never wider than designed: a wider bar leaves the tabs as the design has them.
    std::copy(std::begin(kDesignWidths), std::end(kDesignWidths), widths);
  } else if (captionWidths.size() != kTabCount) {
    for (int i = 0; i < kTabCount; ++i) widths[i] = kDesignWidths[i] * available / designTotal;
  } else {
    int needs[kTabCount];
    int needTotal = 0;
    for (int i = 0; i < kTabCount; ++i) {
      needs[i] = std::clamp(captionWidths[i] + 2 * kCaptionInset, 0, kDesignWidths[i]);
      needTotal += needs[i];
    }
    if (available >= needTotal) {
      // Each tab keeps its need and a share of what is left by its room beyond the need: the
      // design at the design width, the needs at theirs.
      const int spare = designTotal - needTotal;
      for (int i = 0; i < kTabCount; ++i)
        widths[i] = needs[i] + (spare > 0 ? (kDesignWidths[i] - needs[i]) *
                                                (available - needTotal) / spare
                                          : 0);
    } else {
      for (int i = 0; i < kTabCount; ++i)
        widths[i] = needTotal > 0 ? needs[i] * available / needTotal : 0;
    }
  }
  QList<QRect> rects;
  int left = kFirstTabLeft;
  for (int width : widths) {
    rects.append(QRect(left, kTabTop, width, kTabHeight));
    left += width + kTabGap;
  }
  return rects;
}

QString NavTabCaption(const QString& caption, int tabWidth,
                      const std::function<int(const QString&)>& widthOf) {
  const int room = tabWidth - 2 * kCaptionInset;
  if (widthOf(caption) <= room) return caption;
  static const QString ellipsis(QChar(0x2026));
  for (qsizetype kept = caption.size() - 1; kept > 0; --kept) {
    const QString shown = caption.left(kept).trimmed() + ellipsis;
    if (widthOf(shown) <= room) return shown;
  }
  return widthOf(ellipsis) <= room ? ellipsis : QString();
}

}  // namespace MainWindowLayout
