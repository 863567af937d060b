// The checks of an account that wait to be printed, and putting printed checks back in line.
#pragma once

#include <QList>
#include <QString>

namespace Data {
class CWDatabase;
class CheckNumbering;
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
  QString key;          // Data::AccountListKey: where the sidebar lists it
};

// The chooser's row the window opens on: the current account when it prints checks (a bank
// account, or one holding queued checks), else the first account with queued checks, else the
// first account that is not an investment account, else row 0; -1 for an empty list. "First" is
// the sidebar's order, whatever the chooser's. An investment account is chosen only when
// nothing else is listed.
int ProposedAccountRow(const QList<ListedAccount>& listed, qint64 currentAccount);

// The number a print run starts at: the account's next check number (Data::CheckNumbering), the
// same the transaction form offers.
qint64 NextPrintNumber(Data::CWDatabase& db, qint64 accountId);

// A typed first number of a run, read as the window reads its texts (the leading whole number):
// refused when it is none or below 1, when it is past the last number ever given (a run from it
// would print and number nothing), and when a row of the account already holds it, since the
// account would then hold it twice; only the later checks of a run step past held numbers.
struct FirstNumber {
  enum class Verdict { Fine, NotAWholeNumber, PastTheEnd, Held };
  Verdict verdict = Verdict::NotAWholeNumber;
  qint64 number = 0;  // as read; 0 for none
};
FirstNumber ReadFirstNumber(const QString& typed, const Data::CheckNumbering& numbering);

}  // namespace Checks
