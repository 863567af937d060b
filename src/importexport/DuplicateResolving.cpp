/*
 * Settles a list of row pairs by deleting the new row of a pair and marking and updating the row
 * that stays. The choice of pairs is made first, in memory: one set of rules decides both which
 * check boxes start ticked and which ticked pairs are acted on. The database work then runs pair
 * by pair inside one transaction, where the helpers write without committing, so nothing lasts
 * unless the whole list succeeds. The order of pairs matters, since an earlier pair can rule out a
 * later one.
 */
#include "importexport/DuplicateResolving.h"

#include <QSet>

#include "data/CWDatabase.h"
#include "data/Deletes.h"
#include "data/FileNotice.h"
#include "importexport/UndecidedPairs.h"

namespace ImportExport {

QString DuplicatePair::rowTagText() const {
  return QString::number(newId) + QLatin1Char(';') + QString::number(existingId);
}

std::optional<QString> DuplicatePair::splitTagText() const {
  // None and 0 stay apart here: 0 gives the text "0", while none gives no tag at all.
  if (!splitId) return std::nullopt;
  return QString::number(*splitId);
}

namespace {

// The rows the pairs resolved so far remove and keep.
class ResolvedRows {
 public:
  bool admits(qint64 newId, qint64 existingId) const {
    // A kept row may be kept again, so mKept is not asked about existingId. After (10, 4) is
    // taken, (11, 4) passes, but (4, 9) fails because 4 is kept, and (12, 10) fails because 10 is
    // removed.
    return newId != existingId && !mRemoved.contains(existingId) && !mRemoved.contains(newId) &&
           !mKept.contains(newId);
  }
  void take(qint64 newId, qint64 existingId) {
    mRemoved.insert(newId);
    mKept.insert(existingId);
  }

