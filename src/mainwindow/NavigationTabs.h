// Where the six page tabs of the navigation bar lie. The design places them from x 61 of the bar,
// 12 points apart, the Reminders tab 170 wide and the others 140, which runs the last tab past
// the window's edge at the design width; here the widths keep those proportions but shrink so
// that every tab ends inside the bar's bottom line (10 points from its right end).
#pragma once

#include <QList>
#include <QRect>

namespace MainWindowLayout {

// The bar's design width and the tabs' place in it.
inline constexpr int kNavigationBarWidth = 890;
inline constexpr int kFirstTabLeft = 61;
inline constexpr int kTabGap = 12;
inline constexpr int kTabTop = 8;
inline constexpr int kTabHeight = 28;
inline constexpr int kBarRightInset = 10;

// The tabs left to right: Overview, Accounts, Reminders, Budget, Reports, Invoices.
QList<QRect> NavTabRects(int barWidth = kNavigationBarWidth);

}  // namespace MainWindowLayout
