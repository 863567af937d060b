// Creating a new data file: the exact catalogue, the settings row, the declared types, and a
// failure at any point leaving no table behind.
#include <gtest/gtest.h>

#include <QFile>

#include "DataTestSupport.h"
#include "data/Schema.h"

using Data::CWDatabase;

namespace {

// Runs CWDatabase::CreateNewDatabase on paths in a temporary folder and checks what it leaves on
// disk and what it reports. The success test drops the returned connection, reads the file through
// a new one, and asks sqlite_master for tables and indexes in creation order before it counts
// rows. The failure tests first put an obstacle in the way, a view under a needed name or a folder
// that does not exist, and expect a null answer with a single entry in host.errors.
class CreateDatabaseTest : public DataTest::DataFileTest {
 protected:
  // A second connection, so only what was committed is seen.
  std::unique_ptr<CWDatabase> reopen(const QString& path) {
    // The ASSERT macros return without a value and do not compile in a function that answers a
    // pointer, hence EXPECT below. A failed Connect is recorded, yet the caller still gets the
    // object.
    auto db = std::make_unique<CWDatabase>();
    db->setDatabaseFile(path);
    EXPECT_TRUE(db->Connect());
    return db;
  }
  static QStringList catalogue(CWDatabase& db, const QString& type) {
    QStringList out;
    auto rs = db.SQLSelectSafe(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? ORDER BY rowid"), {type});
    for (; !rs->AfterLastRow(); rs->MoveNext())
      out << rs->Field(QStringLiteral("name")).StringValue();
    return out;
  }
  static int count(CWDatabase& db, const QString& table) {
    // SQL cannot bind a table name as a parameter, so it is joined into the text.
    return db.SelectValue(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
  }
};

TEST_F(CreateDatabaseTest, aNewFileHoldsExactlyTheSchemaTheSettingsRowAndTheSeedCurrencies) {
  const QString path = tempPath(QStringLiteral("new.cwd"));
  auto created = CWDatabase::CreateNewDatabase(path);
  ASSERT_TRUE(created);
  EXPECT_TRUE(host.errors.isEmpty());
  EXPECT_FALSE(created->InTransaction());
  created.reset();

  auto db = reopen(path);
  // The texts stored in the catalogue are the statements themselves, in creation order.
  auto tables = db->SQLSelectSafe(
      QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
  QStringList sql;
  for (; !tables->AfterLastRow(); tables->MoveNext())
    sql << tables->Field(QStringLiteral("sql")).StringValue();
  EXPECT_EQ(sql, Data::schemaCreateTableStatements());
  // Both sides of the comparison above would shrink together if a table left the schema; the fixed
  // count catches that.
  EXPECT_EQ(sql.size(), 20);
  // The first name belongs to schemaIndexStatement, the other twenty to the look-up statements.
  // SQLite would list the automatic index of a UNIQUE constraint here too, so a table that gained
  // one would break this list.
  EXPECT_EQ(
      catalogue(*db, QStringLiteral("index")),
      (QStringList{QStringLiteral("Transactions_Index"), QStringLiteral("Transactions_Category"),
                   QStringLiteral("Splits_Category"), QStringLiteral("Splits_Transaction"),
                   QStringLiteral("TransactionTags_Transaction"), QStringLiteral("Splits_Reminder"),
                   QStringLiteral("TransactionTags_Reminder"),
                   QStringLiteral("TransactionTags_Split"),
                   QStringLiteral("Transactions_NumberAccount"),
                   QStringLiteral("Transactions_NumberCategory"),
                   QStringLiteral("Transactions_CategoryDate"), QStringLiteral("Transactions_FiTId"),
                   QStringLiteral("Transactions_FiTId2"), QStringLiteral("Transactions_YodleeId"),
                   QStringLiteral("Transactions_YodleeId2"), QStringLiteral("Splits_FiTId"),
                   QStringLiteral("Splits_YodleeId"), QStringLiteral("Transactions_OwnAmount"),
                   QStringLiteral("Transactions_OtherAmount"),
                   QStringLiteral("Splits_OtherAmount"),
                   QStringLiteral("Transactions_Holdings")}));
  auto indexes = db->SQLSelectSafe(
      QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' ORDER BY rowid"));
  QStringList indexSql;
  for (; !indexes->AfterLastRow(); indexes->MoveNext())
    indexSql << indexes->Field(QStringLiteral("sql")).StringValue();
  // The look-up indexes are stored without their "IF NOT EXISTS".
  QStringList expected{Data::schemaIndexStatement()};
  // SQLite rewrites the words before the object's name and keeps the rest of the statement as
  // given. replace changes its string in place, hence the copy of the constant loop variable.
  for (const QString& sql : Data::schemaLookupIndexStatements())
    expected << QString(sql).replace(QStringLiteral("IF NOT EXISTS "), QString());
  EXPECT_EQ(indexSql, expected);
  EXPECT_TRUE(catalogue(*db, QStringLiteral("trigger")).isEmpty());
  EXPECT_TRUE(catalogue(*db, QStringLiteral("view")).isEmpty());

  // One settings row; only the four columns creation writes are set.
  ASSERT_EQ(count(*db, QStringLiteral("Hollenmark")), 1);
  auto row = db->SQLSelectSafe(QStringLiteral("SELECT * FROM Hollenmark"));
  EXPECT_EQ(row->Field(QStringLiteral("ID")).IntegerValue(), 1);
  EXPECT_EQ(row->Field(QStringLiteral("SchemaVersion")).Value(), QVariant(qint64(65)));
  EXPECT_EQ(row->Field(QStringLiteral("OriginalFilename")).Value(), QVariant(QString()));
  // Qt treats a null and an empty QString as equal, so this line settles that the column holds
  // text and not NULL.
  EXPECT_FALSE(row->Field(QStringLiteral("OriginalFilename")).IsNull());
  EXPECT_EQ(row->Field(QStringLiteral("OverviewExcludeTransfers")).Value(), QVariant(qint64(1)));
  EXPECT_EQ(row->Field(QStringLiteral("NumberItems")).StringValue(),
            QStringLiteral("ATM\nDebit\nDeposit\nTransfer\nEFT\nPOS\n"));
  const QStringList set = {
      QStringLiteral("ID"), QStringLiteral("SchemaVersion"), QStringLiteral("OriginalFilename"),
      QStringLiteral("OverviewExcludeTransfers"), QStringLiteral("NumberItems")};
  // The loop walks the columns the table really has, so a new column that creation fills, or that
  // has a default, fails here until it joins the list.
  for (const QString& column : row->ColumnNames()) {
    if (set.contains(column)) continue;
    EXPECT_TRUE(row->Field(column).IsNull()) << column.toStdString();
  }

  // Every table but these two is empty: no accounts, no categories.
  for (const QString& table : catalogue(*db, QStringLiteral("table"))) {
    int expected = 0;
    if (table == QLatin1String("Hollenmark")) expected = 1;
    if (table == QLatin1String("Currencies")) expected = 98;
    EXPECT_EQ(count(*db, table), expected) << table.toStdString();
  }
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT Code FROM Currencies WHERE BaseCurrency = 1"))
                .toString(),
            QStringLiteral("USD"));

  // Not encrypted: the plain SQLite header.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The header is 15 characters and a closing zero byte. The length is passed because QByteArray
  // would otherwise stop at that zero.
  EXPECT_EQ(file.read(16), QByteArray("SQLite format 3\0", 16));
}

TEST_F(CreateDatabaseTest, declaredTypesKeepTheirQuirks) {
  auto db = CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("types.cwd")));
  ASSERT_TRUE(db);
  // The catalogue keeps the declared text as written; the table info would upper-case it.
  auto declared = [&](const QString& table) {
    return db->SelectValue(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {table})
        .toString();
  };
  // Matching through the closing bracket shows that the column comes last and has no type after
  // its name.
  EXPECT_TRUE(declared(QStringLiteral("Splits")).endsWith(QStringLiteral(",YodleeTransactionID)")));
  EXPECT_TRUE(declared(QStringLiteral("Budgets")).endsWith(QStringLiteral(",Period Integer)")));
  EXPECT_TRUE(declared(QStringLiteral("Reminders"))
                  .contains(QStringLiteral(",LoanPayment CURRENCY,LoanEscrow CURRENCY,")));
  EXPECT_EQ(db->SelectValue(
                  QStringLiteral("SELECT count(*) FROM sqlite_master m, pragma_table_info(m.name) "
                                 "WHERE m.type = 'table'"))
                .toInt(),
            266);
  // The affinities those types give: a numeric text in CURRENCY and BOOLEAN becomes a number,
  // the untyped column keeps what it was given.
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Reminders (LoanPayment) VALUES ('12.50')"),
                     Data::CommitFlag::No);
  db->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Splits (YodleeTransactionID, Withdrawal) VALUES ('42', '3')"),
      Data::CommitFlag::No);
  // CURRENCY contains none of the words from which SQLite derives other affinities, so it counts
  // as NUMERIC: '12.50' is not a whole number and is stored as the real 12.5.
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT typeof(LoanPayment) FROM Reminders")).toString(),
            QStringLiteral("real"));
  // '42' went into a column without a type and stays text. '3' comes back as real, which takes a
  // REAL affinity, because a NUMERIC column would have stored the integer 3.
  EXPECT_EQ(
      db->SelectValue(
            QStringLiteral("SELECT typeof(YodleeTransactionID) || typeof(Withdrawal) FROM Splits"))
          .toString(),
      QStringLiteral("textreal"));
}

