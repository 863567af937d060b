// A register with no rows yet (the setup's new account: its one line shows the opening balance)
// shows its headings alone. Where the list is too narrow for them all, the memo's and tags'
// headings give first, as they always do; then every other heading gives alike, by what it
// holds above its first letter and "…" (the balance above its figure): no payee or category
// reads whole beside "Withdr…", there being no payee to read first.
#include <gtest/gtest.h>

#include "ui/FigureWidths.h"

namespace {

enum Col { Date, Number, Payee, Withdrawal, Deposit, Category, Tags, Memo, Balance, Cleared };

// Headings and their first letter and "…"; the balance's figure 60 wide. `payees`: a row with
// a payee 100 wide, the rest as before.
QList<int> widthsOf(int available, bool payees) {
  const int headings[] = {60, 20, 60, 110, 80, 90, 60, 60, 80, 20};
  const int shorts[] = {30, 20, 30, 30, 30, 30, 30, 30, 30, 20};
  UI::ColumnRoles roles({Date, Number, Withdrawal, Deposit, Balance, Cleared},
                        {Payee, Category, Tags, Memo}, {Payee, Category});
  roles.least.insert(Payee, 117);
  roles.claim.insert(Payee, 240);
  roles.claim.insert(Category, 240);
  roles.yields.insert(Tags, 30);
  roles.yields.insert(Memo, 30);
  roles.roomBeyondWholeMoves = true;
  roles.shortCellsGive = true;
  roles.headingsAlikeWithoutText = true;
  UI::ColumnsAsTheyStand now;
  for (int k = 0; k < 10; ++k) {
    const int cells = k == Balance ? 60 : k == Payee && payees ? 100 : 0;
    now.designed << 100;
    now.hidden << false;
    now.chosen << false;
    now.needs.append({k, std::max(cells, headings[k])});
    now.headings.insert(k, headings[k]);
    now.shortHeadings.insert(k, shorts[k]);
    now.cells.insert(k, cells);
    if (cells > 0 && k == Payee) now.cellWidths.insert(k, {cells});
    if (cells == 0) now.empty << k;
  }
  return UI::GiveTextsTheRest(UI::ColumnRooms(roles, now), available);
}

// The figures' columns take 370 at their headings (60, 20, 110, 80, 80, 20), the texts' headings
// 270. The memo and tags give 60 first; what is still lacking comes off the date (30 above
// "D…"), payee (30), withdrawal (80), deposit (50), category (60) and the balance (20 above its
// figure), 270 in all, each by its part, what the division leaves from the first.
TEST(RegisterNoRowsHeadings, theHeadingsOfARegisterWithNoRowsGiveAlike) {
  const struct {
    const char* name;
    int available;
    QList<int> widths;
  } cases[] = {
      // 520: 120 short, 60 after the memo and tags: 6, 6, 17, 11, 13, 4 of it (6.7, 6.7, 17.8,
      // 11.1, 13.3, 4.4) and the 3 left from the date.
      {"a list 520 wide", 520, {51, 20, 54, 93, 69, 77, 30, 30, 76, 20}},
      // 400: 240 short, 180 after them: two thirds of what each holds above its first letter.
      {"a list 400 wide", 400, {39, 20, 40, 57, 47, 50, 30, 30, 67, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(widthsOf(c.available, false), c.widths);
  }
  // Room for every heading: each whole, the spare to the payee and category.
  const QList<int> wide = widthsOf(700, false);
  const int headings[] = {60, 20, 60, 110, 80, 90, 60, 60, 80, 20};
  for (int k = 0; k < 10; ++k) EXPECT_GE(wide[k], headings[k]) << k;
  // A payee shown in a row is read first: its heading stays whole while the empty figures'
  // headings give their room.
  const QList<int> withPayees = widthsOf(520, true);
  EXPECT_GE(withPayees[Payee], 60);
  EXPECT_LT(withPayees[Withdrawal], 92);
}

}  // namespace
