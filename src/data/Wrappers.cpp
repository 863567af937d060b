// The safe wrappers and the transaction rules of the data layer.
#include <QCoreApplication>
#include <QThread>

#include "data/CWDatabase.h"
#include "data/FileNotice.h"
#include "platform/services/Host.h"

namespace Data {

// Turns the error state that plain database calls leave behind into a shown message and a thrown
// CWDatabaseException, and decides which call may really commit. A safe call runs its plain
// counterpart, checks for failure and hands it to ReportAndRaise. Its own commit follows only when
// no safe transaction and no composite scope owns the work, which mSafeTransaction and
// mCompositeDepth record. Transaction and CompositeScope roll back on destruction unless they were
// finished, and a nested scope passes its failure to the outermost one through mCompositeFailed.
CWDatabaseException::CWDatabaseException(const Platform::SQLiteDatabase& db, const QString& sql) {
  QString message;
  if (db.Error()) {
    ErrorNumber = db.ErrorCode();
    message = QString::number(db.ErrorCode()) + QStringLiteral(": ") + db.ErrorMessage();
  } else {
    message = QStringLiteral("Unknown error");
  }
  if (!sql.isEmpty())
    message += QStringLiteral("\n   ") + Platform::SQLiteDatabase::redactSecrets(sql);
  setMessage(message);
}

// Leaves only by throwing, so callers need no return after it: code behind a failed check runs
// only on success.
void CWDatabase::ReportAndRaise(const QString& prefix, const QString& method, const QString& sql,
                                bool withSql) {
  // The exception takes the error state now: the modal error window may let other work run.
  CWDatabaseException error(*this, withSql ? sql : QString());
  QString message = prefix + QLatin1Char('\n') + ErrorMessage();
  if (withSql) message += QLatin1Char('\n') + redactSecrets(sql);
  // A report thread has no windows: its worker shows the failure on the main thread.
  const QCoreApplication* application = QCoreApplication::instance();
  if (!application || QThread::currentThread() == application->thread())
    Platform::host().ShowError(message, ErrorCode(), method);
  // Throws the copy made before the window opened, so the caller gets the code and text of the
  // failed call even if other work has used the connection since.
  throw error;
}

void CWDatabase::commitAfter(bool commit) {
  // A transaction begun with BeginTransactionSafe belongs to its owner, who commits it.
  if (commit && !InSafeTransaction() && mCompositeDepth == 0) CommitTransactionSafe();
}

RecordSetPtr CWDatabase::SQLSelectSafe(const QString& sql) { return SQLSelectSafe(sql, {}); }

RecordSetPtr CWDatabase::SQLSelectSafe(const QString& sql, const QVariantList& params) {
  RecordSetPtr rs = SQLSelect(sql, params);
  // A null record set is the sign of failure here; past this check the caller can use the pointer
  // without testing it.
  if (!rs)
    ReportAndRaise(QStringLiteral("Error selecting record(s):"),
                   QStringLiteral("Data.CWDatabase.SQLSelectSafe"), sql, true);
  return rs;
}

void CWDatabase::SQLStepSafe(const QString& sql, const QVariantList& params,
                             const std::function<void(sqlite3_stmt*)>& row) {
  if (!SQLStep(sql, params, row))
    ReportAndRaise(QStringLiteral("Error selecting record(s):"),
                   QStringLiteral("Data.CWDatabase.SQLSelectSafe"), sql, true);
}

void CWDatabase::SQLExecuteSafe(const QString& sql, CommitFlag commit) {
  SQLExecuteSafe(sql, {}, commit);
}

void CWDatabase::SQLExecuteSafe(const QString& sql, const QVariantList& params, CommitFlag commit) {
  SQLExecute(sql, params);
  // Only the statement's text goes into the report; the bound values are not handed on.
  if (Error())
    ReportAndRaise(QStringLiteral("Error executing SQL:"),
                   QStringLiteral("Data.CWDatabase.SQLExecuteSafe"), sql, true);
  commitAfter(bool(commit));
}

void CWDatabase::InsertRecordSafe(const QString& table, const DatabaseRecord& record, bool commit) {
  InsertRecord(table, record);
  if (Error())
    ReportAndRaise(QStringLiteral("Error inserting record:"),
                   QStringLiteral("Data.CWDatabase.InsertRecordSafe"), QString(), false);
  commitAfter(commit);
}

// Has no commit step, unlike InsertRecordSafe: whoever runs the inserts ends their transaction.
void CWDatabase::InsertRowSafe(Platform::RowInserter& row) {
  if (!row.insert())
    ReportAndRaise(QStringLiteral("Error inserting record:"),
                   QStringLiteral("Data.CWDatabase.InsertRecordSafe"), QString(), false);
}

void CWDatabase::BeginTransactionSafe() {
  // There is no count of begins: a second begin joins the first, and outside a composite scope the
  // first commit or rollback ends the transaction for both.
  if (InTransaction()) return;  // continues the open transaction
  BeginTransaction();
  if (Error())
    ReportAndRaise(QStringLiteral("Error beginning transaction:"),
                   QStringLiteral("Data.CWDatabase.BeginTransactionSafe"), QString(), false);
  mSafeTransaction = true;
}

void CWDatabase::CommitTransactionSafe() {
  // With nothing open there is nothing to write, but a leftover flag must still be cleared, or
  // commitAfter would go on holding back later commits.
  if (!InTransaction()) {
    mSafeTransaction = false;
    FileNoticeDetail::transactionEnded(*this, true);
    return;
  }
  if (mCompositeDepth > 0) return;  // the scope's owner commits
  Commit();
  if (Error())
    ReportAndRaise(QStringLiteral("Error commiting transaction:"),
                   QStringLiteral("Data.CWDatabase.CommitTransactionSafe"), QString(), false);
  // Reached only after a successful commit; a failed one throws above and leaves the flag set, as
  // the transaction is still to be rolled back.
  mSafeTransaction = false;
  FileNoticeDetail::transactionEnded(*this, true);
}

void CWDatabase::RollbackTransactionSafe() {
  // Inside a scope nothing is undone yet: statements that follow still see the changes until the
  // outermost scope ends.
  if (mCompositeDepth > 0 && InTransaction()) {
    mCompositeFailed = true;  // the whole change goes when the scope ends
    return;
  }
  Rollback();
  if (Error())
    ReportAndRaise(QStringLiteral("Error rollbacking transaction:"),
                   QStringLiteral("Data.CWDatabase.RollbackTransactionSafe"), QString(), false);
  mSafeTransaction = false;
  FileNoticeDetail::transactionEnded(*this, false);
}

// The failure is read from db, so db must be the connection that rs works on.
void EditSafe(RecordSet& rs, CWDatabase& db) {
  rs.Edit();
  if (db.Error())
    db.ReportAndRaise(QStringLiteral("Error editing record:"), QStringLiteral("Data.EditSafe"),
                      QString(), false);
}

void UpdateSafe(RecordSet& rs, CWDatabase& db, bool commit) {
  rs.Update();
  if (db.Error())
    db.ReportAndRaise(QStringLiteral("Error updating record:"), QStringLiteral("Data.UpdateSafe"),
                      QString(), false);
  // The same ownership rule as commitAfter: an open safe transaction or composite scope keeps the
  // commit for itself.
  if (commit && !db.InSafeTransaction() && !db.InCompositeScope()) db.CommitTransactionSafe();
}

void DeleteRecordSafe(RecordSet& rs, CWDatabase& db, bool commit) {
  rs.DeleteRecord();
  if (db.Error())
    db.ReportAndRaise(QStringLiteral("Error deleting record:"),
                      QStringLiteral("Data.DeleteRecordSafe"), QString(), false);
  if (commit && !db.InSafeTransaction() && !db.InCompositeScope()) db.CommitTransactionSafe();
}

QString MakeTextDBFriendly(const QString& text) {
  QString out = text;
  // SQLite reads a statement's text only up to a NUL: the rest of the statement would vanish.
  out.remove(QChar(0));
  // O'Brien becomes O''Brien; the quotes around the literal remain the caller's to add.
  out.replace(QLatin1Char('\''), QStringLiteral("''"));
  return out;
}

// ---- Transaction ------------------------------------------------------------------------------

Transaction::Transaction(CWDatabase& db) : mDb(db) { mDb.BeginTransactionSafe(); }

// An exception must not leave a destructor, least of all while another one unwinds the stack.
// Inside a composite scope this rollback only marks the scope failed, so an abandoned Transaction
// takes the whole composite change with it.
Transaction::~Transaction() {
  if (mDone || !mDb.InTransaction()) return;
  try {
    mDb.RollbackTransactionSafe();
  } catch (const CWDatabaseException&) {
    // Already shown by the wrapper.
  }
}

void Transaction::commit() {
  // Done only once the commit succeeded: a failed commit leaves the rollback to the destructor.
  mDb.CommitTransactionSafe();
  mDone = true;
}

void Transaction::rollback() {
  // Set first, so that a rollback that throws is not tried again by the destructor.
  mDone = true;
  mDb.RollbackTransactionSafe();
}

// ---- CompositeScope ---------------------------------------------------------------------------

CompositeScope::CompositeScope(CWDatabase& db) : mDb(db), mOuter(db.mCompositeDepth == 0) {
  if (mOuter) {
    // Begins before the depth is raised: if this throws, the destructor of the unfinished object
    // does not run and the depth must still be 0.
    mDb.BeginTransactionSafe();
    mDb.mCompositeFailed = false;
  }
  ++mDb.mCompositeDepth;
}

CompositeScope::~CompositeScope() {
  if (mDone) return;
  // Lowered before the rollback below, which at a depth above 0 would only set the failed mark and
  // leave the transaction open.
  --mDb.mCompositeDepth;
  if (!mOuter) {
    mDb.mCompositeFailed = true;
    return;
  }
  mDb.mCompositeFailed = false;
  if (!mDb.InTransaction()) return;
  try {
    mDb.RollbackTransactionSafe();
  } catch (const CWDatabaseException&) {
  }
}

// For an inner scope the result says only whether the change is unharmed so far. Example: an inner
// scope is left without commit, which sets the failed mark; the outer commit then lowers the depth
// from 1 to 0, finds the mark, rolls everything back and returns false.
bool CompositeScope::commit() {
  mDone = true;
  --mDb.mCompositeDepth;
  const bool failed = mDb.mCompositeFailed;
  // The mark stays set here, so the outermost scope still learns of the failure.
  if (!mOuter) return !failed;
  mDb.mCompositeFailed = false;
  if (failed) {
    if (mDb.InTransaction()) mDb.RollbackTransactionSafe();
    return false;
  }
  try {
    mDb.CommitTransactionSafe();
  } catch (const CWDatabaseException&) {
    // A failed COMMIT leaves the transaction open; the change is lost either way.
    if (mDb.InTransaction()) {
      try {
        mDb.RollbackTransactionSafe();
      } catch (const CWDatabaseException&) {
      }
    }
    // Passes on the commit's own failure; one from the rollback above is swallowed so that it
    // cannot replace it.
    throw;
  }
  return true;
}

}  // namespace Data
