// Work split over a few threads: the parts of one pass, each on a thread of its own (the first on
// the calling one), and the way a part's failure reaches the caller.
#pragma once

#include <cstddef>
#include <functional>

namespace Platform {

// Below this many items (rows, ids of a file's transactions) one thread does the work sooner
// than several: starting and joining threads, and lending them connections, costs more than
// they save.
constexpr std::size_t kThreadsPayFrom = 20000;
// Where a pass starts to run in slices: kThreadsPayFrom, which tests lower to run short passes
// in slices.
extern std::size_t SliceFrom;
// The most threads a pass is sliced over: the machine's other work and the memory the slices
// touch leave little to gain beyond.
constexpr std::size_t kMostSlices = 4;

// Runs part(i) for i from 0 to parts - 1, each once and side by side, part 0 on the calling
// thread, and returns when all have ended: the others are each taken by the first thread free
// (the calling one too, once part 0 is done), so only part 0 may wait for the others. The first
// exception a part threw, in the parts' order, is thrown again after every part has ended.
void RunParts(std::size_t parts, const std::function<void(std::size_t)>& part);

// How many slices a pass over `items` is split into: one below SliceFrom, else one per hardware
// thread, at most kMostSlices.
std::size_t SliceCount(std::size_t items);

// Runs slice(k, first, last) over [0, items) in SliceCount(items) even slices through RunParts
// (slice k covers [first, last)).
void RunSlices(std::size_t items,
               const std::function<void(std::size_t, std::size_t, std::size_t)>& slice);

}  // namespace Platform
