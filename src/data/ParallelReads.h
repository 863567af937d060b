// Read-only connections to the file a main connection has open, so that one long read (a
// register's rows, a report's) can be split over threads. A set is lent in read transactions
// begun while the main connection holds no transaction, so every part sees the file exactly as
// the main connection does. The connections stay open for the next read until the main
// connection closes or its file or key changes. Each keeps SQLite's default small page cache and
// is given back with that cache and none of its pages, so a read leaves no large cache behind.
#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

namespace Data {

class CWDatabase;

class ParallelReads {
 public:
  // Up to `wanted` connections, on the main connection's thread. None (the caller reads on the
  // main connection) when the main connection is inside a transaction, whose changes the
  // others would not see, has no file, or they cannot be opened. An encrypted file's
  // connections are opened on a thread of their own at the first ask, since each derives its
  // key again: until they are ready, none are lent.
  ParallelReads(CWDatabase& main, int wanted);
  // Ends the read transactions; the connections stay for the next read.
  ~ParallelReads();
  ParallelReads(const ParallelReads&) = delete;
  ParallelReads& operator=(const ParallelReads&) = delete;

  int size() const { return int(mLent.size()); }
  bool empty() const { return mLent.empty(); }
  // One connection, for one thread at a time. Off the main thread use the plain calls
  // (SQLStep, SQLSelect): the safe wrappers show their failures in a window.
  CWDatabase& at(int i) const { return *mLent[size_t(i)]; }

  // Runs part(i, connection) for every lent connection, each on its own thread (the first on
  // the calling one), and returns when all have ended. The first exception a part throws is
  // thrown again here, after every part has ended. Parts must not use the main connection or
  // anything that reads through it (the name caches).
  void run(const std::function<void(int, CWDatabase&)>& part) const;

  // Where `parts` even ranges of ids over [low, high] start, but for the first (which starts at
  // low): parts - 1 ids, ascending.
  static std::vector<qint64> cuts(qint64 low, qint64 high, int parts);

  // The hardware's threads, at most `limit`, at least one.
  static int threads(int limit);

  struct Pool;

 private:
  std::shared_ptr<Pool> mPool;
  std::vector<CWDatabase*> mLent;
};

}  // namespace Data
