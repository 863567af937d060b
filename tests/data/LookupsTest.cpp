// Lookups of names, ids and properties: display names, walks up the tree, case-blind ids by
// name, the expense test, the next check number, and what a failure shows.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <thread>

#include "DataTestSupport.h"
#include "data/CheckNumbering.h"
#include "data/Lookups.h"

using Data::CWDatabaseException;
using Platform::Currency;

namespace {

// Builds small data files with the program's schema and puts lookups to them whose right answers
// the tests write out by hand. The fixture's helpers insert rows with bound values and hand back
// their ids, so a test can shape trees, loops and missing parents by id. Accounts and categories
// share one table and are told apart by Type, where 10 is a category. The errors shown collect in
// `host.errors`, which lets a test tell a lookup that failed aloud from one that answered empty.
// The tests of CheckNumbering need no file and stand outside the fixture.
class LookupsTest : public DataTest::DataFileTest {
 protected:
  void SetUp() override {
    // This override replaces the base's SetUp, and the test framework calls just the override, so
    // the base's part has to be called here, before the file is made.
    DataFileTest::SetUp();
    db = makeSchemaFile(QStringLiteral("l.cwd"));
  }
  // The returned id is the new row's only after an INSERT. Callers that pass an UPDATE through
  // here ignore the result.
  qint64 insert(const QString& sql, const QVariantList& params) {
    db->SQLExecuteSafe(sql, params, Data::CommitFlag::No);
    return db->LastRowID();
  }
  // A default QVariant binds as SQL NULL, so an account without digits or parent holds NULL there,
  // which is not the same stored value as an empty string.
  qint64 addAccount(const QString& name, int type = 0, const QVariant& digits = {},
                    const QVariant& parent = {}) {
    return insert(
        QStringLiteral("INSERT INTO Accounts (Name, Type, LastFourDigits, ParentCategoryID) "
                       "VALUES (?, ?, ?, ?)"),
        {name, type, digits, parent});
  }
  // Type 10 makes the row a category. Without a parent it stands at the top of its tree.
  qint64 addCategory(const QString& name, const QVariant& parent = {}, bool expense = true) {
    return insert(QStringLiteral("INSERT INTO Accounts (Name, Type, ParentCategoryID, Expense) "
                                 "VALUES (?, 10, ?, ?)"),
                  {name, parent, expense});
  }
  // Closes loops that inserts alone cannot make: a row's own id, or that of a row below it, is
  // known only after the row exists.
  void setParent(qint64 id, qint64 parent) {
    db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET ParentCategoryID = ? WHERE ID = ?"),
                       {parent, id}, Data::CommitFlag::No);
  }
  // The number is a QVariant because the check-number tests store text, integers and NULL in this
  // column.
  qint64 addTransaction(qint64 account, const QString& date, const QVariant& number) {
    return insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Number) "
                                 "VALUES (?, ?, ?)"),
                  {account, date, number});
  }
  // The framework makes a new fixture object for each test, so the connection ends with its test
  // and no rows carry over.
  std::unique_ptr<Data::CWDatabase> db;
};

