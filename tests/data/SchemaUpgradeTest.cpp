// The schema upgrade: files of earlier versions, built here as the format's history says they
// were, reach exactly the schema of a new file; the data migrations rewrite old values; and a
// failure anywhere leaves the file as it was.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <stdexcept>

#include "DataTestSupport.h"
#include "data/Schema.h"
#include "data/SchemaMigrations.h"
#include "data/DataFiles.h"
#include "platform/keychain/Keychain.h"
#include "ui/Openers.h"

using Data::CWDatabase;

namespace {

// What each version of the format added; the first entry of a table creates it. Version 1 is
// the oldest file there is.
struct Addition {
  // The version whose files first have these columns. makeOldFile skips entries above the version
  // it builds, so a file of version 4 gets the entries marked 1 to 4 and nothing later.
  int version;
  // The entry that creates a table must stand before the ones that extend it, because makeOldFile
  // turns the first mention of a name into CREATE TABLE and later mentions into ALTER TABLE.
  const char* table;
  // Column declarations separated by commas. An extending entry is split at each comma, so a
  // declaration there must not contain one, as a type like DECIMAL(10,2) would. A primary key
  // belongs in a creating entry, since SQLite cannot add one with ALTER TABLE.
  const char* columns;
};

// clang-format off
const Addition kHistory[] = {
    {1, "Hollenmark", "ID INTEGER PRIMARY KEY,SchemaVersion INTEGER,OriginalFilename VARCHAR"},
    {1, "Accounts",
     "ID INTEGER PRIMARY KEY,Name VARCHAR,Type INTEGER,LastFourDigits VARCHAR,InitialBalance DOUBLE,Notes VARCHAR,"
     "ParentCategoryID INTEGER,Expense BOOLEAN,LastTransactionDate DATE"},
    {1, "Transactions",
     "ID INTEGER PRIMARY KEY,AccountID INTEGER,TransactionDate DATE,Number VARCHAR,PayeeID INTEGER,"
     "CategoryID INTEGER,Withdrawal DOUBLE,Deposit DOUBLE,Memo VARCHAR,Cleared BOOLEAN"},
    {1, "Reminders",
     "ID INTEGER PRIMARY KEY,Description VARCHAR,ReminderDate DATE,TransactionReminder BOOLEAN,AccountID INTEGER,"
     "PayeeID INTEGER,CategoryID INTEGER,Withdrawal DOUBLE,Deposit DOUBLE,Memo VARCHAR,Repeat VARCHAR,EndDate DATE"},
    {1, "Splits",
     "ID INTEGER PRIMARY KEY,TransactionID INTEGER,ReminderID INTEGER,CategoryID INTEGER,Withdrawal DOUBLE,"
     "Deposit DOUBLE"},
    {1, "Budgets", "ID INTEGER PRIMARY KEY,Name VARCHAR,Notes VARCHAR"},
    {1, "BudgetItems", "ID INTEGER PRIMARY KEY,BudgetID INTEGER,CategoryID INTEGER,Period VARCHAR,Amount DOUBLE"},
    {1, "Payees", "ID INTEGER PRIMARY KEY,Name VARCHAR,Notes VARCHAR,LastCategoryID INTEGER"},
    {2, "Splits", "Memo VARCHAR"},
    {3, "Hollenmark", "Notes VARCHAR"},
    {3, "Payees", "AccountNumber VARCHAR,Phone VARCHAR,Website VARCHAR"},
    {4, "Transactions", "Rate DOUBLE,Reconciled BOOLEAN"},
    {4, "Splits", "Rate DOUBLE"},
    {4, "Accounts", "CurrencyID INTEGER"},
    {4, "Currencies",
     "ID INTEGER PRIMARY KEY,Name VARCHAR,Code VARCHAR,Prefix VARCHAR,Suffix VARCHAR,Decimals INTEGER,Rate DOUBLE,"
     "BaseCurrency BOOLEAN"},
    {5, "ImportFilters", "ID INTEGER PRIMARY KEY,SearchText VARCHAR,CategoryID INTEGER,PayeeID INTEGER"},
    {8, "Reminders", "AutoRecord BOOLEAN"},
    {8, "Hollenmark", "NumberItems VARCHAR"},
    {8, "Accounts", "Closed BOOLEAN"},
    {9, "Reminders", "Number VARCHAR"},
    {10, "Transactions", "FiTId VARCHAR"},
    {12, "Reminders", "NoRecord BOOLEAN"},
    {13, "Accounts",
     "RoutingNumber VARCHAR,OfxUser VARCHAR,OfxPassword VARCHAR,OfxInstitutionDBId INTEGER,OfxLastDate DATE,"
     "Interest DOUBLE"},
    {13, "Payees", "Address VARCHAR,Username VARCHAR,Password VARCHAR"},
    {14, "ReportTemplates",
     "ID INTEGER PRIMARY KEY,Name VARCHAR,StartDate DATE,EndDate DATE,CategoryIds VARCHAR,PayeeIds VARCHAR,"
     "AccountIds VARCHAR,NumberFilter VARCHAR,IncludeTransfers BOOLEAN,IncludeSubcategories BOOLEAN,BudgetId INTEGER"},
    {14, "Accounts", "OfxAccountNumber VARCHAR,OfxRoutingNumber VARCHAR"},
    {14, "Transactions", "Reconciled2 BOOLEAN"},
    {15, "Accounts", "OfxBankAccountType VARCHAR"},
    {16, "ReportTemplates", "ReportTitle VARCHAR"},
    {19, "Transactions",
     "InvestmentTransaction BOOLEAN,InvestmentID INTEGER,InvestmentAction INTEGER,InvestmentQuantity DOUBLE,"
     "InvestmentPrice DOUBLE,InvestmentDividend DOUBLE,InvestmentFee DOUBLE"},
    {19, "Investments",
     "ID INTEGER PRIMARY KEY,Name VARCHAR,Symbol VARCHAR,CurrencyID VARCHAR,Notes VARCHAR,Price DOUBLE,"
     "PriceDate DATE,PriceHistory VARCHAR"},
    {21, "Accounts", "OfxAppCode VARCHAR"},
    {25, "Accounts", "IncludeInCashFlow BOOLEAN"},
    {26, "Transactions", "Status INTEGER,Status2 INTEGER"},
    {26, "Splits", "Status INTEGER"},
    {27, "Accounts",
     "OfxBankUrl VARCHAR,OfxCreditCardUrl VARCHAR,OfxInvestmentUrl VARCHAR,OfxBillPayUrl VARCHAR,OfxFiOrg VARCHAR,"
     "OfxFiId VARCHAR,OfxFiBrokerId VARCHAR"},
    {29, "Reminders",
     "OfxPayeeName VARCHAR,OfxPayeeAddress1 VARCHAR,OfxPayeeAddress2 VARCHAR,OfxPayeeAddress3 VARCHAR,"
     "OfxPayeeCity VARCHAR,OfxPayeeState VARCHAR,OfxPayeePostalCode VARCHAR,OfxPayeeCountry VARCHAR,"
     "OfxPayeePhone VARCHAR,OfxPayeeAccountNumber VARCHAR"},
    {30, "Reminders", "OfxPayeeListId VARCHAR,OfxPaymentMemo VARCHAR"},
    {31, "Accounts", "TaxRelated BOOLEAN"},
    {31, "Hollenmark", "BudgetId INTEGER"},
    {32, "Budgets", "UnbudgetedExpenses DOUBLE"},
    {33, "SavedReports",
     "ID INTEGER PRIMARY KEY,Name VARCHAR,Type INTEGER,Period VARCHAR,CustomDateRange VARCHAR,Subtotal INTEGER,"
     "Accounts VARCHAR,Categories VARCHAR,Payees VARCHAR"},
    {34, "Accounts", "OfxAccountServiceType VARCHAR"},
    {36, "Accounts", "OfxFiVer VARCHAR"},
    {37, "Hollenmark", "OfxClientUIds VARCHAR"},
    {37, "Accounts", "OfxClientUId VARCHAR"},
    {39, "Invoices",
     "ID INTEGER PRIMARY KEY,Name VARCHAR,Address VARCHAR,PayeeID INTEGER,PayeeAddress VARCHAR,Number VARCHAR,"
     "InvoiceDate DATE,DueDate DATE,PaidDate DATE,Items VARCHAR,Amount DOUBLE,Message VARCHAR"},
    {40, "Investments", "DivideBy100 BOOLEAN"},
    {41, "PlaidConnections",
     "ID INTEGER PRIMARY KEY,Name VARCHAR,InstitutionName VARCHAR,PublicToken VARCHAR,AccessToken VARCHAR"},
    {41, "Accounts", "PlaidConnectionID INTEGER,PlaidAccountID VARCHAR,PlaidLastDate VARCHAR"},
    {41, "Transactions", "PlaidTransactionID VARCHAR"},
    {41, "Hollenmark", "connect_username VARCHAR,connect_password VARCHAR"},
    {42, "Transactions", "FiTId2 VARCHAR,PlaidTransactionID2 VARCHAR"},
    {43, "Budgets", "RolloverStartDate DATE"},
    {44, "Accounts", "OFXConnectionID INTEGER"},
    {44, "OFXConnections",
     "ID INTEGER PRIMARY KEY,Name VARCHAR,User VARCHAR,Password VARCHAR,BankURL VARCHAR,CreditCardURL VARCHAR,"
     "InvestmentURL VARCHAR,BillPayURL VARCHAR,FiOrg VARCHAR,FiId VARCHAR,FiBrokerId VARCHAR,FiVer VARCHAR,"
     "ClientUId VARCHAR"},
    {45, "Reminders",
     "LoanReminder BOOLEAN,LoanAccountID INTEGER,LoanPaymentsPerYear INTEGER,LoanPayment CURRENCY,"
     "LoanEscrow CURRENCY,LoanEscrowCategoryID INTEGER,LoanInterestCategoryID INTEGER"},
    {45, "SavedReports", "Tags VARCHAR"},
    {45, "Tags", "ID INTEGER PRIMARY KEY,Name VARCHAR"},
    {45, "TransactionTags", "ID INTEGER PRIMARY KEY,TagID INTEGER,TransactionID INTEGER,ReminderID INTEGER,SplitID INTEGER"},
    {50, "Accounts", "YodleeAccountID VARCHAR,YodleeLastDate VARCHAR"},
    {50, "Transactions", "YodleeTransactionID VARCHAR,YodleeTransactionID2 VARCHAR"},
    {51, "Attachments", "ID INTEGER PRIMARY KEY,TransactionID INTEGER,Name VARCHAR,Size INTEGER,Data BLOB"},
    {51, "Payees", "Closed BOOLEAN"},
    {55, "Budgets", "SeparateMonths BOOLEAN,ExcludeAccounts VARCHAR"},
    {55, "BudgetItems",
     "Amount2 DOUBLE,Amount3 DOUBLE,Amount4 DOUBLE,Amount5 DOUBLE,Amount6 DOUBLE,Amount7 DOUBLE,Amount8 DOUBLE,"
     "Amount9 DOUBLE,Amount10 DOUBLE,Amount11 DOUBLE,Amount12 DOUBLE"},
    {58, "Hollenmark", "InvoiceLogo BLOB"},
    {58, "Reminders", "YodleeAccountID VARCHAR"},
    {58, "Splits", "FiTId VARCHAR,YodleeTransactionID VARCHAR"},
    {58, "Accounts", "LendingLoan BOOLEAN"},
    {59, "Attachments", "AccountID INTEGER"},
    {59, "Accounts", "Website VARCHAR,CreditLimit DOUBLE,HideSidebar BOOLEAN"},
    {63, "Payees", "LastNumber VARCHAR,LastAmount DOUBLE,LastMemo VARCHAR,LastTags VARCHAR,Email VARCHAR"},
    {64, "Accounts", "Favorite BOOLEAN,YodleeCategoryID INTEGER"},
    {64, "SavedReports", "Favorite BOOLEAN,ExcludeTransfers BOOLEAN,CustomDateRange2 VARCHAR"},
    {64, "Budgets", "Period INTEGER"},
    {64, "Reminders", "AutoRecordDays INTEGER"},
    {64, "Hollenmark", "OverviewExcludeTransfers BOOLEAN,LastUpdateDate DATE"},
};
// clang-format on

using Schema = QMap<QString, QMap<QString, QString>>;  // table -> column -> declared type

// Builds old files from kHistory and reads files back in two ways: schemaOf ignores column order
// and compares declared types, while dump captures contents exactly. The first answers whether an
// upgrade arrived at the right shape, the second whether a failed one changed anything.
class SchemaUpgradeTest : public DataTest::DataFileTest {
 protected:
  // A file as the given version left it: its tables, the settings row and, from version 4 on,
  // a base currency.
  std::unique_ptr<CWDatabase> makeOldFile(int version,
                                          const QString& name = QStringLiteral("old.cwd")) {
    auto db = std::make_unique<CWDatabase>();
    db->setDatabaseFile(tempPath(name));
    EXPECT_TRUE(db->CreateDatabaseFile());
    QStringList created;
    for (const Addition& a : kHistory) {
      // Version 0 has no entries of its own. It gets the tables of version 1, while the settings
      // row below still records 0, so the upgrade also meets a file with that number.
      if (a.version > std::max(version, 1)) continue;
      const QString table = QString::fromLatin1(a.table);
      // With version 3, for example, Payees is created with its four columns of version 1 and then
      // gains AccountNumber, Phone and Website through three ALTER statements.
      if (!created.contains(table)) {
        created << table;
        db->SQLExecuteSafe(
            QStringLiteral("CREATE TABLE %1 (%2)").arg(table, QLatin1String(a.columns)),
            Data::CommitFlag::No);
      } else {
        // SQLite adds one column per ALTER TABLE, so the list has to be taken apart here, unlike
        // in the CREATE TABLE branch, which uses it whole.
        for (const QString& column : QString::fromLatin1(a.columns).split(QLatin1Char(',')))
          db->SQLExecuteSafe(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, column),
                             Data::CommitFlag::No);
      }
    }
    // Columns other than these two stay NULL, as far as the version has them, so a value found in
    // them after an upgrade came from a migration or from the test's own statements.
    exec(*db,
         QStringLiteral("INSERT INTO Hollenmark (ID, SchemaVersion) VALUES (1, %1)").arg(version));
    // Currencies exists from version 4 on, so the insert would fail on an older file. The row
    // takes ID 1 in the empty table, which the currency tests rely on when they tell a file's own
    // rows from added ones.
    if (version >= 4)
      exec(*db,
           "INSERT INTO Currencies (Name, Code, Prefix, Suffix, Decimals, Rate, BaseCurrency) "
           "VALUES ('United States Dollar', 'USD', '$', '', 2, 1.0, 1)");
    return db;
  }
  static void exec(CWDatabase& db, const QString& sql) {
    db.SQLExecuteSafe(sql, Data::CommitFlag::No);
  }
  // Keeps the QVariant, so a check can look at the stored type. The text variant below turns a
  // NULL into an empty string and cannot tell the two apart.
  static QVariant value(CWDatabase& db, const QString& sql) { return db.SelectValue(sql); }
  static QString text(CWDatabase& db, const QString& sql) { return db.SelectValue(sql).toString(); }

