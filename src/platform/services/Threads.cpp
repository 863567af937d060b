#include "platform/services/Threads.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace Platform {

std::size_t SliceFrom = kThreadsPayFrom;

void RunParts(std::size_t parts, const std::function<void(std::size_t)>& part) {
  std::vector<std::exception_ptr> failures(parts);
  const auto one = [&](std::size_t i) {
    try {
      part(i);
    } catch (...) {
      failures[i] = std::current_exception();
    }
  };
  // Parts after the first go to whichever thread is free first, the calling one included once
  // its own part is done: on a busy machine a thread may not be given a core for a while, and a
  // part nobody has started is not waited for.
  std::atomic<std::size_t> next{1};
  const auto claim = [&] {
    for (std::size_t i; (i = next++) < parts;) one(i);
  };
  {
    std::vector<std::jthread> others;
    others.reserve(parts > 0 ? parts - 1 : 0);
    for (std::size_t i = 1; i < parts; ++i) others.emplace_back(claim);
    if (parts > 0) one(0);
    claim();
  }
  for (const std::exception_ptr& f : failures)
    if (f) std::rethrow_exception(f);
}

std::size_t SliceCount(std::size_t items) {
  if (items < std::max<std::size_t>(SliceFrom, 1)) return 1;
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostSlices);
}

void RunSlices(std::size_t items,
               const std::function<void(std::size_t, std::size_t, std::size_t)>& slice) {
  const std::size_t slices = SliceCount(items);
  const std::size_t share = (items + slices - 1) / slices;
  if (slices == 1) return slice(0, 0, items);
  RunParts(slices, [&](std::size_t k) {
    slice(k, std::min(items, k * share), std::min(items, (k + 1) * share));
  });
}

}  // namespace Platform
