// The schema upgrade: the history of the data-file format as one step per version, run from
// the file's version to the current one inside a single transaction.
#include <QFileInfo>

#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "data/SchemaMigrations.h"
#include "platform/services/Yield.h"
#include "platform/sqlite/SqlValues.h"

namespace Data {

namespace {

namespace M = SchemaMigrations;

// Holds the steps from one version of the file format to the next. An object lives for a single
// upgrade, inside the transaction that UpdateDatabaseSchema opens, and its helpers neither begin
// nor commit anything themselves. Steps are meant to be run in rising order with none left out,
// since each builds on the tables and columns of those before it.
class SchemaUpgrade {
 public:
  explicit SchemaUpgrade(CWDatabase& db) : db(db) {}
  void runStep(int step);

 private:
  // Each entry is a whole column definition, name and type, and gets its own statement because
  // SQLite adds one column per ALTER TABLE. The text goes into the SQL unbound, as names cannot be
  // parameters, so pass literals only. No entry has a DEFAULT, so rows already in the table read
  // NULL in the new column until something fills it.
  void addColumns(const QString& table, std::initializer_list<const char*> columns) {
    for (const char* column : columns)
      execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, QLatin1String(column)));
  }
  // A table as the current schema has it, or with only its first columns.
  void createTable(const QString& table, int firstColumns = -1) {
    execute(schemaCreateTableStatement(table, firstColumns));
  }
  // CommitFlag::No leaves the change in the transaction around the upgrade. Nothing is returned to
  // the step, so only an exception can stop it.
  void execute(const QString& sql, const QVariantList& params = {}) {
    db.SQLExecuteSafe(sql, params, CommitFlag::No);
  }

  // A currency that the file lacks. Files from before the currency table got the whole list
  // when it was made, so a code already there is never added twice.
  void currency(const char* code, const char* name, const char* prefix, const char* suffix,
                int decimals) {
    const QString c = QString::fromLatin1(code);
    // The code alone decides: a row that has it keeps its name, signs and decimals, whatever the
    // step would have given. For example, a file at version 3 gets the list at step 4, and a
    // currency of that list is then passed over when its own later step comes.
    if (db.SQLSelectSafe(QStringLiteral("SELECT ID FROM Currencies WHERE Code = ?"), {c})
            ->RecordCount() > 0)
      return;
    // Name, prefix and suffix are read as UTF-8 because some hold characters outside Latin-1, such
    // as "zł" or "₦"; the codes are plain ASCII.
    db.AddCurrencyToDB(c, QString::fromUtf8(name), QString::fromUtf8(prefix),
                       QString::fromUtf8(suffix), decimals, 1.0, false);
  }
  // Two decimals unless the call gives another number, as step 20 does with 3 for BHD.
  void prefixed(const char* code, const char* name, const char* prefix, int decimals = 2) {
    currency(code, name, prefix, "", decimals);
  }
  // Has no decimals argument: a currency with a suffix and other than two decimals has to go
  // through currency() itself.
  void suffixed(const char* code, const char* name, const char* suffix) {
    currency(code, name, "", suffix, 2);
  }
  // For a currency the file may already have, which currency() would leave as it is. It replaces
  // whatever prefix the row holds, and does nothing when no row has the code.
  void setCurrencyPrefix(const char* code, const char* prefix) {
    execute(QStringLiteral("UPDATE Currencies SET Prefix = ? WHERE Code = ?"),
            {QString::fromUtf8(prefix), QString::fromLatin1(code)});
  }

  // As SQL date-time text; NULL when the file system gives none.
  QVariant fileModificationTime() const {
    // lastModified() gives an invalid time when the file cannot be found; the empty QVariant
    // returned then is bound as NULL.
    const QDateTime modified = QFileInfo(db.DatabaseFile()).lastModified();
    if (!modified.isValid()) return QVariant();
    return Platform::sqlDateTime(modified);
  }

  // Borrowed from the caller, which must keep the database open for as long as this object is
  // used.
  CWDatabase& db;
};