  // The maps are keyed by name, so two files compare equal even when their columns were added in a
  // different order. That is needed because ALTER TABLE appends columns, while a new file can
  // declare them in another place.
  static Schema schemaOf(CWDatabase& db) {
    Schema out;
    auto rs =
        db.SQLSelectSafe(QStringLiteral("SELECT m.name AS t, p.name AS c, p.type AS ty FROM "
                                        "sqlite_master m, pragma_table_info(m.name) p "
                                        "WHERE m.type = 'table'"));
    for (; !rs->AfterLastRow(); rs->MoveNext())
      out[rs->Field(QStringLiteral("t")).StringValue()]
         [rs->Field(QStringLiteral("c")).StringValue()] =
             rs->Field(QStringLiteral("ty")).StringValue();
    return out;
  }
  // Gives one text per catalogue object, its name and the SQL that made it, sorted by name so that
  // two lists can be compared directly. The type is one of SQLite's own words: table, index,
  // trigger or view.
  static QStringList objects(CWDatabase& db, const QString& type) {
    QStringList out;
    auto rs = db.SQLSelectSafe(
        QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = ? ORDER BY name"), {type});
    for (; !rs->AfterLastRow(); rs->MoveNext())
      out << rs->Field(QStringLiteral("name")).StringValue() + QStringLiteral(": ") +
                 rs->Field(QStringLiteral("sql")).StringValue();
    return out;
  }
  // Everything in the file: the catalogue and every row of every table, with storage classes.
  static QString dump(CWDatabase& db) {
    // The catalogue text comes first, so a table, column or index that was added and not taken
    // back shows up even where no row holds a value for it.
    QStringList out = objects(db, QStringLiteral("table")) + objects(db, QStringLiteral("index"));
    auto tables = db.SQLSelectSafe(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    for (; !tables->AfterLastRow(); tables->MoveNext()) {
      // A table name cannot be a bound parameter, so it is joined into the statement. The names
      // come from the file's own catalogue.
      auto rows = db.SQLSelectSafe(QStringLiteral("SELECT * FROM ") +
                                   tables->Field(QStringLiteral("name")).StringValue());
      for (; !rows->AfterLastRow(); rows->MoveNext()) {
        QStringList cells;
        // IdxField counts columns from 1, so the last valid index is FieldCount() itself.
        for (int c = 1; c <= rows->FieldCount(); ++c) {
          const QVariant v = rows->IdxField(c).Value();
          // The type name is written with the value, so the integer 1 and the text '1' give
          // different lines. NULL carries no type prefix, which keeps it apart from the text
          // 'NULL' and from an empty text.
          cells << (v.isNull()
                        ? QStringLiteral("NULL")
                        : QString::fromLatin1(v.typeName()) + QLatin1Char(':') + v.toString());
        }
        out << cells.join(QLatin1Char('|'));
      }
    }
    return out.join(QLatin1Char('\n'));
  }
  // The schema of a new file, plus what an upgraded one keeps or declares differently (the
  // table info gives declared types in upper case, so Budgets.Period compares equal).
  Schema upgradedSchema() {
    // The reference is made by the code that creates new files, not by a list kept here, so a
    // change to the new-file schema reaches these tests without an edit.
    auto fresh = CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("reference.cwd")));
    EXPECT_TRUE(fresh);
    Schema s = schemaOf(*fresh);
    // An upgrade carries the old state into Status and Status2 but leaves these three columns of
    // Transactions in place, so they are put into the expected schema by hand.
    for (const char* kept : {"Cleared", "Reconciled", "Reconciled2"})
      s[QStringLiteral("Transactions")][QString::fromLatin1(kept)] = QStringLiteral("BOOLEAN");
    s[QStringLiteral("Splits")][QStringLiteral("YodleeTransactionID")] = QStringLiteral("VARCHAR");
    return s;
  }
  // Sets the time the upgrade later reads as the file's last update. The ASSERT macros return from
  // this helper alone: on a failure the calling test is marked failed but runs on.
  static void setModified(const QString& path, const QDateTime& when) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
  }
};