// Only the account asked for adds its digits; those of its ancestors are left out. Savings (9876)
// under Bank (1111) becomes "Bank:Savings 9876", and with `true` as the second argument
// "Bank:Savings". That argument drops the digits the builder would add, not digits that are part
// of the stored name.
TEST_F(LookupsTest, accountNamesCarryDigitsOnlyOnTheLastLevel) {
  const qint64 checking = addAccount(QStringLiteral("Checking"), 0, QStringLiteral("1234"));
  // Empty text and NULL in the digits column must read alike: the bare name, with no blank at its
  // end.
  const qint64 empty = addAccount(QStringLiteral("Cash"), 2, QStringLiteral(""));
  const qint64 null = addAccount(QStringLiteral("Wallet"), 2);
  const qint64 bank = addAccount(QStringLiteral("Bank"), 0, QStringLiteral("1111"));
  const qint64 savings = addAccount(QStringLiteral("Savings"), 0, QStringLiteral("9876"), bank);
  const qint64 deposit = addAccount(QStringLiteral("Deposit"), 0, QStringLiteral("5555"), savings);
  // An account that is its own parent. The walk has to stop at the first repeated id and give
  // "Loop 42", not a path that repeats itself.
  const qint64 self = addAccount(QStringLiteral("Loop"), 0, QStringLiteral("42"));
  setParent(self, self);
  // Names a bank connection gives, which already end in the number; one that only ends in
  // the same digits within a longer number does not.
  const qint64 linked =
      addAccount(QStringLiteral("Checking 1234 (Pat Doe) - xxxx1234"), 0, QStringLiteral("1234"));
  // In these rows the character before the digits decides. After a blank or a letter they count as
  // already given; after the 5 of 51234 they belong to another number and are added once more.
  const qint64 plain = addAccount(QStringLiteral("Card 9876"), 0, QStringLiteral("9876"));
  const qint64 longer = addAccount(QStringLiteral("Acct 51234"), 0, QStringLiteral("1234"));

  struct Case {
    // The id 999 has no row, and both forms of its name are empty.
    qint64 id;
    QString withDigits, withoutDigits;
  } cases[] = {
      {checking, QStringLiteral("Checking 1234"), QStringLiteral("Checking")},
      {empty, QStringLiteral("Cash"), QStringLiteral("Cash")},
      {null, QStringLiteral("Wallet"), QStringLiteral("Wallet")},
      {savings, QStringLiteral("Bank:Savings 9876"), QStringLiteral("Bank:Savings")},
      {deposit, QStringLiteral("Bank:Savings:Deposit 5555"),
       QStringLiteral("Bank:Savings:Deposit")},
      {self, QStringLiteral("Loop 42"), QStringLiteral("Loop")},
      {linked, QStringLiteral("Checking 1234 (Pat Doe) - xxxx1234"),
       QStringLiteral("Checking 1234 (Pat Doe) - xxxx1234")},
      {plain, QStringLiteral("Card 9876"), QStringLiteral("Card 9876")},
      {longer, QStringLiteral("Acct 51234 1234"), QStringLiteral("Acct 51234")},
      {999, QString(), QString()},
  };
  for (const Case& c : cases) {
    // The expectations in the loop share their lines, so the trace is what tells which case
    // failed.
    SCOPED_TRACE(c.withDigits.toStdString());
    EXPECT_EQ(db->GenerateAccountName(c.id, false), c.withDigits);
    EXPECT_EQ(db->GenerateAccountName(c.id, true), c.withoutDigits);
    // The combined lookup first reads the row's type to choose a builder, and 999 has no row to
    // read it from.
    if (c.id != 999) {
      EXPECT_EQ(db->GenerateAccountOrCategoryName(c.id), c.withDigits);
    }
  }
}

// A row knows just its parent, so the path is gathered from the leaf upwards but has to read from
// the top: Utilities, Home, Household becomes "Household:Home:Utilities". The combined lookup must
// choose the same builder for a category.
TEST_F(LookupsTest, categoryNamesJoinTheAncestorsFromTheTopDown) {
  const qint64 household = addCategory(QStringLiteral("Household"));
  const qint64 home = addCategory(QStringLiteral("Home"), household);
  const qint64 utilities = addCategory(QStringLiteral("Utilities"), home);
  EXPECT_EQ(db->GenerateCategoryName(utilities), QStringLiteral("Household:Home:Utilities"));
  EXPECT_EQ(db->GenerateCategoryName(household), QStringLiteral("Household"));
  EXPECT_EQ(db->GenerateAccountOrCategoryName(utilities),
            QStringLiteral("Household:Home:Utilities"));
}

