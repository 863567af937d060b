// For the memory benchmark: with CW_MEMORY_STEPS set to an account's id, the program's
// benchmark build runs a user's ordinary work once its start has settled, each step through the
// window a user takes it in: the account's register shown, a Find over all dates, one entry saved
// from the Add Transaction form, a whole-window refresh and the find window closed
// (CW_MEMORY_STEPS_NO_FIND leaves out both Find steps). After each step it writes
// "step <name> <rows shown>" on its standard output and waits for a line on its standard input,
// so the benchmark weighs the process between steps; after the last it quits as a user would.
#pragma once

namespace Bench {

void RunMemoryStepsWhenAsked();

}  // namespace Bench
