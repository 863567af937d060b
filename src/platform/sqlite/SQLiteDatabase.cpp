// The SQLCipher connection: open with key and probe, statements with bound values, record sets,
// transactions, re-keying (in place, or by export and swap) and attached files.
#include "platform/sqlite/SQLiteDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <list>
#include <mutex>
#include <unordered_map>

#include "platform/sqlite/CloseHooks.h"
#include "platform/sqlite/PrivateFiles.h"
#include "platform/sqlite/SideFiles.h"
#include "platform/sqlite/SqlValues.h"
#include "platform/sqlite/StoredDays.h"

namespace Platform {

namespace {

constexpr int kNotConnected = SQLITE_MISUSE;
std::atomic<int> gBusyTimeout{5000};
std::atomic<qint64> gConnectionsOpened{0};

// SQLite's own busy wait, with one step in front: a connection that finds the file locked tells
// the report workers reading it, which let go of their snapshot so the write can go through.
int busyWait(void* connection, int count) {
  // At every try: a reader that took its lock after the first one must let go too.
  runWriterWaitingHooks(static_cast<const SQLiteDatabase*>(connection));
  static const int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
  constexpr int kSteps = int(std::size(kDelays));
  int waited = 0;
  for (int i = 0; i < count; ++i) waited += kDelays[std::min(i, kSteps - 1)];
  const int timeout = gBusyTimeout.load();
  if (waited >= timeout) return 0;
  sqlite3_sleep(std::min(kDelays[std::min(count, kSteps - 1)], timeout - waited));
  return 1;
}

// A file given by a path through a held folder's descriptor (/proc/self/fd/N/...) is opened by
// that path, and so are its journals: SQLite's own resolution would read the link back into the
// folder's name, which can change under it (see Platform::HeldFolder). Every other path, and
// everything else, goes SQLite's own way: the default VFS is copied whole, its own data included.
sqlite3_vfs* gDefaultVfs = nullptr;
sqlite3_vfs gHeldPathVfs;
int heldPathFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  static constexpr char kHeld[] = "/proc/self/fd/";
  const size_t length = std::strlen(name);
  if (std::strncmp(name, kHeld, sizeof kHeld - 1) != 0 || std::strstr(name, "/..") != nullptr)
    return gDefaultVfs->xFullPathname(gDefaultVfs, name, size, out);
  if (length >= size_t(size)) return SQLITE_CANTOPEN;
  std::memcpy(out, name, length + 1);
  return SQLITE_OK;
}

// The file a connection being made on this thread must open as its main file (device, inode),
// and whether SQLite is opening that main file now. SQLite opens the main file by its name
// once more after the caller checked it; its own open call is where a swap to a pipe or a link
// is caught, on the descriptor SQLite then keeps, while its journals still go beside the name.
struct ExpectedFile {
  bool active = false;  // a connection's open() is under way on this thread
  bool set = false;     // and it must open this file
  dev_t device = 0;
  ino_t inode = 0;
  bool opening = false;  // SQLite is opening that connection's main file now
  std::pair<quint64, quint64> opened{0, 0};  // the file it opened
};
thread_local ExpectedFile tExpected;
using OpenCall = int (*)(const char*, int, int);
OpenCall gSystemOpen = nullptr;

int expectedFileOpen(const char* name, int flags, int mode) {
  if (!tExpected.opening) return gSystemOpen(name, flags, mode);
  // The file was there when checked: a name that gives nothing now is not made anew, and a
  // pipe put in its place cannot hold the open. A link to the checked file itself is the file.
  if (tExpected.set) flags = (flags & ~(O_CREAT | O_EXCL)) | O_NONBLOCK;
  const int fd = gSystemOpen(name, flags, mode);
  if (fd < 0) return fd;
  struct stat st {};
  const bool known = ::fstat(fd, &st) == 0;
  if (tExpected.set && (!known || !S_ISREG(st.st_mode) || st.st_dev != tExpected.device ||
                        st.st_ino != tExpected.inode)) {
    ::close(fd);
    errno = ENXIO;
    return -1;
  }
  if (tExpected.set) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  tExpected.opened = known ? std::pair<quint64, quint64>{st.st_dev, st.st_ino}
                           : std::pair<quint64, quint64>{0, 0};
  return fd;
}

// SQLite gives a super-journal (a commit over several files) the default mode, not the data
// file's: it is made the user's only before SQLite opens it.
int privateSuperJournalOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                            int* out) {
  if ((flags & SQLITE_OPEN_MAIN_DB) && tExpected.active && !tExpected.opening) {
    tExpected.opening = true;
    const int rc = gDefaultVfs->xOpen(gDefaultVfs, name, file, flags, out);
    tExpected.opening = false;
    return rc;
  }
  if ((flags & SQLITE_OPEN_SUPER_JOURNAL) && name) {
    const int fd =
        ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFileMode);
    if (fd >= 0) {
      ::fchmod(fd, kPrivateFileMode);
      ::close(fd);
      // Made anew just now, by this process alone.
      flags &= ~SQLITE_OPEN_EXCLUSIVE;
    }
  }
  return gDefaultVfs->xOpen(gDefaultVfs, name, file, flags, out);
}

