// The name caches over a real data file: one query per id until the next reset, misses kept,
// the answers of each lookup, and the connection rule for report threads.
#include <gtest/gtest.h>

#include <QThread>

#include "TestSupport.h"
#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "platform/services/NilObjectException.h"
#include "ui/NameCaches.h"

namespace {

// Runs the cached lookups against a real database file that holds a few accounts, categories and
// other named rows. SetUp builds the schema and rows, makes that connection the host's main
// database and clears the caches; TearDown undoes this. The lookups are free functions with no
// fixture behind them, so the resets at both ends keep one test's answers out of the next. Tests
// change rows behind the caches with exec, which is how a stored answer is told from a fresh
// query.
class NameCachesTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    db = open();
    for (const QString& sql : Data::schemaCreateTableStatements())
      db->SQLExecuteSafe(sql, Data::CommitFlag::No);
    exec(
        "INSERT INTO Currencies (ID, Name, Code, Decimals, BaseCurrency) VALUES (1, 'Dollar', "
        "'USD', 2, 1), (2, 'Yen', 'JPY', 0, 0)");
    // Accounts: Bank 1111 with sub-account Savings 9876; a yen account.
    exec(
        "INSERT INTO Accounts (ID, Name, Type, LastFourDigits, ParentCategoryID, CurrencyID) VALUES"
        " (10, 'Bank', 0, '1111', NULL, 1), (11, 'Savings', 0, '9876', 10, 1), (12, 'Tokyo', 0, "
        "'', NULL, 2)");
    // Categories: Household > Home > Utilities (expenses) and Salary (income).
    exec(
        "INSERT INTO Accounts (ID, Name, Type, ParentCategoryID, Expense) VALUES"
        " (20, 'Household', 10, NULL, 1), (21, 'Home', 10, 20, 1), (22, 'Utilities', 10, 21, 1),"
        " (23, 'Salary', 10, NULL, 0)");
    exec("INSERT INTO Payees (ID, Name) VALUES (5, 'Acme')");
    exec("INSERT INTO Tags (ID, Name) VALUES (7, 'Vacation')");
    exec("INSERT INTO Investments (ID, Name, Symbol) VALUES (8, 'Acme Corp', 'ACME')");
    // The lookups take no connection argument, so the main thread finds its data through this
    // pointer. The fixture's db keeps the ownership.
    host.mainDatabase = db.get();
    UI::ResetCachedItems();
  }
  void TearDown() override {
    UI::ResetCachedItems();
    // Cleared before db.reset() destroys the connection, so the host never holds a dangling
    // pointer.
    host.mainDatabase = nullptr;
    db.reset();
    IsolatedTest::TearDown();
  }
  // Each call uses the same path: the writable form creates the file and the read-only form
  // connects to it, so open(true) needs an earlier open().
  std::unique_ptr<Data::CWDatabase> open(bool readOnly = false) {
    auto d = std::make_unique<Data::CWDatabase>();
    d->setDatabaseFile(tempPath(QStringLiteral("names.cwd")));
    d->setReadOnly(readOnly);
    EXPECT_TRUE(readOnly ? d->Connect() : d->CreateDatabaseFile());
    return d;
  }
  void exec(const char* sql) { db->SQLExecuteSafe(QString::fromUtf8(sql), Data::CommitFlag::No); }

  std::unique_ptr<Data::CWDatabase> db;
};

}  // namespace

TEST_F(NameCachesTest, eachLookupAnswersWhatItsDatabaseQueryAnswers) {
  EXPECT_EQ(UI::GetCachedAccount(11), QStringLiteral("Bank:Savings"));
  // The same id gives two texts: the category lookup adds the last four digits, 9876, to the
  // account's path. Id 22 below was stored without digits and gives the path alone.
  EXPECT_EQ(UI::GetCachedCategory(11), QStringLiteral("Bank:Savings 9876"));
  EXPECT_EQ(UI::GetCachedCategory(22), QStringLiteral("Household:Home:Utilities"));
  EXPECT_EQ(UI::GetCachedPayee(5), QStringLiteral("Acme"));
  EXPECT_EQ(UI::GetCachedTag(7), QStringLiteral("Vacation"));
  EXPECT_EQ(UI::GetCachedInvestment(8), QStringLiteral("Acme Corp"));
  EXPECT_EQ(UI::GetCachedDecimalPlaces(11), 2);
  // Decimals come from the account's currency: 11 uses the dollar with 2, 12 the yen with 0.
  EXPECT_EQ(UI::GetCachedDecimalPlaces(12), 0);
  EXPECT_TRUE(UI::GetCachedIsAccountID(10));
  // Id 22 is a row of the same Accounts table, but of type 10 and not 0; 999 has no row. Both
  // answer false.
  EXPECT_FALSE(UI::GetCachedIsAccountID(22));
  EXPECT_FALSE(UI::GetCachedIsAccountID(999));
  // Id 0 has no row here and 10 was inserted without an Expense value, yet both count as expense.
  // Of the ids asked, only 23, stored with 0, does not.
  EXPECT_TRUE(UI::GetCachedCategoryExpense(0));
  EXPECT_TRUE(UI::GetCachedCategoryExpense(10));
  EXPECT_TRUE(UI::GetCachedCategoryExpense(22));
  EXPECT_FALSE(UI::GetCachedCategoryExpense(23));
  // Follows ParentCategoryID from 22 to 21 to 20 and stops at NULL. A category without a parent
  // answers with its own id.
  EXPECT_EQ(UI::GetCachedUltimateParentID(22), 20);
  EXPECT_EQ(UI::GetCachedUltimateParentID(20), 20);
  EXPECT_EQ(UI::GetCachedPayee(0), QString());
}

