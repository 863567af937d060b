// For the start's benchmark: with CW_START_REPORT set in the environment, the program's
// benchmark build writes "started" on its standard output once its first main window is filled
// and on the screen and nothing of the start is left to run, then quits as a user quitting would
// (its frame stored).
#pragma once

namespace Bench {

void ReportStartWhenSettled();

}  // namespace Bench
