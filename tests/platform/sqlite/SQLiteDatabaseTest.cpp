// The SQLite layer against real SQLCipher files: connecting with and without keys, the error
// state, record sets and their editing, records, transactions, re-keying and attaching.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <vector>

#include "TestSupport.h"
#include "platform/sqlite/PrivateFiles.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/sqlite/SqlValues.h"
#include "platform/sqlite/StoredDays.h"

using Platform::DatabaseRecord;
using Platform::SQLiteDatabase;

namespace {

// Makes the databases for the tests. The Accounts table has six columns, and tests that count the
// fields of SELECT * expect 6, or 7 after adding one, so a new column here changes those numbers.
class SQLiteDatabaseTest : public TestSupport::IsolatedTest {
 protected:
  std::unique_ptr<SQLiteDatabase> create(const QString& name, const QString& key = {}) {
    auto db = std::make_unique<SQLiteDatabase>();
    db->setDatabaseFile(tempPath(name));
    db->setEncryptionKey(key);
    // ASSERT macros return without a value and cannot stand in a function that returns one, so a
    // failure here is only recorded and the test goes on with the database as it is.
    EXPECT_TRUE(db->CreateDatabaseFile()) << db->ErrorMessage().toStdString();
    db->SQLExecute(
        QStringLiteral("CREATE TABLE Accounts (ID INTEGER PRIMARY KEY,Name VARCHAR,Type INTEGER,"
                       "InitialBalance DOUBLE,Closed BOOLEAN,LastTransactionDate DATE)"));
    EXPECT_FALSE(db->Error());
    return db;
  }

  // Tries the key on a connection of its own, so the answer tells what the file on the disk
  // accepts, whatever key the test's open database holds.
  static bool connects(const QString& path, const QString& key) {
    SQLiteDatabase db;
    db.setDatabaseFile(path);
    db.setEncryptionKey(key);
    return db.Connect();
  }
};

TEST_F(SQLiteDatabaseTest, connectFailsWithAWrongOrMissingKeyAndSucceedsWithTheRightOne) {
  // Closed at once, so that the connections below have to open the finished file from the disk
  // with their own keys.
  create(QStringLiteral("secret.cwd"), QStringLiteral("s3cret"))->Close();
  const QString path = tempPath(QStringLiteral("secret.cwd"));
  EXPECT_TRUE(connects(path, QStringLiteral("s3cret")));
  SQLiteDatabase wrong;
  wrong.setDatabaseFile(path);
  wrong.setEncryptionKey(QStringLiteral("nope"));
  EXPECT_FALSE(wrong.Connect());
  EXPECT_EQ(wrong.ErrorCode(), 26);  // SQLITE_NOTADB
  EXPECT_FALSE(wrong.IsConnected());
  // No key means the file is read as plaintext, which an encrypted file must refuse just as it
  // refuses a wrong key.
  EXPECT_FALSE(connects(path, QString()));
}

TEST_F(SQLiteDatabaseTest, connectToAMissingFileFailsWithoutCreatingIt) {
  SQLiteDatabase db;
  db.setDatabaseFile(tempPath(QStringLiteral("missing.cwd")));
  EXPECT_FALSE(db.Connect());
  EXPECT_TRUE(db.Error());
  // SQLite can create a file that it is asked to open. A mistyped path would then look like an
  // empty database, so the test checks the disk as well as the error.
  EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("missing.cwd"))));
}

TEST_F(SQLiteDatabaseTest, errorStateBelongsToTheLastOperation) {
  auto db = create(QStringLiteral("a.cwd"));
  db->SQLExecute(QStringLiteral("INSERT INTO Nowhere VALUES (1)"));
  EXPECT_TRUE(db->Error());
  EXPECT_EQ(db->ErrorCode(), 1);
  EXPECT_TRUE(db->ErrorMessage().contains(QStringLiteral("no such table")));
  // A statement that succeeds clears both the code and the message of the failure before it.
  // Callers must therefore look at the error before they run the next statement.
  db->SQLExecute(QStringLiteral("INSERT INTO Accounts (Name) VALUES ('x')"));
  EXPECT_FALSE(db->Error());
  EXPECT_TRUE(db->ErrorMessage().isEmpty());
  // A text that does not parse gives a null pointer, not an empty record set, so the pointer has
  // to be tested before use.
  EXPECT_EQ(db->SQLSelect(QStringLiteral("SELEC nonsense")), nullptr);
  EXPECT_TRUE(db->Error());
}

TEST_F(SQLiteDatabaseTest, recordSetReadsFieldsByNameInAnyCaseWithNullAsEmpty) {
  auto db = create(QStringLiteral("a.cwd"));
  db->SQLExecute(
      QStringLiteral("INSERT INTO Accounts (Name,Type,InitialBalance,Closed,LastTransactionDate)"
                     " VALUES (?,?,?,?,?)"),
      {QStringLiteral("Checking"), 0, 100.0, true, QDate(2025, 1, 31)});
  // Only the ID of this row gets a value; its other columns are NULL, and the second half of the
  // test reads them as each type.
  db->SQLExecute(QStringLiteral("INSERT INTO Accounts (Name) VALUES (NULL)"));
  auto rs = db->SQLSelect(QStringLiteral("SELECT * FROM Accounts ORDER BY ID"));
  ASSERT_NE(rs, nullptr);
  EXPECT_EQ(rs->RecordCount(), 2);
  EXPECT_FALSE(rs->AfterLastRow());
  EXPECT_EQ(rs->Field(QStringLiteral("name")).StringValue(), QStringLiteral("Checking"));
  EXPECT_EQ(rs->Field(QStringLiteral("ID")).IntegerValue(), 1);
  EXPECT_EQ(rs->Field(QStringLiteral("Id")).IntegerValue(), 1);
  EXPECT_DOUBLE_EQ(rs->Field(QStringLiteral("InitialBalance")).DoubleValue(), 100.0);
  // A real number keeps its decimal part as text: 100.0 reads as "100.0", not "100".
  EXPECT_EQ(rs->Field(QStringLiteral("InitialBalance")).StringValue(), QStringLiteral("100.0"));
  EXPECT_TRUE(rs->Field(QStringLiteral("Closed")).BooleanValue());
  EXPECT_EQ(rs->Field(QStringLiteral("LastTransactionDate")).DateValue(), QDate(2025, 1, 31));
  rs->MoveNext();
  EXPECT_TRUE(rs->Field(QStringLiteral("Name")).IsNull());
  // NULL reads as an empty text, 0, false or an invalid date depending on the getter, so only
  // IsNull tells it from a stored 0 or an empty text.
  EXPECT_EQ(rs->Field(QStringLiteral("Name")).StringValue(), QString());
  EXPECT_EQ(rs->Field(QStringLiteral("Type")).IntegerValue(), 0);
  EXPECT_FALSE(rs->Field(QStringLiteral("Closed")).BooleanValue());
  EXPECT_FALSE(rs->Field(QStringLiteral("LastTransactionDate")).DateValue().isValid());
  // A column that the query does not have reads as an empty text, like a NULL, so a misspelt name
  // cannot be told from the value alone.
  EXPECT_EQ(rs->Field(QStringLiteral("NoSuchColumn")).StringValue(), QString());
  rs->MoveNext();
  EXPECT_TRUE(rs->AfterLastRow());
}

