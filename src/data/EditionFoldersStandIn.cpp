// Stand-in until the data-file management lands (see DataFiles.h).
#include <QDir>
#include <QFileInfo>

#include "data/DataFiles.h"
#include "platform/services/Folders.h"

namespace Data {

QString EditionIdentifier() { return QStringLiteral("com.coinwick.coinwick2025"); }

// The path comes back even when mkpath fails, since its result is not checked; only an empty root
// gives an empty string.
QString GetAppDataFolder() {
  const QString root = Platform::Folders::applicationDataRoot();
  if (root.isEmpty()) return {};
  const QString path = QDir(root).filePath(EditionIdentifier());
  if (!QFileInfo::exists(path)) QDir().mkpath(path);
  return path;
}

QString GetLogFolder() {
  const QString app = GetAppDataFolder();
  // QDir takes an empty path as the current directory, so without this test the log folder would
  // be made there.
  if (app.isEmpty()) return {};
  const QString path = QDir(app).filePath(QStringLiteral("log"));
  if (!QFileInfo::exists(path)) QDir().mkpath(path);
  return path;
}

}  // namespace Data
