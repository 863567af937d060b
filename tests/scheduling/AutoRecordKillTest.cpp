// A run of automatic reminders killed part-way: a writer process records the due occurrences
// of a real file and is killed (SIGKILL) at several points of the run; every occurrence is then
// either recorded with its reminder advanced, or neither.
#include <gtest/gtest.h>

#include <QFile>

#include "DataFileTest.h"
#include "KilledWriter.h"

namespace {

constexpr int kKillPoints = 6;
constexpr int kReminders = 3;
constexpr int kDaysBehind = 199;  // 200 occurrences each, today's included
const QDate kToday(2025, 3, 20);

class AutoRecordKillTest : public UiTest::DataFileTest {
 protected:
  AutoRecordKillTest() : DataFileTest(QStringLiteral("Master.cwd")) {}

  qint64 runWriter(const QString& path, qint64 delayUs) {
    return TestSupport::runWriter(
        QStringLiteral(CW_REMINDER_WRITER),
        {path, kToday.toString(Qt::ISODate), tempPath(QStringLiteral("writer-appdata"))}, delayUs);
  }
};

TEST_F(AutoRecordKillTest, aKilledRunLeavesEveryOccurrenceWholeOrNotRecorded) {
  const qint64 checking = insert(QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) "
                                                "VALUES ('Checking', 0, ?)"),
                                 {currencyId(QStringLiteral("USD"))});
  const QDate first = kToday.addDays(-kDaysBehind);
  // Reminder k withdraws k, so each transaction tells whose occurrence it is.
  for (int k = 1; k <= kReminders; ++k)
    insert(QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, "
                          "LoanReminder, AccountID, Withdrawal, Repeat, AutoRecord, "
                          "AutoRecordDays) VALUES ('Daily', ?, 1, 0, ?, ?, '0,1', 1, 0)"),
           {first.toString(Qt::ISODate), checking, k});
  const QString master = db->DatabaseFile();
  const QString path = tempPath(QStringLiteral("Run.cwd"));
  const auto fresh = [&] {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    ASSERT_TRUE(QFile::copy(master, path));
  };

  fresh();
  const qint64 whole = runWriter(path, -1);
  QList<qint64> points;
  for (int k = 1; k <= kKillPoints; ++k) points.append(whole * k / (kKillPoints + 1));
  for (const qint64 at : points) {
    SCOPED_TRACE(at);
    fresh();
    runWriter(path, at);
    Data::CWDatabase run;
    run.setDatabaseFile(path);
    ASSERT_TRUE(run.Connect());
    EXPECT_EQ(run.SelectValue(QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));
    for (int k = 1; k <= kReminders; ++k) {
      const QDate next = QDate::fromString(
          run.SelectValue(QStringLiteral("SELECT ReminderDate FROM Reminders WHERE Withdrawal = ?"),
                          {k})
              .toString()
              .left(10),
          Qt::ISODate);
      ASSERT_TRUE(next.isValid());
      // One transaction for each day the reminder moved past, on those days.
      const QVariantList days{k, first.toString(Qt::ISODate), next.toString(Qt::ISODate)};
      EXPECT_EQ(run.SelectValue(QStringLiteral("SELECT count(*) FROM Transactions WHERE "
                                               "Withdrawal = ?"),
                                {k})
                    .toLongLong(),
                first.daysTo(next))
          << k;
      EXPECT_EQ(run.SelectValue(QStringLiteral("SELECT count(DISTINCT TransactionDate) FROM "
                                               "Transactions WHERE Withdrawal = ? AND "
                                               "TransactionDate >= ? AND TransactionDate < ?"),
                                days)
                    .toLongLong(),
                first.daysTo(next))
          << k;
    }
    run.Close();
  }
}

}  // namespace