// The versions include both sides of the step that brought in currencies, 3 and 4, the two ends of
// the history, 1 and 64, and 0, which has the tables of version 1 under another number.
TEST_F(SchemaUpgradeTest, everyOldVersionEndsWithTheCurrentSchema) {
  const Schema expected = upgradedSchema();
  for (int version : {0, 1, 3, 4, 26, 44, 64}) {
    SCOPED_TRACE(version);
    // The host belongs to the fixture and is shared by the rounds of this loop, so an error left
    // from one version would otherwise be counted against the next.
    host.errors.clear();
    auto db = makeOldFile(version, QStringLiteral("v%1.cwd").arg(version));
    ASSERT_TRUE(db->UpdateDatabaseSchema(version));
    EXPECT_TRUE(host.errors.isEmpty());
    // An open transaction would mean that the new schema is visible to this connection but not yet
    // settled in the file.
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(schemaOf(*db), expected);
    // The list must have exactly this one entry, with the statement word for word. ID columns add
    // nothing to it, because SQLite makes no separate index for an INTEGER PRIMARY KEY.
    EXPECT_EQ(objects(*db, QStringLiteral("index")),
              QStringList{QStringLiteral("Transactions_Index: ") + Data::schemaIndexStatement()});
    EXPECT_TRUE(objects(*db, QStringLiteral("trigger")).isEmpty());
    EXPECT_TRUE(objects(*db, QStringLiteral("view")).isEmpty());
    // The number is written out here, so it has to be raised together with Data::kSchemaVersion
    // when a new step is added.
    EXPECT_EQ(value(*db, QStringLiteral("SELECT SchemaVersion FROM Hollenmark WHERE ID = 1")),
              QVariant(qint64(65)));
    // Files from version 4 on already hold USD, so a step that inserted its list without looking
    // would give a code twice. A row with a NULL code would fail too, as count(DISTINCT) leaves it
    // out.
    EXPECT_EQ(value(*db, QStringLiteral("SELECT count(*) FROM Currencies")).toInt(),
              value(*db, QStringLiteral("SELECT count(DISTINCT Code) FROM Currencies")).toInt());
  }
}

