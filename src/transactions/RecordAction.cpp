// The Record action's order of steps around the saver.
#include "transactions/RecordAction.h"

#include "transactions/TransactionSaver.h"

namespace Transactions {

SaveResult RecordForm::save(Data::CWDatabase& db, QDate& day, qint64& accountId) {
  TransactionDraft d = draft();
  if (d.changesBefore.isEmpty()) d.changesBefore = changesBefore;
  day = d.date;
  accountId = d.accountId;
  return saveTransaction(db, d);
}

RecordOutcome recordEntry(RecordForm& form, Data::CWDatabase& db, bool addAnother, LastEntry& last,
                          const std::function<void()>& sound) {
  RecordOutcome outcome;
  if (form.checkSplitOpen()) return outcome;
  form.hideTagSuggestions();
  if (form.skipReminder()) {
    outcome.kind = RecordOutcome::Skipped;
    outcome.result = kResultReminderSkipped;
    form.finish(outcome.result);
    return outcome;
  }
  // Before the payee or category the form may add: a new name moves no balance, so the
  // registers and the sidebar sum the entry onto the balances they kept before it.
  if (db.IsConnected()) {
    const auto [changes, version] = db.ChangeStamp();
    form.changesBefore = {changes, version};
  }
  if (!form.validateInput()) return outcome;

  QDate day;
  qint64 accountId = 0;
  outcome.save = form.save(db, day, accountId);
  if (!outcome.save.saved) {
    outcome.kind = RecordOutcome::Failed;
    return outcome;
  }
  if (outcome.save.added) {
    last.lastAddedTransactionId = outcome.save.transactionId;
    last.lastEditedTransactionId = -1;
  } else {
    last.lastEditedTransactionId = outcome.save.transactionId;
  }
  last.lastTransactionDate = day;
  last.lastAccountId = accountId;

  outcome.kind = RecordOutcome::Recorded;
  outcome.result = addAnother ? kResultRecordedAddAnother : kResultRecorded;
  form.finish(outcome.result);
  if (form.hostVisible() && sound) sound();
  return outcome;
}

}  // namespace Transactions
