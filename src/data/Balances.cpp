// Account balances, exchange factors and the interest part of loan payments.
// The passes of a balance total inside SQLite through an aggregate that rounds each row to the
// fixed-point currency type on its own, so every row counts exactly as a row-by-row reading
// would count it, at the speed of one plain query.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "core/money/Money.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/ParallelReads.h"
#include "platform/currency/ExactSum.h"
#include "platform/services/Yield.h"
#include "platform/sqlite/SqlValues.h"

namespace Data {

namespace {

// A pass that read this many rows yields once afterwards (the rows themselves are read inside
// one statement, which must not let other work run on the connection half-way).
constexpr qint64 kRowsPerYield = 200;

// ---- cw_currency_sum(amount [, factor]) -------------------------------------------------------
// The sum, in ten-thousandths, of amount × factor over the rows whose amount is not NULL; a NULL
// factor counts as 1. Each product is rounded half away from zero on its own, as the currency
// type converts a double, and the sum is exact integer arithmetic (saturating at the range).

void currencySumStep(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
  double amount = sqlite3_value_double(argv[0]);
  if (argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL)
    amount *= sqlite3_value_double(argv[1]);
  auto* sum = static_cast<qint64*>(sqlite3_aggregate_context(ctx, sizeof(qint64)));
  if (!sum) {
    sqlite3_result_error_nomem(ctx);
    return;
  }
  const qint64 count = Currency::fromDouble(amount).count();
  if (__builtin_add_overflow(*sum, count, sum))
    *sum = count > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

void currencySumFinal(sqlite3_context* ctx) {
  auto* sum = static_cast<qint64*>(sqlite3_aggregate_context(ctx, 0));
  sqlite3_result_int64(ctx, sum ? *sum : 0);
}

// Connections that have the function. SQLite calls the destructor when the connection closes,
// so a new connection at a reused address registers again.
QMutex gRegisteredMutex;
QSet<sqlite3*> gRegistered;

void forgetConnection(void* handle) {
  QMutexLocker lock(&gRegisteredMutex);
  gRegistered.remove(static_cast<sqlite3*>(handle));
}

void ensureCurrencySum(sqlite3* handle) {
  if (!handle) return;  // the query then fails and is reported the wrappers' way
  {
    QMutexLocker lock(&gRegisteredMutex);
    if (gRegistered.contains(handle)) return;
  }
  const int rc = sqlite3_create_function_v2(handle, "cw_currency_sum", -1,
                                            SQLITE_UTF8 | SQLITE_DETERMINISTIC, handle, nullptr,
                                            currencySumStep, currencySumFinal, forgetConnection);
  if (rc == SQLITE_OK) {
    QMutexLocker lock(&gRegisteredMutex);
    gRegistered.insert(handle);
  }
}

// ---- The passes of a balance ------------------------------------------------------------------

enum class DateBound { None, UpTo, Before };

// Reads a status column as the data layer reads an integer: NULL is 0.
QString statusTest(const QString& column) {
  return QStringLiteral(" AND COALESCE(CAST(%1 AS INTEGER), 0) <> 0").arg(column);
}

// Only the rows of an investment account that move its own cash: withdrawals and deposits, and
// rows not settled through another account, except reinvested dividends and share transfers.
const QString kCashRule = QStringLiteral(
    " AND (COALESCE(CAST(InvestmentAction AS INTEGER), 0) IN (6, 7)"
    " OR (COALESCE(CAST(InvestmentAction AS INTEGER), 0) NOT IN (3, 10, 11)"
    " AND NOT EXISTS (SELECT 1 FROM Accounts a"
    " WHERE a.ID = COALESCE(CAST(Transactions.CategoryID AS INTEGER), 0)"
    " AND COALESCE(CAST(a.Type AS INTEGER), 0) <> 10)))");

// A pass's total from its two column sums, in ten-thousandths.
Currency passTotal(qint64 plus, qint64 minus) {
  return Currency::fromCount(plus) - Currency::fromCount(minus);
}

// The exact total goes to the money type as it is, so 10.0050 rounds to 10.01.
Currency roundedToCents(Currency total) {
  Money money;
  money.LoadCurr(total).RoundCentsA();
  return money.AsCurr();
}

// Runs one pass: (plus-column sum) − (minus-column sum), in ten-thousandths.
Currency runPass(CWDatabase& db, const QString& sql, const QVariantList& params) {
  RecordSetPtr rs = db.SQLSelectSafe(sql, params);
  if (rs->RecordCount() == 0) return {};
  const qint64 plus = rs->at(0, 0).toLongLong();
  const qint64 minus = rs->at(0, 1).toLongLong();
  const qint64 rows = rs->at(0, 2).toLongLong();
  rs.reset();
  if (rows >= kRowsPerYield) Platform::yieldToBackground();
  return passTotal(plus, minus);
}

// The movement of an account over its own rows, the transfers into it and the split lines filed
// to it, with the same rate, status and cash rules for the balance and the movement before a day.
Currency accountMovement(CWDatabase& db, qint64 id, qint64 type, bool clearedOnly, DateBound bound,
                         const QDate& day) {
  ensureCurrencySum(db.handle());
  const QString op = bound == DateBound::UpTo ? QStringLiteral("<=") : QStringLiteral("<");
  const QString dateTest = bound == DateBound::None
                               ? QString()
                               : QStringLiteral(" AND DATE(TransactionDate) %1 ?").arg(op);
  const QString splitDateTest =
      bound == DateBound::None
          ? QString()
          : QStringLiteral(
                " AND EXISTS (SELECT 1 FROM Transactions t WHERE t.ID = Splits.TransactionID"
                " AND DATE(t.TransactionDate) %1 ?)")
                .arg(op);
  QVariantList params{id};
  if (bound != DateBound::None) params.append(Platform::sqlDate(day));

  // The account's own rows: deposits in, withdrawals out.
  QString own = QStringLiteral(
                    "SELECT cw_currency_sum(Deposit), cw_currency_sum(Withdrawal), count(*)"
                    " FROM Transactions WHERE AccountID = ?") +
                dateTest;
  if (clearedOnly) own += statusTest(QStringLiteral("Status"));
  if (type == kInvestment) own += kCashRule;
  Currency sum = runPass(db, own, params);

  // Transfers into the account: what leaves the other account arrives here, in this account's
  // currency through the row's Rate; their state here is Status2.
  QString transfers =
      QStringLiteral(
          "SELECT cw_currency_sum(Withdrawal, Rate), cw_currency_sum(Deposit, Rate),"
          " count(*) FROM Transactions WHERE CategoryID = ?") +
      dateTest;
  if (clearedOnly) transfers += statusTest(QStringLiteral("Status2"));
  sum += runPass(db, transfers, params);

  // Split lines of transactions (never of reminders) filed to the account, dated by their
  // transaction, judged by their own status.
  QString splits = QStringLiteral(
                       "SELECT cw_currency_sum(Withdrawal, Rate), cw_currency_sum(Deposit, Rate),"
                       " count(*) FROM Splits WHERE CategoryID = ? AND TransactionID IS NOT NULL") +
                   splitDateTest;
  if (clearedOnly) splits += statusTest(QStringLiteral("Status"));
  sum += runPass(db, splits, params);
  return sum;
}

// One pass read for both totals: (plus − minus) over every row and over the cleared ones.
std::pair<Currency, Currency> runPairPass(CWDatabase& db, const QString& sql,
                                          const QVariantList& params) {
  RecordSetPtr rs = db.SQLSelectSafe(sql, params);
  if (rs->RecordCount() == 0) return {};
  const auto at = [&](int c) { return Currency::fromCount(rs->at(0, c).toLongLong()); };
  const std::pair<Currency, Currency> out{at(0) - at(1), at(3) - at(4)};
  const qint64 rows = rs->at(0, 2).toLongLong();
  rs.reset();
  if (rows >= kRowsPerYield) Platform::yieldToBackground();
  return out;
}

// accountMovement for every row and for the cleared rows at once: the same passes, each read
// once, the cleared sums taking only the rows whose status column is set.
std::pair<Currency, Currency> accountMovements(CWDatabase& db, qint64 id, qint64 type,
                                               const QDate& asOf) {
  ensureCurrencySum(db.handle());
  const bool bound = asOf.isValid();
  const QString dateTest = bound ? QStringLiteral(" AND DATE(TransactionDate) <= ?") : QString();
  const QString splitDateTest =
      bound ? QStringLiteral(
                  " AND EXISTS (SELECT 1 FROM Transactions t WHERE t.ID = Splits.TransactionID"
                  " AND DATE(t.TransactionDate) <= ?)")
            : QString();
  QVariantList params{id};
  if (bound) params.append(Platform::sqlDate(asOf));
  const auto cleared = [](const char* status, const char* amount) {
    return QStringLiteral("CASE WHEN COALESCE(CAST(%1 AS INTEGER), 0) <> 0 THEN %2 END")
        .arg(QLatin1String(status), QLatin1String(amount));
  };

  QString own =
      QStringLiteral(
          "SELECT cw_currency_sum(Deposit), cw_currency_sum(Withdrawal), count(*), "
          "cw_currency_sum(%1), cw_currency_sum(%2) FROM Transactions WHERE AccountID = ?")
          .arg(cleared("Status", "Deposit"), cleared("Status", "Withdrawal")) +
      dateTest;
  if (type == kInvestment) own += kCashRule;
  auto sum = runPairPass(db, own, params);

  const QString transfers =
      QStringLiteral(
          "SELECT cw_currency_sum(Withdrawal, Rate), cw_currency_sum(Deposit, Rate), count(*), "
          "cw_currency_sum(%1, Rate), cw_currency_sum(%2, Rate) FROM Transactions WHERE "
          "CategoryID = ?")
          .arg(cleared("Status2", "Withdrawal"), cleared("Status2", "Deposit")) +
      dateTest;
  const auto in = runPairPass(db, transfers, params);

  const QString splits =
      QStringLiteral(
          "SELECT cw_currency_sum(Withdrawal, Rate), cw_currency_sum(Deposit, Rate), count(*), "
          "cw_currency_sum(%1, Rate), cw_currency_sum(%2, Rate) FROM Splits WHERE CategoryID = ? "
          "AND TransactionID IS NOT NULL")
          .arg(cleared("Status", "Withdrawal"), cleared("Status", "Deposit")) +
      splitDateTest;
  const auto lines = runPairPass(db, splits, params);
  return {sum.first + in.first + lines.first, sum.second + in.second + lines.second};
}

// ---- Every account in one walk -----------------------------------------------------------------

// Below this many transaction ids one connection walks the file sooner than threads, whose
// connections cost a little to lend and to give back.
constexpr qint64 kLendFrom = 20000;
// The most connections a walk is split over. Each part walks its share of both tables
// straight through; four take most of the wait off, and on a busy machine each one more
// thread also takes a further share of its cores.
constexpr int kMostConnections = 4;

// One pass's plus and minus columns over every row and over the rows whose status is set, as
// cw_currency_sum adds them, exactly, so parts read in any order join to the pass's own total.
struct PassSums {
  Platform::ExactSum plus, minus, clearedPlus, clearedMinus;
  void add(const PassSums& o) {
    plus.add(o.plus);
    minus.add(o.minus);
    clearedPlus.add(o.clearedPlus);
    clearedMinus.add(o.clearedMinus);
  }
  bool exact() const {
    return plus.exact() && minus.exact() && clearedPlus.exact() && clearedMinus.exact();
  }
  Currency total(bool cleared) const {
    return cleared ? passTotal(qint64(clearedPlus.total), qint64(clearedMinus.total))
                   : passTotal(qint64(plus.total), qint64(minus.total));
  }
};

// The three passes of one account: its own rows, the transfers into it, the split lines.
struct AccountSums {
  PassSums own, in, lines;
  void add(const AccountSums& o) {
    own.add(o.own);
    in.add(o.in);
    lines.add(o.lines);
  }
  bool exact() const { return own.exact() && in.exact() && lines.exact(); }
  // accountMovement's sum, in its order.
  Currency movement(bool cleared) const {
    Currency sum = own.total(cleared);
    sum += in.total(cleared);
    sum += lines.total(cleared);
    return sum;
  }
};

// What cw_currency_sum(column [, factor]) adds for the row: nothing for a NULL amount.
std::optional<qint64> currencyCount(sqlite3_stmt* st, int column, int factor) {
  if (sqlite3_column_type(st, column) == SQLITE_NULL) return std::nullopt;
  double amount = sqlite3_column_double(st, column);
  if (factor >= 0 && sqlite3_column_type(st, factor) != SQLITE_NULL)
    amount *= sqlite3_column_double(st, factor);
  return Currency::fromDouble(amount).count();
}

void addRow(PassSums& pass, sqlite3_stmt* st, int plusColumn, int minusColumn, int factor,
            bool cleared) {
  if (const std::optional<qint64> c = currencyCount(st, plusColumn, factor)) {
    pass.plus.add(*c);
    if (cleared) pass.clearedPlus.add(*c);
  }
  if (const std::optional<qint64> c = currencyCount(st, minusColumn, factor)) {
    pass.minus.add(*c);
    if (cleared) pass.clearedMinus.add(*c);
  }
}

// The integer that a value of an INTEGER column equals in `column = ?` with an integer bound:
// its own, or a whole number kept as REAL (beyond the integers' range). Text left in such a
// column is no number, and neither it, a blob nor NULL equals any integer.
std::optional<qint64> idOf(sqlite3_stmt* st, int column) {
  switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER:
      return sqlite3_column_int64(st, column);
    case SQLITE_FLOAT: {
      const double d = sqlite3_column_double(st, column);
      if (d >= -9.2233720368547758e18 && d < 9.2233720368547758e18 && d == std::trunc(d))
        return qint64(d);
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

// What every part of a walk reads by: the accounts' places, their types, the ids the cash rule
// counts as accounts, the day and its statements.
struct Walk {
  // By id up to kDenseIds, beyond in the hash: the walk looks up two ids a row.
  static constexpr qint64 kDenseIds = qint64(1) << 20;
  std::vector<int> dense;
  QHash<qint64, int> place;
  std::vector<qint64> ids, types;
  std::vector<Currency> initials;
  QSet<qint64> cashAccounts;
  QString day;  // empty: every row
  void add(qint64 id) {
    const int at = int(ids.size());
    ids.push_back(id);
    if (id < 0 || id >= kDenseIds) {
      place.insert(id, at);
      return;
    }
    if (size_t(id) >= dense.size()) dense.resize(size_t(id) + 1, -1);
    dense[size_t(id)] = at;
  }
  int at(const std::optional<qint64>& id) const {
    if (!id) return -1;
    if (*id >= 0 && *id < kDenseIds) return size_t(*id) < dense.size() ? dense[size_t(*id)] : -1;
    return place.value(*id, -1);
  }
};

// The cash rule of an investment account's own rows (kCashRule).
bool movesCash(qint64 action, qint64 category, const QSet<qint64>& accounts) {
  if (action == 6 || action == 7) return true;
  if (action == 3 || action == 10 || action == 11) return false;
  return !accounts.contains(category);
}

// A part's ids: from (unless the first part) up to before to (unless the last).
struct IdRange {
  std::optional<qint64> from, to;
  QString sql(const QString& column, QVariantList& params) const {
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
};

// Ranges that together hold every id from low to high, one for each part; with no ids, the
// first part reads the table and the others nothing.
std::vector<IdRange> idRanges(qint64 low, qint64 high, int parts) {
  std::vector<IdRange> out(size_t(std::max(parts, 1)));
  if (parts <= 1) return out;
  if (high < low) {
    for (size_t k = 1; k < out.size(); ++k) out[k] = {0, 0};
    return out;
  }
  const std::vector<qint64> cuts = ParallelReads::cuts(low, high, parts);
  for (int k = 0; k < parts; ++k) {
    if (k > 0) out[size_t(k)].from = cuts[size_t(k - 1)];
    if (k < parts - 1) out[size_t(k)].to = cuts[size_t(k)];
  }
  return out;
}

// A lent connection's read failed: the walk is read again on the main connection.
struct LentReadFailed {};

// Adds the part's rows to `sums` (by the accounts' places); the rows it read in `rows`. The
// main connection reads through the safe wrappers, a lent one through the plain calls.
void walkPart(CWDatabase& c, bool lent, const Walk& w, const IdRange& transactions,
              const IdRange& lines, std::vector<AccountSums>& sums, qint64& rows) {
  const auto step = [&](const QString& sql, const QVariantList& params,
                        const std::function<void(sqlite3_stmt*)>& row) {
    if (!lent)
      c.SQLStepSafe(sql, params, row);
    else if (!c.SQLStep(sql, params, row))
      throw LentReadFailed();
  };
  const bool bound = !w.day.isEmpty();

  // Each row counts for its own account and for the account it transfers to.
  QVariantList params;
  QString sql = QStringLiteral(
      "SELECT AccountID, CategoryID, Deposit, Withdrawal, Rate,"
      " COALESCE(CAST(Status AS INTEGER), 0) <> 0, COALESCE(CAST(Status2 AS INTEGER), 0) <> 0,"
      " COALESCE(CAST(InvestmentAction AS INTEGER), 0), COALESCE(CAST(CategoryID AS INTEGER), 0)"
      " FROM Transactions WHERE 1");
  if (bound) {
    sql += QStringLiteral(" AND DATE(TransactionDate) <= ?");
    params << w.day;
  }
  sql += transactions.sql(QStringLiteral("ID"), params);
  step(sql, params, [&](sqlite3_stmt* st) {
    ++rows;
    const int own = w.at(idOf(st, 0));
    if (own >= 0 && (w.types[size_t(own)] != kInvestment ||
                     movesCash(sqlite3_column_int64(st, 7), sqlite3_column_int64(st, 8),
                               w.cashAccounts)))
      addRow(sums[size_t(own)].own, st, 2, 3, -1, sqlite3_column_int64(st, 5) != 0);
    const int in = w.at(idOf(st, 1));
    if (in >= 0) addRow(sums[size_t(in)].in, st, 3, 2, 4, sqlite3_column_int64(st, 6) != 0);
  });

  // Split lines of transactions; with a day, only the lines filed to an account look up the
  // date of their transaction.
  params.clear();
  sql = QStringLiteral(
      "SELECT CategoryID, Withdrawal, Deposit, Rate, COALESCE(CAST(Status AS INTEGER), 0) <> 0");
  if (bound) {
    QStringList ids;
    for (const qint64 id : w.ids) ids << QString::number(id);
    sql += QStringLiteral(
               ", CASE WHEN CategoryID IN (%1) THEN EXISTS (SELECT 1 FROM Transactions t"
               " WHERE t.ID = Splits.TransactionID AND DATE(t.TransactionDate) <= ?) END")
               .arg(ids.join(QLatin1Char(',')));
    params << w.day;
  }
  sql += QStringLiteral(" FROM Splits WHERE TransactionID IS NOT NULL") +
         lines.sql(QStringLiteral("ID"), params);
  step(sql, params, [&](sqlite3_stmt* st) {
    ++rows;
    const int at = w.at(idOf(st, 0));
    if (at < 0 || (bound && sqlite3_column_int64(st, 5) == 0)) return;
    addRow(sums[size_t(at)].lines, st, 1, 2, 3, sqlite3_column_int64(st, 4) != 0);
  });
}

// The lowest and highest id of the table; high < low when it has no rows (or, on the main
// connection, when the read fails: the walk then tells).
std::pair<qint64, qint64> idSpan(CWDatabase& c, bool lent, const QString& table) {
  qint64 low = 0, high = -1;
  // Each end found on its own: asked together they would walk the table.
  const bool read = c.SQLStep(
      QStringLiteral("SELECT (SELECT MIN(ID) FROM %1), (SELECT MAX(ID) FROM %1)").arg(table), {},
                              [&](sqlite3_stmt* st) {
                                if (sqlite3_column_type(st, 0) == SQLITE_NULL) return;
                                low = sqlite3_column_int64(st, 0);
                                high = sqlite3_column_int64(st, 1);
                              });
  if (!read && lent) throw LentReadFailed();
  return {low, high};
}

// The accounts a walk sums, with the type and initial balance GetAccountBalance reads, and
// the ids the cash rule counts as accounts.
Walk readWalk(CWDatabase& c, bool lent, const QDate& asOf) {
  const auto select = [&](const QString& sql) {
    if (!lent) return c.SQLSelectSafe(sql);
    RecordSetPtr rs = c.SQLSelect(sql);
    if (!rs) throw LentReadFailed();
    return rs;
  };
  Walk w;
  if (asOf.isValid()) w.day = Platform::sqlDate(asOf);
  RecordSetPtr rs = select(QStringLiteral("SELECT ID, Type, InitialBalance FROM Accounts"));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const qint64 type = rs->Field(QStringLiteral("Type")).IntegerValue();
    if (type == kCategoryType) continue;
    const qint64 id = rs->Field(QStringLiteral("ID")).IntegerValue();
    w.add(id);
    w.types.push_back(type);
    w.initials.push_back(
        Currency::fromDouble(rs->Field(QStringLiteral("InitialBalance")).DoubleValue()));
  }
  rs = select(
      QStringLiteral("SELECT ID FROM Accounts WHERE COALESCE(CAST(Type AS INTEGER), 0) <> 10"));
  for (; !rs->AfterLastRow(); rs->MoveNext())
    w.cashAccounts.insert(rs->Field(QStringLiteral("ID")).IntegerValue());
  return w;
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

}  // namespace

Currency CWDatabase::GetAccountBalance(qint64 accountId, bool clearedOnly, const QDate& asOf) {
  qint64 type = 0;
  Currency initial;
  {
    RecordSetPtr rs = SQLSelectSafe(
        QStringLiteral("SELECT Type, InitialBalance FROM Accounts WHERE ID = ?"), {accountId});
    if (rs->RecordCount() > 0) {
      type = rs->Field(QStringLiteral("Type")).IntegerValue();
      initial = Currency::fromDouble(rs->Field(QStringLiteral("InitialBalance")).DoubleValue());
    }
  }
  const Currency total = accountMovement(*this, accountId, type, clearedOnly,
                                         asOf.isValid() ? DateBound::UpTo : DateBound::None, asOf) +
                         initial;
  return roundedToCents(total);
}

QList<Currency> CWDatabase::GetAccountBalancesAt(qint64 accountId, const QList<QDate>& days) {
  qint64 type = 0;
  Currency initial;
  {
    RecordSetPtr rs = SQLSelectSafe(
        QStringLiteral("SELECT Type, InitialBalance FROM Accounts WHERE ID = ?"), {accountId});
    if (rs->RecordCount() > 0) {
      type = rs->Field(QStringLiteral("Type")).IntegerValue();
      initial = Currency::fromDouble(rs->Field(QStringLiteral("InitialBalance")).DoubleValue());
    }
  }
  ensureCurrencySum(handle());
  // The passes of GetAccountBalance, summed per day once; each day's balance then adds the
  // days up to it, so the totals are those the day-bounded passes give.
  std::map<QString, Currency> byDay;
  const auto pass = [&](const QString& sql) {
    SQLStepSafe(sql, {accountId}, [&](sqlite3_stmt* st) {
      if (sqlite3_column_type(st, 0) == SQLITE_NULL) return;
      const QString day =
          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
      byDay[day] += Currency::fromCount(sqlite3_column_int64(st, 1)) -
                    Currency::fromCount(sqlite3_column_int64(st, 2));
    });
  };
  QString own = QStringLiteral(
      "SELECT DATE(TransactionDate), cw_currency_sum(Deposit), cw_currency_sum(Withdrawal)"
      " FROM Transactions WHERE AccountID = ?");
  if (type == kInvestment) own += kCashRule;
  pass(own + QStringLiteral(" GROUP BY 1"));
  pass(QStringLiteral(
      "SELECT DATE(TransactionDate), cw_currency_sum(Withdrawal, Rate),"
      " cw_currency_sum(Deposit, Rate) FROM Transactions WHERE CategoryID = ? GROUP BY 1"));
  pass(QStringLiteral(
      "SELECT DATE(t.TransactionDate), cw_currency_sum(s.Withdrawal, s.Rate),"
      " cw_currency_sum(s.Deposit, s.Rate) FROM Splits s JOIN Transactions t ON t.ID ="
      " s.TransactionID WHERE s.CategoryID = ? AND s.TransactionID IS NOT NULL GROUP BY 1"));
  QList<Currency> out;
  for (const QDate& day : days) {
    const QString bound = Platform::sqlDate(day);
    Currency total = initial;
    for (auto it = byDay.begin(); it != byDay.end() && it->first <= bound; ++it)
      total += it->second;
    Money money;
    money.LoadCurr(total).RoundCentsA();
    out.append(money.AsCurr());
  }
  return out;
}

CWDatabase::AccountBalances CWDatabase::GetAccountBalances(qint64 accountId, const QDate& asOf) {
  qint64 type = 0;
  Currency initial;
  {
    RecordSetPtr rs = SQLSelectSafe(
        QStringLiteral("SELECT Type, InitialBalance FROM Accounts WHERE ID = ?"), {accountId});
    if (rs->RecordCount() > 0) {
      type = rs->Field(QStringLiteral("Type")).IntegerValue();
      initial = Currency::fromDouble(rs->Field(QStringLiteral("InitialBalance")).DoubleValue());
    }
  }
  const auto [all, cleared] = accountMovements(*this, accountId, type, asOf);
  return {roundedToCents(all + initial), roundedToCents(cleared + initial)};
}

QHash<qint64, CWDatabase::AccountBalances> CWDatabase::GetEveryAccountBalance(const QDate& asOf,
                                                                              int connections) {
  const QCoreApplication* application = QCoreApplication::instance();
  std::unique_ptr<ParallelReads> reads;
  if (connections != 0 && application && QThread::currentThread() == application->thread()) {
    int wanted = connections;
    if (connections < 0) {
      const auto [low, high] = idSpan(*this, false, QStringLiteral("Transactions"));
      wanted = high - low + 1 < kLendFrom ? 0 : ParallelReads::threads(kMostConnections);
    }
    if (wanted > 0) reads = std::make_unique<ParallelReads>(*this, wanted);
    if (reads && reads->empty()) reads.reset();
  }

  Walk w;
  std::vector<AccountSums> sums;
  qint64 rows = 0;
  bool walked = false;
  if (reads) {
    // Every part reads the snapshot the lent connections share, the accounts included.
    try {
      CWDatabase& first = reads->at(0);
      w = readWalk(first, true, asOf);
      const auto [low, high] = idSpan(first, true, QStringLiteral("Transactions"));
      const auto [lineLow, lineHigh] = idSpan(first, true, QStringLiteral("Splits"));
      const std::vector<IdRange> ranges = idRanges(low, high, reads->size());
      const std::vector<IdRange> lineRanges = idRanges(lineLow, lineHigh, reads->size());
      std::vector<std::vector<AccountSums>> parts(size_t(reads->size()),
                                                  std::vector<AccountSums>(w.ids.size()));
      std::vector<qint64> partRows(size_t(reads->size()), 0);
      reads->run([&](int i, CWDatabase& c) {
        walkPart(c, true, w, ranges[size_t(i)], lineRanges[size_t(i)], parts[size_t(i)],
                 partRows[size_t(i)]);
      });
      sums.assign(w.ids.size(), {});
      for (size_t p = 0; p < parts.size(); ++p) {
        for (size_t k = 0; k < sums.size(); ++k) sums[k].add(parts[p][k]);
        rows += partRows[p];
      }
      walked = true;
    } catch (...) {
      // Read again on the main connection, which shows what fails there.
    }
    reads.reset();
  }
  if (!walked) {
    w = readWalk(*this, false, asOf);
    sums.assign(w.ids.size(), {});
    rows = 0;
    walkPart(*this, false, w, {}, {}, sums, rows);
  }

  QHash<qint64, AccountBalances> out;
  out.reserve(qsizetype(w.ids.size()));
  for (size_t k = 0; k < w.ids.size(); ++k) {
    const qint64 id = w.ids[k];
    if (!sums[k].exact()) {
      // Amounts this large may reach the type's end part-way, where the passes' own order
      // decides: they are read as the passes read them.
      out.insert(id, {GetAccountBalance(id, false, asOf), GetAccountBalance(id, true, asOf)});
      continue;
    }
    out.insert(id, {roundedToCents(sums[k].movement(false) + w.initials[k]),
                    roundedToCents(sums[k].movement(true) + w.initials[k])});
  }
  if (rows >= kRowsPerYield) Platform::yieldToBackground();
  return out;
}

Currency CWDatabase::GetPreviousBalance(qint64 accountId, const QDate& date, bool clearedOnly) {
  if (!date.isValid()) return {};
  RecordSetPtr rs =
      SQLSelectSafe(QStringLiteral("SELECT Type FROM Accounts WHERE ID = ?"), {accountId});
  const qint64 type = rs->RecordCount() > 0 ? rs->Field(QStringLiteral("Type")).IntegerValue() : 0;
  rs.reset();
  return accountMovement(*this, accountId, type, clearedOnly, DateBound::Before, date);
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
