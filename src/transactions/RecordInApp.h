// The Record action in the running program: the open data file, the application's last-entry
// memory and the cash-register sound.
#pragma once

#include "transactions/RecordAction.h"

namespace Transactions {

// recordEntry on the application's open file; the last entry is kept in the application. The
// save itself tells the main windows (Data::tellTransactionsAdded).
RecordOutcome recordEntryInApp(RecordForm& form, bool addAnother);

}  // namespace Transactions
