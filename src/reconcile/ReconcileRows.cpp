#include "reconcile/ReconcileRows.h"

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
  auto rs =
      db.SQLSelect(QStringLiteral("SELECT ID FROM Accounts WHERE ParentCategoryID = ?"), {accountId});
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
                       Currency target, const std::vector<RegisterRow>& rows, qint64 decimals) {
  Figures f;
  f.target = target;
  f.cleared = db.GetAccountBalance(accountId, true, end);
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
