#include "data/AccountRows.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/TransactionAccounts.h"
#include "platform/sqlite/StoredDays.h"

namespace Data {

QString AccountRow::text(sqlite3_value* v) {
  if (!v || sqlite3_value_type(v) == SQLITE_NULL) return {};
  const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return QString::fromUtf8(chars, sqlite3_value_bytes(v));
}

namespace AccountRows {

namespace {

// The own rows' columns, in this order; the line count follows when asked, then the cash rule
// when it applies.
enum Own {
  kId,
  kAccount,
  kDate,
  kNumber,
  kPayee,
  kCategory,
  kWithdrawal,
  kDeposit,
  kMemo,
  kStatus,
  kInvest,
  kSecurity,
  kAction,
  kQuantity,
  kPrice,
  kOwnColumns
};
enum Incoming {
  kInId,
  kInAccount,
  kInDate,
  kInNumber,
  kInPayee,
  kInW,
  kInD,
  kInMemo,
  kInStatus,
  kInRate
};
enum Line {
  kLine,
  kLineW,
  kLineD,
  kLineMemo,
  kLineRate,
  kLineStatus,
  kParent,
  kParentAccount,
  kParentDate,
  kParentNumber,
  kParentPayee
};

// A condition on the status of the viewed side; a NULL status is uncleared.
QString statusFilter(const QString& column, const AccountRowsQuery& q) {
  switch (q.statuses) {
    case AccountRowsQuery::Statuses::Uncleared:
      return QStringLiteral(" AND ") + UnclearedSql(column);
    case AccountRowsQuery::Statuses::NoReconciled:
      return QStringLiteral(" AND ") + NotReconciledSql(column);
    case AccountRowsQuery::Statuses::All:
      break;
  }
  return {};
}

// The day bounds as DATE() tests them, DATE() spared for the dates the program writes.
QString dateFilter(const AccountRowsQuery& q, QVariantList& params, const QString& column) {
  QString sql;
  if (q.start.isValid()) {
    // The first size's measure bounds by the stored day, which the index answers.
    sql += q.startAsStored
               ? QStringLiteral(" AND %1 >= ?").arg(column)
               : QStringLiteral(" AND ") +
                     Platform::dayTest(column, ">=", q.start.toString(Qt::ISODate), params);
    if (q.startAsStored) params << q.start.toString(Qt::ISODate);
  }
  if (q.end.isValid())
    sql += QStringLiteral(" AND ") +
           Platform::dayTest(column, "<=", q.end.toString(Qt::ISODate), params);
  return sql;
}

// The period and status conditions of a read over one table as one term. Apart, a date
// column the index holds is tested before the row's status is read, so DATE() runs for every
// row the status leaves out: most of an account's, once it is reconciled.
QString periodAndStatus(const AccountRowsQuery& q, QVariantList& params, const QString& dateColumn,
                        const QString& statusColumn) {
  const QString dates = dateFilter(q, params, dateColumn);
  const QString status = statusFilter(statusColumn, q);
  if (dates.isEmpty() || status.isEmpty()) return dates + status;
  const QLatin1String conjunction(" AND ");
  return QStringLiteral(" AND CASE WHEN %1 THEN %2 ELSE 0 END")
      .arg(status.mid(conjunction.size()), dates.mid(conjunction.size()));
}

// The stepped row's columns, each value asked of the statement once: every statement call takes
// the connection's lock, a value's own readers do not.
struct Values {
  sqlite3_stmt* st;
  sqlite3_value* at(int c) const { return sqlite3_column_value(st, c); }
  static bool has(sqlite3_value* v) { return sqlite3_value_type(v) != SQLITE_NULL; }
  qint64 integer(int c) const { return sqlite3_value_int64(at(c)); }
  double real(int c) const { return sqlite3_value_double(at(c)); }
  // An amount: whether the row has it, and its value (0 for none).
  bool amount(int c, double& value) const {
    sqlite3_value* v = at(c);
    if (!has(v)) return false;
    value = sqlite3_value_double(v);
    return true;
  }
  // A rate; none reads as 1.
  double rate(int c) const {
    sqlite3_value* v = at(c);
    return has(v) ? sqlite3_value_double(v) : 1.0;
  }
};

// The row's amounts and status.
void amounts(AccountRow& row, const Values& t, int withdrawal, int deposit, int status) {
  row.hasWithdrawal = t.amount(withdrawal, row.withdrawal);
  row.hasDeposit = t.amount(deposit, row.deposit);
  sqlite3_value* v = t.at(status);
  row.status = sqlite3_value_int64(v);
  // As IFNULL(status, 0) != 2 tests it: a text or a fraction read as 2 is no reconciled mark.
  const int type = sqlite3_value_type(v);
  row.reconciled =
      (type == SQLITE_INTEGER || type == SQLITE_FLOAT) && sqlite3_value_double(v) == 2.0;
}

// " AND <column> ..." for the transactions of `ids` (none when it is empty).
QString idsTest(const std::vector<qint64>& ids, const QString& column, QVariantList& params) {
  if (ids.empty()) return QStringLiteral(" AND 0");
  // Transactions recorded together have consecutive ids: one range is one statement that is
  // prepared once, not a list of thousands of values parsed for each read.
  if (ids.size() > 1 && std::adjacent_find(ids.begin(), ids.end(), [](qint64 a, qint64 b) {
                          return b != a + 1;
                        }) == ids.end()) {
    params << ids.front() << ids.back();
    return QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(column);
  }
  // A few ids are values of their own; more are one array, so the statement's text stays the
  // same whatever their number: it is prepared once, and no thousands of marks are parsed.
  constexpr size_t kMostMarks = 16;
  if (ids.size() > kMostMarks) {
    params << IdArrayText(ids.data(), qsizetype(ids.size()));
    return QStringLiteral(" AND %1 IN (SELECT value FROM json_each(?))").arg(column);
  }
  for (const qint64 id : ids) params << id;
  return QStringLiteral(" AND %1 IN (%2)")
      .arg(column, QStringList(qsizetype(ids.size()), QStringLiteral("?")).join(u','));
}

// transactions() for the transfers in or the lines, kept to `kind` when the caller knows them.
QString transactionsOf(const AccountRowsQuery& q, const std::optional<std::vector<qint64>>& kind,
                       const QString& column, QVariantList& params) {
  if (q.txId == -1 && !q.txIds.empty() && kind) return idsTest(*kind, column, params);
  return transactions(q, column, params);
}

}  // namespace

QString transactions(const AccountRowsQuery& q, const QString& column, QVariantList& params) {
  if (q.txId == -1 && q.txIds.empty()) return QString();
  if (q.txId != -1) {
    params << q.txId;
    return QStringLiteral(" AND %1 = ?").arg(column);
  }
  return idsTest(q.txIds, column, params);
}

std::vector<qint64> InvestmentAccounts(const ReadConnection& c) {
  std::vector<qint64> out;
  c.step(QStringLiteral("SELECT ID FROM Accounts WHERE COALESCE(CAST(Type AS INTEGER), 0) = ?"),
         {qint64(kInvestment)},
         [&](sqlite3_stmt* st) { out.push_back(sqlite3_column_int64(st, 0)); });
  return out;
}

QString accounts(const AccountRowsQuery& q, QVariantList& params) {
  // Given transactions are looked up by their ids, not searched for among the accounts'.
  if (q.accountId == 0)
    return (q.txIds.empty() ? QString() : QStringLiteral("+")) +
           QStringLiteral("AccountID IN (SELECT ID FROM Accounts WHERE " CW_NOT_CATEGORY
                          " AND (Closed IS NULL OR Closed = 0))");
  if (q.includeSubAccounts) {
    params << q.accountId << q.accountId;
    return QStringLiteral(
        "(AccountID = ? OR AccountID IN (SELECT ID FROM Accounts WHERE ParentCategoryID = ?))");
  }
  params << q.accountId;
  return q.txIds.empty() ? QStringLiteral("AccountID = ?") : QStringLiteral("+AccountID = ?");
}

QString filters(const AccountRowsQuery& q, QVariantList& params) {
  QString where =
      periodAndStatus(q, params, QStringLiteral("TransactionDate"), QStringLiteral("Status"));
  return where + transactions(q, QStringLiteral("ID"), params);
}

QString ownSelect(const AccountRowsQuery& q) {
  QString columns =
      q.figuresOnly
          ? QStringLiteral(
                "ID, NULL, NULL, NULL, NULL, CategoryID, Withdrawal, Deposit, NULL, "
                "Status, 0, NULL, NULL, NULL, NULL")
          : QStringLiteral(
                "ID, AccountID, TransactionDate, Number, PayeeID, CategoryID, Withdrawal, "
                "Deposit, Memo, Status, InvestmentTransaction, InvestmentID, InvestmentAction, "
                "InvestmentQuantity, InvestmentPrice");
  if (q.splitCounts)
    columns += QStringLiteral(
        ", CASE WHEN CategoryID IS NULL THEN (SELECT COUNT(ID) FROM Splits WHERE "
        "Splits.TransactionID = Transactions.ID) ELSE 0 END");
  // One account of a type known reads its rule as the balance passes read it; any other read
  // judges each row by the type of its own account.
  if (q.cashRule())
    columns += QStringLiteral(", ") +
               (!q.severalAccounts() && q.accountType == kInvestment
                    ? InvestmentCashSql()
                    : AccountCashSql(q.investmentAccounts ? &*q.investmentAccounts : nullptr));
  return QStringLiteral("SELECT %1 FROM Transactions WHERE ").arg(columns);
}

Statement own(const AccountRowsQuery& q, const IdRange& range, bool walkTable) {
  Statement s;
  QString account = accounts(q, s.params);
  if (walkTable && !account.startsWith(u'+')) account.prepend(u'+');
  // Each part's values in the order of its marks.
  const QString where = filters(q, s.params);
  s.sql = ownSelect(q) + account + where + range.sql(QStringLiteral("ID"), s.params);
  return s;
}

Statement incoming(const AccountRowsQuery& q) {
  Statement s;
  s.params = {q.accountId};
  s.sql = q.figuresOnly
              ? QStringLiteral(
                    "SELECT ID, NULL, NULL, NULL, NULL, Withdrawal, Deposit, NULL, "
                    "Status2, Rate FROM Transactions WHERE CategoryID = ?")
              : QStringLiteral(
                    "SELECT ID, AccountID, TransactionDate, Number, PayeeID, Withdrawal, "
                    "Deposit, Memo, Status2, Rate FROM Transactions WHERE CategoryID = ?");
  s.sql +=
      periodAndStatus(q, s.params, QStringLiteral("TransactionDate"), QStringLiteral("Status2"));
  s.sql += transactionsOf(q, q.incomingTxIds, QStringLiteral("ID"), s.params);
  return s;
}

Statement lines(const AccountRowsQuery& q) {
  Statement s;
  s.params = {q.accountId};
  // Given transactions' lines are looked up by their transactions, not searched for among the
  // account's.
  s.sql = QStringLiteral(
              "SELECT S.ID, S.Withdrawal, S.Deposit, %1, S.Rate, S.Status, T.ID, %2 FROM "
              "Splits S LEFT JOIN Transactions T ON T.ID = S.TransactionID WHERE %3S.CategoryID "
              "= ? AND S.TransactionID IS NOT NULL")
              .arg(q.figuresOnly ? QStringLiteral("NULL") : QStringLiteral("S.Memo"),
                   q.figuresOnly ? QStringLiteral("NULL, NULL, NULL, NULL")
                                 : QStringLiteral("T.AccountID, T.TransactionDate, T.Number, "
                                                  "T.PayeeID"),
                   q.txIds.empty() ? QString() : QStringLiteral("+"));
  s.sql += dateFilter(q, s.params, QStringLiteral("T.TransactionDate"));
  s.sql += transactionsOf(q, q.lineTxIds, QStringLiteral("S.TransactionID"), s.params);
  s.sql += statusFilter(QStringLiteral("S.Status"), q);
  s.sql += QStringLiteral(" ORDER BY S.ID");
  return s;
}

std::vector<OwnerTag> tags(const ReadConnection& c, TagOwner owner, const QString& where,
                           const QVariantList& params, TagOrder order) {
  const QString column =
      owner == TagOwner::Transaction ? QStringLiteral("TransactionID") : QStringLiteral("SplitID");
  const bool table = order == TagOrder::Table;
  std::vector<OwnerTag> out;
  c.step(QStringLiteral("SELECT %1, TagID FROM TransactionTags WHERE %1 IS NOT NULL%2 ORDER BY %3")
             .arg(column, where, table ? QStringLiteral("ID") : column + QStringLiteral(", ID")),
         params, [&](sqlite3_stmt* st) {
           out.push_back({sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1)});
         });
  if (table)
    std::stable_sort(out.begin(), out.end(),
                     [](const OwnerTag& a, const OwnerTag& b) { return a.owner < b.owner; });
  return out;
}

QString lineTagsOf(qint64 accountId, QVariantList& params) {
  params << accountId;
  return QStringLiteral(" AND SplitID IN (SELECT ID FROM Splits WHERE CategoryID = ?)");
}

AccountRow ownRow(sqlite3_stmt* st, const AccountRowsQuery& q) {
  const Values t{st};
  AccountRow row;
  row.kind = AccountRow::Kind::Own;
  row.transactionId = t.integer(kId);
  sqlite3_value* category = t.at(kCategory);
  row.hasCategory = Values::has(category);
  if (row.hasCategory) row.categoryId = sqlite3_value_int64(category);
  amounts(row, t, kWithdrawal, kDeposit, kStatus);
  if (!q.figuresOnly) {
    row.accountId = t.integer(kAccount);
    row.date = t.at(kDate);
    row.number = t.at(kNumber);
    row.payeeId = t.integer(kPayee);
    row.memo = t.at(kMemo);
    row.investment = t.integer(kInvest) != 0;
  }
  if (row.investment) {
    row.security = t.integer(kSecurity);
    row.action = t.integer(kAction);
    row.quantity = t.real(kQuantity);
    row.price = t.real(kPrice);
  }
  int next = kOwnColumns;
  if (q.splitCounts) row.splitCount = int(t.integer(next++));
  if (q.cashRule()) row.movesCash = t.integer(next) != 0;
  return row;
}

AccountRow incomingRow(sqlite3_stmt* st, bool figuresOnly) {
  const Values t{st};
  AccountRow row;
  row.kind = AccountRow::Kind::Incoming;
  row.transactionId = t.integer(kInId);
  amounts(row, t, kInW, kInD, kInStatus);
  row.rate = t.rate(kInRate);
  if (figuresOnly) return row;
  row.accountId = t.integer(kInAccount);
  row.date = t.at(kInDate);
  row.number = t.at(kInNumber);
  row.payeeId = t.integer(kInPayee);
  row.memo = t.at(kInMemo);
  return row;
}

AccountRow lineRow(sqlite3_stmt* st, bool figuresOnly) {
  const Values t{st};
  AccountRow row;
  row.kind = AccountRow::Kind::Line;
  row.lineId = t.integer(kLine);
  amounts(row, t, kLineW, kLineD, kLineStatus);
  row.rate = t.rate(kLineRate);
  sqlite3_value* parent = t.at(kParent);
  row.hasTransaction = Values::has(parent);
  if (!row.hasTransaction) return row;
  row.transactionId = sqlite3_value_int64(parent);
  if (figuresOnly) return row;
  row.accountId = t.integer(kParentAccount);
  row.date = t.at(kParentDate);
  row.number = t.at(kParentNumber);
  row.payeeId = t.integer(kParentPayee);
  row.memo = t.at(kLineMemo);
  return row;
}

}  // namespace AccountRows

}  // namespace Data