// A query run again takes its result columns from its kept statement: after another
// connection adds a column to the table, the same text names the new column too, reads it by
// name, and its record set still edits its rows.
TEST_F(SQLiteDatabaseTest, aQueryRunAgainAfterAnotherConnectionChangedItsTableNamesTheNewColumns) {
  auto db = create(QStringLiteral("a.cwd"));
  db->SQLExecute(QStringLiteral("INSERT INTO Accounts (Name) VALUES ('Checking')"));
  const QString all = QStringLiteral("SELECT * FROM Accounts WHERE ID = ?");
  ASSERT_EQ(db->SQLSelect(all, {1})->FieldCount(), 6);
  // The second run is the one that can meet the kept statement, so a fresh and a repeated run both
  // answer 6 before the table changes.
  ASSERT_EQ(db->SQLSelect(all, {1})->FieldCount(), 6);
  {
    SQLiteDatabase other;
    other.setDatabaseFile(db->DatabaseFile());
    ASSERT_TRUE(other.Connect());
    // The change comes from another connection, so db has made no call of its own that could tell
    // it to drop what it kept. The default gives the existing row an 'n' to read back.
    other.SQLExecute(QStringLiteral("ALTER TABLE Accounts ADD COLUMN Notes VARCHAR DEFAULT 'n'"));
    ASSERT_FALSE(other.Error()) << other.ErrorMessage().toStdString();
  }
  auto rs = db->SQLSelect(all, {1});
  ASSERT_NE(rs, nullptr);
  ASSERT_EQ(rs->FieldCount(), 7);
  EXPECT_EQ(rs->ColumnNames().last(), QStringLiteral("Notes"));
  EXPECT_EQ(rs->Field(QStringLiteral("notes")).StringValue(), QStringLiteral("n"));
  EXPECT_EQ(rs->Field(QStringLiteral("Name")).StringValue(), QStringLiteral("Checking"));
  ASSERT_TRUE(rs->IsEditable());
  // Edit comes first, then the fields, then Update, which writes them to the row. The value is
  // then read by a separate query, so the check does not rest on what the record set holds.
  rs->Edit();
  rs->Field(QStringLiteral("Notes")).setValue(QStringLiteral("kept"));
  rs->Update();
  ASSERT_FALSE(db->Error()) << db->ErrorMessage().toStdString();
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT Notes FROM Accounts WHERE ID = 1")).toString(),
            QStringLiteral("kept"));
}

TEST(SqlDateTexts, storedFormsArePaddedAndReadBack) {
  // Years are padded to four digits, so 987 becomes "0987" and the texts sort in the order of the
  // days. Milliseconds are cut, not rounded: 23:59:59.999 on 31 December 9999 stays 23:59:59,
  // where rounding up would lead into a year of five digits.
  const struct {
    QDateTime value;
    const char* date;
    const char* dateTime;
  } cases[] = {
      {QDateTime(QDate(2025, 3, 7), QTime(9, 5, 1)), "2025-03-07", "2025-03-07 09:05:01"},
      {QDateTime(QDate(987, 11, 30), QTime(0, 0)), "0987-11-30", "0987-11-30 00:00:00"},
      {QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)), "9999-12-31",
       "9999-12-31 23:59:59"},
      {QDateTime(QDate(1, 1, 1), QTime(12, 0)), "0001-01-01", "0001-01-01 12:00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Platform::sqlDate(c.value.date()), QLatin1String(c.date));
    EXPECT_EQ(Platform::sqlDateTime(c.value), QLatin1String(c.dateTime));
    EXPECT_EQ(Platform::variantToDate(Platform::sqlDate(c.value.date())), c.value.date());
  }
  // An invalid date gives an empty text, not a text with zeros that could pass for a date.
  EXPECT_EQ(Platform::sqlDate(QDate()), QString());
  EXPECT_EQ(Platform::sqlDateTime(QDateTime()), QString());
  EXPECT_EQ(Platform::sqlIdentifier(QStringLiteral("Name")), QStringLiteral("\"Name\""));
  // A double quote inside a name is doubled and the whole is put in quotes, so a"b becomes "a""b"
  // and the name cannot end early inside a statement.
  EXPECT_EQ(Platform::sqlIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
}