 private:
  QSet<qint64> mRemoved, mKept;
};

}  // namespace

QList<bool> ResolvableTicks(const std::vector<DuplicatePair>& pairs) {
  QList<bool> out;
  ResolvedRows rows;
  for (const DuplicatePair& p : pairs) {
    const bool resolved = p.ticked && rows.admits(p.newId, p.existingId);
    if (resolved) rows.take(p.newId, p.existingId);
    // Refused and unticked pairs add false too, so the result matches the pairs index by index.
    out << resolved;
  }
  return out;
}

QList<bool> ExactCopyTicks(qint64 accountId, const QList<PairedRows>& pairs) {
  QList<bool> ticks;
  // Stricter than ResolvedRows, which lets two new rows share a kept one: if new rows 10 and 11
  // both equal row 4, only 10 is ticked, as the account may really hold two such transactions.
  QSet<qint64> taken;
  ResolvedRows rows;
  for (const PairedRows& p : pairs) {
    const PairedRow &a = p.fresh, &b = p.kept;
    // An existing row that was not found has id 0 and never counts as a copy, and two empty days
    // do not count as equal.
    const bool copy = p.splitId == 0 && b.id != 0 && b.accountId == accountId &&
                      a.accountId == accountId && !a.day.isEmpty() && a.day == b.day &&
                      a.amount == b.amount && a.payeeId == b.payeeId && a.memo == b.memo &&
                      a.number == b.number && !taken.contains(b.id) && rows.admits(a.id, b.id);
    if (copy) {
      taken.insert(b.id);
      rows.take(a.id, b.id);
    }
    ticks << copy;
  }
  return ticks;
}

namespace {

struct Identifiers {
  qint64 accountId = 0;
  QString fiTId;
  QString aggregatorId;
};

Identifiers newRowIdentifiers(Data::CWDatabase& db, qint64 newId) {
  Identifiers ids;
  auto rs = db.SQLSelectSafe(
      QStringLiteral("SELECT AccountID, FiTId, YodleeTransactionID FROM Transactions WHERE ID = ?"),
      {newId});
  if (rs->AfterLastRow()) return ids;  // gone: account 0, no identifiers
  ids.accountId = rs->Field(QStringLiteral("AccountID")).IntegerValue();
  ids.fiTId = rs->Field(QStringLiteral("FiTId")).StringValue();
  ids.aggregatorId = rs->Field(QStringLiteral("YodleeTransactionID")).StringValue();
  return ids;
}

// Writes each non-empty identifier into its column of the row; an empty one leaves the column.
void carry(Data::CWDatabase& db, const QString& table, qint64 id, const QString& fiTColumn,
           const QString& aggregatorColumn, const Identifiers& from) {
  // Placeholders bind values only, so the table and column names are put into the text; they come
  // from literals in resolvePair. A non-empty value replaces what the column held.
  const auto put = [&](const QString& column, const QString& value) {
    if (value.isEmpty()) return;
    db.SQLExecuteSafe(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?").arg(table, column),
                      {value, id}, Data::CommitFlag::No);
  };
  put(fiTColumn, from.fiTId);
  put(aggregatorColumn, from.aggregatorId);
}

void clearRow(Data::CWDatabase& db, const QString& table, const QString& column,
              const QString& where, const QVariantList& params) {
  // Without IFNULL a NULL status would compare as NULL and the row would be skipped. A status of 2
  // is left as it is.
  db.SQLExecuteSafe(QStringLiteral("UPDATE %1 SET %2 = 1 WHERE %3 AND IFNULL(%2, 0) <> 2")
                        .arg(table, column, where),
                    params, Data::CommitFlag::No);
}

void resolvePair(Data::CWDatabase& db, qint64 accountId, const DuplicatePair& pair,
                 bool dontClear) {
  qint64 keptAccount = 0, keptCategory = 0;
  {
    auto kept = db.SQLSelectSafe(
        QStringLiteral("SELECT AccountID, CategoryID FROM Transactions WHERE ID = ?"),
        {pair.existingId});
    if (!kept->AfterLastRow()) {
      keptAccount = kept->Field(QStringLiteral("AccountID")).IntegerValue();
      keptCategory = kept->Field(QStringLiteral("CategoryID")).IntegerValue();
    }
  }
  const qint64 split = pair.splitId.value_or(0);

  if (!dontClear) {
    // For a transfer kept in account 3 with category 7, an import into account 7 sets Status2 and
    // leaves account 3's Status alone.
    if (keptAccount == accountId)
      clearRow(db, QStringLiteral("Transactions"), QStringLiteral("Status"),
               QStringLiteral("ID = ?"), {pair.existingId});
    else if (keptCategory == accountId && db.IsAccountId(keptCategory))
      clearRow(db, QStringLiteral("Transactions"), QStringLiteral("Status2"),
               QStringLiteral("ID = ?"), {pair.existingId});
    else if (split != 0)
      clearRow(db, QStringLiteral("Splits"), QStringLiteral("Status"), QStringLiteral("ID = ?"),
               {split});
    else  // a split match that the scan kept no line id for: the account's own lines
      clearRow(db, QStringLiteral("Splits"), QStringLiteral("Status"),
               QStringLiteral("TransactionID = ? AND CategoryID = ?"),
               {pair.existingId, accountId});
  }

  // Read before the new row is deleted below, which would take the identifiers with it.
  const Identifiers from = newRowIdentifiers(db, pair.newId);
  // The side is chosen by the new row's own account, not by accountId, and dontClear has no say in
  // it.
  if (keptAccount == from.accountId) {
    carry(db, QStringLiteral("Transactions"), pair.existingId, QStringLiteral("FiTId"),
          QStringLiteral("YodleeTransactionID"), from);
  } else if (split != 0) {
    if (!db.SQLSelectSafe(QStringLiteral("SELECT ID FROM Splits WHERE ID = ?"), {split})
             ->AfterLastRow())
      carry(db, QStringLiteral("Splits"), split, QStringLiteral("FiTId"),
            QStringLiteral("YodleeTransactionID"), from);
  } else {
    carry(db, QStringLiteral("Transactions"), pair.existingId, QStringLiteral("FiTId2"),
          QStringLiteral("YodleeTransactionID2"), from);
  }

  Data::DeleteTransactionFromDB(db, pair.newId);
}

}  // namespace

QList<qint64> ResolveDuplicates(Data::CWDatabase& db, qint64 accountId,
                                const std::vector<DuplicatePair>& pairs, bool dontClear) {
  QList<qint64> deleted;
  const QList<bool> resolved = ResolvableTicks(pairs);
  Data::Transaction transaction(db);
  QList<qint64> going;
  for (std::size_t i = 0; i < pairs.size(); ++i)
    if (resolved[qsizetype(i)]) going << pairs[i].newId;
  // Told while the copies are there: the notice names the accounts they moved, at the commit,
  // the copies' own account among them, whose cleared balance the kept rows' marks move.
  Data::tellTransactionsChanging(db, going);
  QList<qint64> answeredNew, answeredExisting;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const DuplicatePair& pair = pairs[i];
    // Collected ahead of the skip below, so that unticked and refused pairs are ended as well.
    answeredNew << pair.newId;
    answeredExisting << pair.existingId;
    if (!resolved[qsizetype(i)]) continue;
    resolvePair(db, accountId, pair, dontClear);
    // An id appears here once at most: with (10, 4) and (10, 6) both ticked, the second is refused
    // because 10 is already removed.
    deleted << pair.newId;
  }
  // The answer and the end of its question are one change: a crash before the commit asks
  // again, one after it never does.
  ClearUndecided(db, accountId, answeredNew, answeredExisting);
  transaction.commit();
  return deleted;
}

}  // namespace ImportExport
