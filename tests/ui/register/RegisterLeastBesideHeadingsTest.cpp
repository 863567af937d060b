// A payee under its ten characters beside figures' headings that hold room beyond their
// figures: the payee takes that room (the figures themselves stay whole, a heading down to its
// first letter and "…"), after the spare, the yielding headings and the figures with nothing to
// show; once it has its least, the headings read whole before it grows past it.
#include <gtest/gtest.h>

#include "ui/FigureWidths.h"

namespace {

// An account's register: date, #, payee, withdrawal, deposit, category, tags, memo, balance, C.
enum Col { Date, Number, Payee, Withdrawal, Deposit, Category, Tags, Memo, Balance, Cleared };

struct Column {
  int cells;    // widest cell, heading left out (0: nothing to show)
  int heading;  // as the header draws it
  int shortHeading;
  QList<int> each = {};  // a text's cells, widest first
};

enum class Size { Normal, Larger };
enum class Rows { LongPayees, ShortPayees, LongPayeesAndCategories, LongPayeesNoDeposits };

// Widths as the two text sizes draw them; the payee's ten characters 117 and 133, its thirty 240
// and 300. The imported account's rows: payees (long ones up to 272 at the larger text), no #,
// no categories, tags or memos unless the rows hold categories.
QList<Column> registerOf(Size size, Rows rows) {
  const bool larger = size == Size::Larger;
  const int payee = rows == Rows::ShortPayees ? (larger ? 100 : 90) : (larger ? 272 : 183);
  const QList<int> payees =
      rows == Rows::ShortPayees ? QList<int>{payee, payee - 20} : QList<int>{payee, payee - 40, 120};
  const int category = rows == Rows::LongPayeesAndCategories ? (larger ? 208 : 160) : 0;
  const int deposits = rows == Rows::LongPayeesNoDeposits ? 0 : (larger ? 82 : 80);
  QList<Column> c(10);
  c[Date] = {larger ? 130 : 111, larger ? 60 : 63, larger ? 30 : 25};
  c[Number] = {0, larger ? 25 : 22, larger ? 25 : 22};
  c[Payee] = {payee, larger ? 70 : 62, larger ? 30 : 25, payees};
  c[Withdrawal] = {larger ? 110 : 85, larger ? 144 : 112, larger ? 40 : 24};
  c[Deposit] = {deposits, larger ? 99 : 78, larger ? 40 : 24};
  c[Category] = {category, larger ? 100 : 90, larger ? 35 : 27,
                 category > 0 ? QList<int>{category} : QList<int>{}};
  c[Tags] = {0, larger ? 55 : 63, larger ? 30 : 26};
  c[Memo] = {0, larger ? 70 : 49, larger ? 35 : 24};
  c[Balance] = {larger ? 140 : 85, larger ? 90 : 79, larger ? 40 : 24};
  c[Cleared] = {larger ? 25 : 22, larger ? 22 : 20, larger ? 22 : 20};
  return c;
}

QList<int> widthsOf(Size size, Rows rows, int available) {
  const QList<Column> c = registerOf(size, rows);
  const bool larger = size == Size::Larger;
  UI::ColumnRoles roles({Date, Number, Withdrawal, Deposit, Balance, Cleared},
                        {Payee, Category, Tags, Memo}, {Payee, Category});
  roles.least.insert(Payee, larger ? 133 : 117);
  roles.claim.insert(Payee, larger ? 300 : 240);
  roles.claim.insert(Category, larger ? 300 : 240);
  roles.yields.insert(Tags, c[Tags].shortHeading);
  roles.yields.insert(Memo, c[Memo].shortHeading);
  roles.roomBeyondWholeMoves = true;
  roles.shortCellsGive = true;
  UI::ColumnsAsTheyStand now;
  for (int k = 0; k < c.size(); ++k) {
    now.designed << 100;
    now.hidden << false;
    now.chosen << false;
    now.needs.append({k, std::max(c[k].cells, c[k].heading)});
    now.headings.insert(k, c[k].heading);
    now.shortHeadings.insert(k, c[k].shortHeading);
    now.cells.insert(k, c[k].cells);
    if (!c[k].each.isEmpty()) now.cellWidths.insert(k, c[k].each);
    if (c[k].cells == 0) now.empty << k;
  }
  return UI::GiveTextsTheRest(UI::ColumnRooms(roles, now), available);
}

// Figures together 563 at the larger text (130, 25, 144, 99, 140, 25) and 432 at the normal
// (111, 22, 112, 80, 85, 22); the texts' headings 295 and 264. What the figures' headings hold beyond their figures: 34 and 17 at the
// larger text, 27 (the withdrawal's alone) at the normal.
TEST(RegisterLeastBesideHeadings, aPayeeUnderItsTenCharactersTakesTheFiguresHeadingsRoomFirst) {
  const struct {
    const char* name;
    Size size;
    Rows rows;
    int available;
    QList<int> widths;
  } cases[] = {
      // 194 for 295 of headings: the empty category, tags and memo give 101 of their 125 above
      // "C…", "T…", "M…" (53, 20, 28), the payee takes the other 24 (94), then 39 from the
      // headings by what they hold (26 and 13): 133, "Withdrawal" 118 over its 110.
      {"the imported account at the larger text, its payees long", Size::Larger, Rows::LongPayees,
       757, {130, 25, 133, 118, 86, 35, 30, 35, 140, 25}},
      // Its payees 100 at most: 6 from the headings make them whole (4 and 2).
      {"the larger text, its payees short", Size::Larger, Rows::ShortPayees, 757,
       {130, 25, 100, 140, 97, 35, 30, 35, 140, 25}},
      // 257: the texts give 38 then 63 of the payee's least, the headings whole; its thirty
      // characters take the last 24 of the yielding headings' room: 157.
      {"the larger text with more room: the headings whole", Size::Larger, Rows::LongPayees, 820,
       {130, 25, 157, 144, 99, 35, 30, 35, 140, 25}},
      // An empty deposit column gives its room (down to "D…") before the withdrawal's heading
      // gives any: 39 for the least, 20 more as the empties' room for the payee still cut.
      {"the larger text, no deposits: the empty figure gives first", Size::Larger,
       Rows::LongPayeesNoDeposits, 757, {130, 25, 153, 144, 40, 35, 30, 35, 140, 25}},
      // Categories held: the tags and memo give 60 of the 101 the texts lack of their headings,
      // the figures' headings 41 of their 51 (28 and 13); the payee, at its heading, takes the
      // other 10 for its least: the headings at their figures.
      {"the larger text, categories held: the headings give all", Size::Larger,
       Rows::LongPayeesAndCategories, 757, {130, 25, 80, 110, 82, 100, 30, 35, 140, 25}},
      // 610 at the normal text: 178 for 264; the yielding give 86 of 125 (43, 25, 17 and 1 more
      // to the first), the payee the other 39 (101), then 16 of the withdrawal's 27: 117.
      {"the normal text in a narrow register", Size::Normal, Rows::LongPayees, 610,
       {111, 22, 117, 96, 80, 27, 26, 24, 85, 22}},
      // 726: 294 for 264, 30 spare and 25 of the yielding headings' room for the least, 66 more
      // of it for the payee whole (183): the figures' headings whole.
      {"the normal text at 1024", Size::Normal, Rows::LongPayees, 726,
       {111, 22, 183, 112, 80, 43, 37, 31, 85, 22}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const QList<int> w = widthsOf(k.size, k.rows, k.available);
    EXPECT_EQ(w, k.widths);
    // The figures whole whatever their headings gave.
    const QList<Column> c = registerOf(k.size, k.rows);
    for (const int f : {Date, Number, Withdrawal, Deposit, Balance, Cleared})
      EXPECT_GE(w[f], std::max(c[f].cells, c[f].shortHeading)) << f;
  }
}

}  // namespace