TEST_F(SQLiteDatabaseTest, dateFieldsReadBothSqlFormsAndRejectGarbage) {
  auto db = create(QStringLiteral("a.cwd"));
  // Reading is looser than writing: outer spaces, one-digit months, days and hours, a T before the
  // time and missing seconds are accepted, so " 2025-3-7T9:05 " is 09:05 on 7 March 2025. Digits
  // after the seconds are dropped. A day that does not exist, hour 24, a one-digit minute, a point
  // with no digits after it, trailing letters, year 0 and a year not written with four digits all
  // give an invalid value.
  struct Case {
    QString text;
    QDateTime expected;
  } cases[] = {
      {QStringLiteral("2025-03-07"), QDateTime(QDate(2025, 3, 7), QTime(0, 0))},
      {QStringLiteral("2025-03-07 09:05:31"), QDateTime(QDate(2025, 3, 7), QTime(9, 5, 31))},
      {QStringLiteral("2025-02-30"), QDateTime()},
      {QStringLiteral("yesterday"), QDateTime()},
      {QStringLiteral(" 2025-3-7T9:05 "), QDateTime(QDate(2025, 3, 7), QTime(9, 5))},
      {QStringLiteral("2024-02-29 23:59:59.123456789012"),
       QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))},
      {QStringLiteral("2025-03-07 24:00"), QDateTime()},
      {QStringLiteral("2025-03-07 09:5"), QDateTime()},
      {QStringLiteral("2025-03-07 09:05:31."), QDateTime()},
      {QStringLiteral("2025-03-07x"), QDateTime()},
      {QStringLiteral("25-03-07"), QDateTime()},
      {QStringLiteral("2025-003-07"), QDateTime()},
      {QStringLiteral("0000-01-01"), QDateTime()},
      {QStringLiteral("２０２５-03-07"), QDateTime()},  // digits outside ASCII are no date
      {QString(), QDateTime()},
  };
  for (const auto& c : cases) {
    // The text is bound and selected straight back, so it reaches the field unchanged without a
    // table or a column type in between.
    auto rs = db->SQLSelect(QStringLiteral("SELECT ? AS D"), {c.text});
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->Field(QStringLiteral("D")).DateTimeValue(), c.expected) << c.text.toStdString();
    // An invalid date and time has an invalid date part, so one expected value serves both
    // getters, for the refused texts too.
    EXPECT_EQ(rs->Field(QStringLiteral("D")).DateValue(), c.expected.date())
        << c.text.toStdString();
  }
}

// A row's day tested without DATE() answers as DATE() does for every stored form, and spares
// DATE() for the forms the program writes.
TEST_F(SQLiteDatabaseTest, aDayTestAnswersAsDateDoesForEveryStoredForm) {
  auto db = create(QStringLiteral("days.cwd"));
  // The column has no type, so SQLite converts nothing on the way in: '2461049.5' stays a text,
  // 2461049.5 a number and the X'...' value a blob. A DATE or TEXT column would change some of
  // them before the test begins.
  db->SQLExecute(QStringLiteral("CREATE TABLE V (D)"));
  // The rows mix plain days with forms where the written day is not the one DATE() gives. For
  // instance, '2026-01-11 01:00+05:00' is 20:00 UTC on the day before, so DATE() answers
  // 2026-01-10 and comparing the first ten characters would be wrong.
  db->SQLExecute(QStringLiteral(
      "INSERT INTO V VALUES ('2026-01-10'), ('2026-01-10 23:59:59'), ('2026-01-10 24:00:00'), "
      "('2026-01-09 09:60:00'), ('2025-12-32'), ('2025-11-31'), ('2026-02-29'), ('2024-02-29'), "
      "('2026-01-09T10:00'), ('2026-01-11 01:00+05:00'), ('2026-01-1'), (' 2026-01-10'), "
      "('0000-06-01'), ('23:00'), ('2461049.5'), (2461049.5), (2461051), (NULL), (''), ('x'), "
      "(X'323032362D30312D3130')"));
  ASSERT_FALSE(db->Error()) << db->ErrorMessage().toStdString();
  for (const char* day : {"2026-01-10", "2026-01-09", "2026-01-11", "2025-12-31", "2026-03-01",
                          "2000-01-01", "0000-06-01"}) {
    for (const char* op : {"<=", "<", ">=", ">"}) {
      QVariantList params;
      // dayTest appends the values for the marks in its own text, and the day for the mark behind
      // DATE(D) follows. That mark stands later in the statement, so adding it first would bind
      // the values to the wrong marks.
      const QString test = Platform::dayTest(QStringLiteral("D"), op, QLatin1String(day), params);
      params << QLatin1String(day);
      // The query returns just the rows where the two tests disagree. IS NOT compares NULL like a
      // value, so NULL against false counts as a difference; with <> the result would be NULL and
      // such a row would be dropped unseen.
      auto rs = db->SQLSelect(QStringLiteral("SELECT quote(D) FROM V WHERE (%1) IS NOT (DATE(D) "
                                             "%2 ?)")
                                  .arg(test, QLatin1String(op)),
                              params);
      ASSERT_NE(rs, nullptr) << db->ErrorMessage().toStdString();
      // Any row that comes back is a failure, and an empty set passes. IdxField counts from 1, and
      // quote() in the query shows whether the stored value was a text, a number or a blob.
      for (; !rs->AfterLastRow(); rs->MoveNext())
        ADD_FAILURE() << rs->IdxField(1).StringValue().toStdString() << " " << op << " " << day;
    }
  }
  // The program's own forms are answered without DATE(); any other is left to it.
  const struct {
    const char* stored;
    const char* order;
  } forms[] = {
      {"2026-01-10", "0"},          {"2026-01-10 23:59:59", "0"},    {"2025-12-31", "-1"},
      {"2026-02-01 00:00:00", "1"}, {"2026-01-10 24:00:00", "NULL"}, {"2025-11-31", "NULL"},
      {"0000-06-01", "NULL"},       {"2026-01-10T10:00:00", "NULL"}};
  for (const auto& f : forms)
    EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT quote(cw_day_cmp(?, '2026-01-10'))"),
                              {QLatin1String(f.stored)})
                  .toString(),
              QLatin1String(f.order))
        << f.stored;
}