TEST_F(SchemaUpgradeTest, aFileFromBeforeCurrenciesGetsTheListOfANewFileOnceAndThePresets) {
  auto db = makeOldFile(1);
  ASSERT_TRUE(db->UpdateDatabaseSchema(1));
  auto fresh = CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("fresh.cwd")));
  // The inner query fixes the order of the rows. Joining with || gives NULL as soon as one cell is
  // NULL, and group_concat skips such a row, so a symbol stored as NULL on one side makes the two
  // texts differ.
  const QString rows = QStringLiteral(
      "SELECT group_concat(ID || '|' || Code || '|' || Name || '|' || Prefix || '|' || "
      "Suffix || '|' || Decimals || '|' || Rate || '|' || BaseCurrency, ';') FROM "
      "(SELECT * FROM Currencies ORDER BY ID)");
  EXPECT_EQ(text(*db, rows), text(*fresh, rows));
  EXPECT_EQ(text(*db, "SELECT NumberItems FROM Hollenmark"),
            text(*fresh, "SELECT NumberItems FROM Hollenmark"));
}

// The file starts with USD as ID 1 and the six rows below as IDs 2 to 7. Five of the six hold
// values that a step corrects. SEK has a symbol that differs from the one in a new file and must
// keep it.
TEST_F(SchemaUpgradeTest, laterStepsAddOnlyTheCurrenciesAFileLacksAndMendOldSymbols) {
  auto db = makeOldFile(4);
  exec(*db,
       "INSERT INTO Currencies (Name, Code, Prefix, Suffix, Decimals, Rate, BaseCurrency) VALUES "
       "('Chilean Pesos', 'CLP', '$', '', 0, 1.0, 0), ('Icelandic Króna', 'ISK', '', 'Íkr', 0, "
       "1.0, 0), "
       "('Indian Rupee', 'INR', 'Rs.', '', 2, 1.0, 0), ('Thai Baht', 'THB', 'B', '', 2, 1.0, 0), "
       "('Venezuelan Bolivar', 'VEB', 'Bs', '', 2, 1.0, 0), ('Swedish Krona', 'SEK', '', 'Skr', 2, "
       "1.0, 0)");
  ASSERT_TRUE(db->UpdateDatabaseSchema(4));

  // Seven rows of its own and the 55 that later versions added, SEK among them.
  EXPECT_EQ(value(*db, "SELECT count(*) FROM Currencies").toInt(), 61);
  // The sum is 7 + 55 - 1 = 61, because SEK is in both groups and must not be added again. The
  // same number of distinct codes shows that no other code was doubled.
  EXPECT_EQ(value(*db, "SELECT count(DISTINCT Code) FROM Currencies").toInt(), 61);
  // Both corrections are read as one text: Decimals goes from 0 to 2 and Prefix from '$' to 'Ch$',
  // which gives "2Ch$".
  EXPECT_EQ(text(*db, "SELECT Decimals || Prefix FROM Currencies WHERE Code = 'CLP'"),
            QStringLiteral("2Ch$"));
  EXPECT_EQ(text(*db, "SELECT Decimals FROM Currencies WHERE Code = 'ISK'"), QStringLiteral("2"));
  EXPECT_EQ(text(*db, "SELECT Prefix FROM Currencies WHERE Code = 'INR'"), QStringLiteral("₹"));
  EXPECT_EQ(text(*db, "SELECT Prefix FROM Currencies WHERE Code = 'THB'"), QStringLiteral("฿"));
  // The old code is replaced in its row. Had VEF been added beside VEB, or added twice, the joined
  // text would be longer.
  EXPECT_EQ(text(*db, "SELECT group_concat(Code) FROM Currencies WHERE Code IN ('VEB', 'VEF')"),
            QStringLiteral("VEF"));
  // A new file has 'kr' here. The steps look for a missing code and do not overwrite the symbol of
  // a row that is already there.
  EXPECT_EQ(text(*db, "SELECT Suffix FROM Currencies WHERE Code = 'SEK'"), QStringLiteral("Skr"));

  // Every currency a step added is the one a new file has.
  ASSERT_TRUE(CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("fresh.cwd"))));
  // Attaching puts both files on one connection, so a single query can compare them. The handle
  // returned by the line above is already released at this point.
  ASSERT_TRUE(db->AttachDatabase(tempPath(QStringLiteral("fresh.cwd")), QStringLiteral("fresh")));
  // USING demands equality in each named column, and ID is left out because the same currency has
  // another number in each file. The condition c.ID > 7 drops the file's own rows, which leaves 61
  // - 7 = 54.
  EXPECT_EQ(value(*db,
                  "SELECT count(*) FROM Currencies c JOIN fresh.Currencies f USING (Code, Name, "
                  "Prefix, Suffix, "
                  "Decimals, Rate, BaseCurrency) WHERE c.ID > 7")
                .toInt(),
            54);
  db->DetachDatabase(QStringLiteral("fresh"));
}

