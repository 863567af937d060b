/*
 * Checks how work is split over threads: ranges of items through RunSlices and numbered parts
 * through RunParts. The bodies may run at the same time on several threads, so they count in
 * atomics, and the counts are read after the call returns, when all parts must have ended. The
 * cutoff SliceFrom is shared by the whole program, so a guard puts back the value that the first
 * test lowers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/services/Threads.h"

namespace {

struct SliceFromKept {
  std::size_t was = Platform::SliceFrom;
  ~SliceFromKept() { Platform::SliceFrom = was; }
};

TEST(Threads, slicesCoverEveryItemOnceAndShortPassesStayOnOneThread) {
  SliceFromKept kept;
  Platform::SliceFrom = 10;
  for (const std::size_t items : {0, 1, 9, 10, 11, 1001}) {
    std::vector<std::atomic<int>> seen(items);
    std::atomic<std::size_t> slices{0};
    Platform::RunSlices(items, [&](std::size_t, std::size_t first, std::size_t last) {
      ++slices;
      for (std::size_t i = first; i < last; ++i) ++seen[i];
    });
    for (std::size_t i = 0; i < items; ++i) EXPECT_EQ(seen[i].load(), 1) << items << " " << i;
    // With the cutoff at 10, passes of 0, 1 and 9 items take one slice, so even an empty pass
    // calls the body once. From 10 on, SliceCount decides.
    EXPECT_EQ(slices.load(), items < 10 ? 1u : Platform::SliceCount(items)) << items;
    EXPECT_LE(slices.load(), Platform::kMostSlices);
  }
}

TEST(Threads, everyPartRunsOnceAndTheFirstOnTheCallingThread) {
  for (const std::size_t parts : {1, 2, 5, 16}) {
    std::vector<std::atomic<int>> runs(parts);
    std::thread::id first;
    Platform::RunParts(parts, [&](std::size_t i) {
      ++runs[i];
      if (i == 0) first = std::this_thread::get_id();
    });
    for (std::size_t i = 0; i < parts; ++i) EXPECT_EQ(runs[i].load(), 1) << parts << " " << i;
    EXPECT_EQ(first, std::this_thread::get_id()) << parts;
  }
}

TEST(Threads, aPartsFailureReachesTheCallerAfterEveryPartEnded) {
  std::atomic<int> ended{0};
  EXPECT_THROW(Platform::RunParts(4,
                                  [&](std::size_t i) {
                                    ++ended;
                                    if (i == 2) throw std::runtime_error("part two");
                                  }),
               std::runtime_error);
  EXPECT_EQ(ended.load(), 4);
  // The first part's failure, on the calling thread, is the one raised.
  try {
    // All three parts throw, so "0" must win over "1" and "2" whichever thread fails first.
    Platform::RunParts(3, [](std::size_t i) { throw std::runtime_error(std::to_string(i)); });
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "0");
  }
}

}  // namespace
