// The Record action in the running program: the open data file, the application's last-entry
// memory, the cash-register sound and the change report to every main window on the file.
#pragma once

#include <QSet>
#include <functional>

#include "transactions/RecordAction.h"

namespace Transactions {

// recordEntry on the application's open file. After a save the accounts it touched go to
// every main window (FileChanged), and the last entry is kept in the application.
RecordOutcome recordEntryInApp(RecordForm& form, bool addAnother);

// Tells every main window which accounts a change touched, so each refreshes exactly those.
void notifyAccountsTouched(const QSet<qint64>& accountIds);
// As notifyAccountsTouched, for a change that only added these transactions: a window can put
// their rows into the register it shows instead of reading the register again. `changesBefore`,
// when known, is the file's change stamp (SQLiteDatabase::ChangeStamp) before the first of them:
// a register whose balances stood then can sum the added rows on.
void notifyTransactionsAdded(const QSet<qint64>& accountIds, const QList<qint64>& transactionIds,
                             const QList<qint64>& changesBefore = {});

// While one lasts, the changes' accounts are gathered and told to the main windows once, when
// the outermost ends: a run of many records refreshes each account once, not once a record.
// `eachChange` hears each change told meanwhile (a run's progress counts them). When every
// change told was an addition, the windows hear which transactions were added.
class TouchedAccountsBatch {
 public:
  explicit TouchedAccountsBatch(std::function<void()> eachChange = {});
  ~TouchedAccountsBatch();
  TouchedAccountsBatch(const TouchedAccountsBatch&) = delete;
  TouchedAccountsBatch& operator=(const TouchedAccountsBatch&) = delete;

 private:
  std::function<void()> mPreviousEachChange;
};

}  // namespace Transactions
