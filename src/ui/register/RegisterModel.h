// The register as one model of values: the rows of a register (RegisterRow, projected rows
// included), their one order, their one balance walk over the whole sorted set, and which of
// them the search leaves visible. No widget is involved; the register's list shows these rows
// and answers its sorts from here (RegisterListBox), and the order is the list's own row
// comparison (RegisterRowOrder.h) put as typed keys over the values.
#pragma once

#include <algorithm>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

#include "platform/currency/Currency.h"
#include "platform/listbox/SortKeys.h"
#include "ui/register/RegisterRows.h"

namespace Register {

// One key per row for a sort by `key`, in the order the register list's comparison gives the
// same rows in its cells: compareSortKeys of two keys is that comparison's answer. False (and no
// keys) for SortKey::None, a column the values cannot answer for (the balance).
bool MakeOrderKeys(const std::vector<RegisterRow>& rows, SortKey key,
                   std::vector<Platform::ListSortKey>& keys);

// The order of `count` items by their keys, item i's key being keys[via[i]] (keys[i] without
// `via`): as a stable sort orders them, the comparison turned round for a descending sort and
// items of equal keys in the order of their indexes. order[k] is the item that goes k-th.
std::vector<int> KeyedOrder(const std::vector<Platform::ListSortKey>& keys, const int* via,
                            int count, bool descending);
// Each key's place among the distinct keys, in their order: equal keys share a rank.
std::vector<int> KeyRanks(const std::vector<Platform::ListSortKey>& keys);
// KeyedOrder by the keys' ranks: the items are counted into one bucket per rank.
std::vector<int> RankedOrder(const std::vector<int>& ranks, const int* via, int count,
                             bool descending);

class RegisterModel {
 public:
  RegisterModel() = default;
  RegisterModel(const RegisterModel&) = delete;
  RegisterModel& operator=(const RegisterModel&) = delete;
  ~RegisterModel();

  // Replaces every row; the projected rows, when any, follow the recorded ones.
  void assign(std::vector<RegisterRow> rows);
  // Replaces the projected rows only; returns the index of the first of them.
  int replaceProjected(std::vector<RegisterRow> projected);
  // Adds recorded rows after the others; the projected rows go (replaceProjected puts them
  // back). Returns the index of the first added.
  // The date order made before is carried over: the added rows are put into it.
  int addRecorded(std::vector<RegisterRow> recorded);
  void clear() { assign({}); }
  // Lets the rows go ahead of a refill that reads them again, so the old rows stand no longer
  // beside the new ones while those are read: the model is left empty, keeping only a signature
  // of what the rows read (their texts' and their date order's) and the date order's ranks, so
  // that the next assign tells rows read again alike as it would beside the old rows.
  void letGoForRefill();

  int size() const { return int(mRows.size()); }
  bool empty() const { return mRows.empty(); }
  const RegisterRow& row(int i) const { return mRows[size_t(i)]; }
  // A row changed in place; the next sort reads it afresh.
  RegisterRow& changeRow(int i);
  // A row marked cleared or uncleared: no amount, day or text moved, so the orders of the other
  // columns and the balance walk's figures stand, and a sort after a mark costs what one before
  // it costs. The kept tally goes as with any change.
  void changeStatus(int i, quint8 status);
  const std::vector<RegisterRow>& rows() const { return mRows; }

  // Each row's rank in the order of `key` (KeyRanks of MakeOrderKeys), made once per key and
  // kept until the rows change; null for SortKey::None.
  const std::vector<int>* ranks(SortKey key) const;
  // Lets the ranks go until a sort asks for them again (a few bytes a row each).
  void releaseKeys() {
    dropOrder();
    mCarriedDates = {};
  }
  // The rows in the one order: order[i] is the row that goes i-th.
  std::vector<int> order(SortKey key, bool descending) const;

  // The one balance walk over `order` (every row of the register, hidden ones included, in the
  // shown order): the recorded row at the newest end shows `balance`, each older one that balance
  // less the effects of the rows after it; projected rows continue from `projectedStart`
  // outward in their own block.
  void walkBalances(const std::vector<int>& order, bool descending,
                    Platform::RunningBalance balance, Platform::RunningBalance projectedStart);
  void walkBalances(const std::vector<int>& order, bool descending, Platform::Currency balance,
                    Platform::Currency projectedStart) {
    walkBalances(order, descending, Platform::RunningBalance(balance),
                 Platform::RunningBalance(projectedStart));
  }

