// The accounts a transaction moves, the one answer the change notice, the import marks and the
// writers ask: its own account, a transfer's other account and every split line's account,
// categories left out; and the import marks held beside the imported ids.
#include <gtest/gtest.h>

#include <algorithm>

#include "DataTestSupport.h"
#include "data/TransactionAccounts.h"
#include "platform/services/Host.h"

namespace {

class TransactionAccountsTest : public DataTest::DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    db = makeSchemaFile(QStringLiteral("a.cwd"));
    // An account whose type was never written is an account, as everywhere else.
    exec("INSERT INTO Accounts (ID, Name, Type) VALUES (1, 'Checking', 0), (2, 'Savings', 0), "
         "(3, 'Card', NULL), (10, 'Food', 10), (11, 'Rent', 10)");
    exec("INSERT INTO Transactions (ID, AccountID, CategoryID, TransactionDate) VALUES "
         "(100, 1, 10, '2026-01-02'), (101, 1, 2, '2026-01-02'), (102, 1, 0, '2026-01-02'), "
         "(103, 2, NULL, '2026-01-02')");
    exec("INSERT INTO Splits (TransactionID, CategoryID) VALUES (102, 10), (102, 2), (102, 3), "
         "(102, 11)");
  }
  void exec(const char* sql) { db->SQLExecuteSafe(QString::fromUtf8(sql), Data::CommitFlag::Yes); }

  std::unique_ptr<Data::CWDatabase> db;
};

TEST_F(TransactionAccountsTest, ownTransferAndSplitLineAccountsWithoutCategories) {
  struct Case {
    const char* what;
    QList<qint64> ids;
    QSet<qint64> want;
  };
  const Case cases[] = {
      {"a category is no account", {100}, {1}},
      {"a transfer moves both", {101}, {1, 2}},
      {"every split line's account, not its categories", {102}, {1, 2, 3}},
      {"one without a category", {103}, {2}},
      {"a set, repeats and all", {100, 103, 101, 101}, {1, 2}},
      {"an id of no transaction", {999}, {}},
      {"none", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Data::AccountsMovedBy(*db, c.ids), c.want);
  }
  QHash<qint64, QList<qint64>> each = Data::AccountsMovedByEach(*db, {100, 101, 102, 999});
  for (QList<qint64>& accounts : each) std::sort(accounts.begin(), accounts.end());
  EXPECT_EQ(each, (QHash<qint64, QList<qint64>>{{100, {1}}, {101, {1, 2}}, {102, {1, 2, 3}}}));
}

TEST_F(TransactionAccountsTest, theImportMarksFollowTheIdsAddedAndRemoved) {
  Platform::AppState state;
  QList<qint64>& ids = state.ImportedTransactionIDs;
  const auto marks = [&] { return Data::ImportMarkedAccounts(state, *db); };
  EXPECT_TRUE(marks().isEmpty());
  ids = {100};
  EXPECT_EQ(marks(), QSet<qint64>{1});
  ids << 102;
  EXPECT_EQ(marks(), (QSet<qint64>{1, 2, 3}));
  ids << 101 << 101;
  ids.removeOne(102);
  // Savings stays marked by the transfer, Card goes with the split transaction.
  EXPECT_EQ(marks(), (QSet<qint64>{1, 2}));
  ids.removeOne(100);
  ids.removeOne(101);
  EXPECT_EQ(marks(), (QSet<qint64>{1, 2})) << "101 is still listed once";
  ids.removeOne(101);
  EXPECT_TRUE(marks().isEmpty());

  // Another file's ids name its own rows.
  ids = {103};
  EXPECT_EQ(marks(), QSet<qint64>{2});
  auto other = makeSchemaFile(QStringLiteral("b.cwd"));
  other->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Accounts (ID, Name, Type) VALUES (7, 'Elsewhere', 0)"),
      Data::CommitFlag::Yes);
  other->SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate) "
                                       "VALUES (103, 7, '2026-01-02')"),
                        Data::CommitFlag::Yes);
  EXPECT_EQ(Data::ImportMarkedAccounts(state, *other), QSet<qint64>{7});
}

}  // namespace
