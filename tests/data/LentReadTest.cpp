// One read over lent connections: when it lends and how many, the ranges its parts read, a lent
// read that fails while the main connection works, and sums that parts join exactly.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <thread>

#include "DataTestSupport.h"
#include "data/LentRead.h"
#include "data/ParallelReads.h"

namespace {

using Data::IdRange;
using Data::IdSpan;
using Data::LentRead;
using DataTest::insertRow;

class LentReadTest : public DataTest::DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    db = makeSchemaFile(QStringLiteral("l.cwd"));
  }
  std::unique_ptr<Data::CWDatabase> db;
};

TEST_F(LentReadTest, lendsWhatIsAskedOrWhatPaysOnlyOnTheMainThread) {
  const int most = 3;
  const int threads = Data::ParallelReads::threads(most);
  const auto lent = [&](int wanted) { return LentRead(*db, wanted, Data::Lending{most}).size(); };
  insertRow(*db, "Transactions", {{"ID", 1}});
  EXPECT_EQ(lent(0), 0);
  EXPECT_EQ(lent(2), 2);
  // Asked to judge: transactions spanning fewer ids than kLendFrom are read on one connection.
  insertRow(*db, "Transactions", {{"ID", LentRead::kLendFrom - 1}});
  EXPECT_FALSE(LentRead::pays(*db));
  EXPECT_EQ(lent(LentRead::kAsPays), 0);
  insertRow(*db, "Transactions", {{"ID", LentRead::kLendFrom}});
  EXPECT_TRUE(LentRead::pays(*db));
  EXPECT_EQ(lent(LentRead::kAsPays), threads);
  // Inside a transaction only the main connection sees its changes.
  db->BeginTransaction();
  EXPECT_EQ(lent(2), 0);
  db->Rollback();
  // Off the main thread nothing is lent, however many are asked for.
  int offMain = -1;
  std::thread([&] { offMain = lent(2); }).join();
  EXPECT_EQ(offMain, 0);
}

TEST_F(LentReadTest, theRegistersFillLendsOneBelowItsThresholdAndElseTwo) {
  const Data::Lending fill = LentRead::kRegisterFill;
  EXPECT_EQ(LentRead::connectionsFor(fill, 0), 1);
  EXPECT_EQ(LentRead::connectionsFor(fill, 65535), 1);
  EXPECT_EQ(LentRead::connectionsFor(fill, 65536), Data::ParallelReads::threads(2));
  // Without a threshold the policy's most from the first row.
  EXPECT_EQ(LentRead::connectionsFor(LentRead::kAccountHistory, 1),
            Data::ParallelReads::threads(7));
}

TEST_F(LentReadTest, aLentReadThatFailsIsReadAgainOnTheMainConnectionWhichWorks) {
  insertRow(*db, "Accounts", {{"Name", "One"}});
  // Only the main connection has the table: every lent read of it fails.
  db->SQLExecuteSafe(QStringLiteral("CREATE TEMP TABLE Scratch (N INTEGER)"), Data::CommitFlag::No);
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Scratch VALUES (7)"), Data::CommitFlag::No);
  const QString sql = QStringLiteral("SELECT N FROM Scratch");
  const auto readOn = [&](const Data::ReadConnection& c) {
    qint64 n = -1;
    c.step(sql, {}, [&](sqlite3_stmt* st) { n = sqlite3_column_int64(st, 0); });
    return n;
  };
  LentRead lent(*db, 3, Data::Lending{3});
  ASSERT_EQ(lent.size(), 3);
  std::atomic<int> ended{0};
  EXPECT_FALSE(lent.run([&](int, Data::CWDatabase& c) {
    ended++;
    readOn({c, true});
  }));
  EXPECT_EQ(ended.load(), 3);
  EXPECT_EQ(readOn({*db, false}), 7);
  // The lent failure was no failure of the file: nothing is shown.
  EXPECT_TRUE(host.errors.isEmpty());
  // The connections still read what they may.
  EXPECT_TRUE(lent.run([&](int, Data::CWDatabase& c) {
    EXPECT_EQ(c.SelectValue(QStringLiteral("SELECT count(*) FROM Accounts")).toLongLong(), 1);
  }));

  // On the main connection a failure is shown and raised.
  const Data::ReadConnection main{*db, false};
  EXPECT_THROW(main.select(QStringLiteral("SELECT * FROM Nothing")), Data::CWDatabaseException);
  EXPECT_EQ(host.errors.size(), 1);
}

TEST_F(LentReadTest, aPartsProgrammingErrorIsNoFailedReadAndReachesTheCaller) {
  LentRead lent(*db, 2, Data::Lending{2});
  ASSERT_EQ(lent.size(), 2);
  EXPECT_THROW(lent.run([](int i, Data::CWDatabase&) {
    if (i == 1) throw std::logic_error("a fault of the part");
  }),
               std::logic_error);
}

