// The rules over an account's rows: which own rows move its cash, as a window tests it on a row
// it shows and the rows' reader (AccountRows.h) and the balance passes (Balances.h) in SQL;
// which rows are neither income nor expense, as the reports test it in SQL; and which statuses
// a read that leaves out the reconciled or the cleared rows keeps, as the reader and the passes
// test them in SQL.
#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

namespace Data {

// Whether an own row of an account moves the account's cash, by the row's investment action
// (NULL reads as 0). In an investment account a reinvested dividend or a share transfer moves
// none, nor does a row settled through another account unless it is a cash withdrawal or deposit;
// such a row moves none of its sides, however many it holds. Every other account's rows move all
// they hold. The balance passes test the same rule in SQL (InvestmentCashSql), so an account's
// balance and the register's running balance count the same rows.
bool InvestmentRowMovesCash(bool investmentAccount, qint64 action, bool categoryIsAccount);
// The rule over a row of Transactions in an investment account, true when the row moves the
// account's cash; a category is an account when an Accounts row of that id is no category.
const QString& InvestmentCashSql();
// The rule over a row of Transactions in whatever account it is recorded, as the rows' reader
// and the balance passes over several accounts test it: InvestmentCashSql for a row of an
// investment account, true for any other. The investment accounts are those given when they
// were found for the read (none: true for every row), else found by the statement.
QString AccountCashSql(const std::vector<qint64>* investmentAccounts = nullptr);

// Whether a row of Transactions (SQL over its columns) is neither income nor expense: an
// investment row that only moves shares, or cash into shares and back inside its account (a
// buy, sell, short sell, cover short, reinvested dividend, shares in or out naming no category
// or account). Every report and the overview leave such rows out of their income and expense.
const QString& HoldingsOnlySql();

// "<column> is no reconciled mark": a read without the reconciled rows keeps a row for which it
// holds (a NULL status reads as uncleared; only the number 2 is the mark).
QString NotReconciledSql(const QString& column);
// "<column> is neither cleared nor reconciled": a read of the uncleared rows alone.
QString UnclearedSql(const QString& column);

}  // namespace Data
