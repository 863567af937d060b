// First Aid: which rows each check removes, that removals cascade through the later checks of
// the same run, the safety copy before the first removal, waiting for another job's open
// transaction, and a run that an error stops.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "DataTestSupport.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "data/FirstAid.h"
#include "platform/services/Clock.h"

using Data::FirstAid;

namespace {

// Each test starts on a new schema file, fa.cwd. The helpers put bare rows into it and return
// their ids, so a test can build exactly the broken references it needs and later compare the ids
// that are left. Test, helpers and First Aid share the one connection in db, which is why a test
// can play another job by opening a transaction on it.
class FirstAidTest : public DataTest::DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    db = makeSchemaFile(QStringLiteral("fa.cwd"));
  }
  // Table and column names go into the SQL text and the values are bound, one mark per column. Two
  // columns give "INSERT INTO Transactions (AccountID,TransactionDate) VALUES (?,?)". Columns and
  // values must therefore have the same length and order.
  qint64 insert(const QString& table, const QStringList& columns, const QVariantList& values) {
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
        values, Data::CommitFlag::No);
    // Has to be read straight after the insert, since the next insert on this connection replaces
    // it.
    return db->LastRowID();
  }
  qint64 account(int type = 0) {
    return insert(QStringLiteral("Accounts"), {QStringLiteral("Type")}, {type});
  }
  // The account is a QVariant so that a test can store NULL, 0 or an id that no row has. The
  // default date is a usable one, which leaves the account as the only reason for a removal.
  qint64 transaction(const QVariant& accountId,
                     const QVariant& date = QStringLiteral("2024-05-07")) {
    return insert(QStringLiteral("Transactions"),
                  {QStringLiteral("AccountID"), QStringLiteral("TransactionDate")},
                  {accountId, date});
  }
  qint64 reminder() {
    return insert(QStringLiteral("Reminders"), {QStringLiteral("Description")},
                  {QStringLiteral("r")});
  }
  // A split belongs to a transaction or to a reminder; the owner it does not have is passed as
  // QVariant() and stored as NULL.
  qint64 split(const QVariant& transactionId, const QVariant& reminderId) {
    return insert(QStringLiteral("Splits"),
                  {QStringLiteral("TransactionID"), QStringLiteral("ReminderID")},
                  {transactionId, reminderId});
  }
  // The arguments are transaction, reminder and split, with the tag last although its column comes
  // first. No test here adds a row to Tags for the default tag 1, so links that survive do so
  // without their tag existing.
  qint64 tagLink(const QVariant& t, const QVariant& r, const QVariant& s, const QVariant& tag = 1) {
    return insert(QStringLiteral("TransactionTags"),
                  {QStringLiteral("TagID"), QStringLiteral("TransactionID"),
                   QStringLiteral("ReminderID"), QStringLiteral("SplitID")},
                  {tag, t, r, s});
  }
  // Sorted by ID, so a test lists the expected survivors in the order in which it inserted them.
  QList<qint64> ids(const QString& table) {
    QList<qint64> out;
    auto rs = db->SQLSelectSafe(QStringLiteral("SELECT ID FROM %1 ORDER BY ID").arg(table));
    for (int i = 0; i < rs->RecordCount(); ++i) out << rs->at(i, 0).toLongLong();
    return out;
  }
  // A First Aid whose safety copy is a plain file copy, counted.
  std::unique_ptr<FirstAid> firstAid() {
    auto fa = std::make_unique<FirstAid>(*db);
    // The lambda holds this, so the First Aid must not outlive the fixture. An empty string is how
    // a backup maker reports failure. The counter rises before the copy is tried, so it counts
    // calls and not successes.
    fa->setBackupMaker([this](Data::CWDatabase& d) {
      ++backups;
      // QFile::copy does not overwrite, so each call gets its own name: safety-1.cwb, then
      // safety-2.cwb.
      const QString target = tempPath(QStringLiteral("safety-%1.cwb").arg(backups));
      return QFile::copy(d.DatabaseFile(), target) ? target : QString();
    });
    return fa;
  }
  std::unique_ptr<Data::CWDatabase> db;
  int backups = 0;
};