// Version 13 has the old account login and the Cleared and Reconciled flags, but not yet the
// columns their values move to, so a single run passes through the migrations checked here.
TEST_F(SchemaUpgradeTest, dataMigrationsRewriteOldValues) {
  auto db = makeOldFile(13);
  // The account number is taken from LastFourDigits without its blanks and dashes: ' 12-34 56 '
  // becomes 123456. Accounts 3 and 5 have no user and get no connection. Account 6 is a category
  // (Type 10) with a user: it gets a connection and a last date, but no account number. The parent
  // 0 of account 5 becomes NULL.
  exec(*db,
       "INSERT INTO Accounts (ID, Name, Type, LastFourDigits, RoutingNumber, OfxUser, OfxPassword, "
       "ParentCategoryID) VALUES "
       "(1, 'Checking', 0, ' 12-34 56 ', '021000021', 'jdoe', 's3cret', NULL), "
       "(2, 'Visa', 1, '9876', '', 'jdoe', 's3cret', NULL), "
       "(3, 'Cash', 2, NULL, NULL, NULL, NULL, NULL), "
       "(4, 'Broker', 6, '55', NULL, 'inv', NULL, NULL), "
       "(5, 'Food', 10, NULL, NULL, '', NULL, 0), "
       "(6, 'Odd', 10, '11', NULL, 'cat', NULL, NULL)");
  // Reconciled outranks cleared: row 3 has both flags and gets Status 2. Status2 is 2 for the
  // reconciled transfer in row 1; in the other rows it follows Cleared, so rows 3 and 4 get 1. A
  // payee of NULL or -1 becomes 0. A zero amount becomes NULL beside a real one (row 6), but in
  // row 5, where both are zero, Withdrawal keeps 0.0.
  exec(*db,
       "INSERT INTO Transactions (ID, AccountID, PayeeID, CategoryID, Withdrawal, Deposit, Rate, "
       "Cleared, "
       "Reconciled) VALUES "
       "(1, 1, NULL, 2, 10, NULL, NULL, 0, 1), "  // reconciled transfer
       "(2, 1, 3, 5, 10, NULL, NULL, 0, 1), "     // reconciled, to a category
       "(3, 1, 3, NULL, 10, NULL, NULL, 1, 1), "  // split, reconciled and cleared
       "(4, 1, 3, 5, 10, NULL, NULL, 1, 0), "     // cleared only
       "(5, 1, -1, 0, 0, 0, 0, NULL, NULL), "     // zeros everywhere
       "(6, 1, 3, 5, 0, 25, NULL, 0, 0)");
  // Splits 1 and 2 belong to transaction 3 and get its Status 2. A missing category becomes 0
  // here, while the transaction itself keeps NULL, and the zero deposit of split 2 becomes NULL.
  exec(*db,
       "INSERT INTO Splits (ID, TransactionID, ReminderID, CategoryID, Withdrawal, Deposit) VALUES "
       "(1, 3, NULL, 5, 4, NULL), (2, 3, NULL, NULL, 6, 0), (3, NULL, 1, 5, 3, NULL)");
  // Reminder 1 repeats every three months and turns into '2,2,17', where 17 is the day of its
  // date. A Repeat that is NULL and one that is empty both become '4'.
  exec(*db,
       "INSERT INTO Reminders (ID, ReminderDate, Repeat, EndDate, CategoryID, Withdrawal, Deposit) "
       "VALUES "
       "(1, '2010-05-17', '3,2', '', 0, 0, 5), (2, '2010-05-17', NULL, NULL, 5, 5, NULL), "
       "(3, '2010-05-17', '', NULL, 5, 5, NULL)");
  // This must follow the inserts, since writing to the file would move its time again, and precede
  // the upgrade, which copies the time into LastUpdateDate.
  setModified(db->DatabaseFile(), QDateTime(QDate(2020, 2, 3), QTime(4, 5, 6)));
  ASSERT_TRUE(db->UpdateDatabaseSchema(13));
  EXPECT_TRUE(host.errors.isEmpty());

  // Accounts: OFX fields by type, cash flow, and one connection each.
  auto row = [&](const QString& sql) {
    // Each row becomes one text with its cells between bars. NULL is shown as '-', so it stays
    // distinct from an empty text, which leaves nothing between two bars.
    QStringList cells;
    auto rs = db->SQLSelectSafe(sql);
    for (; !rs->AfterLastRow(); rs->MoveNext()) {
      QStringList line;
      for (int c = 1; c <= rs->FieldCount(); ++c)
        line << (rs->IdxField(c).IsNull() ? QStringLiteral("-") : rs->IdxField(c).StringValue());
      cells << line.join(QLatin1Char('|'));
    }
    return cells;
  };
  // IncludeInCashFlow is 1 for types 0 and 2, 0 for types 1 and 6, and stays NULL for the two
  // categories. The service type follows the account type as well, but is set just where a user is
  // present.
  EXPECT_EQ(
      row("SELECT OfxAccountNumber, OfxRoutingNumber, OfxBankAccountType, OfxAppCode, "
          "IncludeInCashFlow, "
          "OfxLastDate, OfxAccountServiceType, OfxFiVer, ParentCategoryID FROM Accounts ORDER BY "
          "ID"),
      (QStringList{"123456|021000021|CHECKING|SSPY;2252|1|1990-01-01 00:00:00|BANKING|102|-",
                   "9876|-|-|SSPY;2252|0|1990-01-01 00:00:00|CREDITCARD|102|-", "-|-|-|-|1|-|-|-|-",
                   "55|-|-|SSPY;2252|0|1990-01-01 00:00:00|INVESTMENT|102|-", "-|-|-|-|-|-|-|-|-",
                   "-|-|-|-|-|1990-01-01 00:00:00|BANKING|102|-"}));
  // The inner join drops accounts without a connection, so 3 and 5 must be absent. Accounts 1 and
  // 2 share a login and still get a connection each. The password account 4 never had arrives as
  // an empty text, not as NULL.
  EXPECT_EQ(
      row("SELECT a.ID, c.Name, c.User, c.Password, c.FiVer FROM Accounts a JOIN OFXConnections c "
          "ON c.ID = a.OFXConnectionID ORDER BY a.ID"),
      (QStringList{"1|Checking Direct Connection|jdoe|s3cret|102",
                   "2|Visa Direct Connection|jdoe|s3cret|102",
                   "4|Broker Direct Connection|inv||102", "6|Odd Direct Connection|cat||102"}));
  // The password moves to the connection and is not copied: the account's own column has to end up
  // empty or NULL.
  EXPECT_EQ(value(*db, "SELECT count(*) FROM Accounts WHERE IFNULL(OfxPassword, '') != ''").toInt(), 0);
  // Four connections but three ids, because the id goes with the login: both connections of jdoe
  // have the same one. The check below it ties the stored id to the one GetOFXClientId gives for
  // that login.
  EXPECT_EQ(value(*db, "SELECT count(DISTINCT ClientUId) FROM OFXConnections").toInt(), 3);
  EXPECT_EQ(value(*db, "SELECT count(*) FROM OFXConnections WHERE User = 'jdoe'").toInt(), 2);
  EXPECT_EQ(text(*db, "SELECT ClientUId FROM OFXConnections WHERE ID = 1"),
            db->GetOFXClientId(QStringLiteral("jdoe")));

  // Transactions: state, zeros and missing ids.
  EXPECT_EQ(
      row("SELECT Reconciled2, Status, Status2, PayeeID, CategoryID, Withdrawal, Deposit, Rate "
          "FROM Transactions ORDER BY ID"),
      (QStringList{"1|2|2|0|2|10.0|-|-", "-|2|0|3|5|10.0|-|-", "-|2|1|3|-|10.0|-|-",
                   "-|1|1|3|5|10.0|-|-", "-|0|0|0|0|0.0|-|-", "-|0|0|3|5|-|25.0|-"}));
  // A split takes its transaction's status; a reminder's split has none to take.
  EXPECT_EQ(row("SELECT Status, CategoryID, Deposit FROM Splits ORDER BY ID"),
            (QStringList{"2|5|-", "2|0|-", "0|5|-"}));

  // Reminders: empty texts and zeros gone, recurrence in the new form.
  EXPECT_EQ(row("SELECT Repeat, EndDate, CategoryID, Withdrawal FROM Reminders ORDER BY ID"),
            (QStringList{"2,2,17|-|-|-", "4|-|5|5.0", "4|-|5|5.0"}));

  // The settings row.
  EXPECT_EQ(row("SELECT BudgetId, OverviewExcludeTransfers, LastUpdateDate FROM Hollenmark"),
            QStringList{"0|0|2020-02-03 04:05:06"});
}

