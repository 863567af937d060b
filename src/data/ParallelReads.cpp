#include "data/ParallelReads.h"

#include <sqlite3.h>

#include <QString>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "data/CWDatabase.h"
#include "platform/services/Threads.h"
#include "platform/sqlite/CloseHooks.h"

namespace Data {

struct ParallelReads::Pool {
  QString file, key;
  std::pair<quint64, quint64> opened;  // the file the main connection has open
  std::mutex mutex;
  std::vector<std::unique_ptr<CWDatabase>> connections;
  bool lent = false;
  std::atomic<bool> failed{false};
  // The page cache a connection opens with: a reader that changes its own gets it back.
  std::atomic<int> cacheSize{0};
  // An encrypted file's connections, opened on a thread of their own.
  std::thread opener;
  std::atomic<bool> opening{false};

  ~Pool() {
    if (opener.joinable()) opener.join();
  }

  static std::unique_ptr<CWDatabase> open(const QString& file, const QString& key,
                                          std::pair<quint64, quint64> opened) {
    auto c = std::make_unique<CWDatabase>();
    c->setDatabaseFile(file);
    // What the main connection reads, not whatever took its name since.
    c->setExpectedFile(opened.first, opened.second);
    c->setEncryptionKey(key);
    c->setReadOnly(true);
    // Lent to one thread at a time.
    c->setUnlocked(true);
    // A grouped read sorts its rows. Sorted in memory, each row is a heap block of its own,
    // and the lent threads then queue for the allocator's few heaps at every row; sorted
    // through a temporary file, a connection's rows go into one buffer, written out only past
    // its page cache's size. An encrypted file's rows never go to a file in the clear.
    c->setTempStoreFile(key.isEmpty());
    if (!c->Connect()) return nullptr;
    return c;
  }

  // Opens one connection more; false when it cannot be opened.
  bool add(std::vector<std::unique_ptr<CWDatabase>>& made) {
    auto c = open(file, key, opened);
    if (!c) return false;
    cacheSize = int(c->SelectValue(QStringLiteral("PRAGMA cache_size")).toLongLong());
    made.push_back(std::move(c));
    return true;
  }

  // Adds connections until there are `count`; false when one cannot be opened.
  bool grow(size_t count) {
    std::vector<std::unique_ptr<CWDatabase>> made;
    {
      std::lock_guard lock(mutex);
      if (connections.size() >= count) return true;
      count -= connections.size();
    }
    for (size_t i = 0; i < count; ++i)
      if (!add(made)) return false;
    std::lock_guard lock(mutex);
    for (auto& c : made) connections.push_back(std::move(c));
    return true;
  }
};

namespace {

constexpr size_t kMost = 8;

struct Pools {
  std::mutex mutex;
  std::unordered_map<const CWDatabase*, std::shared_ptr<ParallelReads::Pool>> of;
};

// Never destroyed: a pool left at exit would close its connections after the close hooks they
// run are gone.
Pools& pools() {
  static Pools* made = new Pools;
  return *made;
}

// The main connection's pool, made anew when its file or key changed.
std::shared_ptr<ParallelReads::Pool> poolOf(CWDatabase& main) {
  std::lock_guard lock(pools().mutex);
  auto& pool = pools().of[&main];
  if (pool && (pool->file != main.DatabaseFile() || pool->key != main.EncryptionKey() ||
               pool->opened != main.OpenedFile()))
    pool.reset();
  if (!pool) {
    pool = std::make_shared<ParallelReads::Pool>();
    pool->file = main.DatabaseFile();
    pool->key = main.EncryptionKey();
    pool->opened = main.OpenedFile();
    // Closing, replacing or re-keying the file closes the main connection first: the others
    // must not go on reading what it no longer has open.
    const CWDatabase* key = &main;
    Platform::addBeforeCloseHook(&main, [key] {
      std::shared_ptr<ParallelReads::Pool> gone;
      std::lock_guard lock(pools().mutex);
      if (auto it = pools().of.find(key); it != pools().of.end()) {
        gone = std::move(it->second);
        pools().of.erase(it);
      }
    });
  }
  return pool;
}

void endRead(CWDatabase& c) {
  if (c.InTransaction()) c.SQLExecute(QStringLiteral("ROLLBACK"));
}

}  // namespace

ParallelReads::ParallelReads(CWDatabase& main, int wanted) {
  const size_t count = std::min(kMost, size_t(std::max(wanted, 0)));
  if (count == 0 || !main.IsConnected() || main.InTransaction() || main.DatabaseFile().isEmpty())
    return;
  auto pool = poolOf(main);
  if (pool->failed) return;
  if (!pool->key.isEmpty()) {
    // Deriving the key for each connection takes long: done once, beside the user's work.
    {
      std::lock_guard lock(pool->mutex);
      if (pool->connections.size() < count && !pool->opening.exchange(true)) {
        if (pool->opener.joinable()) pool->opener.join();
        pool->opener = std::thread([p = pool.get(), count] {
          if (!p->grow(count)) p->failed = true;
          p->opening = false;
        });
      }
    }
    if (pool->opening) return;
  } else if (!pool->grow(count)) {
    pool->failed = true;
    return;
  }
  std::lock_guard lock(pool->mutex);
  if (pool->lent || pool->connections.size() < count) return;
  std::vector<CWDatabase*> lent;
  // The file is read, not mapped: every page of a mapping the reads touch would count in the
  // program's memory until it goes, and reading the pages through the system's cache costs a
  // long read no time worth the difference.
  for (size_t i = 0; i < count; ++i) {
    CWDatabase& c = *pool->connections[i];
    // The snapshot starts at the first read, while the main connection writes nothing.
    c.SQLExecute(QStringLiteral("BEGIN"));
    if (!c.Error()) c.SelectValue(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (c.Error()) {
      endRead(c);
      for (CWDatabase* l : lent) endRead(*l);
      return;
    }
    lent.push_back(&c);
  }
  pool->lent = true;
  // The main connection waits while the lent ones read: the pages it holds would stand beside
  // theirs and the rows they make. They stay in the system's cache for its next read.
  sqlite3_db_release_memory(main.handle());
  mPool = std::move(pool);
  mLent = std::move(lent);
}

ParallelReads::~ParallelReads() {
  if (!mPool) return;
  for (CWDatabase* c : mLent) {
    endRead(*c);
    // Given back as lent, keeping none of the pages read: the next read
    // may be elsewhere.
    c->SQLExecute(QStringLiteral("PRAGMA cache_size = %1").arg(mPool->cacheSize.load()));
    sqlite3_db_release_memory(c->handle());
  }
  std::lock_guard lock(mPool->mutex);
  mPool->lent = false;
}

void ParallelReads::run(const std::function<void(int, CWDatabase&)>& part) const {
  Platform::RunParts(mLent.size(), [&](std::size_t i) { part(int(i), *mLent[i]); });
}

std::vector<qint64> ParallelReads::cuts(qint64 low, qint64 high, int parts) {
  std::vector<qint64> out;
  for (int k = 1; k < parts; ++k)
    out.push_back(qint64(low + (__int128(high) - low + 1) * k / parts));
  return out;
}

int ParallelReads::threads(int limit) {
  return std::clamp(int(std::thread::hardware_concurrency()), 1, std::max(limit, 1));
}

}  // namespace Data
