// The Record action on the application's open file.
#include "transactions/RecordInApp.h"

#include "app/App.h"
#include "data/CWDatabase.h"

namespace Transactions {

RecordOutcome recordEntryInApp(RecordForm& form, bool addAnother) {
  App& a = app();
  RecordOutcome outcome;
  // With no file open the outcome keeps its defaults, Stopped and result 1, and the form is not
  // asked to finish.
  if (!a.MainDatabase) return outcome;
  // The action writes to this copy; the application's memory takes it back only after a recorded
  // entry, so a stopped, skipped or failed one leaves it as it was.
  LastEntry last{a.LastAddedTransactionID, a.LastEditedTransactionID, a.LastTransactionDate,
                 a.LastAccountID};
  outcome =
      recordEntry(form, *a.MainDatabase, addAnother, last, [&a] { a.PlayCashRegisterSound(); });
  if (outcome.kind != RecordOutcome::Recorded) return outcome;
  a.LastAddedTransactionID = last.lastAddedTransactionId;
  a.LastEditedTransactionID = last.lastEditedTransactionId;
  a.LastTransactionDate = last.lastTransactionDate;
  a.LastAccountID = last.lastAccountId;
  return outcome;
}

}  // namespace Transactions
