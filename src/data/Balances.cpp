// Account balances, exchange factors and the interest part of loan payments.
// The passes of a balance total inside SQLite through an aggregate that rounds each row to the
// fixed-point currency type on its own, so every row counts exactly as a row-by-row reading
// would count it, at the speed of one plain query.
#include "data/Balances.h"

#include <sqlite3.h>

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/money/Money.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/CashRule.h"
#include "data/ConnectionRules.h"
#include "data/LentRead.h"
#include "platform/currency/ExactSum.h"
#include "platform/services/Yield.h"
#include "platform/sqlite/SqlValues.h"
#include "platform/sqlite/StoredDays.h"

namespace Data {

namespace {

// A pass that read this many rows yields once afterwards (the rows themselves are read inside
// one statement, which must not let other work run on the connection half-way).
constexpr qint64 kRowsPerYield = 200;

// ---- cw_currency_sum(amount [, factor]) -------------------------------------------------------
// The sum, in ten-thousandths, of amount × factor over the rows whose amount is not NULL; a NULL
// factor counts as 1. Each product is rounded half away from zero on its own, as the currency
// type converts a double, and summed exactly, wider than the type (read back by exactSumOf), so
// parts read apart join to what the whole pass gives and no order of the rows decides the total.
// cw_currency_part is the same sum under the name the reads in parts use.

void currencySumStep(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
  double amount = sqlite3_value_double(argv[0]);
  if (argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL)
    amount *= sqlite3_value_double(argv[1]);
  addToExactSum(ctx, Currency::fromDouble(amount).count());
}

// cw_grouped_part(key, plus, minus, cleared [, factor]): the sums of cw_currency_part over the
// plus and minus amounts, over every row and over the cleared ones, for each integer key, given
// as one blob of GroupedEntry. The rows are grouped as they come, in a small table by key: a
// GROUP BY would sort every row of the read first, and a sorter holds a megabyte or more of
// them in memory on each connection that reads a part.
void groupedPartStep(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void groupedPartFinal(sqlite3_context* ctx);

}  // namespace

bool addCurrencySum(sqlite3* handle) {
  // One or two arguments, each count registered on its own so that SQLite refuses any other;
  // for the program's own statements only, never a data file's views or triggers.
  constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY;
  const auto add = [&](const char* name, int count) {
    return sqlite3_create_function_v2(handle, name, count, kFlags, nullptr, nullptr,
                                      currencySumStep, giveExactSum, nullptr) == SQLITE_OK;
  };
  const auto grouped = [&](int count) {
    return sqlite3_create_function_v2(handle, "cw_grouped_part", count, kFlags, nullptr, nullptr,
                                      groupedPartStep, groupedPartFinal, nullptr) == SQLITE_OK;
  };
  return add("cw_currency_part", 1) && add("cw_currency_part", 2) && add("cw_currency_sum", 2) &&
         add("cw_currency_sum", 1) && grouped(4) && grouped(5);
}

namespace {

// ---- The passes of a balance ------------------------------------------------------------------

enum class DateBound { None, UpTo, Before };

// Reads a status column as the data layer reads an integer: NULL is 0.
QString statusTest(const QString& column) {
  return QStringLiteral(" AND COALESCE(CAST(%1 AS INTEGER), 0) <> 0").arg(column);
}

// A pass's total from its two column sums, in ten-thousandths, exact.
__int128 passTotal(const Platform::ExactSum& plus, const Platform::ExactSum& minus) {
  return plus.total - minus.total;
}

// Runs one pass: (plus-column sum) − (minus-column sum), in ten-thousandths.
__int128 runPass(CWDatabase& db, const QString& sql, const QVariantList& params) {
  __int128 total = 0;
  qint64 rows = 0;
  db.SQLStepSafe(sql, params, [&](sqlite3_stmt* st) {
    total = passTotal(exactSumOf(st, 0), exactSumOf(st, 1));
    rows = sqlite3_column_int64(st, 2);
  });
  if (rows >= kRowsPerYield) Platform::yieldToBackground();
  return total;
}

// What a pass sums: every row, the rows whose status column is set, or both at once; or, for
// one account, the cleared rows with the transactions of every row not reconciled listed
// beside them (Open).
enum class Summed { Every, Cleared, Both, Open };

// One pass's query with its parameters. Its columns: (plus-column sum), (minus-column sum), the
// rows read, and when both are summed the cleared rows' plus and minus sums after them (grouped
// over every account: the sums by account, then the rows read); when open rows are listed, their transactions' ids after the rows read, in the order the pass met
// them, as one text of ids and commas (NULL for none).
struct Pass {
  QString sql;
  QVariantList params;
};

// Whose rows the passes sum: one account's (`id`, of `type`), or with no id every account's at
// once, each pass (summing both) grouped by the account a row is filed to, its columns then the
// sums by account (cw_grouped_part) and the rows read; only the rows filed to `accounts` are
// grouped, and those in `investments` keep only the rows that move their cash. `byDay`, for one account: each pass grouped by its rows' day instead,
// which is then its first column.
struct Owner {
  std::optional<qint64> id;
  qint64 type = 0;
  std::vector<qint64> accounts, investments;
  bool byDay = false;
};

// " (?, ?, ...)" for `ids`, their values added to `params`.
QString idList(const std::vector<qint64>& ids, QVariantList& params) {
  QStringList marks;
  for (const qint64 id : ids) {
    marks.append(QStringLiteral("?"));
    params.append(id);
  }
  return QStringLiteral(" (%1)").arg(marks.join(QLatin1Char(',')));
}

// The three passes of an account's movement: its own rows, the transfers into it and the split
// lines filed to it, with the same rate, status and cash rules whatever is summed, whatever the
// date bound and whether one account is read or every one. `sum` names the aggregate that adds
// them (cw_currency_sum for a whole pass, cw_currency_part for a part of one); each pass may be
// kept to a range of its table's ids, and for one account to the rows of some transactions
// (`only`).
std::array<Pass, 3> accountPasses(const Owner& owner, Summed summed, DateBound bound,
                                  const QDate& day, const char* sum = "cw_currency_sum",
                                  const IdRange& transactions = {}, const IdRange& lines = {},
                                  const std::vector<qint64>* only = nullptr) {
  const char* const op = bound == DateBound::UpTo ? "<=" : "<";
  // The rows' day tested as DATE() tests it, DATE() spared for the dates the program writes. A
  // line's day is its transaction's, joined on the rowid in the same statement: no subquery a
  // line.
  const QString dateColumn = QStringLiteral("TransactionDate");
  const QString splitDateColumn = QStringLiteral("t.TransactionDate");
  const bool grouped = !owner.id;
  // The columns of a pass over `table` that adds `plus` and takes `minus` (each times `factor`,
  // when there is one), its rows filed to the account by `key`, and the status column that says
  // whether a row is cleared; `rule` keeps only some of an account's rows.
  const auto pass = [&](const char* tableName, const char* keyName, const char* plusName,
                        const char* minusName, const char* factorName, const char* statusName,
                        const QString& dateColumn, const IdRange& range, const QString& rule = {}) {
    const QString table = QLatin1String(tableName);
    const bool lines = table == QLatin1String("Splits");
    // The lines' pass with a date bound joins the transactions: its columns are named with
    // their table.
    const bool joined = lines && bound != DateBound::None;
    const auto named = [&](const char* column) {
      return joined ? table + QLatin1Char('.') + QLatin1String(column)
                    : QString::fromLatin1(column);
    };
    const QString key = named(keyName), plus = named(plusName), minus = named(minusName),
                  status = named(statusName);
    const QString f = factorName ? QStringLiteral(", ") + named(factorName) : QString();
    const auto column = [&](const QString& amount) {
      return QStringLiteral("%1(%2%3)").arg(QLatin1String(sum), amount, f);
    };
    // Listing the open rows reads every row: the cash rule then keeps a row out of the sums
    // only, as the reader keeps it (it is still listed).
    const bool open = summed == Summed::Open;
    const QString kept = open ? rule : QString();
    const auto cleared = [&](const QString& amount) {
      return QStringLiteral("CASE WHEN COALESCE(CAST(%1 AS INTEGER), 0) <> 0%2 THEN %3 END")
          .arg(status, kept, amount);
    };
    Pass out;
    out.sql = QStringLiteral("SELECT ");
    // A line is dated by its transaction; one without a transaction has no day.
    if (owner.byDay)
      out.sql += lines ? QStringLiteral(
                             "(SELECT DATE(t.TransactionDate) FROM Transactions t"
                             " WHERE t.ID = Splits.TransactionID), ")
                       : QStringLiteral("DATE(TransactionDate), ");
    if (grouped) {
      // Every account's rows summed by the key as they are read (cw_grouped_part).
      out.sql +=
          QStringLiteral("cw_grouped_part(%1, %2, %3, COALESCE(CAST(%4 AS INTEGER), 0) <> 0%5), "
                         "count(*)")
              .arg(key, plus, minus, status, f);
    } else if (open) {
      out.sql += QStringLiteral("%1, %2, count(*), group_concat(CASE WHEN %3 THEN %4 END)")
                     .arg(column(cleared(plus)), column(cleared(minus)),
                          NotReconciledSql(status),
                          named(lines ? "TransactionID" : "ID"));
    } else {
      out.sql += QStringLiteral("%1, %2, count(*)").arg(column(plus), column(minus));
    }
    if (summed == Summed::Both && !grouped)
      out.sql += QStringLiteral(", %1, %2").arg(column(cleared(plus)), column(cleared(minus)));
    // Grouped, each part reads its range of the table in id order: through an index on the key
    // it would walk the whole index to find the range's rows.
    out.sql += QStringLiteral(" FROM ") + table;
    if (grouped) out.sql += QStringLiteral(" NOT INDEXED");
    // The join finds what the line's transaction says: a line without one has no day.
    if (joined) out.sql += QStringLiteral(" JOIN Transactions t ON t.ID = Splits.TransactionID");
    // Kept to a few transactions, the rows are found by those (the unary plus keeps the key's
    // index out of the plan).
    out.sql += QStringLiteral(" WHERE ") + (only ? QStringLiteral("+") : QString()) + key;
    if (grouped) {
      // Rows filed to no account (most transfers' categories) are left before they are grouped.
      out.sql += QStringLiteral(" IN") + idList(owner.accounts, out.params);
    } else {
      out.sql += QStringLiteral(" = ?");
      out.params.append(*owner.id);
    }
    if (only)
      out.sql += QStringLiteral(" AND %1 IN").arg(lines ? named("TransactionID") : named("ID")) +
                 idList(*only, out.params);
    if (lines) out.sql += QStringLiteral(" AND %1 IS NOT NULL").arg(named("TransactionID"));
    if (bound != DateBound::None)
      out.sql += QStringLiteral(" AND ") +
                 Platform::dayTest(dateColumn, op, Platform::sqlDate(day), out.params);
    out.sql += range.sql(named("ID"), out.params);
    if (summed == Summed::Cleared) out.sql += statusTest(status);
    if (!open) out.sql += rule;
    if (owner.byDay) out.sql += QStringLiteral(" GROUP BY 1");
    return out;
  };
  // The cash rule on the investment accounts' own rows.
  QString cashRule;
  if (!grouped && owner.type == kInvestment)
    cashRule = QStringLiteral(" AND ") + InvestmentCashSql();
  // Over every account, each row by the type of its own, as the rows' reader tests it.
  if (grouped && !owner.investments.empty())
    cashRule = QStringLiteral(" AND ") + AccountCashSql(&owner.investments);
  return {// The account's own rows: deposits in, withdrawals out.
          pass("Transactions", "AccountID", "Deposit", "Withdrawal", nullptr, "Status", dateColumn,
               transactions, cashRule),
          // Transfers into the account: what leaves the other account arrives here, in this
          // account's currency through the row's Rate; their state here is Status2.
          pass("Transactions", "CategoryID", "Withdrawal", "Deposit", "Rate", "Status2", dateColumn,
               transactions),
          // Split lines of transactions (never of reminders) filed to the account, dated by
          // their transaction, judged by their own status.
          pass("Splits", "CategoryID", "Withdrawal", "Deposit", "Rate", "Status", splitDateColumn,
               lines)};
}

// The movement of an account over its passes, every row or the cleared ones, before or up to a
// day or without a bound.
__int128 accountMovement(CWDatabase& db, qint64 id, qint64 type, bool clearedOnly, DateBound bound,
                         const QDate& day) {
  __int128 sum = 0;
  for (const Pass& pass :
       accountPasses({id, type, {}, {}}, clearedOnly ? Summed::Cleared : Summed::Every, bound, day))
    sum += runPass(db, pass.sql, pass.params);
  return sum;
}

// One pass read for both totals.
std::pair<__int128, __int128> runPairPass(CWDatabase& db, const Pass& pass) {
  std::pair<__int128, __int128> out{0, 0};
  qint64 rows = 0;
  db.SQLStepSafe(pass.sql, pass.params, [&](sqlite3_stmt* st) {
    out = {passTotal(exactSumOf(st, 0), exactSumOf(st, 1)),
           passTotal(exactSumOf(st, 3), exactSumOf(st, 4))};
    rows = sqlite3_column_int64(st, 2);
  });
  if (rows >= kRowsPerYield) Platform::yieldToBackground();
  return out;
}

// accountMovement for every row and for the cleared rows at once: the same passes, each read
// once, the cleared sums taking only the rows whose status column is set.
std::pair<__int128, __int128> accountMovements(CWDatabase& db, qint64 id, qint64 type,
                                               const QDate& asOf) {
  std::pair<__int128, __int128> sum{0, 0};
  for (const Pass& pass : accountPasses({id, type, {}, {}}, Summed::Both,
                                        asOf.isValid() ? DateBound::UpTo : DateBound::None, asOf)) {
    const auto [all, cleared] = runPairPass(db, pass);
    sum.first += all;
    sum.second += cleared;
  }
  return sum;
}

// ---- Every account's passes read in parts -----------------------------------------------------

// One pass's plus and minus columns over every row and over the rows whose status is set,
// summed exactly, so parts read in any order join to the pass's own total.
struct PassSums {
  Platform::ExactSum plus, minus, clearedPlus, clearedMinus;
  void add(const PassSums& o) {
    plus.add(o.plus);
    minus.add(o.minus);
    clearedPlus.add(o.clearedPlus);
    clearedMinus.add(o.clearedMinus);
  }
  __int128 total(bool cleared) const {
    return cleared ? passTotal(clearedPlus, clearedMinus) : passTotal(plus, minus);
  }
};

// One account's sums in cw_grouped_part's blob.
struct GroupedEntry {
  qint64 key;
  PassSums sums;
};

// The sums by key while a grouped pass reads its rows.
using Groups = std::unordered_map<qint64, PassSums>;

void addAmount(sqlite3_value* amount, sqlite3_value* factor, bool cleared,
               Platform::ExactSum& every, Platform::ExactSum& clearedOnes) {
  if (sqlite3_value_type(amount) == SQLITE_NULL) return;
  double value = sqlite3_value_double(amount);
  if (factor && sqlite3_value_type(factor) != SQLITE_NULL) value *= sqlite3_value_double(factor);
  const qint64 count = Currency::fromDouble(value).count();
  every.add(count);
  if (cleared) clearedOnes.add(count);
}

void groupedPartStep(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  auto** kept = static_cast<Groups**>(sqlite3_aggregate_context(ctx, sizeof(Groups*)));
  if (!kept) return sqlite3_result_error_nomem(ctx);
  // A key held as text or as a fraction names no account, as the comparison with an
  // account's integer id finds it.
  if (sqlite3_value_type(argv[0]) != SQLITE_INTEGER) return;
  try {
    if (!*kept) *kept = new Groups;
    PassSums& sums = (**kept)[sqlite3_value_int64(argv[0])];
    const bool cleared = sqlite3_value_int(argv[3]) != 0;
    sqlite3_value* const factor = argc > 4 ? argv[4] : nullptr;
    addAmount(argv[1], factor, cleared, sums.plus, sums.clearedPlus);
    addAmount(argv[2], factor, cleared, sums.minus, sums.clearedMinus);
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(ctx);
  }
}

void groupedPartFinal(sqlite3_context* ctx) {
  auto** kept = static_cast<Groups**>(sqlite3_aggregate_context(ctx, 0));
  Groups* groups = kept ? *kept : nullptr;
  if (!groups) return sqlite3_result_zeroblob(ctx, 0);
  const size_t bytes = groups->size() * sizeof(GroupedEntry);
  if (auto* out = static_cast<unsigned char*>(sqlite3_malloc64(bytes ? bytes : 1))) {
    size_t at = 0;
    for (const auto& [key, sums] : *groups) {
      const GroupedEntry entry{key, sums};
      std::memcpy(out + at, &entry, sizeof entry);
      at += sizeof entry;
    }
    sqlite3_result_blob64(ctx, out, bytes, sqlite3_free);
  } else {
    sqlite3_result_error_nomem(ctx);
  }
  delete groups;
  *kept = nullptr;
}

// cw_grouped_part's sums, each with its key, in the order the blob holds them.
template <typename Each>
void readGroupedEntries(sqlite3_stmt* st, int column, Each&& each) {
  const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(st, column));
  const size_t size = size_t(std::max(sqlite3_column_bytes(st, column), 0));
  if (!bytes) return;
  for (size_t at = 0; at + sizeof(GroupedEntry) <= size; at += sizeof(GroupedEntry)) {
    GroupedEntry entry;
    std::memcpy(&entry, bytes + at, sizeof entry);
    each(entry.key, entry.sums);
  }
}

// The three passes of one account, in accountMovements' order.
struct AccountSums {
  std::array<PassSums, 3> passes;
  void add(const AccountSums& o) {
    for (size_t p = 0; p < passes.size(); ++p) passes[p].add(o.passes[p]);
  }
  __int128 movement(bool cleared) const {
    __int128 sum = 0;
    for (const PassSums& p : passes) sum += p.total(cleared);
    return sum;
  }
};

// The accounts GetEveryAccountBalance sums, with the type and initial balance GetAccountBalance
// reads.
struct Accounts {
  std::vector<qint64> ids, types;
  std::vector<Currency> initials;
};

Accounts readAccounts(const ReadConnection& c) {
  Accounts out;
  RecordSetPtr rs = c.select(QStringLiteral("SELECT ID, Type, InitialBalance FROM Accounts"));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const qint64 type = rs->Field(QStringLiteral("Type")).IntegerValue();
    if (type == kCategoryType) continue;
    out.ids.push_back(rs->Field(QStringLiteral("ID")).IntegerValue());
    out.types.push_back(type);
    out.initials.push_back(
        Currency::fromDouble(rs->Field(QStringLiteral("InitialBalance")).DoubleValue()));
  }
  return out;
}

// Every account's passes over the part's ranges of ids, each read once for every account and
// its groups added to the sums of the account they are filed to (`index`: where an id's sums
// are), in `sums`; the rows read in `rows`.
void readPart(const ReadConnection& c, const Owner& every, const QHash<qint64, size_t>& index,
              const QDate& asOf, const IdRange& transactions, const IdRange& lines,
              std::vector<AccountSums>& sums, qint64& rows) {
  const auto passes =
      accountPasses(every, Summed::Both, asOf.isValid() ? DateBound::UpTo : DateBound::None, asOf,
                    "cw_currency_part", transactions, lines);
  for (size_t p = 0; p < passes.size(); ++p)
    c.step(passes[p].sql, passes[p].params, [&](sqlite3_stmt* st) {
      rows += sqlite3_column_int64(st, 1);
      readGroupedEntries(st, 0, [&](qint64 key, const PassSums& part) {
        if (const auto at = index.constFind(key); at != index.constEnd())
          sums[*at].passes[p].add(part);
      });
    });
}

// Exact fixed-point arithmetic for the loan interest: quotients and products of currency values
// keep four decimals, rounded half away from zero.
qint64 roundedQuotient(__int128 numerator, __int128 denominator) {
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  const __int128 half = denominator / 2;
  const __int128 q =
      numerator >= 0 ? (numerator + half) / denominator : (numerator - half) / denominator;
  if (q > std::numeric_limits<qint64>::max()) return std::numeric_limits<qint64>::max();
  if (q < std::numeric_limits<qint64>::min()) return std::numeric_limits<qint64>::min();
  return qint64(q);
}

Currency divided(Currency value, qint64 divisor) {
  return Currency::fromCount(roundedQuotient(value.count(), divisor));
}

Currency multiplied(Currency a, Currency b) {
  return Currency::fromCount(roundedQuotient(__int128(a.count()) * b.count(), 10000));
}

// The Interest column of a loan account; nothing when the account has no row.
std::optional<double> loanInterest(CWDatabase& db, qint64 loanAccountId) {
  RecordSetPtr rs = db.SQLSelectSafe(QStringLiteral("SELECT Interest FROM Accounts WHERE ID = ?"),
                                     {loanAccountId});
  if (rs->RecordCount() == 0) return std::nullopt;
  return rs->Field(QStringLiteral("Interest")).DoubleValue();
}

// A lent connection's page cache while it groups its part's rows: the part's range, read in id
// order, visits each page about once, and every part reads at once.
constexpr int kGroupingCachePages = 64;

// Every account's passes read in parts over connections lent for it, joined in `sums`, the rows
// read in `rows`; false when none are lent or a part's read failed. The connections go back on
// return, before anything may let other work run: a write among it would find them reading.
bool readInParts(CWDatabase& db, int connections, const QDate& asOf, Accounts& accounts,
                 std::vector<AccountSums>& sums, qint64& rows) {
  LentRead lent(db, connections, LentRead::kGroupedSums);
  if (lent.empty()) return false;
  // Every part reads the snapshot the lent connections share, the accounts included.
  std::vector<std::vector<AccountSums>> parts;
  std::vector<qint64> partRows;
  std::vector<IdRange> ranges, lineRanges;
  try {
    const ReadConnection first = lent.first();
    accounts = readAccounts(first);
    ranges = first.span(QStringLiteral("Transactions")).ranges(lent.size());
    lineRanges = first.span(QStringLiteral("Splits")).ranges(lent.size());
  } catch (const LentReadFailed&) {
    return false;
  }
  Owner every;
  QHash<qint64, size_t> index;
  index.reserve(qsizetype(accounts.ids.size()));
  for (size_t k = 0; k < accounts.ids.size(); ++k) {
    index.insert(accounts.ids[k], k);
    every.accounts.push_back(accounts.ids[k]);
    if (accounts.types[k] == kInvestment) every.investments.push_back(accounts.ids[k]);
  }
  parts.assign(size_t(lent.size()), std::vector<AccountSums>(accounts.ids.size()));
  partRows.assign(size_t(lent.size()), 0);
  if (!lent.run([&](int i, CWDatabase& c) {
        c.SQLExecute(QStringLiteral("PRAGMA cache_size = %1").arg(kGroupingCachePages));
        readPart({c, true}, every, index, asOf, ranges[size_t(i)], lineRanges[size_t(i)],
                 parts[size_t(i)], partRows[size_t(i)]);
      }))
    return false;
  sums.assign(accounts.ids.size(), {});
  for (size_t p = 0; p < parts.size(); ++p) {
    for (size_t k = 0; k < sums.size(); ++k) sums[k].add(parts[p][k]);
    rows += partRows[p];
  }
  return true;
}

}  // namespace

