// Storing split lines against a real data file: the amount on one side only, rates, tags, the
// reminder rule, and the caller's rollback leaving nothing behind.
#include <gtest/gtest.h>

#include "FormTestSupport.h"
#include "transactions/SplitLines.h"

using Platform::Currency;
using Transactions::SaveSplitToDB;
using Transactions::SplitLine;

namespace {
// Stores lines through SaveSplitToDB and reads back the Splits and TransactionTags rows they
// leave. L packs one line's values and turns its tag text into names. The line's id steers the
// save: -1 inserts a row, a stored id updates that row, and a stored id together with a reminder
// id as third argument inserts a copy. The last test shows that undoing a half-finished save is
// the work of the surrounding Data::Transaction.
SplitLine L(qint64 id, qint64 category, Currency amount, const QString& memo, double rate,
            const QString& tags) {
  SplitLine l;
  l.id = id;
  l.categoryId = category;
  l.amount = amount;
  l.memo = memo;
  l.rate = rate;
  l.tagNames = Transactions::SplitTagNames(tags);
  return l;
}
}  // namespace

namespace {

class SplitLinesTest : public FormTest::FormTest {
 protected:
  // A column name cannot be bound as an SQL parameter, so it is put into the text; the id is
  // bound.
  QVariant col(qint64 split, const char* column) {
    return value(QStringLiteral("SELECT %1 FROM Splits WHERE ID = ?").arg(QLatin1String(column)),
                 {split});
  }
};

TEST_F(SplitLinesTest, aNewLineKeepsItsAmountOnOneSide) {
  const qint64 food = category(QStringLiteral("Food"));
  // Counts are ten-thousandths: -125000 / 10000 = -12.5, stored as a withdrawal of 12.5 with no
  // deposit. Zero has no sign to pick a side and goes to the withdrawal as 0.0.
  struct Case {
    qint64 count;
    QVariant withdrawal, deposit;
  } cases[] = {{-125000, 12.5, {}}, {125000, {}, 12.5}, {0, 0.0, {}}};
  for (const Case& c : cases) {
    const qint64 id =
        SaveSplitToDB(*db, 7, -1, L(-1, food, Currency::fromCount(c.count), {}, 0, {}));
    EXPECT_EQ(col(id, "TransactionID").toLongLong(), 7);
    EXPECT_EQ(col(id, "Withdrawal"), c.withdrawal) << c.count;
    EXPECT_EQ(col(id, "Deposit"), c.deposit) << c.count;
    // The rate of 0 passed in means no rate and must not be stored as a number.
    EXPECT_FALSE(col(id, "Rate").isValid());
    EXPECT_EQ(col(id, "Memo").toString(), QString());
    // NULL also reads as an empty string, so the check above cannot tell the two apart; this one
    // requires a stored empty text.
    EXPECT_FALSE(col(id, "Memo").isNull());
  }
}

TEST_F(SplitLinesTest, anUpdatedLineSwitchesSidesAndDropsItsRateAndTags) {
  const qint64 food = category(QStringLiteral("Food"));
  const qint64 home = tag(QStringLiteral("Home"));
  const qint64 tax = tag(QStringLiteral("Tax"));
  // Ten asterisks part the names. "tax" differs from the stored Tax in case, and Nowhere has no
  // tag row.
  const QString tags = QStringLiteral("Home**********tax**********Nowhere");
  const qint64 id =
      SaveSplitToDB(*db, 7, -1, L(-1, food, Currency::fromCount(-50000), "m", 1.1, tags));
  // The unknown name links nothing; the other two are found ignoring case.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionTags WHERE SplitID = ?"), {id}),
            2);
  // An unknown name must not be linked under -1 as if that were a tag's id.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionTags WHERE TagID = -1")), 0);
  EXPECT_EQ(count(QStringLiteral(
                      "SELECT COUNT(*) FROM TransactionTags WHERE SplitID = ? AND TagID IN (?, ?)"),
                  {id, home, tax}),
            2);
  // L sets no status, so a value written directly to the row shows whether the update leaves that
  // column alone.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Splits SET Status = 1 WHERE ID = ?"), {id},
                     Data::CommitFlag::No);

  // Passes transaction 99 although the line belongs to 7, to show that an update does not move it.
  // The count 30000 is +3.0, so the amount crosses to the deposit side and the old withdrawal of
  // 5.0 has to go.
  SaveSplitToDB(*db, 99, -1, L(id, food, Currency::fromCount(30000), "n", 0, {}));
  EXPECT_FALSE(col(id, "Withdrawal").isValid());
  EXPECT_DOUBLE_EQ(col(id, "Deposit").toDouble(), 3.0);
  EXPECT_FALSE(col(id, "Rate").isValid());
  EXPECT_EQ(col(id, "Memo").toString(), QStringLiteral("n"));
  EXPECT_EQ(col(id, "TransactionID").toLongLong(), 7);  // the owner and status stay
  EXPECT_EQ(col(id, "Status").toLongLong(), 1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionTags WHERE SplitID = ?"), {id}),
            0);

  // Crosses back, so that clearing the other side is checked in both directions.
  SaveSplitToDB(*db, 7, -1, L(id, food, Currency::fromCount(-20000), "n", 0, {}));
  EXPECT_DOUBLE_EQ(col(id, "Withdrawal").toDouble(), 2.0);
  EXPECT_FALSE(col(id, "Deposit").isValid());
}

