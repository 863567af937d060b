#include "data/TransactionAccounts.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "data/CWDatabase.h"
#include "platform/services/Host.h"

namespace Data {

namespace {

// Each (transaction, account) pair the transactions move, once; by the wrapper that reports a
// failure, or quietly (false) for a reading that may simply show less.
bool eachMoved(CWDatabase& db, const QList<qint64>& ids, bool report,
               const std::function<void(qint64, qint64)>& pair) {
  if (ids.isEmpty()) return true;
  // One statement over every id: a bulk writer's thousands of rows cost one read, not one each.
  // Joined to the ids and put together whole, the statement makes no temporary table: a save
  // asks it for each row, and building and freeing those cost more than the reading. The pairs
  // are made unique and ordered here instead.
  static const QString sql = QStringLiteral(
      "SELECT t.ID, t.AccountID FROM json_each(?1) j JOIN Transactions t ON t.ID = j.value "
      "WHERE t.AccountID > 0 "
      "UNION ALL SELECT t.ID, t.CategoryID FROM json_each(?1) j "
      "JOIN Transactions t ON t.ID = j.value JOIN Accounts a ON a.ID = t.CategoryID "
      "WHERE COALESCE(a.Type, 0) <> 10 "
      "UNION ALL SELECT s.TransactionID, s.CategoryID FROM json_each(?1) j "
      "JOIN Splits s ON s.TransactionID = j.value JOIN Accounts a ON a.ID = s.CategoryID "
      "WHERE COALESCE(a.Type, 0) <> 10");
  // A save asks of its one row: bound as the number itself, with no array to read.
  static const QString one = QStringLiteral(
      "SELECT ID, AccountID FROM Transactions WHERE ID = ?1 AND AccountID > 0 "
      "UNION ALL SELECT t.ID, t.CategoryID FROM Transactions t "
      "JOIN Accounts a ON a.ID = t.CategoryID WHERE t.ID = ?1 AND COALESCE(a.Type, 0) <> 10 "
      "UNION ALL SELECT s.TransactionID, s.CategoryID FROM Splits s "
      "JOIN Accounts a ON a.ID = s.CategoryID "
      "WHERE s.TransactionID = ?1 AND COALESCE(a.Type, 0) <> 10");
  std::vector<std::pair<qint64, qint64>> pairs;
  const auto row = [&](sqlite3_stmt* st) {
    pairs.emplace_back(sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1));
  };
  const bool single = ids.size() == 1;
  const QVariantList params = {single ? QVariant(ids.front()) : QVariant(IdArrayText(ids))};
  bool ok = true;
  if (report) {
    db.SQLStepSafe(single ? one : sql, params, row);
  } else {
    ok = db.SQLStep(single ? one : sql, params, row);
    db.clearError();
    if (!ok) return false;
  }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  for (const auto& [tx, account] : pairs) pair(tx, account);
  return true;
}

}  // namespace

QString IdArrayText(const qint64* ids, qsizetype count) {
  QString text;
  text.reserve(count * 8 + 2);
  text += u'[';
  for (qsizetype i = 0; i < count; ++i) {
    if (i) text += u',';
    text += QString::number(ids[i]);
  }
  text += u']';
  return text;
}

QString IdArrayText(const QList<qint64>& ids) { return IdArrayText(ids.constData(), ids.size()); }

QSet<qint64> AccountsMovedBy(CWDatabase& db, const QList<qint64>& transactionIds) {
  QSet<qint64> accounts;
  eachMoved(db, transactionIds, true, [&](qint64, qint64 account) { accounts.insert(account); });
  return accounts;
}

QHash<qint64, QList<qint64>> AccountsMovedByEach(CWDatabase& db,
                                                 const QList<qint64>& transactionIds) {
  QHash<qint64, QList<qint64>> each;
  eachMoved(db, transactionIds, true,
            [&](qint64 tx, qint64 account) { each[tx].append(account); });
  return each;
}

const QSet<qint64>& ImportMarkedAccounts(Platform::AppState& state, CWDatabase& db) {
  Platform::ImportedAccountMarks& marks = state.ImportMarks;
  // Another file's ids name other rows.
  if (marks.file != db.DatabaseFile()) marks = Platform::ImportedAccountMarks{db.DatabaseFile(), {}, {}, {}};
  const QList<qint64>& ids = state.ImportedTransactionIDs;

  const QSet<qint64> named(ids.cbegin(), ids.cend());
  for (auto it = marks.accountsOf.begin(); it != marks.accountsOf.end();) {
    if (named.contains(it.key())) {
      ++it;
      continue;
    }
    for (const qint64 account : *it)
      if (--marks.count[account] <= 0) {
        marks.count.remove(account);
        marks.marked.remove(account);
      }
    it = marks.accountsOf.erase(it);
  }
  QList<qint64> added;
  for (const qint64 id : named)
    if (!marks.accountsOf.contains(id)) added.append(id);
  if (!added.isEmpty()) {
    QHash<qint64, QList<qint64>> each;
    // A failed reading marks less and is tried again at the next answer.
    if (eachMoved(db, added, false,
                  [&](qint64 tx, qint64 account) { each[tx].append(account); })) {
      for (const qint64 id : added) {
        const QList<qint64> accounts = each.value(id);
        marks.accountsOf.insert(id, accounts);
        for (const qint64 account : accounts) {
          ++marks.count[account];
          marks.marked.insert(account);
        }
      }
    }
  }
  return marks.marked;
}

}  // namespace Data