  // The decimals the walked balances are shown with (the account's), -1 until a walk.
  void setBalanceDecimals(qint64 decimals) {
    if (decimals != mBalanceDecimals) balancesChangedFrom(0);
    mBalanceDecimals = decimals;
    ++mRevision;
  }
  // Moves on with every balance walk and every change of the rows: a reader that took one can
  // tell later which rows still show the balance they showed then.
  quint64 balanceStamp() const { return mBalanceStamp; }
  // The rows before the index returned show the same balance, kind and decimals as when
  // balanceStamp() gave `stamp`; 0 for a stamp too old to tell.
  int balancesSameBelow(quint64 stamp) const {
    for (const BalanceSpan& s : mBalanceSpans)
      if (s.stamp == stamp) return std::min(s.end, size());
    return 0;
  }
  qint64 balanceDecimals() const { return mBalanceDecimals; }
  // Rows whose balances take every shape the balances shown take, found by the last walk while
  // no row changed since: for each kind of row, decimals, sign and size of its balance, the
  // least and the greatest; every balance too far out to have a shape; and a row without one.
  // A figure's shape is all its text's width depends on (its digits share one width), and
  // rounding to the decimals shown moves only a size's least or greatest figures to the shape
  // beside, so these rows hold the widest balance. False while no walk stands.
  bool balanceShapeRows(std::vector<int>& out) const;
  // Moves on whenever a row may show differently.
  quint64 revision() const { return mRevision; }
  // As revision, but still over a balance walk: every value but the balances.
  quint64 valuesRevision() const { return mValuesRevision; }
  // As valuesRevision, but still over marks (changeStatus): what every column but the cleared
  // one shows of the rows.
  quint64 valuesButStatusRevision() const { return mValuesRevision - mStatusChanges; }
  // As valuesRevision for what the text and date columns read of the rows (their kinds, days,
  // pictures and texts): rows assigned or replaced with the same of these in every place keep
  // it, so a refill that reads what was there leaves the widths measured on them standing. No
  // two models share one.
  quint64 textsRevision() const { return mTextsRevision; }
  // The recorded rows' end: the rows before the first projected one.
  int recordedEnd() const;
  // Moves on with every change of the rows before recordedEnd() but those added after them
  // (addRecorded): while it stays, they read as they did. No two models share one.
  quint64 recordedRevision() const { return mRecordedRevision; }

  // The account's tally the fill summed from these rows, for the balance walks that follow it
  // (after each sort or search), while the data file has seen no change since (`changes`: the
  // connection's count of changed rows with the file's data version); assigning or changing a
  // row drops it, and the change that brought it up to date keeps it again.
  void setFillBalances(const FillBalances& balances, std::pair<qint64, qint64> changes) {
    mFillBalances = balances;
    mFillChanges = changes;
  }
  bool fillBalances(qint64 accountId, std::pair<qint64, qint64> changes, FillBalances& out) const {
    const bool fresh =
        mFillBalances.known && mFillBalances.accountId == accountId && mFillChanges == changes;
    if (fresh) out = mFillBalances;
    return fresh;
  }

  // The search's mask: true for the rows the search leaves.
  void setVisible(std::vector<char> visible) { mVisible = std::move(visible); }
  // The statuses the register hides: the cleared rows (and so the reconciled ones too) or the
  // reconciled ones. Only recorded rows have a status to hide; every row stays in the model and
  // in the balance walk. Kept until the rows are assigned again.
  // Set on rows read with every status, which the mask can then show or hide without a refill.
  void setHiddenStatuses(bool cleared, bool reconciled) {
    mHideCleared = cleared;
    mHideReconciled = cleared || reconciled;
    mEveryStatus = true;
  }
  bool hidesStatuses() const { return mHideReconciled; }
  bool holdsEveryStatus() const { return mEveryStatus; }
  bool statusShown(int i) const {
    if (!mHideReconciled || i < 0 || i >= size()) return true;
    const RegisterRow& r = mRows[size_t(i)];
    if (r.kind != RowKind::Own && r.kind != RowKind::Incoming && r.kind != RowKind::SplitLine)
      return true;
    return r.status == 2 ? false : r.status == 1 ? !mHideCleared : true;
  }
  // The rows the register shows: those the search leaves whose status is not hidden.
  bool visible(int i) const {
    return (i < 0 || size_t(i) >= mVisible.size() || mVisible[size_t(i)] != 0) && statusShown(i);
  }