TEST_F(FirstAidTest, removesOrphansAndTheirDependentsInOneRun) {
  const qint64 acc = account();
  const qint64 category = account(10);
  const qint64 rem = reminder();

  // Of five transactions two stay. A category is a row of Accounts too (type 10 here), so pointing
  // at one counts as having an account. The accounts 0, NULL and 999 do not.
  const qint64 good = transaction(acc);
  const qint64 onCategory = transaction(category);
  const qint64 noAccount = transaction(0);
  const qint64 nullAccount = transaction(QVariant());
  const qint64 goneAccount = transaction(999);

  // Four of the six go: the split whose transaction the earlier check removed, the one with
  // neither owner, the one whose reminder 777 is missing although its transaction is good, and the
  // one with the negative transaction id.
  const qint64 splitOfGood = split(good, QVariant());
  const qint64 splitOfNoAccount = split(noAccount, QVariant());
  const qint64 splitOfReminder = split(QVariant(), rem);
  const qint64 splitOfNothing = split(QVariant(), 0);
  const qint64 splitGoneReminder = split(good, 777);
  const qint64 splitNegative = split(-3, QVariant());

  // Three of the six go. linkOfRemovedSplit shows the longest cascade: its transaction goes first,
  // then the split, then the link. A link with no owner at all stays, and so does one with the
  // unknown tag 4242: only a reference to a missing owner counts.
  const qint64 linkGood = tagLink(good, QVariant(), splitOfGood);
  const qint64 linkOfRemoved = tagLink(noAccount, QVariant(), QVariant());
  const qint64 linkOfRemovedSplit = tagLink(QVariant(), QVariant(), splitOfNoAccount);
  const qint64 linkNothing = tagLink(QVariant(), QVariant(), QVariant());
  const qint64 linkUnknownTag = tagLink(good, rem, QVariant(), 4242);
  const qint64 linkGoneReminder = tagLink(QVariant(), 555, QVariant());
  Q_UNUSED(nullAccount);
  Q_UNUSED(goneAccount);
  Q_UNUSED(splitOfNothing);
  Q_UNUSED(splitGoneReminder);
  Q_UNUSED(splitNegative);
  Q_UNUSED(linkOfRemoved);
  Q_UNUSED(linkOfRemovedSplit);
  Q_UNUSED(linkGoneReminder);

  auto fa = firstAid();
  fa->start();
  fa->runToEnd();

  EXPECT_EQ(fa->phase(), FirstAid::Phase::Finished);
  EXPECT_TRUE(fa->errorMessage().isEmpty());
  EXPECT_EQ(ids(QStringLiteral("Transactions")), (QList<qint64>{good, onCategory}));
  EXPECT_EQ(ids(QStringLiteral("Splits")), (QList<qint64>{splitOfGood, splitOfReminder}));
  EXPECT_EQ(ids(QStringLiteral("TransactionTags")),
            (QList<qint64>{linkGood, linkNothing, linkUnknownTag}));
  // Transactions, splits and tag links in the order of the checks, ten removals in all, covered by
  // a single safety copy.
  EXPECT_EQ(fa->mErrors, 3 + 4 + 3);
  EXPECT_EQ(backups, 1);
  EXPECT_FALSE(fa->backupFile().isEmpty());
  EXPECT_FALSE(db->InTransaction());
  EXPECT_TRUE(host.errors.isEmpty());

  // The copy was taken before anything was removed.
  Data::CWDatabase copy;
  copy.setDatabaseFile(fa->backupFile());
  ASSERT_TRUE(copy.Connect());
  EXPECT_EQ(copy.SelectValue(QStringLiteral("SELECT count(*) FROM Transactions")).toInt(), 5);

  // A second run finds nothing and copies nothing.
  fa->start();
  fa->runToEnd();
  EXPECT_EQ(fa->phase(), FirstAid::Phase::Finished);
  // Starting the same object again resets its count from 10 to 0 and clears the path of the
  // earlier copy.
  EXPECT_EQ(fa->mErrors, 0);
  EXPECT_EQ(backups, 1);
  EXPECT_TRUE(fa->backupFile().isEmpty());
}

