// What the duplicates window resolves: each pair the user ticked loses its new row, and the row
// that stays takes over the new row's online identifiers and, unless the preference forbids it,
// is cleared on the importing account's side only (a statement of one account confirms nothing
// about the other side of a transfer or the parent of a split line).
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace Data {
class CWDatabase;
}

namespace ImportExport {

// One pair of the duplicates list. splitId: the matched split line of the kept row, 0 for a
// whole-transaction match, none when the scan keeps no split ids.
struct DuplicatePair {
  qint64 newId = 0;
  qint64 existingId = 0;
  std::optional<qint64> splitId;
  bool ticked = false;

  // The list's row tag ("4711;1203") and column 0's cell tag (the split id as text, or none).
  QString rowTagText() const;
  std::optional<QString> splitTagText() const;
};

// One side of a listed pair as the window reads it from its row.
struct PairedRow {
  qint64 id = 0;
  qint64 accountId = 0;
  QString day;  // "yyyy-MM-dd"
  double amount = 0;  // signed, the account's own side
  qint64 payeeId = 0;
  QString memo, number;
};
struct PairedRows {
  PairedRow fresh, kept;
  qint64 splitId = 0;
};

// The ticks the window opens with: a pair whose existing row is the new row's exact copy in
// the account (a whole row of it with the same day, amount, payee, memo and number), each
// existing row ticked for one new row only, and only as ResolvableTicks lets it. Other pairs
// are the user's to tick.
QList<bool> ExactCopyTicks(qint64 accountId, const QList<PairedRows>& pairs);

// The ticked pairs that are resolved together, in list order: a pair's kept row is never its
// own new row, nor a row an earlier one of them removes, and its new row is no row an earlier
// one keeps or removes. The pairs an import finds always pass; a file's own may not (a row
// paired with itself, a pair and its mirror, a cycle).
QList<bool> ResolvableTicks(const std::vector<DuplicatePair>& pairs);

// Resolves the ticked pairs that ResolvableTicks passes in one transaction on `db`: carries the
// identifiers, clears the kept row's side of `accountId` unless dontClear, deletes the new row,
// and ends the undecided pairs (UndecidedPairs) the list holds, ticked or not, and no other
// (they wait for their own answer); the change notice hears the copies before they go. A
// database failure has been
// shown by its wrapper; it rolls everything back and raises Data::CWDatabaseException. The ids
// deleted, in list order, for the caller to drop from the run's imported ids after the commit.
QList<qint64> ResolveDuplicates(Data::CWDatabase& db, qint64 accountId,
                                const std::vector<DuplicatePair>& pairs, bool dontClear);

}  // namespace ImportExport
