// A stable merge sort of row numbers that stays within its range whatever the comparison
// answers: an owner's compare-rows handler need not be a strict weak ordering (one that calls
// equal rows "less" both ways must not make the sort read past its ends).
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Platform {

// True when no item is less than the one before it.
template <class T, class Less>
bool inOrder(const std::vector<T>& items, Less less) {
  for (std::size_t i = 1; i < items.size(); ++i)
    if (less(items[i], items[i - 1])) return false;
  return true;
}

// Sorts `items` so that, where `less(b, a)` is false for neighbours, the earlier stays first.
template <class T, class Less>
void stableSortGuarded(std::vector<T>& items, Less less) {
  const std::size_t n = items.size();
  if (n < 2) return;
  // Rows mostly come in their order already (a list filled sorted, sorted again): in order
  // they stay where they are, as the sort below would leave them.
  if (inOrder(items, less)) return;
  constexpr std::size_t kRun = 16;
  // Insertion sort of short runs; the j > lo test bounds every step.
  for (std::size_t lo = 0; lo < n; lo += kRun) {
    const std::size_t hi = std::min(lo + kRun, n);
    for (std::size_t i = lo + 1; i < hi; ++i) {
      T value = items[i];
      std::size_t j = i;
      while (j > lo && less(value, items[j - 1])) {
        items[j] = items[j - 1];
        --j;
      }
      items[j] = value;
    }
  }
  // Bottom-up merges; the right element goes first only when strictly less, which keeps ties
  // in their earlier order.
  std::vector<T> buffer(n);
  for (std::size_t width = kRun; width < n; width *= 2) {
    for (std::size_t lo = 0; lo < n; lo += 2 * width) {
      const std::size_t mid = std::min(lo + width, n);
      const std::size_t hi = std::min(lo + 2 * width, n);
      std::size_t i = lo, j = mid, k = lo;
      // Halves already in order need no comparisons.
      if (mid < hi && !less(items[mid], items[mid - 1])) {
        std::copy(items.begin() + std::ptrdiff_t(lo), items.begin() + std::ptrdiff_t(hi),
                  buffer.begin() + std::ptrdiff_t(lo));
        continue;
      }
      while (i < mid && j < hi) buffer[k++] = less(items[j], items[i]) ? items[j++] : items[i++];
      while (i < mid) buffer[k++] = items[i++];
      while (j < hi) buffer[k++] = items[j++];
    }
    items.swap(buffer);
  }
}

}  // namespace Platform