// Year, month and day are expected at fixed places. Any character may separate them and a time may
// follow, but the digits must form a real calendar date. "24-5-7" has its digits in the wrong
// places, and " 2024-05-0" has ten characters but is shifted by one.
TEST_F(FirstAidTest, transactionDatesAreJudgedByTheirDigits) {
  struct Case {
    QVariant stored;
    bool usable;
  } cases[] = {
      {QStringLiteral("2024-05-07"), true},
      {QStringLiteral("2024/05/07"), true},
      {QStringLiteral("2024-05-07 10:30:00"), true},
      {QStringLiteral("2024x05y07"), true},
      {QStringLiteral("24-5-7"), false},
      {QStringLiteral("2024-ab-07"), false},
      {QStringLiteral("2024-02-30"), false},
      {QStringLiteral("2024-13-01"), false},
      {QStringLiteral("-024-05-07"), false},
      {QStringLiteral(" 2024-05-0"), false},
      {QString(), false},
      {QVariant(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toString().toStdString());
    EXPECT_EQ(FirstAid::IsUsableTransactionDate(c.stored), c.usable);
  }

  // The account exists for all three rows, so the two removals below can only come from the dates.
  const qint64 acc = account();
  const qint64 kept = transaction(acc, QStringLiteral("2024/05/07"));
  transaction(acc, QStringLiteral("24-5-7"));
  transaction(acc, QVariant());
  auto fa = firstAid();
  fa->start();
  fa->runToEnd();
  EXPECT_EQ(ids(QStringLiteral("Transactions")), QList<qint64>{kept});
  EXPECT_EQ(fa->mErrors, 2);
}

TEST_F(FirstAidTest, anEmptyFileIsCompactedAndNothingIsCopied) {
  auto fa = firstAid();
  fa->start();
  // The run counts as running from start() on, before any step has been taken.
  EXPECT_TRUE(fa->isRunning());
  fa->runToEnd();
  EXPECT_EQ(fa->phase(), FirstAid::Phase::Finished);
  EXPECT_EQ(fa->mErrors, 0);
  // The safety copy belongs to the first removal, so a run that removes nothing makes none.
  EXPECT_EQ(backups, 0);
}

TEST_F(FirstAidTest, slicesAdvanceStepByStepAndPublishProgress) {
  const qint64 acc = account();
  for (int i = 0; i < 5; ++i) transaction(acc);
  auto fa = firstAid();
  fa->start();
  int steps = 0;
  bool sawCheckProgress = false;
  // step() returns true while work is left. With a time of 0 each call does the least it can,
  // which makes the phases between calls visible.
  while (fa->step(0)) {
    ++steps;
    // Progress is examined once the check has counted a row; its maximum is then the five
    // transactions inserted above.
    if (fa->phase() == FirstAid::Phase::TransactionsWithoutAccount && fa->mProgress > 0) {
      sawCheckProgress = true;
      EXPECT_EQ(fa->mMax, 5);
      EXPECT_LE(fa->mProgress, fa->mMax);
    }
  }
  // Without this the expectations inside the loop could pass by never being reached.
  EXPECT_TRUE(sawCheckProgress);
  EXPECT_GT(steps, 10);  // one row per step with no time to spare
  EXPECT_EQ(fa->phase(), FirstAid::Phase::Finished);
  // Stepping a finished run again does nothing and still reports that no work is left.
  EXPECT_FALSE(fa->step(0));
}

TEST_F(FirstAidTest, waitsForAnotherJobsTransactionAndNeverCommitsIt) {
  // Inserted before the other job begins, so the rollback further down leaves this orphan in place
  // for First Aid to find.
  transaction(0);
  db->BeginTransactionSafe();
  insert(QStringLiteral("Tags"), {QStringLiteral("Name")}, {QStringLiteral("half-done import")});

  auto fa = firstAid();
  fa->start();
  // A waiting run still returns true, so its caller keeps calling; the slices pass without a copy
  // or a removal.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(fa->step(5));
  EXPECT_TRUE(fa->isWaiting());
  EXPECT_TRUE(db->InTransaction());
  EXPECT_EQ(backups, 0);

  // Ends the other job's transaction, which is what the run waits for. Only now may runToEnd() be
  // called, since the wait could not end inside it.
  db->RollbackTransactionSafe();
  fa->runToEnd();
  EXPECT_EQ(fa->phase(), FirstAid::Phase::Finished);
  EXPECT_EQ(fa->mErrors, 1);
  EXPECT_TRUE(ids(QStringLiteral("Tags")).isEmpty());  // the other job's work was not committed
}

TEST_F(FirstAidTest, aTransactionOpenedBetweenSlicesIsNeverJoinedOrCommitted) {
  transaction(0);
  auto fa = firstAid();
  // Here the run gets past its start with no transaction open, so looking for one only at the
  // start would not be enough: it has to look again in later slices.
  fa->start();
  while (fa->phase() != FirstAid::Phase::TransactionsWithoutAccount) ASSERT_TRUE(fa->step(0));
  // Another job begins its change while the run waits for its next slice.
  db->BeginTransactionSafe();
  insert(QStringLiteral("Tags"), {QStringLiteral("Name")}, {QStringLiteral("half-done import")});
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(fa->step(5));
  EXPECT_TRUE(db->InTransaction());
  // The orphan is still uncounted. Removing it now would have put the removal into the other job's
  // transaction, to be lost with its rollback.
  EXPECT_EQ(fa->mErrors, 0);
  EXPECT_EQ(backups, 0);

  db->RollbackTransactionSafe();
  fa->runToEnd();
  EXPECT_EQ(fa->phase(), FirstAid::Phase::Finished);
  EXPECT_EQ(fa->mErrors, 1);
  EXPECT_TRUE(ids(QStringLiteral("Tags")).isEmpty());
}

TEST_F(FirstAidTest, theDefaultSafetyCopyIsABackupInTheBackupFolder) {
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Hollenmark (ID) VALUES (1)"),
                     Data::CommitFlag::No);
  transaction(0);
  // The copy's name contains the time, so the clock is set to a known one. For fa.cwd it gives "fa
  // 2025-03-07 09.05.31.cwb", with padded numbers and dots in place of colons.
  Platform::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(9, 5, 31)));
  // No backup maker is set, so this run uses the built-in one.
  FirstAid fa(*db);
  fa.start();
  fa.runToEnd();
  ASSERT_EQ(fa.phase(), FirstAid::Phase::Finished) << fa.errorMessage().toStdString();
  EXPECT_EQ(fa.backupFile(),
            QDir(Data::GetBackupFolder()).filePath(QStringLiteral("fa 2025-03-07 09.05.31.cwb")));
  Data::CWDatabase copy;
  copy.setDatabaseFile(fa.backupFile());
  ASSERT_TRUE(copy.Connect());
  // The one transaction in the copy is the orphan that the run then removed from the file itself.
  EXPECT_EQ(copy.SelectValue(QStringLiteral("SELECT count(*) FROM Transactions")).toInt(), 1);
  EXPECT_EQ(fa.mErrors, 1);
}

