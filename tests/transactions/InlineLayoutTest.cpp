// The inline editor's placement over a register row and its fields over the columns, from the
// list's geometry alone.
#include <gtest/gtest.h>

#include "transactions/InlineLayout.h"

using namespace Transactions;

namespace {

InlineListGeometry list30() {
  InlineListGeometry g;
  g.origin = QPoint(10, 40);
  g.width = 900;
  g.height = 400;
  g.border = true;
  g.rowHeight = 30;
  g.headerHeight = 20;
  g.rowsOnScreen = 12;
  g.columnWidths = {80, 60, 150, 80, 80, 120, 90, 100, 80, 30, 60};
  return g;
}

TEST(InlineLayout, theEditorCoversThreeRowsFromItsRowAndStaysInsideTheList) {
  const InlineListGeometry g = list30();
  const int rowsTop = 40 + 20 + 1;
  struct Case {
    const char* name;
    int row, scroll;
    QRect frame;
  } cases[] = {
      {"a later row", 4, 0, QRect(11, rowsTop + 120 - 1, 898, 89)},
      {"row 0", 0, 0, QRect(11, rowsTop + 1, 898, 87)},
      {"scrolled above the visible rows", 2, 6, QRect(11, rowsTop, 898, 89)},
      {"below the visible rows", 30, 0, QRect(11, 40 + 400 - 1 - 89, 898, 89)},
  };
  for (const Case& c : cases) {
    InlineListGeometry l = g;
    l.scrollPosition = c.scroll;
    EXPECT_EQ(InlineEditorFrame(l, c.row), c.frame) << c.name;
  }
  // Both forms end 2 points above the end of the third row.
  EXPECT_EQ(InlineEditorFrame(g, 0).bottom() + 1, rowsTop + 90 - 2);
  EXPECT_EQ(InlineEditorFrame(g, 4).bottom() + 1, rowsTop + 120 + 90 - 2);
  InlineListGeometry scrolling = g;
  scrolling.verticalScrollbarWidth = 15;
  scrolling.horizontalScrollbarHeight = 15;
  EXPECT_EQ(InlineEditorFrame(scrolling, 4).width(), 900 + 2 - 15);
  EXPECT_EQ(InlineEditorFrame(scrolling, 30).top(), 40 + 400 - 1 - 15 - 89);
  InlineListGeometry shortList = g;
  shortList.height = 60;
  EXPECT_EQ(InlineEditorFrame(shortList, 1).top(), rowsTop);
}

TEST(InlineLayout, aNeverPlacedEditorWaitsForItsRowToBeOnScreen) {
  InlineListGeometry g = list30();
  g.scrollPosition = 20;
  EXPECT_TRUE(LayoutInlineEditor(g, {}, 3, 0, false).deferred);
  EXPECT_TRUE(LayoutInlineEditor(g, {}, 32, 0, false).deferred);
  EXPECT_FALSE(LayoutInlineEditor(g, {}, 25, 0, false).deferred);
  EXPECT_FALSE(LayoutInlineEditor(g, {}, 3, 0, true).deferred);
}

TEST(InlineLayout, fieldsFollowTheColumnsAndTabInColumnOrder) {
  const InlineListGeometry g = list30();
  InlineColumnMap map;  // date 0, number 1, payee 2, withdrawal 3, deposit 4, category 5, ...
  const InlineLayoutResult r = LayoutInlineEditor(g, map, 4, 0, true);
  EXPECT_EQ(r.at(InlineField::Date).left, 2);
  EXPECT_EQ(r.at(InlineField::Date).width, 78);
  EXPECT_EQ(r.at(InlineField::Payee).left, 2 + 140);
  EXPECT_EQ(r.at(InlineField::Withdrawal).tabIndex, 3);
  EXPECT_EQ(r.at(InlineField::Category).left, 2 + 80 + 60 + 150 + 80 + 80);
  // The second line: 25 from the top, captions at 45; the tag list gets the rest.
  EXPECT_EQ(r.at(InlineField::Account).top, 25);
  EXPECT_EQ(r.at(InlineField::AccountLabel).top, 45);
  EXPECT_EQ(r.at(InlineField::Rate).top, 25);
  EXPECT_EQ(r.at(InlineField::RateLabel).top, 45);
  EXPECT_EQ(r.at(InlineField::Rate).left, r.at(InlineField::Withdrawal).left);
  EXPECT_EQ(r.at(InlineField::Rate).width, 78 + 78 + 2);
  EXPECT_EQ(r.tagSuggestionHeight, 89 - 1 - 25);
  const InlineControlPlace& cat = r.at(InlineField::Category);
  EXPECT_EQ(r.at(InlineField::SplitButton).left + 70, cat.left + cat.width);
  EXPECT_EQ(r.at(InlineField::SplitButton).tabIndex, cat.tabIndex + 1);
  // Eleven columns: account then rate (left to right), then the bar and its buttons.
  EXPECT_EQ(r.at(InlineField::Account).tabIndex, 11);
  EXPECT_EQ(r.at(InlineField::Rate).tabIndex, 12);
  EXPECT_EQ(r.buttonBarTab, 14);
  EXPECT_EQ(r.addMoreTab, 15);
  EXPECT_EQ(r.cancelTab, 16);
  // The cleared box 6 right then 3 left, the reconciled mark over it.
  const int clearedLeft = 2 + 80 + 60 + 150 + 80 + 80 + 120 + 90 + 100 + 80;
  EXPECT_EQ(r.at(InlineField::Cleared).left, clearedLeft + 3);
  EXPECT_EQ(r.at(InlineField::Reconciled).left, r.at(InlineField::Cleared).left);
  EXPECT_EQ(r.popupMaxRows, 3);
  EXPECT_TRUE(r.popupSmallFont);
  EXPECT_EQ(LayoutInlineEditor(g, map, 4, 2, true).popupMaxRows, 4);
  EXPECT_FALSE(LayoutInlineEditor(g, map, 4, 2, true).popupSmallFont);
  // The same geometry lays out the same way again.
  const InlineLayoutResult again = LayoutInlineEditor(g, map, 4, 0, true);
  for (int i = 0; i < kInlineFieldCount; ++i) {
    EXPECT_EQ(again.places[i].left, r.places[i].left);
    EXPECT_EQ(again.places[i].tabIndex, r.places[i].tabIndex);
  }
}

TEST(InlineLayout, movedAndSwitchedColumnsMoveTheirFields) {
  const InlineListGeometry g = list30();
  InlineColumnMap moved;
  moved.number = 0;
  moved.payee = 1;
  moved.withdrawal = 2;
  moved.date = 3;
  const InlineLayoutResult r = LayoutInlineEditor(g, moved, 4, 0, true);
  EXPECT_EQ(r.at(InlineField::Date).left, 2 + 80 + 60 + 150);
  EXPECT_EQ(r.at(InlineField::Date).tabIndex, 3);
  InlineColumnMap switched;
  std::swap(switched.withdrawal, switched.deposit);
  const InlineLayoutResult s = LayoutInlineEditor(g, switched, 4, 0, true);
  EXPECT_GT(s.at(InlineField::Withdrawal).left, s.at(InlineField::Deposit).left);
  EXPECT_EQ(s.at(InlineField::Rate).left, s.at(InlineField::Withdrawal).left);
  // Rate now stands right of the account chooser still: account first.
  EXPECT_LT(s.at(InlineField::Account).tabIndex, s.at(InlineField::Rate).tabIndex);
}

// The header's lefts of list30's columns scrolled `by` points sideways.
QList<int> leftsScrolledBy(int by) {
  QList<int> lefts;
  int left = 0;
  for (int width : list30().columnWidths) {
    lefts.append(left - by);
    left += width;
  }
  return lefts;
}

TEST(InlineLayout, fieldsSitOverTheirColumnsAsTheHeaderShowsThem) {
  struct Case {
    const char* name;
    int listWidth, scrolledBy;
    int date, payee, withdrawal, category, cleared, split;
  } cases[] = {
      // Lefts 2 in from each column: 0, 80, 140, 290, 370, 450, 570, 660, 760, 840, 870.
      {"unscrolled", 900, 0, 2, 142, 292, 452, 845, 452 + 118 - 70},
      {"scrolled by 100", 900, 100, -98, 42, 192, 352, 745, 352 + 118 - 70},
      {"the payee partly off the left edge", 900, 200, -198, -58, 92, 252, 645, 252 + 118 - 70},
      {"the last columns off the right edge", 700, 0, 2, 142, 292, 452, 845, 452 + 118 - 70},
  };
  for (const Case& c : cases) {
    InlineListGeometry g = list30();
    g.width = c.listWidth;
    g.columnLefts = leftsScrolledBy(c.scrolledBy);
    const InlineLayoutResult r = LayoutInlineEditor(g, {}, 4, 0, true);
    EXPECT_EQ(r.at(InlineField::Date).left, c.date) << c.name;
    EXPECT_EQ(r.at(InlineField::Payee).left, c.payee) << c.name;
    EXPECT_EQ(r.at(InlineField::Payee).width, 148) << c.name;
    EXPECT_EQ(r.at(InlineField::Withdrawal).left, c.withdrawal) << c.name;
    EXPECT_EQ(r.at(InlineField::Category).left, c.category) << c.name;
    EXPECT_EQ(r.at(InlineField::Cleared).left, c.cleared) << c.name;
    EXPECT_EQ(r.at(InlineField::Reconciled).left, c.cleared) << c.name;
    EXPECT_EQ(r.at(InlineField::SplitButton).left, c.split) << c.name;
    // The second line goes with its columns; the frame stays over the list.
    EXPECT_EQ(r.at(InlineField::Account).left, c.payee) << c.name;
    EXPECT_EQ(r.at(InlineField::Rate).left, c.withdrawal) << c.name;
    EXPECT_EQ(r.frame.left(), 11) << c.name;
    EXPECT_EQ(r.frame.width(), c.listWidth - 2) << c.name;
    // Unscrolled, the header's lefts lay out as the columns side by side.
    if (c.scrolledBy == 0) {
      InlineListGeometry sideBySide = g;
      sideBySide.columnLefts.clear();
      const InlineLayoutResult s = LayoutInlineEditor(sideBySide, {}, 4, 0, true);
      for (int i = 0; i < kInlineFieldCount; ++i) {
        EXPECT_EQ(s.places[i].left, r.places[i].left) << c.name << " field " << i;
        EXPECT_EQ(s.places[i].width, r.places[i].width) << c.name << " field " << i;
        EXPECT_EQ(s.places[i].tabIndex, r.places[i].tabIndex) << c.name << " field " << i;
      }
    }
  }
}

TEST(InlineLayout, theFocusedFieldsColumnIsScrolledIntoView) {
  struct Case {
    const char* name;
    int scrollX, left, width, room, expected;
  } cases[] = {
      {"in view", 100, 40, 150, 698, 100},
      {"in view, touching both edges", 100, 0, 698, 698, 100},
      {"partly off the left edge", 200, -60, 150, 698, 140},
      {"wholly off the left edge", 500, -300, 80, 698, 200},
      {"off the right edge", 0, 840, 30, 698, 172},
      {"partly off the right edge", 50, 600, 150, 698, 102},
      {"wider than the room shows its start", 0, 300, 800, 698, 300},
      {"never before the first column", 10, -40, 30, 698, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SidewaysScrollToShow(c.scrollX, c.left, c.width, c.room), c.expected) << c.name;
}

}  // namespace
