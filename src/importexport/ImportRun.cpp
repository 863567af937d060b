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
  if (mHooks.offersUndecided && !mOfferedUndecided) {
    mOfferedUndecided = true;
    mOutcome.earlierCopiesRemoved = OfferUndecided(mDb, mHooks.showDuplicates);
  }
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
  std::optional<UndecidedPairs> pairs;
  const auto storedInto = [&] { return result.accountId > 0 ? result.accountId : choice.accountId; };
  try {
    // The rows and the pairs that the window is to ask about commit together: a program that
    // ends while the window waits leaves the pairs marked beside the rows, never rows alone.
    // The user's answer is no part of this transaction, which would keep every other writer
    // off the file while the window waits.
    std::optional<Data::CompositeScope> unit;
    if (statement.check != DuplicateCheck::None) unit.emplace(mDb);
    result = store(statement, choice);
    if (unit && result.outcome == StoreResult::Outcome::Stored && result.accountIds.isEmpty()) {
      pairs = pairsOf(storedInto(), result.ids, statement.check);
      if (pairs) MarkUndecided(mDb, *pairs);
    }
    if (unit && !unit->commit() && result.outcome == StoreResult::Outcome::Stored) {
      result = {};
      result.outcome = StoreResult::Outcome::Failed;
    }
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper and rolled back with the unit's transaction.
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
    settle(storedInto(), count, pairs);
  return result;
}

bool ImportRun::askOnce(qint64 accountId, const QString& question) {
  const auto key = qMakePair(accountId, question);
  if (const auto it = mAnswers.constFind(key); it != mAnswers.constEnd()) return *it;
  const bool yes = !mHooks.ask || mHooks.ask(question);
  mAnswers.insert(key, yes);
  return yes;
}

ImportOutcome ImportRun::end() {
  const ImportOutcome outcome = finish();
  if (mHooks.showEnd) mHooks.showEnd(outcome);
  return outcome;
}

std::optional<UndecidedPairs> ImportRun::pairsOf(qint64 accountId, const QList<qint64>& ids,
                                                 DuplicateCheck check) {
  if (check == DuplicateCheck::None || ids.isEmpty() || accountId <= 0) return std::nullopt;
  UndecidedPairs p;
  p.accountId = accountId;
  p.newIds = ids;
  QList<qint64> splitIds;
  try {
    const DuplicateMatcher::Progress& progress = mHooks.checkProgress;
    if (check == DuplicateCheck::Ofx)
      CheckForDuplicatesOFX(mDb, p.newIds, p.existingIds, accountId, splitIds, progress);
    else if (check == DuplicateCheck::Aggregator)
      CheckForDuplicatesYodlee(mDb, p.newIds, p.existingIds, accountId, splitIds, progress);
    else
      CheckForDuplicates(mDb, p.newIds, p.existingIds, accountId, progress);
  } catch (const Data::CWDatabaseException&) {
    return std::nullopt;  // shown by the wrapper; the import stands
  }
  if (p.existingIds.isEmpty()) return std::nullopt;
  if (check != DuplicateCheck::General) p.splitIds = splitIds;
  return p;
}

void ImportRun::stored(qint64 accountId, const QList<qint64>& ids, int count,
                       DuplicateCheck check) {
  if (accountId <= 0 || count <= 0) return;
  const std::optional<UndecidedPairs> pairs = pairsOf(accountId, ids, check);
  if (pairs) {
    try {
      Data::Transaction marking(mDb);
      MarkUndecided(mDb, *pairs);
      marking.commit();
    } catch (const Data::CWDatabaseException&) {
      // Shown by the wrapper: the window still asks, only a crash would lose the question.
    }
  }
  settle(accountId, count, pairs);
}

void ImportRun::settle(qint64 accountId, int count, const std::optional<UndecidedPairs>& pairs) {
  if (accountId <= 0 || count <= 0) return;
  int removed = 0;
  if (pairs && mHooks.showDuplicates) {
    mHooks.showDuplicates(accountId, pairs->newIds, pairs->existingIds, pairs->splitIds);
    // Only the listed new rows can have gone, and only now are their ids theirs alone: a later
    // unit's rows may be given the ids the window freed.
    try {
      removed = int(pairs->newIds.size()) - CountKept(mDb, pairs->newIds);
    } catch (const Data::CWDatabaseException&) {
      removed = 0;  // shown by the wrapper
    }
  }
  mOutcome.alreadyHeld += removed;
  mUnits.append({{accountId}, count - removed});
}

void ImportRun::stored(const QList<qint64>& accountIds, int count) {
  if (!accountIds.isEmpty() && count > 0) mUnits.append({accountIds, count});
}

ImportOutcome ImportRun::finish() {
  ImportOutcome outcome = mOutcome;
  outcome.accounts.clear();
  outcome.accountRows.clear();
  outcome.imported = 0;
  bool counted = true;  // each unit's rows went into one account
  for (const Unit& u : std::as_const(mUnits)) {
    outcome.imported += std::max(u.kept, 0);
    if (u.kept <= 0) continue;
    counted = counted && u.accountIds.size() == 1;
    for (const qint64 id : u.accountIds) {
      const QString name = mDb.GenerateAccountName(id, false);
      qsizetype at = outcome.accounts.indexOf(name);
      if (at < 0) {
        at = outcome.accounts.size();
        outcome.accounts << name;
        outcome.accountRows << 0;
      }
      outcome.accountRows[at] += u.kept;
    }
  }
  if (!counted) outcome.accountRows.clear();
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
