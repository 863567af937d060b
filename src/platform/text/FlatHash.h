// A small hash map and set held in one array probed in turn, at most half full: for the long
// walks that ask of every row whether its key (an id, a day, a text's place or hash) was seen,
// where a node made for each key would cost more than the work that asks.
#pragma once

#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

// A 64-bit key spread over the low bits that pick its place: runs of ids, days and aligned
// addresses would otherwise crowd a few places.
inline size_t MixedHash(quint64 key) { return size_t((key * 0x9E3779B97F4A7C15ull) >> 32); }

template <typename Key>
struct FlatHashOf {
  static_assert(std::is_integral_v<Key> || std::is_enum_v<Key>,
                "a key of another kind names its own hash");
  size_t operator()(Key key) const { return MixedHash(quint64(key)); }
};

template <typename Key, typename Value, typename Hash = FlatHashOf<Key>>
class FlatMap {
 public:
  FlatMap() = default;
  // Room for `expected` keys before the first growth.
  explicit FlatMap(size_t expected) { reserve(expected); }

  size_t size() const { return mCount; }
  bool empty() const { return mCount == 0; }
  void clear() {
    mSlots.clear();
    mCount = 0;
  }
  void reserve(size_t expected) {
    size_t wanted = kLeast;
    while (wanted < expected * 2) wanted *= 2;
    if (wanted > mSlots.size()) rehash(wanted);
  }

  Value* find(const Key& key) {
    return findBy(mHash(key), [&](const Key& k) { return k == key; });
  }
  const Value* find(const Key& key) const {
    return findBy(mHash(key), [&](const Key& k) { return k == key; });
  }
  bool contains(const Key& key) const { return find(key) != nullptr; }

  // The value of the key that `same` accepts among those of `hash`: for keys whose text lies
  // elsewhere, asked of by the text itself.
  template <typename Same>
  const Value* findBy(size_t hash, Same same) const {
    if (mSlots.empty()) return nullptr;
    const size_t mask = mSlots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = mSlots[i];
      if (!slot.used) return nullptr;
      if (same(slot.key)) return &slot.value;
    }
  }
  template <typename Same>
  Value* findBy(size_t hash, Same same) {
    return const_cast<Value*>(std::as_const(*this).findBy(hash, same));
  }

  // The key's value, `value` put there when the key is new; the flag tells whether it was.
  std::pair<Value*, bool> insert(const Key& key, const Value& value) {
    makeRoom();
    const size_t mask = mSlots.size() - 1;
    for (size_t i = mHash(key) & mask;; i = (i + 1) & mask) {
      Slot& slot = mSlots[i];
      if (!slot.used) {
        slot = {key, value, true};
        ++mCount;
        return {&slot.value, true};
      }
      if (slot.key == key) return {&slot.value, false};
    }
  }
  // A key that findBy did not find: nothing is compared.
  Value& add(const Key& key, const Value& value) {
    makeRoom();
    return put(mSlots, key, value);
  }

  // `f(key, value)` for each key, in no particular order.
  template <typename F>
  void forEach(F&& f) const {
    for (const Slot& slot : mSlots)
      if (slot.used) f(slot.key, slot.value);
  }

 private:
  static constexpr size_t kLeast = 16;  // a power of two, as every size is
  struct Slot {
    Key key{};
    [[no_unique_address]] Value value{};
    bool used = false;
  };
  void makeRoom() {
    if ((mCount + 1) * 2 > mSlots.size()) rehash(std::max(kLeast, mSlots.size() * 2));
  }
  Value& put(std::vector<Slot>& table, const Key& key, const Value& value) {
    const size_t mask = table.size() - 1;
    size_t i = mHash(key) & mask;
    while (table[i].used) i = (i + 1) & mask;
    table[i] = {key, value, true};
    if (&table == &mSlots) ++mCount;
    return table[i].value;
  }
  void rehash(size_t size) {
    std::vector<Slot> bigger(size);
    for (const Slot& slot : mSlots)
      if (slot.used) put(bigger, slot.key, slot.value);
    mSlots.swap(bigger);
  }

  std::vector<Slot> mSlots;
  size_t mCount = 0;
  [[no_unique_address]] Hash mHash;
};

// A set of keys. An integer key is held alone in its place, one value of its type marking an
// empty place (that key itself kept aside), so a set of ids takes no more than the ids do.
template <typename Key, typename Hash = FlatHashOf<Key>, bool = std::is_integral_v<Key>>
class FlatSet {
 public:
  FlatSet() = default;
  explicit FlatSet(size_t expected) : mMap(expected) {}

  // False when the key was there already.
  bool insert(const Key& key) { return mMap.insert(key, {}).second; }
  bool contains(const Key& key) const { return mMap.contains(key); }
  size_t size() const { return mMap.size(); }
  bool empty() const { return mMap.empty(); }
  void clear() { mMap.clear(); }
  template <typename F>
  void forEach(F&& f) const {
    mMap.forEach([&](const Key& key, Nothing) { f(key); });
  }

 private:
  struct Nothing {};
  FlatMap<Key, Nothing, Hash> mMap;
};

template <typename Key, typename Hash>
class FlatSet<Key, Hash, true> {
 public:
  FlatSet() = default;
  explicit FlatSet(size_t expected) { reserve(expected); }

  bool insert(Key key) {
    if (key == kEmpty) {
      if (mHasEmpty) return false;
      mHasEmpty = true;
      return true;
    }
    if ((mCount + 1) * 2 > mSlots.size()) rehash(std::max(kLeast, mSlots.size() * 2));
    const size_t mask = mSlots.size() - 1;
    for (size_t i = mHash(key) & mask;; i = (i + 1) & mask) {
      if (mSlots[i] == key) return false;
      if (mSlots[i] == kEmpty) {
        mSlots[i] = key;
        ++mCount;
        return true;
      }
    }
  }
  bool contains(Key key) const {
    if (key == kEmpty) return mHasEmpty;
    if (mSlots.empty()) return false;
    const size_t mask = mSlots.size() - 1;
    for (size_t i = mHash(key) & mask;; i = (i + 1) & mask) {
      if (mSlots[i] == key) return true;
      if (mSlots[i] == kEmpty) return false;
    }
  }
  size_t size() const { return mCount + (mHasEmpty ? 1 : 0); }
  bool empty() const { return size() == 0; }
  void clear() {
    mSlots.clear();
    mCount = 0;
    mHasEmpty = false;
  }
  void reserve(size_t expected) {
    size_t wanted = kLeast;
    while (wanted < expected * 2) wanted *= 2;
    if (wanted > mSlots.size()) rehash(wanted);
  }
  template <typename F>
  void forEach(F&& f) const {
    for (const Key key : mSlots)
      if (key != kEmpty) f(key);
    if (mHasEmpty) f(kEmpty);
  }

 private:
  static constexpr size_t kLeast = 16;
  static constexpr Key kEmpty = std::numeric_limits<Key>::max();
  void rehash(size_t size) {
    std::vector<Key> bigger(size, kEmpty);
    const size_t mask = size - 1;
    for (const Key key : mSlots) {
      if (key == kEmpty) continue;
      size_t i = mHash(key) & mask;
      while (bigger[i] != kEmpty) i = (i + 1) & mask;
      bigger[i] = key;
    }
    mSlots.swap(bigger);
  }

  std::vector<Key> mSlots;
  size_t mCount = 0;
  bool mHasEmpty = false;
  [[no_unique_address]] Hash mHash;
};

}  // namespace Platform
