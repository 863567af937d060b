// Whether an account is still unused, and the opening balance that makes its balance what an
// institution says it is: the importers, the bank-connection download and its setup share them.
#pragma once

#include <QtGlobal>

#include "platform/currency/Currency.h"

namespace Data {

class CWDatabase;

// Whether the account holds a row of its own or is named by a transfer or a split line. A read
// that fails counts as "has entries": a used account must never look new.
bool AccountHasEntries(CWDatabase& db, qint64 accountId);

struct OpeningBalanceChange {
  Platform::Currency before, after;
};

// Sets InitialBalance so that the account's balance equals `closing`, answering the opening
// balance it had and the one it has now; a failed read or write raises.
OpeningBalanceChange SetOpeningBalanceToMatch(CWDatabase& db, qint64 accountId,
                                              Platform::Currency closing);

}  // namespace Data