TEST_F(NameCachesTest, anIdIsAskedOnceUntilTheNextReset) {
  EXPECT_EQ(UI::GetCachedPayee(5), QStringLiteral("Acme"));
  // Payee 6 does not exist yet, so what gets stored here is a miss.
  EXPECT_EQ(UI::GetCachedPayee(6), QString());
  EXPECT_EQ(UI::GetCachedCategory(22), QStringLiteral("Household:Home:Utilities"));
  exec("UPDATE Payees SET Name = 'Acme Inc.' WHERE ID = 5");
  exec("INSERT INTO Payees (ID, Name) VALUES (6, 'Late')");
  // Renames the top of the path and not row 22 itself, so the stored text goes stale through an
  // ancestor.
  exec("UPDATE Accounts SET Name = 'House' WHERE ID = 20");
  // Still the first answers, misses included: no second query.
  EXPECT_EQ(UI::GetCachedPayee(5), QStringLiteral("Acme"));
  EXPECT_EQ(UI::GetCachedPayee(6), QString());
  EXPECT_EQ(UI::GetCachedCategory(22), QStringLiteral("Household:Home:Utilities"));
  UI::ResetCachedItems();
  EXPECT_EQ(UI::GetCachedPayee(5), QStringLiteral("Acme Inc."));
  EXPECT_EQ(UI::GetCachedPayee(6), QStringLiteral("Late"));
  EXPECT_EQ(UI::GetCachedCategory(22), QStringLiteral("House:Home:Utilities"));
}

TEST_F(NameCachesTest, aFailingQueryRaisesAndStoresNothing) {
  exec("DROP TABLE Payees");
  EXPECT_THROW(UI::GetCachedPayee(5), Data::CWDatabaseException);
  EXPECT_FALSE(host.errors.isEmpty());
  exec("CREATE TABLE Payees (ID INTEGER PRIMARY KEY, Name VARCHAR)");
  // No reset comes before the next lookup, so a failure kept as a miss would show up there as an
  // empty name.
  exec("INSERT INTO Payees (ID, Name) VALUES (5, 'Back')");
  EXPECT_EQ(UI::GetCachedPayee(5), QStringLiteral("Back"));
}

TEST_F(NameCachesTest, aMissWithoutAnOpenFileRaises) {
  // Tag 7 has not been asked since SetUp's reset, so the lookup has to query and finds no
  // database.
  host.mainDatabase = nullptr;
  EXPECT_THROW(UI::GetCachedTag(7), Platform::NilObjectException);
}

TEST_F(NameCachesTest, reportThreadsReadThroughTheirOwnConnection) {
  EXPECT_EQ(UI::GetCachedTag(7), QStringLiteral("Vacation"));
  QString fromScope, fromCache;
  bool refused = false;
  QThread* worker = QThread::create([&] {
    try {
      // Payee 5 is not cached yet, so an answer needs a query, and this thread has no scope of its
      // own so far.
      UI::GetCachedPayee(5);
    } catch (const Platform::RuntimeException&) {
      refused = true;
    }
    auto own = open(true);
    // Declared after own and so destroyed before it: the scope ends while its connection still
    // exists.
    UI::CacheDatabaseScope scope(*own);
    fromScope = UI::GetCachedPayee(5);
    fromCache = UI::GetCachedTag(7);
  });
  worker->start();
  // Once wait returns true the worker has finished, so the captured locals can be read without a
  // lock.
  ASSERT_TRUE(worker->wait(30000));
  delete worker;
  EXPECT_TRUE(refused);
  EXPECT_EQ(fromScope, QStringLiteral("Acme"));
  EXPECT_EQ(fromCache, QStringLiteral("Vacation"));
  // The answer the worker stored serves the main thread too.
  exec("UPDATE Payees SET Name = 'Changed' WHERE ID = 5");
  EXPECT_EQ(UI::GetCachedPayee(5), QStringLiteral("Acme"));
}
