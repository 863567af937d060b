// The register's rows as one model: the typed keys of their one order and the balance walk.
#include "ui/register/RegisterModel.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <deque>
#include <limits>
#include <system_error>
#include <unordered_map>
#include <utility>

#include <QHashFunctions>

#include "platform/listbox/StableSort.h"
#include "platform/text/TextNumbering.h"
#include "ui/controls/RegisterRowOrder.h"
#include "ui/register/RegisterColumnTable.h"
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
// The same tags as counts of ten-thousandths.
qint64 withdrawalCount(const RegisterRow& r) {
  return r.hasWithdrawal && r.amountTagged && r.withdrawalMovesCash ? r.withdrawal.count() : 0;
}
qint64 depositCount(const RegisterRow& r) {
  return r.hasDeposit && r.amountTagged && r.depositMovesCash ? r.deposit.count() : 0;
}

int compareCodeUnits(QStringView a, QStringView b) { return a.compare(b); }

// Each row's rank among the rows' texts of one kind under compareUpper. A row names its text by
// its table and its place there, and the rows of a long register share a few tables (each part
// of the fill keeps one, with its own copy of a name): each table's texts are read once, equal
// texts of different tables ranked as one, and no row's text is looked up by its storage.
std::vector<qint64> rankRowTexts(const std::vector<RegisterRow>& rows, RowText which) {
  Platform::TextNumbering values;
  // Per table met, the value of each of its places (-1 until a row reads it).
  std::unordered_map<const RowTexts*, std::vector<int>> places;
  const RowTexts* lastTable = nullptr;
  std::vector<int>* lastPlaces = nullptr;
  const int none = values.number(QStringView());
  std::vector<int> rowValue(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const RowTexts* table = rows[i].textTable();
    if (!table) {
      rowValue[i] = none;
      continue;
    }
    if (table != lastTable) {
      auto [it, added] = places.try_emplace(table);
      if (added) it->second.assign(table->size(), -1);
      lastTable = table;
      lastPlaces = &it->second;
    }
    const quint32 place = rows[i].textIndex(which);
    int& value = (*lastPlaces)[place];
    if (value < 0) value = values.number(table->at(place));
    rowValue[i] = value;
  }
  const std::vector<qint64> ranksOfValues = RegisterRowOrder::rankUpper(values.texts());
  std::vector<qint64> ranks(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) ranks[i] = ranksOfValues[size_t(rowValue[i])];
  return ranks;
}

}  // namespace