// Walks through a broken tree must end, and without an error shown. In a loop they stop at the
// first id met before: from B to A, then B again, which gives "A:B", while a start at A gives
// "B:A". A parent id without a row ends the walk at the last row found.
TEST_F(LookupsTest, namesAndWalksEndAtLoopsAndAtMissingParents) {
  const qint64 a = addCategory(QStringLiteral("A"));
  const qint64 b = addCategory(QStringLiteral("B"), a);
  setParent(a, b);  // A and B are each other's parent
  const qint64 orphan = addCategory(QStringLiteral("Orphan"), 999);
  const qint64 sub = addAccount(QStringLiteral("Sub"), 0, QStringLiteral("12"), 999);

  EXPECT_EQ(db->GenerateCategoryName(b), QStringLiteral("A:B"));
  EXPECT_EQ(db->GenerateAccountName(a, false), QStringLiteral("B:A"));
  // The answer is the last new ancestor before the loop closes: B leads to A, and A leads back to
  // B.
  EXPECT_EQ(db->GetUltimateParentID(b), a);
  // The supposed ancestor comes first, the child second. The walk up from B never meets the
  // orphan, so it must notice the loop in order to answer false at all.
  EXPECT_FALSE(db->IsChildOfCategory(orphan, b));
  EXPECT_TRUE(db->IsChildOfCategory(a, b));

  EXPECT_EQ(db->GenerateCategoryName(orphan), QStringLiteral("Orphan"));
  EXPECT_EQ(db->GenerateAccountName(sub, false), QStringLiteral("Sub 12"));
  EXPECT_EQ(db->GetUltimateParentID(orphan), orphan);
  // The stored parent id comes back without a check that it has a row, whereas GetUltimateParentID
  // above stops at the orphan itself.
  EXPECT_EQ(db->GetParentCategory(orphan), 999);
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(LookupsTest, walksUpTheCategoryTree) {
  const qint64 household = addCategory(QStringLiteral("Household"));
  const qint64 home = addCategory(QStringLiteral("Home"), household);
  const qint64 utilities = addCategory(QStringLiteral("Utilities"), home);

  EXPECT_EQ(db->GetUltimateParentID(utilities), household);
  EXPECT_EQ(db->GetUltimateParentID(household), household);
  EXPECT_EQ(db->GetParentCategory(utilities), home);
  // A category at the top is given as its own parent, not as 0 or -1, so a caller finds the top by
  // comparing the result with the id it asked about.
  EXPECT_EQ(db->GetParentCategory(household), household);
  EXPECT_TRUE(db->IsChildOfCategory(household, utilities));
  EXPECT_TRUE(db->IsChildOfCategory(home, utilities));
  EXPECT_FALSE(db->IsChildOfCategory(utilities, household));
  // Although the lookup above names it as its own parent, a top category does not count as its own
  // child.
  EXPECT_FALSE(db->IsChildOfCategory(household, household));
  // What makes a parent is that another row names it: Utilities lies below Home, and nothing lies
  // below Utilities.
  EXPECT_TRUE(db->IsParentAccount(home));
  EXPECT_FALSE(db->IsParentAccount(utilities));
}

// Four lookups keep one contract: letter case is ignored, while accents, blanks and quotes count,
// and -1 says that no row matches.
TEST_F(LookupsTest, idsByNameIgnoreLetterCaseAndNothingElse) {
  const qint64 payee =
      insert(QStringLiteral("INSERT INTO Payees (Name) VALUES (?)"), {QStringLiteral("ACME")});
  // The apostrophe would end a quoted SQL text early if the name went into the statement as it is,
  // so this row shows that names with quotes are found too.
  const qint64 quotePayee = insert(QStringLiteral("INSERT INTO Payees (Name) VALUES (?)"),
                                   {QStringLiteral("O'Brien Café")});
  const qint64 tag =
      insert(QStringLiteral("INSERT INTO Tags (Name) VALUES (?)"), {QStringLiteral("ACME")});
  // The first row wins even when a later one is spelled exactly as asked: "acme" must still give
  // the id of "ACME".
  insert(QStringLiteral("INSERT INTO Tags (Name) VALUES (?)"),
         {QStringLiteral("acme")});  // a later twin
  const qint64 quoteTag = insert(QStringLiteral("INSERT INTO Tags (Name) VALUES (?)"),
                                 {QStringLiteral("O'Brien Café")});
  // Name and symbol hold the same text, so the lookups by name and by symbol can share one set of
  // expectations.
  const qint64 security =
      insert(QStringLiteral("INSERT INTO Investments (Name, Symbol) VALUES (?, ?)"),
             {QStringLiteral("ACME"), QStringLiteral("ACME")});
  const qint64 quoteSecurity =
      insert(QStringLiteral("INSERT INTO Investments (Name, Symbol) VALUES (?, ?)"),
             {QStringLiteral("O'Brien Café"), QStringLiteral("O'Brien Café")});

  using Lookup = qint64 (Data::CWDatabase::*)(const QString&);
  // Pointers to the member functions let one loop put the same questions to the four lookups.
  // Another lookup with this contract needs just a row in the table.
  struct Member {
    const char* name;
    Lookup lookup;
    qint64 acme, quoted;
  } members[] = {
      {"GetPayeeID", &Data::CWDatabase::GetPayeeID, payee, quotePayee},
      {"GetTagID", &Data::CWDatabase::GetTagID, tag, quoteTag},
      {"GetInvestmentId", &Data::CWDatabase::GetInvestmentId, security, quoteSecurity},
      {"GetInvestmentIdFromSymbol", &Data::CWDatabase::GetInvestmentIdFromSymbol, security,
       quoteSecurity},
  };
  for (const Member& m : members) {
    SCOPED_TRACE(m.name);
    // A member pointer needs an object to be called on, and the brackets around `d.*m.lookup` are
    // needed because a call binds tighter than `.*`.
    Data::CWDatabase& d = *db;
    EXPECT_EQ((d.*m.lookup)(QStringLiteral("acme")), m.acme);
    EXPECT_EQ((d.*m.lookup)(QStringLiteral("AcMe")), m.acme);
    EXPECT_EQ((d.*m.lookup)(QStringLiteral("o'brien café")), m.quoted);
    EXPECT_EQ((d.*m.lookup)(QStringLiteral("O'Brien Cafe")), -1);  // accents must match
    EXPECT_EQ((d.*m.lookup)(QStringLiteral("acme ")), -1);
    // Taken as a name, this text matches nothing. Pasted unescaped between quotes in a statement,
    // it would make the condition true and return some row's id.
    EXPECT_EQ((d.*m.lookup)(QStringLiteral("' OR '1'='1")), -1);
    EXPECT_EQ((d.*m.lookup)(QString()), -1);
  }
}

TEST_F(LookupsTest, propertiesByIdAndTheirEmptyAnswers) {
  // The two currencies differ in code, prefix, suffix, decimals and base flag, so an account that
  // wrongly took the base currency's values would show it.
  insert(QStringLiteral("INSERT INTO Currencies (ID, Code, Prefix, Suffix, Decimals, BaseCurrency) "
                        "VALUES (1, 'USD', '$', '', 2, 1), (3, 'JPY', '', ' ¥', 0, 0)"),
         {});
  const qint64 account = insert(
      QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID, Closed, TaxRelated, Website) "
                     "VALUES ('Yen', 1, 3, 1, 1, 'https://bank.example')"),
      {});
  const qint64 noCurrency = addAccount(QStringLiteral("Plain"), 4);
  // The currency id is stored as the text '3' here, and the lookup must still answer the number 3.
  const qint64 security =
      insert(QStringLiteral(
                 "INSERT INTO Investments (Name, Symbol, CurrencyID) VALUES ('Acme', 'ACM', '3')"),
             {});
  const qint64 payee =
      insert(QStringLiteral(
                 "INSERT INTO Payees (Name, Website) VALUES ('Grocer', 'https://grocer.example')"),
             {});
  const qint64 tag = insert(QStringLiteral("INSERT INTO Tags (Name) VALUES ('Trip')"), {});
  const qint64 budget = insert(QStringLiteral("INSERT INTO Budgets (Name) VALUES ('2025')"), {});
  const qint64 reminder =
      insert(QStringLiteral("INSERT INTO Reminders (PayeeID) VALUES (?)"), {payee});
  const qint64 txn = insert(
      QStringLiteral(
          "INSERT INTO Transactions (AccountID, PayeeID, InvestmentTransaction) VALUES (?, ?, 1)"),
      {account, payee});
  insert(QStringLiteral("INSERT INTO Hollenmark (ID, SchemaVersion) VALUES (1, 65)"), {});

  EXPECT_EQ(db->GetAccountType(account), 1);
  EXPECT_TRUE(db->GetAccountClosed(account));
  EXPECT_EQ(db->GetAccountCurrencyId(account), 3);
  EXPECT_EQ(db->GetAccountDecimalPlaces(account), 0);
  // A null QString equals an empty one, so these comparisons hold for either.
  EXPECT_EQ(db->GetAccountPrefix(account), QString());
  EXPECT_EQ(db->GetAccountSuffix(account), QStringLiteral(" ¥"));
  EXPECT_EQ(db->GetAccountWebsite(account), QStringLiteral("https://bank.example"));
  // Accounts and categories share a table, so the flag can be read by an account's id as well.
  EXPECT_TRUE(db->IsTaxRelatedCategory(account));
  EXPECT_EQ(db->GetCurrencyCode(3), QStringLiteral("JPY"));
  EXPECT_EQ(db->GetCurrencyDecimalPlaces(1), 2);
  EXPECT_EQ(db->GetCurrencyPrefix(1), QStringLiteral("$"));
  EXPECT_EQ(db->GetCurrencySuffix(3), QStringLiteral(" ¥"));
  // The base lookups take no id: they go by the BaseCurrency flag, which the currency with id 1
  // carries here.
  EXPECT_EQ(db->GetBaseCurrencyPrefix(), QStringLiteral("$"));
  EXPECT_EQ(db->GetBaseCurrencySuffix(), QString());
  EXPECT_EQ(db->GetInvestmentName(security), QStringLiteral("Acme"));
  EXPECT_EQ(db->GetInvestmentSymbol(security), QStringLiteral("ACM"));
  EXPECT_EQ(db->GetInvestmentCurrencyId(security), 3);
  EXPECT_EQ(db->GetPayeeName(payee), QStringLiteral("Grocer"));
  EXPECT_EQ(db->GetPayeeWebsite(payee), QStringLiteral("https://grocer.example"));
  EXPECT_EQ(db->GetTagName(tag), QStringLiteral("Trip"));
  EXPECT_EQ(db->GetBudgetName(budget), QStringLiteral("2025"));
  EXPECT_EQ(db->GetReminderPayeeID(reminder), payee);
  EXPECT_EQ(db->GetTransactionAccountId(txn), account);
  EXPECT_EQ(db->GetTransactionPayeeID(txn), payee);
  EXPECT_TRUE(db->IsInvestmentTransaction(txn));
  // The settings row exists but holds no sign-in, and that reads as empty text, not as a failure.
  EXPECT_EQ(db->GetConnectUsername(), QString());
  EXPECT_EQ(db->GetConnectPassword(), QString());

  // An account without a currency, and ids without rows.
  EXPECT_EQ(db->GetAccountDecimalPlaces(noCurrency), 0);
  EXPECT_EQ(db->GetAccountPrefix(noCurrency), QString());
  const qint64 none = 999;
  // The 0 for a missing row is also the type of a checking account, so this answer alone does not
  // prove that an account exists; IsAccountId tells the two apart.
  EXPECT_EQ(db->GetAccountType(none), 0);
  EXPECT_FALSE(db->GetAccountClosed(none));
  EXPECT_EQ(db->GetAccountCurrencyId(none), 0);
  EXPECT_EQ(db->GetAccountSuffix(none), QString());
  EXPECT_EQ(db->GetAccountWebsite(none), QString());
  EXPECT_EQ(db->GetCurrencyCode(none), QString());
  EXPECT_EQ(db->GetInvestmentName(none), QString());
  EXPECT_EQ(db->GetPayeeName(none), QString());
  EXPECT_EQ(db->GetTagName(none), QString());
  EXPECT_EQ(db->GetBudgetName(none), QString());
  EXPECT_EQ(db->GetReminderPayeeID(none), 0);
  EXPECT_EQ(db->GetTransactionAccountId(none), 0);
  EXPECT_FALSE(db->IsInvestmentTransaction(none));
  EXPECT_TRUE(host.errors.isEmpty());
}

