// An account's balance summed from the rows a reader reads, by the rules of the balance passes
// (CWDatabase::GetAccountBalance): its own rows (deposits in, withdrawals out), the transfers
// into it and the split lines filed to it (what leaves the other side arrives here, at the
// row's rate), each amount rounded to the currency type on its own, the opening balance added
// and the total rounded to the cent. The register's fill, the account history and the forecast
// read the rows through AccountRows.h, which sums each here, so the three totals are the passes'.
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

// One column of a pass summed as the pass sums it, in ten-thousandths, saturating at the range:
// over every row, over the rows whose status is set, and the sizes of the amounts summed (up to
// the range's end).
struct SaturatingColumn {
  qint64 all = 0, cleared = 0, magnitude = 0;
  static void add(qint64& sum, qint64 count) {
    if (__builtin_add_overflow(sum, count, &sum))
      sum = count > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
  }
  void add(qint64 count, bool isCleared) {
    add(all, count);
    if (isCleared) add(cleared, count);
    add(magnitude, count == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max()
                                                               : count < 0 ? -count : count);
  }
};

// A column's amounts summed exactly in parts, with the sum of their sizes: while that stays
// within the range, no running sum in any order can leave it, and the joined parts give what the
// saturating pass over the same amounts gives.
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
  bool into(SaturatingColumn& column) const {
    column.magnitude = qint64(std::min<__int128>(all.size, std::numeric_limits<qint64>::max()));
    return all.into(column.all) && cleared.into(column.cleared);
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
struct BalanceSums : PassColumns<SaturatingColumn> {
  // The account's movement over every row or the cleared ones; a sum left at the type's end
  // stays there, as the passes' totals do.
  Currency movement(bool cleared) const {
    Currency sum;
    const auto columns = each();
    for (size_t k = 0; k < columns.size(); k += 2) {
      const SaturatingColumn& plus = *columns[k];
      const SaturatingColumn& minus = *columns[k + 1];
      sum = Currency::saturatingAdd(
          sum, Currency::saturatingSub(Currency::fromCount(cleared ? plus.cleared : plus.all),
                                       Currency::fromCount(cleared ? minus.cleared : minus.all)));
    }
    return sum;
  }
  // The balance from the opening one.
  Currency balance(Currency initial, bool cleared) const {
    return RoundedToCents(Currency::saturatingAdd(movement(cleared), initial));
  }
  // The sums of parts read apart; false when they could differ from one pass's (some column's
  // amounts reach the range's end, where the passes' own order decides).
  bool join(const std::vector<const PassColumns<ExactColumn>*>& parts) {
    PassColumns<ExactColumn> whole;
    const auto into = whole.each();
    for (const PassColumns<ExactColumn>* p : parts) {
      const auto from = p->each();
      for (size_t k = 0; k < into.size(); ++k) into[k]->add(*from[k]);
    }
    const auto columns = each();
    bool exact = true;
    for (size_t k = 0; k < columns.size(); ++k) exact = into[k]->into(*columns[k]) && exact;
    return exact;
  }
};

// CWDatabase::GetAccountBalance with the exact sums of its passes behind it, so transactions
// added later are summed on (AddToAccountTally) as the passes would sum them, without reading the
// account's other rows again. `exact` is false when some column's amounts come near the type's
// end, where only a whole reading decides; `balance` is then that reading's.
struct AccountTally {
  qint64 accountId = 0, type = 0;
  bool clearedOnly = false;
  QDate asOf;
  Currency initial;
  bool exact = false;
  std::array<Platform::ExactSum, 6> columns{};  // each pass's added and taken amounts
  Currency balance;
};
AccountTally ReadAccountTally(CWDatabase& db, qint64 accountId, bool clearedOnly,
                              const QDate& asOf = QDate());
// The tally with the rows of transactions added since it was read (none of them summed in it
// yet): their own rows, the transfers and the split lines they file to the account. False, the
// tally untouched, when it is not exact or would stop being so.
bool AddToAccountTally(CWDatabase& db, AccountTally& tally, const QList<qint64>& added);

}  // namespace Data
