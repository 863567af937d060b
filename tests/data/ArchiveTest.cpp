// Archiving: the archive holds the history up to the cut day and no reminders;
// the open file keeps every balance and holding; failures leave the old archive
// location or the open file as they were.
#include <gtest/gtest.h>

#include "DataFilesTestSupport.h"

namespace {

// Fixture with an open password-protected data file in db and a path for the archive where no file
// lies yet. The helpers write rows by plain SQL, so each test decides exactly which dates, amounts
// and links the archiving meets.
class ArchiveTest : public DataTest::DataFilesTest {
 protected:
  // The base class sets up first, since tempPath is needed straight away. The password given here
  // is the one the tests later use to open the archive, which takes over the key of the file it
  // was made from.
  void SetUp() override {
    DataFilesTest::SetUp();
    const QString path = tempPath(QStringLiteral("Household.cwd"));
    createDataFile(path, QStringLiteral("pw"));
    db = connect(path, QStringLiteral("pw"));
    archivePath = tempPath(QStringLiteral("Household archive.cwd"));
  }

  // Returns the row id of the insert just run on this connection, which the tests use to link rows
  // together. It also serves for CREATE TRIGGER, where the returned id means nothing and is
  // ignored.
  qint64 insert(const QString& sql, const QVariantList& params = {}) {
    db->SQLExecuteSafe(sql, params, Data::CommitFlag::No);
    return db->LastRowID();
  }
  // In these tests type 0 is an ordinary account, 6 an investment account and 10 a category;
  // categories live in the same table.
  qint64 account(const QString& name, int type, double initial) {
    return insert(QStringLiteral("INSERT INTO Accounts (Name, Type, "
                                 "InitialBalance) VALUES (?, ?, ?)"),
                  {name, type, initial});
  }
  // A categoryId that names an account makes the row a transfer into that account, and 0 names
  // neither account nor category. The memo lets a trigger pick out one row to refuse.
  qint64 withdrawal(qint64 accountId, const QString& date, double amount, qint64 categoryId,
                    const QString& memo = {}) {
    return insert(
        QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, "
                       "Withdrawal, Memo, Status, Status2) VALUES (?, ?, ?, ?, ?, 0, 0)"),
        {accountId, date, categoryId, amount, memo});
  }
  // Unlike withdrawal, this stores Status 1. The balances compared here count cleared and
  // uncleared rows alike, so the difference does not affect them.
  qint64 deposit(qint64 accountId, const QString& date, double amount, qint64 categoryId) {
    return insert(
        QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, "
                       "Deposit, Status, Status2) VALUES (?, ?, ?, ?, 1, 0)"),
        {accountId, date, categoryId, amount});
  }
  // Price is 1 and Withdrawal 0, so a trade changes a holding but moves no cash. Of the actions
  // used below, 0 and 3 raise the holding, 1 and 4 lower it, and 2 leaves it as it is.
  qint64 trade(qint64 accountId, const QString& date, qint64 securityId, int action,
               double quantity) {
    return insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                 "InvestmentTransaction, InvestmentID, InvestmentAction, "
                                 "InvestmentQuantity, InvestmentPrice, Withdrawal, Status) "
                                 "VALUES (?, ?, 1, ?, ?, ?, 1, 0, 0)"),
                  {accountId, date, securityId, action, quantity});
  }
  // sqlCount is a table name with an optional WHERE clause, appended to the query as it stands.
  static int count(Data::CWDatabase& d, const QString& sqlCount) {
    return d.SelectValue(QStringLiteral("SELECT count(*) FROM ") + sqlCount).toInt();
  }
  // Keeps balances as whole ten-thousandths keyed by account id, so that a snapshot from before
  // the archiving can be compared exactly with one from after it.
  QHash<qint64, qint64> balances(const QList<qint64>& ids) {
    QHash<qint64, qint64> out;
    for (qint64 id : ids) out.insert(id, db->GetAccountBalance(id, false).count());
    return out;
  }

  std::unique_ptr<Data::CWDatabase> db;
  QString archivePath;
};

