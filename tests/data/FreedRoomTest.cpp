// The room a job over the file freed: the file's pages the job read into the connection's page
// cache go back once the program rests; a long read holds the cache small while it runs and
// lets its pages go at its end.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include "DataTestSupport.h"
#include "data/FreedRoom.h"

namespace {

class FreedRoomTest : public DataTest::DataFileTest {
 protected:
  static qint64 cacheUsed(Data::CWDatabase& db) {
    int used = 0, highest = 0;
    sqlite3_db_status(db.handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
    return used;
  }
  // A file of some hundred pages, all of them read into its connection's cache.
  std::shared_ptr<Data::CWDatabase> readFile(const QString& name) {
    std::shared_ptr<Data::CWDatabase> db = makeSchemaFile(name);
    db->SQLExecute(QStringLiteral("BEGIN"));
    for (int i = 0; i < 3000; ++i)
      db->SQLExecute(QStringLiteral("INSERT INTO Transactions (AccountID, Memo) VALUES (1, ?)"),
                     {QString(200, QLatin1Char('a' + i % 26))});
    db->SQLExecute(QStringLiteral("COMMIT"));
    db->SelectValue(QStringLiteral("SELECT count(*) FROM Transactions WHERE Memo LIKE '%z%'"));
    return db;
  }
};

TEST_F(FreedRoomTest, theFilesPagesGoBackOnceTheProgramRests) {
  const std::shared_ptr<Data::CWDatabase> db = readFile(QStringLiteral("f.cwd"));
  const qint64 read = cacheUsed(*db);
  ASSERT_GT(read, 300 * 1024);
  Data::GiveBackFreedRoomAtRest(db);
  EXPECT_EQ(cacheUsed(*db), read) << "given back before the program rested";
  bool gone = false;
  const QDeadlineTimer deadline(60000);
  while (!gone && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    gone = cacheUsed(*db) < read / 4;
  }
  EXPECT_TRUE(gone) << cacheUsed(*db) << " bytes of " << read << " still cached";
}

TEST_F(FreedRoomTest, aSmallPageCacheLetsGoOfThePagesBeyondItAndItsOwnAndGivesTheSizeBack) {
  const std::shared_ptr<Data::CWDatabase> db = readFile(QStringLiteral("s.cwd"));
  const auto size = [&] { return db->SelectValue(QStringLiteral("PRAGMA cache_size")).toLongLong(); };
  // The size as the program sets it, and as KiB (negative) as a report's connection sets it.
  for (const qint64 own : {qint64(2000000), qint64(-4000)}) {
    db->SQLExecute(QStringLiteral("PRAGMA cache_size = %1").arg(own));
    db->SelectValue(QStringLiteral("SELECT count(*) FROM Transactions WHERE Memo LIKE '%z%'"));
    ASSERT_GT(cacheUsed(*db), 300 * 1024);
    {
      const Data::SmallPageCache small(*db, 16);
      EXPECT_EQ(size(), 16);
      // Sixteen pages of 4 KiB and their headers.
      EXPECT_LE(cacheUsed(*db), 16 * 5 * 1024) << "kept beside the small cache";
      db->SelectValue(QStringLiteral("SELECT count(*) FROM Transactions WHERE Memo LIKE '%y%'"));
      EXPECT_LE(cacheUsed(*db), 16 * 5 * 1024) << "a read while it lives kept more";
    }
    EXPECT_EQ(size(), own);
    // What the read left in the small cache goes with it: one page and its header at most.
    EXPECT_LE(cacheUsed(*db), 5 * 1024) << "the read's pages stayed after it";
  }
}

}  // namespace
