// Currency counts summed exactly, with the sum of their sizes. While the sizes sum within the
// range no running sum, in any order, reaches the range's end, so the total is what a pass that
// adds the same counts in its own order gives, and parts summed apart join to it.
#pragma once

#include <QtGlobal>
#include <limits>

namespace Platform {

struct ExactSum {
  __int128 total = 0, size = 0;
  void add(qint64 count) {
    total += count;
    size += count < 0 ? -__int128(count) : __int128(count);
  }
  void add(const ExactSum& other) {
    total += other.total;
    size += other.size;
  }
  bool exact() const { return size <= std::numeric_limits<qint64>::max(); }
  // The total, when it is exact.
  bool into(qint64& sum) const {
    if (!exact()) return false;
    sum = qint64(total);
    return true;
  }
};

}  // namespace Platform
