// Paying a reminder's bill online and recording it: the entry is written inside one database
// transaction first, the bank is paid next, and only an accepted payment commits the entry, so
// a refused payment records nothing and a payment is never sent for an entry that could not be
// written.
#pragma once

#include <functional>

#include "transactions/RecordAction.h"

namespace Transactions {

// Sends the payment; true when the bank accepted it. It reports its own failures.
using PayBill = std::function<bool()>;

// The form has been validated. On success the form is finished (result 0) and last is set;
// otherwise nothing is written and the form stays open.
RecordOutcome payAndRecord(RecordForm& form, Data::CWDatabase& db, LastEntry& last,
                           const PayBill& pay);

}  // namespace Transactions