// The counterpart of the empty sign-in above: both values are read back from the settings row as
// stored.
TEST_F(LookupsTest, theRememberedSignInIsReadFromTheSettingsRow) {
  insert(QStringLiteral(
             "INSERT INTO Hollenmark (ID, connect_username, connect_password) VALUES (1, ?, ?)"),
         {QStringLiteral("me@example.com"), QStringLiteral("s3cret")});
  EXPECT_EQ(db->GetConnectUsername(), QStringLiteral("me@example.com"));
  EXPECT_EQ(db->GetConnectPassword(), QStringLiteral("s3cret"));
}

// Types 0 and 6 are accounts and 10 is not. A missing row answers false, unlike the type lookup,
// whose 0 could be a real account's.
TEST_F(LookupsTest, isAccountIdTellsAccountsFromCategoriesAndMissingRows) {
  EXPECT_TRUE(db->IsAccountId(addAccount(QStringLiteral("Checking"), 0)));
  EXPECT_TRUE(db->IsAccountId(addAccount(QStringLiteral("Broker"), 6)));
  EXPECT_FALSE(db->IsAccountId(addCategory(QStringLiteral("Food"))));
  EXPECT_FALSE(db->IsAccountId(999));
}

// A recording run keeps what an id names for its length, never that an id names nothing (an
// account made under it is one), and nothing after it ends.
TEST_F(LookupsTest, aRecordingRunKeepsWhatAnIdNamesOnlyWhileItLasts) {
  const qint64 food = addCategory(QStringLiteral("Food"));
  // The optional lets the test end the run at a chosen point, while the connection it was built on
  // is still there.
  std::optional<Data::RecordingRun> run(std::in_place, *db);
  EXPECT_FALSE(db->IsAccountId(food));
  // Asks about the id the next insert will take. If this "no" were kept, the account made under
  // that id would go unseen for the rest of the run.
  EXPECT_FALSE(db->IsAccountId(food + 1));
  // Guards the test itself: unless the new account gets exactly this id, the next line shows
  // nothing about a kept answer.
  EXPECT_EQ(addAccount(QStringLiteral("Checking")), food + 1);
  EXPECT_TRUE(db->IsAccountId(food + 1));
  run.reset();
  // Turns the category into an account once the run is over. The "no" learned during the run would
  // now be wrong, so the last expectation fails if it outlived the run.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Type = 0 WHERE ID = ?"), {food},
                     Data::CommitFlag::No);
  EXPECT_TRUE(db->IsAccountId(food));
}

