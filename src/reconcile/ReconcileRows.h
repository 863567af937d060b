// What a reconciliation works on, without a widget: the rows of the statement period as values
// (the account's own, transfers and split lines into it, and with the sub-accounts included the
// sub-accounts' own transactions), the side of each row whose status a tick writes, the five
// figures in the money type, and Finish now marking the ticked rows reconciled in one
// transaction.
#pragma once

#include <QDate>
#include <QSet>
#include <optional>
#include <vector>

#include "platform/currency/Currency.h"
#include "ui/register/RegisterRows.h"

namespace Data {
class CWDatabase;
}

namespace Reconcile {

using Platform::Currency;
using Register::RegisterRow;

// The account on whose side a row's status is written: a sub-account's own row is that
// sub-account's, every other row is seen from the reconciled account (a transfer into it
// writes Status2, a split line its own status).
qint64 SideAccount(const RegisterRow& row, qint64 accountId);
// The same row of a list: its tag and its side, so that a transfer between the account and a
// sub-account, listed once on each side, is told apart.
QString RowKey(const RegisterRow& row, qint64 accountId);

// The direct sub-accounts of the account, closed ones included, in the database's order; none
// when the query fails (no message, as for an account without any).
QList<qint64> DirectSubAccounts(Data::CWDatabase& db, qint64 accountId);

// The rows not yet reconciled dated from `start` through `end` (an invalid date: no bound).
// With `subaccounts` the own transactions of each direct sub-account follow, named in the
// Account column. `txId` other than -1 reads only that transaction's rows. A database failure
// has been shown and raises Data::CWDatabaseException.
std::vector<RegisterRow> LoadRows(Data::CWDatabase& db, qint64 accountId, const QDate& start,
                                  const QDate& end, bool subaccounts, qint64 txId = -1);

// LoadRows over every date from `start` through `end` with the account's cleared balance as of
// `end` (CWDatabase::GetAccountBalance's, to the cent) read beside them: the balance passes sum
// the cleared rows and list the transactions with rows to show in one reading of the account's
// rows (Data::ReadClearedAndOpen), and those are then read by their ids alone. With `subaccounts` the rows are LoadRows' and the balance is left to
// ComputeFigures. A database failure has been shown and raises Data::CWDatabaseException.
struct Reconciliation {
  std::vector<RegisterRow> rows;
  std::optional<Currency> cleared;
};
Reconciliation LoadReconciliation(Data::CWDatabase& db, qint64 accountId, const QDate& start,
                                  const QDate& end, bool subaccounts);

// A figure as it is shown: rounded half away from zero to `decimals` places (4 or more: as
// it is).
Currency RoundToDecimals(Currency amount, qint64 decimals);

struct Figures {
  Currency target, cleared, difference, withdrawals, deposits;
};
// The figures of a reconciliation: the cleared balance of the account and of every listed
// sub-account as of the end date; the difference of the target and that balance, each rounded
// to the shown decimals first, so the difference is that of the two figures as displayed; the
// sums of the ticked rows' withdrawals (as amounts paid out: 40.00 for a withdrawal of 40, though
// the list shows it negative) and deposits. Rows a
// filter hides are still rows of the reconciliation and count. `cleared`, when known (from
// LoadReconciliation, without sub-accounts), is the account's cleared balance, not read again.
Figures ComputeFigures(Data::CWDatabase& db, qint64 accountId, const QDate& end, bool subaccounts,
                       Currency target, const std::vector<RegisterRow>& rows, qint64 decimals,
                       std::optional<Currency> cleared = std::nullopt);

// Marks every ticked row (status 1) reconciled on its side, in one transaction: all of them or,
// on a failure (shown, raised as Data::CWDatabaseException), none. Answers the accounts whose
// rows changed.
QSet<qint64> MarkTickedReconciled(Data::CWDatabase& db, qint64 accountId,
                                  const std::vector<RegisterRow>& rows);

// The ticked rows (status 1): those Finish now marks reconciled, or that stay cleared when the
// window closes otherwise.
int TickedRows(const std::vector<RegisterRow>& rows);
// What the main window says once the reconcile window has closed: the account, whether the
// statement to `endDate` was reconciled, and how many rows were marked reconciled or stay
// cleared.
QString FinishedText(const QString& account, const QString& endDate, bool reconciled, int ticked);
// The same facts in fewer words, for a place too narrow for the sentence above: "Checking: left
// for later; 2 stay cleared, none reconciled."
QString FinishedShortText(const QString& account, const QString& endDate, bool reconciled,
                          int ticked);

}  // namespace Reconcile
