// In-use checks (which references keep a row from being deleted) and the cascading deletes
// (nothing that belonged to the deleted row is left behind, inside the caller's transaction).
#include <gtest/gtest.h>

#include <QObject>

#include "DataTestSupport.h"
#include "data/Deletes.h"
#include "platform/services/MainWindows.h"

namespace {

using DataTest::insertRow;

// Each test works on a new schema file, d.cwd, filled through insertRow. The delete tests check
// their result twice: by counting the rows that must remain, and with orphans(), which takes its
// list of columns from Data::tableReferences() and so also covers references that a test does not
// name.
class InUseAndDeletesTest : public DataTest::DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    db = makeSchemaFile(QStringLiteral("d.cwd"));
  }
  // Reads the single value of the query. A result that is no number becomes 0, so an expected 0
  // proves little if the query itself is wrong.
  int count(const QString& sql, const QVariantList& params = {}) {
    return db->SelectValue(sql, params).toInt();
  }
  // Rows of tables that belong to another row whose owner no longer exists.
  int orphans() {
    // Needs an entry for each kind of row whose dependents are deleted with it. When a reference
    // with a new kind of owner is marked that way, the expectation in the loop fails until its
    // table is added here.
    static const QHash<Data::RowKind, QString> ownerTable = {
        {Data::RowKind::Transaction, "Transactions"},
        {Data::RowKind::Reminder, "Reminders"},
        {Data::RowKind::Split, "Splits"},
        {Data::RowKind::Budget, "Budgets"}};
    int total = 0;
    for (const Data::TableReference& r : Data::tableReferences()) {
      // References without this mark may outlive the row they name, so what they leave behind is
      // no orphan.
      if (!r.deletedWithTarget) continue;
      EXPECT_TRUE(ownerTable.contains(r.refersTo)) << r.table.data() << "." << r.column.data();
      // Adds, for example, 1 for a split whose TransactionID is 7 when no transaction 7 exists. A
      // row that has lost two owners counts twice. The NULL test matters when the owner table is
      // empty: SQLite then finds even NULL to be NOT IN it, and a reminder's split would count as
      // an orphan of Transactions.
      total += count(
          QStringLiteral(
              "SELECT count(*) FROM %1 WHERE %2 IS NOT NULL AND %2 NOT IN (SELECT ID FROM %3)")
              .arg(r.table, r.column, ownerTable.value(r.refersTo)));
    }
    return total;
  }
  std::unique_ptr<Data::CWDatabase> db;
};

TEST_F(InUseAndDeletesTest, eachCheckConsultsItsReferencesOnly) {
  // One column that can hold a reference, and the answer each of the four checks must give when a
  // row holds the id there.
  struct Probe {
    const char* table;
    const char* column;
    bool account, category, parent, payee;
  };
  // Accounts and categories share one table, so the account check also looks at the category
  // columns. A parent reference counts for the account and parent checks but not for the category
  // check. Budget transfers and import filters keep nothing from being deleted.
  const Probe probes[] = {
      {"Transactions", "AccountID", true, false, false, false},
      {"Transactions", "CategoryID", true, true, false, false},
      {"Splits", "CategoryID", true, true, false, false},  // also the transfer side of a split line
      {"Reminders", "CategoryID", true, true, false, false},
      {"Reminders", "AccountID", true, false, false, false},
      {"Accounts", "ParentCategoryID", true, false, true, false},
      {"BudgetItems", "CategoryID", true, true, false, false},
      {"BudgetTransfers", "SourceCategoryID", false, false, false, false},
      {"ImportFilters", "CategoryID", false, false, false, false},
      {"Transactions", "PayeeID", false, false, false, true},
      {"Reminders", "PayeeID", false, false, false, true},
      {"ImportFilters", "PayeeID", false, false, false, false},
  };
  // No account or payee with this id is created: the checks look for references and do not need
  // the row itself.
  const qint64 id = 7;
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::string(p.table) + "." + p.column);
    const qint64 row = insertRow(*db, p.table, {{p.column, id}});
    EXPECT_EQ(Data::CheckAccountInUse(*db, id), p.account);
    EXPECT_EQ(Data::CheckCategoryInUse(*db, id), p.category);
    EXPECT_EQ(Data::CheckCategoryParent(*db, id), p.parent);
    EXPECT_EQ(Data::CheckPayeeInUse(*db, id), p.payee);
    // The table holds a row now, but for 7 and not for 8; a check that only asked whether there
    // are rows would fail here.
    EXPECT_FALSE(Data::CheckAccountInUse(*db, id + 1));
    // Takes the probe's row away again, so that the next probe is answered by its own column
    // alone.
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(p.table), {row},
                       Data::CommitFlag::No);
  }
  EXPECT_TRUE(host.errors.isEmpty());
}

