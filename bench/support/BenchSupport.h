// Shared pieces of the benchmarks.
#pragma once

#include <QString>

namespace Bench {

// A folder that lives as long as the benchmark process.
QString scratchFolder();

// Every benchmark runs without a display: the offscreen platform unless one was asked for.
// Called before the application object is made.
void runHeadless();

}  // namespace Bench