// An object already in the file under a name that creation needs makes one of its statements
// fail: early (a table), or at the very end (the index, after every seed row).
TEST_F(CreateDatabaseTest, aFailureAtAnyPointLeavesNoTableAndAnswersNull) {
  // Views share one set of names with tables and indexes in SQLite, so a view is enough to block
  // either.
  for (const QString& name : {QStringLiteral("Currencies"), QStringLiteral("Transactions_Index")}) {
    SCOPED_TRACE(name.toStdString());
    // The list collects over both rounds; emptied here, the size of 1 below speaks for this round
    // alone.
    host.errors.clear();
    const QString path = tempPath(name + QStringLiteral(".cwd"));
    {
      // The inner block ends this connection before creation opens the same path.
      CWDatabase blocker;
      blocker.setDatabaseFile(path);
      ASSERT_TRUE(blocker.CreateDatabaseFile());
      blocker.SQLExecuteSafe(QStringLiteral("CREATE VIEW %1 AS SELECT 1 AS x").arg(name),
                             Data::CommitFlag::No);
    }
    EXPECT_EQ(CWDatabase::CreateNewDatabase(path), nullptr);
    // lastError takes the last entry of the list, so the test must stop here if the list is empty.
    // The count of one also shows that creation adds no second report to that of SQLExecuteSafe.
    ASSERT_EQ(host.errors.size(), 1);
    EXPECT_TRUE(lastError().message.startsWith(QStringLiteral("Error executing SQL:\n")));
    EXPECT_EQ(lastError().method, QStringLiteral("Data.CWDatabase.SQLExecuteSafe"));

    auto db = reopen(path);
    // In the second round the tables had been made and filled before the index failed. SQLite
    // rolls back CREATE TABLE like any other change, so none may remain.
    EXPECT_TRUE(catalogue(*db, QStringLiteral("table")).isEmpty());
    // The view was there beforehand and must outlive the failure: creation undoes its own work and
    // does not delete the file.
    EXPECT_EQ(catalogue(*db, QStringLiteral("view")), QStringList{name});
  }
}

TEST_F(CreateDatabaseTest, aLocationWhereNoFileCanBeMadeIsReportedAndAnswersNull) {
  // Missing parent folders are not made by creation, so the file cannot be opened.
  EXPECT_EQ(CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("no/such/folder/x.cwd"))),
            nullptr);
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(lastError().message.startsWith(QStringLiteral("Error creating database file:\n")));
  EXPECT_GT(lastError().message.size(), QStringLiteral("Error creating database file:\n").size());
  EXPECT_NE(lastError().code, 0);
  EXPECT_EQ(lastError().method, QStringLiteral("Data.CWDatabase.CreateNewDatabase"));
}

}  // namespace
