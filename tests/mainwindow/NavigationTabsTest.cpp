// The page tabs in a navigation bar narrower than designed: which tab gives up room first, and
// what a tab too narrow for its caption shows of it.
#include <gtest/gtest.h>

#include "mainwindow/NavigationTabs.h"

namespace {

using MainWindowLayout::NavTabCaption;
using MainWindowLayout::NavTabRects;

// Every character, "…" included, 8 wide.
int eightEach(const QString& text) { return 8 * int(text.size()); }

TEST(NavigationTabs, aNarrowBarTakesRoomFromTheTabsThatCanSpareItFirst) {
  // The captions OVERVIEW, ACCOUNTS, REMINDERS, BUDGET, REPORTS, INVOICES at 8 a character;
  // each tab needs its caption and 4 at either end: 72, 72, 80, 56, 64, 72, 416 in all.
  const QList<int> captions = {64, 64, 72, 48, 56, 64};
  // Reminders' caption long: it needs 130, 466 in all.
  const QList<int> longReminders = {64, 64, 122, 48, 56, 64};
  const struct {
    const char* what;
    int bar;
    QList<int> captions;
    QList<int> widths;
  } cases[] = {
      {"a bar wider than the design: the design", 2000, captions, {140, 140, 170, 140, 140, 140}},
      // 890 - 10 - 61 - 5 × 12 = 759 of 870: each in proportion, 140 × 759 / 870 = 122.1.
      {"no captions known: in proportion", 890, {}, {122, 122, 148, 122, 122, 122}},
      // 759 - 416 = 343 shared by the room beyond the needs (454): 72 + 68 × 343 / 454 = 123.4,
      // 80 + 90 × 343 / 454 = 147.99, 56 + 84 × 343 / 454 = 119.5, 64 + 76 × 343 / 454 = 121.4.
      {"the design width", 890, captions, {123, 123, 147, 119, 121, 123}},
      // 680 (a 900 window beside the sidebar): 549, proportion would leave Reminders 107.
      // 549 - 466 = 83 shared by 404: 72 + 68 × 83 / 404 = 85.9, 130 + 40 × 83 / 404 = 138.2.
      {"a long caption keeps its room", 680, longReminders, {85, 85, 138, 73, 79, 85}},
      {"exactly the needs", 416 + 131, captions, {72, 72, 80, 56, 64, 72}},
      // 208: half of each need.
      {"narrower than the needs: by the needs", 208 + 131, captions, {36, 36, 40, 28, 32, 36}},
      // Reminders needs more than designed: its design, 170 (506 in all, 253 left of 364).
      // 72 + 68 × 253 / 364 = 119.3, 56 + 84 × 253 / 364 = 114.4, 64 + 76 × 253 / 364 = 116.8.
      {"a caption wider than its design tab", 890, {64, 64, 300, 48, 56, 64},
       {119, 119, 170, 114, 116, 119}},
      {"no room at all", 100, captions, {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QList<QRect> tabs = NavTabRects(c.bar, c.captions);
    ASSERT_EQ(tabs.size(), 6);
    int left = 61;
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(tabs[i].width(), c.widths[i]) << "tab " << i;
      EXPECT_EQ(tabs[i].left(), left) << "tab " << i;
      EXPECT_EQ(tabs[i].top(), 8);
      EXPECT_EQ(tabs[i].height(), 28);
      left += tabs[i].width() + 12;
    }
    // The last tab ends inside the bar's bottom line.
    if (c.bar >= 131) {
      EXPECT_LE(tabs[5].left() + tabs[5].width(), c.bar - 10);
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
