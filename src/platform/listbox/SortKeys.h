// Typed sort keys for the list box: one key per row, computed once before a sort, so a sort of
// 100,000 rows compares plain integers instead of asking CompareRows about cell texts and tags
// for every pair. Texts become ranks (their place among all the column's texts in the order the
// comparison uses), numbers become integers that keep their order.
#pragma once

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

// A finite double as an integer of the same order (-0 and 0 equal).
inline qint64 orderedDouble(double value) {
  if (value == 0) value = 0;
  const auto bits = std::bit_cast<qint64>(value);
  return bits < 0 ? bits ^ std::numeric_limits<qint64>::max() : bits;
}

// The distinct texts among `count` views (`text(i)`, valid while they are used): views that
// share their storage count once, since the rows of a list mostly share the texts of a few
// names or dates. slot[i] is the place of the i-th text in `texts`.
struct DistinctTexts {
  std::vector<QStringView> texts;
  std::vector<int> slot;
};

template <class TextOf>
DistinctTexts distinctTexts(int count, TextOf text) {
  DistinctTexts out;
  out.slot.resize(size_t(std::max(count, 0)));
  // An open-addressed table of the storages met, at most half full: one probe or two per row
  // and no node made per text, since a sort looks up every row of a long list here.
  struct Entry {
    const void* key;
    int slot;
  };
  size_t capacity = 64;
  std::vector<Entry> table(capacity, Entry{nullptr, -1});
  const auto place = [&](const void* key) -> Entry& {
    size_t h = size_t(quintptr(key) >> 4) * size_t(0x9E3779B97F4A7C15ull);
    for (size_t i = h & (capacity - 1);; i = (i + 1) & (capacity - 1))
      if (table[i].slot < 0 || table[i].key == key) return table[i];
  };
  for (int i = 0; i < count; ++i) {
    const QStringView t = text(i);
    const void* key = t.isEmpty() ? nullptr : static_cast<const void*>(t.data());
    Entry* e = &place(key);
    bool added = e->slot < 0;
    // Views of one storage but of different lengths are different texts.
    if (!added && out.texts[size_t(e->slot)].size() != t.size()) added = true;
    if (added) {
      const bool fresh = e->slot < 0;
      e->key = key;
      e->slot = int(out.texts.size());
      out.texts.push_back(t);
      if (fresh && out.texts.size() * 2 > capacity) {
        std::vector<Entry> old(capacity * 2, Entry{nullptr, -1});
        old.swap(table);
        capacity *= 2;
        for (const Entry& moved : old)
          if (moved.slot >= 0) place(moved.key) = moved;
        e = &place(key);
      }
    }
    out.slot[size_t(i)] = e->slot;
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
