#include "app/ReportDatabases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/preferences/Preferences.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace ReportDatabases {

// No statement says IF NOT EXISTS, so the list only works on an empty database: run twice on one
// file, it would stop at AccountDetail. Some tables carry a value twice, as text and as a number,
// such as Amount and AmountValue in TransactionHistory. In Comparison each of the twelve periods
// has three columns, for example F01, F01Tag and F01Val.
QStringList StagingTableStatements() {
  return {
      QStringLiteral("CREATE TABLE AccountDetail (DateDisplay TEXT, Num TEXT, Payee TEXT, "
                     "Debit TEXT, Credit TEXT, Category TEXT, Tag TEXT, Memo TEXT, Balance TEXT, "
                     "C TEXT, ClearedBalance TEXT, TransactionID TEXT)"),
      QStringLiteral("CREATE TABLE TransactionHistory (TransactionID TEXT, DateValue Text, "
                     "DateDisplay TEXT, Num TEXT, Payee TEXT, Debit TEXT, Credit TEXT, "
                     "Category TEXT, Tags TEXT, Memo TEXT, Amount TEXT, AmountValue DOUBLE, "
                     "Balance TEXT, C TEXT, Account TEXT)"),
      QStringLiteral("CREATE TABLE CashFlowDetail (DateValue Text, DateDisplay TEXT, Type Text, "
                     "CategorySort TEXT, Category Text, SubCategory Text, Income Double, "
                     "Expense Double, Amount Double, DisplayAmount TEXT, Payee Text, Memo Text, "
                     "TransactionID TEXT, AccountName TEXT, CheckNumber TEXT)"),
      QStringLiteral("CREATE TABLE CashFlowSummary (DateValue Text, DateDisplay TEXT, Type Text, "
                     "Category Text, SubCategory TEXT, Income Double, Expense Double, "
                     "Amount Double, CategoryID INTEGER, SubCategoryID INTEGER, PayeeID INTEGER)"),
      QStringLiteral("CREATE TABLE NetWorth (Type TEXT, Account TEXT, Balance float, "
                     "DisplayBalance TEXT)"),
      QStringLiteral("CREATE TABLE Checks (TransactionID TEXT, DateValue TEXT, Payee TEXT, "
                     "PayeeAddress TEXT, Amount TEXT, AmountText TEXT, Memo TEXT, "
                     "BottomMargine TEXT, StubMemo TEXT, StubAmount TEXT, StubPayee TEXT, "
                     "StubCategory TEXT, StubDate TEXT)"),
      QStringLiteral("CREATE TABLE Accounts (Type TEXT, Account TEXT, Balance float, "
                     "DisplayBalance TEXT)"),
      QStringLiteral("CREATE TABLE Invoice (InvoiceID TEXT, SortOrder Double, Product TEXT, "
                     "Description TEXT, QTY Double, Rate Double, Invtot Double)"),
      QStringLiteral("CREATE TABLE Holdings (Security TEXT, Shares Double, Price Double, "
                     "Value Double, CostBasis Double, sGain Double, lGain Double, "
                     "percentGain Double)"),
      QStringLiteral("CREATE TABLE Statement (StatementID TEXT, SortOrder Double, "
                     "StatementDate TEXT, Activity TEXT, Amount Double, Balance Double)"),
      QStringLiteral("CREATE TABLE Budget (CategorySort TEXT, Category TEXT, Rollover TEXT, "
                     "Budget TEXT, Actual TEXT, Difference TEXT)"),
      QStringLiteral("CREATE TABLE Reminders (ReminderID INTEGER, DateDisplay TEXT, "
                     "Description TEXT, Amount TEXT, Due TEXT)"),
      QStringLiteral("CREATE TABLE Reconcile (TransactionID TEXT, DateValue TEXT, "
                     "DateDisplay TEXT, Num TEXT, Payee TEXT, Debit TEXT, Credit TEXT, "
                     "Category TEXT, Memo TEXT, C TEXT)"),
      QStringLiteral("CREATE TABLE Comparison (CategorySort TEXT, Category TEXT, F01 TEXT, "
                     "F02 TEXT, F03 TEXT, F04 TEXT, F05 TEXT, F06 TEXT, F07 TEXT, F08 TEXT, "
                     "F09 TEXT, F10 TEXT, F11 TEXT, F12 TEXT, Total TEXT, F01Tag TEXT, "
                     "F02Tag TEXT, F03Tag TEXT, F04Tag TEXT, F05Tag TEXT, F06Tag TEXT, "
                     "F07Tag TEXT, F08Tag TEXT, F09Tag TEXT, F10Tag TEXT, F11Tag TEXT, "
                     "F12Tag TEXT, F01Val TEXT, F02Val TEXT, F03Val TEXT, F04Val TEXT, "
                     "F05Val TEXT, F06Val TEXT, F07Val TEXT, F08Val TEXT, F09Val TEXT, "
                     "F10Val TEXT, F11Val TEXT, F12Val TEXT)"),
  };
}

