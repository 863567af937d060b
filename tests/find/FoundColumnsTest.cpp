// The found rows' columns as the room rule shares them, over the states a person meets: the
// list's width under an owner of 820 to a wide screen, the normal and the large text, and rows
// from every account, from one card alone ("Visa" with no digits, narrower than "Account") or under
// a bank's long names. The widths are the demo's as measured (every row's widest cell, not only
// those in view): the figures whole, no text holding more than its widest cell while another is
// cut, and a text whose every cell is narrower than its heading giving the heading's room beyond
// its cells to the cut ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "find/FindWindow.h"
#include "find/FoundRows.h"

namespace {

struct Measured {
  int cells, heading, shortHeading;
};

// Date, #, payee, category, amount, memo, account; the text's thirty characters.
struct TextSize {
  const char* name;
  Measured columns[Find::kFoundColumns];
  int readWhole;
};

const TextSize kNormal{"normal",
                       {{111, 52, 20},
                        {52, 19, 19},
                        {186, 49, 20},
                        {208, 70, 20},
                        {101, 61, 20},
                        {124, 49, 20},
                        {208, 63, 20}},
                       240};
const TextSize kLarge{"large",
                      {{130, 71, 26},
                       {60, 24, 24},
                       {219, 72, 26},
                       {245, 106, 26},
                       {118, 92, 26},
                       {146, 73, 26},
                       {245, 95, 26}},
                      290};

struct Rows {
  const char* name;
  double accountScale;  // the widest account's width against the demo's
};
// A card named "Visa" with no digits beside "Savings:Emergency fund"; "Checking 1234 (Pat Doe) -
// xxxx1234".
const Rows kEveryAccount{"every account", 1.0};
const Rows kOneCard{"one card", 0.28};
const Rows kBankNames{"bank names", 1.4};

UI::ColumnsAsTheyStand measured(const TextSize& size, const Rows& rows, int available) {
  UI::ColumnsAsTheyStand now;
  for (int c = 0; c < Find::kFoundColumns; ++c) {
    Measured m = size.columns[c];
    if (c == Find::kAccountColumn) m.cells = int(m.cells * rows.accountScale);
    now.designed.append(available / Find::kFoundColumns);
    now.hidden.append(false);
    now.chosen.append(false);
    now.needs.append({c, std::max(m.cells, m.heading)});
    now.headings.insert(c, m.heading);
    now.cells.insert(c, m.cells);
    now.shortHeadings.insert(c, m.shortHeading);
  }
  return now;
}

TEST(FoundColumns, figuresWholeNoTextBeyondItsCellsWhileAnotherIsCutAndShortCellsGiveTheirHeading) {
  using namespace Find;
  const QList<int> texts{kPayeeColumn, kCategoryColumn, kMemoColumn, kAccountColumn};
  // The list's width in a Find over an owner of 820, of 1024, maximized on a wide screen.
  for (const int available : {601, 897, 1300})
    for (const TextSize* size : {&kNormal, &kLarge})
      for (const Rows* rows : {&kEveryAccount, &kOneCard, &kBankNames}) {
        SCOPED_TRACE(testing::Message() << available << ", " << size->name << ", " << rows->name);
        const UI::ColumnsAsTheyStand now = measured(*size, *rows, available);
        const QList<int> widths = UI::GiveTextsTheRest(
            UI::ColumnRooms(FoundColumnRoles(size->readWhole), now), available);
        ASSERT_EQ(widths.size(), kFoundColumns);
        const auto need = [&](int c) { return now.needs[c].second; };
        const auto cells = [&](int c) { return now.cells.value(c); };
        for (const int c : {kDateColumn, kNumberColumn, kAmountColumn})
          EXPECT_GE(widths[c], cells(c)) << c;
        const bool anyCut =
            std::any_of(texts.begin(), texts.end(), [&](int c) { return widths[c] < need(c); });
        if (!anyCut) continue;
        EXPECT_LE(std::accumulate(widths.begin(), widths.end(), 0), available);
        // (Where the texts' headings do not fit beside the figures, at the large text under an
        // owner of 820, the headings share what is left by their widths.)
        int headingsFit = 0;
        for (int c = 0; c < kFoundColumns; ++c)
          headingsFit += texts.contains(c) ? now.headings.value(c) : need(c);
        for (const int c : texts) {
          EXPECT_LE(widths[c], need(c)) << c;
          // Its heading beyond its cells goes to the cut texts, down to "A…".
          if (cells(c) < now.headings.value(c) && headingsFit <= available)
            EXPECT_LE(widths[c], std::max(cells(c), now.shortHeadings.value(c))) << c;
        }
      }
}

}  // namespace

namespace {

// The demo's four salaries at the large text as the list draws them (headings in the rows' type,
// the date's beside its sort arrow): dates 117, "#" (empty) 24, payees 180 (heading 65),
// categories "Salary" 68 under a heading of 95, amounts 111, memos empty under a heading of 66
// ("M…" 34), accounts 151 (heading 85). The figures and the payees and accounts take their
// texts; of what is left the categories keep their heading whole and no more, and the empty
// memos take the rest, down to "M…".
TEST(FoundColumns, anEmptyMemoTakesWhatTheCategorysHeadingLeavesAndNoMore) {
  using namespace Find;
  const struct {
    int available;
    QList<int> widths;  // date, #, payee, category, amount, memo, account
  } cases[] = {
      // 117 + 24 + 180 + 95 + 111 + 66 + 151 = 744: every text and heading whole.
      {744, {117, 24, 180, 95, 111, 66, 151}},
      // Under an owner of 820: 14 short, taken from the memos' heading (66 - 14 = 52).
      {730, {117, 24, 180, 95, 111, 52, 151}},
      {720, {117, 24, 180, 95, 111, 42, 151}},
  };
  const int cells[kFoundColumns] = {117, 8, 180, 68, 111, 8, 151};
  const int headings[kFoundColumns] = {65, 24, 65, 95, 83, 66, 85};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.available);
    UI::ColumnsAsTheyStand now;
    for (int col = 0; col < kFoundColumns; ++col) {
      now.designed.append(c.available / kFoundColumns);
      now.hidden.append(false);
      now.chosen.append(false);
      now.needs.append({col, std::max(cells[col], headings[col])});
      now.headings.insert(col, headings[col]);
      now.cells.insert(col, cells[col]);
      now.shortHeadings.insert(col, col == kMemoColumn ? 34 : 30);
    }
    now.empty = {kNumberColumn, kMemoColumn};
    EXPECT_EQ(UI::GiveTextsTheRest(UI::ColumnRooms(FoundColumnRoles(290), now), c.available),
              c.widths);
  }
}

}  // namespace
