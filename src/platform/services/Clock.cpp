// The clock, fixed by tests or running with the system's.
#include "platform/services/Clock.h"

#include <QMutex>
#include <algorithm>

namespace Platform::Clock {

namespace {
QMutex gMutex;
QDateTime gFixed;
QDate gDay;
qint64 gDayFrom = 0, gDayUntil = 0;  // the span of system time gDay was found for
}  // namespace

QDateTime now() {
  QMutexLocker lock(&gMutex);
  return gFixed.isValid() ? gFixed : QDateTime::currentDateTime();
}

QDate today() {
  QMutexLocker lock(&gMutex);
  if (gFixed.isValid()) return gFixed.date();
  // Finding the local day asks the time-zone rules, and long runs ask for it per row: the day
  // found holds until the next local midnight, and is looked up again a minute later at most
  // (the zone or the system's clock may change meanwhile).
  const qint64 utc = QDateTime::currentMSecsSinceEpoch();
  if (utc >= gDayFrom && utc < gDayUntil) return gDay;
  gDay = QDateTime::fromMSecsSinceEpoch(utc).date();
  gDayFrom = utc;
  gDayUntil = utc + 60'000;
  const QDateTime midnight(gDay.addDays(1), QTime(0, 0));
  if (midnight.isValid() && midnight.toMSecsSinceEpoch() > utc)
    gDayUntil = std::min(gDayUntil, midnight.toMSecsSinceEpoch());
  return gDay;
}

void setNow(const QDateTime& fixed) {
  QMutexLocker lock(&gMutex);
  gFixed = fixed;
}

void reset() { setNow(QDateTime()); }

}  // namespace Platform::Clock