// Before SQLite's first use: without the memory statistics nobody reads, each allocation takes
// no process-wide lock, which the register's parallel reads would otherwise queue on.
void configureOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    if (sqlite3_vfs* base = sqlite3_vfs_find(nullptr)) {
      gDefaultVfs = base;
      gHeldPathVfs = *base;
      gHeldPathVfs.zName = "cw-held-paths";
      gHeldPathVfs.xFullPathname = heldPathFullPathname;
      gHeldPathVfs.xOpen = privateSuperJournalOpen;
      if (base->iVersion >= 3 && base->xGetSystemCall && base->xSetSystemCall) {
        gSystemOpen = reinterpret_cast<OpenCall>(base->xGetSystemCall(base, "open"));
        if (gSystemOpen)
          base->xSetSystemCall(base, "open", reinterpret_cast<sqlite3_syscall_ptr>(expectedFileOpen));
      }
      sqlite3_vfs_register(&gHeldPathVfs, 1);
    }
  });
}

// Process-wide SQLCipher settings, given through a connection of their own.
void cipherGlobalPragma(const char* pragma) {
  configureOnce();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
      SQLITE_OK)
    sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
  sqlite3_close_v2(db);
}

void quietCipherLog() {
  // SQLCipher 4 prints key failures to stderr unless told not to.
  static std::once_flag once;
  // The level alone does not hold in 4.6; sending the log nowhere does.
  std::call_once(once, [] {
    cipherGlobalPragma("PRAGMA cipher_log = '/dev/null'");
    cipherGlobalPragma("PRAGMA cipher_log_level = NONE");
  });
}

// The KEY clause of an ATTACH: a bound key, or the literal '' for a plaintext file (a bound
// empty value would make SQLCipher use the main file's key instead).
QString keyClause(const QString& key) {
  return key.isEmpty() ? QStringLiteral("KEY ''") : QStringLiteral("KEY ?");
}

struct Statement {
  sqlite3_stmt* st = nullptr;
  ~Statement() {
    if (st) sqlite3_finalize(st);
  }
};

