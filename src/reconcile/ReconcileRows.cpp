#include "reconcile/ReconcileRows.h"

#include <sqlite3.h>

#include <QHash>
#include <algorithm>
#include <cstring>

#include "data/AccountTypes.h"
#include "data/Balances.h"
#include "data/CWDatabase.h"
#include "data/Deletes.h"
#include "platform/services/Yield.h"
#include "platform/sqlite/SqlValues.h"

namespace Reconcile {

using Register::RowKind;

qint64 SideAccount(const RegisterRow& row, qint64 accountId) {
  // Own rows are recorded in the account listed (the reconciled one or a sub-account); rows
  // that come from other accounts are seen from the reconciled one.
  return row.kind == RowKind::Own ? row.accountId : accountId;
}

QString RowKey(const RegisterRow& row, qint64 accountId) {
  return row.rowTagText() + QLatin1Char('@') + QString::number(SideAccount(row, accountId));
}

QList<qint64> DirectSubAccounts(Data::CWDatabase& db, qint64 accountId) {
  QList<qint64> out;
  auto rs = db.SQLSelect(QStringLiteral("SELECT ID FROM Accounts WHERE ParentCategoryID = ?"),
                         {accountId});
  if (!rs) return out;
  for (; !rs->AfterLastRow(); rs->MoveNext()) out.append(rs->IdxField(1).IntegerValue());
  return out;
}

std::vector<RegisterRow> LoadRows(Data::CWDatabase& db, qint64 accountId, const QDate& start,
                                  const QDate& end, bool subaccounts, qint64 txId) {
  Register::BuildOptions o;
  o.accountId = accountId;
  o.txId = txId;
  o.startDate = start;
  o.endDate = end;
  o.hideReconciled = true;
  o.forReconcile = true;
  o.connections = 0;
  std::vector<RegisterRow> rows = Register::BuildRegisterRows(db, o);
  if (!subaccounts) return rows;
  for (const qint64 sub : DirectSubAccounts(db, accountId)) {
    // Read as a group of accounts, so each row carries its account's name; only the
    // sub-account's own transactions are listed, not those of its own sub-accounts.
    Register::BuildOptions s = o;
    s.accountId = sub;
    s.includeSubAccounts = true;
    for (RegisterRow& r : Register::BuildRegisterRows(db, s))
      if (r.kind == RowKind::Own && r.accountId == sub) rows.push_back(std::move(r));
    Platform::yieldToBackground();
  }
  return rows;
}

namespace {

// The transactions to list are read by their ids while those are few beside the rows walked
// (each id is a statement's value to parse, five times over, where the account's condition steps
// a row) and well within a statement's values; else by the account's condition.
constexpr size_t kRowsWalkedPerId = 8;
constexpr size_t kMostListedIds = 20000;

// A walk of this many rows yields once afterwards.
constexpr size_t kRowsPerYield = 200;

// Whether a stored date is on or before `end`, as the balance passes test it (DATE(date) <= end,
// the end as "yyyy-mm-dd" text). A plain "yyyy-mm-dd", with "hh:mm:ss" or without, of a day that
// exists is its own first ten characters to DATE(); anything else is asked of SQLite.
class OnOrBefore {
 public:
  OnOrBefore(Data::CWDatabase& db, const QDate& end)
      : mDb(db), mBounded(end.isValid()), mEnd(Platform::sqlDate(end).toUtf8()) {}
  ~OnOrBefore() { sqlite3_finalize(mAsk); }
  OnOrBefore(const OnOrBefore&) = delete;
  OnOrBefore& operator=(const OnOrBefore&) = delete;

  bool bounded() const { return mBounded; }
  // False for a date SQLite could not be asked about (`failed` then says so).
  bool operator()(sqlite3_value* date) {
    if (!mBounded) return true;
    if (sqlite3_value_type(date) == SQLITE_NULL) return false;
    if (sqlite3_value_type(date) == SQLITE_TEXT && mEnd.size() == 10) {
      const auto* c = reinterpret_cast<const char*>(sqlite3_value_text(date));
      if (plainDay(c, sqlite3_value_bytes(date))) return std::memcmp(c, mEnd.constData(), 10) <= 0;
    }
    return ask(date);
  }
  bool failed = false;