TEST_F(FirstAidTest, aFailedSafetyCopyStopsTheRunBeforeAnyRemoval) {
  const qint64 orphan = transaction(0);
  FirstAid fa(*db);
  // The empty string reports that no copy could be made.
  fa.setBackupMaker([](Data::CWDatabase&) { return QString(); });
  fa.start();
  // runToEnd() also returns when the run stops early, so the phase tells the two ends apart.
  fa.runToEnd();
  EXPECT_EQ(fa.phase(), FirstAid::Phase::Stopped);
  EXPECT_EQ(fa.errorMessage(), Strings::kFirstAidCouldNotBackUp());
  EXPECT_EQ(fa.mErrors, 0);
  EXPECT_EQ(ids(QStringLiteral("Transactions")), QList<qint64>{orphan});
}

TEST_F(FirstAidTest, aFailedRemovalStopsTheRunAndKeepsEarlierRemovals) {
  const qint64 acc = account();
  transaction(0);  // removed by check 1
  // Inserted before the other ownerless split and so has the lower id; the check reaches it first.
  const qint64 blocked = split(QVariant(), QVariant());
  split(QVariant(), 0);  // would be removed after the blocked one
  const qint64 good = transaction(acc);
  const qint64 linkGone = tagLink(999, QVariant(), QVariant());
  // The trigger makes the delete of this one split fail while other rows can still be deleted, so
  // the run gets through the transactions and fails in the middle of the splits.
  db->SQLExecuteSafe(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Splits WHEN old.ID = %1 "
                                    "BEGIN SELECT RAISE(ABORT, 'split is locked'); END")
                         .arg(blocked),
                     Data::CommitFlag::No);

  auto fa = firstAid();
  fa->start();
  fa->runToEnd();
  EXPECT_EQ(fa->phase(), FirstAid::Phase::Stopped);
  EXPECT_TRUE(fa->errorMessage().contains(QStringLiteral("split is locked")))
      << fa->errorMessage().toStdString();
  // Only the removed transaction counts. The refused delete adds nothing, and the transaction
  // stays removed although the run stopped.
  EXPECT_EQ(fa->mErrors, 1);
  EXPECT_EQ(ids(QStringLiteral("Transactions")), QList<qint64>{good});
  // Both splits remain: the blocked one and the one after it, which the run did not reach.
  EXPECT_EQ(ids(QStringLiteral("Splits")).size(), 2);
  EXPECT_EQ(ids(QStringLiteral("TransactionTags")), QList<qint64>{linkGone});  // check 4 never ran
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(host.errors.first().message.startsWith(QStringLiteral("Error deleting record:\n")));
  EXPECT_FALSE(db->InTransaction());
}

TEST_F(FirstAidTest, aFileWithoutTheSplitTablesSkipsThoseChecks) {
  // A missing Splits or TransactionTags table means that there is nothing to check, not that the
  // file is broken; the orphan transaction is still found.
  db->SQLExecuteSafe(QStringLiteral("DROP TABLE Splits"), Data::CommitFlag::No);
  db->SQLExecuteSafe(QStringLiteral("DROP TABLE TransactionTags"), Data::CommitFlag::No);
  transaction(0);
  auto fa = firstAid();
  fa->start();
  fa->runToEnd();
  EXPECT_EQ(fa->phase(), FirstAid::Phase::Finished);
  EXPECT_EQ(fa->mErrors, 1);

  // Without the transactions table the run stops with the shown error.
  db->SQLExecuteSafe(QStringLiteral("DROP TABLE Transactions"), Data::CommitFlag::No);
  fa->start();
  fa->runToEnd();
  EXPECT_EQ(fa->phase(), FirstAid::Phase::Stopped);
  // A count of exactly one also shows that skipping the two missing tables in the first run showed
  // no error.
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(host.errors.first().message.startsWith(QStringLiteral("Error selecting record(s):")));
}

}  // namespace
