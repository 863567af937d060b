// One long read split over connections lent beside the main one (ParallelReads): when lending
// pays, how many connections, the ranges of ids each part reads, and the way back to the main
// connection when a lent read fails. The balances of every account, the budget's sums, the
// register's fill and the account history read through it; each reads on the main connection
// alone when none are lent, and that read is the reference the lent one must equal.
#pragma once

#include <sqlite3.h>

#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/CWDatabase.h"
#include "platform/currency/ExactSum.h"
#include "platform/services/Threads.h"

namespace Data {

class ParallelReads;

// A read on a lent connection failed. The part that meets it throws it, LentRead::run ends the
// read, and the caller reads again on the main connection, where a failure is shown and raised.
struct LentReadFailed {};

// Ids from `from` (none: no lower bound) up to before `to` (none: no upper bound).
struct IdRange {
  std::optional<qint64> from, to;
  // " AND column >= ? AND column < ?" for the bounds it has, their values added to `params`.
  QString sql(const QString& column, QVariantList& params) const;
  bool operator==(const IdRange&) const = default;
};

// The lowest and highest id of a table; high < low when it has no rows.
struct IdSpan {
  qint64 low = 0, high = -1;
  bool empty() const { return high < low; }
  // How many ids lie from low to high (0 when empty), at most the type's end.
  qint64 ids() const;
  // `parts` even ranges that together hold every id, the first without a lower bound and the
  // last without an upper one, so a row added outside the span is still read once. With no
  // ids the first range holds the table and the others nothing.
  std::vector<IdRange> ranges(int parts) const;
};

// The connection one read runs on: the main one, whose failures are shown and raised as the
// safe wrappers do, or a lent one (off the main thread, where nothing may be shown), whose
// failures raise LentReadFailed only.
struct ReadConnection {
  CWDatabase& db;
  bool lent = false;
  void step(const QString& sql, const QVariantList& params,
            const std::function<void(sqlite3_stmt*)>& row) const;
  RecordSetPtr select(const QString& sql, const QVariantList& params = {}) const;
  // Each end found on its own: asked together they would walk the table.
  IdSpan span(const QString& table) const;
};

// cw_exact_sum(count), on every connection (ConnectionRules.h): the integer counts of its rows summed
// exactly (NULL counts nothing), given as a Platform::ExactSum's bytes, so that sums read in
// parts join to what one read gives. An aggregate of its own that gives the same bytes is read
// back the same way. cw_currency_count(amount) comes with it: the amount in ten-thousandths as
// the currency type converts a double (NULL stays NULL), so sums in SQL count as the balances do.
// Adds both to the connection again; false when SQLite refused one.
bool addExactSum(CWDatabase& c);
Platform::ExactSum exactSumOf(const void* bytes, int size);
// The steps of such an aggregate: adds a count to the sum its context holds, and gives the sum.
void addToExactSum(sqlite3_context* ctx, qint64 count);
void giveExactSum(sqlite3_context* ctx);
inline Platform::ExactSum exactSumOf(sqlite3_stmt* st, int column) {
  return exactSumOf(sqlite3_column_blob(st, column), sqlite3_column_bytes(st, column));
}

// How one kind of read lends: at most `most` connections, and below `severalFrom` rows of its
// own one connection, which reads that much as soon as more would.
struct Lending {
  int most = 1;
  qint64 severalFrom = 0;
};

class LentRead {
 public:
  // Below this many ids of transactions one connection reads the file sooner than threads,
  // whose connections cost some milliseconds to lend, start and give back.
  static constexpr qint64 kLendFrom = qint64(Platform::kThreadsPayFrom);
  // Asked of the constructor: as many connections as pay for the file.
  static constexpr int kAsPays = -1;

  // The passes of every account's balance and the budget's sums. Two take most of the wait off;
  // four took a little more of it at a ninth more time in all, which a whole-window refresh
  // spends beside the register's own fill (159 against 141 ms of CPU at 100,000 rows).
  static constexpr Lending kGroupedSums{2};
  // The register's fill. Each connection more shortens the wait less and costs more of the
  // machine's time (its reads' start, the pages it maps and the memory it fills, beside the
  // others): two keep most of the shorter wait at a sixth less time in all than four, and below
  // 65536 own rows one reads as soon as two at three quarters of the time.
  static constexpr Lending kRegisterFill{2, 65536};
  // The account history: its own rows in parts, with the transfers and split lines in two more.
  static constexpr Lending kAccountHistory{7};

  // Connections lent for one read of `main`'s file: `wanted` of them, or for kAsPays none on a
  // file whose transactions span fewer than kLendFrom ids and else one per hardware thread, at
  // most the policy's `most`. None for 0, off the main connection's thread (lending and giving back
  // are its own), and when ParallelReads lends none (inside a transaction, an encrypted file's
  // connections not yet open).
  LentRead(CWDatabase& main, int wanted, const Lending& policy);
  ~LentRead();
  LentRead(const LentRead&) = delete;
  LentRead& operator=(const LentRead&) = delete;

  int size() const;
  bool empty() const { return size() == 0; }
  // The first lent connection, for what the parts are planned by.
  ReadConnection first() const;

  // Runs part(i, connection) on every lent connection, each on a thread of its own (the first
  // on the calling one), as often as asked; the connections go back when this ends. False when
  // a part raised LentReadFailed: the caller then reads on the main connection. Any other
  // exception is no failed read and reaches the caller.
  bool run(const std::function<void(int, CWDatabase&)>& part);

  // Whether the file's transactions span at least kLendFrom ids.
  static bool pays(CWDatabase& main);
  // How many connections the policy asks for a read of `rows` rows of its own.
  static int connectionsFor(const Lending& policy, qint64 rows);
  // Whether this is the application's main thread, the only one that lends.
  static bool onMainThread();

 private:
  std::unique_ptr<ParallelReads> mReads;
};

}  // namespace Data
