// The picture registry and folder look-up. Picture bytes may come from a data file that was
// synced or imported, so they are decoded with a size limit and by content, never by name.
#include "platform/reportkit/Images.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMutex>

#include "platform/reportkit/Hooks.h"

namespace ReportKit {

namespace {
// Keeps pictures in a process-wide registry under lower-case names and resolves names against it,
// then against the files of the hooks' picture folder. Each registry access holds the mutex. Raw
// bytes and folder files both decode through readLimited, so the same limits apply to either.
QMutex& registryMutex() {
  static QMutex m;
  return m;
}
QHash<QString, QImage>& registry() {
  static QHash<QString, QImage> r;
  return r;
}
constexpr int kAllocationLimitMB = 256;
constexpr int kMaxSide = 16384;

QImage readLimited(QImageReader& reader) {
  reader.setAllocationLimit(kAllocationLimitMB);
  reader.setDecideFormatFromContent(true);
  // The size is asked for before the pixels are decoded. If the format does not tell it, only the
  // allocation limit applies.
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > kMaxSide || size.height() > kMaxSide)) return {};
  QImage image;
  if (!reader.read(&image)) return {};
  return image;
}
}  // namespace

void registerImage(const QString& name, const QImage& image) {
  QMutexLocker lock(&registryMutex());
  if (image.isNull())
    registry().remove(name.toLower());
  else
    registry().insert(name.toLower(), image);
}

void clearImages() {
  QMutexLocker lock(&registryMutex());
  registry().clear();
}

QImage decodeImage(const QByteArray& bytes) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return readLimited(reader);
}

}  // namespace ReportKit

namespace RIR_PrintKit {

QImage ResolveImage(const QString& name) {
  if (name.isEmpty()) return {};
  {
    QMutexLocker lock(&ReportKit::registryMutex());
    const auto it = ReportKit::registry().constFind(name.toLower());
    // The image is copied out before the lock is released, so a later change to the registry
    // cannot affect it.
    if (it != ReportKit::registry().constEnd()) return *it;
  }
  const auto& h = ReportKit::hooks();
  const QString folder = h.imageFolder ? h.imageFolder() : QString();
  if (folder.isEmpty()) return {};
  const QFileInfoList entries =
      QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
  for (const auto& entry : entries) {
    // "logo.v2.png" has the base "logo", so it answers to "logo" but not to "logo.v2".
    const QString base = entry.fileName().section(QLatin1Char('.'), 0, 0);
    if (base.compare(name, Qt::CaseInsensitive) != 0) continue;
    if (entry.isSymLink()) continue;
    QImageReader reader(entry.absoluteFilePath());
    // The first match ends the search even if it fails to decode.
    return ReportKit::readLimited(reader);
  }
  return {};
}

}  // namespace RIR_PrintKit