Currency RoundedToCents(Currency total) {
  // A total at the type's end passed it: rounded, it would read as a figure just inside.
  if (total.atEnd()) return total;
  // The exact total goes to the money type as it is, so 10.0050 rounds to 10.01.
  Money money;
  money.LoadCurr(total).RoundCentsA();
  return money.AsCurr();
}

__int128 RoundedToCentsExact(__int128 total) {
  constexpr qint64 most = std::numeric_limits<qint64>::max();
  constexpr qint64 least = std::numeric_limits<qint64>::min();
  const __int128 size = total < 0 ? -total : total;
  const __int128 cents = (size + 50) / 100 * 100;
  const __int128 rounded = total < 0 ? -cents : cents;
  // A total at the type's end or past it stays there: rounded just inside, it would read as a
  // figure where the balance is beyond. Below, the end is a withdrawal read at the type's end,
  // one ten-thousandth short of the lowest count.
  if (total >= most && rounded < most) return most;
  if (total <= -__int128(most) && rounded > least) return least;
  return rounded;
}

Currency RoundedToCents(__int128 total) {
  // A total at the type's end or past it is beyond it, even where rounding to the cent would
  // bring it just inside: an amount read at the end (a double past it saturates there) is no
  // figure, and no balance summed from it is one.
  if (const Currency beyond = Currency::ofExactTotal(total); beyond.atEnd()) return beyond;
  // A figure in cents is never at the type's ends (neither is a whole number of cents), so one
  // there is a balance beyond the type.
  return Currency::ofExactTotal(RoundedToCentsExact(total));
}

