// The open data file as one object: the safe SQL wrappers that report and raise on failure,
// transactions, and the data layer's operations on accounts, transactions and names.
// Methods are spread over topic files (Wrappers.cpp, Lookups.cpp, Balances.cpp, ...).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

#include "data/CWDatabaseException.h"
#include "platform/currency/Currency.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace Data {

using Platform::Currency;
using Platform::DatabaseRecord;
using Platform::RecordSet;
using RecordSetPtr = std::unique_ptr<Platform::RecordSet>;

class CompositeScope;

class CWDatabase : public Platform::SQLiteDatabase {
 public:
  CWDatabase() = default;
  ~CWDatabase() override = default;

  // ---- Safe wrappers and transactions ------------------------------------------------------
  // Each shows a failure through App.ShowError and raises CWDatabaseException; after one
  // returns, the operation has succeeded. Values from users or files go in as parameters.

  RecordSetPtr SQLSelectSafe(const QString& sql);
  RecordSetPtr SQLSelectSafe(const QString& sql, const QVariantList& params);
  void SQLExecuteSafe(const QString& sql, bool commit);
  void SQLExecuteSafe(const QString& sql, const QVariantList& params, bool commit);
  void InsertRecordSafe(const QString& table, const DatabaseRecord& record, bool commit);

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
  [[noreturn]] void ReportAndRaise(const QString& prefix, const QString& method,
                                   const QString& sql, bool withSql);

  // Set by AddCategoryToDB, read by the default-category seed.
  qint64 mLastAddedParentCategoryID = 0;

  // ---- Payee memory and adding names -------------------------------------------------------

  // ---- OFX client identifiers --------------------------------------------------------------
  // 32 lower-case hex digits of a random UUID.
  static QString GenerateOFXClientUId();
  // The identifier stored for a key (case-blind), created and stored when there is none.
  // Its store commits only when no caller's transaction is open.
  QString GetOFXClientId(const QString& key);
  void ResetOFXClientId(const QString& key);

  // ---- Lookups of names, ids and properties ------------------------------------------------
  // True for an account (Type not 10); false for a category or an id without a row.
  bool IsAccountId(qint64 id);

  // ---- Account balances and exchange rates -------------------------------------------------

  // ---- In-use checks and cascading deletes -------------------------------------------------

  // ---- Bulk edits and transaction status ---------------------------------------------------

  // ---- Creating a file, seed data and schema upgrade ---------------------------------------

  // ---- Opening a data file -----------------------------------------------------------------
  // Connects to the file, asking for the password until it is right or the user cancels,
  // refuses a newer schema and upgrades an older one (not for a backup, which stays as it is).
  // Null when the user cancelled or the file could not be opened (shown); a failing read of the
  // base currency raises CWDatabaseException. The window is only an owner for the prompt.
  static std::unique_ptr<CWDatabase> LoadDatabase(const QString& file, QObject* window,
                                                  bool forBackup, const QString& password);

  // ---- Archiving old transactions ----------------------------------------------------------

 private:
  friend class CompositeScope;
  void commitAfter(bool commit);
  bool mSafeTransaction = false;
  int mCompositeDepth = 0;
  bool mCompositeFailed = false;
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