TEST_F(LentReadTest, rangesOfASpanHoldEveryIdOnce) {
  using R = std::vector<IdRange>;
  const qint64 most = std::numeric_limits<qint64>::max();
  const struct {
    IdSpan span;
    int parts;
    R ranges;
  } cases[] = {
      {{1, 100}, 4, {{{}, 26}, {26, 51}, {51, 76}, {76, {}}}},
      {{1, 100}, 1, {{}}},
      {{5, 5}, 2, {{{}, 5}, {5, {}}}},
      // No rows: the first reads the table, the others nothing.
      {{0, -1}, 3, {{}, {0, 0}, {0, 0}}},
      {{most - 1, most}, 2, {{{}, most}, {most, {}}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.span.ranges(c.parts), c.ranges) << c.span.low << ".." << c.span.high;
  EXPECT_EQ((IdSpan{std::numeric_limits<qint64>::min(), most}).ids(), most);
  EXPECT_EQ((IdSpan{3, 2}).ids(), 0);

  QVariantList params{QStringLiteral("kept")};
  EXPECT_EQ((IdRange{4, 9}).sql(QStringLiteral("t.ID"), params),
            QStringLiteral(" AND t.ID >= ? AND t.ID < ?"));
  EXPECT_EQ((IdRange{{}, 9}).sql(QStringLiteral("ID"), params), QStringLiteral(" AND ID < ?"));
  EXPECT_EQ((IdRange{}).sql(QStringLiteral("ID"), params), QString());
  EXPECT_EQ(params, (QVariantList{QStringLiteral("kept"), 4, 9, 9}));

  // A span read on the table itself; none on an empty one.
  const Data::ReadConnection main{*db, false};
  EXPECT_TRUE(main.span(QStringLiteral("Splits")).empty());
  insertRow(*db, "Splits", {{"ID", 12}});
  insertRow(*db, "Splits", {{"ID", 40}});
  const IdSpan lines = main.span(QStringLiteral("Splits"));
  EXPECT_EQ(lines.low, 12);
  EXPECT_EQ(lines.high, 40);
}

TEST_F(LentReadTest, exactSumsReadInPartsJoinToTheWholeReadsSum) {
  const qint64 most = std::numeric_limits<qint64>::max();
  // Counts whose running sum passes the type's end in the table's order, and a NULL.
  db->SQLExecuteSafe(QStringLiteral("CREATE TEMP TABLE Counts (ID INTEGER PRIMARY KEY, N INTEGER)"),
                     Data::CommitFlag::No);
  for (const QVariant& count : QVariantList{most - 5, 10, QVariant(), -20, 7})
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Counts (N) VALUES (?)"), {count},
                       Data::CommitFlag::No);
  Data::addExactSum(*db);
  const auto sumOf = [&](const QString& where) {
    Platform::ExactSum sum;
    Data::ReadConnection{*db, false}.step(
        QStringLiteral("SELECT cw_exact_sum(N) FROM Counts") + where, {},
        [&](sqlite3_stmt* st) { sum = Data::exactSumOf(st, 0); });
    return sum;
  };
  const Platform::ExactSum whole = sumOf({});
  EXPECT_EQ(whole.total, __int128(most) - 8);
  EXPECT_FALSE(whole.exact());
  Platform::ExactSum parts = sumOf(QStringLiteral(" WHERE ID < 3"));
  parts.add(sumOf(QStringLiteral(" WHERE ID >= 3")));
  EXPECT_EQ(parts.total, whole.total);
  EXPECT_EQ(parts.size, whole.size);
  // Over no rows the sum is 0.
  EXPECT_EQ(sumOf(QStringLiteral(" WHERE ID > 99")).total, 0);
}

// Sums in SQL count each amount as the balances do: exact near the type's end, beyond it at
// the end.
TEST_F(LentReadTest, amountsCountInSqlAsTheCurrencyTypeCountsThem) {
  const qint64 most = std::numeric_limits<qint64>::max();
  Data::addExactSum(*db);
  struct Case {
    QVariant amount, count;
  };
  const Case cases[] = {
      {922'337'203'685'477.5, qint64(9'223'372'036'854'775'000)},
      {-922'337'203'685'477.0, qint64(-9'223'372'036'854'770'000)},
      {10.005, qint64(100'050)},
      {922'337'203'685'477.58, most},  // stored as .625, past the end
      {QVariant(), QVariant()},
  };
  for (const Case& c : cases) {
    QVariant count;
    Data::ReadConnection{*db, false}.step(
        QStringLiteral("SELECT cw_currency_count(?)"), {c.amount}, [&](sqlite3_stmt* st) {
          if (sqlite3_column_type(st, 0) != SQLITE_NULL)
            count = qint64(sqlite3_column_int64(st, 0));
        });
    EXPECT_EQ(count, c.count) << c.amount.toString().toStdString();
  }
}

}  // namespace
