#include "importexport/ImportRun.h"

#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "importexport/DuplicateMatcher.h"
#include "platform/sqlite/RecordSet.h"

namespace ImportExport {

ImportRun::ImportRun(Data::CWDatabase& db, Hooks hooks) : mDb(db), mHooks(std::move(hooks)) {}

ImportRun::ImportRun(Data::CWDatabase& db, ShowDuplicates showDuplicates) : mDb(db) {
  mHooks.showDuplicates = std::move(showDuplicates);
}

StoreResult ImportRun::import(const ImportStatement& statement, const Store& store) {
  AccountChoice choice;
  choice.accountId = statement.accountId;
  if (choice.accountId <= 0 && !statement.choosesWithinStore) {
    const QString number = statement.accountNumber.trimmed();
    try {
      choice.accountId = number.isEmpty() ? -1 : AccountNamedByNumber(mDb, number);
    } catch (const Data::CWDatabaseException&) {
      failed();  // shown by the wrapper
      StoreResult none;
      none.outcome = StoreResult::Outcome::Failed;
      return none;
    }
    if (choice.accountId <= 0) {
      const std::optional<AccountChoice> chosen =
          mHooks.chooseAccount ? mHooks.chooseAccount(statement) : std::nullopt;
      if (!chosen || chosen->accountId <= 0) {
        cancelled();
        StoreResult none;
        none.outcome = StoreResult::Outcome::Cancelled;
        return none;
      }
      choice = *chosen;
    }
  }

  StoreResult result;
  try {
    result = store(statement, choice);
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper and rolled back by the store's transaction.
    result = {};
    result.outcome = StoreResult::Outcome::Failed;
  }
  switch (result.outcome) {
    case StoreResult::Outcome::Cancelled:
      cancelled();
      return result;
    case StoreResult::Outcome::Failed:
      if (result.failure.isEmpty())
        failed();
      else
        failed(result.failure);
      return result;
    case StoreResult::Outcome::Stored:
      break;
  }
  alreadyHeld(result.alreadyHeld);
  const int count = result.count >= 0 ? result.count : int(result.ids.size());
  if (!result.accountIds.isEmpty())
    stored(result.accountIds, count);
  else
    stored(result.accountId > 0 ? result.accountId : choice.accountId, result.ids, count,
           statement.check);
  return result;
}

ImportOutcome ImportRun::end() {
  const ImportOutcome outcome = finish();
  if (mHooks.showEnd) mHooks.showEnd(outcome);
  return outcome;
}

void ImportRun::stored(qint64 accountId, const QList<qint64>& ids, int count,
                       DuplicateCheck check) {
  if (accountId <= 0 || count <= 0) return;
  mUnits.append({{accountId}, ids, count});
  if (check == DuplicateCheck::None || ids.isEmpty()) return;
  QList<qint64> newIds = ids, existingIds, splitIds;
  try {
    if (check == DuplicateCheck::Ofx)
      CheckForDuplicatesOFX(mDb, newIds, existingIds, accountId, splitIds);
    else if (check == DuplicateCheck::Aggregator)
      CheckForDuplicatesYodlee(mDb, newIds, existingIds, accountId, splitIds);
    else
      CheckForDuplicates(mDb, newIds, existingIds, accountId);
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the wrapper; the import stands
  }
  if (existingIds.isEmpty() || !mHooks.showDuplicates) return;
  mHooks.showDuplicates(accountId, newIds, existingIds,
                        check == DuplicateCheck::General ? std::nullopt : std::optional(splitIds));
}

void ImportRun::stored(const QList<qint64>& accountIds, int count) {
  if (!accountIds.isEmpty() && count > 0) mUnits.append({accountIds, {}, count});
}

namespace {

// The ids a store gives are one ascending run as a rule: then the rows of that range are the
// ones kept, counted off the table's own order without a list of ids to match.
int keptOf(Data::CWDatabase& db, const QList<qint64>& ids) {
  if (ids.isEmpty()) return 0;
  const qint64 first = ids.front();
  for (qsizetype i = 1; i < ids.size(); ++i)
    if (ids[i] != first + i) return CountKept(db, ids);
  return db
      .SelectValue(QStringLiteral("SELECT count(*) FROM Transactions WHERE ID BETWEEN ? AND ?"),
                   {first, ids.back()})
      .toInt();
}

}  // namespace

ImportOutcome ImportRun::finish() {
  ImportOutcome outcome = mOutcome;
  outcome.accounts.clear();
  outcome.imported = 0;
  for (const Unit& u : std::as_const(mUnits)) {
    // The duplicates window deletes the new side of each pair it resolves.
    const int removed = int(u.ids.size()) - keptOf(mDb, u.ids);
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

qint64 AccountNamedByNumber(Data::CWDatabase& db, const QString& accountNumber) {
  // A letter after both numbers leaves AccountNumbersMatch nothing but the whole number to
  // compare.
  const QString whole = accountNumber + u'x';
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT ID, LastFourDigits FROM Accounts WHERE " CW_NOT_CATEGORY));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const QString stored = rs->Field(QStringLiteral("LastFourDigits")).StringValue();
    if (!stored.isEmpty() && AccountNumbersMatch(stored + u'x', whole))
      return rs->Field(QStringLiteral("ID")).IntegerValue();
  }
  return -1;
}

}  // namespace ImportExport
