// The pairs an import's duplicates window asks about, kept in the data file from the commit of
// the import's rows until the user's answer: a program killed while the window waits leaves
// them there, and the next open or import offers them again instead of keeping every row twice.
// They live in a table of their own, made when first needed, so files of older editions and
// every other reader of the file are left as they were.
#pragma once

#include <QList>
#include <functional>
#include <optional>

namespace Data {
class CWDatabase;
}

namespace ImportExport {

// The pairs of one account: new row i beside existing row i (its split line i, 0 for a whole
// row; none when the scan keeps no split lines).
struct UndecidedPairs {
  qint64 accountId = 0;
  QList<qint64> newIds, existingIds;
  std::optional<QList<qint64>> splitIds;
};

// The duplicates window over one account's pairs, modal.
using ShowDuplicatePairs =
    std::function<void(qint64 accountId, const QList<qint64>& newIds,
                       const QList<qint64>& existingIds,
                       const std::optional<QList<qint64>>& splitIds)>;

// Keeps the pairs; joins the caller's transaction, in which the rows they pair were stored.
void MarkUndecided(Data::CWDatabase& db, const UndecidedPairs& pairs);
// Every account's pairs still waiting for an answer, in the order they were kept. A pair whose
// new row is no longer in its account, or whose existing row is gone, is left out.
QList<UndecidedPairs> ReadUndecided(Data::CWDatabase& db);
// The account's pairs are answered; joins the caller's transaction (the answer's).
void ClearUndecided(Data::CWDatabase& db, qint64 accountId);
// Shows each account's waiting pairs; an account whose pairs all went is cleared. A database
// failure has been shown by its wrapper and ends the offer.
void OfferUndecided(Data::CWDatabase& db, const ShowDuplicatePairs& show);

}  // namespace ImportExport
