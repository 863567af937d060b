// The application-data root: the platform's folder, or the test override.
#include "platform/services/Folders.h"

#include <QMutex>
#include <QStandardPaths>

namespace Platform::Folders {

namespace {
QMutex gMutex;
QString gOverride;
}  // namespace

QString applicationDataRoot() {
  {
    QMutexLocker lock(&gMutex);
    if (!gOverride.isEmpty()) return gOverride;
  }
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

void setApplicationDataRootOverride(const QString& path) {
  QMutexLocker lock(&gMutex);
  gOverride = path;
}

QString applicationDataRootOverride() {
  QMutexLocker lock(&gMutex);
  return gOverride;
}

}  // namespace Platform::Folders
