// Where the six page tabs of the navigation bar lie. The design places them from x 61 of the bar,
// 12 points apart, the Reminders tab 170 wide and the others 140, which runs the last tab past
// the window's edge at the design width; here they give way so that every tab ends inside the
// bar's bottom line (10 points from its right end).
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
// What the bar's right end keeps when the tabs lack room: the least gap the tabs keep between
// them. The rest of the inset is blank and gives way before a caption does.
inline constexpr int kBarLeastRightInset = 4;
// What a caption keeps clear of each rounded end of its tab.
inline constexpr int kCaptionInset = 4;

// The gap the tabs keep between them while their captions have room; a row that would cut a
// caption gives it too, down to none, each caption still clear of its tab's ends.
inline constexpr int kTabLeastGap = 4;

// The tabs left to right: Overview, Accounts, Reminders, Budget, Reports, Invoices. Given the
// widths of their captions (and of each caption at its least, its first letter and "…"), a bar
// short of the design gives way as every row does (Platform::RowRoom): the tabs' room beyond
// their captions and the gaps' beyond kTabLeastGap first, then the bar's right end beyond
// kBarLeastRightInset (past the end of its bottom line), then the gaps below kTabLeastGap (down
// to none, as far as the captions need), then the widest captions down to their least, then the
// last tabs leave; a caption wider than its designed tab widens it.
// A tab with a badge keeps `badgeRooms` (its badge's reach past the tab's end) after it.
// Without captions, the design, shrunk in its proportions where the bar is short of it.
QList<QRect> NavTabRects(int barWidth = kNavigationBarWidth, const QList<int>& captionWidths = {},
                         const QList<int>& leastWidths = {}, const QList<int>& badgeRooms = {});
// The least bar width at which every caption reads whole between its tab's rounded ends, the
// gaps at their least and each badge's room (as NavTabRects has them) beside its tab, the bar's
// right end as designed; the design's width where even that cuts one (a bar is never laid out
// wider). A bar up to the end's spare and the least gaps narrower still shows every caption
// whole, the gaps closing: what lies
// beside the bar (the sidebar) gives way to the tabs down to this width, the blank at the
// bar's end only after it.
int NavTabsWholeWidth(const QList<int>& captionWidths, const QList<int>& badgeRooms = {});

// How far a badge `badgeWidth` wide reaches past its tab's end where the tab is as wide as its
// caption (the badge starts 5 past the caption).
inline int NavBadgeRoom(int badgeWidth) { return 5 + badgeWidth - kCaptionInset; }

// Where a tab's badge (`badgeWidth` wide) starts: 5 points past the tab's centred caption
// (`captionWidth`), but never past `limit` less its width (the next tab's caption start, or the
// bar's right edge after the last tab): short of room it lies over its own tab's end rather
// than over another's caption or past the bar.
int NavBadgeLeft(const QRect& tab, int captionWidth, int limit, int badgeWidth);

// What a tab `tabWidth` wide shows of its caption: the whole of it when it fits between the
// tab's rounded ends, else its first characters and "…" (a centred caption cut at both ends
// shows no word); only "…", or nothing, when not one character fits.
QString NavTabCaption(const QString& caption, int tabWidth,
                      const std::function<int(const QString&)>& widthOf);

}  // namespace MainWindowLayout
