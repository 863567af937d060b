// The inline editor's placement over a register row and its fields over the columns, from the
// list's geometry alone.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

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

// The strip's controls at each text size, in the rooms of a window at 820×600, 1024×700 and
// 1366×768, for an account's entry and an investment's: each field holds a line of its font, no
// button stands over a field or another button, the second line keeps clear of the first and of
// the record buttons, and what lies past the strip's right edge lies within the columns, where
// the list scrolls to it.
TEST(InlineLayout, noButtonCoversAFieldAtAnyTextSizeOrRoom) {
  struct Room {
    const char* name;
    int textSize, rowHeight, lineHeight;  // the list's rows and a line of their font
    int frameWidth;
    QList<int> widths;  // the register's columns: date, #, payee, withdrawal, deposit,
                        // category, tags, memo, balance, cleared
  };
  // Measured on the register page under the window manager (the investment's tags column 0).
  const Room rooms[] = {
      {"standard, 820x600", 0, 30, 19, 536, {116, 49, 58, 85, 80, 56, 36, 41, 85, 22}},
      {"standard, 1024x700", 0, 30, 19, 754, {116, 52, 120, 112, 80, 90, 36, 41, 85, 22}},
      {"standard, 1366x768", 0, 30, 19, 1016, {116, 52, 183, 112, 80, 208, 114, 44, 85, 22}},
      {"larger, 820x600", 1, 35, 22, 505, {139, 57, 67, 100, 93, 64, 41, 47, 100, 22}},
      {"larger, 1024x700", 1, 35, 22, 709, {139, 57, 67, 100, 93, 64, 41, 47, 100, 22}},
      {"larger, 1366x768", 1, 35, 22, 956, {139, 60, 161, 131, 93, 162, 41, 47, 100, 22}},
      {"largest, 820x600", 2, 40, 25, 485, {143, 62, 73, 110, 102, 70, 45, 51, 110, 24}},
      {"largest, 1366x768", 2, 40, 25, 981, {143, 65, 180, 144, 102, 117, 45, 51, 110, 24}},
  };
  for (const Room& room : rooms)
    for (const bool investment : {false, true}) {
      SCOPED_TRACE(std::string(room.name) + (investment ? ", investment" : ", account"));
      InlineListGeometry g;
      g.width = room.frameWidth + 16;
      g.height = 400;
      g.border = true;
      g.verticalScrollbarWidth = 18;
      g.rowHeight = room.rowHeight;
      g.headerHeight = 24;
      g.rowCount = 3;
      g.rowsOnScreen = 10;
      g.columnWidths = room.widths;
      if (investment) g.columnWidths[6] = 0;
      InlineControlHeights heights;
      heights.date = InlineFieldHeight(23, room.lineHeight, room.rowHeight);
      heights.field = InlineFieldHeight(22, room.lineHeight, room.rowHeight);
      // A line of the font within each field's frame.
      EXPECT_GE(heights.date, room.lineHeight + 2);
      EXPECT_GE(heights.field, room.lineHeight + 2);
      const InlineLayoutResult r = LayoutInlineEditor(g, {}, 1, room.textSize, true, heights);
      ASSERT_EQ(r.frame.width(), room.frameWidth);
      // The record bar of the inline host: three buttons 90 wide against its right end.
      const InlineFootPlaces foot = PlaceInlineFoot(
          {r.frame.size(), QSize(350, 32), QRect(76, 4, 274, 22), QSize(34, 25), QSize(30, 20)});
      const QRect buttons = QRect(76, 4, 274, 22).translated(foot.bar.topLeft());

      const auto rect = [&](InlineField f, int height) {
        const InlineControlPlace& p = r.at(f);
        return QRect(p.left, p.top, p.width, height);
      };
      std::vector<std::pair<const char*, QRect>> first = {
          {"date", rect(InlineField::Date, heights.date)},
          {"number", rect(InlineField::Number, heights.field)},
          {"payee", rect(InlineField::Payee, heights.field)},
          {"withdrawal", rect(InlineField::Withdrawal, heights.field)},
          {"deposit", rect(InlineField::Deposit, heights.field)},
          {"category", rect(InlineField::Category, heights.field)},
          {"memo", rect(InlineField::Memo, heights.field)},
          {"balance", rect(InlineField::Balance, heights.field)},
          {"cleared", rect(InlineField::Cleared, 20)}};
      if (!investment) first.push_back({"tags", rect(InlineField::Tags, 25)});
      // The second line: the investment's fields under their partners as its form puts them.
      std::vector<std::pair<const char*, QRect>> second = {
          {"account", rect(InlineField::Account, heights.field)},
          {"account's caption", rect(InlineField::AccountLabel, 20)}};
      if (investment) {
        const int top = r.at(InlineField::Account).top;
        const int captionTop = r.at(InlineField::AccountLabel).top;
        for (const auto& [name, under] :
             {std::pair{"price", InlineField::Withdrawal}, std::pair{"fee", InlineField::Deposit},
              std::pair{"rate", InlineField::Category}}) {
          const InlineControlPlace& p = r.at(under);
          second.push_back({name, QRect(p.left, top, p.width, heights.field)});
          second.push_back({"a caption", QRect(p.left, captionTop, p.width, 20)});
        }
      } else {
        second.push_back({"rate", rect(InlineField::Rate, heights.field)});
        second.push_back({"rate's caption", rect(InlineField::RateLabel, 20)});
        second.push_back({"split", rect(InlineField::SplitButton, heights.field)});
      }

      const QRect strip(QPoint(0, 0), r.frame.size());
      EXPECT_TRUE(strip.contains(foot.eye)) << "the eye is cut";
      EXPECT_FALSE(foot.eye.intersects(foot.help)) << "the eye over help";
      EXPECT_FALSE(foot.eye.intersects(buttons)) << "the eye over the record buttons";
      for (const auto& [name, at] : first) {
        EXPECT_FALSE(foot.eye.intersects(at)) << "the eye over the " << name;
        for (const auto& [below, place] : second)
          EXPECT_FALSE(at.intersects(place)) << below << " over the " << name;
      }
      const int columnsEnd = std::accumulate(g.columnWidths.begin(), g.columnWidths.end(), 0);
      for (size_t i = 0; i < second.size(); ++i) {
        const auto& [name, at] = second[i];
        EXPECT_FALSE(foot.eye.intersects(at)) << "the eye over the " << name;
        EXPECT_FALSE(buttons.intersects(at)) << "the record buttons over the " << name;
        EXPECT_FALSE(foot.help.intersects(at)) << "help over the " << name;
        EXPECT_GE(at.left(), 0) << name;
        EXPECT_LE(at.right(), columnsEnd) << name << " past the columns";
        // Captions stand under their own fields; the fields and the split button stand apart.
        for (size_t j = i + 1; j < second.size(); ++j) {
          if (std::string(name).find("caption") == std::string::npos &&
              std::string(second[j].first).find("caption") == std::string::npos) {
            EXPECT_FALSE(at.intersects(second[j].second)) << name << " over " << second[j].first;
          }
        }
      }
    }
}

}  // namespace
