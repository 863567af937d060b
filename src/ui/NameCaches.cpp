// The nine name and property caches, filled on a miss from the connection of the asking thread.
#include "ui/NameCaches.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QThread>

#include "data/CWDatabase.h"
#include "platform/services/Host.h"
#include "platform/services/NilObjectException.h"

namespace UI {

namespace {

// Memoizes names and properties by id in hash maps that the threads share. Each getter hands
// cached() the map to use and a lambda that asks the database; cached() looks under gMutex and, on
// a miss, queries through databaseForThisThread() and stores the answer. A thread other than the
// application's must hold a CacheDatabaseScope before its first miss, while the application's
// thread falls back on the host's open file. Stored answers do not follow later edits of the data,
// so ResetCachedItems must run before fresh ones are needed.
struct Caches {
  QHash<qint64, QString> payees;
  QHash<qint64, QString> categories;
  QHash<qint64, QString> accounts;
  QHash<qint64, QString> tags;
  QHash<qint64, QString> investments;
  QHash<qint64, bool> isAccountID;
  QHash<qint64, qint64> decimalPlaces;
  QHash<qint64, qint64> ultimateParentID;
  QHash<qint64, bool> categoryExpense;
};

QMutex gMutex;
Caches gCaches;
// Null unless a CacheDatabaseScope is alive on this thread. Each thread has its own copy, so it is
// read and set without gMutex.
thread_local Data::CWDatabase* tDatabase = nullptr;

Data::CWDatabase& databaseForThisThread() {
  if (tDatabase) return *tDatabase;
  const QCoreApplication* application = QCoreApplication::instance();
  if (application && QThread::currentThread() != application->thread())
    throw Platform::RuntimeException(
        QStringLiteral("A name lookup off the main thread needs its own connection"));
  // The cast gives null for a null handle as well as for an object of another type, so both end in
  // the exception below.
  auto* database = dynamic_cast<Data::CWDatabase*>(Platform::host().MainDatabaseHandle());
  if (!database) throw Platform::NilObjectException(QStringLiteral("No data file is open"));
  return *database;
}

// The lock is not held while the database is asked: the query may show an error window, and a
// reset meanwhile only means the answer goes into the new, equally valid cache.
template <typename Value, typename Query>
Value cached(QHash<qint64, Value> Caches::*cache, qint64 id, Query query) {
  {
    QMutexLocker lock(&gMutex);
    const auto& map = gCaches.*cache;
    const auto it = map.constFind(id);
    // The value is copied out while the lock is held; another thread's insert could invalidate the
    // iterator afterwards.
    if (it != map.constEnd()) return *it;
  }
  const Value value = query(databaseForThisThread());
  QMutexLocker lock(&gMutex);
  (gCaches.*cache).insert(id, value);
  return value;
}

}  // namespace

QString GetCachedAccount(qint64 id) {
  return cached(&Caches::accounts, id,
                [id](Data::CWDatabase& db) { return db.GenerateAccountName(id, true); });
}

QString GetCachedCategory(qint64 id) {
  return cached(&Caches::categories, id,
                [id](Data::CWDatabase& db) { return db.GenerateAccountOrCategoryName(id); });
}

bool GetCachedCategoryExpense(qint64 id) {
  return cached(&Caches::categoryExpense, id, [id](Data::CWDatabase& db) {
    return db.IsCategoryExpense(id, Platform::Currency(), 0);
  });
}

qint64 GetCachedDecimalPlaces(qint64 id) {
  return cached(&Caches::decimalPlaces, id,
                [id](Data::CWDatabase& db) { return qint64(db.GetAccountDecimalPlaces(id)); });
}

QString GetCachedInvestment(qint64 id) {
  return cached(&Caches::investments, id,
                [id](Data::CWDatabase& db) { return db.GetInvestmentName(id); });
}

bool GetCachedIsAccountID(qint64 id) {
  return cached(&Caches::isAccountID, id,
                [id](Data::CWDatabase& db) { return db.IsAccountId(id); });
}

QString GetCachedPayee(qint64 id) {
  return cached(&Caches::payees, id, [id](Data::CWDatabase& db) { return db.GetPayeeName(id); });
}

void KeepCachedPayees(const QHash<qint64, QString>& names) {
  QMutexLocker lock(&gMutex);
  // An id already cached takes the name given here, since insert replaces the old value.
  for (auto it = names.cbegin(); it != names.cend(); ++it) gCaches.payees.insert(it.key(), *it);
}

QString GetCachedTag(qint64 id) {
  return cached(&Caches::tags, id, [id](Data::CWDatabase& db) { return db.GetTagName(id); });
}

qint64 GetCachedUltimateParentID(qint64 id) {
  return cached(&Caches::ultimateParentID, id,
                [id](Data::CWDatabase& db) { return db.GetUltimateParentID(id); });
}

void ResetCachedItems() {
  // Declared before the lock, so it is destroyed after the unlock: the old entries are freed
  // without making other threads wait.
  Caches fresh;
  QMutexLocker lock(&gMutex);
  std::swap(gCaches, fresh);
}

// Remembering the previous pointer lets scopes nest. The database must outlive the scope, as only
// its address is kept.
CacheDatabaseScope::CacheDatabaseScope(Data::CWDatabase& database) : mPrevious(tDatabase) {
  tDatabase = &database;
}

// Must run on the thread that made the scope, inner scopes first, or the wrong connection is put
// back.
CacheDatabaseScope::~CacheDatabaseScope() { tDatabase = mPrevious; }

}  // namespace UI