int bindValue(sqlite3_stmt* st, int index, const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
      return sqlite3_bind_null(st, index);
    case QMetaType::Bool:
      return sqlite3_bind_int64(st, index, v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
      return sqlite3_bind_int64(st, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return sqlite3_bind_double(st, index, v.toDouble());
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      return sqlite3_bind_blob64(st, index, b.constData(), sqlite3_uint64(b.size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::QDate:
      return bindValue(st, index, sqlDate(v.toDate()));
    case QMetaType::QDateTime:
      return bindValue(st, index, sqlDateTime(v.toDateTime()));
    default: {
      if (v.isNull()) return sqlite3_bind_null(st, index);
      const QByteArray u = v.toString().toUtf8();
      return sqlite3_bind_text64(st, index, u.constData(), sqlite3_uint64(u.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
    }
  }
}

// Opens a separate connection to check that a file opens with a key.
bool probeFile(const QString& file, const QString& key, QString* error) {
  sqlite3* db = nullptr;
  const QByteArray path = file.toUtf8();
  int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (rc == SQLITE_OK) sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  if (rc == SQLITE_OK && !key.isEmpty()) {
    const QByteArray k = key.toUtf8();
    rc = sqlite3_key(db, k.constData(), int(k.size()));
  }
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA quick_check", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK && error) *error = QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_close_v2(db);
  return rc == SQLITE_OK;
}

}  // namespace

namespace {

// Each connection's idle prepared statements by their text, the most recently used first. They
// live beside the connection object; a connection is used by one thread at a time, so only the
// table of them is shared.
// A query's result columns as a record set names them, kept with its statement: asked of the
// statement at each use they cost more than a short query's step. `reprepares` tells them
// current (a change of the tables prepares the statement again).
struct SelectShape {
  int reprepares = -1;
  QStringList columns, origins;
  QString table;  // empty unless every column comes from this one table of main
  QHash<QString, int> index;  // as RecordSet::columnIndex makes it
};
struct CachedStatement {
  QString sql;
  sqlite3_stmt* st;
  std::shared_ptr<const SelectShape> shape;
};
struct StatementCache {
  std::list<CachedStatement> idle;
  QHash<QString, std::list<CachedStatement>::iterator> bySql;
  // The change stamp's pragma, asked around every write of a long run: preparing a pragma
  // costs more than its step. Never lent, and reset after each step.
  sqlite3_stmt* dataVersion = nullptr;
};
constexpr size_t kCachedStatements = 64;
std::mutex gCachesMutex;
std::unordered_map<const SQLiteDatabase*, StatementCache> gCaches;

StatementCache& cacheOf(const SQLiteDatabase* db) {
  const std::lock_guard<std::mutex> lock(gCachesMutex);
  return gCaches[db];
}

// Finalises a connection's idle statements.
void dropStatementCache(const SQLiteDatabase* db) {
  StatementCache gone;
  {
    const std::lock_guard<std::mutex> lock(gCachesMutex);
    const auto it = gCaches.find(db);
    if (it == gCaches.end()) return;
    gone = std::move(it->second);
    gCaches.erase(it);
  }
  for (const CachedStatement& c : gone.idle) sqlite3_finalize(c.st);
  sqlite3_finalize(gone.dataVersion);
}

void errorFromDb(SQLiteDatabase& db, int rc) {
  if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) {
    db.clearError();
    return;
  }
  sqlite3* h = db.handle();
  const int code = h ? sqlite3_errcode(h) : rc;
  db.setError(code != SQLITE_OK ? code : rc,
              h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc)));
}

// Statements that change what the connection's statements mean: never kept, and the cache is
// emptied after them.
bool changesSchema(const QString& sql) {
  qsizetype i = 0;
  while (i < sql.size() && sql[i].isSpace()) ++i;
  qsizetype j = i;
  while (j < sql.size() && j - i < 8 && sql[j].isLetter()) ++j;
  if (j < sql.size() && sql[j].isLetterOrNumber()) return false;
  static const char* const kWords[] = {"CREATE", "DROP",   "ALTER",  "ATTACH",
                                       "DETACH", "VACUUM", "PRAGMA"};
  const QStringView word = QStringView(sql).mid(i, j - i);
  for (const char* w : kWords)
    if (word.compare(QLatin1StringView(w), Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool onlySpaceLeft(const char* tail, const char* end) {
  for (; tail < end; ++tail)
    if (!std::isspace(static_cast<unsigned char>(*tail))) return false;
  return true;
}

// A prepared statement lent by the connection's cache: the text's first statement, taken from
// the cache when an idle one of the same text is there, else prepared. A statement lent out is
// never lent twice (nested use of one text prepares another); it goes back, reset and its
// bindings cleared, when the borrower ends.
class BorrowedStatement {
 public:
  explicit BorrowedStatement(SQLiteDatabase& db) : mDb(db) {}
  ~BorrowedStatement() { release(); }
  BorrowedStatement(const BorrowedStatement&) = delete;
  BorrowedStatement& operator=(const BorrowedStatement&) = delete;

  // False with the error set when the text has no statement or it does not prepare.
  bool take(const QString& sql) {
    sqlite3* h = mDb.handle();
    if (!h) {
      mDb.setError(kNotConnected, QStringLiteral("database is not connected"));
      return false;
    }
    StatementCache& cache = cacheOf(&mDb);
    if (auto it = cache.bySql.find(sql); it != cache.bySql.end()) {
      st = it.value()->st;
      shape = std::move(it.value()->shape);
      mKey = sql;
      whole = true;
      cache.idle.erase(it.value());
      cache.bySql.erase(it);
      return true;
    }
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(h, utf8.constData(), int(utf8.size()),
                                      SQLITE_PREPARE_PERSISTENT, &st, &tail);
    if (rc != SQLITE_OK) {
      errorFromDb(mDb, rc);
      return false;
    }
    if (!st) {
      mDb.setError(SQLITE_MISUSE, QStringLiteral("not an SQL statement"));
      return false;
    }
    whole = onlySpaceLeft(tail, utf8.constData() + utf8.size());
    if (whole && !changesSchema(sql)) mKey = sql;
    return true;
  }

  // take with the parameters bound.
  bool bind(const QString& sql, const QVariantList& params) {
    if (!take(sql)) return false;
    const int count = sqlite3_bind_parameter_count(st);
    for (int i = 1; i <= count; ++i) {
      const int rc = bindValue(st, i, i - 1 < params.size() ? params[i - 1] : QVariant());
      if (rc != SQLITE_OK) {
        errorFromDb(mDb, rc);
        return false;
      }
    }
    return true;
  }

  // The statement, no longer the cache's: the caller finalises it.
  sqlite3_stmt* detach() {
    sqlite3_stmt* out = st;
    st = nullptr;
    return out;
  }

  sqlite3_stmt* st = nullptr;
  bool whole = false;  // the text is this one statement
  std::shared_ptr<const SelectShape> shape;  // as the last use of the statement left it

 private:
  void release() {
    if (!st) return;
    sqlite3_stmt* gone = detach();
    // One not to keep, or of a connection closed since, goes now.
    if (mKey.isEmpty() || sqlite3_db_handle(gone) != mDb.handle()) {
      sqlite3_finalize(gone);
      return;
    }
    StatementCache& cache = cacheOf(&mDb);
    if (cache.bySql.contains(mKey)) {
      sqlite3_finalize(gone);
      return;
    }
    // Reset at once, so an idle statement holds no read lock and no bound value.
    sqlite3_reset(gone);
    sqlite3_clear_bindings(gone);
    cache.idle.push_front({mKey, gone, std::move(shape)});
    cache.bySql.insert(mKey, cache.idle.begin());
    if (cache.idle.size() > kCachedStatements) {
      cache.bySql.remove(cache.idle.back().sql);
      sqlite3_finalize(cache.idle.back().st);
      cache.idle.pop_back();
    }
  }

  SQLiteDatabase& mDb;
  QString mKey;  // the cache's key; empty when the statement is not to be kept
};

}  // namespace

void SQLiteDatabase::setBusyTimeout(int milliseconds) { gBusyTimeout = milliseconds; }

qint64 SQLiteDatabase::connectionsOpened() { return gConnectionsOpened.load(); }

void SQLiteDatabase::setKeyDerivationIterations(int iterations) {
  quietCipherLog();
  cipherGlobalPragma(
      QStringLiteral("PRAGMA cipher_default_kdf_iter = %1").arg(iterations).toUtf8().constData());
}

SQLiteDatabase::SQLiteDatabase() : mAlive(std::make_shared<SQLiteDatabase*>(this)) {
  configureOnce();
  // Every key this process handles passes through a connection, and a password is typed only
  // after one was made: from here on, no core dump may hold it.
  disableCoreDumps();
}

SQLiteDatabase::~SQLiteDatabase() {
  Close();
  runBeforeCloseHooks(this);
}

void SQLiteDatabase::setError(int code, const QString& message) {
  mErrorCode = code;
  mErrorMessage = message;
}

bool SQLiteDatabase::applyKey(sqlite3* db, const QString& key) {
  if (key.isEmpty()) return true;
  const QByteArray k = key.toUtf8();
  return sqlite3_key(db, k.constData(), int(k.size())) == SQLITE_OK;
}

bool SQLiteDatabase::open() {
  Close();
  if (mFile.isEmpty()) {
    setError(SQLITE_CANTOPEN, QStringLiteral("unable to open database file"));
    return false;
  }
  if (RefusedForSideFiles(*this, mFile)) return false;
  quietCipherLog();
  // CREATE also for existing files (Connect checks existence itself): attached files inherit
  // the main connection's flags, and an export must be able to create its target.
  const int flags =
      (mReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
      (mUnlocked ? SQLITE_OPEN_NOMUTEX : 0);
  // A file this connection creates is private from its first byte; SQLite gives its journals
  // the file's own permissions.
  if (!mReadOnly && mExpected == std::pair<quint64, quint64>{0, 0} && !QFileInfo::exists(mFile))
    createPrivateFile(mFile);
  const QByteArray path = mFile.toUtf8();
  const bool expected = mExpected != std::pair<quint64, quint64>{0, 0};
  if (expected && !gSystemOpen) {
    setError(SQLITE_CANTOPEN, QStringLiteral("unable to open database file"));
    return false;
  }
  tExpected = {true, expected, dev_t(mExpected.first), ino_t(mExpected.second), false, {0, 0}};
  int rc = sqlite3_open_v2(path.constData(), &mDb, flags, nullptr);
  mOpened = tExpected.opened;
  tExpected = {};
  ++gConnectionsOpened;
  if (rc != SQLITE_OK) {
    setErrorFromDb(rc);
    Close();
    return false;
  }
  sqlite3_extended_result_codes(mDb, 0);
  // A file's own views, triggers and defaults run only what is harmless: no function the
  // program adds, whatever a file was made to call.
  sqlite3_db_config(mDb, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_busy_handler(mDb, &busyWait, this);
  if (!applyKey(mDb, mKey)) {
    setErrorFromDb(SQLITE_ERROR);
    Close();
    return false;
  }
  // The probe: a wrong or missing key fails at the first read, not at open.
  rc = sqlite3_exec(mDb, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    setErrorFromDb(rc);
    Close();
    return false;
  }
  addDayCompare(mDb);
  if (mTempStoreFile) {
    rc = sqlite3_exec(mDb, "PRAGMA temp_store = FILE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      setErrorFromDb(rc);
      Close();
      return false;
    }
  }
  if (mPageCache != 0) sendPageCache();
  clearError();
  if (!SetConnectionRules()) {
    const int code = mErrorCode != 0 ? mErrorCode : SQLITE_ERROR;
    const QString message = mErrorCode != 0 ? mErrorMessage
                                            : QStringLiteral("the connection's rules could not be set");
    Close();
    setError(code, message);
    return false;
  }
  clearError();
  return true;
}

void SQLiteDatabase::setPageCache(qint64 pages) {
  mPageCache = pages;
  if (mDb) sendPageCache();
}

void SQLiteDatabase::sendPageCache() {
  const QByteArray pragma = "PRAGMA cache_size = " + QByteArray::number(mPageCache);
  sqlite3_exec(mDb, pragma.constData(), nullptr, nullptr, nullptr);
}

bool SQLiteDatabase::Connect() {
  if (!mFile.isEmpty() && !QFileInfo::exists(mFile)) {
    Close();
    setError(SQLITE_CANTOPEN, QStringLiteral("unable to open database file"));
    return false;
  }
  return open();
}

bool SQLiteDatabase::CreateDatabaseFile() { return open(); }

void SQLiteDatabase::Close() {
  if (mDb) {
    runBeforeCloseHooks(this);
    dropStatementCache(this);
    sqlite3_close_v2(mDb);
    mDb = nullptr;
  }
}

void SQLiteDatabase::setErrorFromDb(int rc) { errorFromDb(*this, rc); }

void SQLiteDatabase::SQLExecute(const QString& sql, const QVariantList& params) {
  if (!mDb) {
    setError(kNotConnected, QStringLiteral("database is not connected"));
    return;
  }
  clearError();
  const bool schema = changesSchema(sql);
  {
    BorrowedStatement one(*this);
    if (one.take(sql) && one.whole) {
      // One statement: bound and stepped as it is, kept for the next use.
      int rc = SQLITE_OK;
      const int count = sqlite3_bind_parameter_count(one.st);
      for (int i = 1; i <= count && rc == SQLITE_OK; ++i)
        rc = bindValue(one.st, i, i - 1 < params.size() ? params[i - 1] : QVariant());
      if (rc == SQLITE_OK) {
        do {
          rc = sqlite3_step(one.st);
        } while (rc == SQLITE_ROW);
      }
      if (rc != SQLITE_OK && rc != SQLITE_DONE) setErrorFromDb(rc);
      if (schema) dropStatementCache(this);
      return;
    }
    // A text whose first statement does not prepare fails here, as the loop below would; one
    // of several statements, or of none, goes through the loop.
    if (Error() && ErrorCode() != SQLITE_MISUSE) return;
  }
  clearError();
  const QByteArray utf8 = sql.toUtf8();
  const char* tail = utf8.constData();
  const char* end = tail + utf8.size();
  int nextParam = 0;
  while (tail < end) {
    Statement s;
    const char* next = nullptr;
    int rc = sqlite3_prepare_v2(mDb, tail, int(end - tail), &s.st, &next);
    if (rc != SQLITE_OK) {
      setErrorFromDb(rc);
      if (schema) dropStatementCache(this);
      return;
    }
    tail = next;
    if (!s.st) continue;  // blank or comment only
    const int count = sqlite3_bind_parameter_count(s.st);
    for (int i = 1; i <= count; ++i) {
      const QVariant v = nextParam < params.size() ? params[nextParam] : QVariant();
      ++nextParam;
      rc = bindValue(s.st, i, v);
      if (rc != SQLITE_OK) {
        setErrorFromDb(rc);
        return;
      }
    }
    do {
      rc = sqlite3_step(s.st);
    } while (rc == SQLITE_ROW);
    if (rc != SQLITE_DONE) {
      setErrorFromDb(rc);
      if (schema) dropStatementCache(this);
      return;
    }
  }
  if (schema) dropStatementCache(this);
  clearError();
}

sqlite3_stmt* SQLiteDatabase::prepareBound(const QString& sql, const QVariantList& params) {
  BorrowedStatement s(*this);
  return s.bind(sql, params) ? s.detach() : nullptr;
}

std::unique_ptr<RecordSet> SQLiteDatabase::SQLSelect(const QString& sql,
                                                     const QVariantList& params) {
  BorrowedStatement s(*this);
  if (!s.bind(sql, params)) return nullptr;
  // The first step before the columns are read: a kept statement whose tables changed since is
  // prepared again by it, and its columns are then the tables' own.
  int rc = sqlite3_step(s.st);

  std::unique_ptr<RecordSet> rs(new RecordSet());
  rs->mDb = mAlive;
  const int columns = sqlite3_column_count(s.st);
  const int reprepares = sqlite3_stmt_status(s.st, SQLITE_STMTSTATUS_REPREPARE, 0);
  if (!s.shape || s.shape->reprepares != reprepares || s.shape->columns.size() != columns) {
    auto made = std::make_shared<SelectShape>();
    made->reprepares = reprepares;
    QString table;
    bool oneTable = columns > 0;
    made->origins.reserve(columns);
    for (int i = 0; i < columns; ++i) {
      made->columns.append(QString::fromUtf8(sqlite3_column_name(s.st, i)));
      const char* t = sqlite3_column_table_name(s.st, i);
      const char* o = sqlite3_column_origin_name(s.st, i);
      const char* d = sqlite3_column_database_name(s.st, i);
      made->origins.append(o ? QString::fromUtf8(o) : QString());
      if (!t || !o || !d || qstrcmp(d, "main") != 0) {
        oneTable = false;
      } else if (table.isEmpty()) {
        table = QString::fromUtf8(t);
      } else if (table != QString::fromUtf8(t)) {
        oneTable = false;
      }
    }
    if (oneTable) made->table = table;
    // The first column of a name wins.
    for (int i = columns - 1; i >= 0; --i) made->index.insert(made->columns[i].toLower(), i);
    s.shape = std::move(made);
  }
  rs->mColumns = s.shape->columns;
  rs->mOriginColumns = s.shape->origins;
  rs->mIndex = s.shape->index;
  if (!s.shape->table.isEmpty()) {
    rs->mTable = s.shape->table;
    rs->mSql = sql;
    rs->mParams = params;
  }

  for (; rc == SQLITE_ROW; rc = sqlite3_step(s.st)) {
    for (int i = 0; i < columns; ++i) rs->mCells.push_back(columnValue(s.st, i));
    ++rs->mRowCount;
  }
  if (rc != SQLITE_DONE) {
    setErrorFromDb(rc);
    return nullptr;
  }
  clearError();
  return rs;
}

bool SQLiteDatabase::SQLStep(const QString& sql, const QVariantList& params,
                             const std::function<void(sqlite3_stmt*)>& row) {
  BorrowedStatement s(*this);
  if (!s.bind(sql, params)) return false;
  int rc;
  while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) row(s.st);
  if (rc != SQLITE_DONE) {
    setErrorFromDb(rc);
    return false;
  }
  clearError();
  return true;
}

namespace {

// The statement texts of the row shapes (table and column names in order) last inserted on this
// thread: an import inserts row after row of a few shapes, and the text is the statement
// cache's key, so it is written once per shape.
struct InsertShape {
  QString table;
  QStringList columns;
  QString sql;
};
constexpr size_t kInsertShapes = 8;
thread_local std::array<InsertShape, kInsertShapes> tInsertShapes;
thread_local size_t tNextInsertShape = 0;

bool sameShape(const InsertShape& shape, const QString& table,
               const QList<QPair<QString, QVariant>>& columns) {
  if (shape.sql.isEmpty() || shape.columns.size() != columns.size() || shape.table != table)
    return false;
  for (qsizetype i = 0; i < columns.size(); ++i)
    if (shape.columns[i] != columns[i].first) return false;
  return true;
}

QString insertText(const QString& table, const QList<QPair<QString, QVariant>>& columns) {
  QString sql;
  sql.reserve(32 + table.size() + columns.size() * 24);
  sql += QLatin1String("INSERT INTO ");
  sql += sqlIdentifier(table);
  if (columns.empty()) {
    sql += QLatin1String(" DEFAULT VALUES");
    return sql;
  }
  sql += QLatin1String(" (");
  bool first = true;
  for (const auto& [name, value] : columns) {
    if (!first) sql += QLatin1Char(',');
    first = false;
    sql += sqlIdentifier(name);
  }
  sql += QLatin1String(") VALUES (");
  for (qsizetype i = 0; i < columns.size(); ++i) sql += i ? QLatin1String(",?") : QLatin1String("?");
  sql += QLatin1Char(')');
  return sql;
}

const QString& insertSql(const QString& table, const QList<QPair<QString, QVariant>>& columns) {
  for (const InsertShape& shape : tInsertShapes)
    if (sameShape(shape, table, columns)) return shape.sql;
  InsertShape& made = tInsertShapes[tNextInsertShape];
  tNextInsertShape = (tNextInsertShape + 1) % kInsertShapes;
  made.table = table;
  made.columns.clear();
  for (const auto& column : columns) made.columns << column.first;
  made.sql = insertText(table, columns);
  return made.sql;
}

}  // namespace

void SQLiteDatabase::InsertRecord(const QString& table, const DatabaseRecord& record) {
  const auto& columns = record.values();
  QVariantList values;
  values.reserve(qsizetype(columns.size()));
  for (const auto& column : columns) values.append(column.second);
  // A copy: the shapes may be rewritten by an insert that a hook below runs.
  const QString sql = insertSql(table, columns);
  SQLExecute(sql, values);
}

void SQLiteDatabase::BeginTransaction() {
  if (!mDb) {
    setError(kNotConnected, QStringLiteral("database is not connected"));
    return;
  }
  if (InTransaction()) {
    // SQLite's own text, so callers that look for it keep working.
    setError(SQLITE_ERROR, QStringLiteral("cannot start a transaction within a transaction"));
    return;
  }
  SQLExecute(QStringLiteral("BEGIN TRANSACTION"));
}

void SQLiteDatabase::Commit() {
  if (!mDb) {
    setError(kNotConnected, QStringLiteral("database is not connected"));
    return;
  }
  if (!InTransaction()) {
    setError(SQLITE_ERROR, QStringLiteral("cannot commit - no transaction is active"));
    return;
  }
  SQLExecute(QStringLiteral("COMMIT"));
}

void SQLiteDatabase::Rollback() {
  if (!mDb) {
    setError(kNotConnected, QStringLiteral("database is not connected"));
    return;
  }
  if (!InTransaction()) {
    setError(SQLITE_ERROR, QStringLiteral("cannot rollback - no transaction is active"));
    return;
  }
  SQLExecute(QStringLiteral("ROLLBACK"));
}

bool SQLiteDatabase::InTransaction() const { return mDb && sqlite3_get_autocommit(mDb) == 0; }

qint64 SQLiteDatabase::LastRowID() const { return mDb ? sqlite3_last_insert_rowid(mDb) : 0; }

qint64 SQLiteDatabase::ChangedRows() const { return mDb ? sqlite3_changes64(mDb) : 0; }

qint64 SQLiteDatabase::OwnChangeCount() const { return mDb ? sqlite3_total_changes64(mDb) : -1; }

std::pair<qint64, qint64> SQLiteDatabase::ChangeStamp() const {
  if (!mDb) return {-1, -1};
  qint64 version = -1;
  sqlite3_stmt*& st = cacheOf(this).dataVersion;
  if (st && sqlite3_db_handle(st) != mDb) {
    sqlite3_finalize(st);
    st = nullptr;
  }
  if (!st && sqlite3_prepare_v3(mDb, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT, &st,
                                nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    st = nullptr;
  }
  if (st) {
    if (sqlite3_step(st) == SQLITE_ROW) version = sqlite3_column_int64(st, 0);
    sqlite3_reset(st);
  }
  return {sqlite3_total_changes64(mDb), version};
}

QVariant SQLiteDatabase::SelectValue(const QString& sql, const QVariantList& params) {
  auto rs = SQLSelect(sql, params);
  if (!rs || rs->RecordCount() == 0 || rs->FieldCount() == 0) return {};
  return rs->at(0, 0);
}

bool SQLiteDatabase::exportTo(const QString& target, const QString& key,
                              const CopyStep& beforeSwap) {
  // The copy may hold the whole file in the clear: nobody else may read it, not even while it
  // is being written.
  if (!createPrivateFile(target)) {
    setError(SQLITE_CANTOPEN, QStringLiteral("could not create the re-keyed copy"));
    return false;
  }
  QVariantList params{target};
  if (!key.isEmpty()) params.append(key);
  SQLExecute(QStringLiteral("ATTACH DATABASE ? AS cw_export ") + keyClause(key), params);
  if (Error()) return false;
  const QVariant version = SelectValue(QStringLiteral("PRAGMA main.user_version"));
  const QVariant application =
      Error() ? QVariant() : SelectValue(QStringLiteral("PRAGMA main.application_id"));
  if (!Error()) SQLExecute(QStringLiteral("SELECT sqlcipher_export('cw_export')"));
  // sqlcipher_export carries neither header field over; the application id marks the demo.
  if (!Error())
    SQLExecute(QStringLiteral("PRAGMA cw_export.user_version = %1").arg(version.toLongLong()));
  if (!Error())
    SQLExecute(
        QStringLiteral("PRAGMA cw_export.application_id = %1").arg(application.toLongLong()));
  if (!Error() && beforeSwap && !beforeSwap(*this, QStringLiteral("cw_export")) && !Error())
    setError(SQLITE_ABORT, QStringLiteral("the re-keyed copy could not be prepared"));
  const int code = mErrorCode;
  const QString message = mErrorMessage;
  SQLExecute(QStringLiteral("DETACH DATABASE cw_export"));
  if (code != 0) {
    setError(code, message);
    return false;
  }
  return !Error();
}

bool SQLiteDatabase::Encrypt(const QString& newKey, const CopyStep& beforeSwap) {
  if (!mDb) {
    setError(kNotConnected, QStringLiteral("database is not connected"));
    return false;
  }
  if (InTransaction()) {
    setError(SQLITE_BUSY, QStringLiteral("cannot change the key while a transaction is open"));
    return false;
  }
  if (mKey.isEmpty() && newKey.isEmpty()) {
    clearError();
    return true;
  }
  dropStatementCache(this);
  QString verifyError;
  if (!mKey.isEmpty() && !newKey.isEmpty()) {
    const QByteArray k = newKey.toUtf8();
    int rc = sqlite3_rekey(mDb, k.constData(), int(k.size()));
    if (rc != SQLITE_OK) {
      setErrorFromDb(rc);
      return false;
    }
    if (!probeFile(mFile, newKey, &verifyError)) {
      const QByteArray old = mKey.toUtf8();
      sqlite3_rekey(mDb, old.constData(), int(old.size()));
      setError(SQLITE_CORRUPT, QStringLiteral("the re-keyed file did not open: ") + verifyError);
      return false;
    }
    mKey = newKey;
    clearError();
    return true;
  }

  // From or to plaintext: export to a file beside this one, check it, then swap it in.
  const QString temp =
      mFile + QStringLiteral(".rekey-%1")
                  .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
  if (!exportTo(temp, newKey, beforeSwap)) {
    QFile::remove(temp);
    return false;
  }
  if (!probeFile(temp, newKey, &verifyError)) {
    QFile::remove(temp);
    setError(SQLITE_CORRUPT, QStringLiteral("the re-keyed copy did not open: ") + verifyError);
    return false;
  }
  const QFile::Permissions permissions = QFile::permissions(mFile);
  // The copy, made here, is the file to open once it took the name.
  struct stat copy {};
  const bool copyKnown = ::lstat(QFile::encodeName(temp).constData(), &copy) == 0;
  Close();
  if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(mFile).constData()) != 0) {
    QFile::remove(temp);
    open();  // the old file and key are untouched
    setError(SQLITE_IOERR,
             QStringLiteral("could not replace the data file with its re-keyed copy"));
    return false;
  }
  if (mExpected != std::pair<quint64, quint64>{0, 0})
    mExpected = copyKnown ? std::pair<quint64, quint64>{copy.st_dev, copy.st_ino}
                          : std::pair<quint64, quint64>{0, 0};
  // The copy takes the file's place with the file's permissions; until then it stays private.
  QFile::setPermissions(mFile, permissions);
  // The file now carries the new key whatever happens next, so the key follows it: a failed
  // reconnect is reported, and a later Connect uses the key the file really has.
  mKey = newKey;
  return open();
}

bool SQLiteDatabase::AttachDatabase(const QString& file, const QString& alias, const QString& key) {
  // KEY is always given: without it SQLCipher would use the main file's key.
  QVariantList params{file};
  if (!key.isEmpty()) params.append(key);
  SQLExecute(QStringLiteral("ATTACH DATABASE ? AS %1 ").arg(sqlIdentifier(alias)) + keyClause(key),
             params);
  if (Error()) return false;
  // A wrong key fails at the first read of the attached file.
  auto rs =
      SQLSelect(QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(sqlIdentifier(alias)));
  if (!rs) {
    const int code = mErrorCode;
    const QString message = mErrorMessage;
    SQLExecute(QStringLiteral("DETACH DATABASE %1").arg(sqlIdentifier(alias)));
    setError(code, message);
    return false;
  }
  return true;
}

bool SQLiteDatabase::DetachDatabase(const QString& alias) {
  SQLExecute(QStringLiteral("DETACH DATABASE %1").arg(sqlIdentifier(alias)));
  return !Error();
}

QString SQLiteDatabase::redactSecrets(const QString& sql) {
  static const QRegularExpression re(
      QStringLiteral(
          R"(\b((?:re|hex|hexre|text)?key)(\s*=\s*|\s*\(\s*|\s+)('(?:[^']|'')*'|"(?:[^"]|"")*"|[xX]'[0-9A-Fa-f]*'))"),
      QRegularExpression::CaseInsensitiveOption);
  QString out = sql;
  out.replace(re, QStringLiteral("\\1\\2'***'"));
  return out;
}

}  // namespace Platform