// Version 30 lies just before the settings row gained BudgetId, and version 37 already has
// SavedReports, so each file meets the step that has to carry its rows over.
TEST_F(SchemaUpgradeTest, theCurrentBudgetAndOldSavedReportsAreCarriedOver) {
  auto budgets = makeOldFile(30, QStringLiteral("b.cwd"));
  exec(*budgets, "INSERT INTO Budgets (ID, Name) VALUES (7, 'Home'), (9, 'Trip')");
  ASSERT_TRUE(budgets->UpdateDatabaseSchema(30));
  // With two budgets in the file, the one with the lower ID is chosen. A file without budgets ends
  // with 0, as the test above shows.
  EXPECT_EQ(value(*budgets, "SELECT BudgetId FROM Hollenmark").toInt(), 7);

  auto reports = makeOldFile(37, QStringLiteral("r.cwd"));
  // Types 2 and 3 become 0 and 1 with the categories 'tax-related', and a Subtotal of 1 becomes 0.
  // So report 1 turns from 2:1:all into 0:0:tax-related, and report 3 keeps its type and its own
  // categories. Report 4 matches none of these cases and stays 4:3:all.
  exec(*reports,
       "INSERT INTO SavedReports (ID, Type, Subtotal, Categories) VALUES "
       "(1, 2, 1, 'all'), (2, 3, 2, 'all'), (3, 1, 1, '5,6'), (4, 4, 3, 'all')");
  ASSERT_TRUE(reports->UpdateDatabaseSchema(37));
  auto rs = reports->SQLSelectSafe(
      QStringLiteral("SELECT group_concat(Type || ':' || Subtotal || ':' || Categories, ' ') "
                     "AS r FROM (SELECT * FROM SavedReports ORDER BY ID)"));
  EXPECT_EQ(rs->Field(QStringLiteral("r")).StringValue(),
            QStringLiteral("0:0:tax-related 1:2:tax-related 1:0:5,6 4:3:all"));
}

