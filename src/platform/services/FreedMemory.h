// Memory a big job freed, given back to the system when the job ends: the allocator keeps what
// was freed for the process (on its main heap between blocks still in use, and in each worker
// thread's arena), so a search or an import that touched a few hundred thousand rows would
// leave the process that much larger for as long as it runs.
#pragma once

namespace Platform {

// Returns the free pages of every heap and arena to the system. Costs a walk over the free
// blocks (a few milliseconds after a large job): call it where a big job ends, not per row.
void GiveBackFreedMemory();

}  // namespace Platform