// Checking goes 100 - 20 - 50 + 30 = 60 and savings 10 + 50 = 60. Once the January rows have left,
// those balances only hold if the opening balances become 30 and 60.
TEST_F(ArchiveTest, theHistoryUpToTheCutDayMovesAndEveryBalanceStays) {
  const qint64 checking = account(QStringLiteral("Checking"), 0, 100);
  const qint64 savings = account(QStringLiteral("Savings"), 0, 10);
  const qint64 food = account(QStringLiteral("Food"), 10, 0);
  const qint64 early = withdrawal(checking, QStringLiteral("2025-01-10"), 20, food);
  insert(QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, "
                        "Withdrawal) VALUES (?, ?, 20)"),
         {early, food});
  // Read before the next insert, which would replace the last row id. The tag below needs the id
  // of the split, not that of its transaction.
  const qint64 split = db->LastRowID();
  insert(QStringLiteral("INSERT INTO TransactionTags (TagID, TransactionID) VALUES (1, ?)"),
         {early});
  // This tag hangs on the split, so it is tied to the transaction only through the Splits row.
  // Removing the history has to follow both steps or the tag would stay behind.
  insert(QStringLiteral("INSERT INTO TransactionTags (TagID, SplitID) VALUES (1, ?)"), {split});
  insert(QStringLiteral("INSERT INTO Attachments (TransactionID, Name) VALUES "
                        "(?, 'receipt')"),
         {early});
  // A transfer on the cut day itself (with a time of day, which plays no part).
  withdrawal(checking, QStringLiteral("2025-01-31 18:30:00"), 50, savings);
  // Dated on the first day after the cut: it has to stay in the open file and be missing from the
  // archive.
  const qint64 later = deposit(checking, QStringLiteral("2025-02-01"), 30, food);
  insert(
      QStringLiteral("INSERT INTO Reminders (Description, ReminderDate) "
                     "VALUES ('Rent', '2025-03-01')"));
  const auto before = balances({checking, savings});

  // The last argument asks for the archived history to be removed from the open file; with false
  // the file keeps it.
  ASSERT_TRUE(db->ArchiveAccounts(archivePath, QDate(2025, 1, 31), true));
  EXPECT_TRUE(host.errors.isEmpty());

  auto archive = connect(archivePath, QStringLiteral("pw"));
  ASSERT_TRUE(archive) << "the archive opens with the file's password";
  // The withdrawal of the 10th and the transfer of the 31st. Compared as plain text, "2025-01-31
  // 18:30:00" sorts after "2025-01-31", so the transfer is here only if the day alone is compared.
  EXPECT_EQ(count(*archive, QStringLiteral("Transactions")), 2);
  EXPECT_EQ(count(*archive, QStringLiteral("Transactions WHERE ID = %1").arg(later)), 0);
  EXPECT_EQ(count(*archive, QStringLiteral("Reminders")), 0);
  EXPECT_EQ(count(*archive, QStringLiteral("Splits")), 1);
  EXPECT_EQ(count(*archive, QStringLiteral("TransactionTags")), 2);
  EXPECT_EQ(count(*archive, QStringLiteral("Attachments")), 1);
  // The archive holds the history from its start, so its opening balance stays at the original 100
  // and is not the carried-over figure.
  EXPECT_EQ(
      archive
          ->SelectValue(
              QStringLiteral("SELECT InitialBalance FROM Accounts WHERE ID = %1").arg(checking))
          .toDouble(),
      100);

  EXPECT_EQ(count(*db, QStringLiteral("Transactions")), 1);
  EXPECT_EQ(count(*db, QStringLiteral("Transactions WHERE ID = %1").arg(later)), 1);
  // Counts cannot be negative, so a sum of 0 proves that all three tables are empty.
  EXPECT_EQ(count(*db, QStringLiteral("Splits")) + count(*db, QStringLiteral("TransactionTags")) +
                count(*db, QStringLiteral("Attachments")),
            0);
  EXPECT_EQ(count(*db, QStringLiteral("Reminders")), 1);
  EXPECT_EQ(balances({checking, savings}), before);
  // Rows filed to Food were archived too, yet nothing is carried over for it: only accounts get a
  // new opening balance.
  EXPECT_EQ(
      db->SelectValue(QStringLiteral("SELECT InitialBalance FROM Accounts WHERE ID = %1").arg(food))
          .toDouble(),
      0)
      << "categories keep their initial balance";
}

