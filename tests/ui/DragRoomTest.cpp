// A payee the user dragged in more room than the list has now gives way before any other text is
// cut: the demo's checking register as the room rule sees it (date, #, payee, withdrawal,
// deposit, category, tags, memo, balance, C), its payee dragged wide or narrow.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include <QApplication>
#include <QHeaderView>
#include <functional>
#include <memory>

#include "ui/DragRoom.h"
#include "ui/FigureWidths.h"
#include "ui/controls/CustomListBox.h"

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

namespace {

// Three lists that share a payee's width, each with columns of its own: an account's register
// (date, payee, category, memo, balance), the forecast (date, payee, withdrawal, category, memo,
// balance, its tick) and an investment's (date, action, investment, shares, category, memo,
// balance). The payee and category are read first; every payee reads whole at 180.
QList<R> listOf(UI::DragList list) {
  const auto whole = [](int need) { return R{R::Whole, 0, need}; };
  const auto first = [](int need, int heading) { return R{R::Text, 120, need, heading, 1}; };
  const R memo{R::Text, 150, 120, 50};
  switch (list) {
    case UI::DragList::Forecast:
      return {whole(100), first(180, 60), whole(110), first(200, 80), memo, whole(90), whole(22)};
    case UI::DragList::Investment:
      return {whole(100), whole(130), first(180, 60), whole(80), first(150, 80), memo, whole(90)};
    default:
      return {whole(100), first(180, 60), first(200, 80), memo, whole(90)};
  }
}

int payeeOf(UI::DragList list) { return list == UI::DragList::Investment ? 2 : 1; }

// A payee dragged 330 wide, or not, shown in `list` with `room`, as KeepTextsWhole fits it: one
// that holds as the user sized it (the rule gives it back down to its heading), one that does
// not as DraggedInLessRoom has it.
QList<int> shown(UI::DragList list, int room, std::optional<UI::MadeIn> drag) {
  QList<R> columns = listOf(list);
  const int payee = payeeOf(list);
  if (drag && UI::DragHolds(*drag, room, list)) {
    columns[payee] = R{R::Kept, 330};
    columns[payee].floor = 60;
  } else if (drag) {
    columns[payee] = UI::DraggedInLessRoom(columns, payee, 330, room);
  }
  return UI::GiveTextsTheRest(columns, room);
}

// The drag made in the account's register with 800 of room: there it holds as the user sized
// it, beside a memo it cuts, and gives way in less. In the forecast and the investment register
// it stands only while every other column reads whole beside it, in the same room or more as
// in less (their columns whole need 642 and 670 beside it); where its widest payee (180) leaves
// them cut even so, it is fitted as undragged.
TEST(DragHolds, aDragStandsInItsOwnListAndElsewhereOnlyBesideEveryOtherTextWhole) {
  using L = UI::DragList;
  const UI::MadeIn inRegister{800, L::Register};
  const struct {
    const char* name;
    L list;
    int room;
    std::optional<UI::MadeIn> drag;
    QList<int> widths;
  } cases[] = {
      // 800 - 100 - 90 - 330 = 280 for the category (its 200) and the memo (80 of its 120).
      {"the register, its room: as dragged", L::Register, 800, inRegister, {100, 330, 200, 80, 90}},
      // 750 - 510 = 240 beside the others whole.
      {"the register, less: gives way", L::Register, 750, inRegister, {100, 240, 200, 120, 90}},
      // 60 spare beside the drag and every text whole: to the category, read first.
      {"the register, more: as dragged", L::Register, 900, inRegister, {100, 330, 260, 120, 90}},
      // 110 beside every text whole, shared by the payee and the category.
      {"the register, undragged", L::Register, 800, std::nullopt, {100, 235, 255, 120, 90}},
      // 800 - 642 = 158 is less than its widest 180, which the rule undragged gives it beside
      // the category whole and the memo at 98: so it is fitted.
      {"the forecast, the same room: its widest payee",
       L::Forecast,
       800,
       inRegister,
       {100, 180, 110, 200, 98, 90, 22}},
      {"the forecast, less: its widest payee",
       L::Forecast,
       780,
       inRegister,
       {100, 180, 110, 200, 78, 90, 22}},
      // 900 - 642 = 258 beside every other text whole.
      {"the forecast, more: what the others leave",
       L::Forecast,
       900,
       inRegister,
       {100, 258, 110, 200, 120, 90, 22}},
      // 1000 - 642 = 358: room for the drag, 28 over to the category.
      {"the forecast, room for it all: as dragged",
       L::Forecast,
       1000,
       inRegister,
       {100, 330, 110, 228, 120, 90, 22}},
      {"the forecast, undragged", L::Forecast, 800, std::nullopt, {100, 180, 110, 200, 98, 90, 22}},
      {"the forecast, undragged, more",
       L::Forecast,
       900,
       std::nullopt,
       {100, 219, 110, 239, 120, 90, 22}},
      // A width stored without its room holds anywhere: 900 - 322 - 330 = 248 leaves the
      // category 198 and the memo its heading.
      {"the forecast, a drag's room not known",
       L::Forecast,
       900,
       UI::MadeIn{0, L::Register},
       {100, 330, 110, 198, 50, 90, 22}},
      // 800 - 400 = 400 for the texts undragged: 180, 150 and 70.
      {"the investment register, the same room: its widest payee",
       L::Investment,
       800,
       inRegister,
       {100, 130, 180, 80, 150, 70, 90}},
      {"the investment register, less: its widest payee",
       L::Investment,
       780,
       inRegister,
       {100, 130, 180, 80, 150, 50, 90}},
      {"the investment register, more: what the others leave",
       L::Investment,
       900,
       inRegister,
       {100, 130, 230, 80, 150, 120, 90}},
      {"the investment register, undragged",
       L::Investment,
       900,
       std::nullopt,
       {100, 130, 205, 80, 175, 120, 90}},
      // Dragged in the investment register: there it holds, in the account's register it
      // gives way (820 - 510 = 310 beside the others whole).
      {"the investment register, its own drag, more",
       L::Investment,
       1100,
       UI::MadeIn{800, L::Investment},
       {100, 130, 330, 80, 250, 120, 90}},
      {"the register, a drag made in the investment register",
       L::Register,
       820,
       UI::MadeIn{800, L::Investment},
       {100, 310, 200, 120, 90}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shown(c.list, c.room, c.drag), c.widths);
  }
}

}  // namespace