// The preference is handed on exactly as stored, without the x'...' wrapping that DefaultKey adds.
QString RunTimeKey() {
  const QString setting = Preferences::LoadAdvancedPref(KeySettingName());
  return setting.isEmpty() ? DefaultKey() : setting;
}

// The side files go too, because SQLite would take a leftover journal or write-ahead log for part
// of a new database of the same name. A file that does not exist counts as gone.
bool RemoveDatabaseFile(const QString& path) {
  bool gone = true;
  for (const QString& suffix :
       {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    const QString file = path + suffix;
    if (!QFileInfo::exists(file)) continue;
    // The platform's locked flag: a file without write permission.
    QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOwner | QFile::ReadOwner);
    // The loop goes on after a failure, so one stubborn file does not keep the others from being
    // deleted.
    if (!QFile::remove(file)) gone = false;
  }
  return gone;
}

namespace {

void fail(Failure* failure, const QString& database, const QString& path, const QString& why,
          qint64 code) {
  // The first failure wins: a later one in the same Failure would hide the cause. A caller that
  // wants no reason may pass null.
  if (!failure || failure->failed()) return;
  // One arg call with four texts fills all places in a single pass, so a percent sign in a path or
  // error text is not taken for a placeholder.
  failure->message =
      QStringLiteral("Error preparing the %1 database %2: %3\n%4")
          .arg(database, QFileInfo(path).fileName(), why, QDir::toNativeSeparators(path));
  failure->code = code;
}

}  // namespace

std::unique_ptr<Platform::SQLiteDatabase> PrepareStagingDatabase(const QString& logFolder,
                                                                 const QString& key,
                                                                 Failure* failure) {
  const QString kind = QStringLiteral("report staging");
  auto db = std::make_unique<Platform::SQLiteDatabase>();
  const QString path = QDir(logFolder).filePath(StagingFileName());
  // Set before anything can fail, so that even a returned object that never connected knows its
  // path, which CloseStagingDatabase asks it for.
  db->setDatabaseFile(path);
  if (!RemoveDatabaseFile(path)) {
    fail(failure, kind, path, QStringLiteral("the file of the previous run cannot be deleted"), 0);
    return db;
  }
  // The key has to be in place before the file is created, as the file is to be encrypted from its
  // first write.
  db->setEncryptionKey(key);
  if (!db->CreateDatabaseFile()) {
    fail(failure, kind, path, db->ErrorMessage(), db->ErrorCode());
    return db;
  }
  // The file is thrown away at quit and made anew at every start: nothing in it is worth a wait
  // for the disk (a busy disk made the start wait on its syncs), and it needs no journal file.
  db->SQLExecute(QStringLiteral("PRAGMA synchronous = OFF"));
  if (!db->Error()) db->SQLExecute(QStringLiteral("PRAGMA journal_mode = MEMORY"));
  if (db->Error()) {
    fail(failure, kind, path, db->ErrorMessage(), db->ErrorCode());
    return db;
  }
  // One transaction around all the tables: either the whole set exists afterwards or none of it.
  db->BeginTransaction();
  for (const QString& statement : StagingTableStatements()) {
    db->SQLExecute(statement);
    if (db->Error()) {
      // Recorded before the rollback, which runs on the same connection and could replace the
      // error.
      fail(failure, kind, path, db->ErrorMessage(), db->ErrorCode());
      db->Rollback();
      return db;
    }
  }
  db->Commit();
  // A failed commit is reported without an early return, so the file still gets its restricted
  // permissions.
  if (db->Error()) fail(failure, kind, path, db->ErrorMessage(), db->ErrorCode());
  // The tables hold copies of the open file's rows: only the user may read them.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  return db;
}

// Takes the caller's pointer by reference and leaves it null, so a second call does nothing. The
// path is read first because the object that holds it is destroyed, and the file is deleted last
// because some platforms refuse to delete an open one. A failed deletion is not reported here; the
// next start tries again.
void CloseStagingDatabase(std::unique_ptr<Platform::SQLiteDatabase>& db) {
  if (!db) return;
  const QString path = db->DatabaseFile();
  db.reset();
  if (!path.isEmpty()) RemoveDatabaseFile(path);
}

