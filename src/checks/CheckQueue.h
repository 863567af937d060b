// The checks of an account that wait to be printed, and putting printed checks back in line.
#pragma once

#include <QList>

namespace Data {
class CWDatabase;
}

namespace Checks {

// The ids of the account's queued checks (the queue marker in Number and a withdrawal above
// zero), by ascending date.
QList<qint64> QueuedCheckIds(Data::CWDatabase& db, qint64 accountId);

// Writes the queue marker back into the checks, all in one transaction: on a failure none
// is changed (the data layer has shown it) and the exception goes on to the caller.
void Requeue(Data::CWDatabase& db, const QList<qint64>& ids);

// The number a print run starts at: the account's next check number (Data::CheckNumbering), the
// same the transaction form offers.
qint64 NextPrintNumber(Data::CWDatabase& db, qint64 accountId);

}  // namespace Checks