namespace {

// Account registers share one list's columns but not their texts: Checking's payees read whole
// at 180, Mortgage's one bank at 130, Savings' transfers have none (its heading's 60). Every
// account's register has the accounts' names too (whole at 130). Date, payee, category, memo,
// balance (and account).
QList<R> registerOf(const char* account) {
  const auto whole = [](int need) { return R{R::Whole, 0, need}; };
  const auto first = [](int need, int heading) { return R{R::Text, 120, need, heading, 1}; };
  const R memo{R::Text, 150, 120, 50};
  const QByteArray a(account);
  const int payee = a == "Savings" ? 60 : a == "Mortgage" ? 130 : 180;
  QList<R> columns{whole(100), first(payee, 60), first(200, 80), memo, whole(90)};
  if (a == "All") columns.append(whole(130));
  return columns;
}

qint64 idOf(const char* account) {
  const QByteArray a(account);
  return a == "All" ? 0 : a == "Checking" ? 1 : a == "Savings" ? 2 : 3;
}

// A payee dragged 330 wide in `made`, shown in `account`'s register with `room`, as
// KeepTextsWhole fits it.
QList<int> shownIn(const char* account, int room, UI::MadeIn made) {
  QList<R> columns = registerOf(account);
  if (UI::DragHolds(made, room, UI::DragList::Register, idOf(account))) {
    columns[1] = R{R::Kept, 330};
    columns[1].floor = 60;
  } else {
    columns[1] = UI::DraggedInLessRoom(columns, 1, 330, room);
  }
  return UI::GiveTextsTheRest(columns, room);
}

// The drag made with 800 of room in Checking (or 930 in every account's register, its 130 of
// names beside the same columns) stands as dragged there, beside a memo it cuts. In another
// account's register it stands only while every other text there reads whole: the others need
// 510 whole (640 with the names), so at 800 the drag keeps 290, at 700 190, whatever its payees
// (Savings' empty ones, Mortgage's short one), and comes back as dragged in its own. A drag an
// older version stored without its account holds in any account's register, as before.
TEST(DragHolds, aDragStandsAsDraggedOnlyInTheAccountsRegisterItWasMadeIn) {
  using L = UI::DragList;
  const UI::MadeIn inChecking{800, L::Register, idOf("Checking")};
  const UI::MadeIn inAll{930, L::Register, idOf("All")};
  const struct {
    const char* name;
    const char* account;
    int room;
    UI::MadeIn made;
    QList<int> widths;
  } cases[] = {
      // 800 - 100 - 330 - 200 - 90 = 80 for the memo.
      {"Checking, its own: as dragged", "Checking", 800, inChecking, {100, 330, 200, 80, 90}},
      {"Savings: beside the others whole", "Savings", 800, inChecking, {100, 290, 200, 120, 90}},
      {"Savings, less room", "Savings", 700, inChecking, {100, 190, 200, 120, 90}},
      {"Mortgage: beside the others whole", "Mortgage", 800, inChecking, {100, 290, 200, 120, 90}},
      {"Mortgage, less room", "Mortgage", 700, inChecking, {100, 190, 200, 120, 90}},
      // 1000 - 510 = 490: room for the drag, 160 over to the category, read first.
      {"Savings, room for it all: as dragged",
       "Savings",
       1000,
       inChecking,
       {100, 330, 360, 120, 90}},
      {"every account's: beside the others whole",
       "All",
       930,
       inChecking,
       {100, 290, 200, 120, 90, 130}},
      {"every account's, its own: as dragged", "All", 930, inAll, {100, 330, 200, 80, 90, 130}},
      {"Checking, made in every account's", "Checking", 800, inAll, {100, 290, 200, 120, 90}},
      {"Savings, made in every account's", "Savings", 800, inAll, {100, 290, 200, 120, 90}},
      {"Savings, the account not stored: as before",
       "Savings",
       800,
       UI::MadeIn{800, L::Register, -1},
       {100, 330, 200, 80, 90}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shownIn(c.account, c.room, c.made), c.widths);
  }
}

// The number kept beside a drag's room: one an older version stored (its list alone) reads as
// made in that list, its account not known; one made now carries its account; one the file
// holds that no version made reads as an account's register's.
TEST(DragHolds, theStoredNumberKeepsTheListAndTheAccountAndReadsAnOlderOneAsBefore) {
  using L = UI::DragList;
  const struct {
    qint64 stored;
    L list;
    qint64 account;
  } cases[] = {
      {0, L::Register, -1},
      {1, L::Investment, -1},
      {UI::StoredMadeIn(L::Register, 0), L::Register, 0},
      {UI::StoredMadeIn(L::Register, 12), L::Register, 12},
      {UI::StoredMadeIn(L::Investment, 7), L::Investment, 7},
      {UI::StoredMadeIn(L::Register, -1), L::Register, -1},
      {UI::StoredMadeIn(L::Register, std::numeric_limits<qint64>::max()), L::Register, -1},
      {-9, L::Register, -1},
      {3, L::Register, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const UI::MadeIn made = UI::MadeInFrom(640, c.stored);
    EXPECT_EQ(made.room, 640);
    EXPECT_EQ(made.list, c.list);
    EXPECT_EQ(made.account, c.account);
  }
  // What older versions stored stays as it was: the list alone.
  EXPECT_EQ(UI::StoredMadeIn(L::Investment, -1), 1);
}

// A drag is the register's it was made in, whatever the room; another account's register (every
// account's is one more) and another list's lay the column out as undragged. Checking is account
// 70, Savings 71, Brokerage 79.
TEST(DragIsThisRegisters, aDragIsOnlyTheRegistersOfTheListAndAccountItWasMadeIn) {
  using L = UI::DragList;
  const struct {
    const char* name;
    UI::MadeIn made;
    L here;
    qint64 account;
    bool own;
  } cases[] = {
      {"made in Checking, shown there", {900, L::Register, 70}, L::Register, 70, true},
      {"...in more room or less: the room has no part", {1400, L::Register, 70}, L::Register, 70,
       true},
      {"made in Checking, shown in Savings", {900, L::Register, 70}, L::Register, 71, false},
      {"made in Checking, shown in every account's", {900, L::Register, 70}, L::Register, 0,
       false},
      {"made in every account's, shown in Checking", {900, L::Register, 0}, L::Register, 70,
       false},
      {"made in Brokerage, shown there", {900, L::Investment, 79}, L::Investment, 79, true},
      {"made in Brokerage, shown in Checking", {900, L::Investment, 79}, L::Register, 70, false},
      {"made in Checking, shown in Brokerage", {900, L::Register, 70}, L::Investment, 79, false},
      {"an older version's drag, its account not known", {900, L::Register, -1}, L::Register, 71,
       true},
      {"...in an investment's", {900, L::Register, -1}, L::Investment, 79, false},
      {"an older version's width, its room not known either", {0, L::Register, -1}, L::Register,
       70, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(UI::DragIsThisRegisters(k.made, k.here, k.account), k.own);
  }
}

// Which resizes the list reports as the user's: one made outside the program's own widths (the
// user's mouse, or a test's resizeSection standing for it), at the width shown once the program has
// done its part; none the program makes inside them, a fit and an entry's room included.
TEST(ProgramsWidths, onlyAResizeMadeOutsideTheProgramsOwnIsReportedAsTheUsers) {
  struct Reported {
    int column, width;
    bool operator==(const Reported&) const = default;
  };
  const UI::ColumnRoles roles({0}, {1, 2});
  const struct {
    const char* name;
    std::function<void(CustomListBox&)> act;
    QList<Reported> reported;
  } cases[] = {
      {"the user's drag", [](CustomListBox& l) { l.header()->resizeSection(1, 90); }, {{1, 90}}},
      {"the program's widths",
       [](CustomListBox& l) {
         const UI::ProgramsWidths programs(l);
         l.ColumnWidths(QStringLiteral("60,90,120"));
       },
       {}},
      {"nested, the outer still standing",
       [](CustomListBox& l) {
         const UI::ProgramsWidths outer(l);
         { const UI::ProgramsWidths inner(l); }
         l.ColumnWidthExpression(1, QStringLiteral("90"));
       },
       {}},
      {"the program's widths after they ended",
       [](CustomListBox& l) {
         { const UI::ProgramsWidths programs(l); }
         l.ColumnWidthExpression(1, QStringLiteral("90"));
       },
       {{1, 90}}},
      {"a fit and an entry's room, the texts user-sized",
       [&roles](CustomListBox& l) {
         l.ColumnWidthChosen(1, true);
         UI::KeepTextsWhole(l, roles);
         UI::FitAgainHoldingField(l, {2, 150, true});
         UI::FitAgainHoldingField(l, {2, 0, true});
       },
       {}},
      {"a drag the program then sized again: the user's, at the width shown",
       [](CustomListBox& l) {
         l.header()->resizeSection(1, 90);
         const UI::ProgramsWidths programs(l);
         l.ColumnWidthExpression(1, QStringLiteral("95"));
         l.ColumnWidthExpression(2, QStringLiteral("50"));
       },
       {{1, 95}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    QWidget window;
    auto* list = new CustomListBox(&window);
    list->setGeometry(0, 0, 400, 200);
    list->HasHeader(true);
    list->ColumnCount(3);
    list->ColumnWidths(QStringLiteral("80,100,140"));
    list->AddRow({QStringLiteral("1.00"), QStringLiteral("Some payee"), QStringLiteral("Memo")});
    QList<Reported> reported;
    list->onHeaderResized = [&](int column) {
      reported.append({column, list->ColumnWidthActual(column)});
    };
    window.show();
    // The first paint sees the widths, and reports nothing.
    list->viewport()->repaint();
    QApplication::processEvents();
    ASSERT_TRUE(reported.isEmpty());
    k.act(*list);
    list->viewport()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(reported, k.reported);
  }
}

}  // namespace