namespace {

const QString& accountStartSql() {
  static const QString sql =
      QStringLiteral("SELECT Type, InitialBalance FROM Accounts WHERE ID = ?");
  return sql;
}

CWDatabase::AccountStart accountStartOf(const RecordSetPtr& rs) {
  CWDatabase::AccountStart out;
  if (rs->RecordCount() > 0) {
    out.type = rs->Field(QStringLiteral("Type")).IntegerValue();
    out.initial = Currency::fromDouble(rs->Field(QStringLiteral("InitialBalance")).DoubleValue());
  }
  return out;
}

}  // namespace

CWDatabase::AccountStart CWDatabase::GetAccountStart(qint64 accountId) {
  return accountStartOf(SQLSelectSafe(accountStartSql(), {accountId}));
}

std::optional<CWDatabase::AccountStart> CWDatabase::ReadAccountStart(qint64 accountId) {
  RecordSetPtr rs = SQLSelect(accountStartSql(), {accountId});
  if (!rs) return std::nullopt;
  return accountStartOf(rs);
}

Currency CWDatabase::GetAccountBalance(qint64 accountId, bool clearedOnly, const QDate& asOf) {
  const AccountStart start = GetAccountStart(accountId);
  return RoundedToCents(accountMovement(*this, accountId, start.type, clearedOnly,
                                        asOf.isValid() ? DateBound::UpTo : DateBound::None, asOf) +
                        start.initial.count());
}