 private:
  static bool digits(const char* c, int from, int to) {
    for (int i = from; i < to; ++i)
      if (c[i] < '0' || c[i] > '9') return false;
    return true;
  }
  static int number(const char* c, int from, int to) {
    int n = 0;
    for (int i = from; i < to; ++i) n = n * 10 + (c[i] - '0');
    return n;
  }
  static bool plainDay(const char* c, int n) {
    if (!c || (n != 10 && n != 19)) return false;
    if (!digits(c, 0, 4) || c[4] != '-' || !digits(c, 5, 7) || c[7] != '-' || !digits(c, 8, 10))
      return false;
    const int year = number(c, 0, 4);
    if (year < 1 || !QDate::isValid(year, number(c, 5, 7), number(c, 8, 10))) return false;
    if (n == 10) return true;
    // A time of day within the day: 24:00 and beyond would move it to the next.
    return c[10] == ' ' && digits(c, 11, 13) && c[13] == ':' && digits(c, 14, 16) && c[16] == ':' &&
           digits(c, 17, 19) && number(c, 11, 13) < 24 && number(c, 14, 16) < 60 &&
           number(c, 17, 19) < 60;
  }
  bool ask(sqlite3_value* date) {
    if (!mAsk && sqlite3_prepare_v2(mDb.handle(), "SELECT DATE(?1) <= ?2", -1, &mAsk, nullptr) !=
                     SQLITE_OK) {
      failed = true;
      return false;
    }
    sqlite3_bind_value(mAsk, 1, date);
    sqlite3_bind_text(mAsk, 2, mEnd.constData(), int(mEnd.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(mAsk);
    const bool on = rc == SQLITE_ROW && sqlite3_column_int(mAsk, 0) != 0;
    if (rc != SQLITE_ROW) failed = true;
    sqlite3_reset(mAsk);
    sqlite3_clear_bindings(mAsk);
    return on;
  }

  Data::CWDatabase& mDb;
  bool mBounded;
  QByteArray mEnd;
  sqlite3_stmt* mAsk = nullptr;
};

// A status as the passes and the reading test it: cleared when COALESCE(CAST(s AS INTEGER), 0)
// <> 0, listed (not reconciled) when IFNULL(s, 0) != 2. A status stored as anything but a whole
// number or NULL is asked of SQLite.
class StatusTests {
 public:
  explicit StatusTests(Data::CWDatabase& db) : mDb(db) {}
  ~StatusTests() { sqlite3_finalize(mAsk); }
  StatusTests(const StatusTests&) = delete;
  StatusTests& operator=(const StatusTests&) = delete;

  void test(sqlite3_value* status, bool& cleared, bool& listed) {
    switch (sqlite3_value_type(status)) {
      case SQLITE_NULL:
        cleared = false;
        listed = true;
        return;
      case SQLITE_INTEGER: {
        const qint64 s = sqlite3_value_int64(status);
        cleared = s != 0;
        listed = s != 2;
        return;
      }
      default:
        break;
    }
    cleared = false;
    listed = true;
    if (!mAsk &&
        sqlite3_prepare_v2(mDb.handle(),
                           "SELECT COALESCE(CAST(?1 AS INTEGER), 0) <> 0, IFNULL(?1, 0) != 2", -1,
                           &mAsk, nullptr) != SQLITE_OK) {
      failed = true;
      return;
    }
    sqlite3_bind_value(mAsk, 1, status);
    if (sqlite3_step(mAsk) == SQLITE_ROW) {
      cleared = sqlite3_column_int(mAsk, 0) != 0;
      listed = sqlite3_column_int(mAsk, 1) != 0;
    } else {
      failed = true;
    }
    sqlite3_reset(mAsk);
    sqlite3_clear_bindings(mAsk);
  }
  bool failed = false;

 private:
  Data::CWDatabase& mDb;
  sqlite3_stmt* mAsk = nullptr;
};

bool has(sqlite3_value* v) { return sqlite3_value_type(v) != SQLITE_NULL; }
double amount(sqlite3_value* v) { return has(v) ? sqlite3_value_double(v) : 0.0; }

// What one walk of the account's rows finds: the balance passes' sums over its rows cleared by
// `end`, and the transactions with a row not reconciled on the account's side, in the order the
// rows were met (own, then transfers in, then split lines).
struct Walk {
  Data::PassColumns<Data::ExactColumn> sums;
  bool tested = true;  // false: some date or status could not be tested
  std::vector<qint64> own, incoming, lines;
  size_t walked = 0;  // the rows of the three passes
};

// The three passes' rows, with the passes' own conditions: every row filed to the account, a
// line only with its transaction, dated by it when the balance has a bound.
Walk walkAccount(Data::CWDatabase& db, qint64 accountId, const QDate& end) {
  Walk w;
  OnOrBefore dated(db, end);
  StatusTests statuses(db);
  bool cleared = false, listed = false;
  db.SQLStepSafe(QStringLiteral("SELECT ID, TransactionDate, Withdrawal, Deposit, Status FROM "
                                "Transactions WHERE AccountID = ?"),
                 {accountId}, [&](sqlite3_stmt* st) {
                   ++w.walked;
                   statuses.test(sqlite3_column_value(st, 4), cleared, listed);
                   if (cleared && dated(sqlite3_column_value(st, 1))) {
                     sqlite3_value* wd = sqlite3_column_value(st, 2);
                     sqlite3_value* dp = sqlite3_column_value(st, 3);
                     w.sums.addOwn(has(wd), amount(wd), has(dp), amount(dp), true);
                   }
                   if (listed) w.own.push_back(sqlite3_column_int64(st, 0));
                 });
  db.SQLStepSafe(QStringLiteral("SELECT ID, TransactionDate, Withdrawal, Deposit, Rate, Status2 "
                                "FROM Transactions WHERE CategoryID = ?"),
                 {accountId}, [&](sqlite3_stmt* st) {
                   ++w.walked;
                   statuses.test(sqlite3_column_value(st, 5), cleared, listed);
                   if (cleared && dated(sqlite3_column_value(st, 1))) {
                     sqlite3_value* wd = sqlite3_column_value(st, 2);
                     sqlite3_value* dp = sqlite3_column_value(st, 3);
                     sqlite3_value* rate = sqlite3_column_value(st, 4);
                     w.sums.addIncoming(has(wd), amount(wd), has(dp), amount(dp),
                                        has(rate) ? sqlite3_value_double(rate) : 1.0, true);
                   }
                   if (listed) w.incoming.push_back(sqlite3_column_int64(st, 0));
                 });
  db.SQLStepSafe(
      QStringLiteral("SELECT S.TransactionID, T.ID IS NOT NULL, T.TransactionDate, S.Withdrawal, "
                     "S.Deposit, S.Rate, S.Status FROM Splits S LEFT JOIN Transactions T ON "
                     "T.ID = S.TransactionID WHERE S.CategoryID = ? AND S.TransactionID IS NOT "
                     "NULL ORDER BY S.ID"),
      {accountId}, [&](sqlite3_stmt* st) {
        ++w.walked;
        statuses.test(sqlite3_column_value(st, 6), cleared, listed);
        const bool parent = sqlite3_column_int(st, 1) != 0;
        // Without a bound the pass reads the lines alone, those whose transaction is missing too.
        if (cleared && (dated.bounded() ? parent && dated(sqlite3_column_value(st, 2)) : true)) {
          sqlite3_value* wd = sqlite3_column_value(st, 3);
          sqlite3_value* dp = sqlite3_column_value(st, 4);
          sqlite3_value* rate = sqlite3_column_value(st, 5);
          w.sums.addLine(has(wd), amount(wd), has(dp), amount(dp),
                         has(rate) ? sqlite3_value_double(rate) : 1.0, true);
        }
        if (parent && listed) w.lines.push_back(sqlite3_column_int64(st, 0));
      });
  w.tested = !dated.failed && !statuses.failed;
  // As the passes do after a long read: a short one lets nothing else run meanwhile.
  if (w.walked >= kRowsPerYield) Platform::yieldToBackground();
  return w;
}

// The rows in the order the account's own reading gives them: its own and the transfers in by
// where the walk met their transactions (the same index walks), the lines as read.
void walkedOrder(std::vector<RegisterRow>& rows, const Walk& w) {
  const auto place = [](const std::vector<qint64>& ids) {
    QHash<qint64, int> at;
    at.reserve(qsizetype(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i) at.insert(ids[i], int(i));
    return at;
  };
  const QHash<qint64, int> own = place(w.own), incoming = place(w.incoming);
  const auto rank = [&](const RegisterRow& r) {
    if (r.kind == RowKind::Own) return std::pair{0, own.value(r.transactionId)};
    if (r.kind == RowKind::Incoming) return std::pair{1, incoming.value(r.transactionId)};
    return std::pair{2, 0};
  };
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const RegisterRow& a, const RegisterRow& b) { return rank(a) < rank(b); });
}

}  // namespace

Reconciliation LoadReconciliation(Data::CWDatabase& db, qint64 accountId, const QDate& start,
                                  const QDate& end, bool subaccounts) {
  Reconciliation out;
  if (subaccounts) {
    out.rows = LoadRows(db, accountId, start, end, true);
    return out;
  }
  const Data::CWDatabase::AccountStart account = db.GetAccountStart(accountId);
  const Walk w = walkAccount(db, accountId, end);
  Data::BalanceSums sums;
  // An investment account's balance counts only the rows that move its cash: the passes' to read.
  if (account.type != Data::kInvestment && w.tested) {
    sums.join({&w.sums});
    out.cleared = sums.balance(account.initial, true);
  } else {
    out.cleared = db.GetAccountBalance(accountId, true, end);
  }
  std::vector<qint64> ids = w.own;
  ids.insert(ids.end(), w.incoming.begin(), w.incoming.end());
  ids.insert(ids.end(), w.lines.begin(), w.lines.end());
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  if (ids.empty()) return out;
  Register::BuildOptions o;
  o.accountId = accountId;
  o.startDate = start;
  o.endDate = end;
  o.hideReconciled = true;
  o.forReconcile = true;
  o.connections = 0;
  // The reading keeps its own conditions: the ids only spare it the reconciled rows.
  if (ids.size() <= kMostListedIds && ids.size() * kRowsWalkedPerId <= w.walked)
    o.txIds = std::move(ids);
  out.rows = Register::BuildRegisterRows(db, o);
  walkedOrder(out.rows, w);
  return out;
}

Currency RoundToDecimals(Currency amount, qint64 decimals) {
  if (decimals >= 4) return amount;
  qint64 unit = 1;
  for (qint64 d = decimals < 0 ? 0 : decimals; d < 4; ++d) unit *= 10;
  const qint64 c = amount.count();
  const qint64 whole = c / unit;
  const qint64 rest = c % unit;
  qint64 rounded = whole;
  if (rest * 2 >= unit) ++rounded;
  if (rest * 2 <= -unit) --rounded;
  return Currency::fromCount(rounded * unit);
}

Figures ComputeFigures(Data::CWDatabase& db, qint64 accountId, const QDate& end, bool subaccounts,
                       Currency target, const std::vector<RegisterRow>& rows, qint64 decimals,
                       std::optional<Currency> cleared) {
  Figures f;
  f.target = target;
  f.cleared = cleared && !subaccounts ? *cleared : db.GetAccountBalance(accountId, true, end);
  // Every sub-account whose rows are listed, closed ones too: a statement that holds their
  // entries could otherwise never reach a difference of 0.
  if (subaccounts)
    for (const qint64 sub : DirectSubAccounts(db, accountId))
      f.cleared += db.GetAccountBalance(sub, true, end);
  f.difference = RoundToDecimals(f.target, decimals) - RoundToDecimals(f.cleared, decimals);
  for (const RegisterRow& r : rows) {
    if (r.status != 1) continue;
    if (r.hasWithdrawal) f.withdrawals -= RoundToDecimals(r.withdrawal, r.decimals);
    if (r.hasDeposit) f.deposits += RoundToDecimals(r.deposit, r.decimals);
  }
  return f;
}

QSet<qint64> MarkTickedReconciled(Data::CWDatabase& db, qint64 accountId,
                                  const std::vector<RegisterRow>& rows) {
  QSet<qint64> touched;
  Data::Transaction transaction(db);
  for (const RegisterRow& r : rows) {
    if (r.status != 1) continue;
    const qint64 side = SideAccount(r, accountId);
    db.SetTransactionStatus(r.rowTagText(), side, Data::CWDatabase::kStatusReconciled);
    touched.insert(side);
    Platform::yieldToBackground();
  }
  transaction.commit();
  return touched;
}

int TickedRows(const std::vector<RegisterRow>& rows) {
  int n = 0;
  for (const RegisterRow& r : rows)
    if (r.status == 1) ++n;
  return n;
}

QString FinishedText(const QString& account, const QString& endDate, bool reconciled, int ticked) {
  const QString rows =
      ticked == 1 ? QStringLiteral("1 transaction") : QStringLiteral("%1 transactions").arg(ticked);
  if (reconciled)
    return ticked == 0
               ? QStringLiteral(
                     "%1: the statement to %2 is reconciled; no transaction was "
                     "marked reconciled.")
                     .arg(account, endDate)
               : QStringLiteral("%1: the statement to %2 is reconciled; %3 marked reconciled.")
                     .arg(account, endDate, rows);
  return ticked == 0
             ? QStringLiteral("%1: the reconciliation is left for later; nothing was reconciled.")
                   .arg(account)
             : QStringLiteral(
                   "%1: the reconciliation is left for later; %2 %3 cleared, none "
                   "was reconciled.")
                   .arg(account, rows,
                        ticked == 1 ? QStringLiteral("stays") : QStringLiteral("stay"));
}

}  // namespace Reconcile
