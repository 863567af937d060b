// Advancing a reminder and recording due automatic reminders, on real data files through the
// installed transaction editor.
#include <gtest/gtest.h>

#include <QTimer>

#include "DataFileTest.h"
#include "app/App.h"
#include "platform/services/Clock.h"
#include "scheduling/AdvanceReminder.h"
#include "scheduling/AutoRecord.h"
#include "transactions/ItemOpener.h"
#include "transactions/TransactionWindows.h"

namespace {

class Scheduling : public UiTest::DataFileTest {
 protected:
  Scheduling() : DataFileTest(QStringLiteral("Reminders.cwd")) {}
  void SetUp() override {
    DataFileTest::SetUp();
    Transactions::InstallTransactionHosts();
    Transactions::InstallTransactionWindows();
    checking = insert(QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) "
                                     "VALUES ('Checking', 0, ?)"),
                      {currencyId(QStringLiteral("USD"))});
    rent =
        insert(QStringLiteral("INSERT INTO Accounts (Name, Type, Expense) "
                              "VALUES ('Rent', 10, 1)"));
    payee = insert(QStringLiteral("INSERT INTO Payees (Name) VALUES ('Landlord')"));
    today(QDate(2025, 3, 20));
  }
  void TearDown() override {
    UI::setViewReminderFunction({});
    Platform::Clock::reset();
    DataFileTest::TearDown();
  }
  static void today(const QDate& d) { Platform::Clock::setNow(QDateTime(d, QTime(9, 30))); }

  // A transaction reminder of 100.00 to the rent category; memo when !transaction.
  qint64 reminder(const QString& date, const QString& repeat, bool autoRecord = false,
                  const QVariant& days = 0, const QVariant& endDate = {}, bool transaction = true) {
    return insert(
        QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, "
                       "LoanReminder, AccountID, PayeeID, CategoryID, Withdrawal, Deposit, "
                       "Repeat, EndDate, AutoRecord, AutoRecordDays) "
                       "VALUES ('Rent', ?, ?, 0, ?, ?, ?, 100, NULL, ?, ?, ?, ?)"),
        {date, transaction ? 1 : 0, checking, payee, rent, repeat, endDate, autoRecord ? 1 : 0,
         days});
  }
  QString dateOf(qint64 id) {
    return value(QStringLiteral("SELECT ReminderDate FROM Reminders WHERE ID = ?"), {id})
        .toString();
  }
  QStringList recordedDates() {
    QStringList out;
    auto rs = db->SQLSelectSafe(
        QStringLiteral("SELECT TransactionDate FROM Transactions ORDER BY TransactionDate, ID"));
    for (; !rs->AfterLastRow(); rs->MoveNext()) out << rs->IdxField(1).StringValue().left(10);
    return out;
  }
  qint64 tagLinks() { return count(QStringLiteral("SELECT count(*) FROM TransactionTags")); }

  qint64 checking = -1, rent = -1, payee = -1;
};

TEST_F(Scheduling, advancingMovesOrDeletesWithSplitsAndTags) {
  const qint64 once = reminder(QStringLiteral("2025-03-01"), QStringLiteral("4"));
  const qint64 tag = insert(QStringLiteral("INSERT INTO Tags (Name) VALUES ('home')"));
  for (int i = 0; i < 2; ++i) {
    const qint64 split = insert(QStringLiteral("INSERT INTO Splits (ReminderID, CategoryID, "
                                               "Withdrawal) VALUES (?, ?, 50)"),
                                {once, rent});
    insert(QStringLiteral("INSERT INTO TransactionTags (TagID, SplitID) VALUES (?, ?)"),
           {tag, split});
  }
  insert(QStringLiteral("INSERT INTO TransactionTags (TagID, ReminderID) VALUES (?, ?)"),
         {tag, once});
  EXPECT_EQ(Data::UpdateReminder(*db, once), Data::AdvanceResult::Deleted);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Reminders")), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Splits")), 0);
  EXPECT_EQ(tagLinks(), 0);
  EXPECT_FALSE(db->InTransaction());

  struct Case {
    const char* date;
    const char* repeat;
    QVariant end;
    const char* expected;  // nullptr: deleted
  };
  const Case cases[] = {
      {"2025-03-03", "1,0,2", QStringLiteral("2025-03-10"), "2025-03-10"},  // on the end date
      {"2025-03-03", "1,0,2", QStringLiteral("2025-03-09"), nullptr},       // a day past it
      {"2025-03-03", "1,0,2", QStringLiteral("2025-03-10 18:00:00"), "2025-03-10"},
      {"2025-03-03 14:25:00", "0,3", {}, "2025-03-06"},  // the time of day is dropped
      {"2025-01-31", "2,0,31", {}, "2025-02-28"},
  };
  for (const Case& c : cases) {
    const qint64 id =
        reminder(QString::fromLatin1(c.date), QString::fromLatin1(c.repeat), false, 0, c.end);
    Data::UpdateReminder(*db, id);
    if (c.expected)
      EXPECT_EQ(dateOf(id), QString::fromLatin1(c.expected)) << c.date << " " << c.repeat;
    else
      EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Reminders WHERE ID = ?"), {id}), 0);
  }
  EXPECT_TRUE(prompts->messages().isEmpty());
}

