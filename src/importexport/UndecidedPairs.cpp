#include "importexport/UndecidedPairs.h"

#include <QSet>
#include <algorithm>

#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "platform/sqlite/RecordSet.h"

namespace ImportExport {

namespace {

bool hasTable(Data::CWDatabase& db) {
  return db
             .SQLSelectSafe(QStringLiteral("SELECT count(*) AS n FROM sqlite_master WHERE type = "
                                           "'table' AND name = 'ImportUndecidedPairs'"))
             ->Field(QStringLiteral("n"))
             .IntegerValue() > 0;
}

}  // namespace

void MarkUndecided(Data::CWDatabase& db, const UndecidedPairs& pairs) {
  if (pairs.newIds.isEmpty()) return;
  db.SQLExecuteSafe(QStringLiteral("CREATE TABLE IF NOT EXISTS ImportUndecidedPairs (ID INTEGER "
                                   "PRIMARY KEY, AccountID INTEGER NOT NULL, NewID INTEGER NOT "
                                   "NULL, ExistingID INTEGER NOT NULL, SplitID INTEGER)"),
                    false);
  const qsizetype n = std::min(pairs.newIds.size(), pairs.existingIds.size());
  for (qsizetype i = 0; i < n; ++i) {
    const QVariant split = pairs.splitIds && i < pairs.splitIds->size()
                               ? QVariant((*pairs.splitIds)[i])
                               : QVariant();  // binds NULL: the scan kept no split lines
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO ImportUndecidedPairs (AccountID, NewID, "
                                     "ExistingID, SplitID) VALUES (?, ?, ?, ?)"),
                      {pairs.accountId, pairs.newIds[i], pairs.existingIds[i], split}, false);
  }
}

QList<UndecidedPairs> ReadUndecided(Data::CWDatabase& db) {
  QList<UndecidedPairs> out;
  if (!hasTable(db)) return out;
  // The new row is always in the account it was imported into; one elsewhere is not it.
  auto rs = db.SQLSelectSafe(QStringLiteral(
      "SELECT p.AccountID, p.NewID, p.ExistingID, p.SplitID FROM ImportUndecidedPairs p WHERE "
      "EXISTS (SELECT 1 FROM Transactions t WHERE t.ID = p.NewID AND t.AccountID = p.AccountID) "
      "AND EXISTS (SELECT 1 FROM Transactions e WHERE e.ID = p.ExistingID) ORDER BY p.ID"));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const qint64 account = rs->Field(QStringLiteral("AccountID")).IntegerValue();
    auto it = std::find_if(out.begin(), out.end(),
                           [account](const UndecidedPairs& p) { return p.accountId == account; });
    if (it == out.end()) {
      out.append(UndecidedPairs{account, {}, {}, std::nullopt});
      it = out.end() - 1;
    }
    it->newIds << rs->Field(QStringLiteral("NewID")).IntegerValue();
    it->existingIds << rs->Field(QStringLiteral("ExistingID")).IntegerValue();
    auto split = rs->Field(QStringLiteral("SplitID"));
    if (!split.IsNull()) {
      if (!it->splitIds) it->splitIds = QList<qint64>(it->newIds.size() - 1, 0);
      it->splitIds->append(split.IntegerValue());
    } else if (it->splitIds) {
      it->splitIds->append(0);
    }
  }
  return out;
}

void ClearUndecided(Data::CWDatabase& db, qint64 accountId) {
  if (!hasTable(db)) return;
  db.SQLExecuteSafe(QStringLiteral("DELETE FROM ImportUndecidedPairs WHERE AccountID = ?"),
                    {accountId}, false);
}

void OfferUndecided(Data::CWDatabase& db, const ShowDuplicatePairs& show) {
  try {
    if (!hasTable(db)) return;
    const QList<UndecidedPairs> waiting = ReadUndecided(db);
    QSet<qint64> offered;
    for (const UndecidedPairs& p : waiting) offered.insert(p.accountId);
    QList<qint64> gone;
    for (auto rs = db.SQLSelectSafe(
             QStringLiteral("SELECT DISTINCT AccountID FROM ImportUndecidedPairs"));
         !rs->AfterLastRow(); rs->MoveNext())
      if (const qint64 a = rs->Field(QStringLiteral("AccountID")).IntegerValue();
          !offered.contains(a))
        gone << a;
    if (!gone.isEmpty()) {
      Data::Transaction clearing(db);
      for (const qint64 a : gone) ClearUndecided(db, a);
      clearing.commit();
    }
    if (!show) return;
    for (const UndecidedPairs& p : waiting) show(p.accountId, p.newIds, p.existingIds, p.splitIds);
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; the pairs stay for the next time.
  }
}

}  // namespace ImportExport
