// The register column order: stored positions among nine columns, read as register columns in
// which the withdrawal/deposit pair takes two.
#include "PreferencesTestSupport.h"
#include "data/preferences/Preferences.h"

namespace {

using namespace Preferences;
using PreferencesTest::PreferencesFileTest;

struct Order {
  // Positions of date, number, payee, amount, category, tags, memo, balance, cleared.
  qint64 position[9];
  // Columns read back in the same order.
  qint64 column[9];
};

void store(const qint64 (&p)[9]) {
  SetDateColumnIndex(p[0]);
  SetNumberColumnIndex(p[1]);
  SetPayeeColumnIndex(p[2]);
  SetAmountColumnIndex(p[3]);
  SetCategoryColumnIndex(p[4]);
  SetTagColumnIndex(p[5]);
  SetMemoColumnIndex(p[6]);
  SetBalanceColumnIndex(p[7]);
  SetClearedColumnIndex(p[8]);
}

std::vector<qint64> columns() {
  return {DateColumnIndex(),   NumberColumnIndex(),   PayeeColumnIndex(),
          AmountColumnIndex(), CategoryColumnIndex(), TagColumnIndex(),
          MemoColumnIndex(),   BalanceColumnIndex(),  ClearedColumnIndex()};
}

TEST_F(PreferencesFileTest, columnsAfterTheAmountPairMoveOneRight) {
  const Order cases[] = {
      {{0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 3, 5, 6, 7, 8, 9}},
      // Amount first: the pair takes columns 0 and 1.
      {{1, 2, 3, 0, 4, 5, 6, 7, 8}, {2, 3, 4, 0, 5, 6, 7, 8, 9}},
      // Amount last: nothing moves.
      {{0, 1, 2, 8, 3, 4, 5, 6, 7}, {0, 1, 2, 8, 3, 4, 5, 6, 7}},
      // An edited order with the date on the amount's place is not moved.
      {{3, 1, 2, 3, 4, 5, 6, 7, 8}, {3, 1, 2, 3, 5, 6, 7, 8, 9}},
  };
  for (const Order& c : cases) {
    store(c.position);
    EXPECT_EQ(columns(), std::vector<qint64>(std::begin(c.column), std::end(c.column)));
  }
  store(cases[0].position);
  EXPECT_EQ(TagColumnIndex(), 6);
  // A setter takes a position, a getter answers a column.
  SetDateColumnIndex(5);
  EXPECT_EQ(DateColumnIndex(), 6);
  EXPECT_EQ(mDateColumnIndex, 5);
}

TEST_F(PreferencesFileTest, anEditedColumnOrderThatIsNoOrderFallsBackToTheStandardOne) {
  writePrefs("AmountColumnIndex4=0\nDateColumnIndex4=3\n");
  LoadOptions();
  EXPECT_EQ(AmountColumnIndex(), 0);
  EXPECT_EQ(DateColumnIndex(), 4);

  ResetAllToDefaults();
  writePrefs("DateColumnIndex4=3\nClearedColumnIndex4=12\n");
  LoadOptions();
  EXPECT_TRUE(RegisterColumnOrderIsValid());
  EXPECT_EQ(columns(), std::vector<qint64>({0, 1, 2, 3, 5, 6, 7, 8, 9}));
}

}  // namespace
