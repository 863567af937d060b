// Shared pieces of the benchmarks.
#pragma once

#include <QString>

namespace Bench {

// A folder that lives as long as the benchmark process.
QString scratchFolder();

}  // namespace Bench
