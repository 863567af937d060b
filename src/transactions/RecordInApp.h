// The Record action in the running program: the open data file, the application's last-entry
// memory, the cash-register sound and the change report to every main window on the file.
#pragma once

#include <QSet>

#include "transactions/RecordAction.h"

namespace Transactions {

// recordEntry on the application's open file. After a save the accounts it touched go to
// every main window (RefreshTouchedAccounts), and the last entry is kept in the application.
RecordOutcome recordEntryInApp(RecordForm& form, bool addAnother);

// Tells every main window which accounts a change touched, so each refreshes exactly those.
void notifyAccountsTouched(const QSet<qint64>& accountIds);

}  // namespace Transactions
