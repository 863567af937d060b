// One connection to one SQLite (SQLCipher) file, with the error state of its last operation.
// This is the database class the data layer builds on: connect with a key, execute, query into
// a record set, insert a record, transactions, encrypt/re-key, attach and detach.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <utility>

#include "platform/sqlite/DatabaseRecord.h"
#include "platform/sqlite/RecordSet.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

class SQLiteDatabase {
 public:
  SQLiteDatabase();
  virtual ~SQLiteDatabase();
  SQLiteDatabase(const SQLiteDatabase&) = delete;
  SQLiteDatabase& operator=(const SQLiteDatabase&) = delete;

  // The file this object connects to.
  QString DatabaseFile() const { return mFile; }
  // Another file than before expects no file of its own (setExpectedFile).
  void setDatabaseFile(const QString& path) {
    if (path != mFile) mExpected = {0, 0};
    mFile = path;
  }
  // The key used at connect; empty for a plaintext file. Changes only through a successful
  // Encrypt once connected.
  QString EncryptionKey() const { return mKey; }
  void setEncryptionKey(const QString& key) { mKey = key; }
  // Opens read-only when set before Connect (worker connections).
  void setReadOnly(bool readOnly) { mReadOnly = readOnly; }
  // Opens without SQLite's own locking when set before Connect: for a connection only ever used
  // by one thread at a time.
  void setUnlocked(bool unlocked) { mUnlocked = unlocked; }
  // Sorts and temporary tables go through a temporary file, not the heap, when set before
  // Connect. Set with the connection's other rules: changing it later drops what the
  // connection's own (TEMP) schema holds, its triggers with it.
  void setTempStoreFile(bool file) { mTempStoreFile = file; }
  // The page cache (in pages) of this connection and of every one it makes again (a re-key's,
  // say): set now when connected. Only a hint: a cache SQLite does not take fails nothing.
  // 0: SQLite's own.
  void setPageCache(qint64 pages);
  // Connects only to this very file (device and inode of a file the caller opened and checked):
  // whatever stands under the name at Connect is opened without blocking or following a link,
  // never created, and refused unless it is that file. Zeros: any file.
  void setExpectedFile(quint64 device, quint64 inode) { mExpected = {device, inode}; }
  // The device and inode of the file the last Connect opened (zeros before one); a connection
  // of its own to the same file expects it.
  std::pair<quint64, quint64> OpenedFile() const { return mOpened; }

  // Opens the existing file with the key and probes it, so a wrong or missing key fails here.
  bool Connect();
  // Creates the file (or opens an existing one) with the key.
  bool CreateDatabaseFile();
  void Close();
  bool IsConnected() const { return mDb != nullptr; }

  // State of the last operation.
  bool Error() const { return mErrorCode != 0; }
  int ErrorCode() const { return mErrorCode; }
  QString ErrorMessage() const { return mErrorMessage; }

  // Executes one or more statements; parameters bind in order across them.
  void SQLExecute(const QString& sql, const QVariantList& params = {});
  // Runs a query; nullptr when it fails (the error state says why).
  std::unique_ptr<RecordSet> SQLSelect(const QString& sql, const QVariantList& params = {});
  // Runs a query and hands each row to `row` as it is stepped, with no record set in between;
  // false when it fails (the error state says why). An exception from `row` ends the query.
  bool SQLStep(const QString& sql, const QVariantList& params,
               const std::function<void(sqlite3_stmt*)>& row);
  // Inserts the record as a new row of the table.
  void InsertRecord(const QString& table, const DatabaseRecord& record);

  void BeginTransaction();
  void Commit();
  void Rollback();
  // True while a transaction is open on this connection, however it began.
  bool InTransaction() const;

  qint64 LastRowID() const;
  // Rows changed by the last INSERT, UPDATE or DELETE.
  qint64 ChangedRows() const;

  // A change made to an exported copy before it takes the file's place: it runs on this
  // connection with the copy attached under the alias, and answers false to stop the re-key.
  using CopyStep = std::function<bool(SQLiteDatabase& db, const QString& alias)>;

  // Gives the file a new key ("" removes encryption). Keeps the old file and key when the new
  // file cannot be made or checked; once swapped in, only reconnecting can still fail. From or
  // to plaintext the file is exported to a private copy beside it, and beforeSwap (when given)
  // changes that copy only, so an interrupted re-key leaves the file as it was.
  bool Encrypt(const QString& newKey, const CopyStep& beforeSwap = {});

  // Attaches another file under an alias with its own key ("" for a plaintext file).
  bool AttachDatabase(const QString& file, const QString& alias, const QString& key = {});
  bool DetachDatabase(const QString& alias);

  // A single value of the first row and column, or an invalid QVariant (error state set on
  // failure).
  QVariant SelectValue(const QString& sql, const QVariantList& params = {});

  // The raw connection, for registering functions. Never share it across threads.
  sqlite3* handle() const { return mDb; }

  // What tells whether the file changed since: this connection's count of changed rows and the
  // file's data version, which moves when another connection commits. {-1, -1} when closed.
  std::pair<qint64, qint64> ChangeStamp() const;
  // The stamp's first half alone, which asks nothing of the file. -1 when closed.
  qint64 OwnChangeCount() const;

  // Sets the error state explicitly (used by record sets and by the layers above).
  void setError(int code, const QString& message);
  void clearError() { setError(0, QString()); }

  // Key derivation work for files keyed from now on in this process. Only tests lower it, to
  // keep encrypted-file tests fast; files made that way open only with the same setting.
  static void setKeyDerivationIterations(int iterations);

  // How many connections this process has opened so far: each open of an encrypted file
  // derives its key once more, the costliest step of opening one.
  static qint64 connectionsOpened();

  // How long a connection waits for a file another connection or program holds locked before
  // it fails with SQLITE_BUSY (5 s unless set; tests shorten it).
  static void setBusyTimeout(int milliseconds);

  // Replaces key literals in a statement's text, so no secret reaches a message or report.
  static QString redactSecrets(const QString& sql);

 protected:
  // The rules of the layers above on a connection (their functions, triggers and pragmas),
  // set on every connection this object makes to the file, after its own (no trusted schema,
  // the busy wait, the day compare) and its key: at Connect and CreateDatabaseFile, and again
  // when a re-key or a failed swap connects anew. False with the error set fails the connect,
  // and the connection is closed: none is left without a rule the file's data relies on.
  virtual bool SetConnectionRules() { return true; }

 private:
  // One statement prepared with its parameters bound, or null with the error set.
  sqlite3_stmt* prepareBound(const QString& sql, const QVariantList& params);
  friend class RecordSet;
  // Opens (creating when missing), keys and probes the file.
  bool open();
  void setErrorFromDb(int rc);
  bool applyKey(sqlite3* db, const QString& key);
  bool exportTo(const QString& target, const QString& key, const CopyStep& beforeSwap);
  void sendPageCache();

  sqlite3* mDb = nullptr;
  QString mFile;
  QString mKey;
  bool mReadOnly = false;
  bool mUnlocked = false;
  bool mTempStoreFile = false;
  qint64 mPageCache = 0;
  std::pair<quint64, quint64> mExpected{0, 0};
  std::pair<quint64, quint64> mOpened{0, 0};
  int mErrorCode = 0;
  QString mErrorMessage;
  // Record sets hold a weak reference so that one outliving its database fails cleanly.
  std::shared_ptr<SQLiteDatabase*> mAlive;
};

}  // namespace Platform
