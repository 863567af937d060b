// How the running main window shares its width at the default size and maximized, on the demo
// file and on one whose accounts carry the long names a bank connection gives them: the
// sidebar grows for its names only up to its bound (past it they end in "…") while the user
// may still drag it wider, and in the register, the find window and the reminders list the
// figures and empty columns take no more than their texts and headings, so the payees,
// categories and descriptions read first; a width the user dragged stays.
#include <algorithm>
#include <functional>
#include <limits>

#include <QScopeGuard>

#include "ColumnsRoomFixture.h"
#include "transactions/TransactionContainer.h"
#include "ui/EntryFieldRoom.h"
#include "ui/WindowOpening.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"
#include "ui/register/RegisterFill.h"

namespace {

using UiTest::dragSplitter;

TEST(GiveTextsTheRest, givesTheFiguresTheirTextsAndTheTextsTheRest) {
  using R = UI::ColumnRoom;
  const auto whole = [](int need) { return R{R::Whole, 0, need}; };
  const auto kept = [](int width) { return R{R::Kept, width}; };
  const auto text = [](int designed, int need, int heading, double shares) {
    return R{R::Text, designed, need, heading, shares};
  };
  const auto textAtLeast = [](int designed, int need, int heading, int least) {
    return R{R::Text, designed, need, heading, 1, 0, least};
  };
  const auto claiming = [](int designed, int need, int heading, int least) {
    return R{R::Text, designed, need, heading, 1, 0, least, 240};
  };
  const auto yielding = [](int designed, int need, int heading, int shortest) {
    return R{R::Text, designed, need, heading, 0, 0, 0, 0, shortest};
  };
  const auto register_ = [&](int category) {
    return QList<R>{whole(111),
                    whole(52),
                    claiming(114, 183, 62, 95),
                    whole(112),
                    whole(80),
                    claiming(105, category, 90, 0),
                    yielding(105, 155, 49, 36),
                    yielding(184, 124, 63, 41),
                    whole(85),
                    whole(22)};
  };
  const auto demo = [&] { return register_(208); };
  const auto longTransfer = [&] { return register_(650); };
  // The demo with its payee dragged 100 wider (183 + 100), giving back down to its heading.
  const auto payeeDragged = [&] {
    QList<R> columns = demo();
    columns[2] = R{R::Kept, 283};
    columns[2].floor = 62;
    return columns;
  };
  const auto sizedFigure = [] {
    R figure{R::Whole, 0, 200};
    figure.floor = 80;
    return figure;
  };
  const struct {
    const char* name;
    QList<R> columns;
    int available;
    QList<int> widths;
  } cases[] = {
      {"an empty memo its heading, the payee the rest",
       {whole(80), text(114, 150, 40, 1), text(184, 40, 40, 0), whole(70)},
       500,
       {80, 310, 40, 70}},
      {"the spare by shares",
       {whole(100), text(114, 150, 40, 1), text(105, 120, 50, 1)},
       500,
       {100, 215, 185}},
      {"no shares: by designed widths",
       {text(100, 60, 20, 0), text(300, 60, 20, 0)},
       200,
       {80, 120}},
      {"the spare to the column read first, even a short one",
       {whole(50), text(100, 30, 30, 1), text(100, 40, 40, 0)},
       250,
       {50, 160, 40}},
      {"too little: those read first before the others",
       {whole(100), text(100, 300, 40, 1), text(100, 300, 40, 1), text(100, 60, 40, 0)},
       400,
       {100, 130, 130, 40}},
      {"those read first whole, the others by design",
       {text(100, 100, 40, 1), text(100, 200, 40, 0), text(300, 100, 40, 0)},
       250,
       {100, 57, 93}},
      {"too little: the payee its ten characters before a wider-designed category shares",
       {whole(100), textAtLeast(100, 300, 40, 100), text(300, 300, 40, 1)},
       300,
       {100, 115, 85}},
      {"a payee that needs less than its least takes only its need",
       {whole(100), textAtLeast(100, 70, 40, 100), text(300, 300, 40, 1)},
       300,
       {100, 70, 130}},
      {"an investment's action: the headings, the payee's least, the action whole, then the rest",
       {R{R::Text, 85, 120, 50, 0, 0, 1000}, textAtLeast(100, 300, 60, 100), text(100, 300, 60, 1)},
       300,
       {120, 110, 70}},
      {"within a tier the narrower whole",
       {text(100, 300, 40, 1), text(100, 60, 40, 1)},
       200,
       {140, 60}},
      {"too little for the headings: shared by them",
       {kept(100), whole(100), text(100, 120, 60, 1), text(100, 120, 40, 0)},
       250,
       {100, 100, 30, 20}},
      {"a kept width stays past the edge",
       {kept(200), whole(150), text(100, 120, 60, 1)},
       300,
       {200, 150, 0}},
      {"a hidden column stays hidden", {kept(0), text(50, 80, 30, 1)}, 100, {0, 100}},
      {"a bounded figure whole from what the texts, whole, leave",
       {whole(80), R{R::Whole, 0, 150, 0, 0, 60}, text(114, 150, 40, 1)},
       400,
       {80, 150, 170}},
      {"a bounded figure the spare cannot hold stays at its bound",
       {whole(80), R{R::Whole, 0, 150, 0, 0, 60}, text(114, 150, 40, 1)},
       300,
       {80, 60, 160}},
      {"a bounded figure no wider than its bound while the texts are cut",
       {whole(80), R{R::Whole, 0, 150, 0, 0, 60}, text(114, 150, 40, 1)},
       250,
       {80, 60, 110}},
      // The demo's checking register (date, #, payee, withdrawal, deposit, category, tags,
      // memo, balance, C as measured under the window manager), the payees and categories
      // claiming thirty characters (240), the tags and memo yielding down to "T…" and "M…".
      {"the demo at the default size: the memo and tags give their headings' room",
       demo(),
       854,
       {111, 52, 162, 112, 80, 153, 36, 41, 85, 22}},
      {"the demo at 1024: the payee its least, then the claims share",
       demo(),
       768,
       {111, 52, 117, 112, 80, 112, 36, 41, 85, 22}},
      {"the demo maximized: all whole, the spare to payees and categories",
       demo(),
       1250,
       {111, 52, 242, 112, 80, 267, 155, 124, 85, 22}},
      {"a transfer past its claim: the others keep their headings",
       longTransfer(),
       1084,
       {111, 52, 183, 112, 80, 327, 49, 63, 85, 22}},
      // A drag takes the spare, then the memo's and tags' headings down to "M…" and "T…", then
      // the category's texts down to its heading; beyond that the dragged column gives back.
      {"a payee dragged wider at the default size: the category keeps its heading",
       payeeDragged(),
       854,
       {111, 52, 225, 112, 80, 90, 36, 41, 85, 22}},
      {"a payee dragged wider at 1024: it gives back more",
       payeeDragged(),
       768,
       {111, 52, 139, 112, 80, 90, 36, 41, 85, 22}},
      {"a payee dragged wider maximized: it keeps its width, the rest whole",
       payeeDragged(),
       1250,
       {111, 52, 283, 112, 80, 226, 155, 124, 85, 22}},
      {"a figure the user sized gives back down to its texts",
       {sizedFigure(), text(100, 150, 40, 1)},
       200,
       {160, 40}},
      {"too little for the headings: the memo and tags give theirs first",
       demo(),
       600,
       {111, 52, 24, 112, 80, 37, 36, 41, 85, 22}},
      {"a sidebar: the balances their texts, the names the rest",
       {text(130, 260, 0, 1), whole(90)},
       300,
       {210, 90}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UI::GiveTextsTheRest(c.columns, c.available), c.widths);
  }
}

// A column with nothing to show gives its room to the payees and categories still cut, down to
// its heading's first letter and "…", and a column the user dragged takes its room from the
// texts, never from the # beside it. Columns: date, #, payee, withdrawal, deposit, category,
// tags, memo, balance, C, as the demo's checking measures them.
TEST(GiveTextsTheRest, emptyColumnsGiveTheirRoomAndADragTakesFromTheTextsNotTheNumber) {
  using R = UI::ColumnRoom;
  const auto whole = [](int need, int empty = 0) {
    R r{R::Whole, 0, need};
    r.emptyShortest = empty;
    return r;
  };
  const auto claiming = [](int designed, int need, int heading, int least) {
    return R{R::Text, designed, need, heading, 1, 0, least, 240};
  };
  const auto yielding = [](int designed, int need, int heading, int shortest, bool empty) {
    R r{R::Text, designed, need, heading, 0, 0, 0, 0, shortest};
    r.emptyShortest = empty ? shortest : 0;
    return r;
  };
  // The # gives way by its part, down to a short number (43).
  R number = whole(52);
  number.floor = 43;
  number.givesFirst = true;
  const auto register_ = [&](int category, bool emptyTexts, int deposit) {
    return QList<R>{whole(111),
                    number,
                    claiming(114, 183, 62, 95),
                    whole(112),
                    whole(80, deposit),
                    claiming(105, category, 90, 0),
                    yielding(105, emptyTexts ? 49 : 155, 49, 36, emptyTexts),
                    yielding(184, emptyTexts ? 63 : 124, 63, 41, emptyTexts),
                    whole(85),
                    whole(22)};
  };
  QList<R> dragged = register_(208, false, 0);
  dragged[2] = R{R::Kept, 283};
  dragged[2].floor = 62;
  const struct {
    const char* name;
    QList<R> columns;
    int available;
    QList<int> widths;
  } cases[] = {
      {"memo and tags with texts: they give only for the claims",
       register_(650, false, 0),
       1250,
       {111, 52, 183, 112, 80, 493, 49, 63, 85, 22}},
      {"memo and tags empty: a long transfer's category takes their headings' room",
       register_(650, true, 0),
       1250,
       {111, 52, 183, 112, 80, 528, 36, 41, 85, 22}},
      {"a card's empty deposits: the payees and categories take their room",
       register_(208, false, 41),
       840,
       {111, 52, 175, 112, 41, 165, 36, 41, 85, 22}},
      {"a card's empty deposits with room for all: the heading whole",
       register_(208, false, 41),
       1250,
       {111, 52, 242, 112, 80, 267, 155, 124, 85, 22}},
      {"a payee dragged 100 wider: the texts to its right give, then the drag, never the #",
       dragged,
       840,
       {111, 52, 211, 112, 80, 90, 36, 41, 85, 22}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UI::GiveTextsTheRest(c.columns, c.available), c.widths);
  }
}

// A column the user drags takes the room from the texts to its right down to their headings'
// first letter and "…" (the category 90 down to 30, the tags and memo to 36 and 41), never from
// a figure or the # beside it; beyond that it gives back. The demo's checking at the default
// size (854): payee 162, category 153, tags 36, memo 41 undragged; 462 of figures. Columns:
// date, #, payee, withdrawal, deposit, category, tags, memo, balance, C.
TEST(GiveTextsTheRest, aDragTakesItsRoomFromTheTextsToItsRightDownToTheirHeadingsEllipsis) {
  using R = UI::ColumnRoom;
  const auto whole = [](int need) { return R{R::Whole, 0, need}; };
  const auto text = [](int designed, int need, int heading, double shares, int least, int claim,
                       int shortest, int shortHeading) {
    R r{R::Text, designed, need, heading, shares, 0, least, claim, shortest};
    r.shortHeading = shortHeading;
    return r;
  };
  const auto register_ = [&] {
    return QList<R>{whole(111),
                    whole(52),
                    text(114, 183, 62, 1, 95, 240, 0, 28),
                    whole(112),
                    whole(80),
                    text(105, 208, 90, 1, 0, 240, 0, 30),
                    text(105, 155, 49, 0, 0, 0, 36, 36),
                    text(184, 124, 63, 0, 0, 0, 41, 41),
                    whole(85),
                    whole(22)};
  };
  const auto dragged = [&](int column, int width, int heading) {
    QList<R> columns = register_();
    columns[column] = R{R::Kept, width};
    columns[column].floor = std::min(width, heading);
    return columns;
  };
  const struct {
    const char* name;
    QList<R> columns;
    int available;
    QList<int> widths;
  } cases[] = {
      // 200 for the texts, 2 under their headings: the memo and tags stay at "M…" and "T…"
      // for the category's claim, as above the headings' room, and the category gives the 30.
      {"30 wider: just under the headings' room",
       dragged(2, 192, 62),
       854,
       {111, 52, 192, 112, 80, 123, 36, 41, 85, 22}},
      // 202, the headings' room exactly: likewise, the category 125.
      {"28 wider: the headings' room",
       dragged(2, 190, 62),
       854,
       {111, 52, 190, 112, 80, 125, 36, 41, 85, 22}},
      // 143: the memo and tags at "M…" and "T…" (35), the category 24 under its heading.
      {"87 wider: the category under its heading for it",
       dragged(2, 249, 62),
       854,
       {111, 52, 249, 112, 80, 66, 36, 41, 85, 22}},
      // 30 left: 77 short of the 107 the texts keep, which the drag gives back.
      {"200 wider: the texts at their headings' ellipsis, the drag gives back the rest",
       dragged(2, 362, 62),
       854,
       {111, 52, 285, 112, 80, 30, 36, 41, 85, 22}},
      // At 1024 the category is at 112: it gives 82 of the 87, the drag 5 back.
      {"87 wider at 1024: as far as the category can give",
       dragged(2, 204, 62),
       768,
       {111, 52, 199, 112, 80, 30, 36, 41, 85, 22}},
      // 292: the category its 208 whole (118 past its heading, 28 of it from the memo's and
      // tags' headings by their room), the rest the memo's and tags'.
      {"narrower: what it frees reads the category whole",
       dragged(2, 100, 62),
       854,
       {111, 52, 100, 112, 80, 208, 38, 46, 85, 22}},
      // Nothing to its right: the texts to its left keep their headings, the payee its ten
      // characters (95); the memo gives back 87 and 33.
      {"the last text 250 wider: only what the texts to its left have above their least",
       dragged(7, 291, 63),
       854,
       {111, 52, 95, 112, 80, 90, 36, 171, 85, 22}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UI::GiveTextsTheRest(c.columns, c.available), c.widths);
  }
}

// A drag that widens a column takes what the rule gives it from the columns the rule narrowed
// and gives nothing to the others: the memo and tags that the payee's claim had held at "M…"
// and "T…" do not take their headings back from the category beside it. Columns: date, #,
// payee, withdrawal, deposit, category, tags, memo, balance, C.
TEST(DragTakesOnlyWhatItAsks, noColumnButTheDraggedOneWidens) {
  const QList<int> before{111, 52, 200, 112, 80, 300, 36, 41, 85, 22};
  const struct {
    const char* name;
    QList<int> rule;
    QList<int> widths;
  } cases[] = {
      // The long payee's first drag by 80: the category gave 115, the tags and memo took 35.
      {"the payee's claim gone: the memo's and tags' headings stay given",
       {111, 52, 280, 112, 80, 185, 49, 63, 85, 22},
       {111, 52, 280, 112, 80, 220, 36, 41, 85, 22}},
      {"only the category narrowed: as the rule has it",
       {111, 52, 280, 112, 80, 220, 36, 41, 85, 22},
       {111, 52, 280, 112, 80, 220, 36, 41, 85, 22}},
      // 35 back by what each gave (39 and 96 of 135): 10 and 24, the point left to the nearer.
      {"an empty deposit and the category narrowed",
       {111, 52, 300, 112, 41, 204, 49, 63, 85, 22},
       {111, 52, 300, 112, 52, 228, 36, 41, 85, 22}},
      {"narrower: what it frees goes where the rule gives it",
       {111, 52, 150, 112, 80, 324, 49, 63, 85, 22},
       {111, 52, 150, 112, 80, 324, 49, 63, 85, 22}},
      // Past the list's width (it scrolls sideways) nothing was narrowed to give back to.
      {"wider than the list: the rule's widths",
       {111, 52, 250, 112, 80, 300, 49, 41, 85, 22},
       {111, 52, 250, 112, 80, 300, 49, 41, 85, 22}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UI::DragTakesOnlyWhatItAsks(c.rule, before, 2), c.widths);
  }
}

// Below the headings' room every text keeps its heading's first letter and "…": the memo and
// tags give first, then a figure with nothing to show, then the payee and category by what they
// have above "P…" and "C…"; below all those the columns run past the list's edge and it scrolls
// sideways. The demo's checking as measured (462 of figures; headings 62, 90, 49, 63; "P…" 28,
// "C…" 30, "T…" 36, "M…" 41). Columns: date, #, payee, withdrawal, deposit, category, tags,
// memo, balance, C.
TEST(GiveTextsTheRest, belowTheHeadingsEveryTextKeepsItsFirstLetterAndTheListScrollsSideways) {
  using R = UI::ColumnRoom;
  const auto whole = [](int need, int empty = 0) {
    R r{R::Whole, 0, need};
    r.emptyShortest = empty;
    return r;
  };
  const auto text = [](int designed, int need, int heading, double shares, int least, int claim,
                       int shortest, int shortHeading) {
    R r{R::Text, designed, need, heading, shares, 0, least, claim, shortest};
    r.shortHeading = shortHeading;
    // A register scrolls sideways: none goes under its first letter and "…".
    r.narrowest = shortest > 0 ? shortest : shortHeading;
    return r;
  };
  const auto register_ = [&](int emptyDeposit) {
    return QList<R>{whole(111),
                    whole(52),
                    text(114, 183, 62, 1, 95, 240, 0, 28),
                    whole(112),
                    whole(80, emptyDeposit),
                    text(105, 208, 90, 1, 0, 240, 0, 30),
                    text(105, 155, 49, 0, 0, 0, 36, 36),
                    text(184, 124, 63, 0, 0, 0, 41, 41),
                    whole(85),
                    whole(22)};
  };
  const auto dragged = [&](int emptyDeposit) {
    QList<R> columns = register_(emptyDeposit);
    columns[2] = R{R::Kept, 283};
    columns[2].floor = 62;
    return columns;
  };
  const struct {
    const char* name;
    QList<R> columns;
    int available;
    QList<int> widths;
  } cases[] = {
      // 138 for 264 of headings: the tags and memo give 35, the payee and category share the
      // 61 left by their headings, 62 and 90: the payee's 24.9 is under "P…", so 28 and 33.
      {"600: the payee and category under their headings, not under their first letters",
       register_(0),
       600,
       {111, 52, 28, 112, 80, 33, 36, 41, 85, 22}},
      // 98 for 135 of first letters: 37 past the edge.
      {"560: every text its first letter and \"…\", the list 597 wide",
       register_(0),
       560,
       {111, 52, 28, 112, 80, 30, 36, 41, 85, 22}},
      {"figures wider than the list: the texts their first letters all the same",
       register_(0),
       400,
       {111, 52, 28, 112, 80, 30, 36, 41, 85, 22}},
      // A card's empty deposits give 39 down to "D…" after the tags and memo: 100 left for the
      // payee and category by 62 and 90, 40.8 and 59.2 (the one left over to the last).
      {"600 with a card's empty deposits: they give before the payee and category",
       register_(41),
       600,
       {111, 52, 40, 112, 41, 60, 36, 41, 85, 22}},
      // 109 for the texts right of the payee (202 of headings): the tags and memo give 35, the
      // empty deposits 39, the category the 19 left.
      {"a payee dragged 100 wider beside empty deposits: they give before the category",
       dragged(41),
       854,
       {111, 52, 283, 112, 41, 71, 36, 41, 85, 22}},
      {"the same with deposits shown: the category gives it all, to \"C…\" and 2",
       dragged(0),
       854,
       {111, 52, 283, 112, 80, 32, 36, 41, 85, 22}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UI::GiveTextsTheRest(c.columns, c.available), c.widths);
  }
}

// The register's columns through the rule, in the states a user meets: the demo's texts and a
// bank reference in the #, a long list and a narrow one, fresh settings and dragged widths.
TEST(RegisterColumnRoles, figuresTheirTextsTheNumberABoundAndPayeesAndCategoriesTheRest) {
  // date, #, payee, category, withdrawal, deposit, C, memo, balance, tags
  const QList<int> designed{120, 85, 114, 105, 76, 76, 32, 184, 88, 105};
  const QHash<int, int> headings{{1, 20}, {2, 50}, {3, 70}, {7, 45}, {9, 40}};
  UI::ColumnRoles roles({0, 1, 4, 5, 6, 8}, {2, 3, 7, 9}, {2, 3});
  roles.atMost.insert(1, 70);
  const struct {
    const char* name;
    int number;  // the # column's widest text
    QList<int> chosen;
    int available;
    QList<int> widths;
  } cases[] = {
      {"the demo, room for all: the spare to payees and categories",
       40,
       {},
       860,
       {80, 40, 192, 203, 75, 75, 20, 45, 90, 40}},
      {"a 12-digit reference in the #: whole from the spare the texts leave",
       110,
       {},
       860,
       {80, 110, 157, 168, 75, 75, 20, 45, 90, 40}},
      {"a longer one than the spare holds: it ends in …, the payees keep their room",
       130,
       {},
       860,
       {80, 70, 177, 188, 75, 75, 20, 45, 90, 40}},
      {"one the texts have no spare for: it ends in …, the payees keep their room",
       110,
       {},
       800,
       {80, 70, 146, 159, 75, 75, 20, 45, 90, 40}},
      {"too narrow for the headings: shared by them",
       40,
       {},
       560,
       {80, 40, 43, 61, 75, 75, 20, 39, 90, 37}},
      {"dragged widths: a memo keeps its own, a date no narrower than its texts",
       40,
       {0, 7},
       860,
       {80, 40, 165, 175, 75, 75, 20, 100, 90, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UI::ColumnsAsTheyStand now;
    now.designed = designed;
    now.designed[0] = c.chosen.contains(0) ? 70 : 120;
    now.designed[7] = c.chosen.contains(7) ? 100 : 184;
    now.headings = headings;
    const QList<int> needs{80, c.number, 150, 160, 75, 75, 20, 45, 90, 40};
    for (int col = 0; col < designed.size(); ++col) {
      now.hidden.append(false);
      now.chosen.append(c.chosen.contains(col));
      // A text column the user sized is not measured.
      if (!(now.chosen[col] && roles.isText(col))) now.needs.append({col, needs[col]});
    }
    EXPECT_EQ(UI::GiveTextsTheRest(UI::ColumnRooms(roles, now), c.available), c.widths);
  }
}

// The date column holds the inline entry's date field (116, its frame and button included)
// only while an entry is open over the list: before one opens and once it closes the dates
// (101) keep no room beside the texts they would cut. Whichever the transaction form's setting
// (the editor holds the field only with it off), the forecast never. Columns: date, #, payee,
// withdrawal, deposit, category, tags, memo, balance, C; the payees 183 (heading 62), the
// categories 208 (90), the memos 155 and tags 124 yielding to 49 and 41, in 754 of room.
TEST(RegisterColumnRoles, theDateColumnHoldsTheEntrysDateFieldOnlyWhileTheEntryIsOpen) {
  CustomListBox list;
  list.HasHeader(true);
  list.ColumnCount(11);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const bool formBefore = Preferences::UseTransactionForm;
  const auto back = qScopeGuard([&] { Preferences::UseTransactionForm = formBefore; });
  UI::ColumnsAsTheyStand now;
  const QList<int> needs{101, 52, 183, 112, 80, 208, 124, 155, 85, 22};
  const QList<int> headings{63, 22, 62, 112, 78, 90, 49, 63, 79, 20};
  for (int col = 0; col < needs.size(); ++col) {
    now.designed << 100;
    now.hidden << false;
    now.chosen << false;
    now.needs.append({col, needs[col]});
    now.headings.insert(col, headings[col]);
    now.cells.insert(col, col == c.date ? 101 : needs[col]);
  }
  const struct {
    const char* name;
    bool form, entriesInList;
    int held;  // the entry's date field as it opens; 0: none open, or closed again
    int date;
  } cases[] = {
      {"the form off, no entry open: the dates' own width", false, true, 0, 101},
      {"the form off, an entry open: its date field whole", false, true, 116, 116},
      {"the form off, the entry closed again", false, true, 0, 101},
      {"the form on", true, true, 0, 101},
      {"the forecast, whatever is held", false, false, 116, 101},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Preferences::UseTransactionForm = k.form;
    UI::HoldEntryDate(list, k.held);
    UI::ColumnRoles roles = UI::RegisterColumnRoles(list, c, 1, false, k.entriesInList);
    // The list's own widths stand in for those the fill measures.
    roles.atMost.clear();
    roles.givesBack.clear();
    roles.least.clear();
    roles.claim.clear();
    roles.firstLetters.clear();
    roles.yields = {{c.memo, 41}, {c.tags, 49}};
    // The entry's date field takes its room from the widths the list has without it.
    const QList<UI::ColumnRoom> rooms = UI::ColumnRooms(roles, now);
    const QList<int> w = UI::EntryFieldsTakeRoom(rooms, UI::GiveTextsTheRest(rooms, 754),
                                                 roles.entryFields, 754);
    EXPECT_EQ(w[c.date], k.date);
    // What the date does not hold goes to the texts it would cut.
    EXPECT_EQ(w[c.payee] + w[c.category] + w[c.memo] + w[c.tags], 754 - 101 - 52 - 112 - 80 - 85 - 22 - (k.date - 101));
  }
}

// Every account's register: the account names are read with the payees and categories, so they
// take their claims and the spare as those do. Columns: date, #, payee, category, withdrawal,
// deposit, C, memo, balance (hidden), tags, account. Figures 290; texts need 150, 160, 45, 40
// and 120 ("Euro credit card"), headings 50, 70, 45, 40 and 55; the memo and tags yield to 30
// and 28.
TEST(RegisterColumnRoles, inEveryAccountsRegisterTheAccountNamesReadFirstAsThePayeesDo) {
  UI::ColumnRoles roles({0, 1, 4, 5, 6, 8}, {2, 3, 7, 9, 10}, {2, 3, 10});
  for (const int column : {2, 3, 10}) roles.claim.insert(column, 200);
  roles.yields.insert(7, 30);
  roles.yields.insert(9, 28);
  const struct {
    const char* name;
    int available;
    QList<int> widths;
  } cases[] = {
      {"room for all and 96 more: a third of it each", 901,
       {80, 40, 182, 192, 75, 75, 20, 45, 0, 40, 152}},
      {"room for the names once the memo and tags give their headings", 778,
       {80, 40, 150, 160, 75, 75, 20, 30, 0, 28, 120}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UI::ColumnsAsTheyStand now;
    now.designed = {120, 85, 114, 105, 76, 76, 32, 184, 0, 105, 100};
    now.headings = {{2, 50}, {3, 70}, {7, 45}, {9, 40}, {10, 55}};
    now.shortHeadings = {{2, 25}, {3, 27}, {7, 30}, {9, 28}, {10, 26}};
    const QList<int> needs{80, 40, 150, 160, 75, 75, 20, 45, 0, 40, 120};
    for (int col = 0; col < needs.size(); ++col) {
      now.hidden.append(col == 8);
      now.chosen.append(false);
      if (col != 8) now.needs.append({col, needs[col]});
    }
    EXPECT_EQ(UI::GiveTextsTheRest(UI::ColumnRooms(roles, now), c.available), c.widths);
  }
}

// Short of room, three texts read first that are all short of their claims (every account's
// payees, categories and account names) pass room by their cells: one long account name (208
// beside names of 121) gives way to the categories of many rows rather than keep its blank
// beside every other row, and the names of many rows keep their room from a category of one,
// whatever the design's widths (the preferences' beside the names' width, alike, the payees'
// heavy). Columns: date, payee, category, account; 80 of dates, the payees 150.
TEST(GiveTextsTheRest, textsReadFirstShortOfTheirClaimsPassRoomByTheirCells) {
  UI::ColumnRoles roles({0}, {1, 2, 3}, {1, 2, 3});
  for (const int column : {1, 2, 3}) roles.claim.insert(column, 240);
  const QList<int> headings{80, 50, 70, 60};
  const QList<int> payees{150, 150, 150, 150, 150};
  const struct {
    const char* name;
    QList<int> categories, accounts;
    int available;
    QList<int> widths;
  } cases[] = {
      {"room for all", {208, 208, 208, 150, 150}, {208, 121, 121, 121, 121}, 646,
       {80, 150, 208, 208}},
      // 508 for the texts: the one long name cut, every category whole.
      {"58 short", {208, 208, 208, 150, 150}, {208, 121, 121, 121, 121}, 588,
       {80, 150, 208, 150}},
      // 490: the names of 121 still whole.
      {"76 short", {208, 208, 208, 150, 150}, {208, 121, 121, 121, 121}, 570,
       {80, 150, 208, 132}},
      // The long names are many, the long category one: the category is cut.
      {"58 short, many long names", {208, 150, 150, 150, 150}, {208, 208, 208, 208, 121}, 588,
       {80, 150, 150, 208}},
  };
  const QList<QList<int>> designs{{120, 114, 105, 210}, {100, 100, 100, 100}, {63, 261, 89, 50}};
  for (const auto& c : cases)
    for (const QList<int>& designed : designs) {
      SCOPED_TRACE(testing::Message() << c.name << ", designed " << designed[1] << "/"
                                      << designed[2] << "/" << designed[3]);
      const QList<QList<int>> cells{{}, payees, c.categories, c.accounts};
      UI::ColumnsAsTheyStand now;
      now.designed = designed;
      for (int col = 0; col < 4; ++col) {
        now.hidden.append(false);
        now.chosen.append(false);
        const int widest = cells[col].isEmpty() ? 80 : cells[col].first();
        now.needs.append({col, std::max(widest, headings[col])});
        now.headings.insert(col, headings[col]);
        now.shortHeadings.insert(col, 25);
        now.cells.insert(col, widest);
        if (!cells[col].isEmpty()) now.cellWidths.insert(col, cells[col]);
      }
      EXPECT_EQ(UI::GiveTextsTheRest(UI::ColumnRooms(roles, now), c.available), c.widths);
    }
}

// Too narrow for the headings, a register that scrolls sideways keeps every text's first letter
// and "…" (the payee's 25, the category's 27, the memo's 30 and the tags' 28) and runs 40 past
// its edge; a list without a sideways scroll bar shares what there is. 380 of figures in 450:
// 70 for 205 of headings, the memo and tags give 27, 12 left for the payee and category.
// Columns: date, #, payee, category, withdrawal, deposit, C, memo, balance, tags.
TEST(RegisterColumnRoles, tooNarrowForTheHeadingsARegisterThatScrollsKeepsEveryFirstLetter) {
  UI::ColumnRoles roles({0, 1, 4, 5, 6, 8}, {2, 3, 7, 9}, {2, 3});
  roles.yields.insert(7, 30);
  roles.yields.insert(9, 28);
  const struct {
    bool scrolls;
    QList<int> widths;
  } cases[] = {
      {true, {80, 40, 25, 27, 75, 75, 20, 30, 90, 28}},
      // 12 by 50 and 70: 5 and 7.
      {false, {80, 40, 5, 7, 75, 75, 20, 30, 90, 28}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scrolls ? "scrolls sideways" : "no sideways scroll bar");
    UI::ColumnsAsTheyStand now;
    now.designed = {120, 85, 114, 105, 76, 76, 32, 184, 88, 105};
    now.headings = {{1, 20}, {2, 50}, {3, 70}, {7, 45}, {9, 40}};
    now.shortHeadings = {{2, 25}, {3, 27}, {7, 30}, {9, 28}};
    now.scrollsSideways = c.scrolls;
    const QList<int> needs{80, 40, 150, 160, 75, 75, 20, 45, 90, 40};
    for (int col = 0; col < needs.size(); ++col) {
      now.hidden.append(false);
      now.chosen.append(false);
      now.needs.append({col, needs[col]});
    }
    EXPECT_EQ(UI::GiveTextsTheRest(UI::ColumnRooms(roles, now), 450), c.widths);
  }
}

// One rule for every list: figures and marks whole, then what is left shared among the texts by
// what they hold. Over the lists a user meets (a checking register, a brokerage register, the
// reminders), what their columns hold (all, an empty category, empty memos and tags, a mostly
// empty withdrawal), the texts of three locales and the list's room in windows 820, 1024, 1280
// and 1366 wide and maximized: a figure never narrower than its cells; while a text read first
// that holds something is cut, no text is wider than it needs and a column with nothing to show
// is at its heading's first letter and "…"; a text is cut only by more than the figures'
// headings hold beyond their cells, and while one is under its heading they hold nothing; while
// one read first is short of its thirty characters, the memos' and tags' headings are at their
// first letters (or their texts whole). Widths as
// measured under the window manager; the rooms are the lists' at those window widths.
struct ListState {
  struct Column {
    enum Part { Figure, ReadFirst, Text, Action, Yields } part;
    int cells;    // widest cell, heading left out (0: nothing to show)
    int heading;  // as the header draws it
    int shortHeading;
    QList<int> each = {};  // every cell's width, widest first (none: measured by its widest)
  };
  QList<Column> columns;
  bool scrolls = true;
};

UI::ColumnRoles rolesOf(const ListState& s) {
  UI::ColumnRoles roles;
  for (int c = 0; c < s.columns.size(); ++c) {
    const auto& k = s.columns[c];
    if (k.part == ListState::Column::Figure) {
      roles.whole << c;
      continue;
    }
    roles.texts << c;
    if (k.part == ListState::Column::ReadFirst) {
      roles.readFirst << c;
      roles.claim.insert(c, 240);
    }
    if (k.part == ListState::Column::Action) roles.least.insert(c, std::numeric_limits<int>::max());
    if (k.part == ListState::Column::Yields) roles.yields.insert(c, k.shortHeading);
  }
  if (!roles.readFirst.isEmpty()) roles.least.insert(roles.readFirst.first(), 117);
  return roles;
}

UI::ColumnsAsTheyStand standing(const ListState& s) {
  UI::ColumnsAsTheyStand now;
  for (int c = 0; c < s.columns.size(); ++c) {
    const auto& k = s.columns[c];
    now.designed << 100;
    now.hidden << false;
    now.chosen << false;
    now.needs.append({c, std::max(k.cells, k.heading)});
    now.headings.insert(c, k.heading);
    now.shortHeadings.insert(c, k.shortHeading);
    now.cells.insert(c, k.cells);
    if (!k.each.isEmpty()) now.cellWidths.insert(c, k.each);
    if (k.cells == 0) now.empty << c;
  }
  now.scrollsSideways = s.scrolls;
  return now;
}

TEST(GiveTextsTheRest, everyListKeepsItsFiguresWholeAndSharesTheRestByWhatItsTextsHold) {
  using C = ListState::Column;
  enum Locale { En, Ru, De };
  enum Holds { All, EmptyCategory, EmptyMemoAndTags, FewWithdrawals };
  const auto checking = [](Locale l, Holds h) {
    const bool de = l == De;
    const int date = l == En ? 111 : 100;
    ListState s{{{C::Figure, date, 63, 25},
                 {C::Figure, 52, 22, 22},
                 {C::ReadFirst, 183, de ? 90 : 62, 25},
                 {C::Figure, h == FewWithdrawals ? 60 : 85, de ? 100 : 112, 24},
                 {C::Figure, 80, de ? 105 : 78, 24},
                 {C::ReadFirst, h == EmptyCategory ? 0 : 208, de ? 88 : 90, 27},
                 {C::Yields, h == EmptyMemoAndTags ? 0 : 155, 49, 24},
                 {C::Yields, h == EmptyMemoAndTags ? 0 : 124, de ? 55 : 63, 26},
                 {C::Figure, 85, de ? 60 : 79, 24},
                 {C::Figure, 22, 20, 20}}};
    return s;
  };
  const auto brokerage = [](Locale l, Holds h) {
    const bool de = l == De;
    ListState s{{{C::Figure, l == En ? 111 : 100, 63, 25},
                 {C::Action, 151, de ? 70 : 60, 22},
                 {C::ReadFirst, 200, de ? 85 : 95, 20},
                 {C::Figure, h == FewWithdrawals ? 60 : 85, de ? 100 : 110, 24},
                 {C::Figure, 75, de ? 105 : 82, 24},
                 {C::ReadFirst, h == EmptyCategory ? 0 : 134, de ? 88 : 80, 27},
                 {C::Yields, h == EmptyMemoAndTags ? 0 : 63, de ? 55 : 42, 22},
                 {C::Figure, 85, de ? 60 : 90, 24},
                 {C::Figure, 22, 20, 20}}};
    return s;
  };
  const auto reminders = [](Locale l, Holds) {
    ListState s{{{C::Figure, l == En ? 124 : 113, 63, 25},
                 {C::ReadFirst, 200, l == De ? 110 : 100, 25},
                 {C::Figure, 75, l == De ? 60 : 70, 24},
                 {C::Yields, 110, 60, 24}},
                false};
    return s;
  };
  const struct {
    const char* list;
    std::function<ListState(Locale, Holds)> state;
    QList<int> rooms;  // at 820, 1024, 1280, 1366 and maximized
  } lists[] = {{"checking", checking, {530, 754, 870, 956, 1190}},
               {"brokerage", brokerage, {530, 754, 870, 956, 1190}},
               {"reminders", reminders, {230, 350, 444, 500, 600}}};
  for (const auto& list : lists)
    for (const Locale locale : {En, Ru, De})
      for (const Holds holds : {All, EmptyCategory, EmptyMemoAndTags, FewWithdrawals})
        for (const int room : list.rooms) {
          const ListState s = list.state(locale, holds);
          SCOPED_TRACE(testing::Message() << list.list << " locale " << int(locale) << " holds "
                                          << int(holds) << " in " << room);
          const QList<int> w = UI::GiveTextsTheRest(UI::ColumnRooms(rolesOf(s), standing(s)), room);
          ASSERT_EQ(w.size(), s.columns.size());
          const auto need = [&](int c) { return std::max(s.columns[c].cells, s.columns[c].heading); };
          bool readFirstCut = false, underItsHeading = false, underItsClaim = false,
               anyCut = false;
          int sum = 0;
          for (int c = 0; c < s.columns.size(); ++c) {
            const C& k = s.columns[c];
            sum += w[c];
            if (k.part == C::Figure) {
              EXPECT_GE(w[c], k.cells) << "figure " << c;
              continue;
            }
            if (k.cells > 0 && k.part == C::ReadFirst && w[c] < need(c)) readFirstCut = true;
            if (k.cells > 0 && w[c] < need(c)) anyCut = true;
            if (k.cells > 0 && k.part == C::ReadFirst && w[c] < std::min(need(c), 240))
              underItsClaim = true;
            // (A memo's or tags' heading gives way by its part.)
            if (k.cells > 0 && k.part != C::Yields && w[c] < k.heading) underItsHeading = true;
          }
          EXPECT_TRUE(sum == room || (s.scrolls && sum > room)) << sum;
          for (int c = 0; c < s.columns.size(); ++c) {
            const C& k = s.columns[c];
            if (readFirstCut && k.part != C::Figure) {
              EXPECT_LE(w[c], need(c)) << "text " << c;
            }
            if (readFirstCut && k.cells == 0) {
              EXPECT_LE(w[c], k.shortHeading) << "empty " << c;
            }
            if (underItsHeading && k.part == C::Figure) {
              EXPECT_LE(w[c], std::max(k.cells, k.shortHeading)) << "figure's heading " << c;
            }
            if (underItsClaim && k.part == C::Yields && w[c] < need(c)) {
              EXPECT_LE(w[c], k.shortHeading) << "yielding heading " << c;
            }
          }
          // A text is cut only by more than the figures' headings hold beyond their cells.
          int surplus = 0;
          for (int c = 0; c < s.columns.size(); ++c)
            if (s.columns[c].part == C::Figure)
              surplus += std::max(0, w[c] - std::max(s.columns[c].cells, s.columns[c].shortHeading));
          if (anyCut) {
            for (int c = 0; c < s.columns.size(); ++c)
              if (s.columns[c].part != C::Figure && s.columns[c].cells > 0 && w[c] < need(c)) {
                EXPECT_GT(need(c) - w[c], surplus) << "text " << c;
              }
          }
        }
}

// Two of those states by hand. The checking register in a 1280 window, its categories empty:
// figures 462 of 854 leave 392; the headings 264; the payee its ten characters (117), then its
// thirty (240) from the spare 73 and the yielding headings (the empty category's 63, the tags'
// 25, the memo's 33 give 50 by those parts: 27, 10, 13); the withdrawal's heading keeps its 27
// beyond its figures, which make whole neither the memo (74 short) nor the payee; then the
// empty category and tags give the rest of their headings' room down to "C…" and "T…" (36 and
// 15): the payee 291, not 244 beside a category 90 wide showing nothing. A
// list too narrow for its texts' headings: the withdrawal's heading gives what it takes beyond
// its figures (30) before the texts go under theirs, which share the other 130 by them.
TEST(GiveTextsTheRest, anEmptyColumnAndAFiguresHeadingGiveTheirRoomToTheTextsCut) {
  using C = ListState::Column;
  ListState checking{{{C::Figure, 111, 63, 25},
                      {C::Figure, 52, 22, 22},
                      {C::ReadFirst, 400, 62, 25},
                      {C::Figure, 85, 112, 24},
                      {C::Figure, 80, 78, 24},
                      {C::ReadFirst, 0, 90, 27},
                      {C::Yields, 0, 49, 24},
                      {C::Yields, 124, 63, 30},
                      {C::Figure, 85, 79, 24},
                      {C::Figure, 22, 20, 20}}};
  EXPECT_EQ(UI::GiveTextsTheRest(UI::ColumnRooms(rolesOf(checking), standing(checking)), 854),
            (QList<int>{111, 52, 291, 112, 80, 27, 24, 50, 85, 22}));
  // A new file's first rows in a 947 list: figures 447 leave 500 for texts that need 542 (the
  // payee 359, the category 106, the empty memo and tags their headings 49 and 63). The
  // withdrawal's heading holds 52 beyond its figures, too little for the payee's lack before
  // the empty memo and tags give theirs down to "M…" and "T…" (13 and 22); after, its 42 make
  // the payee whole.
  ListState firstRows{{{C::Figure, 104, 63, 25},
                       {C::Figure, 49, 22, 22},
                       {C::ReadFirst, 359, 62, 25},
                       {C::Figure, 60, 112, 24},
                       {C::Figure, 80, 78, 24},
                       {C::ReadFirst, 106, 90, 27},
                       {C::Yields, 0, 49, 36},
                       {C::Yields, 0, 63, 41},
                       {C::Figure, 80, 79, 24},
                       {C::Figure, 22, 20, 20}}};
  EXPECT_EQ(UI::GiveTextsTheRest(UI::ColumnRooms(rolesOf(firstRows), standing(firstRows)), 947),
            (QList<int>{104, 49, 359, 70, 80, 106, 36, 41, 80, 22}));
  ListState narrow{{{C::Figure, 100, 63, 25},
                    {C::Text, 150, 60, 20},
                    {C::Text, 200, 90, 20},
                    {C::Figure, 80, 110, 25},
                    {C::Figure, 80, 70, 24}},
                   false};
  EXPECT_EQ(UI::GiveTextsTheRest(UI::ColumnRooms(rolesOf(narrow), standing(narrow)), 390),
            (QList<int>{100, 52, 78, 80, 80}));
}

// A column's cells as runs of (width, count), widest first.
QList<int> cells(std::initializer_list<std::pair<int, int>> runs) {
  QList<int> out;
  for (const auto& [width, count] : runs)
    for (int k = 0; k < count; ++k) out << width;
  return out;
}

// Room passes between the texts by their cells: a few points a text holds beyond the cells it
// shows whole make another's whole. Over Reconcile on an account whose transfers name the bank's
// long account names (two categories 650 wide, one 389, eight 337), the demo's checking and the
// brokerage register, as measured under the window manager, in the rooms of the windows a user
// meets them in: no move of room from one text to another (none under its least, one read first
// not under its thirty characters, what a figure's heading lent to make one whole going back to
// the heading first) makes more cells whole than it cuts; figures stay whole and the widths fill
// the list.
TEST(GiveTextsTheRest, aTextsRoomBeyondTheCellsItShowsWholeGoesWhereItMakesCellsWhole) {
  using C = ListState::Column;
  const QList<int> payees = cells({{183, 1}, {177, 1}, {176, 1}, {175, 1}, {173, 1}, {167, 3},
                                   {165, 3}, {162, 2}, {160, 1}, {120, 60}});
  const ListState bankTransfers{{{C::Figure, 111, 63, 25},
                                 {C::Figure, 52, 22, 22},
                                 {C::ReadFirst, 183, 62, 25, payees},
                                 {C::Figure, 85, 112, 24},
                                 {C::Figure, 80, 78, 24},
                                 {C::ReadFirst, 650, 90, 27,
                                  cells({{650, 2}, {389, 1}, {337, 8}, {204, 3}, {150, 60}})},
                                 {C::Yields, 155, 49, 24,
                                  cells({{155, 2}, {118, 1}, {114, 1}, {79, 1}, {70, 1}, {44, 10},
                                         {0, 58}})},
                                 {C::Yields, 124, 63, 26, cells({{124, 10}, {0, 64}})},
                                 {C::Figure, 22, 20, 20}}};
  const ListState checking{{{C::Figure, 111, 63, 25},
                            {C::Figure, 52, 22, 22},
                            {C::ReadFirst, 183, 62, 25, payees},
                            {C::Figure, 85, 112, 24},
                            {C::Figure, 80, 78, 24},
                            {C::ReadFirst, 208, 90, 27,
                             cells({{208, 3}, {204, 3}, {185, 3}, {177, 2}, {167, 30}, {100, 20}})},
                            {C::Yields, 155, 49, 24,
                             cells({{155, 2}, {118, 1}, {114, 1}, {79, 1}, {70, 1}, {44, 20}, {0, 32}})},
                            {C::Yields, 124, 63, 26, cells({{124, 12}, {0, 46}})},
                            {C::Figure, 85, 79, 24},
                            {C::Figure, 22, 20, 20}}};
  const ListState brokerage{{{C::Figure, 111, 63, 25},
                             {C::Action, 151, 66, 22,
                              cells({{151, 2}, {116, 2}, {108, 1}, {99, 1}, {83, 3}, {79, 2},
                                     {70, 2}, {39, 1}})},
                             {C::ReadFirst, 368, 111, 31,
                              cells({{368, 2}, {358, 3}, {323, 3}, {320, 2}, {318, 4}, {160, 2}})},
                             {C::Figure, 85, 112, 24},
                             {C::Figure, 80, 78, 24},
                             {C::ReadFirst, 302, 90, 27,
                              cells({{302, 3}, {152, 2}, {138, 2}, {118, 1}, {0, 6}})},
                             {C::Yields, 63, 63, 41, cells({{63, 1}, {0, 13}})},
                             {C::Figure, 80, 79, 24},
                             {C::Figure, 22, 20, 20}}};
  const struct {
    const char* list;
    const ListState& state;
    QList<int> rooms;
  } lists[] = {{"reconcile of long transfers", bankTransfers, {770, 968, 1126, 1226, 1310}},
               {"checking", checking, {530, 769, 930}},
               {"brokerage", brokerage, {530, 769, 930, 1190}}};
  for (const auto& list : lists)
    for (const int room : list.rooms) {
      const ListState& s = list.state;
      SCOPED_TRACE(testing::Message() << list.list << " in " << room);
      const UI::ColumnRoles roles = rolesOf(s);
      const QList<int> w = UI::GiveTextsTheRest(UI::ColumnRooms(roles, standing(s)), room);
      ASSERT_EQ(w.size(), s.columns.size());
      int sum = 0;
      for (int c = 0; c < w.size(); ++c) {
        sum += w[c];
        if (s.columns[c].part == C::Figure) {
          EXPECT_GE(w[c], s.columns[c].cells) << "figure " << c;
        }
      }
      EXPECT_TRUE(sum == room || sum > room) << sum;
      const auto need = [&](int c) { return std::max(s.columns[c].cells, s.columns[c].heading); };
      // Its least: an action's whole texts, a payee's ten characters, a yielding heading's first
      // letter, every other heading.
      const auto least = [&](int c) {
        const C& k = s.columns[c];
        if (k.part == C::Action) return need(c);
        if (k.part == C::Yields) return k.shortHeading;
        return std::max(k.heading, roles.least.contains(c) ? std::min(need(c), 117) : 0);
      };
      bool claimShort = false;
      for (int c = 0; c < w.size(); ++c)
        if (s.columns[c].part == C::ReadFirst && w[c] < std::min(need(c), 240)) claimShort = true;
      const auto cutAt = [&](int c, int width) {
        return int(std::count_if(s.columns[c].each.begin(), s.columns[c].each.end(),
                                 [&](int cell) { return cell > width; }));
      };
      // What the figures' headings lent beyond their figures: a text it made whole gives it
      // back to them before it gives another text anything, so its own room is what is left.
      int lent = 0;
      for (int c = 0; c < w.size(); ++c)
        if (s.columns[c].part == C::Figure) lent += std::max(0, need(c) - w[c]);
      for (int d = 0; d < w.size(); ++d) {
        const C& giver = s.columns[d];
        if (giver.each.isEmpty()) continue;
        const int own = w[d] >= need(d) && w[d] - lent < need(d) ? w[d] - lent : w[d];
        int floor = std::min(own, least(d));
        if (giver.part == C::ReadFirst) floor = std::max(floor, std::min(own, 240));
        for (int r = 0; r < w.size(); ++r) {
          const C& taker = s.columns[r];
          if (r == d || taker.each.isEmpty()) continue;
          for (const int cell : taker.each) {
            const int by = cell - w[r];
            if (by <= 0 || by > own - floor) continue;
            // (A memo reads only whole while a payee is short of its thirty characters.)
            if (taker.part == C::Yields && claimShort && cell != taker.each.first()) continue;
            const int gain = cutAt(r, w[r]) - cutAt(r, cell), lost = cutAt(d, own - by) - cutAt(d, own);
            EXPECT_LE(gain, lost) << by << " from column " << d << " to column " << r << ": "
                                  << testing::PrintToString(w);
          }
        }
      }
    }
  // By hand: Reconcile of the long transfers in a 1226 list. Figures 377 leave 849: the payees
  // take 183 (whole), the tags and memo their headings 49 and 63, the category the other 554,
  // cutting its two 650s; six tags and ten memos are cut. The category keeps its thirty
  // characters (240). Its 61 points beyond 493 show no cell and make the ten memos whole;
  // then 106 more make the six tags whole and cut its 389: five cells more whole. Two points
  // back from the tags would cut two tags for its 389. Three cut, not eighteen.
  EXPECT_EQ(UI::GiveTextsTheRest(UI::ColumnRooms(rolesOf(bankTransfers), standing(bankTransfers)),
                                 1226),
            (QList<int>{111, 52, 183, 112, 80, 387, 155, 124, 22}));
}

// All transactions of the demo as a fresh home opens it, measured under the window manager, in
// the list's own viewport at each window a user met it in (820×600, 1024×700, 1280×800, 1366×768
// maximized, the first window of 1558×785 on a 1600×1000 screen, 1600×1000 maximized), with the
// normal text and the larger: no room stays in a text beyond the cells it shows whole while a
// heading or another text's next cells it would make whole are cut; no room passes between the
// texts (headings counted as cells, none under its least) that makes more whole than it cuts,
// whichever is read first; and in a list too small for the headings the payees, categories and
// account names keep their first three letters and "…" (the list scrolls sideways).
// (Before: at 1208 the one "Savings:Emergency fund" kept the account names 208 wide beside "M…"
// and 27 memos cut; at 1016 they held 47 points past "Euro checking" beside "T…" and "M…".)
TEST(GiveTextsTheRest, everyTransactionsListGivesItsRoomWhereItMakesSomethingWhole) {
  using C = ListState::Column;
  // Date, #, payee, withdrawal, deposit, category, tags, memo, C, account.
  const ListState normal{{{C::Figure, 111, 63, 51},
     {C::Figure, 52, 22, 22},
     {C::ReadFirst, 368, 62, 37, cells({{368, 2}, {358, 3}, {323, 3}, {320, 2}, {318, 4}, {316, 3}, {313, 2}, {310, 1}, {309, 3}, {186, 1}, {183, 1}, {177, 1}, {176, 1}, {175, 2}, {173, 3}, {171, 3}, {167, 5}, {165, 5}, {164, 1}, {162, 7}, {160, 1}, {158, 2}, {154, 14}, {153, 4}, {152, 7}, {151, 6}, {150, 7}, {149, 3}, {147, 13}, {146, 5}, {145, 2}, {144, 3}, {143, 9}, {142, 2}, {139, 2}, {137, 8}, {136, 3}, {135, 6}, {134, 6}, {132, 3}, {130, 4}, {129, 3}, {128, 10}, {127, 3}, {125, 8}, {124, 12}, {123, 2}, {122, 7}, {121, 10}, {120, 2}, {119, 1}, {117, 16}, {114, 1}, {113, 1}, {112, 2}, {110, 1}, {108, 1}, {106, 2}, {105, 2}, {104, 8}, {103, 1}, {100, 14}, {98, 4}, {95, 4}, {93, 1}, {91, 1}, {89, 1}, {87, 1}, {81, 3}, {78, 5}, {44, 1}, {0, 25}})},
     {C::Figure, 85, 112, 43},
     {C::Figure, 80, 78, 39},
     {C::ReadFirst, 208, 90, 37, cells({{208, 3}, {204, 11}, {198, 1}, {185, 4}, {177, 5}, {176, 2}, {167, 6}, {165, 11}, {164, 2}, {152, 2}, {138, 20}, {135, 56}, {133, 1}, {128, 81}, {121, 9}, {118, 2}, {117, 5}, {116, 4}, {114, 1}, {112, 1}, {110, 1}, {106, 3}, {96, 1}, {88, 1}, {87, 2}, {77, 3}, {75, 10}, {68, 30}, {59, 4}, {58, 9}, {45, 7}, {0, 18}})},
     {C::Yields, 155, 49, 36, cells({{155, 2}, {123, 1}, {118, 1}, {114, 1}, {105, 1}, {80, 2}, {79, 6}, {78, 1}, {77, 3}, {70, 3}, {44, 30}, {42, 4}, {37, 2}, {35, 1}, {0, 258}})},
     {C::Yields, 124, 63, 41, cells({{124, 25}, {114, 2}, {0, 289}})},
     {C::Figure, 22, 20, 20},
     {C::ReadFirst, 208, 81, 38, cells({{208, 1}, {121, 21}, {109, 1}, {101, 1}, {90, 26}, {82, 150}, {71, 4}, {58, 25}, {42, 87}})}}};
  const ListState larger{{{C::Figure, 143, 76, 60},
     {C::Figure, 65, 26, 26},
     {C::ReadFirst, 480, 79, 46, cells({{480, 2}, {467, 3}, {422, 3}, {417, 2}, {415, 4}, {413, 3}, {409, 2}, {404, 1}, {403, 3}, {242, 1}, {238, 1}, {230, 1}, {228, 1}, {227, 2}, {224, 3}, {221, 3}, {217, 5}, {214, 5}, {213, 1}, {210, 5}, {209, 2}, {207, 1}, {205, 2}, {200, 6}, {199, 8}, {198, 4}, {197, 7}, {195, 12}, {194, 1}, {193, 3}, {191, 7}, {190, 7}, {189, 3}, {188, 1}, {187, 2}, {186, 3}, {185, 9}, {183, 2}, {180, 2}, {177, 8}, {176, 2}, {175, 7}, {174, 1}, {173, 5}, {170, 3}, {168, 4}, {167, 1}, {166, 2}, {165, 10}, {164, 3}, {161, 10}, {160, 10}, {158, 9}, {157, 2}, {156, 3}, {155, 7}, {153, 1}, {151, 15}, {150, 1}, {148, 1}, {146, 1}, {144, 2}, {142, 1}, {139, 1}, {137, 2}, {136, 1}, {135, 1}, {134, 8}, {133, 1}, {129, 6}, {128, 8}, {127, 4}, {122, 4}, {120, 1}, {117, 1}, {114, 1}, {112, 1}, {104, 3}, {99, 5}, {55, 1}, {0, 25}})},
     {C::Figure, 110, 144, 54},
     {C::Figure, 102, 99, 48},
     {C::ReadFirst, 270, 116, 46, cells({{270, 3}, {265, 11}, {257, 1}, {240, 4}, {230, 5}, {229, 2}, {217, 4}, {216, 2}, {213, 13}, {197, 2}, {178, 20}, {175, 56}, {172, 1}, {166, 81}, {156, 9}, {152, 2}, {151, 5}, {150, 4}, {147, 1}, {144, 1}, {142, 1}, {136, 3}, {123, 1}, {113, 1}, {112, 1}, {111, 1}, {98, 3}, {96, 10}, {86, 30}, {74, 13}, {57, 7}, {0, 18}})},
     {C::Yields, 200, 62, 45, cells({{200, 2}, {158, 1}, {152, 1}, {147, 1}, {135, 1}, {103, 2}, {101, 6}, {100, 1}, {99, 3}, {89, 3}, {55, 30}, {52, 4}, {46, 2}, {43, 1}, {0, 258}})},
     {C::Yields, 160, 80, 51, cells({{160, 25}, {147, 2}, {0, 289}})},
     {C::Figure, 24, 24, 24},
     {C::ReadFirst, 270, 104, 47, cells({{270, 1}, {157, 21}, {140, 1}, {129, 1}, {116, 26}, {105, 150}, {90, 4}, {74, 25}, {52, 87}})}}};
  const struct {
    const char* text;
    const ListState& state;
    QList<int> firstLetters;  // payee, category, account: three letters and "…"
    QList<int> rooms;
  } lists[] = {{"normal", normal, {58, 56, 57}, {536, 754, 930, 1016, 1208, 1250}},
               {"larger", larger, {73, 70, 72}, {485, 689, 945, 981, 1118, 1174}}};
  constexpr int payee = 2, category = 5, tags = 6, memo = 7, account = 9;
  for (const auto& list : lists)
    for (const int room : list.rooms) {
      const ListState& s = list.state;
      SCOPED_TRACE(testing::Message() << list.text << " text in " << room);
      UI::ColumnRoles roles = rolesOf(s);
      roles.cellsDecide = true;
      roles.firstLetters = {{payee, list.firstLetters[0]},
                            {category, list.firstLetters[1]},
                            {account, list.firstLetters[2]}};
      const QList<int> w = UI::GiveTextsTheRest(UI::ColumnRooms(roles, standing(s)), room);
      ASSERT_EQ(w.size(), s.columns.size());
      const std::string widths = testing::PrintToString(w);
      const auto need = [&](int c) { return std::max(s.columns[c].cells, s.columns[c].heading); };
      int sum = 0, headings = 0;
      for (int c = 0; c < w.size(); ++c) {
        sum += w[c];
        const C& k = s.columns[c];
        if (k.part == C::Figure) {
          EXPECT_GE(w[c], k.cells) << "figure " << c << widths;
          headings += k.cells;
        } else {
          headings += k.heading;
        }
      }
      EXPECT_GE(sum, room) << widths;
      if (headings <= room) {
        EXPECT_EQ(sum, room) << widths;
      }
      // Its least: a payee's ten characters (117 here), a yielding heading's first letter, every
      // other heading; in a list too small for the headings the first three letters of those
      // read first.
      const auto least = [&](int c) {
        const C& k = s.columns[c];
        if (k.part == C::Yields) return k.shortHeading;
        return std::max(k.heading, c == payee ? std::min(need(c), 117) : 0);
      };
      // How many of a text's cells, its heading one of them, it cuts at `width`.
      const auto cutAt = [&](int c, int width) {
        const C& k = s.columns[c];
        return int(std::count_if(k.each.begin(), k.each.end(), [&](int cell) { return cell > width; })) +
               (k.heading > width ? 1 : 0);
      };
      std::vector<int> texts;
      for (int c = 0; c < w.size(); ++c)
        if (s.columns[c].part != C::Figure) texts.push_back(c);
      if (headings > room) {
        for (const int c : {payee, category, account})
          EXPECT_GE(w[c], std::min(s.columns[c].heading, roles.firstLetters.value(c)))
              << "column " << c << widths;
        continue;
      }
      // What a text holds beyond the widest it shows whole (its heading one of its cells).
      const auto blank = [&](int c) {
        int shown = s.columns[c].heading <= w[c] ? s.columns[c].heading : 0;
        for (const int cell : s.columns[c].each)
          if (cell <= w[c]) {
            shown = std::max(shown, cell);
            break;
          }
        return std::max(0, w[c] - std::max(shown, least(c)));
      };
      for (int k = 0; k < w.size(); ++k) {
        const C& col = s.columns[k];
        const int headingLacks =
            col.part == C::Figure ? need(k) - w[k] : std::max(0, col.heading - w[k]);
        if (headingLacks <= 0) continue;
        int pool = 0;
        for (const int c : texts)
          if (c != k) pool += blank(c);
        EXPECT_GT(headingLacks, pool) << "column " << k << "'s heading cut beside " << pool
                                      << " points that show nothing" << widths;
      }
      bool claimShort = false;
      for (const int c : {payee, category, account})
        if (w[c] < std::min(need(c), 240)) claimShort = true;
      // What the figures' headings lent beyond their figures: a text it made whole gives it
      // back to them before it gives another text anything, so its own room is what is left.
      int lent = 0, figuresCut = 0;
      for (int c = 0; c < w.size(); ++c)
        if (s.columns[c].part == C::Figure && need(c) > w[c]) {
          lent += need(c) - w[c];
          ++figuresCut;
        }
      for (const int d : texts)
        for (const int r : texts) {
          if (r == d) continue;
          QList<int> steps = s.columns[r].each;
          steps << s.columns[r].heading;
          for (const int step : steps) {
            const int own = w[d] >= need(d) && w[d] - lent < need(d) ? w[d] - lent : w[d];
            const int by = step - w[r];
            if (by <= 0 || by > own - std::min(own, least(d))) continue;
            // (A memo or tags read only whole, or their heading, while a payee, category or
            // account name is short of its thirty characters.)
            if (s.columns[r].part == C::Yields && claimShort && step != s.columns[r].cells &&
                step != s.columns[r].heading)
              continue;
            // One that gives what was lent gives it back: the headings read whole again.
            const int gain = cutAt(r, w[r]) - cutAt(r, step) + (own < w[d] ? figuresCut : 0);
            const int lost = cutAt(d, own - by) - cutAt(d, w[d]);
            EXPECT_LE(gain, lost) << by << " from column " << d << " to column " << r << widths;
          }
        }
    }
  // By hand, the first window on a 1600×1000 screen (1208): the account names give the 87 they
  // hold for their one long name beyond "Euro checking" (121), which make the memos whole
  // (124: 27 cells and the heading) for that one row.
  {
    UI::ColumnRoles roles = rolesOf(normal);
    roles.cellsDecide = true;
    const QList<int> w = UI::GiveTextsTheRest(UI::ColumnRooms(roles, standing(normal)), 1208);
    EXPECT_EQ(w[memo], 124) << testing::PrintToString(w);
    EXPECT_GE(w[tags], 49) << testing::PrintToString(w);
    EXPECT_LT(w[account], 208) << testing::PrintToString(w);
  }
}

// A figure's heading reads whole before its room goes to a text that stays cut: what it holds
// beyond its figures makes a text whole or stays with it. A withdrawal (figures 80, heading 110)
// beside payees (three of 200, four of 130; heading 62, ten characters 117) and categories
// (heading 90) in 410: the texts' 300 less their headings leave 148; the payee its least (55),
// then both their claims by halves of 93: the payee 163, the category 137; the heading's 30
// make the category whole (13). A text that then gives room to another in the trade by cells
// gives back first what the heading lent it.
TEST(GiveTextsTheRest, aFiguresHeadingReadsWholeBeforeItsRoomGoesToATextThatStaysCut) {
  using C = ListState::Column;
  const QList<int> payees{200, 200, 200, 130, 130, 130, 130};
  const struct {
    const char* what;
    QList<int> categories;
    int room;
    QList<int> widths;
  } cases[] = {
      // The payee's three rows take the 37 they lack from the category's own 137, its one long
      // name cut at 100 as at 137: the heading's 13 go back to it, whole.
      {"a category that stays cut", {150, 100, 100, 100, 100}, 410, {110, 200, 100}},
      // In 440 the claims leave the category whole and the payee 20 short: the heading's 20
      // make it whole, and both read whole beside a heading 10 short.
      {"a category the heading makes whole", {150, 100, 100, 100, 100}, 440, {90, 200, 150}},
      // Four long categories: the heading's 13 make them whole, and they keep them: the 37 the
      // payee lacks would cut all four for its three rows. The payee stays cut at 163.
      {"four long categories", {150, 150, 150, 150, 100}, 410, {97, 163, 150}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const ListState s{{{C::Figure, 80, 110, 24},
                       {C::ReadFirst, 200, 62, 25, payees},
                       {C::ReadFirst, k.categories.first(), 90, 27, k.categories}}};
    EXPECT_EQ(UI::GiveTextsTheRest(UI::ColumnRooms(rolesOf(s), standing(s)), k.room), k.widths);
  }
}

TEST_F(ColumnsRoomTest, longBankNamesGrowTheSidebarAsFarAsTheRegistersLeaveAndADragWiderStays) {
  MainWindow* w = openDemo(true);
  CustomListBox& sidebar = *w->ShortcutsList;
  openEveryFolder(sidebar);
  const qint64 checking = accountNamed(w, QString::fromLatin1(kBankNames[0].second));
  ASSERT_GT(checking, 0);
  QStringList longNames;
  for (const auto& [from, to] : kBankNames) longNames << QString::fromLatin1(to);
  const auto cutNames = [&] {
    QStringList out;
    for (const QString& text : cut(sidebar, {0}))
      for (const QString& name : longNames)
        if (text.endsWith(name)) out << name;
    return out;
  };
  // At the default size the long names stay cut even beside the file's registers at their
  // least (figures whole, payees and categories ten characters): they take no room from the
  // pages, the sidebar as wide as the names it makes whole; every balance whole, nothing behind
  // its edge; the pages the rest.
  const int registersLeast = w->RegistersRoom().second;
  ASSERT_GT(registersLeast, 0);
  const int besideTheRegisters = MainWindow::kDesignWidth - w->PageMargins() - registersLeast;
  ASSERT_LT(besideTheRegisters, w->SidebarWidthNeeded());
  EXPECT_LT(sidebar.width(), besideTheRegisters);
  EXPECT_TRUE(namesAsTheRoomHasThem(w));
  EXPECT_TRUE(whole(sidebar, {1}));
  EXPECT_FALSE(cutNames().isEmpty());
  allInSight(sidebar);
  EXPECT_EQ(w->MainPanel->width(), MainWindow::kDesignWidth - sidebar.width());
  // Every page has its room: the register's headings whole (the memo's and tags' at least their
  // first letter and "…", a figure's its figures' width, beside cut texts), the overview's lists
  // in sight.
  w->SwitchPage(PageNavigation::kRegister, checking, -1, false);
  QCoreApplication::processEvents();
  CustomListBox& reg = *w->registerPage()->RegisterList;
  const UI::RegisterColumns rc = UI::RegisterColumns::fromPreferences();
  QList<int> shown;
  for (int c = 0; c < reg.ColumnCount(); ++c)
    if (reg.ColumnWidthActual(c) > 0 && c != rc.memo && c != rc.tags) shown << c;
  for (const int c : {rc.memo, rc.tags})
    EXPECT_GE(reg.ColumnWidthActual(c), UI::ShortHeadingWidth(reg, c));
  const QList<int> texts{rc.payee, rc.category, rc.memo, rc.tags};
  EXPECT_TRUE(headingsCutBeyondTheRule(reg, shown, texts).isEmpty())
      << join(headingsCutBeyondTheRule(reg, shown, texts));
  allInSight(reg);
  w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  QCoreApplication::processEvents();
  allInSight(*w->overviewPage()->lstReminders);
  allInSight(*w->overviewPage()->lstBudget);

  // Maximized, the registers leave the names room: they read whole; restored, the sidebar is
  // back.
  const int atDefault = sidebar.width();
  resizeTo(w, 1920);
  ASSERT_GE(1920 - w->PageMargins() - registersLeast, w->SidebarWidthNeeded());
  EXPECT_EQ(sidebar.width(), w->SidebarWidthNeeded());
  EXPECT_GT(sidebar.width(), atDefault);
  EXPECT_TRUE(whole(sidebar, {0, 1}));
  resizeTo(w, MainWindow::kDesignWidth);
  EXPECT_EQ(sidebar.width(), atDefault);

  // The user drags the sidebar as wide as its names need, past its bound: it stays so, and
  // the names read whole, over a refill and a maximize and restore alike.
  const int needed = w->SidebarWidthNeeded();
  ASSERT_GT(needed, atDefault);
  dragSplitter(w->NavShortcutsSplitter, needed - atDefault);
  const int dragged = sidebar.width();
  EXPECT_EQ(dragged, needed);
  EXPECT_TRUE(whole(sidebar, {0, 1}));
  w->PopulateShortcutsList();
  openEveryFolder(sidebar);
  EXPECT_EQ(sidebar.width(), dragged);
  resizeTo(w, 1920);
  EXPECT_EQ(sidebar.width(), dragged);
  resizeTo(w, MainWindow::kDesignWidth);
  EXPECT_EQ(sidebar.width(), dragged);
  EXPECT_TRUE(whole(sidebar, {0, 1}));
  // As far as the least page area the layout gives the pages, no farther.
  dragSplitter(w->NavShortcutsSplitter, 2000);
  EXPECT_GT(sidebar.width(), dragged);
  EXPECT_GE(w->MainPanel->width(), 200);
  EXPECT_LE(w->NavShortcutsSplitter->geometry().right(), MainWindow::kDesignWidth - 200);
}

TEST_F(ColumnsRoomTest, theRegisterGivesItsPayeesAndCategoriesTheRoomItsFiguresLeave) {
  for (const bool bankNames : {false, true})
    for (const bool switched : {false, true}) {
      SCOPED_TRACE(bankNames ? "bank names" : "demo");
      SCOPED_TRACE(switched ? "amounts switched" : "amounts in order");
      // The user's order of the amount columns is kept.
      Preferences::SwitchAmountColumns = switched;
      MainWindow* w = openDemo(bankNames);
      const qint64 checking = accountNamed(
          w, bankNames ? QString::fromLatin1(kBankNames[0].second) : QStringLiteral("Checking"));
      ASSERT_GT(checking, 0);
      const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
      ASSERT_EQ(c.withdrawal < c.deposit, !switched);
      for (const int width : {MainWindow::kDesignWidth, 1920})
        for (const qint64 account : {checking, qint64(0)}) {
          SCOPED_TRACE(width);
          SCOPED_TRACE(account);
          resizeTo(w, width);
          w->SwitchPage(PageNavigation::kRegister, account, -1, false);
          QCoreApplication::processEvents();
          CustomListBox& list = *w->registerPage()->RegisterList;
          ASSERT_GT(list.RowCount(), 10);
          EXPECT_EQ(list.Heading(c.withdrawal), QStringLiteral("Withdrawal"));
          std::vector<int> figures{c.date, c.withdrawal, c.deposit, c.cleared};
          QList<int> texts{c.payee, c.category, c.memo, c.tags};
          if (account != 0) {
            figures.push_back(c.number);
            figures.push_back(c.balance);
          } else {
            // Every account's check numbers read whole in the #, as in each account's register
            // (it was a text column here, cut to its heading's 20 points): up to its bound, a
            // longer bank reference ending in "…" within it, unless the room the texts leave
            // once they read whole holds it whole; short of room, down to a short number
            // before the payees go under their ten characters.
            const int bound = UI::NumberColumnBound(list, c.number);
            const int widest = UI::WidestCellWidths(list, {c.number})[0];
            const int need = std::min(bound, widest);
            const int shown = list.ColumnWidthActual(c.number);
            EXPECT_GE(shown,
                      std::min(need, UI::DigitsWidth(list, c.number, UI::kShortNumberDigits)));
            EXPECT_TRUE(shown <= need || shown == widest) << shown << " of " << widest;
            if (width > MainWindow::kDesignWidth) {
              EXPECT_TRUE(shown == need || shown == widest) << shown << " of " << widest;
            }
          }
          figuresTakeTheirTexts(list, figures, texts, {c.payee, c.category}, {c.memo, c.tags});
          // Maximized, every text of the demo reads whole.
          if (!bankNames && width > MainWindow::kDesignWidth) {
            EXPECT_TRUE(whole(list, texts));
          }
        }
      TearDown();
      SetUp();
    }
}

TEST_F(ColumnsRoomTest, aRegisterColumnTheUserDraggedKeepsItsWidthOverARefillAResizeAndAnother) {
  MainWindow* w = openDemo(false);
  const qint64 checking = accountNamed(w, QStringLiteral("Checking"));
  const qint64 visa = accountNamed(w, QStringLiteral("Visa"));
  ASSERT_GT(visa, 0);
  w->SwitchPage(PageNavigation::kRegister, checking, -1, false);
  QCoreApplication::processEvents();
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  RegisterListBox& list = *w->registerPage()->RegisterList;
  // The date's edge dragged 20 points wider, as the mouse drags it: within what the texts'
  // headings leave at the design's size (a drag takes no room from the #).
  const int date = list.ColumnWidthActual(c.date) + 20;
  list.header()->resizeSection(c.date, date);
  list.viewport()->repaint();
  // The check below says which width was stored.
  (void)QTest::qWaitFor([&] { return Preferences::DateColumnWidth == date; }, 5000);
  EXPECT_EQ(Preferences::DateColumnWidth, date);
  for (const int width : {1920, MainWindow::kDesignWidth}) {
    SCOPED_TRACE(width);
    resizeTo(w, width);
    w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
    // Another account's register, and every account's, then the first one's again. The drag is
    // Checking's: there the date is laid out as undragged, at its texts.
    for (const qint64 other : {visa, qint64(0)}) {
      w->SwitchPage(PageNavigation::kRegister, other, -1, false);
      QCoreApplication::processEvents();
      const int shown = list.ColumnWidthActual(c.date);
      const int texts =
          std::max(UI::WidestCellWidths(list, {c.date})[0], list.HeadingWidthNeeded(c.date));
      QList<int> others;
      for (int col = 0; col < list.ColumnCount(); ++col)
        if (col != c.date && col != c.number && list.ColumnWidthActual(col) > 0) others << col;
      EXPECT_LE(shown, date) << other << widthsOf(list);
      EXPECT_GE(shown, std::min(date, texts)) << other << widthsOf(list);
      if (shown > texts) {
        EXPECT_TRUE(whole(list, others)) << other << widthsOf(list);
      }
      if (width == 1920) {
        EXPECT_EQ(shown, texts) << other << widthsOf(list);
      }
    }
    w->SwitchPage(PageNavigation::kRegister, checking, -1, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(list.ColumnWidthActual(c.date), date);
    // The widths the fitting gave the other columns are no user's: their settings stay.
    EXPECT_EQ(Preferences::PayeeColumnWidth, 114);
    EXPECT_EQ(Preferences::MemoColumnWidth, 184);
    // The others as before: the figures their texts, the payees and categories the rest.
    figuresTakeTheirTexts(list, {c.withdrawal, c.deposit, c.cleared, c.number, c.balance},
                          {c.payee, c.category, c.memo, c.tags}, {c.payee, c.category},
                          {c.memo, c.tags});
  }
}

TEST_F(ColumnsRoomTest, theFoundRowsShowPayeesAndCategoriesWholeAndABulkCategoryReadsInFull) {
  MainWindow* w = openDemo(false);
  w->SwitchPage(PageNavigation::kRegister, accountNamed(w, QStringLiteral("Checking")), -1, false);
  QCoreApplication::processEvents();
  app()._EditFind_Action();
  QCoreApplication::processEvents();
  FindWindow* find = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<FindWindow*>(top); f && f->isVisible()) find = f;
  ASSERT_TRUE(find);
  // December's rows.
  findBetween(find, QDate(2025, 12, 1), QDate(2025, 12, 31));
  QCoreApplication::processEvents();
  CustomListBox& list = *find->TxList;
  ASSERT_GT(list.RowCount(), 5);
  const std::vector<int> figures{Find::kDateColumn, Find::kNumberColumn, Find::kAmountColumn};
  const QList<int> texts{Find::kPayeeColumn, Find::kCategoryColumn, Find::kMemoColumn,
                         Find::kAccountColumn};
  figuresTakeTheirTexts(list, figures, texts, Find::FoundColumnRoles().readFirst);

  // The window made just wide enough for every text once every row carries the demo's longest
  // category; then every row set to it, the columns share the room again by what the rows hold.
  const QString longest = QStringLiteral("Business expense:Non-reimbursed");
  const QString before = list.CellRef(0, Find::kCategoryColumn);
  list.Cell(0, Find::kCategoryColumn, longest);
  std::vector<int> needs = UI::WidestCellWidths(list, {0, 1, 2, 3, 4, 5, 6});
  list.Cell(0, Find::kCategoryColumn, before);
  const int room = std::accumulate(needs.begin(), needs.end(), 0);
  find->resize(find->width() + room - list.ColumnsAreaWidth(), find->height());
  QCoreApplication::processEvents();
  ASSERT_EQ(list.ColumnsAreaWidth(), room);
  list.ListIndex(-1);
  for (int r = 0; r < list.RowCount(); ++r) list.Selected(r, true);
  UI::ScopedModalHandler choose([&](QWidget* shown) {
    auto* bulk = dynamic_cast<BulkWindow*>(shown);
    ASSERT_TRUE(bulk && bulk->Combo);
    const int row = int(UI::GetPopupRowFromTag(bulk->Combo, 19));  // longest
    ASSERT_GE(row, 0);
    bulk->Combo->setCurrentIndex(row);
    bulk->OKCancelButtonsContainer1->OKButton()->click();
  });
  find->RunCommand(FindWindow::Command::SetCategory);
  QCoreApplication::processEvents();
  int set = 0;
  for (int r = 0; r < list.RowCount(); ++r)
    if (list.CellRef(r, Find::kCategoryColumn) == longest) ++set;
  EXPECT_GT(set, 5);
  EXPECT_TRUE(whole(list, texts));
  figuresTakeTheirTexts(list, figures, texts, Find::FoundColumnRoles().readFirst);
  find->close();
}

TEST_F(ColumnsRoomTest, theRemindersListGivesItsDescriptionsTheRoomItsDatesAmountsAndStatesLeave) {
  MainWindow* w = openDemo(false);
  for (const int width : {MainWindow::kDesignWidth, 1920}) {
    SCOPED_TRACE(width);
    resizeTo(w, width);
    w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
    QCoreApplication::processEvents();
    CustomListBox& list = *w->remindersPage()->ReminderList;
    ASSERT_GT(list.RowCount(), 3);
    // The states are texts read after the descriptions: at their heading while one is cut.
    figuresTakeTheirTexts(list, {0, 2}, {1, 3}, {1});
  }
}

// At the size the first window opens at for the demo's texts, the checking account's transfers
// to the emergency fund ("Savings:Emergency fund", shorter than "Healthcare:Prescriptions" but
// wider) are measured as they are drawn and read whole, and so do the reminders' descriptions
// beside their dates, amounts and states.
TEST_F(ColumnsRoomTest, atTheFirstSizeTheTransfersAndTheRemindersReadWhole) {
  MainWindow* w = openDemo(false, nullptr, true);
  clickSidebarRow(w, QStringLiteral("Checking"));
  QCoreApplication::processEvents();
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const RegisterListBox& reg = *w->registerPage()->RegisterList;
  int transfers = 0;
  for (int r = 0; r < reg.RowCount(); ++r) {
    EXPECT_LE(reg.CellWidthNeeded(r, c.category, size(reg)),
              UI::MeasuredNeed(reg, c.category).value_or(0))
        << reg.CellRef(r, c.category).toStdString();
    if (reg.CellRef(r, c.category) == QLatin1String("Savings:Emergency fund")) ++transfers;
  }
  EXPECT_GT(transfers, 0);
  EXPECT_TRUE(whole(reg, {c.payee, c.category})) << widthsOf(reg);

  w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
  QCoreApplication::processEvents();
  CustomListBox& list = *w->remindersPage()->ReminderList;
  ASSERT_GT(list.RowCount(), 3);
  EXPECT_TRUE(whole(list, {0, 1, 2, 3})) << widthsOf(list);
  figuresTakeTheirTexts(list, {0, 2}, {1, 3}, {1});
}

}  // namespace

// Run by hand (scripts/pictures, with CW_PICTURES_PLATFORM=xcb under a window manager for the
// screen as the user sees it): the register, Find, the splits window, the reminders page and
// the overview of the demo and of the bank-named file, at the default size and maximized,
// written to CW_PICTURES_DIR (or /tmp/cw-columns).
#include "Pictures.h"

namespace {

CW_PICTURE(ColumnsRoomTest, registerFindSplitsRemindersAndOverview) {
  const QString folder = qEnvironmentVariable("CW_PICTURES_DIR", QStringLiteral("/tmp/cw-columns"));
  QDir().mkpath(folder);
  Preferences::UseTransactionForm = true;
  const bool onScreen = QGuiApplication::platformName() == QLatin1String("xcb");
  for (const bool bankNames : {false, true}) {
    MainWindow* w = openDemo(bankNames);
    openEveryFolder(*w->ShortcutsList);
    const qint64 checking = accountNamed(
        w, bankNames ? QString::fromLatin1(kBankNames[0].second) : QStringLiteral("Checking"));
    for (const bool maximized : {false, true}) {
      const QString suffix =
          QStringLiteral("-%1-%2.png")
              .arg(bankNames ? QStringLiteral("bank") : QStringLiteral("demo"),
                   maximized ? QStringLiteral("maximized") : QStringLiteral("default"));
      const auto picture = [&](QWidget* window, const QString& name) {
        for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
        if (!onScreen) {
          window->grab().save(folder + u'/' + name + suffix);
          return;
        }
        // A picture maker asserts nothing: the picture shows what came.
        (void)QTest::qWaitFor([&] { return window->isActiveWindow(); }, 3000);
        window->repaint();
        QCoreApplication::processEvents();
        QGuiApplication::primaryScreen()->grabWindow(0).save(folder + u'/' + name + suffix);
      };
      if (onScreen) {
        if (maximized) {
          w->showMaximized();
          (void)QTest::qWaitFor([&] { return w->width() > MainWindow::kDesignWidth; }, 3000);
        } else {
          w->showNormal();
          (void)QTest::qWaitFor([&] { return !w->isMaximized(); }, 3000);
        }
        w->raise();
        w->activateWindow();
      } else {
        resizeTo(w, maximized ? 1920 : MainWindow::kDesignWidth);
      }
      (void)UiTest::resizeSettled(w);
      w->SwitchPage(PageNavigation::kRegister, checking, -1, false);
      picture(w, QStringLiteral("register"));
      w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
      picture(w, QStringLiteral("reminders"));
      w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
      picture(w, QStringLiteral("overview"));
      w->SwitchPage(PageNavigation::kRegister, checking, -1, false);
      QCoreApplication::processEvents();
      // The splits window of the first split transaction.
      const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
      RegisterListBox& reg = *w->registerPage()->RegisterList;
      for (int r = 0; r < reg.RowCount(); ++r)
        if (reg.CellRef(r, c.category).endsWith(QLatin1String("Splits"))) {
          reg.ListIndex(r);
          bool shot = false;
          UI::ScopedModalHandler handler([&](QWidget* shown) {
            if (auto* splits = qobject_cast<SplitsWindow*>(shown)) {
              if (maximized && !onScreen) splits->resize(1200, splits->height());
              if (maximized && onScreen) splits->showMaximized();
              splits->raise();
              splits->activateWindow();
              picture(splits, QStringLiteral("splits"));
              shot = true;
              splits->OKCancelButtonsContainer1->CancelButton()->click();
              return;
            }
            (void)QTest::qWaitFor([&] { return shot; }, 10000);
          });
          w->_SplitTransaction_Action();
          (void)QTest::qWaitFor([&] { return shot; }, 10000);
          break;
        }
      app()._EditFind_Action();
      QCoreApplication::processEvents();
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* find = qobject_cast<FindWindow*>(top); find && find->isVisible()) {
          QTest::mouseClick(find->DateCheck, Qt::LeftButton, {},
                            QPoint(5, find->DateCheck->height() / 2));
          for (const auto& [field, day] : {std::pair{find->StartDate, QDate(2025, 12, 1)},
                                           {find->EndDate, QDate(2025, 12, 31)}}) {
            field->setFocus(Qt::TabFocusReason);
            field->selectAll();
            QTest::keyClicks(field, QLocale().toString(day, field->displayFormat()));
            QTest::keyClick(field, Qt::Key_Tab);
          }
          QTest::mouseClick(find->FindButton, Qt::LeftButton);
          if (maximized && onScreen) find->showMaximized();
          if (maximized && !onScreen) find->resize(1400, find->height());
          find->raise();
          find->activateWindow();
          picture(find, QStringLiteral("find"));
          find->close();
        }
    }
    TearDown();
    SetUp();
  }
}

}  // namespace

// The budget page at the program's own size on 900×650 and shrunk to 860 points: every figure
// reads whole in view, the list scrolling sideways for none, while the bar and the amounts give
// the categories what they lack.
TEST_F(ColumnsRoomTest, theBudgetListShowsEveryFigureWholeInViewBeforeItsBarKeepsRoom) {
  MainWindow* w = openDemo(false);
  for (const int width : {898, 860}) {
    SCOPED_TRACE(width);
    resizeTo(w, width);
    w->SwitchPage(PageNavigation::kBudget, -1, -1, false);
    QCoreApplication::processEvents();
    BudgetPage& page = *w->budgetPage();
    CustomListBox& list = *page.BudgetList;
    ASSERT_GT(list.RowCount(), 3);
    const Budgets::BudgetColumns& c = page.Columns();
    std::vector<int> all;
    for (int k = 0; k < c.count; ++k) all.push_back(k);
    const std::vector<int> widest = UI::WidestCellWidths(list, all);
    int together = 0;
    for (int k = 0; k < c.count; ++k) {
      together += list.ColumnWidthActual(k);
      if (c.isAmount(k)) EXPECT_GE(list.ColumnWidthActual(k), widest[size_t(k)]) << k;
    }
    EXPECT_LE(together, list.ColumnsAreaWidth());
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
    // At 898 the bar's room makes the categories whole too; at 860 the bar is at its least and
    // they take the rest.
    if (width == 898) EXPECT_GE(list.ColumnWidthActual(c.name), widest[size_t(c.name)]);
  }
}

// The accounts page at the larger text size on 900×650: the emergency fund, deep in the savings
// folder, lies past the width of "Account", and still shows its first letters and "…" (as every
// name does) while the list scrolls sideways to the figures, each whole.
TEST_F(ColumnsRoomTest, theAccountsListKeepsEveryNamesFirstLettersPastItsHeadingsWidth) {
  Preferences::TextSize = 2;
  MainWindow* w = openDemo(false);
  resizeTo(w, 898);
  w->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
  QCoreApplication::processEvents();
  CustomListBox& list = *w->accountsPage()->AccountsList;
  ASSERT_GT(list.RowCount(), 3);
  const int first = AccountsList::NamesFirstLetters(list, size(list));
  EXPECT_GT(first, list.HeadingWidthNeeded(AccountsList::kAccountColumn));
  EXPECT_GE(list.ColumnWidthActual(AccountsList::kAccountColumn), first);
  // (The remaining credit's heading gives way to the names as designed: its figures are whole.)
  QStringList figuresCut = cut(list, {AccountsList::kBalanceColumn, AccountsList::kClearedColumn,
                                      AccountsList::kReconcileColumn, AccountsList::kCreditColumn});
  figuresCut.removeIf([](const QString& t) { return t.startsWith(QLatin1String("heading/")); });
  EXPECT_EQ(figuresCut, QStringList());
}

// The demo's Checking register maximized on 1920×1080 at the normal text, and 1850 wide at the
// large text, the form off, the transfer tagged "Vacation, Tax" given a third tag as a user
// does: its inline Edit's tags field takes what its tokens need beyond the column (tokens are
// wider than the row's text) from the payees' and categories' blank beyond their widest, before
// the category field holds room for its widest category (which no row shows), and shows the
// three whole (at the large text it scrolled, 256 of its 278); no payee, category or memo the
// list showed whole is cut for it, and no figure's heading.
TEST_F(ColumnsRoomTest, anInlineEditsTagsFieldTakesTheRoomItsTokensNeedFromRoomThatShowsNothing) {
  const auto back = qScopeGuard([] { Preferences::TextSize = 0; });
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  for (const int textSize : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "text size " << textSize);
    Preferences::UseTransactionForm = false;
    Preferences::TextSize = textSize;
    MainWindow* w = openDemo(false);
    Data::CWDatabase& db = *app().MainDatabase;
    db.SQLExecuteSafe(
        QStringLiteral("INSERT INTO TransactionTags (TagID, TransactionID) SELECT "
                       "(SELECT ID FROM Tags WHERE Name = 'Reimbursable'), TransactionID FROM "
                       "TransactionTags WHERE TagID = (SELECT ID FROM Tags WHERE Name = 'Vacation')"),
        Data::CommitFlag::Yes);
    resizeTo(w, textSize == 0 ? 1920 : 1850);
    ASSERT_GT(clickSidebarRow(w, QStringLiteral("Checking")), 0);
    QCoreApplication::processEvents();
    RegisterListBox& list = *w->registerPage()->RegisterList;
    int row = -1;
    for (int r = 0; r < list.RowCount() && row < 0; ++r)
      if (list.CellRef(r, c.tags).startsWith(QLatin1String("Vacation, "))) row = r;
    ASSERT_GE(row, 0);
    const QStringList cutBefore = cut(list, {c.payee, c.category, c.memo});
    const QStringList figuresBefore = cut(list, {c.withdrawal, c.deposit, c.balance});
    bool shown = false;
    {
      UI::ScopedModalHandler handler([&](QWidget* host) {
        auto* e = host ? host->findChild<TransactionContainer*>() : nullptr;
        ASSERT_TRUE(e);
        shown = true;
        QCoreApplication::processEvents();
        TokenField* tags = e->TagFieldContainer1->TagField();
        EXPECT_EQ(tags->SelectedTokens().size(), 3);
        EXPECT_GE(tags->width(), tags->ContentWidth()) << widthsOf(list);
        EXPECT_EQ(cut(list, {c.payee, c.category, c.memo}), cutBefore) << widthsOf(list);
        EXPECT_EQ(cut(list, {c.withdrawal, c.deposit, c.balance}), figuresBefore) << widthsOf(list);
        screenShot("CW_WINDOW_PICTURES",
                   QStringLiteral("inline-edit-three-tags-text-size-%1").arg(textSize));
        e->RecordButtonsContainer1->CancelButton()->click();
      });
      w->OpenTransaction(list.RowTag(row).toString(), row, false, false, false, -1);
    }
    EXPECT_TRUE(shown);
    TearDown();
    SetUp();
  }
}

// The demo's Checking register in windows 1300 and 1400 wide, at the normal and the large text,
// the transaction form off: an inline Edit of the transfer tagged "Vacation, Tax" (no payee)
// opens with the category field focused and the tags field narrower than its two tokens (the
// payees, categories and memos at their widest leave it no room that shows nothing): the
// tokens read from their start, "Vacation" first, not cut at its left. Clicked into and typed
// at, the field follows the caret; left, it shows its start again.
TEST_F(ColumnsRoomTest, anInlineEditsTagsFieldShowsItsTokensFromTheirStartOnceNotTypedIn) {
  Preferences::UseTransactionForm = false;
  const auto back = qScopeGuard([] { Preferences::TextSize = 0; });
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  for (const int textSize : {0, 1})
    for (const int width : {1300, 1400}) {
      SCOPED_TRACE(testing::Message() << "text size " << textSize << ", " << width << " wide");
      Preferences::TextSize = textSize;
      MainWindow* w = openDemo(false);
      resizeTo(w, width);
      ASSERT_GT(clickSidebarRow(w, QStringLiteral("Checking")), 0);
      QCoreApplication::processEvents();
      RegisterListBox& list = *w->registerPage()->RegisterList;
      int row = -1;
      for (int r = 0; r < list.RowCount() && row < 0; ++r)
        if (list.CellRef(r, c.tags) == QLatin1String("Vacation, Tax")) row = r;
      ASSERT_GE(row, 0);
      bool shown = false;
      {
        UI::ScopedModalHandler handler([&](QWidget* host) {
          auto* e = host ? host->findChild<TransactionContainer*>() : nullptr;
          ASSERT_TRUE(e);
          shown = true;
          QCoreApplication::processEvents();
          TokenField* tags = e->TagFieldContainer1->TagField();
          EXPECT_EQ(tags->SelectedTokens().size(), 2);
          EXPECT_LT(tags->width(), tags->ContentWidth()) << widthsOf(list);
          EXPECT_FALSE(tags->hasFocus());
          tags->grab();
          EXPECT_EQ(tags->ScrolledBy(), 0);
          // Typed at, the caret at the end stays in sight; Tab away, the start again.
          QTest::mouseClick(tags, Qt::LeftButton, {}, QPoint(tags->width() - 2, tags->height() / 2));
          ASSERT_TRUE(QTest::qWaitFor([&] { return tags->hasFocus(); }, 5000));
          QTest::keyClick(tags, Qt::Key_End);
          tags->grab();
          EXPECT_GT(tags->ScrolledBy(), 0);
          QTest::keyClick(tags, Qt::Key_Tab);
          ASSERT_TRUE(QTest::qWaitFor([&] { return !tags->hasFocus(); }, 5000));
          tags->grab();
          EXPECT_EQ(tags->ScrolledBy(), 0);
          EXPECT_EQ(tags->SelectedTokens().size(), 2);
          e->RecordButtonsContainer1->CancelButton()->click();
        });
        w->OpenTransaction(list.RowTag(row).toString(), row, false, false, false, -1);
      }
      EXPECT_TRUE(shown);
      TearDown();
      SetUp();
      Preferences::UseTransactionForm = false;
    }
}

// The demo's Checking register at the larger text in a 1240 wide window, the sidebar dragged
// wider (the list left about 790 wide) or not, with the transaction form off: the inline entry
// opened by Add holds its date field whole without taking the payees' or categories' room, and
// the category field a person types in is as wide as its column was before the entry opened,
// but where the date would else push a figure or the cleared mark out of view: there they give
// it room and the list holds every column.
TEST_F(ColumnsRoomTest, theInlineEntrysDateFieldLeavesThePayeeAndCategoryFieldsTheirRoom) {
  Preferences::TextSize = 2;
  Preferences::UseTransactionForm = false;
  MainWindow* w = openDemo(false);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  for (const bool dragged : {false, true}) {
    SCOPED_TRACE(dragged ? "sidebar dragged" : "sidebar as designed");
    resizeTo(w, 1240);
    if (dragged) dragSplitter(w->NavShortcutsSplitter, 100);
    ASSERT_GT(clickSidebarRow(w, QStringLiteral("Checking")), 0);
    QCoreApplication::processEvents();
    RegisterListBox& list = *w->registerPage()->RegisterList;
    ASSERT_GT(list.RowCount(), 10);
    QList<int> plain;
    for (int col = 0; col < list.ColumnCount(); ++col) plain.append(list.ColumnWidthActual(col));
    const int viewport = list.viewport()->width();
    bool shown = false;
    {
      UI::ScopedModalHandler handler([&](QWidget* host) {
        auto* e = host ? host->findChild<TransactionContainer*>() : nullptr;
        ASSERT_TRUE(e);
        shown = true;
        EXPECT_GE(list.ColumnWidthActual(c.date), e->TransactionDate->LeastWidth() + 2);
        // (A vertical scroll bar shown for the entry's row takes its room from the texts.)
        if (list.viewport()->width() == viewport) {
          bool gave = false;
          int used = 0;
          for (int col = 0; col < list.ColumnCount(); ++col) used += list.ColumnWidthActual(col);
          for (const int text : {c.payee, c.category})
            gave = gave || list.ColumnWidthActual(text) < plain[text];
          if (gave) {
            EXPECT_LE(used, list.ColumnsAreaWidth());
            EXPECT_GE(e->CategoryCombo->width(), list.ColumnWidthActual(c.category) - 2);
          } else {
            EXPECT_GE(e->CategoryCombo->width(), plain[c.category] - 2);
          }
        }
        e->RecordButtonsContainer1->CancelButton()->click();
      });
      w->registerPage()->NewTxButton->Push();
    }
    EXPECT_TRUE(shown);
  }
}

// The demo's Checking register 1600 wide at the large text in fr_FR, the form off, where every
// payee, category and memo reads whole and the list holds no room that shows nothing: Add opens
// a new entry whose # field is empty. The date field reads whole, its room from the Withdrawal
// heading beyond its figures; the # field holds nothing for the rows' longest check number, so
// no heading and no memo gives way for it (the heading read "Withd…" and a memo "Receip…").
TEST_F(ColumnsRoomTest, aNewEntrysEmptyNumberFieldTakesNoHeadingForTheLongestCheckNumber) {
  const QLocale before;
  const auto back = qScopeGuard([&] {
    QLocale::setDefault(before);
    Preferences::TextSize = 0;
  });
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  Preferences::TextSize = 1;
  Preferences::UseTransactionForm = false;
  MainWindow* w = openDemo(false);
  resizeTo(w, 1600);
  ASSERT_GT(clickSidebarRow(w, QStringLiteral("Checking")), 0);
  QCoreApplication::processEvents();
  RegisterListBox& list = *w->registerPage()->RegisterList;
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  QList<int> plain;
  for (int col = 0; col < list.ColumnCount(); ++col) plain.append(list.ColumnWidthActual(col));
  // The rows' texts whole, but for the tags, and no room unused.
  ASSERT_TRUE(whole(list, {c.payee, c.category, c.memo}));
  ASSERT_EQ(used(list), list.ColumnsAreaWidth());
  bool shown = false;
  {
    UI::ScopedModalHandler handler([&](QWidget* host) {
      auto* e = host ? host->findChild<TransactionContainer*>() : nullptr;
      ASSERT_TRUE(e);
      shown = true;
      QCoreApplication::processEvents();
      EXPECT_TRUE(e->NumberField->currentText().isEmpty());
      EXPECT_GE(list.ColumnWidthActual(c.date), e->TransactionDate->LeastWidth() + 2);
      EXPECT_EQ(list.ColumnWidthActual(c.number), plain[c.number]) << widthsOf(list);
      EXPECT_TRUE(whole(list, {c.payee, c.category, c.memo})) << widthsOf(list);
      // What the date takes is all the others give.
      int given = 0;
      for (int col = 0; col < list.ColumnCount(); ++col)
        if (col != c.date) given += plain[col] - list.ColumnWidthActual(col);
      EXPECT_EQ(given, list.ColumnWidthActual(c.date) - plain[c.date]) << widthsOf(list);
      screenShot("CW_WINDOW_PICTURES", QStringLiteral("new-entry-fr-FR-1600-large"));
      e->RecordButtonsContainer1->CancelButton()->click();
    });
    w->registerPage()->NewTxButton->Push();
  }
  EXPECT_TRUE(shown);
}

namespace {

// Find at the large text listing the rows of one card named "Visa" with no digits (narrower
// than "Account"), at its width over an owner of 820, of 900 and of 1024: wherever payees or
// categories are cut, the account column stands at its widest cell of every found row, its
// heading's room gone to the cut texts, and no text holds more than its widest cell.
TEST_F(ColumnsRoomTest, foundRowsOfOneCardGiveTheAccountHeadingsRoomToTheCutPayees) {
  const auto back = qScopeGuard([] { Preferences::TextSize = 0; });
  Preferences::TextSize = 1;
  MainWindow* w = openDemo(false, [](Data::CWDatabase& db) {
    db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET LastFourDigits = '' WHERE Name = 'Visa'"),
                      {}, Data::CommitFlag::Yes);
  });
  app()._EditFind_Action();
  QCoreApplication::processEvents();
  FindWindow* find = findInSight();
  ASSERT_TRUE(find);
  const int card = find->pmAccount->findText(QStringLiteral("Visa"));
  ASSERT_GE(card, 0);
  QTest::mouseClick(find->chkAccount, Qt::LeftButton, {},
                    QPoint(5, find->chkAccount->height() / 2));
  ASSERT_TRUE(find->chkAccount->isChecked());
  find->pmAccount->setCurrentIndex(card);
  QTest::mouseClick(find->FindButton, Qt::LeftButton);
  QCoreApplication::processEvents();
  CustomListBox& list = *find->TxList;
  ASSERT_GT(list.RowCount(), 20);
  int cutAt = 0;
  for (const int width : {657, 800, 953}) {
    SCOPED_TRACE(width);
    find->resize(width, find->height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return find->width() == width; }, 5000));
    QCoreApplication::processEvents();
    std::vector<int> cells;
    for (int c = 0; c < Find::kFoundColumns; ++c) cells.push_back(cellsWidth(list, c));
    const int account = Find::kAccountColumn;
    ASSERT_LT(cells[account], list.HeadingWidthNeeded(account));
    for (const int c : {Find::kDateColumn, Find::kNumberColumn, Find::kAmountColumn})
      EXPECT_GE(list.ColumnWidthActual(c), cells[c]) << c;
    if (cut(list, {Find::kPayeeColumn, Find::kCategoryColumn}).isEmpty()) continue;
    ++cutAt;
    EXPECT_LE(list.ColumnWidthActual(account),
              std::max(cells[account], UI::ShortHeadingWidth(list, account)))
        << widthsOf(list);
    for (const int c : {Find::kPayeeColumn, Find::kCategoryColumn, Find::kMemoColumn})
      EXPECT_LE(list.ColumnWidthActual(c), std::max(cells[c], list.HeadingWidthNeeded(c))) << c;
    if (width == 800) screenShot("CW_WINDOW_PICTURES", QStringLiteral("find-one-card-800-large"));
  }
  EXPECT_GT(cutAt, 0);
  find->close();
  (void)w;
}

}  // namespace
