// The payee memory (blank names remember nothing, setters join the caller's transaction), the
// account's last transaction date, and adding payees and tags by name.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>

#include "DataTestSupport.h"
#include "data/PayeeMemory.h"

using Data::CWDatabaseException;
using Platform::Currency;

namespace {

// Checks what the data file remembers for a payee's next entry, an account's last transaction
// date, and the adding of payees and tags by name. The tests write through the database's setters
// or the one-call entry write, then read back through the getters or plain SQL. Many of them wrap
// the writes in a transaction and roll it back, which proves that the code under test did not
// commit on its own. Errors shown to the user collect in host.errors, so a test can tell a quiet
// miss from a reported failure.
class PayeeMemoryTest : public DataTest::DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    db = makeSchemaFile(QStringLiteral("p.cwd"));
  }
  // The defaults fill every remembered column, so a test names only what it varies. After a
  // rollback, category 7 and number 1001 are the values that must reappear.
  qint64 addPayee(const QVariant& name, const QVariant& category = 7, const QVariant& amount = 12.5,
                  const QVariant& memo = QStringLiteral("memo"),
                  const QVariant& number = QStringLiteral("1001"),
                  const QVariant& tags = QStringLiteral("1,2")) {
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Payees (Name, LastCategoryID, LastAmount, LastMemo, "
                       "LastNumber, LastTags) VALUES (?, ?, ?, ?, ?, ?)"),
        {name, category, amount, memo, number, tags}, Data::CommitFlag::No);
    // Has to follow the insert directly, as another insert on this connection would replace the
    // id.
    return db->LastRowID();
  }
  QVariant value(const QString& sql) { return db->SelectValue(sql); }
  int count(const QString& table) {
    return value(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
  }
  std::unique_ptr<Data::CWDatabase> db;
};

TEST_F(PayeeMemoryTest, aNamedPayeeRemembersItsColumns) {
  const qint64 id = addPayee(QStringLiteral("Grocer"));
  EXPECT_DOUBLE_EQ(db->GetLastPayeeAmount(id), 12.5);
  EXPECT_EQ(db->GetLastPayeeCategoryId(id), 7);
  EXPECT_EQ(db->GetLastPayeeMemo(id), QStringLiteral("memo"));
  EXPECT_EQ(db->GetLastPayeeNumber(id), QStringLiteral("1001"));
  EXPECT_EQ(db->GetLastPayeeTags(id), QStringLiteral("1,2"));
}