QList<Currency> CWDatabase::GetAccountBalancesAt(qint64 accountId, const QList<QDate>& days) {
  const AccountStart start = GetAccountStart(accountId);
  // The passes of GetAccountBalance, summed per day once; each day's balance then adds the
  // days up to it, so the totals are those the day-bounded passes give.
  std::map<QString, __int128> byDay;
  Owner owner{accountId, start.type, {}, {}};
  owner.byDay = true;
  for (const Pass& pass : accountPasses(owner, Summed::Every, DateBound::None, {}))
    SQLStepSafe(pass.sql, pass.params, [&](sqlite3_stmt* st) {
      if (sqlite3_column_type(st, 0) == SQLITE_NULL) return;
      const QString day =
          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
      byDay[day] += passTotal(exactSumOf(st, 1), exactSumOf(st, 2));
    });
  QList<Currency> out;
  for (const QDate& day : days) {
    const QString bound = Platform::sqlDate(day);
    __int128 total = start.initial.count();
    for (auto it = byDay.begin(); it != byDay.end() && it->first <= bound; ++it)
      total += it->second;
    out.append(RoundedToCents(total));
  }
  return out;
}

CWDatabase::AccountBalances CWDatabase::GetAccountBalances(qint64 accountId, const QDate& asOf) {
  const AccountStart start = GetAccountStart(accountId);
  const auto [all, cleared] = accountMovements(*this, accountId, start.type, asOf);
  return {RoundedToCents(all + start.initial.count()),
          RoundedToCents(cleared + start.initial.count()),
          RoundedToCentsExact(all + start.initial.count())};
}