// Three rules meet here. With no category (0) or with an account as the id, the sign decides, and
// zero or less is an expense. If the third argument is that same account the sense turns round: 5
// is an expense, -5 and 0 are not. For a category its own flag decides, whatever the amount. An id
// without a row is no expense.
TEST_F(LookupsTest, expenseTestBySignAccountAndCategoryFlag) {
  const qint64 account = addAccount(QStringLiteral("Checking"));
  const qint64 expense = addCategory(QStringLiteral("Food"), {}, true);
  const qint64 income = addCategory(QStringLiteral("Salary"), {}, false);
  struct Case {
    qint64 id;
    // Whole amounts, which a double holds exactly, so the change to Currency rounds nothing.
    double amount;
    qint64 accountArg;
    bool expected;
  } cases[] = {
      {0, -10, 0, true},
      {0, 0, 0, true},
      {0, 5, 0, false},
      {account, -5, 0, true},
      {account, 0, 0, true},
      {account, 5, 0, false},
      {account, 5, account, true},
      {account, -5, account, false},
      {account, 0, account, false},
      {expense, 5, 0, true},
      {expense, -5, 0, true},
      {income, -5, 0, false},
      {income, 5, 0, false},
      {999, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.amount << " " << c.accountArg);
    EXPECT_EQ(db->IsCategoryExpense(c.id, Currency::fromDouble(c.amount), c.accountArg),
              c.expected);
  }
}