TEST_F(PayeeMemoryTest, blankNamesNullColumnsAndUnknownIdsRememberNothing) {
  const qint64 blank = addPayee(QString());
  const qint64 spaces = addPayee(QStringLiteral("  \t "));
  const qint64 nullName = addPayee(QVariant());
  // This payee has a proper name but NULL in the remembered columns, so the answers below come
  // from the columns and not from the name.
  const qint64 nothingStored = addPayee(QStringLiteral("Grocer"), {}, {}, {}, {}, {});
  // The first three rows do hold a category, an amount and texts; the blank or missing name alone
  // makes the getters ignore them. Id 999 has no row at all.
  for (qint64 id : {blank, spaces, nullName, nothingStored, qint64(999)}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(db->GetLastPayeeAmount(id), 0);
    // No category is -1, whereas no amount is 0 and no text is an empty string.
    EXPECT_EQ(db->GetLastPayeeCategoryId(id), -1);
    EXPECT_EQ(db->GetLastPayeeMemo(id), QString());
    EXPECT_EQ(db->GetLastPayeeNumber(id), QString());
    EXPECT_EQ(db->GetLastPayeeTags(id), QString());
  }
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(PayeeMemoryTest, anAmountIsReadBackAtFourDecimals) {
  const qint64 id = addPayee(QStringLiteral("Grocer"), 7, 1.23456789);
  EXPECT_DOUBLE_EQ(db->GetLastPayeeAmount(id), 1.2346);
  // Lies exactly halfway between -0.0312 and -0.0313. The expected -0.0313 shows that halves round
  // away from zero; rounding to the even digit would give -0.0312.
  const qint64 half = addPayee(QStringLiteral("Refund"), 7, -0.03125);  // exact in binary
  EXPECT_DOUBLE_EQ(db->GetLastPayeeAmount(half), -0.0313);
}

TEST_F(PayeeMemoryTest, settersWriteInsideTheCallersTransactionWithoutCommitting) {
  const qint64 id = addPayee(QStringLiteral("Grocer"));
  db->BeginTransactionSafe();
  // A Currency count is in ten-thousandths, so -123456 is read back as -12.3456.
  db->SaveLastPayeeAmountToDB(id, Currency::fromCount(-123456));
  db->SaveLastPayeeCategoryToDB(id, 42);
  db->SaveLastPayeeMemoToDB(id, QStringLiteral("O'Brien"));
  db->SaveLastPayeeNumberToDB(id, QString());
  db->SaveLastPayeeTagsToDB(id, QStringLiteral("3"));
  EXPECT_TRUE(db->InTransaction());
  EXPECT_DOUBLE_EQ(db->GetLastPayeeAmount(id), -12.3456);
  EXPECT_EQ(db->GetLastPayeeCategoryId(id), 42);
  EXPECT_EQ(db->GetLastPayeeMemo(id), QStringLiteral("O'Brien"));
  // An empty text is stored as text, not NULL.
  EXPECT_EQ(value(QStringLiteral("SELECT typeof(LastNumber) FROM Payees")).toString(),
            QStringLiteral("text"));
  EXPECT_EQ(db->GetLastPayeeTags(id), QStringLiteral("3"));
  db->RollbackTransactionSafe();
  // Back to the values from addPayee: had a setter committed, the rollback could not have undone
  // it.
  EXPECT_EQ(db->GetLastPayeeCategoryId(id), 7);
  EXPECT_EQ(db->GetLastPayeeNumber(id), QStringLiteral("1001"));
}

// A recorded entry's whole memory in one write; the same entry again writes nothing, and an
// entry without a category keeps the one remembered.
TEST_F(PayeeMemoryTest, anEntrysMemoryIsWrittenOnceAndNotAgainWhileItStaysTheSame) {
  const qint64 id = addPayee(QStringLiteral("Grocer"));
  db->BeginTransactionSafe();
  Data::SaveLastPayeeEntryToDB(*db, id, 42, Currency::fromCount(-125000), QStringLiteral("O'Brien"),
                               QString(), QStringLiteral("3"));
  // One changed row for the whole entry. The amount is -125000 ten-thousandths, or -12.5.
  EXPECT_EQ(db->ChangedRows(), 1);
  EXPECT_TRUE(db->InTransaction());
  EXPECT_DOUBLE_EQ(db->GetLastPayeeAmount(id), -12.5);
  EXPECT_EQ(db->GetLastPayeeCategoryId(id), 42);
  EXPECT_EQ(db->GetLastPayeeMemo(id), QStringLiteral("O'Brien"));
  EXPECT_EQ(value(QStringLiteral("SELECT typeof(LastNumber) FROM Payees")).toString(),
            QStringLiteral("text"));
  EXPECT_EQ(db->GetLastPayeeTags(id), QStringLiteral("3"));
  Data::SaveLastPayeeEntryToDB(*db, id, 42, Currency::fromCount(-125000), QStringLiteral("O'Brien"),
                               QString(), QStringLiteral("3"));
  // The payee exists and the call is the same, so no changed row means the write skips a row that
  // already holds these values.
  EXPECT_EQ(db->ChangedRows(), 0);
  // Without a category, 42 has to survive while the rest is replaced: 10000 ten-thousandths become
  // 1.0 and the number becomes 7.
  Data::SaveLastPayeeEntryToDB(*db, id, std::nullopt, Currency::fromCount(10000), QString(),
                               QStringLiteral("7"), QString());
  EXPECT_EQ(db->ChangedRows(), 1);
  EXPECT_EQ(db->GetLastPayeeCategoryId(id), 42);
  EXPECT_DOUBLE_EQ(db->GetLastPayeeAmount(id), 1.0);
  EXPECT_EQ(db->GetLastPayeeNumber(id), QStringLiteral("7"));
  // No payee has this id. The write must not create one, so the count below stays at 1.
  Data::SaveLastPayeeEntryToDB(*db, id + 1, 5, Currency(), QString(), QString(), QString());
  EXPECT_EQ(count(QStringLiteral("Payees")), 1);
  db->RollbackTransactionSafe();
  EXPECT_EQ(db->GetLastPayeeCategoryId(id), 7);
  EXPECT_TRUE(host.errors.isEmpty());
}

// A run's scope knows what it wrote in its transaction: the same memory again asks nothing of
// the file, while one a setter changed meanwhile, or one whose transaction was rolled back, is
// written again.
TEST_F(PayeeMemoryTest, aRunsRepeatedMemoryIsWrittenOnlyWhileTheFileMayLackIt) {
  const qint64 id = addPayee(QStringLiteral("Grocer"));
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Checking', 0)"),
                     Data::CommitFlag::No);
  const qint64 account = db->LastRowID();
  int updates = 0;
  // SQLite calls this as a statement starts to run, so updates that change no row are counted too.
  // That is stricter than ChangedRows, which could not tell a skipped statement from one without
  // effect.
  sqlite3_trace_v2(
      db->handle(), SQLITE_TRACE_STMT,
      [](unsigned, void* counted, void* statement, void*) {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql && std::strncmp(sql, "UPDATE", 6) == 0) ++*static_cast<int*>(counted);
        return 0;
      },
      &updates);
  // Two updates when nothing is known yet: one for the payee's row and one for the account's date.
  const auto entry = [&] {
    Data::SaveLastPayeeEntryToDB(*db, id, 42, Currency::fromCount(-125000), QStringLiteral("a"),
                                 QString(), QString());
    db->SaveLastAccountTransactionDateToDB(account, QDate(2025, 3, 7));
  };
  db->BeginTransactionSafe();
  {
    // Remembers writes for as long as this object lives, so the repeated entries have to stay
    // inside the block.
    Data::RepeatedMemoryWrites run(*db);
    entry();
    EXPECT_EQ(updates, 2);
    entry();
    // Still 2: the repeated entry did not even run a statement.
    EXPECT_EQ(updates, 2);
    // Changes the payee behind the remembered entry. Were the scope not told, the next entry would
    // be skipped and the amount would stay at 3.0 instead of -12.5.
    db->SaveLastPayeeAmountToDB(id, Currency::fromCount(30000));
    entry();
    EXPECT_EQ(updates, 4);  // the setter's and the entry's again; the date stood
    EXPECT_DOUBLE_EQ(db->GetLastPayeeAmount(id), -12.5);
    // The rollback takes the payee's memory and the date out of the file, so both have to be
    // written again: 4 + 2 = 6.
    db->RollbackTransactionSafe();
    db->BeginTransactionSafe();
    entry();
    EXPECT_EQ(updates, 6);
    db->CommitTransactionSafe();
  }
  // Stops the tracing before the counter goes out of scope; db is a member of the fixture and
  // outlives this function.
  sqlite3_trace_v2(db->handle(), 0, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(db->GetLastPayeeAmount(id), -12.5);
  EXPECT_EQ(db->GetLastPayeeMemo(id), QStringLiteral("a"));
  EXPECT_EQ(value(QStringLiteral("SELECT LastTransactionDate FROM Accounts")).toString(),
            QStringLiteral("2025-03-07"));
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(PayeeMemoryTest, settersForAnUnknownPayeeChangeNothingAndShowNothing) {
  const qint64 id = addPayee(QStringLiteral("Grocer"));
  // The table holds one payee, so the next id is certain to be unknown.
  db->SaveLastPayeeCategoryToDB(id + 1, 5);
  db->SaveLastPayeeMemoToDB(id + 1, QStringLiteral("x"));
  EXPECT_EQ(count(QStringLiteral("Payees")), 1);
  EXPECT_EQ(db->GetLastPayeeCategoryId(id), 7);
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(PayeeMemoryTest, theAccountsLastTransactionDateIsStoredAsSqlDate) {
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Checking', 0)"),
                     Data::CommitFlag::No);
  const qint64 account = db->LastRowID();
  db->BeginTransactionSafe();
  db->SaveLastAccountTransactionDateToDB(account, QDate(2025, 3, 7));
  EXPECT_TRUE(db->InTransaction());
  db->CommitTransactionSafe();
  EXPECT_EQ(value(QStringLiteral("SELECT LastTransactionDate FROM Accounts")).toString(),
            QStringLiteral("2025-03-07"));
  // An unknown account is passed over without an error, as an unknown payee is.
  db->SaveLastAccountTransactionDateToDB(account + 1, QDate(2025, 3, 8));  // no such account
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(PayeeMemoryTest, addPayeeFindsANameWhateverItsLetterCaseAndKeepsBlanks) {
  const qint64 acme = addPayee(QStringLiteral("Acme Stores"));
  const qint64 quote = addPayee(QStringLiteral("O'Brien's"));
  // A match returns the existing id and adds no row, which the count of 2 below confirms.
  EXPECT_EQ(db->AddPayeeToDB(QStringLiteral("ACME stores"), true), acme);
  EXPECT_EQ(db->AddPayeeToDB(QStringLiteral("o'brien's"), true), quote);
  EXPECT_EQ(count(QStringLiteral("Payees")), 2);

  // The leading blank makes this a different name from the payee above, so a new row is added and
  // its blank is kept.
  const qint64 spaced = db->AddPayeeToDB(QStringLiteral(" Acme Stores"), true);
  EXPECT_GT(spaced, quote);
  EXPECT_EQ(db->GetPayeeName(spaced), QStringLiteral(" Acme Stores"));
  EXPECT_EQ(db->AddPayeeToDB(QStringLiteral(" acme stores"), true), spaced);
}

TEST_F(PayeeMemoryTest, addPayeeWithoutCommitJoinsTheImportsTransaction) {
  db->BeginTransactionSafe();
  const qint64 id = db->AddPayeeToDB(QStringLiteral("New"), false);
  // The new payee can be looked up on the same connection before any commit, so later rows of an
  // import can find it.
  EXPECT_EQ(db->GetPayeeID(QStringLiteral("new")), id);
  EXPECT_TRUE(db->InTransaction());
  db->RollbackTransactionSafe();
  EXPECT_EQ(count(QStringLiteral("Payees")), 0);
}

TEST_F(PayeeMemoryTest, addTagFindsTheTrimmedNameAndNeverCommitsACallersTransaction) {
  const qint64 first = db->AddTagToDB(QStringLiteral(" Trip "));
  EXPECT_EQ(db->GetTagName(first), QStringLiteral("Trip"));
  // Tags are trimmed before they are stored and compared, unlike payee names, whose blanks count.
  EXPECT_EQ(db->AddTagToDB(QStringLiteral("trip")), first);
  const qint64 second = db->AddTagToDB(QStringLiteral("Trips"));
  EXPECT_NE(first, second);

  db->BeginTransactionSafe();  // an import
  db->AddTagToDB(QStringLiteral("Imported"));
  EXPECT_TRUE(db->InTransaction());
  db->RollbackTransactionSafe();
  // Trip and Trips remain; the imported tag went with the rollback, so adding it did not commit.
  EXPECT_EQ(count(QStringLiteral("Tags")), 2);
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(PayeeMemoryTest, aFailedInsertIsShownOnceAndAnswersMinusOne) {
  // Without the tables, both the lookup by name and the insert after it fail.
  db->SQLExecuteSafe(QStringLiteral("DROP TABLE Payees"), Data::CommitFlag::No);
  db->SQLExecuteSafe(QStringLiteral("DROP TABLE Tags"), Data::CommitFlag::No);
  EXPECT_EQ(db->AddPayeeToDB(QStringLiteral("Acme"), true), -1);
  ASSERT_EQ(host.errors.size(), 1);  // the failed lookup before it reports nothing
  EXPECT_EQ(lastError().message, QStringLiteral("Error inserting record:\nno such table: Payees"));
  EXPECT_EQ(db->AddTagToDB(QStringLiteral("Trip")), -1);
  // One more error for the tag, so each failed add is reported once.
  ASSERT_EQ(host.errors.size(), 2);
  EXPECT_EQ(lastError().method, QStringLiteral("Data.CWDatabase.InsertRecordSafe"));
}

TEST_F(PayeeMemoryTest, aFailedQueryOfTheMemoryIsShownAndRaised) {
  db->SQLExecuteSafe(QStringLiteral("DROP TABLE Payees"), Data::CommitFlag::No);
  // Unlike a failed add, which answers -1, a failed read or write of the memory is both shown and
  // thrown to the caller.
  EXPECT_THROW(db->GetLastPayeeMemo(1), CWDatabaseException);
  // The message carries the statement with its value filled in, here ID = '1', so a change to the
  // query's text also changes what is expected here.
  EXPECT_EQ(lastError().message,
            QStringLiteral("Error selecting record(s):\nno such table: Payees\n"
                           "SELECT LastMemo, Name FROM Payees WHERE ID = '1' LIMIT 1"));
  EXPECT_THROW(db->SaveLastPayeeMemoToDB(1, QStringLiteral("x")), CWDatabaseException);
  EXPECT_EQ(host.errors.size(), 2);
}

}  // namespace
