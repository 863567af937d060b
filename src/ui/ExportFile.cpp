/*
 * Remembers the folder of each chosen export file in Preferences::LastExportFolder, which the next
 * dialog's start folder is read from, and words the closing message.
 */
#include "ui/ExportFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "data/preferences/Preferences.h"
#include "platform/prompts/Prompts.h"

namespace UI {

QString ExportStartFolder() {
  const QFileInfo last(Preferences::LastExportFolder);
  // A relative path would resolve against the working directory, and a folder removed since fails
  // isDir(); both fall back to documents.
  if (!Preferences::LastExportFolder.isEmpty() && last.isAbsolute() && last.isDir())
    return last.absoluteFilePath();
  return DocumentsFolderOrHome();
}

QString DocumentsFolderOrHome() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // writableLocation can name a folder that does not exist.
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

QString ChooseExportFile(const QString& title, const QString& fileName, const QString& filter) {
  const QString chosen = Platform::chooseSaveFile(title, ExportStartFolder(), fileName, filter);
  // Cancelling keeps the remembered folder; choosing /a/b.csv stores /a.
  if (!chosen.isEmpty()) Preferences::LastExportFolder = QFileInfo(chosen).absolutePath();
  return chosen;
}

QString ExportedText(int count, const QString& one, const QString& many, const QString& target) {
  // Zero takes the plural: "0 rows were".
  const QString what = count == 1 ? QStringLiteral("1 %1 was").arg(one)
                                  : QStringLiteral("%1 %2 were").arg(count).arg(many);
  return what + QStringLiteral(" exported to:\n") + QDir::toNativeSeparators(target);
}

}  // namespace UI
