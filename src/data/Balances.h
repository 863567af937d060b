// An account's balance summed from the rows a reader reads, by the rules of the balance passes
// (CWDatabase::GetAccountBalance): its own rows (deposits in, withdrawals out), the transfers
// into it and the split lines filed to it (what leaves the other side arrives here, at the
// row's rate), each amount rounded to the currency type on its own, the opening balance added
// and the total rounded to the cent. The register's fill, the account history, the forecast and
// reconcile read the rows through AccountRows.h, which sums each here by the investment cash
// rule of the type of the account it is recorded in (CashRule.h), as the passes do; the register
// and the account history take their balances from those sums for every kind of account, so
// their totals are the passes'. Reconcile takes its cleared balance from the passes themselves
// (ReadClearedAndOpen, in the same pass that lists its open rows; each sub-account's from
// GetAccountBalance).
#pragma once

#include <QDate>
#include <QList>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "platform/currency/Currency.h"
#include "platform/currency/ExactSum.h"

namespace Data {

class CWDatabase;
using Platform::Currency;

// The total as the balance shows it: rounded to the cent, half away from zero.
Currency RoundedToCents(Currency total);
// A balance summed exactly, wider than the type, as every window shows it: rounded to the cent,
// and past the type's range at the end it passed, which they show as beyond it. Summed in any
// order the rows give the same figure, and rows that pass the end and come back give an exact
// one again.
Currency RoundedToCents(__int128 total);
// The same rounding not held to the type's range: a walk back from a balance beyond the type
// reaches exact figures again once it is inside.
__int128 RoundedToCentsExact(__int128 total);

// One column of a pass summed exactly, in ten-thousandths: over every row and over the rows
// whose status is set.
struct SummedColumn {
  __int128 all = 0, cleared = 0;
  void add(qint64 count, bool isCleared) {
    all += count;
    if (isCleared) cleared += count;
  }
};

// A column's amounts summed exactly in parts; parts read apart join to what one read over the
// same amounts gives.
struct ExactColumn {
  Platform::ExactSum all, cleared;
  void add(qint64 count, bool isCleared) {
    all.add(count);
    if (isCleared) cleared.add(count);
  }
  void add(const ExactColumn& other) {
    all.add(other.all);
    cleared.add(other.cleared);
  }
  void into(SummedColumn& column) const {
    column.all = all.total;
    column.cleared = cleared.total;
  }
};

// The six columns of the three passes, in the passes' order: the own rows' deposits (added) and
// withdrawals (taken), the transfers' withdrawals (added) and deposits (taken), the split lines'
// withdrawals (added) and deposits (taken). An amount is added when the row has it (NULL adds
// nothing), times the row's rate for the transfers and lines.
template <typename C>
struct PassColumns {
  C ownDeposit, ownWithdrawal, inWithdrawal, inDeposit, lineWithdrawal, lineDeposit;