namespace {

// Where a key's tie-break (TieKey) starts, every part after it 0; -1 for a key with none.
int tieFromOf(SortKey key) {
  switch (key) {
    case SortKey::Date:
    case SortKey::None:
      return 4;
    case SortKey::Number:
      return 3;
    case SortKey::Tags:
    case SortKey::Account:
      return -1;
    default:
      return 2;
  }
}

// Writes the keys of `rows` for `key` into `keys`, which takes set(i, part, value),
// tie(i, from, TieKey) and clear(i) (every part of row i back to 0, before a projected row's
// date key).
// Row `r`'s date key, written as row i of `keys`.
template <class Keys>
void writeDateKey(const RegisterRow& r, int i, RegisterRowOrder::detail::NumberReader& numbers,
                  Keys& keys) {
  keys.set(i, 0, r.isProjected() ? 1 : 0);
  keys.set(i, 1, r.date.isValid() ? r.date.toJulianDay() : std::numeric_limits<qint64>::min());
  keys.set(i, 2, r.hasDeposit ? 0 : 1);  // deposits first
  double value = 0;
  const bool numeric = numbers.read(r.number(), value);
  keys.set(i, 3, RegisterRowOrder::numberOnDateKey(numeric, value));
  keys.tie(i, 4, tieOf(r));
}

// The rows before `projectedFrom` are known to be recorded ones: a long register is not read
// again to find its few projected rows.
template <class Keys>
void writeOrderKeys(const std::vector<RegisterRow>& rows, SortKey key, Keys& keys,
                    int projectedFrom = 0) {
  const int count = int(rows.size());
  RegisterRowOrder::detail::NumberReader numbers;
  const auto dateKey = [&](int i) { writeDateKey(rows[size_t(i)], i, numbers, keys); };
  switch (key) {
    case SortKey::Date:
    case SortKey::None:
      for (int i = 0; i < count; ++i) dateKey(i);
      break;
    case SortKey::Cleared:
      for (int i = 0; i < count; ++i) {
        keys.set(i, 1, rows[size_t(i)].status);
        keys.tie(i, 2, tieOf(rows[size_t(i)]));
      }
      break;
    case SortKey::Withdrawal:
    case SortKey::Deposit: {
      // Counts order as their tags do while the tags tell every two counts apart, and span
      // fewer bits: the sort takes fewer passes.
      const bool withdrawal = key == SortKey::Withdrawal;
      const auto countOf = [&](const RegisterRow& r) {
        return withdrawal ? withdrawalCount(r) : depositCount(r);
      };
      constexpr qint64 kExact = qint64(1) << 42;
      bool counts = true;
      for (int i = 0; i < count; ++i) {
        const RegisterRow& r = rows[size_t(i)];
        const qint64 n = countOf(r);
        counts = counts && n > -kExact && n < kExact;
        keys.set(i, 1, n);
        keys.tie(i, 2, tieOf(r));
      }
      // Rare: the rows read again for their tags.
      if (!counts)
        for (int i = 0; i < count; ++i) {
          const RegisterRow& r = rows[size_t(i)];
          keys.set(i, 1, orderedDouble(withdrawal ? withdrawalTag(r) : depositTag(r)));
        }
      break;
    }
    case SortKey::Number: {
      std::vector<int> wordy;
      for (int i = 0; i < count; ++i) {
        const QString& text = rows[size_t(i)].number();
        double value = 0;
        if (text.isEmpty()) {
          keys.set(i, 1, 0);
        } else if (numbers.read(text, value)) {
          keys.set(i, 1, 1);
          keys.set(i, 2, orderedDouble(value));
        } else {
          keys.set(i, 1, 2);
          wordy.push_back(i);
        }
        keys.tie(i, 3, tieOf(rows[size_t(i)]));
      }
      const std::vector<qint64> ranks = RegisterRowOrder::rankTextsUpper(
          int(wordy.size()),
          [&](int w) { return QStringView(rows[size_t(wordy[size_t(w)])].number()); });
      for (size_t w = 0; w < wordy.size(); ++w) keys.set(wordy[w], 2, ranks[w]);
      break;
    }
    case SortKey::Payee:
    case SortKey::Category:
    case SortKey::Memo: {
      const std::vector<qint64> ranks = rankRowTexts(rows, UI::RowTextOfSortKey(key).value());
      for (int i = 0; i < count; ++i) {
        keys.set(i, 1, ranks[size_t(i)]);
        keys.tie(i, 2, tieOf(rows[size_t(i)]));
      }
      break;
    }
    case SortKey::Tags:
    case SortKey::Account: {
      // The list's own order for a column of no kind: texts case-folded, no tie-break.
      const RowText which = UI::RowTextOfSortKey(key).value();
      const Platform::DistinctTexts distinct = Platform::distinctTexts(
          count, [&](int i) { return QStringView(rows[size_t(i)].text(which)); });
      std::vector<QString> folded;
      folded.reserve(distinct.texts.size());
      for (QStringView t : distinct.texts) folded.push_back(t.toString().toCaseFolded());
      const std::vector<QStringView> views(folded.begin(), folded.end());
      const std::vector<qint64> ranks = Platform::rankEach(views, compareCodeUnits);
      for (int i = 0; i < count; ++i) keys.set(i, 1, ranks[size_t(distinct.slot[size_t(i)])]);
      break;
    }
  }
  if (key != SortKey::Date)
    for (int i = std::max(0, projectedFrom); i < count; ++i)
      if (rows[size_t(i)].isProjected()) {
        keys.clear(i);
        dateKey(i);
      }
}

// A signed part as an unsigned number of the same order.
quint64 unsignedPart(qint64 v) { return quint64(v) ^ (quint64(1) << 63); }

// The passes of radixSort over values held in words of `Word`, each its value less `least`.
template <class Word, class Value>
void radixPasses(std::vector<int>& items, Value value, quint64 least) {
  const size_t n = items.size();
  std::vector<Word> values(n);
  Word differing = 0;
  for (size_t k = 0; k < n; ++k) differing |= values[k] = Word(value(items[k]) - least);
  // Items in order already (a fill's ties, say) stay as they are, as a stable sort leaves them.
  if (!differing || std::is_sorted(values.begin(), values.end())) return;
  // As few passes as buckets of up to 13 bits allow (their counts stay in the cache), the
  // bits shared out evenly between them.
  constexpr int kMostBits = 13;
  constexpr int kTop = int(sizeof(Word)) * 8 - 1;
  const int low = std::countr_zero(differing), high = kTop - std::countl_zero(differing);
  const int span = high - low + 1, passes = (span + kMostBits - 1) / kMostBits;
  const int bits = (span + passes - 1) / passes;
  const size_t buckets = size_t(1) << bits;
  std::vector<int> nextItems(n);
  // One pass (a day, a status, a rank of a few thousand texts) reads the values once: they
  // need no second list to follow the items.
  std::vector<Word> nextValues(passes > 1 ? n : 0);
  std::vector<size_t> starts(buckets);
  for (int shift = low; shift <= high; shift += bits) {
    const bool last = shift + bits > high;
    std::fill(starts.begin(), starts.end(), 0);
    for (size_t k = 0; k < n; ++k) ++starts[(values[k] >> shift) & (buckets - 1)];
    size_t at = 0;
    for (size_t& s : starts) at += std::exchange(s, at);
    for (size_t k = 0; k < n; ++k) {
      const size_t to = starts[(values[k] >> shift) & (buckets - 1)]++;
      nextItems[to] = items[k];
      if (!last) nextValues[to] = values[k];
    }
    items.swap(nextItems);
    if (!last) values.swap(nextValues);
  }
}

// Sorts `items` stably by `value(item)`, a quint64, in passes over the span of the values
// above the least only: a part of few values (a day, a status, a rank, an amount) takes a pass
// or a few, whatever its sign. A span of 16 or 32 bits (most parts) is held in words of that
// size: a long register's sort takes a half or a quarter of the room.
template <class Value>
void radixSort(std::vector<int>& items, Value value) {
  const size_t n = items.size();
  if (n < 2) return;
  quint64 least = ~quint64(0), most = 0;
  for (size_t k = 0; k < n; ++k) {
    const quint64 v = value(items[k]);
    least = std::min(least, v);
    most = std::max(most, v);
  }
  if (least == most) return;
  if (most - least <= std::numeric_limits<quint16>::max())
    radixPasses<quint16>(items, value, least);
  else if (most - least <= std::numeric_limits<quint32>::max())
    radixPasses<quint32>(items, value, least);
  else
    radixPasses<quint64>(items, value, least);
}

// Sorts `items` stably by parts `from`..`to` - 1 of their keys (`part(item, p)`), the first
// part first: a pass per part, the last part first.
template <class Part>
void radixSortParts(std::vector<int>& items, int from, int to, Part part) {
  for (int p = to - 1; p >= from; --p)
    radixSort(items, [&](int i) { return unsignedPart(part(i, p)); });
}

// Ranks for `sorted` (items in the order of their keys): equal neighbours share a rank, the
// first `first`.
template <class Equal>
int rankSorted(const std::vector<int>& sorted, int first, std::vector<int>& ranks, Equal equal) {
  int rank = first - 1;
  for (size_t k = 0; k < sorted.size(); ++k) {
    if (k == 0 || !equal(sorted[k - 1], sorted[k])) ++rank;
    ranks[size_t(sorted[k])] = rank;
  }
  return rank + 1;
}

// Keys held whole, one per row (MakeOrderKeys).
struct WholeKeys {
  std::vector<ListSortKey>& keys;
  void set(int i, int p, qint64 v) { keys[size_t(i)].part[p] = v; }
  void tie(int i, int from, const TieKey& t) { RegisterRowOrder::setTie(keys[size_t(i)], from, t); }
  void clear(int i) { keys[size_t(i)] = {}; }
};

// One part of the recorded rows' keys, made when a row first sets it to other than 0 and held
// in as few bytes a row as its values so far need: a long register's days, sides and statuses
// take 32 bits or fewer, and its order is made in less room. A value that needs more widens
// the part, its values copied.
class PartColumn {
 public:
  bool empty() const { return mWidth == 0; }
  void set(size_t count, size_t i, qint64 v) {
    const int need = widthOf(v);
    if (need > mWidth) {
      if (mWidth == 0 && v == 0) return;
      widen(count, need);
    }
    switch (mWidth) {
      case 1:
        m8[i] = qint8(v);
        break;
      case 2:
        m16[i] = qint16(v);
        break;
      case 4:
        m32[i] = qint32(v);
        break;
      default:
        m64[i] = v;
    }
  }
  qint64 at(size_t i) const {
    switch (mWidth) {
      case 0:
        return 0;
      case 1:
        return m8[i];
      case 2:
        return m16[i];
      case 4:
        return m32[i];
      default:
        return m64[i];
    }
  }
  // f(values) with the part's values in their own width; not called for an empty part.
  template <class F>
  void visit(F f) const {
    switch (mWidth) {
      case 0:
        return;
      case 1:
        return f(m8);
      case 2:
        return f(m16);
      case 4:
        return f(m32);
      default:
        return f(m64);
    }
  }