// Ties the reference table to the schema. A new id column has to be entered either as a reference
// or among the columns that are deliberately none, otherwise this test names it.
TEST_F(InUseAndDeletesTest, everyIntegerIdColumnOfTheSchemaIsAReferenceOrDeliberatelyNone) {
  QStringList inTable, outside, unlisted;
  for (const Data::TableReference& r : Data::tableReferences())
    inTable << (QString(r.table) + QLatin1Char('.') + QString(r.column)).toLower();
  for (const QLatin1StringView c : Data::columnsOutsideReferences()) outside << QString(c).toLower();
  auto tables = db->SQLSelectSafe(
      QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
  int columns = 0;
  for (; !tables->AfterLastRow(); tables->MoveNext()) {
    // IdxField counts from 1, so this is the first selected column.
    const QString table = tables->IdxField(1).StringValue();
    auto info = db->SQLSelectSafe(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
    for (; !info->AfterLastRow(); info->MoveNext()) {
      const QString name = info->IdxField(1).StringValue();
      // Keeps columns declared INTEGER whose name ends in "id" in any case, except the row's own
      // ID. PayeeID is kept. The test goes by the ending alone, so an INTEGER column called Paid
      // would be kept too and would need an entry.
      if (!name.endsWith(QLatin1String("id"), Qt::CaseInsensitive) || name.size() == 2 ||
          info->IdxField(2).StringValue().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) != 0)
        continue;
      ++columns;
      const QString full = (table + QLatin1Char('.') + name).toLower();
      // Names are compared in lower case, but the schema's spelling is collected so that the
      // failure message can be searched for.
      if (!inTable.contains(full) && !outside.contains(full)) unlisted << table + QLatin1Char('.') + name;
      // A column in both lists would be declared a reference and no reference at once.
      EXPECT_FALSE(inTable.contains(full) && outside.contains(full)) << full.toStdString();
    }
  }
  EXPECT_EQ(unlisted, QStringList());
  // Guards against a pass in which the loops found no column to judge.
  EXPECT_GT(columns, 0);
  // Every reference names a column of the schema.
  for (const Data::TableReference& r : Data::tableReferences())
    EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = ? "
                                             "COLLATE NOCASE"),
                              {QString(r.table), QString(r.column)})
                  .toInt(),
              1)
        << r.table.data() << "." << r.column.data();
}

TEST_F(InUseAndDeletesTest, aCheckStopsAtTheFirstTestThatFindsARowAndRaisesOnAFailingOne) {
  // With the table gone, a query on Reminders fails, which reveals whether the check got that far.
  db->SQLExecuteSafe(QStringLiteral("DROP TABLE Reminders"), Data::CommitFlag::No);
  insertRow(*db, "Transactions", {{"PayeeID", 1}});
  EXPECT_TRUE(Data::CheckPayeeInUse(*db, 1));  // the Reminders test is never run
  EXPECT_TRUE(host.errors.isEmpty());
  // No transaction has payee 2, so the check goes on to Reminders and fails there. It raises
  // instead of answering false, which a caller would take as leave to delete the payee.
  EXPECT_THROW(Data::CheckPayeeInUse(*db, 2), Data::CWDatabaseException);
  EXPECT_EQ(host.errors.size(), 1);
}

