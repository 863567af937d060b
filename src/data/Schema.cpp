// The tables of a data file at the current schema version, in the order a new file creates them.
#include "data/Schema.h"

namespace Data {

// Built at the first call and kept until the program ends, so the reference stays valid.
// schemaCreateTableStatement takes these texts apart, which ties their form: each starts with
// "CREATE TABLE Name (" with those single spaces, ends with its one closing bracket, and has no
// comma inside a column's definition, as a type such as DECIMAL(10,2) would be cut in two. A new
// column goes at the end of its table, or a count of first columns would pick others.
const QStringList& schemaCreateTableStatements() {
  // SQLite derives a column's storage from its type name. BOOLEAN, DATE and CURRENCY are numeric
  // to it, so the text '1' is stored as the number 1, while 1990-01-01 00:00:00 is no number and
  // stays text. VARCHAR keeps text, so a 3 put into Investments.CurrencyID is stored as '3'.
  static const QStringList statements = {
      QStringLiteral(
          "CREATE TABLE Hollenmark (ID INTEGER PRIMARY KEY,SchemaVersion INTEGER,OriginalFilename "
          "VARCHAR,Notes VARCHAR,BudgetId INTEGER,NumberItems VARCHAR,OfxClientUIds "
          "VARCHAR,connect_username VARCHAR,connect_password VARCHAR,InvoiceLogo "
          "BLOB,OverviewExcludeTransfers BOOLEAN,LastUpdateDate DATE,LastAccountId INTEGER)"),
      QStringLiteral(
          "CREATE TABLE Accounts (ID INTEGER PRIMARY KEY,Name VARCHAR,Type INTEGER,LastFourDigits "
          "VARCHAR,InitialBalance DOUBLE,Interest DOUBLE,Notes VARCHAR,ParentCategoryID "
          "INTEGER,Expense BOOLEAN,LastTransactionDate DATE,CurrencyID INTEGER,Closed "
          "BOOLEAN,TaxRelated BOOLEAN,RoutingNumber VARCHAR,OfxUser VARCHAR,OfxPassword "
          "VARCHAR,OfxInstitutionDBId INTEGER,OfxLastDate DATE,OfxAccountNumber "
          "VARCHAR,OfxRoutingNumber VARCHAR,OfxBankAccountType VARCHAR,OfxAccountServiceType "
          "VARCHAR,OfxAppCode VARCHAR,IncludeInCashFlow BOOLEAN,OfxBankUrl "
          "VARCHAR,OfxCreditCardUrl VARCHAR,OfxInvestmentUrl VARCHAR,OfxBillPayUrl "
          "VARCHAR,OfxFiOrg VARCHAR,OfxFiId VARCHAR,OfxFiBrokerId VARCHAR,OfxFiVer "
          "VARCHAR,OfxClientUId VARCHAR,PlaidConnectionID INTEGER,PlaidAccountID "
          "VARCHAR,PlaidLastDate VARCHAR,OFXConnectionID INTEGER,YodleeAccountID "
          "VARCHAR,YodleeLastDate VARCHAR,LendingLoan BOOLEAN,Website VARCHAR,CreditLimit "
          "DOUBLE,HideSidebar BOOLEAN,Favorite BOOLEAN,YodleeCategoryID INTEGER)"),
      QStringLiteral(
          "CREATE TABLE Transactions (ID INTEGER PRIMARY KEY,AccountID INTEGER,TransactionDate "
          "DATE,Number VARCHAR,PayeeID INTEGER,CategoryID INTEGER,Withdrawal DOUBLE,Deposit "
          "DOUBLE,Memo VARCHAR,Status INTEGER,Status2 INTEGER,Rate DOUBLE,FiTId "
          "VARCHAR,InvestmentTransaction BOOLEAN,InvestmentID INTEGER,InvestmentAction "
          "INTEGER,InvestmentQuantity DOUBLE,InvestmentPrice DOUBLE,InvestmentDividend "
          "DOUBLE,InvestmentFee DOUBLE,PlaidTransactionID VARCHAR,PlaidTransactionID2 "
          "VARCHAR,FiTId2 VARCHAR,YodleeTransactionID VARCHAR,YodleeTransactionID2 VARCHAR)"),
      QStringLiteral(
          "CREATE TABLE Reminders (ID INTEGER PRIMARY KEY,Description VARCHAR,ReminderDate "
          "DATE,TransactionReminder BOOLEAN,AccountID INTEGER,PayeeID INTEGER,CategoryID "
          "INTEGER,Withdrawal DOUBLE,Deposit DOUBLE,Memo VARCHAR,Repeat VARCHAR,EndDate "
          "DATE,AutoRecord BOOLEAN,Number VARCHAR,NoRecord BOOLEAN,OfxPayeeName "
          "VARCHAR,OfxPayeeAddress1 VARCHAR,OfxPayeeAddress2 VARCHAR,OfxPayeeAddress3 "
          "VARCHAR,OfxPayeeCity VARCHAR,OfxPayeeState VARCHAR,OfxPayeePostalCode "
          "VARCHAR,OfxPayeeCountry VARCHAR,OfxPayeePhone VARCHAR,OfxPayeeAccountNumber "
          "VARCHAR,OfxPayeeListId VARCHAR,OfxPaymentMemo VARCHAR,LoanReminder "
          "BOOLEAN,LoanAccountID INTEGER,LoanPaymentsPerYear INTEGER,LoanPayment "
          "CURRENCY,LoanEscrow CURRENCY,LoanEscrowCategoryID INTEGER,LoanInterestCategoryID "
          "INTEGER,YodleeAccountID VARCHAR,AutoRecordDays INTEGER)"),
      QStringLiteral("CREATE TABLE Splits (ID INTEGER PRIMARY KEY,TransactionID INTEGER,ReminderID "
                     "INTEGER,CategoryID INTEGER,Withdrawal DOUBLE,Deposit DOUBLE,Memo "
                     "VARCHAR,Rate DOUBLE,Status INTEGER,FiTId VARCHAR,YodleeTransactionID)"),
      QStringLiteral("CREATE TABLE Budgets (ID INTEGER PRIMARY KEY,Name VARCHAR,UnbudgetedExpenses "
                     "DOUBLE,Notes VARCHAR,RolloverStartDate DATE,SeparateMonths "
                     "BOOLEAN,ExcludeAccounts VARCHAR,Period Integer)"),
      QStringLiteral("CREATE TABLE BudgetItems (ID INTEGER PRIMARY KEY,BudgetID INTEGER,CategoryID "
                     "INTEGER,Period VARCHAR,Amount DOUBLE,Amount2 DOUBLE,Amount3 DOUBLE,Amount4 "
                     "DOUBLE,Amount5 DOUBLE,Amount6 DOUBLE,Amount7 DOUBLE,Amount8 DOUBLE,Amount9 "
                     "DOUBLE,Amount10 DOUBLE,Amount11 DOUBLE,Amount12 DOUBLE)"),
      QStringLiteral(
          "CREATE TABLE Payees (ID INTEGER PRIMARY KEY,Name VARCHAR,AccountNumber VARCHAR,Phone "
          "VARCHAR,Website VARCHAR,Notes VARCHAR,LastCategoryID INTEGER,Address VARCHAR,Username "
          "VARCHAR,Password VARCHAR,Closed BOOLEAN,LastNumber VARCHAR,LastAmount DOUBLE,LastMemo "
          "VARCHAR,LastTags VARCHAR,Email VARCHAR)"),
      QStringLiteral(
          "CREATE TABLE Currencies (ID INTEGER PRIMARY KEY,Name VARCHAR,Code VARCHAR,Prefix "
          "VARCHAR,Suffix VARCHAR,Decimals INTEGER,Rate DOUBLE,BaseCurrency BOOLEAN)"),
      QStringLiteral("CREATE TABLE ImportFilters (ID INTEGER PRIMARY KEY,SearchText "
                     "VARCHAR,CategoryID INTEGER,PayeeID INTEGER)"),
      QStringLiteral("CREATE TABLE ReportTemplates (ID INTEGER PRIMARY KEY,Name VARCHAR,StartDate "
                     "DATE,EndDate DATE,CategoryIds VARCHAR,PayeeIds VARCHAR,AccountIds "
                     "VARCHAR,NumberFilter VARCHAR,IncludeTransfers BOOLEAN,IncludeSubcategories "
                     "BOOLEAN,BudgetId INTEGER,ReportTitle VARCHAR)"),
      QStringLiteral("CREATE TABLE Investments (ID INTEGER PRIMARY KEY,Name VARCHAR,Symbol "
                     "VARCHAR,CurrencyID VARCHAR,Notes VARCHAR,Price DOUBLE,PriceDate "
                     "DATE,PriceHistory VARCHAR,DivideBy100 BOOLEAN)"),
      QStringLiteral("CREATE TABLE SavedReports (ID INTEGER PRIMARY KEY,Name VARCHAR,Type "
                     "INTEGER,Period VARCHAR,CustomDateRange VARCHAR,Subtotal INTEGER,Accounts "
                     "VARCHAR,Categories VARCHAR,Payees VARCHAR,Tags VARCHAR,Favorite "
                     "BOOLEAN,ExcludeTransfers BOOLEAN,CustomDateRange2 VARCHAR,BudgetID INTEGER)"),
      QStringLiteral(
          "CREATE TABLE Invoices (ID INTEGER PRIMARY KEY,Name VARCHAR,Address VARCHAR,PayeeID "
          "INTEGER,PayeeAddress VARCHAR,Number VARCHAR,InvoiceDate DATE,DueDate DATE,PaidDate "
          "DATE,Items VARCHAR,Amount DOUBLE,Message VARCHAR)"),
      QStringLiteral("CREATE TABLE PlaidConnections (ID INTEGER PRIMARY KEY,Name "
                     "VARCHAR,InstitutionName VARCHAR,PublicToken VARCHAR,AccessToken VARCHAR)"),
      QStringLiteral(
          "CREATE TABLE OFXConnections (ID INTEGER PRIMARY KEY,Name VARCHAR,User VARCHAR,Password "
          "VARCHAR,BankURL VARCHAR,CreditCardURL VARCHAR,InvestmentURL VARCHAR,BillPayURL "
          "VARCHAR,FiOrg VARCHAR,FiId VARCHAR,FiBrokerId VARCHAR,FiVer VARCHAR,ClientUId VARCHAR)"),
      QStringLiteral("CREATE TABLE Tags (ID INTEGER PRIMARY KEY,Name VARCHAR)"),
      QStringLiteral("CREATE TABLE TransactionTags (ID INTEGER PRIMARY KEY,TagID "
                     "INTEGER,TransactionID INTEGER,ReminderID INTEGER,SplitID INTEGER)"),
      QStringLiteral("CREATE TABLE Attachments (ID INTEGER PRIMARY KEY,TransactionID INTEGER,Name "
                     "VARCHAR,Size INTEGER,Data BLOB,AccountID INTEGER)"),
      QStringLiteral(
          "CREATE TABLE BudgetTransfers (ID INTEGER PRIMARY KEY,BudgetID INTEGER,MovementDate "
          "DATE,Amount DOUBLE,SourceCategoryID INTEGER,DestinationCategoryID INTEGER)"),
  };
  return statements;
}

// Finds the table's text by its opening words and, for a count that is not negative, builds a
// shorter statement from its first columns. For Tags and 1 the result is CREATE TABLE Tags (ID
// INTEGER PRIMARY KEY); a count beyond the table's columns gives the full statement. Letter case
// counts, so tags finds nothing.
QString schemaCreateTableStatement(const QString& table, int firstColumns) {
  // The space and bracket after the name make the match exact: without them Transaction would find
  // the Transactions table.
  const QString head = QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (");
  for (const QString& sql : schemaCreateTableStatements()) {
    if (!sql.startsWith(head)) continue;
    if (firstColumns < 0) return sql;
    // What follows the head, less the closing bracket, is cut at its commas: Tags gives "ID
    // INTEGER PRIMARY KEY" and "Name VARCHAR". A count of 0 would leave the brackets empty, which
    // SQLite does not accept.
    const QStringList columns = sql.mid(head.size()).chopped(1).split(QLatin1Char(','));
    return head + columns.mid(0, firstColumns).join(QLatin1Char(',')) + QLatin1Char(')');
  }
  return QString();
}

// The table comes first, as the indexes need it. Only the indexes have IF NOT EXISTS, so the list
// fails at its first statement on a file that already holds the table. The indexes also serve the
// triggers below, which look pairs up by either id whenever a transaction is deleted, moved or
// renumbered; without them each such change would read the whole table.
const QStringList& schemaUndecidedPairsStatements() {
  static const QStringList statements{
      // NewMark: what the new row was when the import kept the pair (UndecidedPairMark).
      QStringLiteral("CREATE TABLE ImportUndecidedPairs (ID INTEGER PRIMARY KEY,AccountID INTEGER "
                     "NOT NULL,NewID INTEGER NOT NULL,ExistingID INTEGER NOT NULL,SplitID "
                     "INTEGER,NewMark VARCHAR NOT NULL)"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS ImportUndecidedPairs_New ON ImportUndecidedPairs "
                     "(NewID)"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS ImportUndecidedPairs_Existing ON "
                     "ImportUndecidedPairs (ExistingID)"),
  };
  return statements;
}

const QStringList& schemaUndecidedPairsColumns() {
  static const QStringList columns{
      QStringLiteral("ID INTEGER 0 1"),         QStringLiteral("AccountID INTEGER 1 0"),
      QStringLiteral("NewID INTEGER 1 0"),      QStringLiteral("ExistingID INTEGER 1 0"),
      QStringLiteral("SplitID INTEGER 0 0"),    QStringLiteral("NewMark VARCHAR 1 0"),
  };
  return columns;
}

// Cuts today's list after SplitID, which leaves out NewMark. That holds only while new columns are
// added behind the first five; one put among them would change what counts as the earlier table.
const QStringList& schemaEarlierUndecidedPairsColumns() {
  static const QStringList columns = schemaUndecidedPairsColumns().mid(0, 5);
  return columns;
}

// TEMP triggers are not saved in the file, so each connection has to make them anew; IF NOT EXISTS
// lets one run them twice. SQLite looks up ImportUndecidedPairs when it prepares a statement that
// fires them, so the table has to be there first, or deleting a transaction would fail for want of
// it.
const QStringList& schemaUndecidedPairsTriggers() {
  // UPDATE OF fires when a statement sets the column, even to the same value, so WHEN lets only
  // real changes through; IS NOT compares NULLs as values. In the second trigger the DELETE comes
  // first, while the pairs still carry OLD.ID. Renumbering row 12 to -12 and then to 30 turns the
  // pair 12 and 7 into -12 and 7, then 30 and 7. A row that changes its account and id at once
  // loses its pairs, and the updates find none.
  static const QStringList triggers{
      QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS cw_undecided_row_deleted AFTER DELETE ON "
                     "main.Transactions BEGIN DELETE FROM ImportUndecidedPairs WHERE NewID = "
                     "OLD.ID OR ExistingID = OLD.ID; END"),
      // A renumbered row (the cloud's ids, through negated ones) is the same row: its pairs
      // follow it.
      QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS cw_undecided_row_moved AFTER UPDATE OF "
                     "ID, AccountID ON main.Transactions WHEN OLD.ID IS NOT NEW.ID OR "
                     "OLD.AccountID IS NOT NEW.AccountID BEGIN DELETE FROM ImportUndecidedPairs "
                     "WHERE OLD.AccountID IS NOT NEW.AccountID AND (NewID = OLD.ID OR ExistingID "
                     "= OLD.ID); UPDATE ImportUndecidedPairs SET NewID = NEW.ID WHERE NewID = "
                     "OLD.ID AND OLD.ID IS NOT NEW.ID; UPDATE ImportUndecidedPairs SET ExistingID "
                     "= NEW.ID WHERE ExistingID = OLD.ID AND OLD.ID IS NOT NEW.ID; END"),
  };
  return triggers;
}

