// The safe wrappers: one report per failure with the exact texts, the exception's fields, and
// the transaction rules (nested begin, commit with none open, the commit flag, composite scopes).
#include <gtest/gtest.h>

#include <functional>

#include "DataTestSupport.h"

using Data::CWDatabaseException;

namespace {

// A brace list of a statement's values never passes for the commit flag: the call that forgot
// the flag does not compile, whatever the one value is.
template <typename Value>
concept ExecutesWithoutTheFlag = requires(Data::CWDatabase& db, const QString& sql, Value v) {
  db.SQLExecuteSafe(sql, {v});
};
// The control for the concept above: the same one-value list with the flag after it has to
// compile, so a refusal without the flag comes from the missing flag and not from the list of
// values.
template <typename Value>
concept ExecutesWithTheFlag = requires(Data::CWDatabase& db, const QString& sql, Value v) {
  db.SQLExecuteSafe(sql, {v}, Data::CommitFlag::Yes);
};
static_assert(!ExecutesWithoutTheFlag<qint64> && !ExecutesWithoutTheFlag<int> &&
              !ExecutesWithoutTheFlag<bool> && !ExecutesWithoutTheFlag<QString> &&
              !ExecutesWithoutTheFlag<QVariant>);
static_assert(ExecutesWithTheFlag<qint64> && ExecutesWithTheFlag<bool> &&
              ExecutesWithTheFlag<QString>);
// The database type is a template parameter so that the call depends on one. A call that does not
// compile then makes the concept false, where one with no dependent part would be a compile error
// of its own.
template <typename Db>
concept ExecutesWithEmptyBraces = requires(Db& db, const QString& sql) {
  db.SQLExecuteSafe(sql, {});
};
// Empty braces could be read as an empty list of values or as a default flag; neither reading may
// let the call through.
static_assert(!ExecutesWithEmptyBraces<Data::CWDatabase>);

class WrappersTest : public DataTest::DataFileTest {
 protected:
  // Every test starts from a new schema file with an empty Tags table, which the counts of 0, 1
  // and 2 below rely on.
  void SetUp() override {
    DataFileTest::SetUp();
    db = makeSchemaFile(QStringLiteral("w.cwd"));
  }
  // The table name is joined into the SQL because SQLite cannot bind a name, so pass only names
  // written in the tests.
  int count(const QString& table) {
    return db->SelectValue(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
  }
  // Without `commit` the insert leaves the open transaction alone, so whether the tag stays
  // depends only on how the test ends that transaction.
  void insertTag(const QString& name, bool commit = false) {
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Tags (Name) VALUES (?)"), {name},
                       Data::CommitFlag::when(commit));
  }
  std::unique_ptr<Data::CWDatabase> db;
};

TEST_F(WrappersTest, aFailedQueryShowsOneReportAndRaisesWithTheSqlLine) {
  const QString sql = QStringLiteral("SELECT Nonsense FROM Tags");
  try {
    db->SQLSelectSafe(sql);
    // Reached only if the select returns normally. FAIL() leaves the test function by returning,
    // so the catch below does not see it.
    FAIL() << "no exception";
  } catch (const CWDatabaseException& e) {
    ASSERT_EQ(host.errors.size(), 1);
    EXPECT_EQ(lastError().message,
              QStringLiteral("Error selecting record(s):\nno such column: Nonsense\n") + sql);
    EXPECT_EQ(lastError().code, 1);
    EXPECT_EQ(lastError().method, QStringLiteral("Data.CWDatabase.SQLSelectSafe"));
    // The exception words the same failure differently from the report: the code goes before
    // SQLite's text and the statement is indented by three spaces.
    EXPECT_EQ(e.ErrorNumber, 1);
    EXPECT_EQ(e.Message, QStringLiteral("1: no such column: Nonsense\n   ") + sql);
  }
}

TEST_F(WrappersTest, insertAndRecordSetFailuresCarryNoSql) {
  Platform::DatabaseRecord rec;
  rec.Column(QStringLiteral("Name"), QStringLiteral("x"));
  EXPECT_THROW(db->InsertRecordSafe(QStringLiteral("NoTable"), rec, true), CWDatabaseException);
  EXPECT_EQ(lastError().message, QStringLiteral("Error inserting record:\nno such table: NoTable"));
  EXPECT_EQ(lastError().method, QStringLiteral("Data.CWDatabase.InsertRecordSafe"));

  // The select itself succeeds; a count(*) result is computed and is no row of a table, so it is
  // the edit that fails.
  auto rs = db->SQLSelectSafe(QStringLiteral("SELECT count(*) FROM Tags"));
  try {
    Data::EditSafe(*rs, *db);
    FAIL();
  } catch (const CWDatabaseException& e) {
    EXPECT_TRUE(lastError().message.startsWith(QStringLiteral("Error editing record:\n")));
    EXPECT_EQ(lastError().method, QStringLiteral("Data.EditSafe"));
    EXPECT_FALSE(e.Message.contains(QStringLiteral("SELECT")));
  }
}

// Rows of several shapes through one inserter, each with the columns it sets and the table's
// defaults for the others; a failure reported as an insert's, the inserter usable after it and
// after the file is opened again.
TEST_F(WrappersTest, aRowInserterStoresEachRowsOwnColumnsAndReportsAsAnInsert) {
  // A and B have defaults while C and D have none, so a column left out (7, 'd') can be told from
  // one set to NULL.
  db->SQLExecuteSafe(QStringLiteral("CREATE TABLE R (ID INTEGER PRIMARY KEY, A INTEGER DEFAULT 7, "
                                    "B VARCHAR DEFAULT 'd', C DOUBLE, D VARCHAR)"),
                     Data::CommitFlag::Yes);
  // The values are positions in the column list given to the inserter below, so both must keep the
  // same order.
  enum { Id, A, B, C, D };
  Platform::RowInserter row(*db, QStringLiteral("R"),
                            {QStringLiteral("ID"), QStringLiteral("A"), QStringLiteral("B"),
                             QStringLiteral("C"), QStringLiteral("D")});
  struct Case {
    std::function<void()> set;
    const char* stored;  // typeof and value of A, B, C, D
  };
  // The order matters: the first row sets all four columns and the second only C, so a value kept
  // from the row before would show up in place of 7, 'd' or NULL. The null QString given for D is
  // stored as empty text, not as NULL.
  const Case cases[] = {
      {[&] {
         row.setInteger(A, 1);
         row.setText(B, u"é");
         row.setDouble(C, 2.5);
         row.setText(D, QString());
       },
       "integer 1|text é|real 2.5|text "},
      {[&] { row.setDouble(C, 3); }, "integer 7|text d|real 3.0|null "},
      {[&] {
         // An explicit NULL wins over the default 7, and of two texts set for B the later one is
         // stored.
         row.setNull(A);
         row.setText(B, u"x");
         row.setText(B, u"y");
         row.setLatin1(D, "2024-06-01");
       },
       "null |text y|null |text 2024-06-01"},
      {[] {}, "integer 7|text d|null |null "},
      {[&] {
         row.setInteger(A, 2);
         row.setText(B, u"again");
         row.setDouble(C, -1);
         row.setText(D, u"");
       },
       "integer 2|text again|real -1.0|text "},
  };
  // IFNULL keeps a NULL from turning the whole joined string into NULL, but makes it look like
  // empty text; typeof tells them apart, as "null " and "text ".
  auto stored = [&](qint64 id) {
    return db->SelectValue(QStringLiteral("SELECT typeof(A) || ' ' || IFNULL(A, '') || '|' || "
                                          "typeof(B) || ' ' || IFNULL(B, '') || '|' || typeof(C) "
                                          "|| ' ' || IFNULL(C, '') || '|' || typeof(D) || ' ' || "
                                          "IFNULL(D, '') FROM R WHERE ID = ?"),
                           {id})
        .toString();
  };
  for (const Case& c : cases) {
    c.set();
    db->InsertRowSafe(row);
    // ID is the INTEGER PRIMARY KEY and so the rowid itself, which is why the last row id finds
    // the row just stored.
    EXPECT_EQ(stored(db->LastRowID()), QString::fromUtf8(c.stored)) << c.stored;
  }
  EXPECT_EQ(count(QStringLiteral("R")), 5);
  EXPECT_TRUE(host.errors.isEmpty());

  // The first row inserted into the empty table got ID 1, so this one collides.
  row.setInteger(Id, 1);
  EXPECT_THROW(db->InsertRowSafe(row), CWDatabaseException);
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_EQ(lastError().message,
            QStringLiteral("Error inserting record:\nUNIQUE constraint failed: R.ID"));
  EXPECT_EQ(lastError().method, QStringLiteral("Data.CWDatabase.InsertRecordSafe"));
  // The refused row must leave nothing behind: if its ID of 1 were still set, this insert would
  // fail as well.
  row.setDouble(C, 4);
  db->InsertRowSafe(row);
  EXPECT_FALSE(db->Error());

  // SQLite statements belong to the connection that prepared them, so the same inserter has to
  // work on the new connection after this.
  db->Close();
  ASSERT_TRUE(db->Connect());
  row.setDouble(C, 5);
  db->InsertRowSafe(row);
  EXPECT_EQ(stored(db->LastRowID()), QStringLiteral("integer 7|text d|real 5.0|null "));
  // Five rows from the cases, one after the refused insert and one after reopening; the refused
  // insert added none.
  EXPECT_EQ(count(QStringLiteral("R")), 7);

  // The missing table must show only at the insert: neither making the inserter nor setting its
  // value is expected to throw.
  Platform::RowInserter nowhere(*db, QStringLiteral("NoTable"), {QStringLiteral("Name")});
  nowhere.setText(0, u"x");
  EXPECT_THROW(db->InsertRowSafe(nowhere), CWDatabaseException);
  EXPECT_EQ(lastError().message, QStringLiteral("Error inserting record:\nno such table: NoTable"));
}

TEST_F(WrappersTest, theExceptionSaysUnknownErrorWhenTheFlagIsClear) {
  db->clearError();
  CWDatabaseException e(*db, QStringLiteral("SELECT 1"));
  // With no error set there is no "0: " before the text, unlike the "1: " of a real failure.
  EXPECT_EQ(e.ErrorNumber, 0);
  EXPECT_EQ(e.Message, QStringLiteral("Unknown error\n   SELECT 1"));
}

TEST_F(WrappersTest, nestedBeginIsSilentAndOneCommitCommitsBoth) {
  db->BeginTransactionSafe();
  insertTag(QStringLiteral("a"));
  // SQLite refuses a BEGIN inside a transaction, so the second begin has to join the first. No
  // depth is counted: the single commit below ends the transaction for both.
  db->BeginTransactionSafe();
  insertTag(QStringLiteral("b"));
  db->CommitTransactionSafe();
  EXPECT_FALSE(db->InTransaction());
  db->CommitTransactionSafe();  // none open: nothing
  EXPECT_TRUE(host.errors.isEmpty());
  EXPECT_EQ(count(QStringLiteral("Tags")), 2);
}

TEST_F(WrappersTest, rollbackWithNoneOpenReportsAndRaises) {
  // Unlike a commit with none open, which does nothing, a rollback with nothing to undo counts as
  // a failure.
  EXPECT_THROW(db->RollbackTransactionSafe(), CWDatabaseException);
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(lastError().message.startsWith(QStringLiteral("Error rollbacking transaction:\n")));
  EXPECT_EQ(lastError().method, QStringLiteral("Data.CWDatabase.RollbackTransactionSafe"));
}

TEST_F(WrappersTest, theCommitFlagNeverCommitsACallersTransaction) {
  db->BeginTransactionSafe();
  insertTag(QStringLiteral("a"), true);  // a helper passing the flag inside an import
  EXPECT_TRUE(db->InTransaction());
  db->RollbackTransactionSafe();
  EXPECT_EQ(count(QStringLiteral("Tags")), 0);
  insertTag(QStringLiteral("b"), true);  // outside a transaction: durable at once
  EXPECT_EQ(count(QStringLiteral("Tags")), 1);
}

TEST_F(WrappersTest, aFailingStatementWithTheCommitFlagDoesNotCommit) {
  db->BeginTransactionSafe();
  insertTag(QStringLiteral("a"));
  EXPECT_THROW(
      db->SQLExecuteSafe(QStringLiteral("INSERT INTO Nowhere VALUES (1)"), Data::CommitFlag::Yes),
      CWDatabaseException);
  // The failed statement neither commits nor ends the transaction: "a" is still pending, and the
  // rollback below removes it.
  EXPECT_TRUE(db->InTransaction());
  db->RollbackTransactionSafe();
  EXPECT_EQ(count(QStringLiteral("Tags")), 0);
}

TEST_F(WrappersTest, theTransactionGuardRollsBackWhenLeftByAnException) {
  try {
    Data::Transaction t(*db);
    insertTag(QStringLiteral("a"));
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Nowhere VALUES (1)"), Data::CommitFlag::No);
    // Not reached, as the statement above throws; the guard is destroyed while the exception
    // unwinds, so the rollback is done before the checks after the catch.
    t.commit();
  } catch (const CWDatabaseException&) {
  }
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(count(QStringLiteral("Tags")), 0);
}

TEST_F(WrappersTest, insideACompositeScopeInnerCommitsJoinAndTheOwnerCommits) {
  {
    Data::CompositeScope scope(*db);
    db->BeginTransactionSafe();  // an operation that owns its change
    insertTag(QStringLiteral("a"));
    db->CommitTransactionSafe();
    // The inner commit has returned, yet the transaction is still open, so "a" can still be undone
    // together with "b".
    EXPECT_TRUE(db->InTransaction());
    insertTag(QStringLiteral("b"));
    // Leaving without commit() rolls everything back.
  }
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(count(QStringLiteral("Tags")), 0);

  Data::CompositeScope scope(*db);
  db->BeginTransactionSafe();
  insertTag(QStringLiteral("a"));
  db->CommitTransactionSafe();
  EXPECT_TRUE(scope.commit());
  EXPECT_EQ(count(QStringLiteral("Tags")), 1);
}

TEST_F(WrappersTest, anInnerRollbackInACompositeScopeFailsTheWholeChange) {
  Data::CompositeScope scope(*db);
  insertTag(QStringLiteral("a"));
  db->RollbackTransactionSafe();  // an inner operation abandoning its part
  // Written after the inner rollback, this tag must not survive either; otherwise the commit would
  // save "b" alone, half of the change.
  insertTag(QStringLiteral("b"));
  EXPECT_TRUE(scope.failed());
  // A scope already marked as failed answers false without throwing and closes the transaction; a
  // COMMIT that SQLite itself refuses throws instead, as the next test shows.
  EXPECT_FALSE(scope.commit());
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(count(QStringLiteral("Tags")), 0);
}

TEST_F(WrappersTest, aCommitThatFailsLeavesNoTransactionOpen) {
  // A deferred constraint fails only at COMMIT, which SQLite then leaves open.
  db->SQLExecuteSafe(QStringLiteral("PRAGMA foreign_keys = ON"), Data::CommitFlag::No);
  db->SQLExecuteSafe(QStringLiteral("CREATE TABLE Owner (ID INTEGER PRIMARY KEY);"
                                    "CREATE TABLE Owned (OwnerID INTEGER REFERENCES Owner (ID)"
                                    " DEFERRABLE INITIALLY DEFERRED)"),
                     Data::CommitFlag::No);
  // Owner stays empty, so 7 refers to no row. The insert still succeeds, because the deferred
  // check waits for the commit.
  const QString orphan = QStringLiteral("INSERT INTO Owned (OwnerID) VALUES (7)");
  {
    Data::CompositeScope scope(*db);
    insertTag(QStringLiteral("a"));
    db->SQLExecuteSafe(orphan, Data::CommitFlag::No);
    EXPECT_THROW(scope.commit(), CWDatabaseException);
    // Checked while the scope still exists, so it is the failed commit that closed the transaction
    // and not the scope's destructor.
    EXPECT_FALSE(db->InTransaction());
  }
  {
    Data::Transaction transaction(*db);
    insertTag(QStringLiteral("b"));
    db->SQLExecuteSafe(orphan, Data::CommitFlag::No);
    EXPECT_THROW(transaction.commit(), CWDatabaseException);
  }
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(count(QStringLiteral("Tags")), 0);
  EXPECT_EQ(lastError().method, QStringLiteral("Data.CWDatabase.CommitTransactionSafe"));
}

TEST_F(WrappersTest, makeTextDBFriendlyDoublesQuotes) {
  EXPECT_EQ(Data::MakeTextDBFriendly(QStringLiteral("O'Brien")), QStringLiteral("O''Brien"));
  EXPECT_EQ(Data::MakeTextDBFriendly(QStringLiteral("plain")), QStringLiteral("plain"));
  // A NUL would end the statement's text there and drop the rest of it.
  const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("' OR '1'='1");
  // The NUL is dropped and each of the four quotes is doubled, so the text stays inside one SQL
  // literal.
  EXPECT_EQ(Data::MakeTextDBFriendly(withNul), QStringLiteral("a'' OR ''1''=''1"));
  // Column n stands after the literal, so it can be read only if the text neither ended the
  // statement early nor broke out of its quotes.
  auto rs = db->SQLSelect(QStringLiteral("SELECT '") + Data::MakeTextDBFriendly(withNul) +
                          QStringLiteral("' AS t, 2 AS n"));
  ASSERT_TRUE(rs);
  EXPECT_EQ(rs->Field(QStringLiteral("n")).IntegerValue(), 2) << "the whole statement ran";
}

TEST_F(WrappersTest, noKeyLiteralReachesAReport) {
  // The folder in the path does not exist, so the ATTACH fails and its error is reported while the
  // statement holds a key.
  EXPECT_THROW(db->SQLExecuteSafe(
                   QStringLiteral("ATTACH DATABASE '/nonexistent/x/y.cwd' AS z KEY 'hunter2'"),
                   Data::CommitFlag::No),
               CWDatabaseException);
  EXPECT_FALSE(lastError().message.contains(QStringLiteral("hunter2")));
}

}  // namespace
