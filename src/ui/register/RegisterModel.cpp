// The register's rows as one model: the typed keys of their one order and the balance walk.
#include "ui/register/RegisterModel.h"

#include <algorithm>
#include <limits>
#include <system_error>

#include "platform/listbox/StableSort.h"
#include "ui/controls/RegisterRowOrder.h"
#include "ui/register/RegisterSortKeys.h"

namespace Register {

namespace {

using Platform::ListSortKey;
using Platform::orderedDouble;
using RegisterRowOrder::TieKey;

TieKey tieOf(const RegisterRow& r) {
  switch (r.kind) {
    case RowKind::Own:
    case RowKind::Incoming:
      return {r.transactionId, 0};
    case RowKind::SplitLine:
      return {r.transactionId, r.splitId};
    case RowKind::Projected:
      return {0, r.reminderId};
    case RowKind::BalanceOnly:
    case RowKind::BlankEntry:
      break;
  }
  return {};
}

// What the amount cells' tags hold: the signed amount where the side moves cash, 0 where it
// does not or the row has no such side, nothing on a loan projection.
double withdrawalTag(const RegisterRow& r) {
  return r.hasWithdrawal && r.amountTagged && r.withdrawalMovesCash ? r.withdrawal.toDouble() : 0;
}
double depositTag(const RegisterRow& r) {
  return r.hasDeposit && r.amountTagged && r.depositMovesCash ? r.deposit.toDouble() : 0;
}

const QString* textOf(const RegisterRow& r, SortKey key) {
  switch (key) {
    case SortKey::Payee:
      return &r.payee();
    case SortKey::Category:
      return &r.category();
    case SortKey::Memo:
      return &r.memo();
    case SortKey::Tags:
      return &r.tags();
    case SortKey::Account:
      return &r.accountName();
    default:
      return nullptr;
  }
}

int compareCodeUnits(QStringView a, QStringView b) { return a.compare(b); }

}  // namespace

bool MakeOrderKeys(const std::vector<RegisterRow>& rows, SortKey key,
                   std::vector<ListSortKey>& keys) {
  using RegisterRowOrder::setTie;
  keys.clear();
  if (key == SortKey::None) return false;
  const int count = int(rows.size());
  keys.assign(rows.size(), ListSortKey{});
  RegisterRowOrder::detail::NumberReader numbers;
  const auto dateKey = [&](int i) {
    const RegisterRow& r = rows[size_t(i)];
    auto& k = keys[size_t(i)].part;
    k[0] = r.isProjected() ? 1 : 0;
    k[1] = r.date.isValid() ? r.date.toJulianDay() : std::numeric_limits<qint64>::min();
    k[2] = r.hasDeposit ? 0 : 1;  // deposits first
    double value = 0;
    const bool numeric = numbers.read(r.number(), value);
    k[3] = RegisterRowOrder::numberOnDateKey(numeric, value);
    setTie(keys[size_t(i)], 4, tieOf(r));
  };
  switch (key) {
    case SortKey::Date:
    case SortKey::None:
      for (int i = 0; i < count; ++i) dateKey(i);
      break;
    case SortKey::Cleared:
      for (int i = 0; i < count; ++i) {
        keys[size_t(i)].part[1] = rows[size_t(i)].status;
        setTie(keys[size_t(i)], 2, tieOf(rows[size_t(i)]));
      }
      break;
    case SortKey::Withdrawal:
    case SortKey::Deposit:
      for (int i = 0; i < count; ++i) {
        const RegisterRow& r = rows[size_t(i)];
        keys[size_t(i)].part[1] =
            orderedDouble(key == SortKey::Withdrawal ? withdrawalTag(r) : depositTag(r));
        setTie(keys[size_t(i)], 2, tieOf(r));
      }
      break;
    case SortKey::Number: {
      std::vector<int> wordy;
      for (int i = 0; i < count; ++i) {
        auto& k = keys[size_t(i)].part;
        const QString& text = rows[size_t(i)].number();
        double value = 0;
        if (text.isEmpty()) {
          k[1] = 0;
        } else if (numbers.read(text, value)) {
          k[1] = 1;
          k[2] = orderedDouble(value);
        } else {
          k[1] = 2;
          wordy.push_back(i);
        }
        setTie(keys[size_t(i)], 3, tieOf(rows[size_t(i)]));
      }
      const std::vector<qint64> ranks = RegisterRowOrder::rankTextsUpper(
          int(wordy.size()),
          [&](int w) { return QStringView(rows[size_t(wordy[size_t(w)])].number()); });
      for (size_t w = 0; w < wordy.size(); ++w) keys[size_t(wordy[w])].part[2] = ranks[w];
      break;
    }
    case SortKey::Payee:
    case SortKey::Category:
    case SortKey::Memo: {
      const std::vector<qint64> ranks = RegisterRowOrder::rankTextsUpper(
          count, [&](int i) { return QStringView(*textOf(rows[size_t(i)], key)); });
      for (int i = 0; i < count; ++i) {
        keys[size_t(i)].part[1] = ranks[size_t(i)];
        setTie(keys[size_t(i)], 2, tieOf(rows[size_t(i)]));
      }
      break;
    }
    case SortKey::Tags:
    case SortKey::Account: {
      // The list's own order for a column of no kind: texts case-folded, no tie-break.
      const Platform::DistinctTexts distinct = Platform::distinctTexts(
          count, [&](int i) { return QStringView(*textOf(rows[size_t(i)], key)); });
      std::vector<QString> folded;
      folded.reserve(distinct.texts.size());
      for (QStringView t : distinct.texts) folded.push_back(t.toString().toCaseFolded());
      const std::vector<QStringView> views(folded.begin(), folded.end());
      const std::vector<qint64> ranks = Platform::rankEach(views, compareCodeUnits);
      for (int i = 0; i < count; ++i)
        keys[size_t(i)].part[1] = ranks[size_t(distinct.slot[size_t(i)])];
      break;
    }
  }
  if (key != SortKey::Date)
    for (int i = 0; i < count; ++i)
      if (rows[size_t(i)].isProjected()) {
        keys[size_t(i)] = {};
        dateKey(i);
      }
  return true;
}

RegisterModel::~RegisterModel() {
  if (mReleasing.joinable()) mReleasing.join();
}

void RegisterModel::assign(std::vector<RegisterRow> rows) {
  if (mReleasing.joinable()) mReleasing.join();
  std::vector<RegisterRow> old;
  old.swap(mRows);
  mRows = std::move(rows);
  if (old.size() > 10000) {
    try {
      mReleasing = std::thread([gone = std::move(old)]() mutable { gone.clear(); });
    } catch (const std::system_error&) {
      // No thread to be had: the rows went with the task that could not start.
    }
  }
  mFillBalances = {};
  ++mRevision;
  ++mValuesRevision;
  mBalanceDecimals = -1;
  mVisible.clear();
  mHideCleared = mHideReconciled = mEveryStatus = false;
  mKeys.clear();
  mKeysMade.clear();
}

int RegisterModel::replaceProjected(std::vector<RegisterRow> projected) {
  mRows.erase(std::remove_if(mRows.begin(), mRows.end(),
                             [](const RegisterRow& r) { return r.isProjected(); }),
              mRows.end());
  const int first = int(mRows.size());
  for (RegisterRow& r : projected) mRows.push_back(std::move(r));
  ++mRevision;
  ++mValuesRevision;
  mVisible.clear();
  mKeys.clear();
  mKeysMade.clear();
  return first;
}

RegisterRow& RegisterModel::changeRow(int i) {
  ++mRevision;
  ++mValuesRevision;
  mFillBalances = {};
  mKeys.clear();
  mKeysMade.clear();
  return mRows[size_t(i)];
}

const std::vector<Platform::ListSortKey>* RegisterModel::keys(SortKey key) const {
  if (key == SortKey::None) return nullptr;
  const size_t k = size_t(key);
  if (mKeys.size() <= k) {
    mKeys.resize(k + 1);
    mKeysMade.resize(k + 1, 0);
  }
  if (!mKeysMade[k]) {
    // One column's keys at a time: a key is as large as a row's figures, and a header click on
    // another column makes its own again, in the room the last column's took (fresh room of
    // that size costs a page fault per page).
    for (size_t other = 0; other < mKeys.size(); ++other) {
      if (other == k) continue;
      if (mKeys[other].capacity() > mKeys[k].capacity()) mKeys[k].swap(mKeys[other]);
      std::vector<Platform::ListSortKey>().swap(mKeys[other]);
      mKeysMade[other] = 0;
    }
    MakeOrderKeys(mRows, key, mKeys[k]);
    mKeysMade[k] = 1;
  }
  return &mKeys[k];
}

std::vector<int> RegisterModel::order(SortKey key, bool descending) const {
  const std::vector<Platform::ListSortKey>* k = keys(key);
  if (!k) {
    std::vector<int> out(mRows.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = int(i);
    return out;
  }
  return KeyedOrder(*k, nullptr, int(mRows.size()), descending);
}

namespace {

// Sorts `first`..`last` (item numbers in rising order) by their keys' parts from `part` on, the
// item number last: where two parts of the range span few values the items are counted into
// buckets of them, which keeps each bucket in rising item order, and each bucket goes on with
// the parts after; a short range, or one of wide parts, is sorted by comparison.
void bucketSort(int* first, int* last, int part, bool descending,
                const std::vector<Platform::ListSortKey>& keys, std::vector<int>& scratch) {
  constexpr int kParts = Platform::ListSortKey::kParts;
  const size_t n = size_t(last - first);
  if (n < 2 || part >= kParts) return;
  const int sign = descending ? -1 : 1;
  const auto lessFrom = [&](const Platform::ListSortKey& x, int a, const Platform::ListSortKey& y,
                            int b) {
    for (int p = part; p < kParts; ++p)
      if (x.part[p] != y.part[p]) return sign * (x.part[p] < y.part[p] ? -1 : 1) < 0;
    return a < b;
  };
  const auto byComparison = [&] {
    if (n <= 64) {
      std::sort(first, last,
                [&](int a, int b) { return lessFrom(keys[size_t(a)], a, keys[size_t(b)], b); });
      return;
    }
    // A long range is sorted with its keys beside it, so the comparisons read in sequence.
    struct Item {
      Platform::ListSortKey key;
      int at;
    };
    std::vector<Item> items(n);
    for (size_t i = 0; i < n; ++i) items[i] = {keys[size_t(first[i])], first[i]};
    std::sort(items.begin(), items.end(),
              [&](const Item& x, const Item& y) { return lessFrom(x.key, x.at, y.key, y.at); });
    for (size_t i = 0; i < n; ++i) first[i] = items[i].at;
  };
  if (n <= 32) {
    byComparison();
    return;
  }
  const int second = part + 1;
  qint64 low0 = keys[size_t(*first)].part[part], high0 = low0;
  qint64 low1 = keys[size_t(*first)].part[second], high1 = low1;
  for (const int* i = first; i != last; ++i) {
    const Platform::ListSortKey& key = keys[size_t(*i)];
    low0 = std::min(low0, key.part[part]);
    high0 = std::max(high0, key.part[part]);
    low1 = std::min(low1, key.part[second]);
    high1 = std::max(high1, key.part[second]);
  }
  const quint64 span0 = quint64(high0) - quint64(low0) + 1;
  const quint64 span1 = quint64(high1) - quint64(low1) + 1;
  const quint64 most = 4 * quint64(n) + 64;
  if (span0 == 0 || span1 == 0 || span0 > most || span1 > most / span0) {
    byComparison();
    return;
  }
  if (span0 * span1 == 1) {
    bucketSort(first, last, part + 2, descending, keys, scratch);
    return;
  }
  const auto bucketOf = [&](int i) {
    const Platform::ListSortKey& key = keys[size_t(i)];
    const quint64 b = (quint64(key.part[part]) - quint64(low0)) * span1 +
                      (quint64(key.part[second]) - quint64(low1));
    return size_t(descending ? span0 * span1 - 1 - b : b);
  };
  std::vector<int> starts(size_t(span0 * span1) + 1, 0);
  for (const int* i = first; i != last; ++i) ++starts[bucketOf(*i) + 1];
  for (size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
  if (scratch.size() < n) scratch.resize(n);
  std::vector<int> next(starts.begin(), starts.end() - 1);
  for (const int* i = first; i != last; ++i) scratch[size_t(next[bucketOf(*i)]++)] = *i;
  std::copy(scratch.begin(), scratch.begin() + std::ptrdiff_t(n), first);
  for (size_t b = 0; b + 1 < starts.size(); ++b)
    if (starts[b + 1] - starts[b] > 1)
      bucketSort(first + starts[b], first + starts[b + 1], part + 2, descending, keys, scratch);
}

}  // namespace

std::vector<int> KeyedOrder(const std::vector<Platform::ListSortKey>& keys, const int* via,
                            int count, bool descending) {
  const size_t n = size_t(std::max(count, 0));
  std::vector<int> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = int(i);
  // The keys in the items' order first: the passes below then read them in sequence.
  std::vector<Platform::ListSortKey> gathered;
  if (via) {
    gathered.resize(n);
    for (size_t i = 0; i < n; ++i) gathered[i] = keys[size_t(via[i])];
  }
  const std::vector<Platform::ListSortKey>& ordered = via ? gathered : keys;
  // As the list sorts: stable, the comparison turned round for a descending sort. With the
  // item's number as the last key the order is total, and any sort gives that one answer.
  const int sign = descending ? -1 : 1;
  if (Platform::inOrder(out, [&](int a, int b) {
        return sign * Platform::compareSortKeys(ordered[size_t(a)], ordered[size_t(b)]) < 0;
      }))
    return out;
  std::vector<int> scratch;
  bucketSort(out.data(), out.data() + n, 0, descending, ordered, scratch);
  return out;
}

void RegisterModel::walkBalances(const std::vector<int>& order, bool descending,
                                 Platform::Currency balance, Platform::Currency projectedStart) {
  ++mRevision;
  const int n = int(order.size());
  // From the newest end of the recorded rows outward.
  Platform::RunningBalance running(balance);
  bool first = true;
  Platform::Currency newerEffect;
  for (int k = 0; k < n; ++k) {
    RegisterRow& r = mRows[size_t(order[size_t(descending ? k : n - 1 - k)])];
    if (r.isProjected()) continue;
    if (!first) running.subtract(newerEffect);
    r.balance = running.shown();
    r.hasBalance = true;
    newerEffect = r.effect();
    first = false;
  }
  // Projected rows continue from the balance over all dates, away from the recorded rows.
  Platform::RunningBalance projected(projectedStart);
  for (int k = 0; k < n; ++k) {
    RegisterRow& r = mRows[size_t(order[size_t(descending ? n - 1 - k : k)])];
    if (!r.isProjected()) continue;
    projected.add(r.effect());
    r.balance = projected.shown();
    r.hasBalance = true;
  }
}

std::vector<int> SortedOrder(const std::vector<RegisterRow>& rows, SortKey key, bool descending) {
  std::vector<int> out(rows.size());
  for (size_t i = 0; i < out.size(); ++i) out[i] = int(i);
  std::vector<Platform::ListSortKey> keys;
  if (!MakeOrderKeys(rows, key, keys)) return out;
  const int sign = descending ? -1 : 1;
  Platform::stableSortGuarded(out, [&](int a, int b) {
    return sign * Platform::compareSortKeys(keys[size_t(a)], keys[size_t(b)]) < 0;
  });
  return out;
}

void SortRows(std::vector<RegisterRow>& rows, SortKey key, bool descending) {
  const std::vector<int> order = SortedOrder(rows, key, descending);
  std::vector<RegisterRow> sorted;
  sorted.reserve(rows.size());
  for (int i : order) sorted.push_back(std::move(rows[size_t(i)]));
  rows = std::move(sorted);
}

void ComputeBalances(std::vector<RegisterRow>& rows, bool descending, Platform::Currency balance,
                     Platform::Currency projectedStart) {
  RegisterModel model;
  model.assign(std::move(rows));
  std::vector<int> identity(size_t(model.size()));
  for (size_t i = 0; i < identity.size(); ++i) identity[i] = int(i);
  model.walkBalances(identity, descending, balance, projectedStart);
  rows = model.rows();
}

}  // namespace Register
