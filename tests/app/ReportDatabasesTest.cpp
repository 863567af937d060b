// The staging database made anew at every start, and the fresh, keyed copy of the reference
// calendar.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "AppTestSupport.h"
#include "app/ReportDatabases.h"
#include "data/DataFiles.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace {

using namespace ReportDatabases;

// Prepares the two report databases in the log folder and opens them to check their tables, rows,
// key and file permissions. Both functions take a key and a Failure to fill, and give back a
// database object; the tests look at the Failure before they use it. A database object holds its
// file open, so it is reset before the file is prepared again or opened through another object.
class ReportDatabasesTest : public AppTest::AppFixture {
 protected:
  QString log() { return Data::GetLogFolder(); }
  QString bundle() { return App::BundleResourcesFolder(); }

  static QVariant value(Platform::SQLiteDatabase& db, const QString& sql) {
    return db.SelectValue(sql);
  }
};

TEST_F(ReportDatabasesTest, stagingComesBackEmptyWithItsFourteenTablesItsKeyAndOnlyForTheUser) {
  // A leftover of the previous run, rows and journal included.
  Failure failure;
  auto first = PrepareStagingDatabase(log(), DefaultKey(), &failure);
  ASSERT_FALSE(failure.failed()) << failure.message.toStdString();
  first->SQLExecute(
      QStringLiteral("INSERT INTO NetWorth VALUES ('Bank', 'Checking', 1.5, '1.50')"));
  // Closes the connection, so the second preparation finds a plain leftover file as a new start of
  // the program would.
  first.reset();
  // SQLite takes a file of this name for the database's rollback journal, so one left from the old
  // file must not stay beside the new one.
  writeFile(QDir(log()).filePath(StagingFileName() + QStringLiteral("-journal")), "stale");

  auto db = PrepareStagingDatabase(log(), DefaultKey(), &failure);
  ASSERT_FALSE(failure.failed()) << failure.message.toStdString();
  ASSERT_TRUE(db->IsConnected());
  EXPECT_FALSE(QFile::exists(QDir(log()).filePath(StagingFileName() + QStringLiteral("-journal"))));

  // Ordered by rowid, the tables come in the order they were created, and the list below expects
  // exactly that order.
  auto tables = db->SQLSelect(
      QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
  QStringList names;
  // A failed select gives a null set; the list then stays empty and the comparison fails instead
  // of the test crashing.
  for (; tables && !tables->AfterLastRow(); tables->MoveNext())
    names << tables->Field(QStringLiteral("name")).StringValue();
  EXPECT_EQ(names,
            (QStringList{"AccountDetail", "TransactionHistory", "CashFlowDetail", "CashFlowSummary",
                         "NetWorth", "Checks", "Accounts", "Invoice", "Holdings", "Statement",
                         "Budget", "Reminders", "Reconcile", "Comparison"}));
  // Copies of the file's rows: readable by the user only.
  EXPECT_EQ(QFile::permissions(db->DatabaseFile()) &
                (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
            QFile::Permissions());
  // The row put into NetWorth by the first run must be gone, and the new tables start without any.
  for (const QString& t : names)
    EXPECT_EQ(value(*db, QStringLiteral("SELECT count(*) FROM ") + t).toInt(), 0)
        << t.toStdString();
  EXPECT_EQ(
      value(*db, QStringLiteral("SELECT count(*) FROM pragma_table_info('Comparison')")).toInt(),
      39);
  // The column is spelled here as the table has it. Any other spelling finds no row and gives an
  // empty type.
  EXPECT_EQ(
      value(*db, QStringLiteral(
                     "SELECT type FROM pragma_table_info('Checks') WHERE name = 'BottomMargine'"))
          .toString(),
      "TEXT");
  EXPECT_EQ(value(*db, QStringLiteral(
                           "SELECT type FROM pragma_table_info('NetWorth') WHERE name = 'Balance'"))
                .toString(),
            "float");

  // No table has a key: a reconciliation lists a transfer between an account and its
  // sub-account once on each side, under one tag, and both rows are printed.
  db->SQLExecute(QStringLiteral("INSERT INTO Reconcile (TransactionID) VALUES ('7'), ('7')"));
  EXPECT_FALSE(db->Error());
  db->SQLExecute(QStringLiteral("INSERT INTO AccountDetail (TransactionID) VALUES ('7'), ('7')"));
  EXPECT_FALSE(db->Error());

  Platform::SQLiteDatabase withoutKey;
  withoutKey.setDatabaseFile(db->DatabaseFile());
  // Opening without a key must fail, which shows that the file was really written encrypted.
  EXPECT_FALSE(withoutKey.Connect());
}

TEST_F(ReportDatabasesTest, referenceIsAFreshCopyOfTheBundlesCalendar) {
  // A copy the user write-protected and altered.
  const QString target = QDir(log()).filePath(ReferenceFileName());
  writeFile(target, "altered");
  // Read-only even for its owner, so writing into the file as it stands would fail: the
  // preparation has to get past the protection to replace it.
  QFile::setPermissions(target, QFile::ReadOwner);

  Failure failure;
  auto db = PrepareReferenceDatabase(bundle(), log(), DefaultKey(), &failure);
  ASSERT_FALSE(failure.failed()) << failure.message.toStdString();
  ASSERT_TRUE(db->IsConnected());
  // daysTo gives the distance between the dates, so one is added to count both ends. From 1900 to
  // 2199 that is 300 x 365 days and 73 leap days, 109573 in all.
  const qint64 days = FirstCalendarDate().daysTo(LastCalendarDate()) + 1;
  EXPECT_EQ(value(*db, QStringLiteral("SELECT count(*) FROM Calendar")).toLongLong(), days);
  // The dates are ISO text, which sorts in date order, so min and max work on it directly.
  EXPECT_EQ(value(*db, QStringLiteral("SELECT min(DateValue) FROM Calendar")).toString(),
            "1900-01-01");
  EXPECT_EQ(value(*db, QStringLiteral("SELECT max(DateValue) FROM Calendar")).toString(),
            "2199-12-31");

  // Days of the week run from 1 for Sunday to 7 for Saturday. The instance is (day - 1) / 7 + 1 in
  // whole numbers: the 24th gives 23 / 7 + 1 = 4. It is the last one when a week later falls
  // outside the month: 22 February 2025 is, since 29 is past 28, while 24 March is not, since the
  // 31st is still in March.
  struct Day {
    const char* date;
    int dayOfWeek, instance, lastInstance, lastDayOfMonth;
  };
  const Day cases[] = {
      {"1900-01-01", 2, 1, 0, 0},  // a Monday
      {"2025-03-31", 2, 5, 1, 1},  // the fifth and last Monday, the month's last day
      {"2025-03-24", 2, 4, 0, 0},  // the fourth Monday, not the last
      {"2024-02-29", 5, 5, 1, 1},  // leap day, a Thursday
      {"2025-02-22", 7, 4, 1, 0},  // the last Saturday of February, not its last day
      {"2025-06-01", 1, 1, 0, 0},  // a Sunday
  };
  for (const Day& d : cases) {
    auto rs = db->SQLSelect(QStringLiteral("SELECT * FROM Calendar WHERE DateValue = ?"),
                            {QString::fromLatin1(d.date)});
    // Ends the test at a missing date, since there would be no row to read the fields from.
    ASSERT_TRUE(rs && !rs->AfterLastRow()) << d.date;
    const QDate date = QDate::fromString(QString::fromLatin1(d.date), Qt::ISODate);
    EXPECT_EQ(rs->Field("Year").IntegerValue(), date.year()) << d.date;
    EXPECT_EQ(rs->Field("Month").IntegerValue(), date.month()) << d.date;
    EXPECT_EQ(rs->Field("Day").IntegerValue(), date.day()) << d.date;
    EXPECT_EQ(rs->Field("DayOfWeek").IntegerValue(), d.dayOfWeek) << d.date;
    EXPECT_EQ(rs->Field("Instance").IntegerValue(), d.instance) << d.date;
    EXPECT_EQ(rs->Field("LastInstance").IntegerValue(), d.lastInstance) << d.date;
    EXPECT_EQ(rs->Field("LastDayOfMonth").IntegerValue(), d.lastDayOfMonth) << d.date;
  }
  // The flags answer comparisons with 1.
  EXPECT_EQ(
      value(*db, QStringLiteral(
                     "SELECT count(*) FROM Calendar WHERE Year = 2025 AND LastDayOfMonth = 1"))
          .toInt(),
      12);

  // The copy is read only.
  db->SQLExecute(QStringLiteral("DELETE FROM Calendar"));
  // The delete has to fail although the connection was opened with the right key.
  EXPECT_TRUE(db->Error());
  EXPECT_TRUE(CalendarCovers(QDate(2199, 12, 31)));
  // The range takes in both end dates, so the first day outside it is tried on either side.
  EXPECT_FALSE(CalendarCovers(QDate(2200, 1, 1)));
  EXPECT_FALSE(CalendarCovers(QDate(1899, 12, 31)));
}

TEST_F(ReportDatabasesTest, aKeyOtherThanTheBuiltInOneReKeysTheFreshCopy) {
  const QString key = QStringLiteral("deployment key");
  Failure failure;
  auto db = PrepareReferenceDatabase(bundle(), log(), key, &failure);
  ASSERT_FALSE(failure.failed()) << failure.message.toStdString();
  EXPECT_TRUE(db->IsConnected());
  // Lets go of the file before it is opened again with other keys.
  db.reset();
  Platform::SQLiteDatabase check;
  check.setDatabaseFile(QDir(log()).filePath(ReferenceFileName()));
  check.setEncryptionKey(DefaultKey());
  // The fresh copy must no longer open with the built-in key. Were this left out, a preparation
  // that ignored the given key would be harder to tell apart.
  EXPECT_FALSE(check.Connect());
  check.setEncryptionKey(key);
  EXPECT_TRUE(check.Connect());
}

TEST_F(ReportDatabasesTest, aMissingBundleCopyIsOneErrorNamingTheDatabase) {
  Failure failure;
  // Only the source folder is missing; the log folder is good, so the failure can come only from
  // the bundle's side.
  auto db = PrepareReferenceDatabase(tempPath("nowhere"), log(), DefaultKey(), &failure);
  ASSERT_TRUE(failure.failed());
  EXPECT_TRUE(failure.message.contains(QStringLiteral("reference database Reference.sqlite")))
      << failure.message.toStdString();
  // Even on failure an object comes back, only not connected. Callers must therefore ask the
  // Failure or IsConnected, not the pointer.
  ASSERT_TRUE(db);
  EXPECT_FALSE(db->IsConnected());
}

TEST_F(ReportDatabasesTest, theKeySettingOverridesTheBuiltInKey) {
  EXPECT_EQ(RunTimeKey(), DefaultKey());
  EXPECT_TRUE(DefaultKey().startsWith(QStringLiteral("x'")));
  writeFile(QDir(appDataFolder()).filePath(QStringLiteral("Advanced Prefs")),
            "ReportDatabaseKey=other\n");
  // The setting counts although the key was already asked for above: it is read at the call and
  // not kept from the first one.
  EXPECT_EQ(RunTimeKey(), QStringLiteral("other"));
}

}  // namespace
