#include "platform/anchors/RowRoom.h"

#include <algorithm>

namespace Platform::RowRoom {

Fitted GiveWay(std::span<const Control> controls, int gap, int room) {
  const size_t n = controls.size();
  const auto gapBefore = [&](size_t i) {
    return i == 0 ? 0 : controls[i - 1].gapAfter >= 0 ? controls[i - 1].gapAfter : gap;
  };
  Fitted f;
  f.shown = int(n);
  std::vector<int> padding(n);
  long long lack = -room;
  for (size_t i = 0; i < n; ++i) {
    const Control& c = controls[i];
    padding[i] = std::max(0, c.padding);
    f.captions.push_back(std::max(0, c.caption));
    lack += std::max(0, c.ends) + padding[i] + f.captions[i] + gapBefore(i);
  }
  // The paddings first, each by its part of them all: a wide one gives more than a narrow one.
  long long paddings = 0;
  for (const int p : padding) paddings += p;
  if (lack > 0 && paddings > 0) {
    const long long take = std::min(lack, paddings);
    long long taken = 0;
    for (size_t i = 0; i < n; ++i) {
      const long long part = take * padding[i] / paddings;
      padding[i] -= int(part);
      taken += part;
    }
    // What the division leaves, from the last ones that still have some.
    for (size_t i = n; i-- > 0 && taken < take;) {
      const long long more = std::min<long long>(padding[i], take - taken);
      padding[i] -= int(more);
      taken += more;
    }
    lack -= take;
  }
  // Then the captions, the widest first, each no shorter than its least: the short ones stay
  // whole while a long one ends in "…".
  while (lack > 0) {
    size_t widest = n;
    for (size_t i = 0; i < n; ++i)
      if (f.captions[i] > std::max(0, controls[i].least) &&
          (widest == n || f.captions[i] >= f.captions[widest]))
        widest = i;
    if (widest == n) break;
    --f.captions[widest];
    --lack;
  }
  for (size_t i = 0; i < n; ++i)
    f.widths.push_back(std::max(0, controls[i].ends) + padding[i] + f.captions[i]);
  // Still short: the last ones leave the row rather than lie over the others.
  while (lack > 0 && f.shown > 0) {
    --f.shown;
    lack -= f.widths[size_t(f.shown)] + gapBefore(size_t(f.shown));
  }
  for (size_t i = 0; i < size_t(f.shown); ++i) f.used += f.widths[i] + gapBefore(i);
  return f;
}

}  // namespace Platform::RowRoom
