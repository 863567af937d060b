// The open data file as one object: the safe SQL wrappers that report and raise on failure,
// transactions, and the data layer's operations on accounts, transactions and names.
// Methods are spread over topic files (Wrappers.cpp, Lookups.cpp, Balances.cpp, ...).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>
#include <utility>

#include "data/CWDatabaseException.h"
#include "platform/currency/Currency.h"
#include "platform/sqlite/RowInserter.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace Data {

struct OpenQuestions;

using Platform::Currency;
using Platform::DatabaseRecord;
using Platform::RecordSet;
using RecordSetPtr = std::unique_ptr<Platform::RecordSet>;

class CompositeScope;

// Whether a safe write commits once done (a transaction's owner still commits its own). A type
// of its own, made from its two names or from a flag said to be one, so that a brace list meant
// as a statement's values never passes for it: SQLExecuteSafe(sql, {id}) does not compile.
class CommitFlag {
 public:
  enum Choice : bool { No = false, Yes = true };
  constexpr CommitFlag(Choice choice) : mCommit(choice) {}  // from the names alone
  static constexpr CommitFlag when(bool commit) { return commit ? Yes : No; }
  constexpr explicit operator bool() const { return mCommit; }

 private:
  bool mCommit;
};

class CWDatabase : public Platform::SQLiteDatabase {
 public:
  CWDatabase() = default;
  ~CWDatabase() override = default;

  // ---- Safe wrappers and transactions ------------------------------------------------------
  // Each shows a failure through App.ShowError and raises CWDatabaseException; after one
  // returns, the operation has succeeded. Values from users or files go in as parameters.

  RecordSetPtr SQLSelectSafe(const QString& sql);
  RecordSetPtr SQLSelectSafe(const QString& sql, const QVariantList& params);
  // SQLStep, a failure shown and raised as SQLSelectSafe does.
  void SQLStepSafe(const QString& sql, const QVariantList& params,
                   const std::function<void(sqlite3_stmt*)>& row);
  void SQLExecuteSafe(const QString& sql, CommitFlag commit);
  void SQLExecuteSafe(const QString& sql, const QVariantList& params, CommitFlag commit);
  void InsertRecordSafe(const QString& table, const DatabaseRecord& record, bool commit);
  // RowInserter::insert, a failure shown and raised as InsertRecordSafe shows it; never
  // commits (its writers run inside their own transaction).
  void InsertRowSafe(Platform::RowInserter& row);

  // Begin inside an open transaction continues it; commit with none open does nothing; inside
  // a CompositeScope both join the scope's transaction.
  void BeginTransactionSafe();
  void CommitTransactionSafe();
  void RollbackTransactionSafe();
  // Whether the open transaction was begun by BeginTransactionSafe (the commit flag of the
  // wrappers then leaves it to its owner).
  bool InSafeTransaction() const { return InTransaction() && mSafeTransaction; }
  bool InCompositeScope() const { return mCompositeDepth > 0; }

  // Shows a failure the wrappers' way (message, the database's code, method) and raises.
  [[noreturn]] void ReportAndRaise(const QString& prefix, const QString& method, const QString& sql,
                                   bool withSql);

  // Set by AddCategoryToDB, read by the default-category seed.
  qint64 mLastAddedParentCategoryID = 0;

  // ---- Payee memory and adding names -------------------------------------------------------
  // What was last recorded with a payee. A payee whose name is blank, or an id without a row,
  // remembers nothing: 0, -1 or empty text.
  double GetLastPayeeAmount(qint64 payeeId);  // at the currency type's four decimals
  qint64 GetLastPayeeCategoryId(qint64 payeeId);
  QString GetLastPayeeMemo(qint64 payeeId);
  QString GetLastPayeeNumber(qint64 payeeId);
  QString GetLastPayeeTags(qint64 payeeId);  // tag ids joined with commas
  // The setters join the caller's transaction and never commit; an id without a row is left
  // alone. Texts are stored unchanged, an empty text as empty text.
  void SaveLastPayeeAmountToDB(qint64 payeeId, Currency amount);
  void SaveLastPayeeCategoryToDB(qint64 payeeId, qint64 categoryId);
  void SaveLastPayeeMemoToDB(qint64 payeeId, const QString& memo);
  void SaveLastPayeeNumberToDB(qint64 payeeId, const QString& number);
  void SaveLastPayeeTagsToDB(qint64 payeeId, const QString& tags);
  // Stored as "YYYY-MM-DD"; does not commit.
  void SaveLastAccountTransactionDateToDB(qint64 accountId, const QDate& date);
  // The id of the payee of that name (letter case ignored, blanks kept), inserted when there is
  // none; -1 when the insert failed (already shown). Importers pass commit false, editors true.
  qint64 AddPayeeToDB(const QString& name, bool commit);
  // The id of the tag of that name (trimmed, letter case ignored), inserted when there is
  // none; -1 when the insert failed. The commit
  // never ends a transaction begun with BeginTransactionSafe, such as an import's.
  qint64 AddTagToDB(const QString& name, bool commit = true);

