// The page tabs in a navigation bar narrower than designed: which tab gives up room first, and
// what a tab too narrow for its caption shows of it.
#include <gtest/gtest.h>


#include "mainwindow/NavigationTabs.h"

namespace {

using MainWindowLayout::NavTabCaption;
using MainWindowLayout::NavTabRects;

// Every character, "…" included, 8 wide.
int eightEach(const QString& text) { return 8 * int(text.size()); }

// The row's room runs from x 61 to 10 short of the bar's end; the gaps are 12 designed, 4 at
// their least. Where the room is short, the tabs' spare (design less caption less 8) and the
// gaps' (8 each) give in proportion to their size (rounded down, what that leaves from the last
// tab), then the bar's end down to 4 (its blank past the bottom line's end), then the widest
// captions one point at a time down to their least, then the last tabs.
TEST(NavigationTabs, aShortBarGivesWayAsEveryRowDoesPaddingThenTheWidestCaptions) {
  // The captions OVERVIEW, ACCOUNTS, REMINDERS, BUDGET, REPORTS, INVOICES at 8 a character;
  // each tab needs its caption and 4 at either end: 72, 72, 80, 56, 64, 72, 416 in all. Their
  // spare is 68, 68, 90, 84, 76, 68 (454) and the gaps' 40: 494.
  const QList<int> captions = {64, 64, 72, 48, 56, 64};
  const QList<int> leasts = {16, 16, 16, 16, 16, 16};  // "O…"
  // Reminders' caption long: it needs 130, its spare 40.
  const QList<int> longReminders = {64, 64, 122, 48, 56, 64};
  const struct {
    const char* what;
    int bar;
    QList<int> captions;
    QList<int> widths;
    QList<int> gaps;  // after each tab but the last
    QList<int> badges = {};  // each tab's badge's room after it
  } cases[] = {
      {"a bar wider than the design: the design", 2000, captions,
       {140, 140, 170, 140, 140, 140}, {12, 12, 12, 12, 12}},
      // 819 of 870 + 60: in proportion, 140 × 759 / 870 = 122.1 with the gaps kept.
      {"no captions known: in proportion", 890, {}, {122, 122, 148, 122, 122, 122},
       {12, 12, 12, 12, 12}},
      // 930 - 819 = 111: 111 × 68 / 494 = 15.3, × 8 = 1.8, × 90 = 20.2, × 84 = 18.9,
      // × 76 = 17.1; 105 taken, 6 more from Invoices.
      {"the design width (a 1110 window)", 890, captions, {125, 125, 150, 122, 123, 119},
       {11, 11, 11, 11, 11}},
      // 820 × 600 beside a sidebar of 255: 565, 494 of room, 436 to give:
      // 436 × 68 / 494 = 60.0, × 8 = 7.1, × 90 = 79.4, × 84 = 74.1, × 76 = 67.1; one more from
      // Invoices. Every caption whole.
      {"820 x 600 beside a sidebar of 255", 565, captions, {80, 80, 91, 66, 73, 79},
       {5, 5, 5, 5, 5}},
      // The same with Reminders' badge, its 21 after the tab never giving way: 457 to give:
      // × 68 = 62.9, × 8 = 7.4, × 90 = 83.3, × 84 = 77.7, × 76 = 70.3; six more from Invoices.
      {"820 x 600, Reminders' badge beside its tab", 565, captions, {78, 78, 87, 63, 70, 72},
       {5, 5, 26, 5, 5}, {0, 0, 21, 0, 0, 0}},
      // 609 of room, 321 to give of 444: × 68 = 49.2, × 8 = 5.8, × 40 = 28.9, × 84 = 60.7,
      // × 76 = 54.9; seven more from Invoices. Reminders keeps its whole caption.
      {"a long caption keeps its room", 680, longReminders, {91, 91, 142, 80, 86, 84},
       {7, 7, 7, 7, 7}},
      {"exactly the needs, the gaps at their least", 416 + 20 + 71, captions,
       {72, 72, 80, 56, 64, 72}, {4, 4, 4, 4, 4}},
      // 1 to 6 short of the needs: the bar's end gives them, 9 to 4 left of it.
      {"a point short of the needs: the bar's end gives it", 416 + 20 + 71 - 1, captions,
       {72, 72, 80, 56, 64, 72}, {4, 4, 4, 4, 4}},
      {"6 short of the needs: the bar's end at 4", 416 + 20 + 71 - 6, captions,
       {72, 72, 80, 56, 64, 72}, {4, 4, 4, 4, 4}},
      // 7 short: the bar's end at 4, and the gaps a point each below their least (5 more).
      {"7 short of the needs: the gaps close before a caption is cut", 416 + 20 + 71 - 7,
       captions, {72, 72, 80, 56, 64, 72}, {3, 3, 3, 3, 3}},
      // 26 short: the bar's end's 6 and the gaps' 20, every caption whole.
      {"26 short: no gap left, every caption whole", 416 + 20 + 71 - 26, captions,
       {72, 72, 80, 56, 64, 72}, {0, 0, 0, 0, 0}},
      // 46 short, 20 beyond the bar's end and the gaps: Reminders to 64, then the four of 64
      // to 61 each.
      {"short of the needs: the widest captions first", 416 + 20 + 71 - 46, captions,
       {69, 69, 69, 56, 64, 69}, {0, 0, 0, 0, 0}},
      // As at 820 at Larger: Reminders' badge (21) leaves the row 17 short of every caption
      // whole with the gaps at 4; the bar's end gives 6, the gaps 3 each (15), 2 of the bar's
      // end back.
      {"a badge's room is found in the gaps before a caption is cut", 416 + 20 + 21 + 71 - 17,
       captions, {72, 72, 80, 56, 64, 72}, {1, 1, 22, 1, 1}, {0, 0, 21, 0, 0, 0}},
      // Reminders needs 308 and gives nothing: 1068 - 819 = 249 of 404: × 68 = 41.9, × 8 = 4.9,
      // × 84 = 51.8, × 76 = 46.8; nine more from Invoices.
      {"a caption wider than its design tab widens it", 890, {64, 64, 300, 48, 56, 64},
       {99, 99, 308, 89, 94, 90}, {8, 8, 8, 8, 8}},
      // 29 of room: the first at its least ("O…" and its ends) and no other over it.
      {"room for one tab at its least", 100, captions, {24, 0, 0, 0, 0, 0}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QList<QRect> tabs = NavTabRects(c.bar, c.captions, leasts, c.badges);
    ASSERT_EQ(tabs.size(), 6);
    int left = 61;
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(tabs[i].width(), c.widths[i]) << "tab " << i;
      EXPECT_EQ(tabs[i].top(), 8);
      EXPECT_EQ(tabs[i].height(), 28);
      if (c.widths[i] == 0) continue;
      EXPECT_EQ(tabs[i].left(), left) << "tab " << i;
      if (i < c.gaps.size()) left += tabs[i].width() + c.gaps[i];
    }
    // The last tab shown ends inside the bar's bottom line where the captions have room, else
    // 4 short of the bar's end at the least.
    int needs = 416 + 20 + 71;
    for (const int badge : c.badges) needs += badge;
    for (const QRect& tab : tabs)
      EXPECT_LE(tab.left() + tab.width(), c.bar - (c.bar >= needs ? 10 : 4));
  }
}

// A badge 20 wide beside a caption 72 wide: 5 past the caption's end where the row leaves room,
// else held before the next tab's caption (or the bar's end), over its own tab's end.
TEST(NavigationTabs, aBadgeLiesBesideItsCaptionNeverOverTheNextTabOrPastTheBar) {
  const struct {
    const char* what;
    QRect tab;
    int limit;
    int left;
  } cases[] = {
      // 100 + 170 / 2 + 36 + 5 = 226.
      {"a designed Reminders tab", QRect(100, 8, 170, 28), 286, 226},
      // 100 + 40 + 36 + 5 = 181, the next caption from 190.
      {"a tab at its caption, the gap at its least", QRect(100, 8, 80, 28), 190, 170},
      {"the last tab at the bar's end", QRect(480, 8, 80, 28), 570, 550},
      {"no room at all: on its own tab", QRect(100, 8, 10, 28), 90, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MainWindowLayout::NavBadgeLeft(c.tab, 72, c.limit, 20), c.left);
  }
}

// The bar every tab reads whole in: 61 before the first, each caption with 4 at either end, the
// gaps at their least (4, their spare of 8 given), a badge's room after its tab, 10 after the
// last. The row laid out in it shows every caption whole, and so does one up to 26 narrower (the
// blank at the bar's end giving way, then the five gaps); 27 less cuts one.
TEST(NavigationTabs, theBarEveryTabReadsWholeInIsTheCaptionsTheirEndsTheLeastGapsAndTheBadges) {
  const QList<int> captions = {64, 64, 72, 48, 56, 64};  // 416 with their ends
  const struct {
    const char* what;
    QList<int> captions, badges;
    int whole;
  } cases[] = {
      {"no badge: 61 + 416 + 20 + 10", captions, {}, 507},
      {"Reminders' badge, 20", captions, {0, 0, 20, 0, 0, 0}, 527},
      {"both badges, the last at the bar's end", captions, {0, 0, 20, 0, 0, 20}, 547},
      // The Larger text's captions: 86, 86, 98, 64, 76, 86 with their ends 544.
      {"the larger text", {86, 86, 98, 64, 76, 86}, {}, 635},
      {"captions too wide for the design's bar: the design", {160, 160, 160, 160, 160, 160},
       {}, 890},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int whole = MainWindowLayout::NavTabsWholeWidth(c.captions, c.badges);
    EXPECT_EQ(whole, c.whole);
    const QList<int> least(6, 16);
    const auto cut = [&](int bar) {
      const QList<QRect> tabs = NavTabRects(bar, c.captions, least, c.badges);
      int count = 0;
      for (int i = 0; i < 6; ++i) count += tabs[i].width() < c.captions[i] + 8 ? 1 : 0;
      return count;
    };
    if (whole < MainWindowLayout::kNavigationBarWidth) {
      EXPECT_EQ(cut(whole), 0);
      EXPECT_EQ(cut(whole - 26), 0);
      EXPECT_GT(cut(whole - 27), 0);
    }
  }
}

TEST(NavigationTabs, aCaptionTooWideForItsTabEndsInAnEllipsisNeverCutAtBothEnds) {
  const struct {
    const char* what;
    QString caption;
    int tab;
    QString shown;
  } cases[] = {
      // Room: the tab less 4 at either end.
      {"fits exactly", "OVERVIEW", 72, "OVERVIEW"},
      {"one short: its start and …", "OVERVIEW", 71, "OVERVI…"},
      {"a word's end is not left before …", "AB CD", 42, "AB…"},
      {"room for one character", "BUDGET", 24, "B…"},
      {"room for … alone", "BUDGET", 20, "…"},
      {"no room", "BUDGET", 10, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NavTabCaption(c.caption, c.tab, eightEach), c.shown);
  }
}

}  // namespace