// Leads with the account, then the date, so one account's rows can be read in date order without a
// sort. A search by category alone gains little from it, as CategoryID comes third;
// Transactions_Category serves that. Without IF NOT EXISTS it can be made only once in a file.
QString schemaIndexStatement() {
  return QStringLiteral(
      "CREATE INDEX Transactions_Index ON Transactions (AccountID, TransactionDate, CategoryID, "
      "PayeeID)");
}

// IF NOT EXISTS goes by the index's name alone: a file that has the name keeps the columns it was
// made with. A changed index reaches such files only under a new name or after the old one is
// dropped.
const QStringList& schemaLookupIndexStatements() {
  // SQLite uses an index on an expression only for statements that contain the same expression, so
  // the searches must spell ltrim(Number,0), UPPER(FiTId) and the CASE terms as here. ltrim takes
  // leading zeros off, so 00123 is filed under 123. A withdrawal of 25 is -25 as own amount and 25
  // as other amount, a deposit of 40 is 40 and -40, and a row with neither is 0.
  // Transactions_Holdings serves only statements whose WHERE also demands InvestmentTransaction =
  // '1'.
  static const QStringList statements{
      QStringLiteral(
          "CREATE INDEX IF NOT EXISTS Transactions_Category ON Transactions (CategoryID)"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS Splits_Category ON Splits (CategoryID)"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS Splits_Transaction ON Splits (TransactionID)"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS TransactionTags_Transaction ON TransactionTags "
                     "(TransactionID)"),
      // A reminder's form and each recording of it read its lines and tags by these.
      QStringLiteral("CREATE INDEX IF NOT EXISTS Splits_Reminder ON Splits (ReminderID)"),
      QStringLiteral(
          "CREATE INDEX IF NOT EXISTS TransactionTags_Reminder ON TransactionTags (ReminderID)"),
      QStringLiteral(
          "CREATE INDEX IF NOT EXISTS TransactionTags_Split ON TransactionTags (SplitID)"),
      // The importers' duplicate searches and known-id tests. Each leads with what only
      // those statements ask for, so that no other statement's plan changes for them.
      QStringLiteral("CREATE INDEX IF NOT EXISTS Transactions_NumberAccount ON Transactions "
                     "(ltrim(Number,0), AccountID)"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS Transactions_NumberCategory ON Transactions "
                     "(ltrim(Number,0), CategoryID)"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS Transactions_CategoryDate ON Transactions "
                     "(CategoryID, TransactionDate)"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS Transactions_FiTId ON Transactions "
                     "(UPPER(FiTId), AccountID)"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS Transactions_FiTId2 ON Transactions "
                     "(UPPER(FiTId2), CategoryID)"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS Transactions_YodleeId ON Transactions "
                     "(UPPER(YodleeTransactionID), AccountID)"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS Transactions_YodleeId2 ON Transactions "
                     "(UPPER(YodleeTransactionID2), CategoryID)"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS Splits_FiTId ON Splits (UPPER(FiTId))"),
      QStringLiteral(
          "CREATE INDEX IF NOT EXISTS Splits_YodleeId ON Splits (UPPER(YodleeTransactionID))"),
      // The duplicate searches by signed amount, as the account's own side, as the other side
      // of a transfer into it, and as a split line into it.
      QStringLiteral("CREATE INDEX IF NOT EXISTS Transactions_OwnAmount ON Transactions "
                     "((CASE WHEN Withdrawal IS NULL THEN IFNULL(Deposit, 0) ELSE -Withdrawal "
                     "END), AccountID)"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS Transactions_OtherAmount ON Transactions "
                     "((CASE WHEN Withdrawal IS NULL THEN -IFNULL(Deposit, 0) ELSE Withdrawal "
                     "END), CategoryID)"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS Splits_OtherAmount ON Splits "
                     "((CASE WHEN Withdrawal IS NULL THEN -IFNULL(Deposit, 0) ELSE Withdrawal "
                     "END), CategoryID)"),
      // An investment account's holdings value, read from the index alone: its rows lie all
      // over the table, and reading them there would fill the page cache with most of the file.
      QStringLiteral("CREATE INDEX IF NOT EXISTS Transactions_Holdings ON Transactions "
                     "(AccountID, InvestmentID, InvestmentAction, InvestmentQuantity, "
                     "TransactionDate) WHERE InvestmentTransaction = '1'"),
  };
  return statements;
}

}  // namespace Data
