// The pairs an import's duplicates window asks about, kept in the data file from the commit of
// the import's rows until the user's answer: a program killed while the window waits leaves
// them there, and the next open or import offers them again instead of keeping every row twice.
// They live in a table of their own (Data::PrepareUndecidedPairs), made when first needed, so
// files of older editions and every other reader of the file are left as they were. A pair is
// the import's own: it ends with either of its rows, and only its answer clears it.
#pragma once

#include <QList>
#include <functional>
#include <optional>

#include "importexport/ImportEnd.h"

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

// Keeps the pairs, each with the mark of its new row as stored; joins the caller's transaction,
// in which the rows they pair were stored.
void MarkUndecided(Data::CWDatabase& db, const UndecidedPairs& pairs);
// Every account's pairs still waiting for an answer, each once, in the order they were kept.
// Only pairs that still stand are read (Data::UndecidedPairStands): two rows, the new one
// still the row the import stored, in its account. Reads only; a table of another shape holds
// none.
QList<UndecidedPairs> ReadUndecided(Data::CWDatabase& db);
// The account's pairs new row i beside existing row i were answered, and no other; joins the
// caller's transaction (the answer's).
void ClearUndecided(Data::CWDatabase& db, qint64 accountId, const QList<qint64>& newIds,
                    const QList<qint64>& existingIds);
// Shows each account's waiting pairs; pairs that no longer stand are ended first. A database
// failure has been shown by its wrapper and ends the offer. Answers the rows the answers removed
// (the copies taken out) by the account they were in, in the order asked, for an end that says
// what was done and where.
QList<CopiesRemoved> OfferUndecided(Data::CWDatabase& db, const ShowDuplicatePairs& show);

}  // namespace ImportExport