QHash<qint64, CWDatabase::AccountBalances> CWDatabase::GetEveryAccountBalance(const QDate& asOf,
                                                                              int connections) {
  Accounts accounts;
  std::vector<AccountSums> sums;
  qint64 rows = 0;
  const bool read = readInParts(*this, connections, asOf, accounts, sums, rows);
  QHash<qint64, AccountBalances> out;
  if (!read) {
    // One connection: each account's own passes, which show what fails.
    accounts = readAccounts({*this, false});
    for (size_t k = 0; k < accounts.ids.size(); ++k)
      out.insert(accounts.ids[k], GetAccountBalances(accounts.ids[k], asOf));
    return out;
  }
  out.reserve(qsizetype(accounts.ids.size()));
  for (size_t k = 0; k < accounts.ids.size(); ++k) {
    const __int128 initial = accounts.initials[k].count();
    out.insert(accounts.ids[k], {RoundedToCents(sums[k].movement(false) + initial),
                                 RoundedToCents(sums[k].movement(true) + initial),
                                 RoundedToCentsExact(sums[k].movement(false) + initial)});
  }
  if (rows >= kRowsPerYield) Platform::yieldToBackground();
  return out;
}

namespace {

// The ids of a pass's list of them ("1,2,3"); anything else between the commas names no
// transaction.
void readIds(const char* text, std::vector<qint64>& ids) {
  for (const char* c = text; c && *c;) {
    char* end = nullptr;
    const long long id = std::strtoll(c, &end, 10);
    if (end != c && (*end == ',' || *end == '\0')) ids.push_back(id);
    c = std::strchr(end, ',');
    if (c) ++c;
  }
}

}  // namespace

