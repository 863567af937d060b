// Connections lent for one read split over threads: they see the file as the main connection
// does, are lent only outside its transactions, follow the file when it closes or changes, and
// hand a part's failure back to the caller.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <latch>
#include <limits>
#include <set>
#include <stdexcept>
#include <thread>

#include "DataTestSupport.h"
#include "data/ParallelReads.h"

namespace {

using DataTest::insertRow;

class ParallelReadsTest : public DataTest::DataFileTest {
 protected:
  qint64 accounts(Data::CWDatabase& c) {
    return c.SelectValue(QStringLiteral("SELECT count(*) FROM Accounts")).toLongLong();
  }
};

TEST_F(ParallelReadsTest, partsReadWhatTheMainConnectionCommittedEachOnItsOwnThread) {
  auto db = makeSchemaFile(QStringLiteral("p.cwd"));
  insertRow(*db, "Accounts", {{"Name", "One"}});
  std::vector<qint64> seen(4, -1);
  std::set<std::thread::id> threads;
  std::mutex m;
  // Every part waits for the others, so they read side by side: a free thread takes a part
  // nobody has started, never two at once.
  std::latch together(4);
  {
    Data::ParallelReads reads(*db, 4);
    ASSERT_EQ(reads.size(), 4);
    reads.run([&](int i, Data::CWDatabase& c) {
      seen[size_t(i)] = accounts(c);
      {
        std::lock_guard lock(m);
        threads.insert(std::this_thread::get_id());
      }
      together.arrive_and_wait();
    });
  }
  EXPECT_EQ(seen, std::vector<qint64>(4, 1));
  EXPECT_EQ(threads.size(), 4u);

  // A later commit is seen by the next read; uncommitted changes lend nothing.
  insertRow(*db, "Accounts", {{"Name", "Two"}});
  {
    Data::ParallelReads reads(*db, 2);
    ASSERT_EQ(reads.size(), 2);
    EXPECT_EQ(accounts(reads.at(1)), 2);
    // Lent connections are not lent twice.
    EXPECT_TRUE(Data::ParallelReads(*db, 2).empty());
  }
  db->BeginTransaction();
  insertRow(*db, "Accounts", {{"Name", "Three"}});
  EXPECT_TRUE(Data::ParallelReads(*db, 2).empty());
  db->Rollback();
  EXPECT_EQ(Data::ParallelReads(*db, 1).size(), 1);
}

TEST_F(ParallelReadsTest, aConnectionComesBackWithTheCacheItWasOpenedWith) {
  auto db = makeSchemaFile(QStringLiteral("c.cwd"));
  const auto cacheOf = [](Data::CWDatabase& c) {
    return c.SelectValue(QStringLiteral("PRAGMA cache_size")).toLongLong();
  };
  qint64 opened = 0;
  {
    Data::ParallelReads reads(*db, 1);
    ASSERT_EQ(reads.size(), 1);
    opened = cacheOf(reads.at(0));
    reads.run(
        [](int, Data::CWDatabase& c) { c.SQLExecute(QStringLiteral("PRAGMA cache_size = 7")); });
  }
  Data::ParallelReads again(*db, 1);
  ASSERT_EQ(again.size(), 1);
  EXPECT_EQ(cacheOf(again.at(0)), opened);
}

TEST_F(ParallelReadsTest, evenRangesOfIdsCoverTheSpanWithoutOverflow) {
  using V = std::vector<qint64>;
  const qint64 most = std::numeric_limits<qint64>::max(),
               least = std::numeric_limits<qint64>::min();
  const struct {
    qint64 low, high;
    int parts;
    V cuts;
  } cases[] = {
      {1, 100, 4, {26, 51, 76}},
      {5, 5, 3, {5, 5}},
      {1, 3, 1, {}},
      {least, most, 2, {0}},
      {most - 3, most, 4, {most - 2, most - 1, most}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Data::ParallelReads::cuts(c.low, c.high, c.parts), c.cuts) << c.low << ".." << c.high;
}

TEST_F(ParallelReadsTest, aPartsFailureReachesTheCallerAfterEveryPartEnded) {
  auto db = makeSchemaFile(QStringLiteral("f.cwd"));
  Data::ParallelReads reads(*db, 3);
  ASSERT_EQ(reads.size(), 3);
  std::atomic<int> ended{0};
  EXPECT_THROW(reads.run([&](int i, Data::CWDatabase&) {
    ended++;
    if (i == 2) throw std::runtime_error("part failed");
  }),
               std::runtime_error);
  EXPECT_EQ(ended.load(), 3);
}

TEST_F(ParallelReadsTest, afterTheFileClosesOrChangesTheyReadTheFileNowOpen) {
  auto db = makeSchemaFile(QStringLiteral("a.cwd"));
  const QString first = db->DatabaseFile();
  insertRow(*db, "Accounts", {{"Name", "A"}});
  EXPECT_EQ(accounts(Data::ParallelReads(*db, 2).at(0)), 1);

  auto other = makeSchemaFile(QStringLiteral("b.cwd"));
  const QString second = other->DatabaseFile();
  other.reset();
  db->Close();
  db->setDatabaseFile(second);
  ASSERT_TRUE(db->Connect());
  EXPECT_EQ(accounts(Data::ParallelReads(*db, 2).at(1)), 0);

  // The file swapped under the same name while the connection was closed.
  db->Close();
  ASSERT_TRUE(QFile::remove(second));
  ASSERT_TRUE(QFile::copy(first, second));
  ASSERT_TRUE(db->Connect());
  EXPECT_EQ(accounts(Data::ParallelReads(*db, 2).at(1)), 1);
}

// A grouped read's sort held in memory takes a heap block a row, for which the parts' threads
// queue; a plain file's parts sort through a file, an encrypted file's write nothing out.
TEST_F(ParallelReadsTest, aPlainFilesPartsSortThroughAFileAnEncryptedFilesInMemory) {
  const auto store = [](Data::CWDatabase& c) {
    return c.SelectValue(QStringLiteral("PRAGMA temp_store")).toLongLong();
  };
  constexpr qint64 kFile = 1;
  auto plain = makeSchemaFile(QStringLiteral("s.cwd"));
  {
    Data::ParallelReads reads(*plain, 2);
    ASSERT_EQ(reads.size(), 2);
    EXPECT_EQ(store(reads.at(0)), kFile);
    EXPECT_EQ(store(reads.at(1)), kFile);
  }
  auto encrypted = makeSchemaFile(QStringLiteral("t.cwd"), QStringLiteral("key"));
  for (QDeadlineTimer deadline(120000); !deadline.hasExpired();) {
    Data::ParallelReads reads(*encrypted, 1);
    if (reads.empty()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    EXPECT_NE(store(reads.at(0)), kFile);
    EXPECT_EQ(store(reads.at(0)), store(*encrypted));
    return;
  }
  FAIL() << "the encrypted file's connections were never lent";
}

TEST_F(ParallelReadsTest, anEncryptedFilesConnectionsAreLentOnceOpenedAndFollowANewKey) {
  auto db = makeSchemaFile(QStringLiteral("e.cwd"), QStringLiteral("first key"));
  insertRow(*db, "Accounts", {{"Name", "A"}});
  const auto lentSoon = [&] {
    // Opened beside the caller: the first asks may lend none.
    for (QDeadlineTimer deadline(120000); !deadline.hasExpired();) {
      Data::ParallelReads reads(*db, 2);
      if (!reads.empty()) return accounts(reads.at(1));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return qint64(-1);
  };
  EXPECT_EQ(lentSoon(), 1);
  ASSERT_TRUE(db->Encrypt(QStringLiteral("second key")));
  insertRow(*db, "Accounts", {{"Name", "B"}});
  EXPECT_EQ(lentSoon(), 2);
}

}  // namespace
