#include "platform/listbox/SortKeys.h"

#include <utility>

namespace Platform {

std::vector<int> orderByKeys(const std::vector<ListSortKey>& keys, bool descending) {
  const size_t n = keys.size();
  // Each row with the part being sorted by, as its distance from the part's first value in the
  // order asked for; the rows stay in the order the later parts gave them.
  struct Item {
    quint64 value;
    int row;
  };
  std::vector<Item> items(n), spare;
  for (size_t i = 0; i < n; ++i) items[i] = Item{0, int(i)};
  constexpr int kBits = 11;
  constexpr size_t kBuckets = size_t(1) << kBits;
  std::vector<size_t> counts;
  for (int p = ListSortKey::kParts - 1; p >= 0 && n > 1; --p) {
    qint64 least = keys[0].part[p], most = least;
    for (const ListSortKey& key : keys) {
      least = std::min(least, key.part[p]);
      most = std::max(most, key.part[p]);
    }
    // A part every row shares orders nothing.
    if (least == most) continue;
    for (Item& item : items) {
      const quint64 v = quint64(keys[size_t(item.row)].part[p]);
      item.value = descending ? quint64(most) - v : v - quint64(least);
    }
    const int width = std::bit_width(quint64(most) - quint64(least));
    spare.resize(n);
    counts.resize(kBuckets);
    for (int shift = 0; shift < width; shift += kBits) {
      std::fill(counts.begin(), counts.end(), 0);
      for (const Item& item : items) ++counts[(item.value >> shift) & (kBuckets - 1)];
      if (counts[(items[0].value >> shift) & (kBuckets - 1)] == n) continue;
      size_t at = 0;
      for (size_t& c : counts) at += std::exchange(c, at);
      // Each bucket filled in the rows' present order: ties keep it.
      for (const Item& item : items) spare[counts[(item.value >> shift) & (kBuckets - 1)]++] = item;
      items.swap(spare);
    }
  }
  std::vector<int> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = items[i].row;
  return order;
}

}  // namespace Platform