  // ---- OFX client identifiers --------------------------------------------------------------
  // 32 lower-case hex digits of a random UUID.
  static QString GenerateOFXClientUId();
  // The identifier stored for a key (case-blind), created and stored when there is none.
  // Its store commits only when no caller's transaction is open.
  QString GetOFXClientId(const QString& key);
  void ResetOFXClientId(const QString& key);

  // ---- Lookups of names, ids and properties ------------------------------------------------
  // Each reads one row (one statement per level for the walks) and answers empty text, 0 or
  // false when no row matches, unless said otherwise. Safe to call on a worker's connection.

  // "Bank:Savings 9876": parents' names without digits, then the row's name and, unless
  // noDigits, a blank and its LastFourDigits when not empty.
  QString GenerateAccountName(qint64 id, bool noDigits);
  // "Household:Home:Utilities".
  QString GenerateCategoryName(qint64 id);
  QString GenerateAccountOrCategoryName(qint64 id);

  // Ids by name, letter case ignored (blanks, accents and punctuation must match); -1 when none.
  qint64 GetPayeeID(const QString& name);
  qint64 GetTagID(const QString& name);
  qint64 GetInvestmentId(const QString& name);
  qint64 GetInvestmentIdFromSymbol(const QString& symbol);

  int GetAccountType(qint64 id);
  bool GetAccountClosed(qint64 id);
  qint64 GetAccountCurrencyId(qint64 id);
  // Properties of the account's currency.
  int GetAccountDecimalPlaces(qint64 accountId);
  QString GetAccountPrefix(qint64 accountId);
  QString GetAccountSuffix(qint64 accountId);
  // Reports nothing: a failure answers empty text.
  QString GetAccountWebsite(qint64 id);
  bool IsTaxRelatedCategory(qint64 id);
  // True for an account (Type not 10); false for a category or an id without a row.
  bool IsAccountId(qint64 id);
  // Whether any row names the id as its parent.
  bool IsParentAccount(qint64 id);
  QString GetCurrencyCode(qint64 id);
  int GetCurrencyDecimalPlaces(qint64 id);
  QString GetCurrencyPrefix(qint64 id);
  QString GetCurrencySuffix(qint64 id);
  QString GetBaseCurrencyPrefix();
  QString GetBaseCurrencySuffix();
  QString GetInvestmentName(qint64 id);
  QString GetInvestmentSymbol(qint64 id);
  qint64 GetInvestmentCurrencyId(qint64 id);
  QString GetPayeeName(qint64 id);
  QString GetPayeeWebsite(qint64 id);  // reports nothing; empty on failure
  QString GetTagName(qint64 id);
  QString GetBudgetName(qint64 id);
  qint64 GetReminderPayeeID(qint64 reminderId);  // reports nothing; 0 on failure
  qint64 GetTransactionAccountId(qint64 transactionId);
  qint64 GetTransactionPayeeID(qint64 transactionId);  // reports nothing; 0 on failure
  bool IsInvestmentTransaction(qint64 transactionId);
  // The bank-connection sign-in remembered in the settings row; empty when none.
  QString GetConnectUsername();
  QString GetConnectPassword();

  // The tree of categories and sub-accounts. A walk ends at a row without parent, at a parent
  // that has no row, and at the first repeat of a loop in the chain.
  qint64 GetParentCategory(qint64 id);    // the id itself for a top row
  qint64 GetUltimateParentID(qint64 id);  // the top row of the chain; the id itself for a top row
  // Whether ancestorId is the parent, grandparent and so on of id (never of itself).
  bool IsChildOfCategory(qint64 ancestorId, qint64 id);
  // categoryId is a category column's value: 0 (none) and accounts (transfers) are expenses by
  // the amount's sign, the account itself with the sign reversed; a category answers its
  // Expense flag; an id without a row answers false.
  bool IsCategoryExpense(qint64 categoryId, Currency amount, qint64 accountId);
  // The account's next check number, by the one rule of data/CheckNumbering.h.
  qint64 GetNextCheckNum(qint64 accountId);