TEST_F(SchemaUpgradeTest, aFileOfTheLastVersionRunsOnlyTheLastStep) {
  auto db = makeOldFile(64);
  // An upgrade from an older version sets these to 0 and to the time of the file. Values that
  // differ from both show that the earlier steps were not run again.
  exec(
      *db,
      "UPDATE Hollenmark SET OverviewExcludeTransfers = 1, LastUpdateDate = '2001-01-01 00:00:00'");
  ASSERT_TRUE(db->UpdateDatabaseSchema(64));
  EXPECT_EQ(text(*db, "SELECT OverviewExcludeTransfers || ' ' || LastUpdateDate FROM Hollenmark"),
            QStringLiteral("1 2001-01-01 00:00:00"));
  // A file of version 64 starts with USD alone here, so the rows after ID 1 are what the last step
  // added, in the order of the list for new files.
  EXPECT_EQ(text(*db, "SELECT group_concat(Code) FROM Currencies WHERE ID > 1"),
            QStringLiteral("XPF,NIO"));

  // Nothing here makes a newer file look current.
  exec(*db, "UPDATE Hollenmark SET SchemaVersion = 66");
  // The refusal must also leave the stored number alone, or a later opening would take the file
  // for one this program understands.
  EXPECT_FALSE(db->UpdateDatabaseSchema(66));
  EXPECT_EQ(value(*db, "SELECT SchemaVersion FROM Hollenmark").toInt(), 66);
}

// An account's bank password of an older edition, opened as the user opens the file: after
// the upgrade the keychain holds it for the connection's login and host, and no column does.
TEST_F(SchemaUpgradeTest, anUpgradedFileKeepsItsOldBankPasswordInTheKeychainAlone) {
  {
    // Version 30 keeps the login, password and bank address in the account itself, as
    // OFXConnections came with version 44. The inner block ends the life of this handle before the
    // file is opened again by its path.
    auto db = makeOldFile(30);
    exec(*db,
         "INSERT INTO Accounts (ID, Name, Type, OfxUser, OfxPassword, OfxBankUrl, OfxFiOrg, "
         "OfxFiId) VALUES (1, 'Checking', 0, 'jdoe', 's3cret', 'https://ofx.bank.example/ofx', "
         "'Bank', '1')");
    db->Close();
  }
  Platform::Keychain::MemoryBackend keychain;
  // Replaces the system's password store for the time of the opening, so the test neither reads
  // nor changes the user's own entries.
  Platform::Keychain::setBackend(&keychain);
  auto db = UI::OpenDatabaseFile(nullptr, tempPath(QStringLiteral("old.cwd")), QString());
  // The backend is a local object, so the pointer to it is withdrawn before the ASSERT below,
  // which could return from the test and leave it dangling.
  Platform::Keychain::setBackend(nullptr);
  ASSERT_TRUE(db);
  EXPECT_EQ(value(*db, "SELECT SchemaVersion FROM Hollenmark").toLongLong(), Data::kSchemaVersion);
  // The whole map is compared, so an additional entry would fail as well. The key joins the login
  // with the account's OfxFiOrg and OfxFiId and the host part of its address: jdoe@Bank/1
  // ofx.bank.example.
  EXPECT_EQ(keychain.items,
            (QMap<QPair<QString, QString>, QByteArray>{
                {{"Coinwick Direct Connect", "jdoe@Bank/1 ofx.bank.example"}, "s3cret"}}));
  // The two counts are added so that a password left in either table makes the sum nonzero. IFNULL
  // lets a NULL column count as empty.
  EXPECT_EQ(value(*db,
                  "SELECT (SELECT count(*) FROM Accounts WHERE IFNULL(OfxPassword, '') <> '') + "
                  "(SELECT count(*) FROM OFXConnections WHERE IFNULL(Password, '') <> '')")
                .toInt(),
            0);
}