TEST_F(SQLiteDatabaseTest, editAndDeleteTheCurrentRowAlsoWhenIdWasNotSelected) {
  auto db = create(QStringLiteral("a.cwd"));
  // Inserted in this order into an empty table, A, B and C get the IDs 1, 2 and 3, which the
  // checks by ID below rely on.
  for (const char* n : {"A", "B", "C"})
    db->SQLExecute(QStringLiteral("INSERT INTO Accounts (Name) VALUES (?)"),
                   {QString::fromLatin1(n)});

  // The query returns neither the ID nor the name, so the record set has to find the key of its
  // row by other means before it can write.
  auto rs =
      db->SQLSelect(QStringLiteral("SELECT LastTransactionDate FROM Accounts WHERE Name = 'B'"));
  ASSERT_NE(rs, nullptr);
  rs->Edit();
  ASSERT_FALSE(db->Error()) << db->ErrorMessage().toStdString();
  rs->Field(QStringLiteral("lasttransactiondate")).setDateValue(QDate(2024, 12, 1));
  rs->Update();
  ASSERT_FALSE(db->Error()) << db->ErrorMessage().toStdString();
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT LastTransactionDate FROM Accounts WHERE ID=2"))
                .toString(),
            QStringLiteral("2024-12-01"));
  // Row 1 must still be NULL: an update that lost its row condition would have dated all three
  // rows.
  EXPECT_TRUE(db->SelectValue(QStringLiteral("SELECT LastTransactionDate FROM Accounts WHERE ID=1"))
                  .isNull());

  auto all = db->SQLSelect(QStringLiteral("SELECT Name FROM Accounts ORDER BY Name DESC"));
  ASSERT_NE(all, nullptr);
  all->DeleteRecord();  // "C"
  ASSERT_FALSE(db->Error()) << db->ErrorMessage().toStdString();
  // The deleted row keeps its place in the record set, so one step is still needed to get from C
  // to B. A loop that deletes must call MoveNext after each deletion as well.
  all->MoveNext();
  EXPECT_EQ(all->Field(QStringLiteral("Name")).StringValue(), QStringLiteral("B"));
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT group_concat(Name) FROM Accounts")).toString(),
            QStringLiteral("A,B"));
}

TEST_F(SQLiteDatabaseTest, aJoinedOrComputedRecordSetRefusesEditing) {
  auto db = create(QStringLiteral("a.cwd"));
  db->SQLExecute(QStringLiteral("INSERT INTO Accounts (Name) VALUES ('A')"));
  auto rs = db->SQLSelect(QStringLiteral("SELECT count(*) AS N FROM Accounts"));
  ASSERT_NE(rs, nullptr);
  // A count has no single table row behind it to write to, so Edit is refused. Setting a field all
  // the same must leave the database in the error state.
  rs->Edit();
  EXPECT_TRUE(db->Error());
  rs->Field(QStringLiteral("N")).setIntegerValue(5);
  EXPECT_TRUE(db->Error());
}

TEST_F(SQLiteDatabaseTest, insertRecordLeavesUnsetColumnsNullAndGivesTheRowId) {
  auto db = create(QStringLiteral("a.cwd"));
  DatabaseRecord rec;
  // The name holds both kinds of quote. It comes back unchanged only if the value is kept apart
  // from the statement's text or quoted in full.
  rec.Column(QStringLiteral("Name"), QStringLiteral("O'Brien \"quoted\""));
  rec.IntegerColumn(QStringLiteral("Type"), 3);
  rec.BooleanColumn(QStringLiteral("Closed"), true);
  rec.DateColumn(QStringLiteral("LastTransactionDate"), QDate(2025, 1, 2));
  db->InsertRecord(QStringLiteral("Accounts"), rec);
  ASSERT_FALSE(db->Error());
  EXPECT_EQ(db->LastRowID(), 1);
  auto rs = db->SQLSelect(QStringLiteral("SELECT * FROM Accounts"));
  EXPECT_EQ(rs->Field(QStringLiteral("Name")).StringValue(), QStringLiteral("O'Brien \"quoted\""));
  // A boolean is stored as the integer 1 and a date as its text, which is what SQL written by hand
  // has to compare with.
  EXPECT_EQ(rs->Field(QStringLiteral("Closed")).Value().toLongLong(), 1);
  EXPECT_EQ(rs->Field(QStringLiteral("LastTransactionDate")).StringValue(),
            QStringLiteral("2025-01-02"));
  // InitialBalance was never set in the record, so it is NULL in the row, not 0.
  EXPECT_TRUE(rs->Field(QStringLiteral("InitialBalance")).IsNull());
  db->InsertRecord(QStringLiteral("NoTable"), rec);
  EXPECT_TRUE(db->Error());
}

TEST_F(SQLiteDatabaseTest, transactionStateIsTrackedByTheLayer) {
  auto db = create(QStringLiteral("a.cwd"));
  EXPECT_FALSE(db->InTransaction());
  db->BeginTransaction();
  EXPECT_TRUE(db->InTransaction());
  // The second begin fails but leaves the first transaction open. The insert still belongs to it,
  // and the rollback takes it back, so the count is 0.
  db->BeginTransaction();
  EXPECT_TRUE(db->Error());
  EXPECT_EQ(db->ErrorMessage(), QStringLiteral("cannot start a transaction within a transaction"));
  db->SQLExecute(QStringLiteral("INSERT INTO Accounts (Name) VALUES ('x')"));
  db->Rollback();
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT count(*) FROM Accounts")).toInt(), 0);
  db->Commit();
  EXPECT_EQ(db->ErrorMessage(), QStringLiteral("cannot commit - no transaction is active"));
  // A rollback with nothing open is an error as well, so code that cleans up should ask
  // InTransaction first if it reads the error afterwards.
  db->Rollback();
  EXPECT_TRUE(db->Error());
}