  static void add(C& column, bool has, double amount, bool cleared) {
    if (has) column.add(Currency::fromDouble(amount).count(), cleared);
  }
  void addOwn(bool hasWithdrawal, double withdrawal, bool hasDeposit, double deposit,
              bool cleared) {
    add(ownDeposit, hasDeposit, deposit, cleared);
    add(ownWithdrawal, hasWithdrawal, withdrawal, cleared);
  }
  void addIncoming(bool hasWithdrawal, double withdrawal, bool hasDeposit, double deposit,
                   double rate, bool cleared) {
    add(inWithdrawal, hasWithdrawal, withdrawal * rate, cleared);
    add(inDeposit, hasDeposit, deposit * rate, cleared);
  }
  void addLine(bool hasWithdrawal, double withdrawal, bool hasDeposit, double deposit, double rate,
               bool cleared) {
    add(lineWithdrawal, hasWithdrawal, withdrawal * rate, cleared);
    add(lineDeposit, hasDeposit, deposit * rate, cleared);
  }
  std::array<C*, 6> each() {
    return {&ownDeposit, &ownWithdrawal, &inWithdrawal, &inDeposit, &lineWithdrawal, &lineDeposit};
  }
  std::array<const C*, 6> each() const {
    return {&ownDeposit, &ownWithdrawal, &inWithdrawal, &inDeposit, &lineWithdrawal, &lineDeposit};
  }
};

// The passes' sums as one read gives them.
struct BalanceSums : PassColumns<SummedColumn> {
  // The account's movement over every row or the cleared ones, exact.
  __int128 movement(bool cleared) const {
    __int128 sum = 0;
    const auto columns = each();
    for (size_t k = 0; k < columns.size(); k += 2)
      sum += cleared ? columns[k]->cleared - columns[k + 1]->cleared
                     : columns[k]->all - columns[k + 1]->all;
    return sum;
  }
  // The balance from the opening one.
  Currency balance(Currency initial, bool cleared) const {
    return RoundedToCents(movement(cleared) + initial.count());
  }
  __int128 exactBalance(Currency initial, bool cleared) const {
    return RoundedToCentsExact(movement(cleared) + initial.count());
  }
  // The sums of parts read apart.
  void join(const std::vector<const PassColumns<ExactColumn>*>& parts) {
    PassColumns<ExactColumn> whole;
    const auto into = whole.each();
    for (const PassColumns<ExactColumn>* p : parts) {
      const auto from = p->each();
      for (size_t k = 0; k < into.size(); ++k) into[k]->add(*from[k]);
    }
    const auto columns = each();
    for (size_t k = 0; k < columns.size(); ++k) into[k]->into(*columns[k]);
  }
};

// An account's balances with the exact sums of its passes behind them (every row and the cleared
// ones), so transactions added or changed later are summed on as a fresh reading would sum them,
// without reading the account's other rows again. The sidebar keeps one for each account it shows
// and the register one for its account (summed by its fill from the rows it read); both bring
// theirs up to date from the ids of the transactions a change touched.
struct AccountTally {
  // The sums are the account's whole passes (as of `asOf`); a tally of some transactions only
  // (ReadTallyPart, a fill of a few ids) holds what their rows add, and `known` is false.
  bool known = false;
  // The sums are those of the rows the tally was read from; false for nothing read.
  bool summed = false;
  qint64 accountId = 0, type = 0;
  bool clearedOnly = false;  // `balance` is the cleared rows' balance
  QDate asOf;
  Currency initial;
  BalanceSums sums;
  Currency balance, cleared;
  __int128 exactBalance = 0;  // every row's balance not held to the type's range

  // The balances again from the sums.
  void settle() {
    cleared = sums.balance(initial, true);
    balance = clearedOnly ? cleared : sums.balance(initial, false);
    exactBalance = sums.exactBalance(initial, false);
  }
};
// An account's cleared balance as of `asOf` (GetAccountBalance's, to the cent) with the
// transactions of its rows not reconciled on its side (as the rows' reader keeps a row that is
// not: NotReconciledSql, CashRule.h), read in one pass of each table: its own rows', the transfers'
// into it and the split lines', each list in the order its pass met the rows, a transaction once
// a row. An investment account's own rows that move none of its cash are listed but not summed.
// `rows`: the rows the passes read. A database failure has been shown and raises
// CWDatabaseException.
struct ClearedAndOpen {
  Currency cleared;
  std::vector<qint64> own, incoming, lines;
  qint64 rows = 0;
};
ClearedAndOpen ReadClearedAndOpen(CWDatabase& db, qint64 accountId, const QDate& asOf = QDate());

AccountTally ReadAccountTally(CWDatabase& db, qint64 accountId, bool clearedOnly,
                              const QDate& asOf = QDate());
// What the rows of `ids` add to `tally`'s account now, as of its day: read before a write that
// changes those transactions and again after it, ChangeInAccountTally takes the first off and
// puts the second on.
AccountTally ReadTallyPart(CWDatabase& db, const AccountTally& tally,
                           const std::vector<qint64>& ids);
// `whole` with the rows of `part` (of the same account and day, none of them summed in it yet)
// summed on; false, and `whole` untouched, when either's sums are not known.
bool JoinToAccountTally(AccountTally& whole, const AccountTally& part);
// `whole` with the rows `before` summed replaced by those `after` summed (the same transactions
// read before and after a change).
bool ChangeInAccountTally(AccountTally& whole, const AccountTally& before,
                          const AccountTally& after);
// The tally with the rows of transactions added since it was read (none of them summed in it
// yet): their own rows, the transfers and the split lines they file to the account. The sums are
// exact, so it is always summed on (true).
bool AddToAccountTally(CWDatabase& db, AccountTally& tally, const QList<qint64>& added);

}  // namespace Data
