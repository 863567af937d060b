// The register commands as functions of rows and the data file alone, with no window: which
// copied transactions fit which register, and what a deletion reports as touched.
#include "CommandsFixture.h"

namespace {

using CommandsTest::RegisterCommandsTest;
using namespace RegisterCommands;

TEST_F(RegisterCommandsTest, copiedTransactionsFitTheRegistersTheyMayGoTo) {
  Clipboard clipboard;
  copyTransactions(*db, {2, 3, 4, 99}, clipboard);  // 99 is not in the file
  ASSERT_EQ(clipboard.size(), 3);
  const CopiedTransaction& transfer = clipboard[0];
  const CopiedTransaction& split = clipboard[1];
  const CopiedTransaction& investment = clipboard[2];
  struct Case {
    const CopiedTransaction* t;
    qint64 account;
    int type;
    bool fits;
  };
  const Case cases[] = {
      {&transfer, 501, 0, true},   // a second transfer from its own account
      {&transfer, 502, 0, false},  // not into the account it transfers to
      {&transfer, 0, 0, true},     // all transactions: back to its own account
      {&transfer, 505, 6, false},  // a plain row into an investment account
      {&split, 502, 0, false},     // one of its lines goes to Savings
      {&split, 0, 0, true},        // all transactions: the line test does not apply
      {&investment, 505, 6, true}, {&investment, 501, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t->id << " into " << c.account);
    EXPECT_EQ(fitsRegister(*c.t, c.account, c.type), c.fits);
  }
  EXPECT_EQ(split.splits.size(), 2u);
  EXPECT_EQ(split.splits[0].tagIds, QList<qint64>{702});
  EXPECT_EQ(split.tagIds, QList<qint64>{701});
  EXPECT_FALSE(split.categoryId.has_value());
}

TEST_F(RegisterCommandsTest, aDeletionReportsTheAccountsOfWhatItDeleted) {
  // The second mention and an id without a row are passed over without error.
  const DeleteResult result = deleteTransactions(*db, {3, 3, 42, 5});
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.deletedIds, (QList<qint64>{3, 5}));
  EXPECT_EQ(result.touchedAccounts, (QSet<qint64>{501, 502}));  // categories are no accounts
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Splits")), 0);
  EXPECT_TRUE(host.errors.isEmpty());
  EXPECT_FALSE(db->InTransaction());
}

}  // namespace
