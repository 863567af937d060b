// The program's run from its start to its end: the application object, one running program per
// application-data folder, the windows registered, the main windows and their menu bar, and the
// file named on the command line as its open-document event (a new-document event without one).
// The program itself is this run alone; the benchmarks' build of it runs the same start with
// their watch started before the event loop, so what they measure is the program's own path.
#pragma once

#include <functional>

namespace Program {

// `beforeLoop` runs once the application is open, just before its event loop starts (and the
// document event in it). Returns the program's exit status.
int Run(int argc, char** argv, const std::function<void()>& beforeLoop = {});

}  // namespace Program
