// Memory a big job freed, given back to the system when the job ends: the allocator keeps what
// was freed for the process (on its main heap between blocks still in use, and in each worker
// thread's arena), so a search or an import that touched a few hundred thousand rows would
// leave the process that much larger for as long as it runs.
#pragma once

#include <functional>

namespace Platform {

// The allocator's rules for the whole process. Set before the first thread starts: a thread
// that allocates before them gets a heap of its own, which every later thread then shares
// with the main one, and what the reads leave there stays beside the main heap.
void SetUpAllocator();

// Returns the free pages of every heap and arena to the system. Costs a walk over the free
// blocks (a few milliseconds after a large job): call it where a big job ends, not per row.
void GiveBackFreedMemory();

// The same once the program has rested for a moment. A burst of big jobs (a refill after each
// of several entries, a sort after a search) takes its room again from the allocator instead of
// asking the system for it page by page; what the burst leaves goes back when it ends. `first`
// runs just before (a cache to let go of); a later call in the same burst that brings one
// replaces it. Does nothing when the freed room is too small to be worth the walk.
void GiveBackFreedMemoryAtRest(std::function<void()> first = {});

// How long the program rests before the room goes back, in milliseconds.
inline constexpr int kFreedMemoryRestMs = 250;

}  // namespace Platform
