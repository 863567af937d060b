// Whether an account is unused, and the opening balance that brings it to a given balance.
#include <gtest/gtest.h>

#include <functional>

#include "DataTestSupport.h"
#include "data/OpeningBalance.h"

using Platform::Currency;

namespace {

using DataTest::insertRow;

// Checks against a real data file how the data layer decides that an account has entries, and how
// it sets an opening balance from a wanted balance. SetUp makes the file with two accounts: the
// one under test, and another to own rows that merely refer to the first. The tests insert rows
// directly, call the functions and compare the answers with what the file then holds.
class OpeningBalanceTest : public DataTest::DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    db = makeSchemaFile(QStringLiteral("o.cwd"));
    account = insertRow(*db, "Accounts", {{"Type", 0}, {"InitialBalance", 1000.0}});
    other = insertRow(*db, "Accounts", {{"Type", 0}});
  }
  // Reads the column back from the file, so a test can tell a stored opening balance from one
  // merely returned.
  double initial() {
    return db->SelectValue(QStringLiteral("SELECT InitialBalance FROM Accounts WHERE ID = ?"),
                           {account})
        .toDouble();
  }
  std::unique_ptr<Data::CWDatabase> db;
  qint64 account = 0, other = 0;
};

TEST_F(OpeningBalanceTest, AnEntryOfAnyKindMakesTheAccountUsed) {
  EXPECT_FALSE(Data::AccountHasEntries(*db, account));
  struct Case {
    const char* what;
    std::function<void()> add;
  };
  const Case cases[] = {
      {"own row", [&] { insertRow(*db, "Transactions", {{"AccountID", account}}); }},
      {"transfer in",
       [&] { insertRow(*db, "Transactions", {{"AccountID", other}, {"CategoryID", account}}); }},
      {"split line", [&] {
         // This transaction belongs to the other account and names no category, so the split line
         // alone ties it to the account.
         const qint64 t = insertRow(*db, "Transactions", {{"AccountID", other}});
         insertRow(*db, "Splits", {{"TransactionID", t}, {"CategoryID", account}});
       }}};
  for (const Case& c : cases) {
    // Clears the previous case's rows; otherwise the first case's row would keep the answer true
    // for the later ones.
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM Splits"), Data::CommitFlag::No);
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions"), Data::CommitFlag::No);
    c.add();
    EXPECT_TRUE(Data::AccountHasEntries(*db, account)) << c.what;
  }
}

TEST_F(OpeningBalanceTest, AReadThatFailsCountsAsUsed) {
  // Only the split lines cannot be read: the answer may not be "unused".
  db->SQLExecuteSafe(QStringLiteral("ALTER TABLE Splits RENAME TO SplitsGone"),
                     Data::CommitFlag::No);
  // No row refers to the account here, so a true answer can come only from the failed read.
  EXPECT_TRUE(Data::AccountHasEntries(*db, account));
}

TEST_F(OpeningBalanceTest, TheOpeningBalanceMakesUpTheRest) {
  // The rows hold 200.00 - 72.39 = 127.61: a balance of 727.61 opens with 600.00, whatever
  // the 1,000.00 it opened with before.
  insertRow(*db, "Transactions", {{"AccountID", account}, {"Deposit", 200.0}});
  insertRow(*db, "Transactions", {{"AccountID", account}, {"Withdrawal", 72.39}});
  const Data::OpeningBalanceChange change =
      Data::SetOpeningBalanceToMatch(*db, account, Currency::fromDouble(727.61));
  EXPECT_EQ(change.before, Currency::fromDouble(1000));
  EXPECT_EQ(change.after, Currency::fromDouble(600));
  EXPECT_DOUBLE_EQ(initial(), 600.0);
  EXPECT_EQ(db->GetAccountBalance(account, false), Currency::fromDouble(727.61));
}

}  // namespace
