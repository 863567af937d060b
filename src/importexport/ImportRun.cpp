#include "importexport/ImportRun.h"

#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "importexport/DuplicateMatcher.h"

namespace ImportExport {

ImportRun::ImportRun(Data::CWDatabase& db, ShowDuplicates showDuplicates)
    : mDb(db), mShowDuplicates(std::move(showDuplicates)) {}

void ImportRun::stored(qint64 accountId, const QList<qint64>& ids, int count,
                       DuplicateCheck check) {
  if (accountId <= 0 || count <= 0) return;
  mUnits.append({{accountId}, ids, count});
  if (check == DuplicateCheck::None || ids.isEmpty()) return;
  QList<qint64> newIds = ids, existingIds, splitIds;
  try {
    if (check == DuplicateCheck::Ofx)
      CheckForDuplicatesOFX(mDb, newIds, existingIds, accountId, splitIds);
    else
      CheckForDuplicates(mDb, newIds, existingIds, accountId);
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the wrapper; the import stands
  }
  if (existingIds.isEmpty() || !mShowDuplicates) return;
  mShowDuplicates(accountId, newIds, existingIds,
                  check == DuplicateCheck::Ofx ? std::optional(splitIds) : std::nullopt);
}

void ImportRun::stored(const QList<qint64>& accountIds, int count) {
  if (!accountIds.isEmpty() && count > 0) mUnits.append({accountIds, {}, count});
}

ImportOutcome ImportRun::finish() {
  ImportOutcome outcome = mOutcome;
  outcome.accounts.clear();
  outcome.imported = 0;
  for (const Unit& u : std::as_const(mUnits)) {
    // The duplicates window deletes the new side of each pair it resolves.
    const int removed = int(u.ids.size()) - CountKept(mDb, u.ids);
    const int kept = u.count - removed;
    outcome.imported += kept;
    outcome.alreadyHeld += removed;
    if (kept <= 0) continue;
    for (const qint64 id : u.accountIds)
      if (const QString name = mDb.GenerateAccountName(id, false); !outcome.accounts.contains(name))
        outcome.accounts << name;
  }
  return outcome;
}

}  // namespace ImportExport