 private:
  static int widthOf(qint64 v) {
    if (v == qint8(v)) return 1;
    if (v == qint16(v)) return 2;
    if (v == qint32(v)) return 4;
    return 8;
  }
  template <class T>
  void fill(std::vector<T>& to, size_t count) const {
    to.resize(count);
    for (size_t i = 0; i < count; ++i) to[i] = T(at(i));
  }
  void widen(size_t count, int width) {
    std::vector<qint8> w8;
    std::vector<qint16> w16;
    std::vector<qint32> w32;
    std::vector<qint64> w64;
    switch (width) {
      case 1:
        fill(w8, count);
        break;
      case 2:
        fill(w16, count);
        break;
      case 4:
        fill(w32, count);
        break;
      default:
        fill(w64, count);
    }
    m8.swap(w8);
    m16.swap(w16);
    m32.swap(w32);
    m64.swap(w64);
    mWidth = width;
  }

  int mWidth = 0;
  std::vector<qint8> m8;
  std::vector<qint16> m16;
  std::vector<qint32> m32;
  std::vector<qint64> m64;
};

// Keys held part by part for the recorded rows, each part in one array made when a row first
// sets it to other than 0, their tie-break left to the rows; projected rows' keys whole.
struct PartKeys {
  // The rows before `projectedFrom` are recorded ones.
  PartKeys(const std::vector<RegisterRow>& rows, int tieFrom, int projectedFrom = 0)
      : count(rows.size()), tieFrom(tieFrom), slot(rows.size(), -1) {
    for (size_t i = size_t(std::max(0, projectedFrom)); i < rows.size(); ++i)
      if (rows[i].isProjected()) {
        slot[i] = int(projected.size());
        projected.emplace_back();
        projectedRows.push_back(int(i));
      }
  }
  void set(int i, int p, qint64 v) {
    if (const int s = slot[size_t(i)]; s >= 0) {
      projected[size_t(s)].part[p] = v;
      return;
    }
    if (tieFrom >= 0 && p >= tieFrom) return;
    parts[p].set(count, size_t(i), v);
  }
  void tie(int i, int from, const TieKey& t) {
    if (const int s = slot[size_t(i)]; s >= 0)
      RegisterRowOrder::setTie(projected[size_t(s)], from, t);
  }
  void clear(int i) {
    if (const int s = slot[size_t(i)]; s >= 0) projected[size_t(s)] = {};
  }
  qint64 part(int i, int p) const { return parts[p].at(size_t(i)); }

  size_t count;
  int tieFrom;
  std::vector<int> slot;  // each row's place among the projected ones, -1 for none
  std::vector<ListSortKey> projected;
  std::vector<int> projectedRows;
  PartColumn parts[ListSortKey::kParts];
};

}  // namespace

bool MakeOrderKeys(const std::vector<RegisterRow>& rows, SortKey key,
                   std::vector<ListSortKey>& keys) {
  keys.clear();
  if (key == SortKey::None) return false;
  keys.assign(rows.size(), ListSortKey{});
  WholeKeys whole{keys};
  writeOrderKeys(rows, key, whole);
  return true;
}

std::vector<int> KeyRanks(const std::vector<ListSortKey>& keys) {
  std::vector<int> sorted(keys.size());
  for (size_t i = 0; i < sorted.size(); ++i) sorted[i] = int(i);
  radixSortParts(sorted, 0, ListSortKey::kParts,
                 [&](int i, int p) { return keys[size_t(i)].part[p]; });
  std::vector<int> ranks(keys.size());
  rankSorted(sorted, 0, ranks, [&](int a, int b) {
    return Platform::compareSortKeys(keys[size_t(a)], keys[size_t(b)]) == 0;
  });
  return ranks;
}