TEST_F(SQLiteDatabaseTest, encryptMovesBetweenPlaintextAndKeysAndVerifies) {
  auto db = create(QStringLiteral("a.cwd"));
  db->SQLExecute(QStringLiteral("INSERT INTO Accounts (Name) VALUES ('kept')"));
  // These two numbers live in the file's header, not in a table, so a copy made table by table
  // would lose them. They are compared after the step into encryption and after the step back out.
  db->SQLExecute(QStringLiteral("PRAGMA user_version = 7"));
  db->SQLExecute(QStringLiteral("PRAGMA application_id = 1129795161"));
  const QString path = tempPath(QStringLiteral("a.cwd"));
  // Reads through the same db object after each change of key, which also shows that its
  // connection works on the new file.
  const auto header = [&] {
    return std::pair{db->SelectValue(QStringLiteral("PRAGMA user_version")).toInt(),
                     db->SelectValue(QStringLiteral("PRAGMA application_id")).toLongLong()};
  };

  // The three calls cover each kind of change: plaintext to a key, one key to another, and a key
  // back to plaintext by way of an empty one. After each call, fresh connections try the old and
  // the new key, so the result is checked on the file and not only in the object.
  ASSERT_TRUE(db->Encrypt(QStringLiteral("one"))) << db->ErrorMessage().toStdString();
  EXPECT_EQ(db->EncryptionKey(), QStringLiteral("one"));
  EXPECT_FALSE(connects(path, QString()));
  EXPECT_TRUE(connects(path, QStringLiteral("one")));
  EXPECT_EQ(header(), (std::pair{7, 1129795161LL}));

  ASSERT_TRUE(db->Encrypt(QStringLiteral("two")));
  EXPECT_FALSE(connects(path, QStringLiteral("one")));
  EXPECT_TRUE(connects(path, QStringLiteral("two")));

  ASSERT_TRUE(db->Encrypt(QString())) << db->ErrorMessage().toStdString();
  EXPECT_TRUE(db->EncryptionKey().isEmpty());
  EXPECT_TRUE(connects(path, QString()));
  EXPECT_EQ(header(), (std::pair{7, 1129795161LL}));
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT Name FROM Accounts")).toString(),
            QStringLiteral("kept"));
  // No temporary copy is left beside the file.
  EXPECT_EQ(QDir(temp->path()).entryList({QStringLiteral("a.cwd*")}, QDir::Files).size(), 1);
}

TEST_F(SQLiteDatabaseTest, aFileSwappedForItsReKeyedCopyKeepsItsPermissions) {
  // A file the user made private stays private, also as the plaintext copy of an encrypted one.
  const mode_t previousMask = ::umask(022);
  auto db = create(QStringLiteral("private.cwd"));
  const QString path = tempPath(QStringLiteral("private.cwd"));
  const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
  // With a mask of 022, a new file would usually be readable by everyone (0666 less 022 is 0644).
  // The owner-only mode is set by hand here, so a copy that took the default mode would show.
  ASSERT_TRUE(QFile::setPermissions(path, owner));
  // The first turn encrypts the file and the second, with the empty key, makes it plaintext again,
  // so both directions of the swap are covered.
  for (const QString& key : {QStringLiteral("k"), QString()}) {
    ASSERT_TRUE(db->Encrypt(key)) << db->ErrorMessage().toStdString();
    // Qt reports the access of the current user in ReadUser and WriteUser besides the owner's
    // bits. They are masked out, or the comparison would fail on a file with the right mode.
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), owner)
        << key.toStdString();
  }
  ::umask(previousMask);
}

TEST_F(SQLiteDatabaseTest, aNewFileItsJournalAndTheReKeyCopyArePrivateFromTheStart) {
  const mode_t previousMask = ::umask(022);
  // A file that cannot be examined gives 0777, so a missing file fails the comparison with 0600
  // instead of passing it.
  const auto mode = [](const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0777u;
  };
  auto db = create(QStringLiteral("new.cwd"));
  const QString path = tempPath(QStringLiteral("new.cwd"));
  EXPECT_EQ(mode(path), 0600u);
  // The journal is there while the transaction has unwritten changes, so its mode must be read
  // after the insert and before the commit.
  db->BeginTransaction();
  db->SQLExecute(QStringLiteral("INSERT INTO Accounts (Name) VALUES ('x')"));
  ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("-journal")));
  EXPECT_EQ(mode(path + QStringLiteral("-journal")), 0600u);
  db->Commit();

  // The plaintext copy of an encrypted file, seen while the export writes it.
  ASSERT_TRUE(db->Encrypt(QStringLiteral("k")));
  unsigned copyMode = 0;
  QString copyName;
  // Encrypt calls the step while the copy lies beside the data file, which is the one moment to
  // see its mode. The copy is found by ".rekey-" in its name, and hidden files are listed too.
  // Returning true lets the change of key go on.
  ASSERT_TRUE(db->Encrypt(QString(), [&](SQLiteDatabase&, const QString&) {
    for (const QFileInfo& f : QDir(temp->path()).entryInfoList(QDir::Files | QDir::Hidden))
      if (f.fileName().contains(QStringLiteral(".rekey-"))) {
        copyName = f.fileName();
        copyMode = mode(f.absoluteFilePath());
      }
    return true;
  }));
  // Without this check, a copy under another name would show up only as a mode of 0, which says
  // nothing about the cause.
  EXPECT_FALSE(copyName.isEmpty());
  EXPECT_EQ(copyMode, 0600u);
  ::umask(previousMask);
}

// SQLite's file layer as the program set it up, with the mode of each super-journal it opens
// noted, for as long as one lives.
struct SuperJournalModes {
  SuperJournalModes() {
    // Takes whatever layer is the default at this moment, so the object has to be made after the
    // program has set up its own.
    base = sqlite3_vfs_find(nullptr);
    // A copy of the default layer, so apart from xOpen its calls go to the same functions as
    // before.
    watching = *base;
    watching.zName = "cw-test-super-journals";
    watching.pAppData = this;
    // The function must be a plain C pointer, so the lambda captures nothing and finds its object
    // through pAppData.
    watching.xOpen = [](sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                        int* out) {
      auto* self = static_cast<SuperJournalModes*>(vfs->pAppData);
      // The base layer is handed itself and not the copy, because the copy's pAppData now points
      // to this object and no longer to the base's own data.
      const int rc = self->base->xOpen(self->base, name, file, flags, out);
      struct stat st {};
      // The mode is read right at the opening, since SQLite deletes the super-journal during the
      // commit. The flag is tested before stat because SQLite passes a null name for some
      // temporary files.
      if (rc == SQLITE_OK && (flags & SQLITE_OPEN_SUPER_JOURNAL) && ::stat(name, &st) == 0)
        self->modes << (st.st_mode & 0777);
      return rc;
    };
    // The 1 makes this layer the default, so databases opened from here on go through it; those
    // already open keep theirs.
    sqlite3_vfs_register(&watching, 1);
  }
  ~SuperJournalModes() {
    // The base becomes the default again before the copy is taken off the list. SQLite holds a
    // pointer to the copy, which ends with this object, so databases opened through it must be
    // closed by then.
    sqlite3_vfs_register(base, 1);
    sqlite3_vfs_unregister(&watching);
  }
  sqlite3_vfs* base = nullptr;
  sqlite3_vfs watching{};
  QList<unsigned> modes;
};