// With the history kept, the opening balances must not move either: carrying the January
// withdrawal over while its row stays would count the 20 twice.
TEST_F(ArchiveTest, keepingTheHistoryLeavesTheOpenFileUntouched) {
  const qint64 checking = account(QStringLiteral("Checking"), 0, 100);
  withdrawal(checking, QStringLiteral("2025-01-10"), 20, 0);
  withdrawal(checking, QStringLiteral("2025-02-10"), 20, 0);
  insert(QStringLiteral("INSERT INTO Reminders (Description) VALUES ('Rent')"));
  // Comparing the bytes of the file also catches a write that would leave the row counts
  // unchanged.
  const QByteArray before = contents(db->DatabaseFile());

  ASSERT_TRUE(db->ArchiveAccounts(archivePath, QDate(2025, 1, 31), false));
  EXPECT_EQ(contents(db->DatabaseFile()), before);
  auto archive = connect(archivePath, QStringLiteral("pw"));
  EXPECT_EQ(count(*archive, QStringLiteral("Transactions")), 1);
  EXPECT_EQ(count(*archive, QStringLiteral("Reminders")), 0);
}

// HELD ends at 10.5 - 4 + 0.25 = 6.75, SOLD at 5 - 5 = 0 and SHRT at -3. Holdings other than zero
// come back as one row each, dated the day after the cut, so that share counts survive the removal
// of the trades.
TEST_F(ArchiveTest, holdingsOnTheCutDayAreCarriedOverToTheNextDay) {
  const qint64 broker = account(QStringLiteral("Broker"), 6, 0);
  auto security = [&](const char* symbol) {
    return insert(QStringLiteral("INSERT INTO Investments (Name, Symbol) VALUES (?, ?)"),
                  {QLatin1String(symbol), QLatin1String(symbol)});
  };
  // The securities are inserted in this order and so get rising ids, which is why the query
  // ordered by InvestmentID gives HELD before SHRT.
  const qint64 held = security("HELD");
  const qint64 sold = security("SOLD");
  const qint64 shorted = security("SHRT");
  trade(broker, QStringLiteral("2024-03-01"), held, 0, 10.5);
  trade(broker, QStringLiteral("2024-06-01"), held, 1, 4);
  trade(broker, QStringLiteral("2024-07-01"), held, 3,
        0.25);  // reinvested dividend adds
  trade(broker, QStringLiteral("2024-08-01"), held, 2,
        99);  // a dividend does not count
  trade(broker, QStringLiteral("2024-04-01"), sold, 0, 5);
  trade(broker, QStringLiteral("2024-05-01"), sold, 1, 5);
  trade(broker, QStringLiteral("2024-09-01"), shorted, 4, 3);
  trade(broker, QStringLiteral("2025-01-01"), held, 0, 100);  // after the cut

  ASSERT_TRUE(db->ArchiveAccounts(archivePath, QDate(2024, 12, 31), true));
  // The memo tells the carried rows from the later purchase of HELD, which has the same date,
  // 2025-01-01.
  auto rows =
      db->SQLSelectSafe(QStringLiteral("SELECT * FROM Transactions WHERE Memo = 'Initial shares "
                                       "(post-archive process)' ORDER BY InvestmentID"));
  // SOLD nets to zero and gets no row. The check is an ASSERT because the lines below read both
  // rows.
  ASSERT_EQ(rows->RecordCount(), 2);
  EXPECT_EQ(rows->Field(QStringLiteral("InvestmentID")).IntegerValue(), held);
  EXPECT_DOUBLE_EQ(rows->Field(QStringLiteral("InvestmentQuantity")).DoubleValue(), 6.75);
  EXPECT_EQ(rows->Field(QStringLiteral("TransactionDate")).StringValue(),
            QStringLiteral("2025-01-01"));
  EXPECT_EQ(rows->Field(QStringLiteral("AccountID")).IntegerValue(), broker);
  // The holding returns as a purchase, so reading the trades from the new start gives the same
  // quantity.
  EXPECT_EQ(rows->Field(QStringLiteral("InvestmentAction")).IntegerValue(), 0);
  EXPECT_TRUE(rows->Field(QStringLiteral("InvestmentTransaction")).BooleanValue());
  EXPECT_EQ(rows->Field(QStringLiteral("Status")).IntegerValue(), 1);
  EXPECT_EQ(rows->Field(QStringLiteral("Status2")).IntegerValue(), 0);
  // With neither a deposit nor a category the carried row brings in no money and is no transfer.
  EXPECT_TRUE(rows->Field(QStringLiteral("Deposit")).IsNull());
  EXPECT_TRUE(rows->Field(QStringLiteral("CategoryID")).IsNull());
  rows->MoveNext();
  EXPECT_EQ(rows->Field(QStringLiteral("InvestmentID")).IntegerValue(), shorted);
  // A short position keeps its sign: three shares sold without a purchase are carried as a
  // quantity of -3.
  EXPECT_DOUBLE_EQ(rows->Field(QStringLiteral("InvestmentQuantity")).DoubleValue(), -3);
  // Eight trades went in: seven fall before the cut and leave, one stays, and two carried rows are
  // added.
  EXPECT_EQ(count(*db, QStringLiteral("Transactions")), 3) << "two carried rows and the later buy";
}