  // ---- Account balances and exchange rates -------------------------------------------------
  // What an account's balance starts from: its type (which decides whether only the rows that
  // move its cash count) and its opening balance. 0 and nothing for an id without a row.
  struct AccountStart {
    qint64 type = 0;
    Currency initial;
  };
  AccountStart GetAccountStart(qint64 accountId);
  // The same for a caller that carries on past a failed read: nothing then, and nothing shown.
  std::optional<AccountStart> ReadAccountStart(qint64 accountId);
  // The balance of an account (or the total filed under a category) on a day: its initial
  // balance, its own rows, the transfers and split lines filed to it (their Rate applied), and
  // for an investment account only the rows that move its cash. Cleared-only counts rows whose
  // status in this account is not 0; an invalid as-of date counts every row, else rows up to
  // and including that day. Rounded to cents, half away from zero.
  Currency GetAccountBalance(qint64 accountId, bool clearedOnly, const QDate& asOf = QDate());
  // GetAccountBalance (every row) as of each of the days, read in one go.
  QList<Currency> GetAccountBalancesAt(qint64 accountId, const QList<QDate>& days);
  // The balance and the cleared balance as GetAccountBalance gives them, read in one go.
  struct AccountBalances {
    Currency balance;
    Currency cleared;
    // The balance not held to the type's range, for the running balances walked back from it.
    __int128 exactBalance = 0;
  };
  AccountBalances GetAccountBalances(qint64 accountId, const QDate& asOf = QDate());
  // GetAccountBalances of every account (each Accounts row that is no category): the same
  // passes, read in ranges of ids over up to `connections` connections lent by LentRead (-1: as
  // many as pay for the file's size; 0: this connection alone, account by account). On the
  // connection's own thread only.
  QHash<qint64, AccountBalances> GetEveryAccountBalance(const QDate& asOf = QDate(),
                                                        int connections = -1);
  // The net movement of the account strictly before the day, by the same rules, without the
  // initial balance and not rounded. An invalid date gives 0.
  Currency GetPreviousBalance(qint64 accountId, const QDate& date, bool clearedOnly);
  // Rate of currency A divided by rate of currency B: units of A worth one unit of B. 1 for a
  // code with itself; 0 when a code has no row or B's rate is 0.
  double DetermineRate(const QString& codeA, const QString& codeB);
  // Units of the account's currency per unit of the base currency: 1 for the base currency, and
  // for a currency without a usable rate.
  double GetCorrectRate(qint64 accountId);
  // True when otherId is an account (not a category) whose currency differs from id's.
  bool IsForeignAccount(qint64 id, qint64 otherId);
  // The interest part of the next payment of a loan the user owes (negative balance), and of
  // money the user lent (positive balance). 0 without interest or with no payments per year.
  Currency GetLoanInterestPayment(qint64 loanAccountId, qint64 paymentsPerYear,
                                  Currency adjustment);
  Currency GetLendingLoanInterestPayment(qint64 loanAccountId, qint64 paymentsPerYear,
                                         Currency adjustment);

  // ---- In-use checks and cascading deletes -------------------------------------------------
  // Module functions of Data, in data/Deletes.h.

  // ---- Bulk edits and transaction status ---------------------------------------------------
  // Status codes of Transactions.Status, Transactions.Status2 and Splits.Status.
  static constexpr qint64 kStatusUncleared = 0;
  static constexpr qint64 kStatusCleared = 1;
  static constexpr qint64 kStatusReconciled = 2;
  // The column holding a row's status as seen from the viewing account: "Status2" for a
  // transfer seen from its target account, else "Status". 0 means no account in view.
  static QString StatusField(qint64 transactionAccountId, qint64 viewingAccountId);
  // Writes the status into one row, a transaction ("1234") or a split line listed by itself
  // ("1234;56"). Joins the caller's transaction; never commits.
  void SetTransactionStatus(const QString& rowTag, qint64 viewingAccountId, qint64 status);
  // The bulk edits of selected transactions are in data/BulkEdits.h.