std::vector<int> RankedOrder(const std::vector<int>& ranks, const int* via, int count,
                             bool descending) {
  const size_t n = size_t(std::max(count, 0));
  std::vector<int> out(n);
  const auto rankOf = [&](size_t i) { return ranks[size_t(via ? via[i] : int(i))]; };
  int most = -1;
  for (size_t i = 0; i < n; ++i) most = std::max(most, rankOf(i));
  // Counted into one bucket per rank, each bucket in the items' order.
  std::vector<int> starts(size_t(most + 2), 0);
  for (size_t i = 0; i < n; ++i) {
    const int r = rankOf(i);
    ++starts[size_t(descending ? most - r : r) + 1];
  }
  for (size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
  for (size_t i = 0; i < n; ++i) {
    const int r = rankOf(i);
    out[size_t(starts[size_t(descending ? most - r : r)]++)] = int(i);
  }
  return out;
}

std::vector<int> KeyedOrder(const std::vector<ListSortKey>& keys, const int* via, int count,
                            bool descending) {
  return RankedOrder(KeyRanks(keys), via, count, descending);
}

quint64 RegisterModel::nextRecordedRevision() {
  static std::atomic<quint64> next{0};
  return ++next;
}

int RegisterModel::recordedEnd() const {
  if (mRecordedEnd < 0) {
    mRecordedEnd = 0;
    while (size_t(mRecordedEnd) < mRows.size() && !mRows[size_t(mRecordedEnd)].isProjected())
      ++mRecordedEnd;
  }
  return mRecordedEnd;
}

RegisterModel::~RegisterModel() {
  if (mReleasing.joinable()) mReleasing.join();
}

namespace {

// Whether rows read alike in the text and date columns, row by row: the same kind, day,
// picture and texts. Rows read again fill their tables in the same order, so a text of one
// table is compared with the one of the same place in the other once, not once a row.
class SameTexts {
 public:
  bool operator()(const RegisterRow* a, const RegisterRow* b, size_t count) {
    for (size_t i = 0; i < count; ++i)
      if (!same(a[i], b[i])) return false;
    return true;
  }

 private:
  // What is known of the texts at each place of two tables: -1 not compared, else whether
  // they are alike.
  struct Pair {
    const RowTexts* a = nullptr;
    const RowTexts* b = nullptr;
    std::vector<signed char> alike;
  };

  bool same(const RegisterRow& a, const RegisterRow& b) {
    if (a.kind != b.kind || a.picture != b.picture || !(a.date == b.date)) return false;
    const RowTexts* ta = a.textTable();
    const RowTexts* tb = b.textTable();
    for (size_t t = 0; t < size_t(RowText::Count); ++t) {
      const RowText which = RowText(t);
      const quint32 ia = a.textIndex(which), ib = b.textIndex(which);
      if (ta && tb && ia == ib) {
        if (ta == tb) continue;
        signed char& known = alikeAt(ta, tb, ia);
        if (known < 0) known = ta->at(ia) == tb->at(ib) ? 1 : 0;
        if (!known) return false;
      } else if (a.text(which) != b.text(which)) {
        return false;
      }
    }
    return true;
  }

  signed char& alikeAt(const RowTexts* a, const RowTexts* b, quint32 index) {
    if (!mLast || mLast->a != a || mLast->b != b) {
      mLast = nullptr;
      for (Pair& p : mPairs)
        if (p.a == a && p.b == b) mLast = &p;
      if (!mLast) {
        mPairs.push_back({a, b, std::vector<signed char>(std::max(a->size(), b->size()), -1)});
        mLast = &mPairs.back();
      }
    }
    return mLast->alike[index];
  }

  std::deque<Pair> mPairs;
  Pair* mLast = nullptr;
};

bool sameTexts(const RegisterRow* a, const RegisterRow* b, size_t count) {
  return SameTexts()(a, b, count);
}

}  // namespace

namespace {

// Two lanes, each through a mix of its own (two 64-bit finalisers), fed one word a row each: rows
// of another reading share both only by a chance of about one in 2^128.
struct SignLanes {
  quint64 a = 0x9e3779b97f4a7c15ULL, b = 0xd1b54a32d192ed03ULL;
  static quint64 mixA(quint64 x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    return x ^ (x >> 33);
  }
  static quint64 mixB(quint64 x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
  }
  void add(quint64 wa, quint64 wb) {
    a = mixA(a ^ wa);
    b = mixB(b + wb);
  }
};

// A row's values folded into one word: by an odd factor, so one value read otherwise always
// changes the word.
inline quint64 fold(quint64 word, quint64 value) { return word * 0x100000001b3ULL + value; }

// Each text's two hashes, found once for each place of a table the rows share. A register's
// rows come from a few tables, the rows of each mostly together.
class TextHashes {
 public:
  using Hashes = std::pair<quint64, quint64>;
  const Hashes& of(const RegisterRow& r, RowText which) {
    const RowTexts* table = r.textTable();
    if (!table) return mNone;
    if (table != mLastTable) {
      mLastTable = table;
      mLast = nullptr;
      for (auto& [t, known] : mTables)
        if (t == table) mLast = &known;
      if (!mLast) {
        mTables.emplace_back(table, std::vector<Hashes>(table->size()));
        mLast = &mTables.back().second;
      }
    }
    const quint32 i = r.textIndex(which);
    if (i >= mLast->size()) mLast->resize(table->size());
    Hashes& known = (*mLast)[i];
    if (!known.first && !known.second) known = hash(table->at(i));
    return known;
  }

 private:
  static Hashes hash(const QString& text) {
    const quint64 size = quint64(text.size());
    Hashes h{quint64(qHash(QStringView(text), size_t(0x2545f4914f6cdd1dULL))) ^ size,
             quint64(qHash(QStringView(text), size_t(0x61c8864680b583ebULL))) + size};
    if (!h.first && !h.second) h.second = 1;  // (0, 0) marks a place not hashed yet
    return h;
  }
  const Hashes mNone = hash(kNoRowText);
  std::deque<std::pair<const RowTexts*, std::vector<Hashes>>> mTables;
  const RowTexts* mLastTable = nullptr;
  std::vector<Hashes>* mLast = nullptr;
};

}  // namespace

void RegisterModel::sign(const std::vector<RegisterRow>& rows, Signature& texts,
                         Signature& ids) {
  SignLanes t, d;
  TextHashes hashes;
  t.add(rows.size(), rows.size());
  for (const RegisterRow& r : rows) {
    const quint64 day = r.date.isValid() ? quint64(r.date.toJulianDay()) : ~quint64(0);
    quint64 wa = day << 8 | quint64(r.kind) << 2 | quint64(r.picture), wb = wa;
    for (size_t w = 0; w < size_t(RowText::Count); ++w) {
      const TextHashes::Hashes& h = hashes.of(r, RowText(w));
      wa = fold(wa, h.first);
      wb = fold(wb, h.second);
    }
    t.add(wa, wb);
    const quint64 id = fold(quint64(r.transactionId), quint64(r.splitId) << 1 | quint64(r.hasDeposit));
    d.add(id, id);
  }
  texts = {t.a, t.b};
  ids = {d.a, d.b};
}

void RegisterModel::release(std::vector<RegisterRow> old) {
  if (old.size() > 10000) {
    try {
      mReleasing = std::thread([gone = std::move(old)]() mutable { gone.clear(); });
    } catch (const std::system_error&) {
      // No thread to be had: the rows went with the task that could not start.
    }
  }
}

void RegisterModel::letGoForRefill() {
  if (mReleasing.joinable()) mReleasing.join();
  GoneRows gone;
  gone.count = mRows.size();
  sign(mRows, gone.texts, gone.ids);
  gone.textsRevision = mTextsRevision;
  const size_t date = size_t(SortKey::Date);
  if (date < mRanksMade.size() && mRanksMade[date]) gone.dateRanks.swap(mRanks[date]);
  gone.known = true;
  assign({});
  // assign lets a long run of rows go on a thread of its own, beside what the caller does next:
  // here that is the read of their successors, which must not find them still standing.
  if (mReleasing.joinable()) mReleasing.join();
  mGone = std::move(gone);
}

void RegisterModel::assign(std::vector<RegisterRow> rows) {
  mCarriedDates = {};
  if (mReleasing.joinable()) mReleasing.join();
  GoneRows gone = std::exchange(mGone, {});
  std::vector<int> dateRanks;
  const size_t date = size_t(SortKey::Date);
  if (gone.known && mRows.empty()) {
    // The rows were let go ahead of this reading: their signatures stand in for them.
    Signature texts, ids;
    const bool sized = rows.size() == gone.count;
    if (sized) sign(rows, texts, ids);
    const bool sameRows = sized && texts == gone.texts;
    mTextsRevision = sameRows ? gone.textsRevision : nextRecordedRevision();
    if (sameRows && ids == gone.ids && gone.dateRanks.size() == rows.size())
      dateRanks.swap(gone.dateRanks);
  } else {
    const bool sameRows =
        rows.size() == mRows.size() && sameTexts(rows.data(), mRows.data(), rows.size());
    if (!sameRows) mTextsRevision = nextRecordedRevision();
    // The date order reads the rows' kinds, days, check numbers (compared above), sides and
    // ids: rows read again with the same of these keep its ranks.
    if (sameRows && date < mRanksMade.size() && mRanksMade[date] &&
        mRanks[date].size() == rows.size()) {
      bool same = true;
      for (size_t i = 0; i < rows.size() && same; ++i) {
        const RegisterRow& a = rows[i];
        const RegisterRow& b = mRows[i];
        same = a.hasDeposit == b.hasDeposit && a.transactionId == b.transactionId &&
               a.splitId == b.splitId;
      }
      if (same) dateRanks.swap(mRanks[date]);
    }
  }
  std::vector<RegisterRow> old;
  old.swap(mRows);
  mRows = std::move(rows);
  release(std::move(old));
  mFillBalances = {};
  ++mRevision;
  ++mValuesRevision;
  mRecordedRevision = nextRecordedRevision();
  mRecordedEnd = -1;
  mBalanceDecimals = -1;
  mVisible.clear();
  mHideCleared = mHideReconciled = mEveryStatus = false;
  mBalanceSpans.clear();
  balancesChangedFrom(0);
  dropOrder();
  if (!dateRanks.empty()) {
    mRanks.resize(date + 1);
    mRanksMade.resize(date + 1, 0);
    mRanks[date] = std::move(dateRanks);
    mRanksMade[date] = 1;
  }
}

int RegisterModel::replaceProjected(std::vector<RegisterRow> projected) {
  const size_t before = mRows.size();
  // The rows before the first projected one, known when nothing changed since it was found.
  int kept = mRecordedEnd >= 0 ? std::min(mRecordedEnd, int(before)) : 0;
  while (size_t(kept) < before && !mRows[size_t(kept)].isProjected()) ++kept;
  // The projected rows end the model as a rule: then they go as one block, with no walk over
  // the long run of recorded rows before them.
  const bool tailOnly = std::all_of(mRows.begin() + kept, mRows.end(),
                                    [](const RegisterRow& r) { return r.isProjected(); });
  // Projected rows read again as they were leave the texts as they read.
  if (!tailOnly || before - size_t(kept) != projected.size() ||
      !sameTexts(mRows.data() + kept, projected.data(), projected.size()))
    mTextsRevision = nextRecordedRevision();
  if (tailOnly)
    mRows.erase(mRows.begin() + kept, mRows.end());
  else
    mRows.erase(std::remove_if(mRows.begin(), mRows.end(),
                               [](const RegisterRow& r) { return r.isProjected(); }),
                mRows.end());
  const int first = int(mRows.size());
  for (RegisterRow& r : projected) mRows.push_back(std::move(r));
  // The rows before the first projected one stayed where they were; recorded ones given here
  // follow them.
  balancesChangedFrom(kept);
  mRecordedEnd = first;
  while (size_t(mRecordedEnd) < mRows.size() && !mRows[size_t(mRecordedEnd)].isProjected())
    ++mRecordedEnd;
  ++mRevision;
  ++mValuesRevision;
  mVisible.clear();
  // The rows that stayed where they were keep their effects on the balance.
  std::vector<Platform::Currency> effects;
  std::vector<char> projectedRows;
  if (mEffects.size() == before && mProjected.size() == before) {
    effects.swap(mEffects);
    projectedRows.swap(mProjected);
    effects.resize(size_t(kept));
    projectedRows.resize(size_t(kept));
  }
  dropOrder();
  mEffects = std::move(effects);
  mProjected = std::move(projectedRows);
  return first;
}

int RegisterModel::addRecorded(std::vector<RegisterRow> recorded) {
  CarriedDates carried;
  const size_t date = size_t(SortKey::Date);
  if (date < mRanksMade.size() && mRanksMade[date]) {
    const int end = recordedEnd();
    // Moved, not copied: the rows' change below lets the model's ranks go.
    carried.ranks = std::move(mRanks[date]);
    carried.ranks.resize(size_t(end));
    carried.recorded = end;
    carried.known = true;
  } else if (mCarriedDates.known) {
    // Added to again before a sort: the rows carried stay as they were.
    carried = std::move(mCarriedDates);
  }
  const int first = replaceProjected(std::move(recorded));
  mCarriedDates = std::move(carried);
  mFillBalances = {};
  return first;
}

bool RegisterModel::carriedDateRanks(std::vector<int>& ranks) const {
  if (!mCarriedDates.known) return false;
  const int before = mCarriedDates.recorded;
  int end = before;
  while (end < size() && !mRows[size_t(end)].isProjected()) ++end;
  for (int i = end; i < size(); ++i)
    if (!mRows[size_t(i)].isProjected()) return false;
  if (before > size() || int(mCarriedDates.ranks.size()) != before) return false;
  RegisterRowOrder::detail::NumberReader numbers;
  const auto keyOf = [&](int i) {
    std::vector<ListSortKey> one(1);
    WholeKeys whole{one};
    writeDateKey(mRows[size_t(i)], 0, numbers, whole);
    return one[0];
  };
  const std::vector<int>& carried = mCarriedDates.ranks;
  int most = -1, mostRow = -1;
  for (int i = 0; i < before; ++i)
    if (carried[size_t(i)] > most) {
      most = carried[size_t(i)];
      mostRow = i;
    }
  // The added rows in their order.
  std::vector<std::pair<ListSortKey, int>> added;
  added.reserve(size_t(end - before));
  for (int i = before; i < end; ++i) added.push_back({keyOf(i), i});
  std::stable_sort(added.begin(), added.end(), [](const auto& a, const auto& b) {
    return Platform::compareSortKeys(a.first, b.first) < 0;
  });
  int rank = -1;
  // The projected rows after them all, by their whole keys, as the full order ranks them.
  const auto rankProjected = [&] {
    std::vector<std::pair<ListSortKey, int>> projected;
    for (int i = end; i < size(); ++i) projected.push_back({keyOf(i), i});
    std::stable_sort(projected.begin(), projected.end(), [](const auto& a, const auto& b) {
      return Platform::compareSortKeys(a.first, b.first) < 0;
    });
    for (size_t k = 0; k < projected.size(); ++k) {
      if (k == 0 || Platform::compareSortKeys(projected[k - 1].first, projected[k].first) != 0)
        ++rank;
      ranks[size_t(projected[k].second)] = rank;
    }
  };
  // Rows added after every carried one in the order (the newest, in a register by date) keep
  // the carried ranks as they are and take the ranks after them: no row is placed among them.
  const ListSortKey newestCarried = mostRow >= 0 ? keyOf(mostRow) : ListSortKey{};
  if (mostRow < 0 || added.empty() ||
      Platform::compareSortKeys(newestCarried, added.front().first) <= 0) {
    ranks.assign(mRows.size(), 0);
    std::copy(carried.begin(), carried.begin() + before, ranks.begin());
    rank = most;
    const ListSortKey* lastKey = mostRow >= 0 ? &newestCarried : nullptr;
    for (const auto& [key, i] : added) {
      // Equal keys share a rank, whichever rows they are.
      if (!lastKey || Platform::compareSortKeys(*lastKey, key) != 0) ++rank;
      ranks[size_t(i)] = rank;
      lastKey = &key;
    }
    rankProjected();
    return true;
  }
  // The rows carried in their order: by rank, equal ranks in the rows' order.
  std::vector<int> starts(size_t(most + 2), 0);
  for (const int r : carried) ++starts[size_t(r) + 1];
  for (size_t k = 1; k < starts.size(); ++k) starts[k] += starts[k - 1];
  std::vector<int> inOrder(static_cast<size_t>(before), 0);
  for (int i = 0; i < before; ++i) inOrder[size_t(starts[size_t(carried[size_t(i)])]++)] = i;
  // Each added row is put after the carried rows whose keys are not greater.
  ranks.assign(mRows.size(), 0);
  size_t at = 0;
  bool lastAdded = false;
  int lastCarried = -1;
  const ListSortKey* lastKey = nullptr;
  const auto putCarried = [&](int i) {
    if (lastAdded || lastCarried < 0 || carried[size_t(lastCarried)] != carried[size_t(i)]) ++rank;
    ranks[size_t(i)] = rank;
    lastCarried = i;
    lastAdded = false;
  };
  for (const auto& [key, i] : added) {
    const auto past = std::upper_bound(inOrder.begin() + std::ptrdiff_t(at), inOrder.end(), key,
                                       [&](const ListSortKey& k, int carriedRow) {
                                         return Platform::compareSortKeys(k, keyOf(carriedRow)) < 0;
                                       });
    for (const size_t to = size_t(past - inOrder.begin()); at < to; ++at) putCarried(inOrder[at]);
    // Equal keys share a rank, whichever rows they are.
    const bool equal = lastAdded ? Platform::compareSortKeys(*lastKey, key) == 0
                                 : lastCarried >= 0 &&
                                       Platform::compareSortKeys(keyOf(lastCarried), key) == 0;
    if (!equal) ++rank;
    ranks[size_t(i)] = rank;
    lastAdded = true;
    lastKey = &key;
  }
  for (; at < inOrder.size(); ++at) putCarried(inOrder[at]);
  rankProjected();
  return true;
}

void RegisterModel::changeStatus(int i, quint8 status) {
  if (i < 0 || i >= size() || mRows[size_t(i)].status == status) return;
  mRows[size_t(i)].status = status;
  ++mRevision;
  ++mValuesRevision;
  ++mStatusChanges;
  mRecordedRevision = nextRecordedRevision();
  mFillBalances = {};
  // Only the order by the cleared column reads the status.
  const size_t cleared = size_t(SortKey::Cleared);
  if (cleared < mRanks.size()) {
    std::vector<int>().swap(mRanks[cleared]);
    mRanksMade[cleared] = 0;
  }
}

RegisterRow& RegisterModel::changeRow(int i) {
  mCarriedDates = {};
  ++mRevision;
  ++mValuesRevision;
  mTextsRevision = nextRecordedRevision();
  mRecordedRevision = nextRecordedRevision();
  mRecordedEnd = -1;
  mFillBalances = {};
  balancesChangedFrom(i);
  dropOrder();
  return mRows[size_t(i)];
}

const std::vector<int>& RegisterModel::tieOrder() const {
  if (!mTieOrderMade) {
    // The ties read from the rows as they are sorted by: a list of them beside the rows would
    // take twice the room of the order they give.
    mTieOrder.clear();
    mTieOrder.reserve(mRows.size());
    for (size_t i = 0; i < mRows.size(); ++i)
      if (!mRows[i].isProjected()) mTieOrder.push_back(int(i));
    radixSortParts(mTieOrder, 0, 2, [&](int i, int p) {
      const TieKey t = tieOf(mRows[size_t(i)]);
      return p == 0 ? t.id : t.part;
    });
    mTieRank.assign(mRows.size(), -1);
    rankSorted(mTieOrder, 0, mTieRank, [&](int a, int b) {
      const TieKey ta = tieOf(mRows[size_t(a)]), tb = tieOf(mRows[size_t(b)]);
      return ta.id == tb.id && ta.part == tb.part;
    });
    mTieOrderMade = true;
  }
  return mTieOrder;
}

const std::vector<int>* RegisterModel::ranks(SortKey key) const {
  if (key == SortKey::None) return nullptr;
  const size_t k = size_t(key);
  if (mRanks.size() <= k) {
    mRanks.resize(k + 1);
    mRanksMade.resize(k + 1, 0);
  }
  if (mRanksMade[k]) return &mRanks[k];
  if (key == SortKey::Date && carriedDateRanks(mRanks[k])) {
    mCarriedDates = {};
    mRanksMade[k] = 1;
    return &mRanks[k];
  }
  mCarriedDates = {};
  const int tieFrom = tieFromOf(key);
  const int recorded = recordedEnd();
  // The tie-break's order first: its keys come and go before these stand.
  if (tieFrom >= 0) tieOrder();
  PartKeys keys(mRows, tieFrom, recorded);
  writeOrderKeys(mRows, key, keys, recorded);
  std::vector<int>& ranks = mRanks[k];
  ranks.assign(mRows.size(), 0);
  // The recorded rows: those of a key with a tie-break start in its order, which the rows share
  // for every column, and are sorted by the parts before it.
  std::vector<int> sorted;
  const int parts = tieFrom >= 0 ? tieFrom : ListSortKey::kParts;
  if (tieFrom >= 0) {
    sorted = tieOrder();
  } else {
    for (size_t i = 0; i < mRows.size(); ++i)
      if (!mRows[i].isProjected()) sorted.push_back(int(i));
  }
  // A part no recorded row sets (0 throughout) moves no row: it takes no pass.
  for (int p = parts - 1; p >= 0; --p)
    keys.parts[p].visit([&](const auto& of) {
      radixSort(sorted, [&](int i) { return unsignedPart(qint64(of[size_t(i)])); });
    });
  const int next = rankSorted(sorted, 0, ranks, [&](int a, int b) {
    for (int p = 0; p < parts; ++p)
      if (keys.part(a, p) != keys.part(b, p)) return false;
    return tieFrom < 0 || mTieRank[size_t(a)] == mTieRank[size_t(b)];
  });
  // The projected rows after them all (their first part is 1), by their whole keys.
  std::vector<int> projected = keys.projectedRows;
  const auto projectedKey = [&](int i) -> const ListSortKey& {
    return keys.projected[size_t(keys.slot[size_t(i)])];
  };
  radixSortParts(projected, 0, ListSortKey::kParts,
                 [&](int i, int p) { return projectedKey(i).part[p]; });
  rankSorted(projected, next, ranks, [&](int a, int b) {
    return Platform::compareSortKeys(projectedKey(a), projectedKey(b)) == 0;
  });
  mRanksMade[k] = 1;
  return &ranks;
}

std::vector<int> RegisterModel::order(SortKey key, bool descending) const {
  const std::vector<int>* r = ranks(key);
  if (!r) {
    std::vector<int> out(mRows.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = int(i);
    return out;
  }
  return RankedOrder(*r, nullptr, int(mRows.size()), descending);
}

void RegisterModel::walkBalances(const std::vector<int>& order, bool descending,
                                 Platform::RunningBalance balance,
                                 Platform::RunningBalance projectedStart) {
  ++mRevision;
  const int n = int(order.size());
  // The rows' effects and kinds read once in their order: the walk visits them at random, and
  // a row is many times the size of its effect. Those known are of rows that stayed in their
  // places (rows were added after them): they stand as they are, and the few rows after them
  // are read where they are, so an entry copies none of them.
  const bool known =
      mEffects.size() == mProjected.size() && mEffects.size() <= mRows.size() && !mEffects.empty();
  if (!known) {
    std::vector<Platform::Currency>().swap(mEffects);
    std::vector<char>().swap(mProjected);
    mEffects.reserve(mRows.size());
    mProjected.reserve(mRows.size());
    for (const RegisterRow& row : mRows) {
      mEffects.push_back(row.effect());
      mProjected.push_back(row.isProjected() ? 1 : 0);
    }
  }
  const size_t kept = mEffects.size();
  const auto effectOf = [&](size_t i) { return i < kept ? mEffects[i] : mRows[i].effect(); };
  const auto projectedAt = [&](size_t i) {
    return i < kept ? mProjected[i] != 0 : mRows[i].isProjected();
  };
  // Each balance goes straight into its row: no list of them beside the rows.
  size_t changedFrom = mRows.size();
  const auto show = [&](size_t i, Platform::Currency balance) {
    RegisterRow& row = mRows[i];
    if (i < changedFrom && (!row.hasBalance || row.balance != balance)) changedFrom = i;
    row.balance = balance;
    row.hasBalance = true;
  };
  // From the newest end of the recorded rows outward.
  Platform::RunningBalance running = balance;
  bool first = true;
  Platform::Currency newerEffect;
  for (int k = 0; k < n; ++k) {
    const size_t i = size_t(order[size_t(descending ? k : n - 1 - k)]);
    if (projectedAt(i)) continue;
    if (!first) running.subtract(newerEffect);
    show(i, running.shown());
    newerEffect = effectOf(i);
    first = false;
  }
  // Projected rows continue from the balance over all dates, away from the recorded rows.
  Platform::RunningBalance projected = projectedStart;
  for (int k = 0; k < n; ++k) {
    const size_t i = size_t(order[size_t(descending ? n - 1 - k : k)]);
    if (!projectedAt(i)) continue;
    projected.add(effectOf(i));
    show(i, projected.shown());
  }
  for (BalanceShapes::OfKind& k : mShapes.kinds)
    std::fill(k.bySize.begin(), k.bySize.end(), BalanceShapes::Extremes{});
  mShapes.unshaped.clear();
  mShapes.without = -1;
  int lastKind = -1;
  std::vector<BalanceShapes::Extremes>* last = nullptr;
  for (size_t i = 0; i < mRows.size(); ++i) takeShape(int(i), mRows[i], lastKind, last);
  mShapes.known = true;
  balancesChangedFrom(int(changedFrom));
}

void RegisterModel::takeShape(int i, const RegisterRow& row, int& lastKind,
                              std::vector<BalanceShapes::Extremes>*& last) {
  if (!row.hasBalance) {
    if (mShapes.without < 0) mShapes.without = i;
    return;
  }
  constexpr qint64 kExact = qint64(1) << 53;
  const qint64 count = row.balance.count();
  if (row.balance.atEnd() || count <= -kExact || count >= kExact) {
    mShapes.unshaped.push_back(i);
    return;
  }
  // A projected row's balance and a blank row's are written with decimals of their own.
  const int textKind = row.kind == RowKind::Projected                                        ? 1
                       : row.kind == RowKind::BalanceOnly || row.kind == RowKind::BlankEntry ? 2
                                                                                             : 0;
  const int kind = textKind << 8 | int(quint8(row.decimals));
  if (kind != lastKind) {
    auto it = std::find_if(mShapes.kinds.begin(), mShapes.kinds.end(),
                           [&](const BalanceShapes::OfKind& k) { return k.kind == kind; });
    if (it == mShapes.kinds.end()) {
      mShapes.kinds.emplace_back();
      mShapes.kinds.back().kind = kind;
      it = mShapes.kinds.end() - 1;
    }
    lastKind = kind;
    last = &it->bySize;
  }
  const quint64 magnitude = quint64(count < 0 ? -count : count);
  const int size = (count < 0 ? BalanceShapes::kSizes : 0) + (64 - std::countl_zero(magnitude));
  BalanceShapes::Extremes& e = (*last)[size_t(size)];
  if (e.leastRow < 0 || magnitude < e.least) {
    e.least = magnitude;
    e.leastRow = i;
  }
  if (e.mostRow < 0 || magnitude > e.most) {
    e.most = magnitude;
    e.mostRow = i;
  }
}

bool RegisterModel::balanceShapeRows(std::vector<int>& out) const {
  if (!mShapes.known) return false;
  out = mShapes.unshaped;
  if (mShapes.without >= 0) out.push_back(mShapes.without);
  for (const BalanceShapes::OfKind& k : mShapes.kinds)
    for (const BalanceShapes::Extremes& e : k.bySize)
      if (e.leastRow >= 0) {
        out.push_back(e.leastRow);
        if (e.mostRow != e.leastRow) out.push_back(e.mostRow);
      }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return true;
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
  ComputeBalances(rows, descending, Platform::RunningBalance(balance),
                  Platform::RunningBalance(projectedStart));
}

void ComputeBalances(std::vector<RegisterRow>& rows, bool descending,
                     Platform::RunningBalance balance, Platform::RunningBalance projectedStart) {
  RegisterModel model;
  model.assign(std::move(rows));
  std::vector<int> identity(size_t(model.size()));
  for (size_t i = 0; i < identity.size(); ++i) identity[i] = int(i);
  model.walkBalances(identity, descending, balance, projectedStart);
  rows = model.rows();
}

}  // namespace Register
