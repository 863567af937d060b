// The clock, fixed by tests or running with the system's.
#include "platform/services/Clock.h"

#include <QMutex>

namespace Platform::Clock {

namespace {
QMutex gMutex;
QDateTime gFixed;
}  // namespace

QDateTime now() {
  QMutexLocker lock(&gMutex);
  return gFixed.isValid() ? gFixed : QDateTime::currentDateTime();
}

QDate today() { return now().date(); }

void setNow(const QDateTime& fixed) {
  QMutexLocker lock(&gMutex);
  gFixed = fixed;
}

void reset() { setNow(QDateTime()); }

}  // namespace Platform::Clock