  // ---- Creating a file, seed data and schema upgrade ---------------------------------------
  // A new, unencrypted data file at the location with the current schema, the settings row
  // and the seed currencies and Number presets, committed; nullptr when anything failed (the
  // failure has been shown). A failed rollback raises CWDatabaseException.
  static std::unique_ptr<CWDatabase> CreateNewDatabase(const QString& path);

  // The seed operations write inside the caller's transaction and never commit.
  void AddDefaultCurrencies();
  // The six Number presets into the settings row (ID 1), replacing what it held.
  void AddDefaultNumberItems();
  // The default category tree; each child hangs under the top-level category added before it.
  void AddDefaultCategories();
  void AddCurrencyToDB(const QString& code, const QString& name, const QString& prefix,
                       const QString& suffix, qint64 decimals, double rate, bool baseCurrency);
  // A category row (Type 10); parentId -1 makes a top-level category and remembers its id in
  // mLastAddedParentCategoryID.
  void AddCategoryToDB(const QString& name, qint64 parentId, bool expense, bool taxRelated,
                       qint64 yodleeCategoryId);

  // Brings a file of the given schema version to the current one in one transaction: true
  // once committed; false when anything failed, with every step rolled back. A failed
  // rollback raises CWDatabaseException.
  bool UpdateDatabaseSchema(qint64 version);

  // ---- Opening a data file -----------------------------------------------------------------
  // Connects to the file, asking `ask` for the password until it is right or the user cancels,
  // refuses a newer schema and upgrades an older one (not for a backup, which stays as it is).
  // Null when the user cancelled or the file could not be opened (shown); a failing read of the
  // base currency raises CWDatabaseException. The window is only an owner for the prompt.
  static std::unique_ptr<CWDatabase> LoadDatabase(const QString& file, QObject* window,
                                                  bool forBackup, const QString& password,
                                                  const OpenQuestions& ask);
  // What opening the file found that the user is to be told (the Direct Connect passwords it
  // held, moved to the keychain), empty when nothing; the opener shows it once, with the file.
  QString TakeOpeningNote() { return std::exchange(mOpeningNote, QString()); }

  // ---- Archiving old transactions ----------------------------------------------------------
  // Writes to the archive location a copy of this file holding only the transactions up to the
  // cut day (and no reminders); with the flag, then removes those transactions from this file,
  // raising each account's InitialBalance by what they contributed and carrying the holdings of
  // investment accounts over in "Initial shares" rows dated the day after. Each file changes in
  // one transaction of its own. Refuses this file itself as the location. False on any failure
  // (shown); this file is then as it was, and the archive complete or absent.
  bool ArchiveAccounts(const QString& archiveFile, const QDate& cutDate,
                       bool deleteFromCurrentFile);

 protected:
  // The data layer's rules on every connection to a file (ConnectionRules.cpp).
  bool SetConnectionRules() override;

 private:
  friend class CompositeScope;
  void commitAfter(bool commit);
  bool mSafeTransaction = false;
  int mCompositeDepth = 0;
  bool mCompositeFailed = false;
  QString mOpeningNote;
};

// The record-set wrappers: the record set first, the database whose error state they read
// second.
void EditSafe(RecordSet& rs, CWDatabase& db);
void UpdateSafe(RecordSet& rs, CWDatabase& db, bool commit);
void DeleteRecordSafe(RecordSet& rs, CWDatabase& db, bool commit);

// Doubles single quotes, for text placed between single quotes in SQL.
QString MakeTextDBFriendly(const QString& text);

// Our own code's transaction: begins (or joins) on construction, commit() commits, and leaving
// the scope without commit() rolls back, so no transaction is ever left open by an exception.
class Transaction {
 public:
  explicit Transaction(CWDatabase& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();
  // Rolls back now (through RollbackTransactionSafe).
  void rollback();

 private:
  CWDatabase& mDb;
  bool mDone = false;
};

// A change that must be atomic but calls operations that begin and commit on their own: inside
// the scope their begins and commits join this one transaction, and only the scope's owner
// commits. An inner rollback marks the scope failed; commit() then rolls the whole change back
// and answers false. Leaving the scope without commit() rolls back.
class CompositeScope {
 public:
  explicit CompositeScope(CWDatabase& db);
  ~CompositeScope();
  CompositeScope(const CompositeScope&) = delete;
  CompositeScope& operator=(const CompositeScope&) = delete;
  bool commit();
  bool failed() const { return mDb.mCompositeFailed; }

 private:
  CWDatabase& mDb;
  bool mOuter = false;
  bool mDone = false;
};

}  // namespace Data