ClearedAndOpen ReadClearedAndOpen(CWDatabase& db, qint64 accountId, const QDate& asOf) {
  const CWDatabase::AccountStart start = db.GetAccountStart(accountId);
  ClearedAndOpen out;
  const std::array<std::vector<qint64>*, 3> ids{&out.own, &out.incoming, &out.lines};
  const auto passes = accountPasses({accountId, start.type, {}, {}}, Summed::Open,
                                    asOf.isValid() ? DateBound::UpTo : DateBound::None, asOf);
  __int128 movement = 0;
  for (size_t p = 0; p < passes.size(); ++p)
    db.SQLStepSafe(passes[p].sql, passes[p].params, [&](sqlite3_stmt* st) {
      movement += passTotal(exactSumOf(st, 0), exactSumOf(st, 1));
      out.rows += sqlite3_column_int64(st, 2);
      readIds(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)), *ids[p]);
    });
  out.cleared = RoundedToCents(movement + start.initial.count());
  // Once, after every pass: the three read the account as one moment left it.
  if (out.rows >= kRowsPerYield) Platform::yieldToBackground();
  return out;
}

namespace {

// The passes of `tally`'s account summed exactly into `sums`, over every row and the cleared
// ones, kept to the rows of `only` when given.
void readTally(CWDatabase& db, const AccountTally& tally, const std::vector<qint64>* only,
               BalanceSums& sums, qint64& rows) {
  const auto read = [&](const std::vector<qint64>* ids) {
    const auto passes = accountPasses(
        {tally.accountId, tally.type, {}, {}}, Summed::Both,
        tally.asOf.isValid() ? DateBound::UpTo : DateBound::None, tally.asOf,
        ids ? "cw_currency_part" : "cw_currency_sum", {}, {}, ids);
    const auto columns = sums.each();
    for (size_t p = 0; p < passes.size(); ++p)
      db.SQLStepSafe(passes[p].sql, passes[p].params, [&](sqlite3_stmt* st) {
        columns[2 * p]->all += exactSumOf(st, 0).total;
        columns[2 * p + 1]->all += exactSumOf(st, 1).total;
        columns[2 * p]->cleared += exactSumOf(st, 3).total;
        columns[2 * p + 1]->cleared += exactSumOf(st, 4).total;
        rows += sqlite3_column_int64(st, 2);
      });
  };
  if (!only) return read(nullptr);
  // A mark over a whole register names its every transaction: a statement takes a bounded list.
  constexpr size_t kIdsPerRead = 500;
  for (size_t from = 0; from < only->size(); from += kIdsPerRead) {
    const std::vector<qint64> ids(
        only->begin() + qsizetype(from),
        only->begin() + qsizetype(std::min(only->size(), from + kIdsPerRead)));
    read(&ids);
  }
}

bool sameAccount(const AccountTally& a, const AccountTally& b) {
  return a.summed && b.summed && a.accountId == b.accountId && a.asOf == b.asOf;
}

}  // namespace

