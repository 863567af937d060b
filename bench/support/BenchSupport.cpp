// The benchmarks' scratch folder.
#include "support/BenchSupport.h"

#include <QTemporaryDir>

namespace Bench {

void runHeadless() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString scratchFolder() {
  static QTemporaryDir dir;
  return dir.path();
}

}  // namespace Bench
