// A payee the user dragged in more room than the list has now gives way before any other text is
// cut: the demo's checking register as the room rule sees it (date, #, payee, withdrawal,
// deposit, category, tags, memo, balance, C), its payee dragged wide or narrow.
#include <gtest/gtest.h>

#include "ui/DragRoom.h"

namespace {

using R = UI::ColumnRoom;

// The demo's register as measured under the window manager, the payee undragged: the payees
// and categories claiming thirty characters, the tags and memo yielding down to "T…" and "M…".
QList<R> demo() {
  const auto whole = [](int need) { return R{R::Whole, 0, need}; };
  const auto claiming = [](int designed, int need, int heading, int least) {
    return R{R::Text, designed, need, heading, 1, 0, least, 240};
  };
  const auto yielding = [](int designed, int need, int heading, int shortest) {
    return R{R::Text, designed, need, heading, 0, 0, 0, 0, shortest};
  };
  return {whole(111),
          whole(52),
          claiming(114, 183, 62, 95),
          whole(112),
          whole(80),
          claiming(105, 208, 90, 0),
          yielding(105, 155, 49, 36),
          yielding(184, 124, 63, 41),
          whole(85),
          whole(22)};
}

// The payee dragged `wish` wide in a room wider than `available`, as the rule then fits it.
QList<int> fitted(int wish, int available, QList<R> columns = demo()) {
  columns[2] = UI::DraggedInLessRoom(columns, 2, wish, available);
  return UI::GiveTextsTheRest(columns, available);
}

// The others read whole beside the payee in 949 of the list (111 + 52 + 112 + 80 + 208 + 155 +
// 124 + 85 + 22); its widest text is 183.
TEST(DraggedInLessRoom, theDragGivesWayDownToItsWidestTextBeforeAnotherTextIsCut) {
  const struct {
    const char* name;
    int wish, available;
    QList<int> widths;
  } cases[] = {
      // 1250 - 949 = 301 beside the others whole: the 283 the user dragged holds, the category
      // takes the spare (as in the room it was dragged in).
      {"room for the drag beside every text whole",
       283,
       1250,
       {111, 52, 283, 112, 80, 226, 155, 124, 85, 22}},
      // 1200 - 949 = 251: the drag gives 32 and the tags read whole (held, they were cut).
      {"a little less: the drag gives what the category lacks",
       283,
       1200,
       {111, 52, 251, 112, 80, 208, 155, 124, 85, 22}},
      {"down to its widest text, every text whole",
       283,
       1132,
       {111, 52, 183, 112, 80, 208, 155, 124, 85, 22}},
      // At the design's size and at 1024 the rule cuts the payee undragged: so it is fitted,
      // as the room rule's own table has it (held, it kept room beyond its widest text while
      // the category was cut to its heading).
      {"at the design's size: fitted as undragged",
       283,
       854,
       {111, 52, 162, 112, 80, 153, 36, 41, 85, 22}},
      {"at 1024: fitted as undragged", 283, 768, {111, 52, 117, 112, 80, 112, 36, 41, 85, 22}},
      {"too little for the headings: fitted as undragged",
       283,
       600,
       {111, 52, 24, 112, 80, 37, 36, 41, 85, 22}},
      // Dragged narrower than its texts: it keeps the 100 the user left it wherever the rule
      // undragged would give it as much (117 at 1024), the category the rest (768 - 462 of
      // figures - 100 - 36 - 41).
      {"a narrow drag holds where the rule gives it more",
       100,
       768,
       {111, 52, 100, 112, 80, 129, 36, 41, 85, 22}},
      {"a narrow drag gives way where the rule gives it less",
       100,
       600,
       {111, 52, 24, 112, 80, 37, 36, 41, 85, 22}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fitted(c.wish, c.available), c.widths);
  }
}

// A date the user dragged 100 wider (211) gives what it holds beyond its texts (111) before a
// text is cut, and no more: a figure reads whole.
TEST(DraggedInLessRoom, aDraggedDateGivesWayDownToItsTexts) {
  // The others read whole beside it in 1021 (1132 of every column's widest, less its 111).
  const struct {
    const char* name;
    int available;
    QList<int> widths;
  } cases[] = {
      {"room for the drag beside every text whole",
       1232,
       {211, 52, 183, 112, 80, 208, 155, 124, 85, 22}},
      {"50 less: the date gives them", 1182, {161, 52, 183, 112, 80, 208, 155, 124, 85, 22}},
      // As the room rule's own table has it undragged (held, the date kept 100 beyond its
      // texts beside cut payees and categories).
      {"at the design's size: its texts, the rest as undragged",
       854,
       {111, 52, 162, 112, 80, 153, 36, 41, 85, 22}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QList<R> columns = demo();
    columns[0] = UI::DraggedInLessRoom(columns, 0, 211, c.available);
    EXPECT_EQ(UI::GiveTextsTheRest(columns, c.available), c.widths);
  }
}

// A # bounded under its widest bank word reads "…" whatever the drag: the drag gives way only
// for what the # shows at its bound (60), not for its longest word (150).
TEST(DraggedInLessRoom, aBoundedNumberMakesNoDragGiveWayForItsLongestWord) {
  QList<R> columns = demo();
  columns[1] = R{R::Whole, 0, 150, 0, 0, 60};
  // 1250 - 949 + 52 - 60 = 293 beside the others whole, the # at its bound: the drag holds.
  const QList<int> widths = fitted(283, 1250, columns);
  EXPECT_EQ(widths[2], 283);
  EXPECT_GE(widths[1], 60);
  EXPECT_GE(widths[5], 208);
}

}  // namespace
