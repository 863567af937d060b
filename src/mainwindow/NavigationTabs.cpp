#include "mainwindow/NavigationTabs.h"

#include <algorithm>
#include <vector>

#include "platform/anchors/RowRoom.h"

namespace MainWindowLayout {

namespace {

constexpr int kDesignWidths[] = {140, 140, 170, 140, 140, 140};
constexpr int kTabCount = 6;

}  // namespace

QList<QRect> NavTabRects(int barWidth, const QList<int>& captionWidths,
                         const QList<int>& leastWidths, const QList<int>& badgeRooms) {
  int designTotal = 0;
  for (int w : kDesignWidths) designTotal += w;
  const int room = std::max(0, barWidth - kBarRightInset - kFirstTabLeft);
  QList<QRect> rects;
  if (captionWidths.size() != kTabCount) {
    // Nothing measured: the design, or in its proportions.
    const int available = std::max(0, room - (kTabCount - 1) * kTabGap);
    int left = kFirstTabLeft;
    for (const int design : kDesignWidths) {
      const int width = available >= designTotal ? design : design * available / designTotal;
      rects.append(QRect(left, kTabTop, width, kTabHeight));
      left += width + kTabGap;
    }
    return rects;
  }
  // The row gives way as every row does: the tabs' room beyond their captions and the gaps'
  // beyond their least first, then the widest captions, never one tab over another. A caption
  // wider than its designed tab widens it; a tab's badge takes its room right after it, which
  // never gives way, so that the captions give way to it rather than have it lie over one.
  // Short of room for every caption whole, the gaps go below their least, down to none (each
  // caption still keeps its tab's ends clear beside it), before a caption is cut.
  std::vector<Platform::RowRoom::Control> controls;
  std::vector<size_t> tabAt;
  Platform::RowRoom::Fitted fitted;
  int gap = kTabLeastGap;
  for (;; --gap) {
    controls.clear();
    tabAt.clear();
    for (int i = 0; i < kTabCount; ++i) {
      // The gap's spare as a control of no caption, the least gap before it.
      if (i > 0) controls.push_back({0, 0, 0, kTabGap - kTabLeastGap, 0});
      const int caption = std::max(0, captionWidths[i]);
      const int least =
          leastWidths.size() == kTabCount ? std::clamp(leastWidths[i], 0, caption) : 0;
      const int badge = badgeRooms.size() == kTabCount ? std::max(0, badgeRooms[i]) : 0;
      tabAt.push_back(controls.size());
      controls.push_back({caption, least, 2 * kCaptionInset,
                          std::max(0, kDesignWidths[i] - caption - 2 * kCaptionInset),
                          badge > 0 ? 0 : -1});
      if (badge > 0) controls.push_back({0, 0, badge, 0});
    }
    // Short of room for every caption whole, the blank at the bar's end gives what they lack.
    int whole = 0;
    for (size_t k = 0; k < controls.size(); ++k) {
      if (k > 0) whole += controls[k - 1].gapAfter >= 0 ? controls[k - 1].gapAfter : gap;
      whole += controls[k].caption + controls[k].ends;
    }
    const int endSpare = kBarRightInset - kBarLeastRightInset;
    const int rowRoom = std::max(room, std::min(whole, room + endSpare));
    fitted = Platform::RowRoom::GiveWay(controls, gap, rowRoom);
    bool cut = fitted.shown < int(controls.size());
    for (size_t k = 0; k < controls.size(); ++k)
      cut = cut || fitted.captions[k] < controls[k].caption;
    if (!cut || gap == 0) break;
  }
  int left = kFirstTabLeft;
  for (int k = 0, tab = 0; k < int(controls.size()); ++k) {
    const int width = k < fitted.shown ? fitted.widths[size_t(k)] : 0;
    if (tab < kTabCount && tabAt[size_t(tab)] == size_t(k)) {
      rects.append(QRect(left, kTabTop, width, kTabHeight));
      ++tab;
    }
    const int gapAfter = controls[size_t(k)].gapAfter >= 0 ? controls[size_t(k)].gapAfter : gap;
    if (k < fitted.shown) left += width + gapAfter;
  }
  return rects;
}

int NavTabsWholeWidth(const QList<int>& captionWidths, const QList<int>& badgeRooms) {
  // Each caption between its ends, and between two tabs the least gap, the gap's spare given;
  // a badge lies right after its tab and keeps the least gap before the next.
  int whole = kFirstTabLeft + kBarRightInset + (kTabCount - 1) * kTabLeastGap;
  for (int i = 0; i < kTabCount; ++i) {
    whole += std::max(0, i < captionWidths.size() ? captionWidths[i] : 0) + 2 * kCaptionInset;
    if (badgeRooms.size() == kTabCount) whole += std::max(0, badgeRooms[i]);
  }
  return std::min(whole, kNavigationBarWidth);
}

int NavBadgeLeft(const QRect& tab, int captionWidth, int limit, int badgeWidth) {
  const int beside = int(tab.x() + tab.width() / 2.0 + captionWidth / 2.0 + 5);
  return std::max(tab.x(), std::min(beside, limit - badgeWidth));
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
