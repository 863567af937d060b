// The offscreen platform with a desktop's screen (1600×1000, as the window-manager tests have):
// the platform's own 800×600 is smaller than the main window's design, which opens shrunk to
// the screen it is on.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace TestSupport {

inline void UseOffscreenPlatform() {
  const QString path = QDir::temp().filePath(QStringLiteral("cw-offscreen-1600x1000.json"));
  if (!QFileInfo::exists(path)) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
      file.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true,
"screens": [{"name": "", "x": 0, "y": 0, "width": 1600, "height": 1000,
"logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
      file.commit();
    }
  }
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(path));
}

}  // namespace TestSupport