// A commit over the data file and an attached one writes a super-journal beside the data file:
// the user's only, as the file and its journal are.
TEST_F(SQLiteDatabaseTest, theSuperJournalOfACommitOverTwoFilesIsPrivate) {
  const mode_t previousMask = ::umask(022);
  auto other = create(QStringLiteral("other.cwd"));
  other->Close();
  // The place matters: the first database is made before it, so the program's file layer is in
  // place to be copied, and the second after it, so its files are opened through the watching
  // layer. Being declared before db, it also outlives it.
  SuperJournalModes watched;
  auto db = create(QStringLiteral("main.cwd"));
  ASSERT_TRUE(db->AttachDatabase(tempPath(QStringLiteral("other.cwd")), QStringLiteral("o"), {}));
  // Both files are changed in one transaction. That makes SQLite write a super-journal, which ties
  // the two commits together; a change to one file alone would need none and leave the list empty.
  db->BeginTransaction();
  db->SQLExecute(QStringLiteral("INSERT INTO Accounts (Name) VALUES ('here')"));
  db->SQLExecute(QStringLiteral("INSERT INTO o.Accounts (Name) VALUES ('there')"));
  db->Commit();
  EXPECT_FALSE(db->Error()) << db->ErrorMessage().toStdString();
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT Name FROM o.Accounts")).toString(), "there");
  db->Close();
  // Exactly one entry is expected, so the test also fails if no super-journal was written or if
  // there was a second one.
  EXPECT_EQ(watched.modes, QList<unsigned>{0600u});
  ::umask(previousMask);
}

TEST_F(SQLiteDatabaseTest, aStepOnTheExportedCopyChangesOnlyTheCopyAndCanStopTheReKey) {
  auto db = create(QStringLiteral("steps.cwd"), QStringLiteral("k"));
  db->SQLExecute(QStringLiteral("INSERT INTO Accounts (Name) VALUES ('kept')"));
  // The alias is the name under which the copy is attached, so the step can change it by SQL.
  // Returning false stops the change: the key, the rows of the file and the folder must be as they
  // were, although the copy had already been altered.
  EXPECT_FALSE(db->Encrypt(QString(), [](SQLiteDatabase& d, const QString& alias) {
    d.SQLExecute(QStringLiteral("UPDATE %1.Accounts SET Name = 'copy'").arg(alias));
    return false;
  }));
  EXPECT_EQ(db->EncryptionKey(), QStringLiteral("k"));
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT Name FROM Accounts")).toString(),
            QStringLiteral("kept"));
  // Hidden files are listed as well, so a copy left behind under a name with a leading dot would
  // be found.
  EXPECT_EQ(QDir(temp->path()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("steps.cwd")});

  ASSERT_TRUE(db->Encrypt(QString(), [](SQLiteDatabase& d, const QString& alias) {
    d.SQLExecute(QStringLiteral("UPDATE %1.Accounts SET Name = 'copy'").arg(alias));
    // The step reports its own failure through its result. Here it succeeds, the copy takes the
    // file's place, and the changed name is what the same db object reads afterwards.
    return !d.Error();
  }));
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT Name FROM Accounts")).toString(),
            QStringLiteral("copy"));
}