AccountTally ReadAccountTally(CWDatabase& db, qint64 accountId, bool clearedOnly,
                              const QDate& asOf) {
  const CWDatabase::AccountStart start = db.GetAccountStart(accountId);
  AccountTally tally;
  tally.accountId = accountId;
  tally.type = start.type;
  tally.clearedOnly = clearedOnly;
  tally.asOf = asOf;
  tally.initial = start.initial;
  qint64 rows = 0;
  readTally(db, tally, nullptr, tally.sums, rows);
  tally.known = tally.summed = true;
  tally.settle();
  if (rows >= kRowsPerYield) Platform::yieldToBackground();
  return tally;
}

AccountTally ReadTallyPart(CWDatabase& db, const AccountTally& tally,
                           const std::vector<qint64>& ids) {
  AccountTally part;
  part.accountId = tally.accountId;
  part.type = tally.type;
  part.asOf = tally.asOf;
  part.summed = true;
  qint64 rows = 0;
  if (!ids.empty()) readTally(db, tally, &ids, part.sums, rows);
  part.settle();
  return part;
}

bool JoinToAccountTally(AccountTally& whole, const AccountTally& part) {
  if (!whole.known || !sameAccount(whole, part)) return false;
  const auto into = whole.sums.each();
  const auto from = part.sums.each();
  for (size_t k = 0; k < into.size(); ++k) {
    into[k]->all += from[k]->all;
    into[k]->cleared += from[k]->cleared;
  }
  whole.settle();
  return true;
}