TEST_F(SplitLinesTest, aRemindersLinesAreCopiedNeverChanged) {
  const qint64 food = category(QStringLiteral("Food"));
  const qint64 reminderLine = insert(
      QStringLiteral("INSERT INTO Splits (ReminderID, CategoryID, Withdrawal) VALUES (3, ?, 4.0)"),
      {food});
  // Here the line's id is a stored one, but reminder 3 is named too. The 9.0 must land in a new
  // row for transaction 11, while the reminder's row keeps its 4.0 and stays without a
  // transaction.
  const qint64 id =
      SaveSplitToDB(*db, 11, 3, L(reminderLine, food, Currency::fromCount(-90000), {}, 0, {}));
  EXPECT_NE(id, reminderLine);
  EXPECT_EQ(col(id, "TransactionID").toLongLong(), 11);
  EXPECT_DOUBLE_EQ(col(reminderLine, "Withdrawal").toDouble(), 4.0);
  EXPECT_FALSE(col(reminderLine, "TransactionID").isValid());
}

TEST_F(SplitLinesTest, aFailingThirdLineLeavesNoTraceAfterTheRollback) {
  const qint64 food = category(QStringLiteral("Food"));
  const qint64 trip = tag(QStringLiteral("Trip"));
  Q_UNUSED(trip);
  // Refuses the insert with the memo 'boom' and lets others pass, so two lines and their tag links
  // are written before the failure.
  db->SQLExecuteSafe(
      QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Splits WHEN NEW.Memo = 'boom' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
      Data::CommitFlag::No);
  bool raised = false;
  try {
    // The guard lives inside the try block: the exception skips commit(), and unwinding destroys
    // the guard before the handler and the counts below run.
    Data::Transaction guard(*db);
    const qint64 t = insert(QStringLiteral("INSERT INTO Transactions (AccountID) VALUES (1)"));
    SaveSplitToDB(*db, t, -1, L(-1, food, Currency::fromCount(-10000), "a", 0, "Trip"));
    SaveSplitToDB(*db, t, -1, L(-1, food, Currency::fromCount(-10000), "b", 0, "Trip"));
    SaveSplitToDB(*db, t, -1, L(-1, food, Currency::fromCount(-10000), "boom", 0, {}));
    guard.commit();
  } catch (const Data::CWDatabaseException&) {
    raised = true;
  }
  EXPECT_TRUE(raised);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Splits")), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions")), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionTags")), 0);
  // The failure is thrown to the caller and also reported to the host, so both ways are checked.
  ASSERT_FALSE(host.errors.isEmpty());
  EXPECT_TRUE(host.errors.last().message.startsWith(QStringLiteral("Error executing SQL:")));
}

}  // namespace
