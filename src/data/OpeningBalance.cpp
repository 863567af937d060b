/*
 * Looks an account up in three places to tell whether it is in use, and fits an opening balance by
 * zeroing it, reading the balance that leaves and storing the difference, with no commit of its
 * own.
 */
#include "data/OpeningBalance.h"

#include "data/CWDatabase.h"

namespace Data {

bool AccountHasEntries(CWDatabase& db, qint64 accountId) {
  // The same id is also sought in the category columns, where transfers name an account.
  for (const char* sql : {"SELECT 1 FROM Transactions WHERE AccountID = ? LIMIT 1",
                          "SELECT 1 FROM Transactions WHERE CategoryId = ? LIMIT 1",
                          "SELECT 1 FROM Splits WHERE CategoryID = ? LIMIT 1"}) {
    bool any = false;
    if (!db.SQLStep(QString::fromLatin1(sql), {accountId}, [&](sqlite3_stmt*) { any = true; }))
      return true;
    if (any) return true;
  }
  return false;
}

OpeningBalanceChange SetOpeningBalanceToMatch(CWDatabase& db, qint64 accountId,
                                              Platform::Currency closing) {
  using Platform::Currency;
  OpeningBalanceChange change;
  // Taken first, since the next write overwrites it.
  change.before = db.GetAccountStart(accountId).initial;
  const QString write = QStringLiteral("UPDATE Accounts SET InitialBalance = ? WHERE ID = ?");
  db.SQLExecuteSafe(write, {0.0, accountId}, CommitFlag::No);
  // The rows' own sum, with nothing to open with.
  const Currency rows = db.GetAccountBalance(accountId, false);
  // Closing 100 with rows summing to 130 stores -30; when both are equal, the zero already written
  // stands.
  if (rows != closing) {
    change.after = Currency::saturatingSub(closing, rows);
    db.SQLExecuteSafe(write, {change.after.toDouble(), accountId}, CommitFlag::No);
  }
  return change;
}

}  // namespace Data
