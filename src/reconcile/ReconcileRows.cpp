#include "reconcile/ReconcileRows.h"

#include <QHash>
#include <algorithm>
#include <utility>
#include <vector>

#include "data/Balances.h"
#include "data/CWDatabase.h"
#include "data/Deletes.h"
#include "platform/services/Yield.h"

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

// The rows in the order the account's own reading gives them: its own and the transfers in by
// where the balance passes met their transactions (they walk the same indexes), the lines as
// read.
void walkedOrder(std::vector<RegisterRow>& rows, const Data::ClearedAndOpen& w) {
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
  // Each row's place looked up once, and the rows moved once: they are large, and most often
  // read in the order the passes met them already.
  std::vector<std::pair<int, int>> ranks(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) ranks[i] = rank(rows[i]);
  if (std::is_sorted(ranks.begin(), ranks.end())) return;
  std::vector<int> order(rows.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return ranks[size_t(a)] < ranks[size_t(b)]; });
  std::vector<RegisterRow> sorted;
  sorted.reserve(rows.size());
  for (const int i : order) sorted.push_back(std::move(rows[size_t(i)]));
  rows = std::move(sorted);
}

}  // namespace

Reconciliation LoadReconciliation(Data::CWDatabase& db, qint64 accountId, const QDate& start,
                                  const QDate& end, bool subaccounts) {
  Reconciliation out;
  if (subaccounts) {
    out.rows = LoadRows(db, accountId, start, end, true);
    return out;
  }
  // The balance and the transactions to list in one reading of the account's rows.
  const Data::ClearedAndOpen w = Data::ReadClearedAndOpen(db, accountId, end);
  out.cleared = w.cleared;
  const auto sorted = [](std::vector<qint64> ids) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
  };
  std::vector<qint64> ids = w.own;
  ids.insert(ids.end(), w.incoming.begin(), w.incoming.end());
  ids.insert(ids.end(), w.lines.begin(), w.lines.end());
  ids = sorted(std::move(ids));
  if (ids.empty()) return out;
  Register::BuildOptions o;
  o.accountId = accountId;
  o.startDate = start;
  o.endDate = end;
  o.hideReconciled = true;
  o.forReconcile = true;
  o.connections = 0;
  // The reading keeps its own conditions: the ids only spare it the reconciled rows.
  if (ids.size() <= kMostListedIds && ids.size() * kRowsWalkedPerId <= size_t(w.rows)) {
    o.txIds = std::move(ids);
    // The transfers and lines by their own transactions: not each one of the account's.
    o.incomingTxIds = sorted(w.incoming);
    o.lineTxIds = sorted(w.lines);
  }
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

QString FinishedShortText(const QString& account, const QString& endDate, bool reconciled,
                          int ticked) {
  const QString rows =
      ticked == 1 ? QStringLiteral("1 transaction") : QStringLiteral("%1 transactions").arg(ticked);
  if (reconciled)
    return ticked == 0
               ? QStringLiteral("%1: reconciled to %2; none marked.").arg(account, endDate)
               : QStringLiteral("%1: reconciled to %2; %3 marked.").arg(account, endDate, rows);
  return ticked == 0 ? QStringLiteral("%1: left for later; nothing reconciled.").arg(account)
                     : QStringLiteral("%1: left for later; %2 %3 cleared, none reconciled.")
                           .arg(account, QString::number(ticked),
                                ticked == 1 ? QStringLiteral("stays") : QStringLiteral("stay"));
}

}  // namespace Reconcile
