// Where the six page tabs of the navigation bar lie. The design places them from x 61 of the bar,
// 12 points apart, the Reminders tab 170 wide and the others 140, which runs the last tab past
// the window's edge at the design width; here the widths keep those proportions but shrink so
// that every tab ends inside the bar's bottom line (10 points from its right end).
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <functional>

namespace MainWindowLayout {

// The bar's design width and the tabs' place in it.
inline constexpr int kNavigationBarWidth = 890;
inline constexpr int kFirstTabLeft = 61;
inline constexpr int kTabGap = 12;
inline constexpr int kTabTop = 8;
inline constexpr int kTabHeight = 28;
inline constexpr int kBarRightInset = 10;
// What a caption keeps clear of each rounded end of its tab.
inline constexpr int kCaptionInset = 4;

// The tabs left to right: Overview, Accounts, Reminders, Budget, Reports, Invoices. Given the
// widths of their captions, a shrunk bar takes from the tabs with room to spare first, so that
// each caption keeps its tab as wide as it needs (never wider than designed) while the bar
// holds them all; a bar too narrow even for that shrinks the tabs by their captions' needs.
QList<QRect> NavTabRects(int barWidth = kNavigationBarWidth,
                         const QList<int>& captionWidths = {});

// What a tab `tabWidth` wide shows of its caption: the whole of it when it fits between the
// tab's rounded ends, else its first characters and "…" (a centred caption cut at both ends
// shows no word); only "…", or nothing, when not one character fits.
QString NavTabCaption(const QString& caption, int tabWidth,
                      const std::function<int(const QString&)>& widthOf);

}  // namespace MainWindowLayout