bool CopyReferenceDatabase(const QString& bundleFolder, const QString& logFolder,
                           Failure* failure) {
  const QString kind = QStringLiteral("reference");
  const QString source = QDir(bundleFolder).filePath(ReferenceFileName());
  const QString target = QDir(logFolder).filePath(ReferenceFileName());
  // The old copy goes before the source is looked at, so a missing bundle file leaves no outdated
  // copy behind.
  if (!RemoveDatabaseFile(target)) {
    fail(failure, kind, target, QStringLiteral("the copy of the previous run cannot be deleted"),
         0);
    return false;
  }
  // An empty folder needs its own test: QDir takes an empty path as the current directory, and a
  // file of that name there would be used.
  if (bundleFolder.isEmpty() || !QFileInfo(source).isFile()) {
    fail(failure, kind, source, QStringLiteral("the application's copy is missing"), 0);
    return false;
  }
  // A scratch copy made anew at every start: written without the sync QFile::copy gives it,
  // which made the start wait on a busy disk.
  QFile in(source), copy(target);
  QFile* failed = nullptr;
  if (!in.open(QIODevice::ReadOnly)) failed = &in;
  // NewOnly makes opening fail if the file exists again since the removal, so nothing is written
  // over.
  if (!failed && !copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) failed = &copy;
  while (!failed && !in.atEnd()) {
    // Pieces of at most 1 MiB (1,048,576 bytes) keep memory use bounded: a file of 2.5 MiB takes
    // three rounds, the last of half a MiB.
    const QByteArray piece = in.read(qint64(1) << 20);
    // An empty piece can mean the end or a failed read; only the error state tells them apart.
    if (in.error() != QFileDevice::NoError)
      failed = &in;
    else if (copy.write(piece) != piece.size())
      failed = &copy;
  }
  // QFile buffers its writes, so a full disk may show only here.
  if (!failed && !copy.flush()) failed = &copy;
  if (failed) {
    // Read before the close below, which resets the file's error state.
    fail(failure, kind, target, failed->errorString(), qint64(failed->error()));
    // A part written is no copy.
    if (copy.isOpen()) {
      // Reached only when this call created the target; a file that NewOnly refused to replace is
      // left alone.
      copy.close();
      QFile::remove(target);
    }
    return false;
  }
  copy.close();
  // The owner keeps write permission because OpenReferenceDatabase may still re-key this copy.
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
  return true;
}

// Expects a copy fresh from CopyReferenceDatabase. It connects with the built-in key first, so a
// second call on a copy already given another key would fail at that first connection.
std::unique_ptr<Platform::SQLiteDatabase> OpenReferenceDatabase(const QString& logFolder,
                                                                const QString& key,
                                                                Failure* failure) {
  const QString kind = QStringLiteral("reference");
  const QString target = QDir(logFolder).filePath(ReferenceFileName());
  auto db = std::make_unique<Platform::SQLiteDatabase>();
  db->setDatabaseFile(target);
  db->setEncryptionKey(DefaultKey());
  bool ok = db->Connect();
  if (ok && key != DefaultKey()) ok = db->Encrypt(key);
  if (ok) {
    // Readers only read it; open it so that nothing can write it by mistake.
    db->Close();
    db->setReadOnly(true);
    ok = db->Connect();
  }
  if (ok) {
    // Opening an encrypted SQLite file can succeed with a wrong key, and the error then comes with
    // the first read. This read tests the key and the table's presence together; an empty Calendar
    // still passes.
    db->SQLSelect(QStringLiteral("SELECT DateValue FROM Calendar LIMIT 1"));
    ok = !db->Error();
  }
  if (!ok) fail(failure, kind, target, db->ErrorMessage(), db->ErrorCode());
  return db;
}

std::unique_ptr<Platform::SQLiteDatabase> PrepareReferenceDatabase(const QString& bundleFolder,
                                                                   const QString& logFolder,
                                                                   const QString& key,
                                                                   Failure* failure) {
  // When the copy fails, its reason is already in the Failure, and the caller gets an object that
  // has the path but was never connected.
  if (CopyReferenceDatabase(bundleFolder, logFolder, failure))
    return OpenReferenceDatabase(logFolder, key, failure);
  auto db = std::make_unique<Platform::SQLiteDatabase>();
  db->setDatabaseFile(QDir(logFolder).filePath(ReferenceFileName()));
  return db;
}

}  // namespace ReportDatabases