 private:
  std::vector<RegisterRow> mRows;
  std::vector<char> mVisible;  // empty: all visible
  bool mHideCleared = false, mHideReconciled = false, mEveryStatus = false;
  FillBalances mFillBalances;
  std::pair<qint64, qint64> mFillChanges;
  qint64 mBalanceDecimals = -1;
  quint64 mRevision = 0;
  quint64 mValuesRevision = 0;
  quint64 mStatusChanges = 0;  // of mValuesRevision's steps, those of a mark
  static quint64 nextRecordedRevision();
  quint64 mRecordedRevision = nextRecordedRevision();
  quint64 mTextsRevision = nextRecordedRevision();
  mutable int mRecordedEnd = 0;  // -1: to be found again
  // For the last few balance stamps: the rows before `end` kept their balances since then.
  struct BalanceSpan {
    quint64 stamp = 0;
    int end = 0;
  };
  std::vector<BalanceSpan> mBalanceSpans;
  quint64 mBalanceStamp = 0;
  // The rows from `first` on may show other balances now: a new stamp begins.
  void balancesChangedFrom(int first) {
    for (BalanceSpan& s : mBalanceSpans) s.end = std::min(s.end, first);
    constexpr size_t kKept = 8;
    if (mBalanceSpans.size() >= kKept) mBalanceSpans.erase(mBalanceSpans.begin());
    mBalanceSpans.push_back({++mBalanceStamp, std::numeric_limits<int>::max()});
  }
  // What letGoForRefill kept of the rows it let go: each signature is two independent 64-bit
  // hashes over the rows in order.
  struct Signature {
    quint64 a = 0, b = 0;
    bool operator==(const Signature&) const = default;
  };
  struct GoneRows {
    size_t count = 0;
    Signature texts;  // kinds, days, pictures and texts
    Signature ids;    // their sides and ids, which the date order reads besides
    quint64 textsRevision = 0;
    std::vector<int> dateRanks;
    bool known = false;
  };
  GoneRows mGone;
  // The signatures of `rows`, as compared with those of rows let go.
  static void sign(const std::vector<RegisterRow>& rows, Signature& texts, Signature& ids);
  // Lets the rows go on the releasing thread when they are many.
  void release(std::vector<RegisterRow> old);
  // Rows replaced by assign are let go on a thread of their own: a long register's texts take
  // a while to free, and nothing else holds them (their texts' shared data counts atomically).
  std::thread mReleasing;
  // The recorded rows in the order of their tie-break, which every key but those with none
  // ends in: a key's ranks start from it and sort by the parts before the tie-break only.
  const std::vector<int>& tieOrder() const;
  // Lets go what the model derives from its rows: they changed.
  void dropOrder() {
    mShapes.known = false;
    std::vector<std::vector<int>>().swap(mRanks);
    mRanksMade.clear();
    std::vector<int>().swap(mTieOrder);
    std::vector<int>().swap(mTieRank);
    mTieOrderMade = false;
    std::vector<Platform::Currency>().swap(mEffects);
    std::vector<char>().swap(mProjected);
  }
  mutable std::vector<std::vector<int>> mRanks;
  mutable std::vector<char> mRanksMade;
  mutable std::vector<int> mTieOrder;
  mutable std::vector<int> mTieRank;  // each recorded row's rank in it
  mutable bool mTieOrderMade = false;
  // The date order's ranks of the recorded rows before rows were added to them (the first
  // `recorded` rows, unchanged since), for the next date order to put the added rows into.
  struct CarriedDates {
    std::vector<int> ranks;
    int recorded = 0;
    bool known = false;
  };
  mutable CarriedDates mCarriedDates;
  // The date order's ranks from the carried ones: false when there are none to carry.
  bool carriedDateRanks(std::vector<int>& ranks) const;
  // Each row's effect on the balance and whether it is projected, for the balance walks; after
  // rows were added, those of the rows before them only (the walk reads the others).
  std::vector<Platform::Currency> mEffects;
  std::vector<char> mProjected;
  // The extremes of the balances the last walk left, by shape (balanceShapeRows).
  struct BalanceShapes {
    struct Extremes {
      quint64 least = 0, most = 0;
      int leastRow = -1, mostRow = -1;
    };
    // Sign and bits of a balance's count: those beyond 53 bits are not shaped.
    static constexpr int kSizes = 54;
    struct OfKind {
      int kind = 0;  // the row's kind of balance text and its decimals
      std::vector<Extremes> bySize = std::vector<Extremes>(2 * kSizes);
    };
    std::vector<OfKind> kinds;
    std::vector<int> unshaped;
    int without = -1;
    bool known = false;
  };
  BalanceShapes mShapes;
  // Takes row i's balance into mShapes; `last` caches the kind met before.
  void takeShape(int i, const RegisterRow& row, int& lastKind,
                 std::vector<BalanceShapes::Extremes>*& last);
};

}  // namespace Register
