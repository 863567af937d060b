// Typed sort keys for the list box: one key per row, computed once before a sort, so a sort of
// 100,000 rows compares plain integers instead of asking CompareRows about cell texts and tags
// for every pair. Texts become ranks (their place among all the column's texts in the order the
// comparison uses), numbers become integers that keep their order.
#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace Platform {

// A row's key: its parts compared one after another as signed integers; unused parts stay 0.
struct ListSortKey {
  static constexpr int kParts = 6;
  qint64 part[kParts] = {};
};

inline int compareSortKeys(const ListSortKey& a, const ListSortKey& b) {
  for (int i = 0; i < ListSortKey::kParts; ++i)
    if (a.part[i] != b.part[i]) return a.part[i] < b.part[i] ? -1 : 1;
  return 0;
}

// The rows' order by their keys (order[k] is the row that goes k-th) as the stable sort by
// compareSortKeys gives it, or with `descending` by the comparison turned round, ties still in
// their order. Sorted by each part's digits in turn from the last part to the first, skipping
// parts all rows share: no two whole keys are compared.
std::vector<int> orderByKeys(const std::vector<ListSortKey>& keys, bool descending);

// A finite double as an integer of the same order (-0 and 0 equal).
inline qint64 orderedDouble(double value) {
  if (value == 0) value = 0;
  const auto bits = std::bit_cast<qint64>(value);
  return bits < 0 ? bits ^ std::numeric_limits<qint64>::max() : bits;
}

// The distinct texts among `count` views (`text(i)`, valid while they are used): equal texts
// count once, whether they share their storage or each row holds its own copy, since the rows
// of a list mostly hold the texts of a few names or dates. slot[i] is the place of the i-th text
// in `texts`; texts[slot] is the first of its copies.
struct DistinctTexts {
  std::vector<QStringView> texts;
  std::vector<int> slot;
};

template <class TextOf>
DistinctTexts distinctTexts(int count, TextOf text) {
  DistinctTexts out;
  out.slot.resize(size_t(std::max(count, 0)));
  // Storages met last, by place: rows that share a storage find their text here without it
  // being read.
  struct Seen {
    const QChar* data = nullptr;
    qsizetype size = -1;
    int slot = -1;
  };
  constexpr size_t kSeen = 512;
  std::vector<Seen> seen(kSeen);
  // The texts by content, in an open-addressed table at most half full: one probe or two per
  // row and no node made per text, since a sort looks up every row of a long list here.
  struct Entry {
    size_t hash;
    int slot;
  };
  size_t capacity = 64;
  std::vector<Entry> table(capacity, Entry{0, -1});
  const auto place = [&](size_t hash, QStringView t) -> Entry& {
    for (size_t i = hash & (capacity - 1);; i = (i + 1) & (capacity - 1)) {
      Entry& e = table[i];
      if (e.slot < 0) return e;
      if (e.hash != hash) continue;
      const QStringView met = out.texts[size_t(e.slot)];
      if (met.size() == t.size() && (met.data() == t.data() || met == t)) return e;
    }
  };
  // Every view first, then their texts read with the ones ahead fetched meanwhile: copies of
  // one text lie all over memory, and waiting on each in turn would cost the most.
  std::vector<QStringView> views(out.slot.size());
  for (int i = 0; i < count; ++i) views[size_t(i)] = text(i);
  constexpr int kAhead = 8;
  for (int i = 0; i < count; ++i) {
    if (i + kAhead < count) __builtin_prefetch(views[size_t(i + kAhead)].data());
    const QStringView t = views[size_t(i)];
    Seen& s = seen[(size_t(quintptr(t.data())) >> 4) & (kSeen - 1)];
    if (s.data == t.data() && s.size == t.size()) {
      out.slot[size_t(i)] = s.slot;
      continue;
    }
    const size_t hash = qHash(t);
    Entry& e = place(hash, t);
    int slot = e.slot;
    if (slot < 0) {
      slot = int(out.texts.size());
      e = Entry{hash, slot};
      out.texts.push_back(t);
      if (out.texts.size() * 2 > capacity) {
        std::vector<Entry> old(capacity * 2, Entry{0, -1});
        old.swap(table);
        capacity *= 2;
        for (const Entry& moved : old)
          if (moved.slot >= 0)
            for (size_t k = moved.hash & (capacity - 1);; k = (k + 1) & (capacity - 1))
              if (table[k].slot < 0) {
                table[k] = moved;
                break;
              }
      }
    }
    s = Seen{t.data(), t.size(), slot};
    out.slot[size_t(i)] = slot;
  }
  return out;
}

// Ranks of texts under `compare` (a three-way order: <0, 0, >0): equal texts share a rank, a
// text before another has the smaller one.
template <class Compare>
std::vector<qint64> rankEach(const std::vector<QStringView>& texts, Compare compare) {
  std::vector<int> order(texts.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  std::sort(order.begin(), order.end(),
            [&](int a, int b) { return compare(texts[size_t(a)], texts[size_t(b)]) < 0; });
  std::vector<qint64> ranks(texts.size());
  qint64 rank = 0;
  for (size_t k = 0; k < order.size(); ++k) {
    if (k > 0 && compare(texts[size_t(order[k - 1])], texts[size_t(order[k])]) != 0) ++rank;
    ranks[size_t(order[k])] = rank;
  }
  return ranks;
}

// Ranks of `count` texts `text(i)` under `compare`, each distinct text ranked once.
template <class TextOf, class Compare>
std::vector<qint64> rankTexts(int count, TextOf text, Compare compare) {
  const DistinctTexts distinct = distinctTexts(count, text);
  const std::vector<qint64> ranksOfDistinct = rankEach(distinct.texts, compare);
  std::vector<qint64> ranks(distinct.slot.size());
  for (size_t i = 0; i < ranks.size(); ++i) ranks[i] = ranksOfDistinct[size_t(distinct.slot[i])];
  return ranks;
}

}  // namespace Platform