// Takes a file from version step - 1 to version step. A step is not repeatable: a second ADD
// COLUMN of the same name fails. Within a step, columns and tables come before the migration or
// UPDATE that may use them. Editing an old case reaches only files still below that version, so a
// change to the format needs a new case and a higher kSchemaVersion. A number without a case
// passes silently and the file is still marked as upgraded.
void SchemaUpgrade::runStep(int step) {
  const QString hollenmark = QStringLiteral("Hollenmark"), accounts = QStringLiteral("Accounts"),
                transactions = QStringLiteral("Transactions"),
                reminders = QStringLiteral("Reminders"), splits = QStringLiteral("Splits"),
                budgets = QStringLiteral("Budgets"), payees = QStringLiteral("Payees"),
                savedReports = QStringLiteral("SavedReports");
  switch (step) {
    case 2:
      addColumns(splits, {"Memo VARCHAR"});
      break;
    case 3:
      addColumns(hollenmark, {"Notes VARCHAR"});
      addColumns(payees, {"AccountNumber VARCHAR", "Phone VARCHAR", "Website VARCHAR"});
      break;
    case 4:
      addColumns(transactions, {"Rate DOUBLE", "Reconciled BOOLEAN"});
      addColumns(splits, {"Rate DOUBLE"});
      addColumns(accounts, {"CurrencyID INTEGER"});
      createTable(QStringLiteral("Currencies"));
      // Must follow the table's creation. Later steps add their currencies through the check on
      // the code, so they do not double what is filled in here.
      db.AddDefaultCurrencies();
      break;
    case 5:
      createTable(QStringLiteral("ImportFilters"));
      suffixed("SEK", "Swedish Krona", "kr");
      M::clpAndIskDecimals(db);
      break;
    case 6:
      prefixed("CHF", "Swiss Franc", "SFr.");
      break;
    case 7:
      prefixed("PEN", "Peruvian Nuevo Sol", "S/.");
      break;
    case 8:
      addColumns(reminders, {"AutoRecord BOOLEAN"});
      addColumns(hollenmark, {"NumberItems VARCHAR"});
      addColumns(accounts, {"Closed BOOLEAN"});
      db.AddDefaultNumberItems();
      suffixed("PLN", "Polish Złoty", "zł");
      suffixed("ARS", "Argentine Peso", "ARS");
      break;
    case 9:
      addColumns(reminders, {"Number VARCHAR"});
      break;
    case 10:
      addColumns(transactions, {"FiTId VARCHAR"});
      suffixed("NGN", "Nigerian Naira", "₦");
      prefixed("COP", "Colombian Peso", "COL$");
      suffixed("GEL", "Georgian Lari", "Lari");
      break;
    case 11:
      suffixed("RUB", "Russian Ruble", "р.");
      suffixed("AED", "U.A.E. Dirham", "DH");
      break;
    case 12:
      addColumns(reminders, {"NoRecord BOOLEAN"});
      break;
    case 13:
      addColumns(accounts, {"RoutingNumber VARCHAR", "OfxUser VARCHAR", "OfxPassword VARCHAR",
                            "OfxInstitutionDBId INTEGER"});
      addColumns(payees, {"Address VARCHAR", "Username VARCHAR", "Password VARCHAR"});
      addColumns(accounts, {"OfxLastDate DATE", "Interest DOUBLE"});
      break;
    case 14:
      createTable(QStringLiteral("ReportTemplates"), 11);  // ReportTitle came at 16
      addColumns(accounts, {"OfxAccountNumber VARCHAR", "OfxRoutingNumber VARCHAR"});
      M::ofxAccountNumbers(db);
      addColumns(transactions, {"Reconciled2 BOOLEAN"});
      M::reconciledTransfers(db);
      break;
    case 15:
      addColumns(accounts, {"OfxBankAccountType VARCHAR"});
      M::ofxBankAccountType(db);
      break;
    case 16:
      addColumns(QStringLiteral("ReportTemplates"), {"ReportTitle VARCHAR"});
      break;
    case 17:
      suffixed("VND", "Vietnam Dong", "VND");
      prefixed("LKR", "Sri Lankan Rupee", "Rs.");
      break;
    case 18:
      suffixed("CZK", "Czech Koruna", "Kč");
      suffixed("PYG", "Paraguayan Guarani", "PYG");
      prefixed("GTQ", "Guatemalan Quetzal", "Q");
      break;
    case 19:
      addColumns(transactions,
                 {"InvestmentTransaction BOOLEAN", "InvestmentID INTEGER",
                  "InvestmentAction INTEGER", "InvestmentQuantity DOUBLE", "InvestmentPrice DOUBLE",
                  "InvestmentDividend DOUBLE", "InvestmentFee DOUBLE"});
      createTable(QStringLiteral("Investments"), 8);  // DivideBy100 came at 40
      prefixed("LVL", "Latvian lats", "Ls");
      break;
    case 20:
      prefixed("BHD", "Bahraini dinar", "BD", 3);
      break;
    case 21:
      addColumns(accounts, {"OfxAppCode VARCHAR"});
      M::ofxAppCode(db);
      break;
    case 22:
      prefixed("BBD", "Barbadian dollar", "Bds$");
      break;
    case 23:
      prefixed("XOF", "CFA franc (West Africa)", "XOF");
      prefixed("XAF", "CFA franc (Central Africa)", "XAF");
      prefixed("KYD", "Cayman Islands dollar", "$");
      prefixed("SRD", "Surinamese dollar", "$");
      prefixed("ANG", "Netherlands Antillean guilder", "ANG");
      prefixed("AWG", "Aruban florin", "AWG");
      break;
    case 24:
      M::zerosBecomeNull(db);
      break;
    case 25:
      addColumns(accounts, {"IncludeInCashFlow BOOLEAN"});
      M::cashFlowAccounts(db);
      prefixed("KES", "Kenyan shilling", "KSh");
      prefixed("HUF", "Hungarian forint", "Ft");
      prefixed("BDT", "Bangladeshi taka", "৳");
      prefixed("NPR", "Nepalese rupee", "Rs.");
      suffixed("ALL", "Albanian lek", "Lekë");
      // Renaming in place keeps the row's ID, so anything that refers to the currency by ID still
      // finds it. A file without VEB is left unchanged.
      execute(QStringLiteral("UPDATE Currencies SET Code = 'VEF' WHERE Code = 'VEB'"));
      break;
    case 26:
      addColumns(transactions, {"Status INTEGER", "Status2 INTEGER"});
      addColumns(splits, {"Status INTEGER"});
      M::statusCodes(db);
      break;
    case 27:
      addColumns(accounts, {"OfxBankUrl VARCHAR", "OfxCreditCardUrl VARCHAR",
                            "OfxInvestmentUrl VARCHAR", "OfxBillPayUrl VARCHAR", "OfxFiOrg VARCHAR",
                            "OfxFiId VARCHAR", "OfxFiBrokerId VARCHAR"});
      break;
    case 28:
      prefixed("OMR", "Omani rial", "OMR");
      M::ofxLastDate(db);
      break;
    case 29:
      addColumns(reminders,
                 {"OfxPayeeName VARCHAR", "OfxPayeeAddress1 VARCHAR", "OfxPayeeAddress2 VARCHAR",
                  "OfxPayeeAddress3 VARCHAR", "OfxPayeeCity VARCHAR", "OfxPayeeState VARCHAR",
                  "OfxPayeePostalCode VARCHAR", "OfxPayeeCountry VARCHAR", "OfxPayeePhone VARCHAR",
                  "OfxPayeeAccountNumber VARCHAR"});
      break;
    case 30:
      addColumns(reminders, {"OfxPayeeListId VARCHAR", "OfxPaymentMemo VARCHAR"});
      break;
    case 31:
      addColumns(accounts, {"TaxRelated BOOLEAN"});
      addColumns(hollenmark, {"BudgetId INTEGER"});
      M::currentBudget(db);
      break;
    case 32:
      addColumns(budgets, {"UnbudgetedExpenses DOUBLE"});
      break;
    case 33:
      // Tags follows at 45, Favorite, ExcludeTransfers and CustomDateRange2 at 64, and BudgetID at
      // 65; with the whole table made here, each of those steps would fail on a column already
      // present.
      createTable(savedReports, 9);  // up to Payees; the rest came later
      break;
    case 34:
      addColumns(accounts, {"OfxAccountServiceType VARCHAR"});
      M::ofxServiceType(db, true);
      break;
    case 35:
      // A file at version 34 has had its bank accounts done and runs only this half; one at 33 or
      // below runs both, one after the other. The column itself was added at 34.
      M::ofxServiceType(db, false);
      break;
    case 36:
      addColumns(accounts, {"OfxFiVer VARCHAR"});
      M::ofxFiVer(db);
      break;
    case 37:
      addColumns(hollenmark, {"OfxClientUIds VARCHAR"});
      addColumns(accounts, {"OfxClientUId VARCHAR"});
      break;
    case 38:
      M::reminderRecurrence(db);
      M::savedReportTypes(db);
      break;
    case 39:
      createTable(QStringLiteral("Invoices"));
      break;
    case 40:
      addColumns(QStringLiteral("Investments"), {"DivideBy100 BOOLEAN"});
      break;
    case 41:
      createTable(QStringLiteral("PlaidConnections"));
      addColumns(accounts,
                 {"PlaidConnectionID INTEGER", "PlaidAccountID VARCHAR", "PlaidLastDate VARCHAR"});
      addColumns(transactions, {"PlaidTransactionID VARCHAR"});
      addColumns(hollenmark, {"connect_username VARCHAR", "connect_password VARCHAR"});
      break;
    case 42:
      addColumns(transactions, {"FiTId2 VARCHAR", "PlaidTransactionID2 VARCHAR"});
      break;
    case 43:
      addColumns(budgets, {"RolloverStartDate DATE"});
      break;
    case 44:
      addColumns(accounts, {"OFXConnectionID INTEGER"});
      createTable(QStringLiteral("OFXConnections"));
      // Last in the step, once both the new table and the accounts' OFXConnectionID column exist.
      M::ofxConnections(db);
      break;
    case 45:
      addColumns(reminders,
                 {"LoanReminder BOOLEAN", "LoanAccountID INTEGER", "LoanPaymentsPerYear INTEGER",
                  "LoanPayment CURRENCY", "LoanEscrow CURRENCY", "LoanEscrowCategoryID INTEGER",
                  "LoanInterestCategoryID INTEGER"});
      addColumns(savedReports, {"Tags VARCHAR"});
      createTable(QStringLiteral("Tags"));
      createTable(QStringLiteral("TransactionTags"));
      break;
    case 46:
      prefixed("BYN", "Belarusian ruble", "Br");
      prefixed("MDL", "Moldovan leu", "L");
      prefixed("UAH", "Ukrainian hryvnia", "₴");
      prefixed("SCR", "Seychelles rupee", "SR");
      break;
    case 47:
      prefixed("MAD", "Moroccan Dirham", "DH");
      break;
    case 48:
      prefixed("XCD", "Eastern Caribbean dollar", "$");
      break;
    case 49:
      M::missingIdsBecomeZero(db);
      break;
    case 50:
      addColumns(accounts, {"YodleeAccountID VARCHAR", "YodleeLastDate VARCHAR"});
      addColumns(transactions, {"YodleeTransactionID VARCHAR", "YodleeTransactionID2 VARCHAR"});
      break;
    case 51:
      createTable(QStringLiteral("Attachments"), 5);  // AccountID came at 59
      addColumns(payees, {"Closed BOOLEAN"});
      break;
    case 52:
      prefixed("HTG", "Haitian gourde", "G");
      break;
    case 53:
      prefixed("MGA", "Malagasy ariary", "Ar");
      prefixed("MOP", "Macau pataca", "MOP$");
      prefixed("PGK", "Papua New Guinean kina", "K");
      // Changed directly, since prefixed() would skip a file that already has INR.
      setCurrencyPrefix("INR", "₹");
      break;
    case 54:
      prefixed("TZS", "Tanzanian shilling", "TSh");
      break;
    case 55:
      addColumns(budgets, {"SeparateMonths BOOLEAN", "ExcludeAccounts VARCHAR"});
      addColumns(QStringLiteral("BudgetItems"),
                 {"Amount2 DOUBLE", "Amount3 DOUBLE", "Amount4 DOUBLE", "Amount5 DOUBLE",
                  "Amount6 DOUBLE", "Amount7 DOUBLE", "Amount8 DOUBLE", "Amount9 DOUBLE",
                  "Amount10 DOUBLE", "Amount11 DOUBLE", "Amount12 DOUBLE"});
      prefixed("MZN", "Mozambican metical", "MT");
      break;
    case 56:
      prefixed("KWD", "Kuwaiti dinar", "KD");
      break;
    case 57:
      prefixed("QAR", "Qatari riyal", "QR");
      break;
    case 58:
      addColumns(hollenmark, {"InvoiceLogo BLOB"});
      addColumns(reminders, {"YodleeAccountID VARCHAR"});
      addColumns(splits, {"FiTId VARCHAR", "YodleeTransactionID VARCHAR"});
      addColumns(accounts, {"LendingLoan BOOLEAN"});
      prefixed("AMD", "Armenian dram", "֏");
      break;
    case 59:
      addColumns(QStringLiteral("Attachments"), {"AccountID INTEGER"});
      addColumns(accounts, {"Website VARCHAR"});
      prefixed("BOB", "Bolivian boliviano", "Bs");
      prefixed("MVR", "Maldivian rufiyaa", "Rf");
      prefixed("MUR", "Mauritian rupee", "Rs.");
      addColumns(accounts, {"CreditLimit DOUBLE", "HideSidebar BOOLEAN"});
      break;
    case 60:
      prefixed("HNL", "Honduran lempira", "L");
      break;
    case 61:
      suffixed("UZS", "Uzbekistani som", "som");
      break;
    case 62:
      prefixed("DOP", "Dominican peso", "RD$");
      break;
    case 63:
      addColumns(payees, {"LastNumber VARCHAR", "LastAmount DOUBLE", "LastMemo VARCHAR",
                          "LastTags VARCHAR", "Email VARCHAR"});
      break;
    case 64:
      addColumns(accounts, {"Favorite BOOLEAN"});
      addColumns(savedReports,
                 {"Favorite BOOLEAN", "ExcludeTransfers BOOLEAN", "CustomDateRange2 VARCHAR"});
      addColumns(accounts, {"YodleeCategoryID INTEGER"});
      addColumns(budgets, {"Period INTEGER"});
      addColumns(reminders, {"AutoRecordDays INTEGER"});
      addColumns(hollenmark, {"OverviewExcludeTransfers BOOLEAN"});
      // ADD COLUMN left NULL here; this gives the setting a definite 0. The row is the one that
      // also holds SchemaVersion.
      execute(QStringLiteral("UPDATE Hollenmark SET OverviewExcludeTransfers = 0 WHERE ID = '1'"));
      addColumns(hollenmark, {"LastUpdateDate DATE"});
      execute(QStringLiteral("UPDATE Hollenmark SET LastUpdateDate = ? WHERE ID = '1'"),
              {fileModificationTime()});
      prefixed("UYU", "Uruguayan peso", "$U");
      prefixed("RSD", "Serbian dinar", "DIN");
      setCurrencyPrefix("THB", "฿");
      break;
    case 65:
      createTable(QStringLiteral("BudgetTransfers"));
      addColumns(hollenmark, {"LastAccountId INTEGER"});
      addColumns(savedReports, {"BudgetID INTEGER"});
      prefixed("XPF", "CFP franc", "F");
      prefixed("NIO", "Nicaraguan córdoba", "C$");
      // An index can be made only over columns that exist, so this comes after the table and
      // columns of this step. If the statement ever names a column that a later step adds, it
      // would fail here for every file below 65.
      execute(schemaIndexStatement());
      break;
    default:
      break;  // versions below 2 have no step
  }
}

}  // namespace

