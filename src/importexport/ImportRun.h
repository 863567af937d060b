// The steps every import takes after its reader stored a unit (a file, a statement, an
// account's download) in one transaction: the duplicate check of the unit's new rows in their
// account, the duplicates window through the caller's hook, and at the end what of the rows
// stayed and the text that says so (ImportEndText). The readers fill it as they go; the
// windows only answer its hook and show its text.
#pragma once

#include <QList>
#include <functional>
#include <optional>

#include "importexport/ImportEnd.h"

namespace Data {
class CWDatabase;
}

namespace ImportExport {

// How a unit's rows are checked: not at all (a file of another application), by the general
// check, or by the OFX check, which leaves rows of earlier downloads to their ids and names
// the paired split lines.
enum class DuplicateCheck { None, General, Ofx };

class ImportRun {
 public:
  // The pairs of one unit's rows with rows the account held: the duplicates window, modal.
  // splitIds only from the OFX check.
  using ShowDuplicates =
      std::function<void(qint64 accountId, const QList<qint64>& newIds,
                         const QList<qint64>& existingIds,
                         const std::optional<QList<qint64>>& splitIds)>;

  ImportRun(Data::CWDatabase& db, ShowDuplicates showDuplicates);

  // A committed unit: count rows were stored into accountId, ids of them those the check may
  // pair. A failed check has been shown by the data layer; the unit stands.
  void stored(qint64 accountId, const QList<qint64>& ids, int count, DuplicateCheck check);
  // A unit whose rows went into several accounts (a file with its own account list): counted
  // and named, never checked, as no one account's rows are new there.
  void stored(const QList<qint64>& accountIds, int count);
  // Rows the reader left out as ones the account held (their online id).
  void alreadyHeld(int rows) { mOutcome.alreadyHeld += rows; }
  void cancelled() { mOutcome.cancelled = true; }
  void failed() { mOutcome.failed = true; }

  // What the import did: the rows stored less those the duplicates window took out, by the
  // names of the accounts that kept any.
  ImportOutcome finish();

 private:
  struct Unit {
    QList<qint64> accountIds;
    QList<qint64> ids;
    int count;
  };
  Data::CWDatabase& mDb;
  ShowDuplicates mShowDuplicates;
  QList<Unit> mUnits;
  ImportOutcome mOutcome;
};

}  // namespace ImportExport