TEST_F(Scheduling, aScheduleThatDoesNotMoveIsLeftAndSaidSo) {
  const qint64 id = reminder(QStringLiteral("2025-03-03 10:00:00"), QStringLiteral("0,0"));
  EXPECT_EQ(Data::UpdateReminder(*db, id), Data::AdvanceResult::Stuck);
  EXPECT_EQ(dateOf(id), QStringLiteral("2025-03-03 10:00:00"));
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_TRUE(prompts->messages()[0].text.contains(QStringLiteral("no later date")));
  EXPECT_FALSE(db->InTransaction());
}

TEST_F(Scheduling, aReminderOnTheLastDayIsLeftThereAndSaidSo) {
  // A week on from 31 December 9999 would be written as "10000-01-07", which no date reads.
  const qint64 id = reminder(QStringLiteral("9999-12-31"), QStringLiteral("0,7"));
  EXPECT_EQ(Data::UpdateReminder(*db, id), Data::AdvanceResult::Stuck);
  EXPECT_EQ(dateOf(id), QStringLiteral("9999-12-31"));
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_TRUE(prompts->messages()[0].text.contains(QStringLiteral("no later date")));
}

TEST_F(Scheduling, daysInAdvanceOutOfRangeNeverRecordAheadAndAreSaidOnTheDay) {
  // An older file's counts: far past the calendar, and one day past the editor's 30.
  for (const qlonglong days : {qlonglong(99999999999), qlonglong(31), qlonglong(-5)}) {
    SCOPED_TRACE(days);
    const qint64 id = reminder(QStringLiteral("2025-06-01"), QStringLiteral("0,1"), true, days);
    today(QDate(2025, 3, 1));
    const qsizetype before = prompts->messages().size();
    EXPECT_EQ(Data::ProcessAutoRecordReminders(*db).recorded, 0);
    EXPECT_EQ(prompts->messages().size(), before);  // not due yet: nothing to say
    today(QDate(2025, 6, 1));
    const Data::AutoRecordRun run = Data::ProcessAutoRecordReminders(*db);
    EXPECT_EQ(run.recorded, 0);
    EXPECT_EQ(run.badDays, QStringList{QStringLiteral("Rent")});
    ASSERT_EQ(prompts->messages().size(), before + 1);
    EXPECT_TRUE(prompts->messages().last().text.contains(QStringLiteral("not from 0 to 30")));
    EXPECT_EQ(dateOf(id), QStringLiteral("2025-06-01"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Transactions")), 0);
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM Reminders"), Data::CommitFlag::No);
  }
}

TEST_F(Scheduling, aStoredAmountBeyondTheMoneyTypeIsNotRecordedAndSaidSo) {
  // An older file's amounts, stored as typed before the editor refused them.
  for (const double amount : {1e308, 1e15, -1e15}) {
    SCOPED_TRACE(amount);
    const qint64 id = reminder(QStringLiteral("2025-03-01"), QStringLiteral("0,7"), true);
    db->SQLExecuteSafe(QStringLiteral("UPDATE Reminders SET Withdrawal = ? WHERE ID = ?"),
                       {amount, id}, Data::CommitFlag::No);
    today(QDate(2025, 3, 1));
    const qsizetype before = prompts->messages().size();
    const Data::AutoRecordRun run = Data::ProcessAutoRecordReminders(*db);
    EXPECT_EQ(run.recorded, 0);
    EXPECT_EQ(run.tooLarge, QStringList{QStringLiteral("Rent")});
    EXPECT_EQ(dateOf(id), QStringLiteral("2025-03-01"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Transactions")), 0);
    ASSERT_EQ(prompts->messages().size(), before + 1);
    EXPECT_TRUE(prompts->messages().last().text.contains(QStringLiteral("too large")));
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM Reminders"), Data::CommitFlag::No);
  }
}

TEST_F(Scheduling, aRefusedWriteRollsTheAdvanceBackAndSaysSo) {
  const qint64 id = reminder(QStringLiteral("2025-01-31"), QStringLiteral("2,0,31"), false, 0,
                             QStringLiteral("2025-01-31"));
  insert(QStringLiteral("INSERT INTO Splits (ReminderID, CategoryID, Withdrawal) "
                        "VALUES (?, ?, 5)"),
         {id, rent});
  // The split's delete is refused after the date was written.
  db->SQLExecuteSafe(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Splits BEGIN "
                                    "SELECT RAISE(ABORT, 'refused'); END"),
                     Data::CommitFlag::No);
  EXPECT_EQ(Data::UpdateReminder(*db, id), Data::AdvanceResult::Failed);
  EXPECT_EQ(dateOf(id), QStringLiteral("2025-01-31"));
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Splits")), 1);
  EXPECT_EQ(host.errors.size(), 1);
  EXPECT_FALSE(db->InTransaction());
}

TEST_F(Scheduling, dueRemindersAreRecordedOncePerMissedOccurrenceOldestFirst) {
  // Weekly, three weeks back: four transactions, one per pass.
  const qint64 weekly = reminder(QStringLiteral("2025-02-27"), QStringLiteral("1,0,5"), true);
  // Due from 27 February on: 3 days before 2 March.
  const qint64 early = reminder(QStringLiteral("2025-03-23"), QStringLiteral("3"), true, 3);
  const qint64 tomorrow = reminder(QStringLiteral("2025-03-21"), QStringLiteral("0,1"), true);
  const qint64 manual = reminder(QStringLiteral("2025-01-01"), QStringLiteral("0,1"), false);
  const qint64 memo =
      reminder(QStringLiteral("2025-03-19"), QStringLiteral("0,1"), true, 0, {}, false);
  const qint64 once = reminder(QStringLiteral("2025-03-20"), QStringLiteral("4"), true);

  const Data::AutoRecordRun run = Data::ProcessAutoRecordReminders(*db);
  EXPECT_TRUE(run.complete());
  EXPECT_EQ(run.recorded, 4 + 1 + 2 + 1);
  EXPECT_EQ(recordedDates(), (QStringList{"2025-02-27", "2025-03-06", "2025-03-13", "2025-03-20",
                                          "2025-03-20", "2025-03-23"}));
  EXPECT_EQ(dateOf(weekly), QStringLiteral("2025-03-27"));
  EXPECT_EQ(dateOf(early), QStringLiteral("2026-03-23"));
  EXPECT_EQ(dateOf(tomorrow), QStringLiteral("2025-03-21"));
  EXPECT_EQ(dateOf(manual), QStringLiteral("2025-01-01"));
  EXPECT_EQ(dateOf(memo), QStringLiteral("2025-03-21"));
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Reminders WHERE ID = ?"), {once}), 0);
  EXPECT_TRUE(prompts->messages().isEmpty());
  EXPECT_FALSE(db->InTransaction());

  // A second run the same day records nothing.
  EXPECT_EQ(Data::ProcessAutoRecordReminders(*db).recorded, 0);
}

TEST_F(Scheduling, theDueDayCountsBackAcrossMonthAndLeapYearEnds) {
  struct Case {
    QDate today;
    bool due;
  };
  const Case cases[] = {{QDate(2025, 2, 26), false},
                        {QDate(2025, 2, 27), true},
                        {QDate(2024, 2, 27), false},
                        {QDate(2024, 2, 28), true}};
  for (const Case& c : cases) {
    const QString date = QDate(c.today.year(), 3, 2).toString(Qt::ISODate);
    const qint64 id = reminder(date, QStringLiteral("3"), true, 3);
    today(c.today);
    Data::ProcessAutoRecordReminders(*db);
    EXPECT_EQ(dateOf(id) != date, c.due) << c.today.toString(Qt::ISODate).toStdString();
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM Reminders"), Data::CommitFlag::No);
  }
}

TEST_F(Scheduling, aStuckOrFailingReminderEndsTheRunAndIsReported) {
  const qint64 stuck = reminder(QStringLiteral("2025-03-01"), QStringLiteral("0,0"), true);
  const qint64 fine = reminder(QStringLiteral("2025-03-19"), QStringLiteral("0,1"), true);
  int calls = 0;
  UI::setViewReminderFunction([&](Data::CWDatabase& d, qint64 id, bool automatic) {
    ++calls;
    if (id == fine && calls == 1) return false;  // the editor refused it once
    return Data::UpdateReminder(d, id, automatic) == Data::AdvanceResult::Moved;
  });
  const Data::AutoRecordRun run = Data::ProcessAutoRecordReminders(*db);
  EXPECT_EQ(calls, 1);  // left out for the rest of the run; the stuck one never recorded
  EXPECT_FALSE(run.complete());
  EXPECT_EQ(run.stuck, QStringList{"Rent"});
  EXPECT_EQ(dateOf(stuck), QStringLiteral("2025-03-01"));
  EXPECT_EQ(dateOf(fine), QStringLiteral("2025-03-19"));
  ASSERT_EQ(prompts->messages().size(), 1);
  // The next run records it.
  EXPECT_EQ(Data::ProcessAutoRecordReminders(*db).recorded, 2);
  EXPECT_EQ(dateOf(fine), QStringLiteral("2025-03-21"));
}

TEST_F(Scheduling, aRefusedWriteInTheMiddleLeavesNoHalfRecordedOccurrence) {
  const qint64 a = reminder(QStringLiteral("2025-03-18"), QStringLiteral("0,1"), true);
  const qint64 b = reminder(QStringLiteral("2025-03-18"), QStringLiteral("0,1"), true);
  // b's advance is refused, after its transaction was written.
  db->SQLExecuteSafe(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF ReminderDate ON "
                                    "Reminders WHEN OLD.ID = %1 BEGIN SELECT RAISE(ABORT, "
                                    "'refused'); END")
                         .arg(b),
                     Data::CommitFlag::No);
  const Data::AutoRecordRun run = Data::ProcessAutoRecordReminders(*db);
  EXPECT_EQ(run.recorded, 3);
  EXPECT_EQ(run.failed, 1);
  EXPECT_EQ(dateOf(a), QStringLiteral("2025-03-21"));
  EXPECT_EQ(dateOf(b), QStringLiteral("2025-03-18"));
  // Every recorded transaction has its advance: three for a, none for b.
  EXPECT_EQ(recordedDates(), (QStringList{"2025-03-18", "2025-03-19", "2025-03-20"}));
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Transactions")), 3);
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(host.errors.size(), 1);
}

// However the run's occurrences fall into batches (one each, batches of 2 and 4, all in one),
// the file ends as the run of single occurrences leaves it: a run that keeps its due rows from
// pass to pass inside a batch has them end and fall due as the file's would.
TEST_F(Scheduling, aRunInBatchesRecordsWhatOneOccurrenceAtATimeRecords) {
  for (const int batchSize : {1, 2, 4, 500}) {
    SCOPED_TRACE(batchSize);
    // Weekly from 27 February: 27 Feb, 6, 13 and 20 March; daily from the 17th: 17 to 20.
    const qint64 weekly = reminder(QStringLiteral("2025-02-27"), QStringLiteral("1,0,5"), true);
    const qint64 daily = reminder(QStringLiteral("2025-03-17"), QStringLiteral("0,1"), true);
    // Every other day from 1 March to its end on the 8th: the 1st, 3rd, 5th and 7th, then gone.
    const qint64 ending = reminder(QStringLiteral("2025-03-01"), QStringLiteral("0,2"), true, 0,
                                   QStringLiteral("2025-03-08"));
    // Daily from the 19th, two days ahead: the 19th to the 22nd.
    const qint64 ahead = reminder(QStringLiteral("2025-03-19"), QStringLiteral("0,1"), true, 2);
    const Data::AutoRecordRun run =
        Data::ProcessAutoRecordReminders(*db, Data::kMaxAutoRecordOccurrences, batchSize);
    EXPECT_TRUE(run.complete());
    EXPECT_EQ(run.recorded, 16);
    EXPECT_EQ(recordedDates(),
              (QStringList{"2025-02-27", "2025-03-01", "2025-03-03", "2025-03-05", "2025-03-06",
                           "2025-03-07", "2025-03-13", "2025-03-17", "2025-03-18", "2025-03-19",
                           "2025-03-19", "2025-03-20", "2025-03-20", "2025-03-20", "2025-03-21",
                           "2025-03-22"}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Transactions WHERE AccountID = ? AND "
                                   "PayeeID = ? AND CategoryID = ? AND Withdrawal = 100"),
                    {checking, payee, rent}),
              16);
    EXPECT_EQ(dateOf(weekly), QStringLiteral("2025-03-27"));
    EXPECT_EQ(dateOf(daily), QStringLiteral("2025-03-21"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Reminders WHERE ID = ?"), {ending}), 0);
    EXPECT_EQ(dateOf(ahead), QStringLiteral("2025-03-23"));
    EXPECT_FALSE(db->InTransaction());
    EXPECT_FALSE(db->InCompositeScope());
    EXPECT_EQ(Data::ProcessAutoRecordReminders(*db, Data::kMaxAutoRecordOccurrences, batchSize)
                  .recorded,
              0);
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions"), Data::CommitFlag::No);
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM Reminders"), Data::CommitFlag::No);
  }
  EXPECT_TRUE(host.errors.isEmpty());
  EXPECT_TRUE(prompts->messages().isEmpty());
}

// An occurrence failing in a later batch takes that batch back with it; the earlier ones stay,
// and the run records the failed batch's other occurrences again, also when the pass goes on
// recording into a new batch after the failure.
TEST_F(Scheduling, aFailureInALaterBatchLosesNoOtherOccurrence) {
  const qint64 a = reminder(QStringLiteral("2025-03-15"), QStringLiteral("0,1"), true);
  const qint64 b = reminder(QStringLiteral("2025-03-17"), QStringLiteral("0,1"), true);
  const qint64 c = reminder(QStringLiteral("2025-03-18"), QStringLiteral("0,1"), true);
  // b's advance from the 19th is refused, after its transaction was written.
  db->SQLExecuteSafe(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF ReminderDate ON "
                                    "Reminders WHEN OLD.ID = %1 AND OLD.ReminderDate = "
                                    "'2025-03-19' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                         .arg(b),
                     Data::CommitFlag::No);
  // Batches of 3: a 15th, b 17th, c 18th committed; a 16th, b 18th, c 19th committed; then a
  // 17th and the failing b 19th, taken back, and c's 20th in a new batch the third pass goes on
  // into; a's 17th is due again there.
  const Data::AutoRecordRun run = Data::ProcessAutoRecordReminders(*db, 100, 3);
  EXPECT_EQ(run.failed, 1);
  EXPECT_FALSE(run.complete());
  // a: the 15th to the 20th; b: the 17th and 18th; c: the 18th to the 20th.
  EXPECT_EQ(run.recorded, 11);
  EXPECT_EQ(recordedDates(),
            (QStringList{"2025-03-15", "2025-03-16", "2025-03-17", "2025-03-17", "2025-03-18",
                         "2025-03-18", "2025-03-18", "2025-03-19", "2025-03-19", "2025-03-20",
                         "2025-03-20"}));
  EXPECT_EQ(dateOf(a), QStringLiteral("2025-03-21"));
  EXPECT_EQ(dateOf(b), QStringLiteral("2025-03-19"));
  EXPECT_EQ(dateOf(c), QStringLiteral("2025-03-21"));
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(host.errors.size(), 1);
}

// A run takes a due reminder as it read it only inside the batch it read it in: a reminder
// another connection moves on between batches is recorded on its new date, whether the batch
// ended between two passes or in the middle of one.
TEST_F(Scheduling, aReminderChangedBetweenBatchesIsRecordedAsTheFileThenHoldsIt) {
  struct Case {
    int moved;         // 0 for a, 1 for b, 2 for c
    int atRecorded;    // moved to the 20th once this many are recorded (a batch of 2 committed)
    QStringList order;  // the dates in the order recorded
  };
  const Case cases[] = {
      // Batches of 2: a and b on the 18th; c on the 18th and a on the 19th, the second pass
      // read inside that batch; once it is committed, b goes to the 20th: a and c on the 19th
      // around b's 20th, then a and c on the 20th.
      {1, 4,
       {"2025-03-18", "2025-03-18", "2025-03-18", "2025-03-19", "2025-03-20", "2025-03-19",
        "2025-03-20", "2025-03-20"}},
      // a goes to the 20th as the first batch commits, in the middle of the first pass: the
      // second pass, read inside c's batch, has a on the 20th, then b and c on the 19th and the
      // 20th.
      {0, 2,
       {"2025-03-18", "2025-03-18", "2025-03-18", "2025-03-20", "2025-03-19", "2025-03-19",
        "2025-03-20", "2025-03-20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.atRecorded);
    const qint64 ids[] = {reminder(QStringLiteral("2025-03-18"), QStringLiteral("0,1"), true),
                          reminder(QStringLiteral("2025-03-18"), QStringLiteral("0,1"), true),
                          reminder(QStringLiteral("2025-03-18"), QStringLiteral("0,1"), true)};
    Data::CWDatabase other;
    other.setDatabaseFile(db->DatabaseFile());
    ASSERT_TRUE(other.Connect());
    bool moved = false;
    QTimer between;
    between.setInterval(0);
    QObject::connect(&between, &QTimer::timeout, [&] {
      if (moved || other.SelectValue(QStringLiteral("SELECT count(*) FROM Transactions")).toInt() !=
                       c.atRecorded)
        return;
      other.SQLExecuteSafe(
          QStringLiteral("UPDATE Reminders SET ReminderDate = '2025-03-20' WHERE ID = ?"),
          {ids[c.moved]}, Data::CommitFlag::No);
      moved = true;
    });
    between.start();
    const Data::AutoRecordRun run = Data::ProcessAutoRecordReminders(*db, 100, 2);
    between.stop();
    EXPECT_TRUE(moved);
    EXPECT_TRUE(run.complete());
    EXPECT_EQ(run.recorded, 8);
    QStringList recorded;
    auto rs =
        db->SQLSelectSafe(QStringLiteral("SELECT TransactionDate FROM Transactions ORDER BY ID"));
    for (; !rs->AfterLastRow(); rs->MoveNext()) recorded << rs->IdxField(1).StringValue().left(10);
    rs.reset();
    EXPECT_EQ(recorded, c.order);
    for (const qint64 id : ids) EXPECT_EQ(dateOf(id), QStringLiteral("2025-03-21"));
    other.Close();
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions"), Data::CommitFlag::No);
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM Reminders"), Data::CommitFlag::No);
  }
}

TEST_F(Scheduling, theRunIsCappedAndSaysSo) {
  reminder(QStringLiteral("2025-01-01"), QStringLiteral("0,1"), true);
  const Data::AutoRecordRun run = Data::ProcessAutoRecordReminders(*db, 5);
  EXPECT_TRUE(run.capped);
  EXPECT_EQ(run.recorded, 5);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Transactions")), 5);
  EXPECT_EQ(prompts->messages().size(), 1);
}

TEST_F(Scheduling, aRunThatIsUnderwayIsNotStartedAgain) {
  reminder(QStringLiteral("2025-03-19"), QStringLiteral("0,1"), true);
  int nested = -1;
  UI::setViewReminderFunction([&](Data::CWDatabase& d, qint64 id, bool automatic) {
    if (nested == -1) nested = Data::ProcessAutoRecordReminders(d).started ? 1 : 0;
    return Data::UpdateReminder(d, id, automatic) == Data::AdvanceResult::Moved;
  });
  EXPECT_EQ(Data::ProcessAutoRecordReminders(*db).recorded, 2);
  EXPECT_EQ(nested, 0);
}

}  // namespace