// Each row as a user's file holds it: typed in the form or written by a print run (the file
// stores both alike, and a QIF import's rows the same way), downloaded or imported from OFX
// (the institution's id and the downloaded mark set), or a voided check (no amount).
enum class Origin { Typed, Ofx, Voided };
// Origin has a default, so a typed row is written as just its date and number. The number may be
// text, an integer or NULL, as in the column.
struct NumberedRow {
  QString date;
  QVariant number;
  Origin origin = Origin::Typed;
};

// Checks 1001 to `last`, one a day from 2025-01-01.
QList<NumberedRow> checkbook(int last) {
  QList<NumberedRow> rows;
  // Check 1025 falls 24 days after the first, on 2025-01-25, so the February rows added in the
  // cases below are newer than the whole checkbook.
  for (int n = 1001; n <= last; ++n)
    rows.append({QDate(2025, 1, 1).addDays(n - 1001).toString(Qt::ISODate), QString::number(n)});
  return rows;
}

// The expected answers follow one rule: of the account's rows with a usable check number take the
// five newest by date, take the highest of those, and go up from there past numbers the account
// already holds. With 1005 as the highest of the five and 1006 to 1008 held by older rows, the
// answer is 1009. Without a usable number it is 1.
TEST_F(LookupsTest, nextCheckNumberGoesOnFromTheNewestChecksAndNeverGivesANumberTwice) {
  struct Case {
    const char* name;
    QList<NumberedRow> rows;
    qint64 expected;
  };
  // The left list is taken by value, so appending to it changes a copy.
  const auto plus = [](QList<NumberedRow> a, const QList<NumberedRow>& b) { return a << b; };
  const Case cases[] = {
      {"no transactions", {}, 1},
      {"a new checkbook at 1001 after an old one that ended at 2000",
       {{"2025-01-05", "1005"},
        {"2025-01-04", "1004"},
        {"2025-01-03", "1003"},
        {"2025-01-02", "1002"},
        {"2025-01-01", "1001"},
        {"2024-12-01", "2000"},
        {"2024-11-30", "1999"}},
       1006},
      {"the new checkbook's next number was used by the old one",
       {{"2025-01-05", "1005"},
        {"2025-01-04", "1004"},
        {"2025-01-03", "1003"},
        {"2025-01-02", "1002"},
        {"2025-01-01", "1001"},
        {"2024-12-03", "1008"},
        {"2024-12-02", "1007"},
        {"2024-12-01", "1006"}},
       1009},
      {"checks dated before the newest numbered rows",
       {{"2025-03-01", "1023"},
        {"2025-03-02", "1024"},
        {"2025-03-03", "1025"},
        {"2025-03-04", "1026"},
        {"2025-03-05", "1027"},
        {"2025-02-01", "1028"}},
       1029},
      {"words are no numbers and do not use up the five",
       {{"2025-01-09", "ATM"},
        {"2025-01-08", "EFT"},
        {"2025-01-08", "DEP"},
        {"2025-01-07", ""},
        {"2025-01-06", QVariant()},
        {"2025-01-06", "Print check"},
        {"2025-01-05", "1005"},
        {"2025-01-04", "1004"},
        {"2025-01-03", "1003"},
        {"2025-01-02", "1002"},
        {"2024-12-01", "2000"}},
       2001},
      {"a bank reference of a QIF import after checks 1001 to 1025",
       plus(checkbook(1025), {{"2025-02-01", "987654321012"}, {"2025-02-02", "987654321013"}}),
       1026},
      {"an OFX reference is passed over, a cleared check of the download counts",
       plus(checkbook(1025),
            {{"2025-02-01", "20250201000123", Origin::Ofx}, {"2025-02-02", "1026", Origin::Ofx}}),
       1027},
      {"a check number the bank padded with zeros",
       {{"2025-01-02", "000000001025", Origin::Ofx}, {"2025-01-01", "1024"}},
       1026},
      {"leading zeros count", {{"2025-01-02", "0042"}, {"2025-01-01", "7"}}, 43},
      {"blanks around a number", {{"2025-01-01", " 77 "}}, 78},
      {"all zero", {{"2025-01-02", "0"}, {"2025-01-01", "000"}}, 1},
      {"below zero", {{"2025-01-01", "-5"}}, 1},
      {"not plain numbers", {{"2025-01-02", "12a"}, {"2025-01-01", "1.5"}}, 1},
      {"an integer column value", {{"2025-01-01", qint64(314)}}, 315},
      {"a voided check keeps its number",
       {{"2025-01-03", "1026", Origin::Voided}, {"2025-01-02", "1025"}},
       1027},
      {"the highest check of nine digits, the next taken by a reference",
       {{"2025-01-03", "999999999"}, {"2025-01-02", "1000000000"}, {"2025-01-01", "1000000001"}},
       1000000002},
      {"a number beyond 2,147,483,647 is a reference, whoever typed it",
       plus(checkbook(1003), {{"2025-02-01", "2147483648"}}),
       1004},
      {"numbers at the type's end and beyond it",
       {{"2025-01-04", "9223372036854775807"},
        {"2025-01-03", "9223372036854775806"},
        {"2025-01-02", "99999999999999999999"},
        {"2025-01-01", "8"}},
       9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one file, so each gets an account of its own; rows of earlier cases stay
    // behind as further accounts that must not count.
    const qint64 account = addAccount(QString::fromLatin1(c.name));
    // Another account's numbers never count.
    addTransaction(addAccount(QStringLiteral("Other")), QStringLiteral("2030-01-01"),
                   QStringLiteral("9999"));
    for (const NumberedRow& r : c.rows) {
      const qint64 id = addTransaction(account, r.date, r.number);
      // The origin marks must make no difference: a downloaded 1026 counts like a typed one, and a
      // long reference is passed over because of its size.
      if (r.origin == Origin::Ofx)
        insert(QStringLiteral("UPDATE Transactions SET FiTId = 'T' || ID, PlaidTransactionID = "
                              "'1', Status = 1 WHERE ID = ?"),
               {id});
      else if (r.origin == Origin::Voided)
        insert(QStringLiteral("UPDATE Transactions SET Withdrawal = 0, Memo = 'VOID' WHERE ID = ?"),
               {id});
    }
    EXPECT_EQ(db->GetNextCheckNum(account), c.expected);
  }
}

// A print run's next check: the first number above the last one that no row holds, and none
// once only the type's end is left.
TEST(CheckNumberingTest, aRunStepsPastHeldNumbersAndStopsBeforeTheTypesEnd) {
  // The highest value of the type is never handed out: after end - 2 comes end - 1, and after that
  // nothing. Adding 1 to the end itself would overflow.
  const qint64 end = std::numeric_limits<qint64>::max();
  struct Case {
    const char* name;
    QStringList held;
    qint64 after;
    std::optional<qint64> expected;
  } cases[] = {
      {"the next number is free", {"1001"}, 1001, 1002},
      {"numbers the account holds are stepped past", {"1003", "1002", "EFT"}, 1001, 1004},
      {"across 2,147,483,647", {"2147483648"}, 2147483647, 2147483649},
      {"a reference is held too", {"987654321013"}, 987654321012, 987654321014},
      {"the last number below the end", {}, end - 2, end - 1},
      {"nothing after it", {}, end - 1, std::nullopt},
      {"nothing after the end", {}, end, std::nullopt},
      {"the numbers up to the end are held", {"9223372036854775806"}, end - 2, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With 1003 and 1002 held, the search after 1001 steps over both to 1004. The order of the
    // list does not matter, and a word such as "EFT" in it is passed over.
    EXPECT_EQ(Data::CheckNumbering(c.held).After(c.after), c.expected);
  }
  // A check the run numbered counts as held before the file says so.
  Data::CheckNumbering numbering({QStringLiteral("1001")});
  numbering.Hold(1002);
  EXPECT_EQ(numbering.After(1001), 1003);
  // Next() takes no starting number; it finds one in the held numbers, here with the same result.
  EXPECT_EQ(numbering.Next(), 1003);
}

// There are two kinds of lookup. One shows the failed statement and raises; the other answers as
// if the row were missing. Dropped tables make both kinds fail.
TEST_F(LookupsTest, aFailedLookupShowsItsStatementAndRaisesWhileThePlainOnesAnswerEmpty) {
  const qint64 account = insert(
      QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES ('A', 0, 3)"), {});
  // The account still names currency 3, so the lookup gets past the account and fails at the
  // currency table.
  db->SQLExecuteSafe(QStringLiteral("DROP TABLE Currencies"), Data::CommitFlag::No);
  try {
    db->GetAccountDecimalPlaces(account);
    FAIL() << "no exception";
  } catch (const CWDatabaseException& e) {
    ASSERT_EQ(host.errors.size(), 1);
    // The statement's text is part of what is checked, quotes around the id included. It ends both
    // the message shown and the exception's own text, where it is indented by three blanks.
    const QString sql = QStringLiteral("SELECT Decimals FROM Currencies WHERE ID = '3' LIMIT 1");
    EXPECT_EQ(lastError().message,
              QStringLiteral("Error selecting record(s):\nno such table: Currencies\n") + sql);
    EXPECT_EQ(lastError().method, QStringLiteral("Data.CWDatabase.SQLSelectSafe"));
    EXPECT_TRUE(e.Message.endsWith(QStringLiteral("\n   ") + sql));
  }

  db->SQLExecuteSafe(QStringLiteral("DROP TABLE Reminders"), Data::CommitFlag::No);
  db->SQLExecuteSafe(QStringLiteral("DROP TABLE Payees"), Data::CommitFlag::No);
  db->SQLExecuteSafe(QStringLiteral("DROP TABLE Transactions"), Data::CommitFlag::No);
  EXPECT_EQ(db->GetReminderPayeeID(1), 0);
  EXPECT_EQ(db->GetPayeeWebsite(1), QString());
  EXPECT_EQ(db->GetTransactionPayeeID(1), 0);
  // Still the one error from the first part, so the three lookups above showed nothing.
  EXPECT_EQ(host.errors.size(), 1);
  EXPECT_THROW(db->GetTransactionAccountId(1), CWDatabaseException);
  // A failed read must raise here. An answer of 1, as for an account without checks, would start
  // the numbering over.
  EXPECT_THROW(db->GetNextCheckNum(account), CWDatabaseException);

  // A name builder reports the statement of the level that failed.
  db->SQLExecuteSafe(QStringLiteral("ALTER TABLE Accounts RENAME TO Gone"), Data::CommitFlag::No);
  EXPECT_THROW(db->GenerateAccountName(account, false), CWDatabaseException);
  // Leaves out the first two lines of the message, the heading and SQLite's reason, so that just
  // the statement is compared.
  EXPECT_EQ(
      lastError().message.section(QLatin1Char('\n'), 2),
      QStringLiteral("SELECT Name, LastFourDigits, ParentCategoryID FROM Accounts WHERE ID = '") +
          QString::number(account) + QStringLiteral("' LIMIT 1"));
}

TEST_F(LookupsTest, theTypeQueryKeepsItsOwnSpacing) {
  db->SQLExecuteSafe(QStringLiteral("DROP TABLE Accounts"), Data::CommitFlag::No);
  EXPECT_THROW(db->GenerateAccountOrCategoryName(5), CWDatabaseException);
  // SQLite reads this statement without the usual blanks; the spacing matters because the text
  // appears in the message as it stands.
  EXPECT_TRUE(lastError().message.endsWith(
      QStringLiteral("SELECT Type FROM Accounts WHERE ID ='5'LIMIT 1")));
}

TEST_F(LookupsTest, aWorkerAsksOnItsOwnReadOnlyConnectionWhileTheMainThreadAsksOnItsOwn) {
  const qint64 bank = addAccount(QStringLiteral("Bank"), 0, QStringLiteral("1111"));
  const qint64 savings = addAccount(QStringLiteral("Savings"), 0, QStringLiteral("9876"), bank);
  const qint64 food = addCategory(QStringLiteral("Food"));
  const qint64 dining = addCategory(QStringLiteral("Dining"), food);

  // Each thread has a connection of its own to the same file, so neither uses the other's
  // statements or results.
  Data::CWDatabase worker;
  worker.setDatabaseFile(db->DatabaseFile());
  worker.setReadOnly(true);
  ASSERT_TRUE(worker.Connect());
  // A plain int is enough: the worker alone writes it, and the main thread reads it after join(),
  // which orders the two.
  int workerMismatches = 0;
  std::thread thread([&] {
    // Many rounds make it likely that the two threads' questions overlap in time.
    for (int i = 0; i < 200; ++i)
      if (worker.GenerateAccountName(savings, false) != QStringLiteral("Bank:Savings 9876") ||
          worker.GetUltimateParentID(dining) != food || !worker.IsAccountId(bank))
        ++workerMismatches;
  });
  int mainMismatches = 0;
  for (int i = 0; i < 200; ++i)
    if (db->GenerateCategoryName(dining) != QStringLiteral("Food:Dining") ||
        db->GetPayeeID(QStringLiteral("none")) != -1)
      ++mainMismatches;
  // The thread uses locals of this test by reference, and a std::thread destroyed before it is
  // joined ends the program, so the join comes before the expectations.
  thread.join();
  EXPECT_EQ(workerMismatches, 0);
  EXPECT_EQ(mainMismatches, 0);
  EXPECT_TRUE(host.errors.isEmpty());
}

}  // namespace
