// The benchmarks' scratch folder.
#include "support/BenchSupport.h"

#include <QTemporaryDir>

namespace Bench {

QString scratchFolder() {
  static QTemporaryDir dir;
  return dir.path();
}

}  // namespace Bench