TEST_F(SQLiteDatabaseTest, aProcessThatMayHoldAKeyDumpsNoCore) {
  SQLiteDatabase db;
  // The flag belongs to the whole process and not to this object, and 0 means that the kernel
  // writes no core dump for it. The object has neither a file nor a key yet, so the flag does not
  // wait for one.
  EXPECT_EQ(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
}

TEST_F(SQLiteDatabaseTest, privateFoldersAreMadeWithTheirParentsAndExistingOnesKeptAsTheyAre) {
  const mode_t previousMask = ::umask(022);
  const QString shared = tempPath(QStringLiteral("shared"));
  ASSERT_TRUE(QDir().mkpath(shared));
  // Others get access to the existing folder by hand, so the check further down would notice if
  // the call had narrowed it.
  QFile::setPermissions(shared, QFile::permissions(shared) | QFile::ReadOther | QFile::ExeOther);
  const QString deep = shared + QStringLiteral("/a/b");
  // Both a and b are missing. Each must come out as 0700, while a plain mkdir under the mask of
  // 022 would give 0755, and a parent made along the way is easily forgotten.
  ASSERT_TRUE(Platform::makePrivateFolders(deep));
  for (const QString& folder : {shared + QStringLiteral("/a"), deep}) {
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder.toStdString();
  }
  EXPECT_TRUE(QFile::permissions(shared) & QFile::ReadOther);
  // A second call finds all the folders there and must still report success.
  EXPECT_TRUE(Platform::makePrivateFolders(deep));
  ::umask(previousMask);
}

TEST_F(SQLiteDatabaseTest, encryptRefusesWhileATransactionIsOpenAndKeepsTheKey) {
  auto db = create(QStringLiteral("a.cwd"), QStringLiteral("old"));
  db->BeginTransaction();
  // The refusal must leave two things alone: the key that the object holds and the one the file is
  // encrypted with. The second is tried by a fresh connection once the transaction is over.
  EXPECT_FALSE(db->Encrypt(QStringLiteral("new")));
  EXPECT_EQ(db->EncryptionKey(), QStringLiteral("old"));
  db->Rollback();
  EXPECT_TRUE(connects(tempPath(QStringLiteral("a.cwd")), QStringLiteral("old")));
}

TEST_F(SQLiteDatabaseTest, attachWithItsOwnKeyAndRefuseAWrongOne) {
  auto main = create(QStringLiteral("main.cwd"), QStringLiteral("m"));
  auto other = create(QStringLiteral("other.cwd"), QStringLiteral("o"));
  other->SQLExecute(QStringLiteral("INSERT INTO Accounts (Name) VALUES ('there')"));
  other->Close();
  auto plain = create(QStringLiteral("plain.cwd"));
  plain->Close();

  // The wrong key comes first on purpose: the next attach uses the same alias, so a failed attempt
  // must not leave the name taken.
  EXPECT_FALSE(main->AttachDatabase(tempPath(QStringLiteral("other.cwd")), QStringLiteral("x"),
                                    QStringLiteral("bad")));
  ASSERT_TRUE(main->AttachDatabase(tempPath(QStringLiteral("other.cwd")), QStringLiteral("x"),
                                   QStringLiteral("o")));
  EXPECT_EQ(main->SelectValue(QStringLiteral("SELECT Name FROM x.Accounts")).toString(),
            QStringLiteral("there"));
  EXPECT_TRUE(main->DetachDatabase(QStringLiteral("x")));
  // A plaintext file attaches to an encrypted one with an empty key.
  EXPECT_TRUE(
      main->AttachDatabase(tempPath(QStringLiteral("plain.cwd")), QStringLiteral("p"), QString()));
}

TEST_F(SQLiteDatabaseTest, keyLiteralsAreRedactedFromStatementTexts) {
  // Only the literal that belongs to a key is replaced, so the file name before KEY stays
  // readable. A doubled quote is part of the literal: 'abc''def' is hidden whole and does not end
  // after abc. The last row has "key" at the end of an ordinary value, which must not be taken for
  // the keyword.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"ATTACH DATABASE 'f.cwd' AS x KEY 'hunter2'", "ATTACH DATABASE 'f.cwd' AS x KEY '***'"},
      {"PRAGMA key = 'abc''def'", "PRAGMA key = '***'"},
      {"PRAGMA rekey='x'", "PRAGMA rekey='***'"},
      {"SELECT Name FROM Payees WHERE Name = 'Monkey'",
       "SELECT Name FROM Payees WHERE Name = 'Monkey'"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SQLiteDatabase::redactSecrets(QString::fromLatin1(c.in)), QString::fromLatin1(c.out));
}

TEST_F(SQLiteDatabaseTest, aRecordSetOutlivingItsDatabaseFailsCleanly) {
  auto db = create(QStringLiteral("a.cwd"));
  db->SQLExecute(QStringLiteral("INSERT INTO Accounts (Name) VALUES ('x')"));
  auto rs = db->SQLSelect(QStringLiteral("SELECT Name FROM Accounts"));
  // The database goes while the record set is still held. The rows it has read stay readable, but
  // it can no longer write, so Edit must notice that its database is gone.
  db.reset();
  rs->Edit();  // no database any more: nothing happens
  EXPECT_EQ(rs->Field(QStringLiteral("Name")).StringValue(), QStringLiteral("x"));
}

// The same texts run again and again, as a run of recorded entries runs them: each run sees its
// own values, also while another run of the same text is still stepping.
TEST_F(SQLiteDatabaseTest, aTextRunAgainSeesItsOwnValuesAlsoWhileTheSameTextIsStillStepping) {
  auto db = create(QStringLiteral("a.cwd"));
  const QString insert = QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES (?, ?)");
  db->SQLExecute(insert, {QStringLiteral("one"), 1});
  db->SQLExecute(insert, {QStringLiteral("two"), 2});
  // Fewer values than marks: the missing one is NULL, never the last run's value.
  db->SQLExecute(insert, {QStringLiteral("three")});
  ASSERT_FALSE(db->Error()) << db->ErrorMessage().toStdString();
  // IS matches NULL with NULL, where = would find nothing. Binding an empty QVariant therefore
  // finds "three", whose Type was left unbound in the insert.
  const QString byType = QStringLiteral("SELECT Name FROM Accounts WHERE Type IS ? ORDER BY ID");
  EXPECT_EQ(db->SelectValue(byType, {2}).toString(), QStringLiteral("two"));
  EXPECT_EQ(db->SelectValue(byType, {QVariant()}).toString(), QStringLiteral("three"));

  const QString all = QStringLiteral("SELECT ID, Name FROM Accounts ORDER BY ID");
  QStringList seen;
  // The outer run steps over three rows, and each step runs the same text twice more, once as a
  // record set and once by SQLStep. If they shared one statement, the inner run would reset the
  // outer one, and it would start again or end early.
  ASSERT_TRUE(db->SQLStep(all, {}, [&](sqlite3_stmt*) {
    // The text the outer loop is stepping, run whole inside it.
    auto inner = db->SQLSelect(all);
    ASSERT_NE(inner, nullptr);
    seen << QString::number(inner->RecordCount());
    bool stepped = db->SQLStep(all, {}, [&](sqlite3_stmt*) {});
    EXPECT_TRUE(stepped);
  }));
  // One entry for each outer row, and each inner run saw all three rows.
  EXPECT_EQ(seen, QStringList({QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3")}));
  // An error leaves the text usable.
  db->SQLExecute(QStringLiteral("INSERT INTO Accounts (ID, Name) VALUES (?, ?)"),
                 {1, QStringLiteral("taken")});
  // ID 1 is taken, so the insert breaks the primary key. The same text with ID 9 must then work,
  // which it would not if the failed statement were kept without a reset.
  EXPECT_TRUE(db->Error());
  db->SQLExecute(QStringLiteral("INSERT INTO Accounts (ID, Name) VALUES (?, ?)"),
                 {9, QStringLiteral("nine")});
  EXPECT_FALSE(db->Error());
  // The three rows from the start and "nine"; the refused insert added none.
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT count(*) FROM Accounts")).toInt(), 4);
}

// A query run before its table changed shape, by this connection or another, reads the table
// as it is now; a read run before holds no lock that would stop another connection's write.
TEST_F(SQLiteDatabaseTest, aQueryRunAgainAfterItsTableChangedReadsTheTableAsItIsNow) {
  auto db = create(QStringLiteral("a.cwd"));
  db->SQLExecute(QStringLiteral("INSERT INTO Accounts (Name) VALUES ('x')"));
  const QString star = QStringLiteral("SELECT * FROM Accounts");
  ASSERT_EQ(db->SQLSelect(star)->FieldCount(), 6);
  // First the simple case, a change by the same connection: the repeated text must now give 7
  // columns and not the 6 of its first run.
  db->SQLExecute(QStringLiteral("ALTER TABLE Accounts ADD COLUMN Notes VARCHAR"));
  auto rs = db->SQLSelect(star);
  ASSERT_NE(rs, nullptr);
  EXPECT_EQ(rs->FieldCount(), 7);
  EXPECT_TRUE(rs->HasColumn(QStringLiteral("Notes")));

  SQLiteDatabase other;
  other.setDatabaseFile(tempPath(QStringLiteral("a.cwd")));
  ASSERT_TRUE(other.Connect());
  // Dropping the table needs the write lock on the file. A read by db that was never finished
  // would still hold its shared lock and make this fail, which the error check below would show.
  other.SQLExecute(QStringLiteral("DROP TABLE Accounts"));
  other.SQLExecute(QStringLiteral("CREATE TABLE Accounts (ID INTEGER PRIMARY KEY, Label TEXT)"));
  other.SQLExecute(QStringLiteral("INSERT INTO Accounts (Label) VALUES ('new')"));
  ASSERT_FALSE(other.Error()) << other.ErrorMessage().toStdString();
  rs = db->SQLSelect(star);
  ASSERT_NE(rs, nullptr) << db->ErrorMessage().toStdString();
  // The new table shares only ID with the old one, so names kept from the earlier run would show
  // at once.
  EXPECT_EQ(rs->ColumnNames(), QStringList({QStringLiteral("ID"), QStringLiteral("Label")}));
  EXPECT_EQ(rs->Field(QStringLiteral("Label")).StringValue(), QStringLiteral("new"));
  // The edit goes through the table as it is now.
  rs->Edit();
  rs->Field(QStringLiteral("Label")).setStringValue(QStringLiteral("edited"));
  rs->Update();
  EXPECT_FALSE(db->Error()) << db->ErrorMessage().toStdString();
  // Read through the other connection, so the edit must have reached the file and not only db's
  // own view of it.
  EXPECT_EQ(other.SelectValue(QStringLiteral("SELECT Label FROM Accounts")).toString(),
            QStringLiteral("edited"));
  db->Close();
  // Statements belong to the connection that prepared them, so the query has to work on the new
  // one without anything kept from before.
  EXPECT_TRUE(db->Connect());
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT Label FROM Accounts")).toString(),
            QStringLiteral("edited"));
}

// The stamp's statement is kept with the connection: it still sees each later change, by this
// connection (its count) or another's commit (the version), in and out of a transaction, after
// a schema change and after the connection is opened again.
TEST_F(SQLiteDatabaseTest, theChangeStampMovesWithEveryLaterChangeAndStandsOtherwise) {
  auto db = create(QStringLiteral("a.cwd"));
  SQLiteDatabase other;
  other.setDatabaseFile(db->DatabaseFile());
  ASSERT_TRUE(other.Connect());
  const auto insert = [](SQLiteDatabase& on) {
    on.SQLExecute(QStringLiteral("INSERT INTO Accounts (Name) VALUES ('x')"));
    ASSERT_FALSE(on.Error()) << on.ErrorMessage().toStdString();
  };
  auto stamp = db->ChangeStamp();
  // A version below 0 stands for no stamp, as the closed database shows further down, so a real
  // one is made sure of before any comparison.
  ASSERT_GE(stamp.second, 0);
  // Taking the stamp is itself no change: two readings in a row must be equal.
  EXPECT_EQ(db->ChangeStamp(), stamp);
  struct Step {
    const char* what;
    std::function<void()> change;
    // Both parts are checked at each step, the one that must move and the one that must stand
    // still.
    bool ownCount, version;  // which part moves
  };
  // An insert by this connection moves its count at once, also inside an open transaction, and
  // another's commit moves the version alone. This connection's commit and its CREATE TABLE move
  // neither. The steps depend on their order: the third leaves its transaction open for the fourth
  // to commit.
  const std::vector<Step> steps = {
      {"own insert", [&] { insert(*db); }, true, false},
      {"other's commit", [&] { insert(other); }, false, true},
      {"own insert in a transaction",
       [&] {
         db->BeginTransaction();
         insert(*db);
       },
       true, false},
      {"own commit", [&] { db->Commit(); }, false, false},
      {"schema change", [&] { db->SQLExecute(QStringLiteral("CREATE TABLE T (A)")); }, false,
       false},
      {"other's commit after it", [&] { insert(other); }, false, true},
  };
  for (const Step& s : steps) {
    s.change();
    const auto now = db->ChangeStamp();
    EXPECT_EQ(now.first != stamp.first, s.ownCount) << s.what;
    EXPECT_EQ(now.second != stamp.second, s.version) << s.what;
    EXPECT_EQ(db->ChangeStamp(), now) << s.what;
    // Each step is compared with the stamp just before it and not with the first one, so an
    // earlier move cannot hide that a later one is missing.
    stamp = now;
  }
  db->Close();
  // A closed database gives -1 for both parts, which no stamp of an open one can equal, as its
  // version is at least 0.
  EXPECT_EQ(db->ChangeStamp(), std::make_pair(qint64(-1), qint64(-1)));
  ASSERT_TRUE(db->Connect());
  // The stamp is taken afresh after opening again, and only later changes are measured against it;
  // the test compares nothing across the two connections.
  stamp = db->ChangeStamp();
  ASSERT_GE(stamp.second, 0);
  insert(other);
  EXPECT_NE(db->ChangeStamp().second, stamp.second);
}

}  // namespace
