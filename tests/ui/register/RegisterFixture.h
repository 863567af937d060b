// A small data file for the register tests: two bank accounts, a category, a payee and tags,
// with transactions added by the tests.
#pragma once

#include <QDate>

#include "../FakeShell.h"
#include "TestSupport.h"
#include "data/CWDatabase.h"
#include "ui/NameCaches.h"

namespace RegisterTest {

// Builds a new database for each test, hands it to the shell and fills it through the same SQL
// helpers that tests call. The account, tx and split helpers each insert one row and return its
// id, so an account's id feeds tx and a transaction's id feeds split. SetUp keeps the ids of its
// four accounts in members, while currencies, payees and tags have fixed ids. TearDown takes the
// database from the shell before dropping the fixture's own pointer.
class RegisterFixture : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    db = Data::CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("Register.cwd")));
    // A failed assertion leaves SetUp here, so nothing below runs on a null database; TearDown
    // still runs.
    ASSERT_TRUE(db);
    shell.SetMainDatabase(db);
    exec(
        "INSERT INTO Currencies (ID, Name, Code, Decimals, Rate, BaseCurrency) VALUES "
        "(900, 'Test dollar', 'TSD', 2, 1, 0), (901, 'Test yen', 'TSY', 0, 1, 0)");
    checking = account("Checking", 1, 900, 0);
    savings = account("Savings", 1, 900, 0);
    yen = account("Yen cash", 4, 901, 0);
    groceries = account("Groceries", 10, 900, 0);
    exec(QStringLiteral(
        "INSERT INTO Payees (ID, Name) VALUES (700, 'ABC Store'), (701, 'Employer')"));
    exec(QStringLiteral("INSERT INTO Tags (ID, Name) VALUES (800, 'food'), (801, 'weekly')"));
    // Runs after the last insert, since the rows went in by plain SQL; account() does not reset
    // the caches for rows a test adds later.
    UI::ResetCachedItems();
  }
  void TearDown() override {
    UI::ResetCachedItems();
    shell.SetMainDatabase(nullptr);
    db.reset();
    IsolatedTest::TearDown();
  }

  void exec(const QString& sql) { db->SQLExecuteSafe(sql, Data::CommitFlag::Yes); }
  void exec(const char* sql) { exec(QString::fromUtf8(sql)); }

  // Categories are rows of the same table: Groceries is type 10. Any negative parent is stored as
  // NULL.
  qint64 account(const char* name, int type, int currency, double initial, qint64 parent = -1,
                 bool closed = false) {
    exec(QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID, InitialBalance, "
                        "ParentCategoryID, Closed) VALUES ('%1', %2, %3, %4, %5, %6)")
             .arg(QString::fromUtf8(name))
             .arg(type)
             .arg(currency)
             .arg(initial)
             .arg(parent < 0 ? QStringLiteral("NULL") : QString::number(parent))
             .arg(closed ? 1 : 0));
    return lastId();
  }
  // Must directly follow the insert it reports on, as another insert on the connection would
  // replace the id.
  qint64 lastId() {
    auto rs = db->SQLSelectSafe(QStringLiteral("SELECT last_insert_rowid()"));
    return rs->at(0, 0).toLongLong();
  }
  // A transaction; amount < 0 is a withdrawal. category -1 is NULL, status -1 is NULL.
  qint64 tx(qint64 accountId, const QDate& date, double amount, qint64 category = -1,
            int status = 0, const QString& memo = QString(), double rate = -1) {
    // The sign picks the column: -12.5 gives withdrawal 12.5 and deposit NULL, while 0 counts as a
    // deposit of 0.
    const QString w = amount < 0 ? QString::number(-amount) : QStringLiteral("NULL");
    const QString d = amount >= 0 ? QString::number(amount) : QStringLiteral("NULL");
    exec(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, "
                        "CategoryID, Withdrawal, Deposit, Memo, Status, Rate) VALUES (%1, '%2', "
                        "700, %3, %4, %5, '%6', %7, %8)")
             .arg(accountId)
             .arg(date.toString(Qt::ISODate))
             .arg(category < 0 ? QStringLiteral("NULL") : QString::number(category))
             .arg(w, d, memo)
             .arg(status < 0 ? QStringLiteral("NULL") : QString::number(status))
             .arg(rate < 0 ? QStringLiteral("NULL") : QString::number(rate)));
    return lastId();
  }
  // Signs work as in tx, but the category has no NULL case: -1 would be written as -1.
  qint64 split(qint64 transactionId, qint64 category, double amount, int status = 0,
               const QString& memo = QString()) {
    const QString w = amount < 0 ? QString::number(-amount) : QStringLiteral("NULL");
    const QString d = amount >= 0 ? QString::number(amount) : QStringLiteral("NULL");
    exec(QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal, Deposit, "
                        "Memo, Status) VALUES (%1, %2, %3, %4, '%5', %6)")
             .arg(transactionId)
             .arg(category)
             .arg(w, d, memo)
             .arg(status < 0 ? QStringLiteral("NULL") : QString::number(status)));
    return lastId();
  }

  UiTest::FakeShell shell;
  std::shared_ptr<Data::CWDatabase> db;
  qint64 checking = 0, savings = 0, yen = 0, groceries = 0;
};

}  // namespace RegisterTest