// An archive written over its own source would destroy the data. The second target names the same
// file through "/./", which a comparison of the path strings would miss.
TEST_F(ArchiveTest, theOpenFileItselfIsRefusedBeforeAnythingIsTouched) {
  withdrawal(account(QStringLiteral("Checking"), 0, 0), QStringLiteral("2025-01-10"), 20, 0);
  const QString self = db->DatabaseFile();
  const QByteArray before = contents(self);
  for (const QString& target :
       {self, QFileInfo(self).absolutePath() + QStringLiteral("/./Household.cwd")}) {
    // Cleared in each round, so that the single error counted below belongs to this target.
    host.errors.clear();
    EXPECT_FALSE(db->ArchiveAccounts(target, QDate(2025, 1, 31), true));
    ASSERT_EQ(host.errors.size(), 1);
    EXPECT_EQ(lastError().method, QStringLiteral("Data.CWDatabase.ArchiveAccounts"));
  }
  EXPECT_EQ(contents(self), before);
  EXPECT_EQ(count(*db, QStringLiteral("Transactions")), 1);
}

// Cutting the archive deletes the rows after the cut day from a copy, and the trigger travels with
// that copy. The memo "boom" sits on the February row, so the copy is where the delete is refused,
// before the older archive has been replaced.
TEST_F(ArchiveTest, aFailureCuttingTheArchiveKeepsTheOldArchiveAndTheOpenFile) {
  const qint64 checking = account(QStringLiteral("Checking"), 0, 0);
  withdrawal(checking, QStringLiteral("2025-01-10"), 20, 0);
  withdrawal(checking, QStringLiteral("2025-02-10"), 20, 0, QStringLiteral("boom"));
  insert(
      QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Transactions "
                     "WHEN OLD.Memo = 'boom' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  {
    // The block ends the life of the QFile, which writes out its buffer and closes the file before
    // the archiving wants the path.
    QFile old(archivePath);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older archive");
  }
  const QByteArray before = contents(db->DatabaseFile());

  EXPECT_FALSE(db->ArchiveAccounts(archivePath, QDate(2025, 1, 31), true));
  ASSERT_EQ(host.errors.size(), 1) << "the cascading delete's own report";
  EXPECT_EQ(contents(archivePath), QByteArray("older archive"));
  EXPECT_EQ(contents(db->DatabaseFile()), before);
  // Hidden files are listed too, so a temporary copy whose name starts with a dot would show up
  // here.
  EXPECT_EQ(QDir(temp->path()).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char('|')),
            QStringLiteral("Household archive.cwd|Household.cwd"))
      << "no half-made copy is left behind";
}

// Here "boom" marks the January row. The archive keeps that row and drops the February one, so it
// is finished without trouble; the refusal comes when the open file deletes its January history.
TEST_F(ArchiveTest, aFailureInTheOpenFileRollsItBackAndKeepsTheCompleteArchive) {
  const qint64 checking = account(QStringLiteral("Checking"), 0, 0);
  withdrawal(checking, QStringLiteral("2025-01-10"), 20, 0, QStringLiteral("boom"));
  withdrawal(checking, QStringLiteral("2025-02-10"), 20, 0);
  insert(
      QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Transactions "
                     "WHEN OLD.Memo = 'boom' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  const auto before = balances({checking});

  EXPECT_FALSE(db->ArchiveAccounts(archivePath, QDate(2025, 1, 31), true));
  ASSERT_EQ(host.errors.size(), 1);
  // A transaction left open would hold back later writes and backups, so the failure has to end
  // it.
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(count(*db, QStringLiteral("Transactions")), 2);
  // Both rows are back, giving -40. If a carried-over opening balance of -20 had outlived the
  // rollback, the figure would be -60.
  EXPECT_EQ(balances({checking}), before);
  auto archive = connect(archivePath, QStringLiteral("pw"));
  ASSERT_TRUE(archive);
  // The January row is now in both files; an overlap loses nothing, while a row in neither file
  // would be lost.
  EXPECT_EQ(count(*archive, QStringLiteral("Transactions")), 1);
}

}  // namespace
