// The Record action on the application's open file, and the change report to main windows.
#include "transactions/RecordInApp.h"

#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"

namespace Transactions {

namespace {

struct Batch {
  int depth = 0;
  QSet<qint64> touched;
  QList<qint64> added;
  bool onlyAdded = true;  // every change told since the outermost began added transactions
  QList<qint64> changesBefore;  // the file's change stamp when the outermost began
  std::function<void()> eachChange;
};

Batch& batch() {
  static Batch b;
  return b;
}

}  // namespace

TouchedAccountsBatch::TouchedAccountsBatch(std::function<void()> eachChange)
    : mPreviousEachChange(batch().eachChange) {
  if (batch().depth++ == 0) {
    batch().changesBefore.clear();
    if (const auto& db = app().MainDatabase; db && db->IsConnected()) {
      const auto [changes, version] = db->ChangeStamp();
      batch().changesBefore = {changes, version};
    }
  }
  if (eachChange) batch().eachChange = std::move(eachChange);
}

TouchedAccountsBatch::~TouchedAccountsBatch() {
  Batch& b = batch();
  b.eachChange = std::move(mPreviousEachChange);
  if (--b.depth > 0) return;
  const QSet<qint64> touched = std::exchange(b.touched, {});
  const QList<qint64> added = std::exchange(b.added, {});
  const bool onlyAdded = std::exchange(b.onlyAdded, true);
  const QList<qint64> changesBefore = std::exchange(b.changesBefore, {});
  try {
    if (onlyAdded && !added.isEmpty())
      notifyTransactionsAdded(touched, added, changesBefore);
    else
      notifyAccountsTouched(touched);
  } catch (const Data::CWDatabaseException&) {
    // Already shown by the wrapper; what was recorded stays recorded.
  }
}

namespace {

// `added` null: a change of any kind.
void tellWindows(const QSet<qint64>& accountIds, const QList<qint64>* added,
                 const QList<qint64>& changesBefore = {}) {
  if (accountIds.isEmpty()) return;
  if (Batch& b = batch(); b.depth > 0) {
    b.touched.unite(accountIds);
    if (added)
      b.added.append(*added);
    else
      b.onlyAdded = false;
    if (b.eachChange) b.eachChange();
    return;
  }
  app().TellMainWindows(
      added ? Platform::FileChange::Accounts(accountIds.values(), *added, changesBefore)
            : Platform::FileChange::Accounts(accountIds.values()));
}

}  // namespace

void notifyAccountsTouched(const QSet<qint64>& accountIds) { tellWindows(accountIds, nullptr); }

void notifyTransactionsAdded(const QSet<qint64>& accountIds, const QList<qint64>& transactionIds,
                             const QList<qint64>& changesBefore) {
  tellWindows(accountIds, &transactionIds, changesBefore);
}

RecordOutcome recordEntryInApp(RecordForm& form, bool addAnother) {
  App& a = app();
  RecordOutcome outcome;
  if (!a.MainDatabase) return outcome;
  LastEntry last{a.LastAddedTransactionID, a.LastEditedTransactionID, a.LastTransactionDate,
                 a.LastAccountID};
  // The file's change stamp before the entry: a register whose balances stood then sums the
  // new row on instead of reading the account again.
  QList<qint64> changesBefore;
  if (a.MainDatabase->IsConnected()) {
    const auto [changes, version] = a.MainDatabase->ChangeStamp();
    changesBefore = {changes, version};
  }
  outcome =
      recordEntry(form, *a.MainDatabase, addAnother, last, [&a] { a.PlayCashRegisterSound(); });
  if (outcome.kind != RecordOutcome::Recorded) return outcome;
  a.LastAddedTransactionID = last.lastAddedTransactionId;
  a.LastEditedTransactionID = last.lastEditedTransactionId;
  a.LastTransactionDate = last.lastTransactionDate;
  a.LastAccountID = last.lastAccountId;
  if (outcome.save.added && outcome.save.transactionId > 0)
    notifyTransactionsAdded(outcome.save.touchedAccounts, {outcome.save.transactionId},
                            changesBefore);
  else
    notifyAccountsTouched(outcome.save.touchedAccounts);
  return outcome;
}

}  // namespace Transactions