// A step that fails late, after the OFX migration has stored client ids, or a failure that is
// no database error at all: the file stays exactly as it was and the answer is false.
TEST_F(SchemaUpgradeTest, aFailureAnywhereLeavesTheFileAsItWas) {
  struct Case {
    const char* name;
    int version;
    const char* conflict;  // something the file already has that a step adds
    // When set, reporting the SQL error throws in its turn, so the upgrade is left by an exception
    // that does not come from the database.
    bool hostThrows;
  };
  // Tags is added by the step for version 45, after the one for 44 that moves the OFX logins, so
  // much work has to be undone. The case "last" starts at 64 and meets its conflict in the final
  // step.
  for (const Case& c :
       {Case{"late", 13, "CREATE TABLE Tags (ID INTEGER PRIMARY KEY)", false},
        Case{"last", 64, "ALTER TABLE Hollenmark ADD COLUMN LastAccountId INTEGER", false},
        Case{"other", 13, "CREATE TABLE Tags (ID INTEGER PRIMARY KEY)", true}}) {
    SCOPED_TRACE(c.name);
    host.errors.clear();
    auto db = makeOldFile(c.version, QString::fromLatin1(c.name) + QStringLiteral(".cwd"));
    exec(*db, QString::fromLatin1(c.conflict));
    // Gives the OFX migration an account with a user to work on. Without one there would be no
    // connection or client id to take back.
    if (c.version == 13)
      exec(*db,
           "INSERT INTO Accounts (ID, Name, Type, OfxUser, OfxPassword) VALUES (1, 'Checking', 0, "
           "'jdoe', 'pw')");
    // Taken after the conflicting statement and the account row, since both belong to the state
    // that must survive the failure.
    const QString before = dump(*db);

    // A report that cannot be shown stands for any exception that is not the database's.
    struct ThrowingHost : Platform::RecordingHost {
      void ShowError(const QString& m, qint64 code, const QString& method) override {
        // Recording comes before the throw, so the count of one error below holds for this host
        // too.
        RecordingHost::ShowError(m, code, method);
        throw std::runtime_error("no error window");
      }
    } throwing;
    if (c.hostThrows) Platform::setHost(&throwing);
    const bool upgraded = db->UpdateDatabaseSchema(c.version);
    // The other host lives only for this round of the loop, so the fixture's host is put back
    // before any check can leave the test.
    Platform::setHost(&host);

    EXPECT_FALSE(upgraded);
    EXPECT_FALSE(db->InTransaction());
    auto& errors = c.hostThrows ? throwing.errors : host.errors;
    // One failure gives one report, not a chain of later ones. It is an ASSERT because the next
    // line reads the first element, which an empty list does not have.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].message.startsWith(QStringLiteral("Error executing SQL:\n")));
    // Equality covers the stored SchemaVersion too, so the file still counts as an old one and can
    // be upgraded again once the conflict is gone.
    EXPECT_EQ(dump(*db), before);
  }
}

// The old form is a count and a unit. Units 0, 1, 2 and 3 act as days, weeks, months and years.
// Months in steps of 1, 2, 3, 4 and 6 become '2,index,day'; other counts become days, so '5,2'
// gives 5 * 30 = 150 and '2,3' gives 2 * 365 = 730. The count is read as far as it is a whole
// number: '3.9,1' gives 3 * 7 = 21. An unknown unit or a text without a comma stays unchanged.
TEST(SchemaUpgradeRecurrence, oldCountsAndUnitsBecomeTheCurrentForm) {
  const QDate date(2010, 5, 17);
  const struct {
    const char* old;
    const char* upgraded;
  } cases[] = {
      {"3,2", "2,2,17"}, {"2,2", "2,1,17"}, {"4,2", "2,3,17"}, {"6,2", "2,4,17"}, {"1,2", "2,0,17"},
      {"5,2", "0,150"},  {"12,2", "0,360"}, {"7,2", "0,210"},  {"2,1", "0,14"},   {"10,0", "0,10"},
      {"1,3", "3"},      {"2,3", "0,730"},  {"4,7", "4,7"},    {"3.9,1", "0,21"}, {" 2x,1", "0,14"},
      {"x,0", "0,0"},    {"9", "9"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Data::SchemaMigrations::upgradedRecurrence(QString::fromLatin1(c.old), false, date),
              QString::fromLatin1(c.upgraded))
        << c.old;
  // With the flag set the result is '4', the value that a reminder with a NULL Repeat gets in the
  // migration test above.
  EXPECT_EQ(Data::SchemaMigrations::upgradedRecurrence(QString(), true, date), QStringLiteral("4"));
  // A monthly reminder without a date still gets a valid recurrence.
  EXPECT_EQ(Data::SchemaMigrations::upgradedRecurrence(QStringLiteral("3,2"), false, QDate()),
            QStringLiteral("2,2,1"));
}

}  // namespace
