// A vector with a movable gap: inserting or erasing next to the last edit costs a few moves, so
// filling from the top, appending, and taking rows out one by one while walking the list all
// stay linear overall. Indexing is one comparison more than a plain vector's.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace Platform {

template <class T>
class GapVector {
 public:
  std::size_t size() const { return mData.size() - gap(); }
  // The places made, each holding a row or room for one.
  std::size_t capacity() const { return mData.size(); }
  bool empty() const { return size() == 0; }

  T& operator[](std::size_t i) { return mData[i < mGapStart ? i : i + gap()]; }
  const T& operator[](std::size_t i) const { return mData[i < mGapStart ? i : i + gap()]; }

  void insert(std::size_t position, T&& value) {
    if (gap() == 0) grow(size() + 1);
    moveGapTo(position);
    mData[mGapStart++] = std::move(value);
  }
  void push_back(T&& value) { insert(size(), std::move(value)); }

  void erase(std::size_t first, std::size_t count) {
    moveGapTo(first);
    for (std::size_t i = 0; i < count; ++i) mData[mGapEnd + i] = T();
    mGapEnd += count;
  }

  // Gives the storage back too: a list emptied for a refill holds no second long buffer while
  // the new rows are made.
  void clear() {
    std::vector<T>().swap(mData);
    mGapStart = mGapEnd = 0;
  }

  // An empty gap vector takes the elements of `values` over without moving them one by one.
  // Room `values` holds beyond its elements (up to kAdoptedSpare) becomes the gap, so the first
  // insertions after a long fill or sort move no element to a new buffer.
  static constexpr std::size_t kAdoptedSpare = 64;
  static constexpr std::size_t kDoublesBelow = std::size_t(1) << 16;
  void adopt(std::vector<T>&& values) {
    mData = std::move(values);
    mGapStart = mGapEnd = mData.size();
    const std::size_t room = std::min(mData.capacity(), mData.size() + kAdoptedSpare);
    if (room > mData.size()) {
      mData.resize(room);
      mGapEnd = room;
    }
  }

  // The elements in order as a plain vector (its capacity kept); this one is left empty.
  std::vector<T> release() {
    moveGapTo(size());
    mData.resize(mGapStart);
    mGapStart = mGapEnd = 0;
    return std::move(mData);
  }

  void reserve(std::size_t capacity) {
    if (capacity > mData.size()) grow(capacity);
  }

 private:
  std::size_t gap() const { return mGapEnd - mGapStart; }

  void moveGapTo(std::size_t position) {
    // With no gap every element is already in place; moving them would move each onto itself,
    // which empties a moved-from row.
    if (gap() == 0) {
      mGapStart = mGapEnd = position;
      return;
    }
    if (position < mGapStart) {
      const std::size_t n = mGapStart - position;
      std::move_backward(mData.begin() + position, mData.begin() + mGapStart,
                         mData.begin() + mGapEnd);
      mGapStart -= n;
      mGapEnd -= n;
    } else if (position > mGapStart) {
      const std::size_t n = position - mGapStart;
      std::move(mData.begin() + mGapEnd, mData.begin() + mGapEnd + n, mData.begin() + mGapStart);
      mGapStart += n;
      mGapEnd += n;
    }
  }

  // Every place of the new room holds a row, so the room is made whole at once: doubling a
  // list of a few hundred thousand rows for one more would make as many rows again. A long one
  // grows by an eighth, which still keeps appends to it cheap on the whole.
  void grow(std::size_t atLeast) {
    const std::size_t n = mData.size();
    const std::size_t more = n < kDoublesBelow ? n : n / 8;
    const std::size_t capacity = std::max({atLeast, n + more, std::size_t(16)});
    std::vector<T> data(capacity);
    const std::size_t after = mData.size() - mGapEnd;
    std::move(mData.begin(), mData.begin() + mGapStart, data.begin());
    std::move(mData.begin() + mGapEnd, mData.end(), data.end() - after);
    mGapEnd = capacity - after;
    mData.swap(data);
  }

  std::vector<T> mData;
  std::size_t mGapStart = 0;
  std::size_t mGapEnd = 0;
};

}  // namespace Platform
