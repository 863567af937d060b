// Composition of the main window's title.
#include "mainwindow/WindowTitle.h"

#include <QFileInfo>

namespace WindowTitle {

QString FileTitle(const QString& fileName) {
  QString name = QFileInfo(fileName).fileName();
  const qsizetype at = name.indexOf(QStringLiteral(".cwd"), 0, Qt::CaseInsensitive);
  if (at >= 0) name.remove(at, 4);
  return name;
}

QString Compose(const QString& fileName, const QString& version, int workspace) {
  const QString product = QStringLiteral("Coinwick 2025");
  const QString name = fileName.isEmpty() ? QString() : FileTitle(fileName);
  // Without a file the title is the program's name alone.
  QString title = name.isEmpty() ? product : name + QStringLiteral(" - ") + product;
  if (version.contains(QLatin1String("Pre-Release")))
    title += QStringLiteral(" - ") + version + QStringLiteral(" (FOR INTERNAL USE ONLY)");
  if (workspace > 0) title += QStringLiteral(" - Workspace ") + QString::number(workspace);
  return title;
}

}  // namespace WindowTitle