// Brings the file from `version` to kSchemaVersion and returns true only when every step ran and
// the commit succeeded. A newer file is turned away before a transaction is opened. A file already
// at the current version runs no step, but its version is written again and committed.
bool CWDatabase::UpdateDatabaseSchema(qint64 version) {
  // A newer file is never relabelled as this version.
  if (version > kSchemaVersion) return false;

  // The scope keeps every begin and commit of the operations called here inside this one
  // transaction, so a failing step can never leave a partly upgraded file committed.
  std::unique_ptr<CompositeScope> scope;
  // The scope is made inside this try so that a failed begin can be answered with false, yet it
  // has to outlive the block; hence the pointer.
  try {
    scope = std::make_unique<CompositeScope>(*this);
  } catch (const CWDatabaseException&) {
    return false;  // the begin failed and was shown; nothing was changed
  }

  // Carries the outcome past the catch below, which swallows the exception. It is set only after
  // the version is written, so a failure there undoes the steps as well.
  bool stepsDone = false;
  try {
    SchemaUpgrade upgrade(*this);
    // The first step is the one after the file's version: a file at 63 starts with 64, while one
    // at 0 or 1 starts with 2, the earliest step there is.
    for (qint64 step = std::max<qint64>(version + 1, 2); step <= kSchemaVersion; ++step) {
      upgrade.runStep(int(step));
      // Called between whole steps, while the transaction is still open and nothing done so far is
      // committed.
      Platform::yieldToBackground();
    }
    // Written once, after the last step and in the same transaction, so the number and the schema
    // change together. A file with new columns but its old number would run the same steps again
    // at the next upgrade and fail on the first duplicate column.
    SQLExecuteSafe(QStringLiteral("UPDATE Hollenmark SET SchemaVersion = '%1' WHERE ID = '1'")
                       .arg(kSchemaVersion),
                   CommitFlag::No);
    stepsDone = true;
  } catch (...) {
    // A database failure has been shown by its wrapper; anything else is no reason to keep
    // half an upgrade either. Inside the scope this only marks it failed.
    if (InTransaction()) RollbackTransactionSafe();
  }

  if (!stepsDone) {
    // Outside any try, so an exception from this call reaches the caller instead of becoming a
    // plain false.
    scope->commit();  // rolls the whole change back; a rollback that fails raises on
    return false;
  }
  // Only a database exception becomes false here; one of another type goes on to the caller.
  try {
    return scope->commit();
  } catch (const CWDatabaseException&) {
    return false;  // shown; the failed commit was rolled back
  }
}

}  // namespace Data
