// Numbers the distinct texts of a long list in the order they are first met, equal texts (by
// value, whatever their storage) once. An open-addressed table of the texts' places, at most half
// full, finds a text again: a long list's texts are many, and a node made for each would cost
// more than the work that asks.
#pragma once

#include <QHash>
#include <QStringView>
#include <vector>

namespace Platform {

class TextNumbering {
 public:
  // The text's number: the one it was given when first met, else the next. The text's storage
  // must outlive the numbering.
  int number(QStringView text) {
    const size_t hash = size_t(qHash(text));
    int& slot = find(text, hash);
    if (slot >= 0) return slot;
    slot = int(mTexts.size());
    mTexts.push_back(text);
    mHashes.push_back(hash);
    if (mTexts.size() * 2 > mSlots.size()) grow();
    return int(mTexts.size()) - 1;
  }
  // The texts by their numbers.
  const std::vector<QStringView>& texts() const { return mTexts; }

 private:
  int& find(QStringView text, size_t hash) {
    const size_t mask = mSlots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const int at = mSlots[i];
      if (at < 0 || (mHashes[size_t(at)] == hash && mTexts[size_t(at)] == text)) return mSlots[i];
    }
  }
  void grow() {
    std::vector<int>(mSlots.size() * 2, -1).swap(mSlots);
    for (size_t t = 0; t < mTexts.size(); ++t) find(mTexts[t], mHashes[t]) = int(t);
  }

  std::vector<QStringView> mTexts;
  std::vector<size_t> mHashes;
  std::vector<int> mSlots = std::vector<int>(1024, -1);  // a power of two
};

}  // namespace Platform
