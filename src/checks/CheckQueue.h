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

// An account of the Print Checks window's chooser, as the choice of the opening account sees it.
struct ListedAccount {
  qint64 id = -1;
  qint64 type = 0;      // Accounts.Type
  bool queued = false;  // holds checks that wait to be printed
};

// The chooser's row the window opens on: the current account when it prints checks (a bank
// account, or one holding queued checks), else the first account with queued checks, else the
// first account that is not an investment account, else row 0; -1 for an empty list. An
// investment account is chosen only when nothing else is listed.
int ProposedAccountRow(const QList<ListedAccount>& listed, qint64 currentAccount);

// The number a print run starts at: the account's next check number (Data::CheckNumbering), the
// same the transaction form offers.
qint64 NextPrintNumber(Data::CWDatabase& db, qint64 accountId);

}  // namespace Checks
