/*
 * Keeps an import's possible duplicate pairs in the table ImportUndecidedPairs until they are
 * answered. MarkUndecided writes them, ReadUndecided returns the ones that still stand, gathered
 * by account, and ClearUndecided deletes answered ones; the two that write pass CommitFlag::No and
 * leave the commit to the caller's transaction. OfferUndecided prepares the table and drops fallen
 * pairs in a transaction of its own, then shows each account's pairs and counts the new rows that
 * went.
 */
#include "importexport/UndecidedPairs.h"

#include <algorithm>

#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "data/UndecidedPairsTable.h"
#include "importexport/ImportEnd.h"
#include "platform/sqlite/RecordSet.h"

namespace ImportExport {

void MarkUndecided(Data::CWDatabase& db, const UndecidedPairs& pairs) {
  if (pairs.newIds.isEmpty()) return;
  Data::PrepareUndecidedPairs(db, true);
  // Inserting through a SELECT on Transactions takes the mark from the new row as stored. The new
  // id is therefore bound twice, as a value and as the key of the WHERE; an id with no row there
  // inserts nothing.
  const QString insert =
      QStringLiteral("INSERT INTO ImportUndecidedPairs (AccountID, NewID, ExistingID, SplitID, "
                     "NewMark) SELECT ?, ?, ?, ?, %1 FROM Transactions t WHERE t.ID = ?")
          .arg(Data::UndecidedPairMark(QStringLiteral("t")));
  // Lists of unequal length are paired up to the shorter one.
  const qsizetype n = std::min(pairs.newIds.size(), pairs.existingIds.size());
  for (qsizetype i = 0; i < n; ++i) {
    const QVariant split = pairs.splitIds && i < pairs.splitIds->size()
                               ? QVariant((*pairs.splitIds)[i])
                               : QVariant();  // binds NULL: the scan kept no split lines
    db.SQLExecuteSafe(
        insert, {pairs.accountId, pairs.newIds[i], pairs.existingIds[i], split, pairs.newIds[i]},
        Data::CommitFlag::No);
  }
}

// The inner SELECT folds identical copies into one row with their lowest ID, so the test for
// standing pairs runs once per distinct mark. The outer one groups again without the mark: copies
// with IDs 4 and 9 come out as one pair with First 4, which also sets its place in the order.
QList<UndecidedPairs> ReadUndecided(Data::CWDatabase& db) {
  QList<UndecidedPairs> out;
  if (!Data::UndecidedPairsReadable(db)) return out;
  // Copies of one pair are read as one, grouped before each is looked up.
  auto rs = db.SQLSelectSafe(
      QStringLiteral("SELECT p.AccountID, p.NewID, p.ExistingID, p.SplitID, min(p.First) AS "
                     "First FROM (SELECT AccountID, NewID, ExistingID, SplitID, NewMark, min(ID) "
                     "AS First FROM ImportUndecidedPairs GROUP BY AccountID, NewID, ExistingID, "
                     "SplitID, NewMark) p WHERE %1 GROUP BY p.AccountID, p.NewID, p.ExistingID, "
                     "p.SplitID ORDER BY First")
          .arg(Data::UndecidedPairStands(QStringLiteral("p"))));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const qint64 account = rs->Field(QStringLiteral("AccountID")).IntegerValue();
    // Rows are sorted by First, not by account, so one account's pairs may lie apart and its entry
    // has to be searched for. Accounts keep the order of their first pair.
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
      // The list of split lines starts at the first pair that has one and must stay parallel to
      // newIds. The new id is already appended, so size - 1 earlier pairs get 0: a first split at
      // the third pair gives 0, 0 and then its id.
      if (!it->splitIds) it->splitIds = QList<qint64>(it->newIds.size() - 1, 0);
      it->splitIds->append(split.IntegerValue());
    } else if (it->splitIds) {
      it->splitIds->append(0);
    }
  }
  return out;
}

void ClearUndecided(Data::CWDatabase& db, qint64 accountId, const QList<qint64>& newIds,
                    const QList<qint64>& existingIds) {
  if (newIds.isEmpty() || !Data::UndecidedPairsReadable(db)) return;
  const qsizetype n = std::min(newIds.size(), existingIds.size());
  for (qsizetype i = 0; i < n; ++i)
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM ImportUndecidedPairs WHERE AccountID = ? AND "
                                     "NewID = ? AND ExistingID = ?"),
                      {accountId, newIds[i], existingIds[i]}, Data::CommitFlag::No);
}

QList<CopiesRemoved> OfferUndecided(Data::CWDatabase& db, const ShowDuplicatePairs& show) {
  QList<CopiesRemoved> removed;
  try {
    {
      // The block ends this transaction before a window opens, so none of its own is held while
      // the user decides. Leaving without the commit gives up the preparation.
      Data::Transaction preparing(db);
      if (!Data::PrepareUndecidedPairs(db, false)) return removed;
      Data::DropFallenUndecidedPairs(db);
      preparing.commit();
    }
    // Without a window to show, the call has still dropped the fallen pairs.
    if (!show) return removed;
    const QList<UndecidedPairs> waiting = ReadUndecided(db);
    for (const UndecidedPairs& p : waiting) {
      // Only the new side of a pair goes; its ids are this pair's alone until the window ends.
      const int before = CountKept(db, p.newIds);
      show(p.accountId, p.newIds, p.existingIds, p.splitIds);
      // Five new rows kept before and three after make 2 removed; an account where nothing went
      // gets no entry. Entries gathered before a database failure are still returned.
      if (const int gone = before - CountKept(db, p.newIds); gone > 0)
        removed.append({db.GenerateAccountName(p.accountId, false), gone});
    }
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; the pairs stay for the next time.
  }
  return removed;
}

}  // namespace ImportExport