bool ChangeInAccountTally(AccountTally& whole, const AccountTally& before,
                          const AccountTally& after) {
  if (!whole.known || !sameAccount(whole, before) || !sameAccount(whole, after)) return false;
  const auto into = whole.sums.each();
  const auto gone = before.sums.each();
  const auto come = after.sums.each();
  for (size_t k = 0; k < into.size(); ++k) {
    into[k]->all += come[k]->all - gone[k]->all;
    into[k]->cleared += come[k]->cleared - gone[k]->cleared;
  }
  whole.settle();
  return true;
}

bool AddToAccountTally(CWDatabase& db, AccountTally& tally, const QList<qint64>& added) {
  if (added.isEmpty()) return true;
  return JoinToAccountTally(tally,
                            ReadTallyPart(db, tally, std::vector<qint64>(added.begin(), added.end())));
}

Currency CWDatabase::GetPreviousBalance(qint64 accountId, const QDate& date, bool clearedOnly) {
  if (!date.isValid()) return {};
  // Past the type's range, at the end it passed.
  const __int128 movement = accountMovement(*this, accountId, GetAccountStart(accountId).type,
                                            clearedOnly, DateBound::Before, date);
  if (movement >= std::numeric_limits<qint64>::max())
    return Currency::fromCount(std::numeric_limits<qint64>::max());
  if (movement <= std::numeric_limits<qint64>::min())
    return Currency::fromCount(std::numeric_limits<qint64>::min());
  return Currency::fromCount(qint64(movement));
}

double CWDatabase::DetermineRate(const QString& codeA, const QString& codeB) {
  if (codeA == codeB) return 1.0;
  auto rateOf = [this](const QString& code) {
    RecordSetPtr rs = SQLSelectSafe(
        QStringLiteral("SELECT Rate FROM Currencies WHERE Code = ? ORDER BY ID LIMIT 1"), {code});
    return rs->RecordCount() > 0 ? rs->Field(QStringLiteral("Rate")).DoubleValue() : 0.0;
  };
  const double a = rateOf(codeA);
  const double b = rateOf(codeB);
  if (b == 0 || !std::isfinite(b)) return 0.0;
  return a / b;
}

double CWDatabase::GetCorrectRate(qint64 accountId) {
  RecordSetPtr rs = SQLSelectSafe(
      QStringLiteral("SELECT c.BaseCurrency, c.Rate FROM Accounts a"
                     " JOIN Currencies c ON c.ID = a.CurrencyID WHERE a.ID = ? LIMIT 1"),
      {accountId});
  if (rs->RecordCount() == 0 || rs->Field(QStringLiteral("BaseCurrency")).BooleanValue())
    return 1.0;
  const double rate = rs->Field(QStringLiteral("Rate")).DoubleValue();
  // Callers divide by the answer: a currency without a rate counts at par.
  return rate == 0 || !std::isfinite(rate) ? 1.0 : rate;
}

bool CWDatabase::IsForeignAccount(qint64 id, qint64 otherId) {
  if (id < 1 || otherId < 1) return false;
  const QString sql = QStringLiteral("SELECT Type, CurrencyID FROM Accounts WHERE ID = ?");
  RecordSetPtr own = SQLSelectSafe(sql, {id});
  RecordSetPtr other = SQLSelectSafe(sql, {otherId});
  if (own->RecordCount() == 0 || other->RecordCount() == 0) return false;
  if (other->Field(QStringLiteral("Type")).IntegerValue() == kCategoryType) return false;
  return own->Field(QStringLiteral("CurrencyID")).IntegerValue() !=
         other->Field(QStringLiteral("CurrencyID")).IntegerValue();
}

Currency CWDatabase::GetLoanInterestPayment(qint64 loanAccountId, qint64 paymentsPerYear,
                                            Currency adjustment) {
  const std::optional<double> interest = loanInterest(*this, loanAccountId);
  if (!interest) return {};
  const Currency annual = Currency::fromDouble(*interest);
  if (annual.count() == 0 || paymentsPerYear < 1) return {};
  const Currency balance = GetAccountBalance(loanAccountId, false);
  const Currency periodicRate = divided(divided(annual, 100), paymentsPerYear);
  return multiplied(periodicRate, -(balance + adjustment));
}

Currency CWDatabase::GetLendingLoanInterestPayment(qint64 loanAccountId, qint64 paymentsPerYear,
                                                   Currency adjustment) {
  const std::optional<double> interest = loanInterest(*this, loanAccountId);
  if (!interest || Currency::fromDouble(*interest).count() == 0 || paymentsPerYear < 1) return {};
  const Currency balance = GetAccountBalance(loanAccountId, false);
  return Currency::fromDouble(*interest * (balance - adjustment).toDouble() * 0.01 /
                              double(paymentsPerYear));
}

}  // namespace Data
