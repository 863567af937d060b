/*
 * Splits one long SQLite read over lent connections and lets it fall back to the main one. A
 * LentRead takes its connections when built, first() gives the one the parts are planned by,
 * IdSpan cuts the ids into ranges, and run() carries out the parts. ReadConnection lets the same
 * query code serve both kinds of connection: on a lent one a failure becomes LentReadFailed, which
 * run() and pays() turn into false. The SQL functions defined here hand sums over as raw ExactSum
 * bytes, so partial sums can be joined without rounding.
 */
#include "data/LentRead.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cstring>
#include <limits>

#include "data/ParallelReads.h"
#include "platform/currency/Currency.h"

namespace Data {

// The text starts with AND, so the statement needs a condition before it, and the values are
// appended in placeholder order: from 10 and to 20 add 10, then 20.
QString IdRange::sql(const QString& column, QVariantList& params) const {
  QString out;
  if (from) {
    out += QStringLiteral(" AND %1 >= ?").arg(column);
    params << *from;
  }
  if (to) {
    out += QStringLiteral(" AND %1 < ?").arg(column);
    params << *to;
  }
  return out;
}

qint64 IdSpan::ids() const {
  if (empty()) return 0;
  // Counted in 128 bits because the difference can pass 64: low -1 with the largest qint64 as high
  // gives 2^63 + 1, which is then capped.
  const __int128 count = __int128(high) - low + 1;
  return count > std::numeric_limits<qint64>::max() ? std::numeric_limits<qint64>::max()
                                                    : qint64(count);
}

std::vector<IdRange> IdSpan::ranges(int parts) const {
  std::vector<IdRange> out(size_t(std::max(parts, 1)));
  if (parts <= 1) return out;
  if (empty()) {
    // Bounds 0 and 0 ask for ID >= 0 AND ID < 0, which no row meets, so only the unbounded first
    // range reads.
    for (size_t k = 1; k < out.size(); ++k) out[k] = {0, 0};
    return out;
  }
  const std::vector<qint64> cuts = ParallelReads::cuts(low, high, parts);
  // Neighbours share a cut, which belongs to the later range: cuts 10 and 20 give below 10, 10 to
  // 19, and 20 upwards.
  for (int k = 0; k < parts; ++k) {
    if (k > 0) out[size_t(k)].from = cuts[size_t(k - 1)];
    if (k < parts - 1) out[size_t(k)].to = cuts[size_t(k)];
  }
  return out;
}

void ReadConnection::step(const QString& sql, const QVariantList& params,
                          const std::function<void(sqlite3_stmt*)>& row) const {
  if (!lent) return db.SQLStepSafe(sql, params, row);
  if (!db.SQLStep(sql, params, row)) throw LentReadFailed{};
}

RecordSetPtr ReadConnection::select(const QString& sql, const QVariantList& params) const {
  if (!lent) return db.SQLSelectSafe(sql, params);
  RecordSetPtr rs = db.SQLSelect(sql, params);
  if (!rs) throw LentReadFailed{};
  return rs;
}

IdSpan ReadConnection::span(const QString& table) const {
  IdSpan out;
  step(QStringLiteral("SELECT (SELECT MIN(ID) FROM %1), (SELECT MAX(ID) FROM %1)").arg(table), {},
       [&](sqlite3_stmt* st) {
         // MIN is NULL for a table without rows; out then keeps low 0 and high -1, the empty span.
         if (sqlite3_column_type(st, 0) == SQLITE_NULL) return;
         out.low = sqlite3_column_int64(st, 0);
         out.high = sqlite3_column_int64(st, 1);
       });
  return out;
}

void addToExactSum(sqlite3_context* ctx, qint64 count) {
  // The context is aligned for 8 bytes only, the sum's halves for 16: it is copied in and out.
  void* kept = sqlite3_aggregate_context(ctx, sizeof(Platform::ExactSum));
  // SQLite zeroes this memory on a group's first call, so all-zero bytes must stand for a sum of
  // nothing.
  if (!kept) return sqlite3_result_error_nomem(ctx);
  Platform::ExactSum sum;
  std::memcpy(&sum, kept, sizeof sum);
  sum.add(count);
  std::memcpy(kept, &sum, sizeof sum);
}

void giveExactSum(sqlite3_context* ctx) {
  // Size 0 allocates nothing, so a group without a counted value gives null here and the empty sum
  // is returned. SQLITE_TRANSIENT makes SQLite copy the bytes before they go away.
  const void* kept = sqlite3_aggregate_context(ctx, 0);
  const Platform::ExactSum none;
  sqlite3_result_blob(ctx, kept ? kept : &none, sizeof(Platform::ExactSum), SQLITE_TRANSIENT);
}

namespace {

void exactSumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) != SQLITE_NULL) addToExactSum(ctx, sqlite3_value_int64(argv[0]));
}

void currencyCount(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  sqlite3_result_int64(ctx, Platform::Currency::fromDouble(sqlite3_value_double(argv[0])).count());
}

}  // namespace

bool addExactSum(CWDatabase& c) {
  return sqlite3_create_function_v2(c.handle(), "cw_exact_sum", 1,
                                    SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                                    nullptr, nullptr, exactSumStep, giveExactSum,
                                    nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(c.handle(), "cw_currency_count", 1,
                                    SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                                    nullptr, currencyCount, nullptr, nullptr,
                                    nullptr) == SQLITE_OK;
}

Platform::ExactSum exactSumOf(const void* bytes, int size) {
  Platform::ExactSum sum;
  if (bytes && size == int(sizeof sum)) std::memcpy(&sum, bytes, sizeof sum);
  return sum;
}

LentRead::LentRead(CWDatabase& main, int wanted, const Lending& policy) {
  if (wanted == 0 || !onMainThread()) return;
  if (wanted < 0) {
    if (!pays(main)) return;
    wanted = ParallelReads::threads(policy.most);
  }
  mReads = std::make_unique<ParallelReads>(main, wanted);
  // A null mReads is the one sign that nothing was lent; size() and run() test only the pointer.
  if (mReads->empty()) mReads.reset();
}

LentRead::~LentRead() = default;

int LentRead::size() const { return mReads ? mReads->size() : 0; }

// Call it only when empty() is false, since mReads is used without a test.
ReadConnection LentRead::first() const { return {mReads->at(0), true}; }

bool LentRead::run(const std::function<void(int, CWDatabase&)>& part) {
  if (!mReads) return false;
  try {
    mReads->run(part);
  } catch (const LentReadFailed&) {
    return false;
  }
  return true;
}

bool LentRead::pays(CWDatabase& main) {
  // Asked quietly: a file that cannot answer is read on the main connection alone, which shows
  // why.
  try {
    // Marking the main connection as lent makes a failed query throw instead of being shown.
    return ReadConnection{main, true}.span(QStringLiteral("Transactions")).ids() >= kLendFrom;
  } catch (const LentReadFailed&) {
    return false;
  }
}

int LentRead::connectionsFor(const Lending& policy, qint64 rows) {
  return rows < policy.severalFrom ? 1 : ParallelReads::threads(policy.most);
}

bool LentRead::onMainThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application && QThread::currentThread() == application->thread();
}

}  // namespace Data
