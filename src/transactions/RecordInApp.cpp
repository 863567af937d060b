// The Record action on the application's open file, and the change report to main windows.
#include "transactions/RecordInApp.h"

#include <QMetaObject>

#include "app/App.h"

namespace Transactions {

void notifyAccountsTouched(const QSet<qint64>& accountIds) {
  if (accountIds.isEmpty()) return;
  QList<qint64> ids = accountIds.values();
  std::sort(ids.begin(), ids.end());
  for (QObject* window : app().MainWindowObjects()) {
    // A window without the refresh (none on the file yet) simply declines the call.
    QMetaObject::invokeMethod(window, "RefreshTouchedAccounts", Qt::DirectConnection,
                              Q_ARG(QList<qint64>, ids));
  }
}

RecordOutcome recordEntryInApp(RecordForm& form, bool addAnother) {
  App& a = app();
  RecordOutcome outcome;
  if (!a.MainDatabase) return outcome;
  LastEntry last{a.LastAddedTransactionID, a.LastEditedTransactionID, a.LastTransactionDate,
                 a.LastAccountID};
  outcome =
      recordEntry(form, *a.MainDatabase, addAnother, last, [&a] { a.PlayCashRegisterSound(); });
  if (outcome.kind != RecordOutcome::Recorded) return outcome;
  a.LastAddedTransactionID = last.lastAddedTransactionId;
  a.LastEditedTransactionID = last.lastEditedTransactionId;
  a.LastTransactionDate = last.lastTransactionDate;
  a.LastAccountID = last.lastAccountId;
  notifyAccountsTouched(outcome.save.touchedAccounts);
  return outcome;
}

}  // namespace Transactions
