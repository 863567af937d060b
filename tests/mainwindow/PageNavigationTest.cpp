// The page history and the tab map as rules, step by step from a table of cases.
#include <gtest/gtest.h>

#include "mainwindow/PageNavigation.h"

using namespace PageNavigation;

namespace {

Entry page(qint64 p, qint64 account = -1, qint64 report = -1) { return {account, p, report}; }

// One step of a sequence: a switch to a page (recorded), or back / forward.
struct Step {
  enum Kind { Go, Back, Forward } kind;
  Entry entry{};
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  std::vector<qint64> pages;  // the history's pages afterwards
  qint64 index;               // and its index
  qint64 shown;               // the page last shown
};

class HistoryCases : public ::testing::TestWithParam<Case> {};

TEST_P(HistoryCases, EndsWithTheHistoryAndPageExpected) {
  const Case& c = GetParam();
  QList<Entry> history;
  qint64 index = -1;  // as a freshly loaded file leaves it
  qint64 shown = -1;
  for (const Step& s : c.steps) {
    if (s.kind == Step::Go) {
      Record(history, index, s.entry);
      shown = s.entry.Page;
    } else if (auto e = PageNavigation::Step(history, index, s.kind == Step::Back ? -1 : 1)) {
      shown = e->Page;
    }
  }
  std::vector<qint64> pages;
  for (const Entry& e : history) pages.push_back(e.Page);
  EXPECT_EQ(pages, c.pages);
  EXPECT_EQ(index, c.index);
  EXPECT_EQ(shown, c.shown);
}

const Step go7{Step::Go, page(7)}, go5{Step::Go, page(5)}, go1{Step::Go, page(1)},
    go3{Step::Go, page(3)}, back{Step::Back}, fwd{Step::Forward};

INSTANTIATE_TEST_SUITE_P(
    PageHistory, HistoryCases,
    ::testing::Values(
        Case{"FirstEntryHasIndexZero", {go7}, {7}, 0, 7},
        Case{"BackAtTheStartStays", {go7, back, back}, {7}, 0, 7},
        Case{"ForwardAtTheEndStays", {go7, go5, fwd}, {7, 5}, 1, 5},
        Case{"BackThenForward", {go7, go5, go1, back, back, fwd}, {7, 5, 1}, 1, 5},
        // The same page again (a tab clicked twice) adds nothing.
        Case{"SameEntryTwiceIsOne", {go7, go7, go5, go5}, {7, 5}, 1, 5},
        // After going back, a new page drops what lay ahead: forward then has nowhere to go.
        Case{"NewPageAfterBackDropsTheRest", {go7, go5, go1, back, back, go3, fwd}, {7, 3}, 1, 3},
        // Going back onto a page and choosing it again keeps the entries ahead.
        Case{"SamePageAfterBackKeepsTheRest", {go7, go5, back, go7, fwd}, {7, 5}, 1, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageHistory, EntriesDifferByAccountAndReport) {
  QList<Entry> history;
  qint64 index = -1;
  EXPECT_TRUE(Record(history, index, page(4, 12)));
  EXPECT_TRUE(Record(history, index, page(4, 0)));
  EXPECT_FALSE(Record(history, index, page(4, 0)));
  EXPECT_TRUE(Record(history, index, page(2, -1, 3)));
  EXPECT_TRUE(Record(history, index, page(2, -1, -1)));
  EXPECT_EQ(history.size(), 4);
}

TEST(PageHistory, IsBoundedDroppingTheOldest) {
  QList<Entry> history;
  qint64 index = -1;
  for (int i = 0; i < kMaxHistory + 25; ++i) Record(history, index, page(4, i));
  ASSERT_EQ(history.size(), kMaxHistory);
  EXPECT_EQ(index, kMaxHistory - 1);
  EXPECT_EQ(history.first().AccountID, 25);
  EXPECT_EQ(history.last().AccountID, kMaxHistory + 24);
}

TEST(NavigationTabs, PagesMarkTheirTabAndTabsAskForTheirPage) {
  const struct {
    qint64 page;
    int tab;
  } cases[] = {{4, 0}, {5, 0}, {1, 1}, {3, 2}, {2, 3}, {6, 4}, {7, 5}, {0, -1}, {-1, -1}, {8, -1}};
  for (const auto& c : cases) EXPECT_EQ(TabOfPage(c.page), c.tab) << c.page;
  const qint64 pages[] = {5, 1, 3, 2, 6, 7};
  for (int tab = 0; tab < 6; ++tab) EXPECT_EQ(PageOfTab(tab), pages[tab]);
  EXPECT_EQ(PageOfTab(-1), -1);
  EXPECT_EQ(PageOfTab(6), -1);
}

}  // namespace