TEST_F(InUseAndDeletesTest, deletingATransactionTakesItsSplitsTagsAndAttachments) {
  const qint64 keep = insertRow(*db, "Transactions", {{"AccountID", 1}});
  const qint64 gone = insertRow(*db, "Transactions", {{"AccountID", 1}});
  const qint64 plain = insertRow(*db, "Transactions", {{"AccountID", 1}});  // no splits
  // Three splits for each of the two transactions, each split with a tag link of its own. Those
  // links name only the split, so they must be found through it while the splits still exist.
  for (qint64 t : {keep, gone}) {
    for (int i = 0; i < 3; ++i) {
      const qint64 s = insertRow(*db, "Splits", {{"TransactionID", t}, {"CategoryID", 5}});
      insertRow(*db, "TransactionTags", {{"TagID", 1}, {"SplitID", s}});
    }
  }
  for (qint64 t : {keep, gone, plain}) {
    insertRow(*db, "TransactionTags", {{"TagID", 2}, {"TransactionID", t}});
    insertRow(*db, "Attachments", {{"TransactionID", t}, {"Name", "receipt.pdf"}});
  }

  // The deletes run inside this transaction and must leave its end to the caller.
  Data::Transaction caller(*db);
  Data::DeleteTransactionFromDB(*db, gone);
  Data::DeleteTransactionFromDB(*db, plain);
  EXPECT_TRUE(db->InTransaction());  // joined, not committed
  caller.commit();

  EXPECT_EQ(count("SELECT count(*) FROM Transactions"), 1);
  EXPECT_EQ(orphans(), 0);
  EXPECT_EQ(count("SELECT count(*) FROM Splits WHERE TransactionID = ?", {keep}), 3);
  // Nine links before: six on splits and three on transactions. The four left are those of the
  // kept transaction, three on its splits and one on itself.
  EXPECT_EQ(count("SELECT count(*) FROM TransactionTags"), 4);
  EXPECT_EQ(count("SELECT count(*) FROM Attachments"), 1);
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(InUseAndDeletesTest, deletingAReminderTakesItsSplitsAndTheTagsOfBoth) {
  const qint64 reminder = insertRow(*db, "Reminders", {{"Description", "Rent"}});
  const qint64 other = insertRow(*db, "Reminders", {{"Description", "Phone"}});
  insertRow(*db, "TransactionTags", {{"TagID", 1}, {"ReminderID", reminder}});
  insertRow(*db, "TransactionTags", {{"TagID", 1}, {"ReminderID", other}});
  // With these the reminder has three links, one of its own and one for each split. The other
  // reminder's link is the single one that must remain.
  for (int i = 0; i < 2; ++i) {
    const qint64 s = insertRow(*db, "Splits", {{"ReminderID", reminder}});
    insertRow(*db, "TransactionTags", {{"TagID", 3}, {"SplitID", s}});
  }
  // Called without a transaction around it, unlike the delete of transactions above.
  Data::DeleteReminderFromDB(*db, reminder);
  EXPECT_EQ(count("SELECT count(*) FROM Reminders"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM Splits"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM TransactionTags"), 1);
  EXPECT_EQ(orphans(), 0);
}

TEST_F(InUseAndDeletesTest, deletingABudgetResetsTheWindowsShowingIt) {
  const qint64 budget = insertRow(*db, "Budgets", {{"Name", "Home"}});
  const qint64 other = insertRow(*db, "Budgets", {{"Name", "Trip"}});
  for (qint64 b : {budget, other}) {
    insertRow(*db, "BudgetItems", {{"BudgetID", b}, {"CategoryID", 4}, {"Amount", 100.0}});
    insertRow(*db, "BudgetTransfers", {{"BudgetID", b}, {"Amount", 5.0}});
  }
  Platform::RecordingMainWindow first, second, third;
  first.setProperty("CurrentBudgetId", budget);
  second.setProperty("CurrentBudgetId", budget);
  third.setProperty("CurrentBudgetId", other);
  // The delete is given only the database and the id; it finds the windows to reset through this
  // list.
  host.mainWindows = {&first, &second, &third};

  Data::DeleteBudgetFromDB(*db, budget);
  // -1 stands for no budget shown. Both windows on the deleted budget get it, and the one showing
  // the other budget keeps its id.
  EXPECT_EQ(first.property("CurrentBudgetId").toLongLong(), -1);
  EXPECT_EQ(second.property("CurrentBudgetId").toLongLong(), -1);
  EXPECT_EQ(third.property("CurrentBudgetId").toLongLong(), other);
  EXPECT_EQ(count("SELECT count(*) FROM Budgets"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM BudgetItems WHERE BudgetID = ?", {other}), 1);
  EXPECT_EQ(count("SELECT count(*) FROM BudgetTransfers WHERE BudgetID = ?", {other}), 1);
  EXPECT_EQ(orphans(), 0);
}

TEST_F(InUseAndDeletesTest, aFailedBudgetDeleteLeavesTheWindowsAndRollsBack) {
  const qint64 budget = insertRow(*db, "Budgets", {{"Name", "Home"}});
  insertRow(*db, "BudgetItems", {{"BudgetID", budget}});
  // Refuses the delete of the budget row itself, so the call fails and the caller has to undo
  // whatever was already deleted.
  db->SQLExecuteSafe(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Budgets BEGIN SELECT "
                                    "RAISE(ABORT, 'refused'); END"),
                     Data::CommitFlag::No);
  Platform::RecordingMainWindow window;
  window.setProperty("CurrentBudgetId", budget);
  host.mainWindows = {&window};
  // The exception leaves the block before commit(), so the destructor of caller rolls back before
  // the handler is entered. The expectations below therefore see the file as it was.
  try {
    Data::Transaction caller(*db);
    Data::DeleteBudgetFromDB(*db, budget);
    caller.commit();
    FAIL() << "no exception";
  } catch (const Data::CWDatabaseException&) {
  }
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(lastError().message.startsWith(QStringLiteral("Error deleting record:")));
  EXPECT_EQ(lastError().method, QStringLiteral("Data.DeleteRecordSafe"));
  // The window still shows the budget, so it is not reset ahead of a delete that can fail.
  // Otherwise it would have lost a budget that the rollback brings back.
  EXPECT_EQ(window.property("CurrentBudgetId").toLongLong(), budget);
  EXPECT_EQ(count("SELECT count(*) FROM BudgetItems"), 1);  // the caller's rollback restored it
  EXPECT_FALSE(db->InTransaction());
}

TEST_F(InUseAndDeletesTest, accountCategoryAndPayeeDeletesTakeTheirRowOnly) {
  const qint64 account = insertRow(*db, "Accounts", {{"Name", "Checking"}, {"Type", 0}});
  const qint64 category = insertRow(*db, "Accounts", {{"Name", "Food"}, {"Type", 10}});
  const qint64 payee = insertRow(*db, "Payees", {{"Name", "Grocer"}});
  // Refers to both the category and the payee deleted below and must still be there afterwards:
  // these deletes do not follow references. Asking the in-use checks first is left to the caller.
  insertRow(*db, "ImportFilters", {{"CategoryID", category}, {"PayeeID", payee}});
  Data::DeleteAccountFromDB(*db, account);
  Data::DeleteCategoryFromDB(*db, category);
  Data::DeletePayeeFromDB(*db, payee);
  Data::DeletePayeeFromDB(*db, 4242);  // no such row: nothing to delete
  // Account and category are rows of the same table, so both deletes show in this one count.
  EXPECT_EQ(count("SELECT count(*) FROM Accounts"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM Payees"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM ImportFilters"), 1);
  EXPECT_TRUE(host.errors.isEmpty());
}

}  // namespace
