/*
 * Brings an earlier edition's preferences and data into this edition's folders, and clears known
 * leftovers from the log folder. Both carry-over functions walk the given list in order and stop
 * at the first edition that has what they seek, so the order of EarlierEditionFolders decides
 * which one wins. Neither touches a target that already has content.
 */
#include "app/StartupSteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/AppSettings.h"
#include "app/UpdateDownload.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "platform/files/HeldFolder.h"
#include "platform/services/Yield.h"

namespace StartupSteps {

namespace {

// Copies a file, or a folder with everything in it; failures are passed over.
void copyItem(const QFileInfo& item, const QString& target) {
  // A link to a folder is not entered, so a link that points back up the tree cannot make the
  // recursion endless.
  if (item.isDir() && !item.isSymLink()) {
    QDir().mkpath(target);
    const QDir source(item.absoluteFilePath());
    for (const QFileInfo& child :
         source.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
      copyItem(child, QDir(target).filePath(child.fileName()));
    return;
  }
  // QFile::copy does not overwrite: a file already at the target stays as it is.
  QFile::copy(item.absoluteFilePath(), target);
}

}  // namespace

QStringList EarlierEditionFolders() {
  return {Data::GetAppDataFolder2024(), Data::GetAppDataFolder2023(), Data::GetAppDataFolder2022(),
          Data::GetAppDataFolder2021(), Data::GetAppDataFolder2020(), Data::GetAppDataFolder2019(),
          Data::GetAppDataFolder2018()};
}

QString CarryOverPreferences(const QString& appDataFolder, const QStringList& earlierEditions) {
  // An empty path would make QDir mean the current directory, so it is turned away here, and empty
  // editions are skipped below for the same reason.
  if (appDataFolder.isEmpty()) return {};
  const QString name = QString::fromLatin1(Preferences::kPreferencesFileName);
  const QString target = QDir(appDataFolder).filePath(name);
  if (QFileInfo::exists(target)) return {};
  for (const QString& edition : earlierEditions) {
    if (edition.isEmpty()) continue;
    const QString source = QDir(edition).filePath(name);
    if (!QFileInfo(source).isFile()) continue;
    // The search ends with the first copy, whether or not the file system allowed it.
    QFile::copy(source, target);
    // The answer names the edition that was chosen; it does not tell whether the copy succeeded.
    return edition;
  }
  return {};
}

QString CarryOverDataFiles(const QString& dataFolder, const QStringList& earlierEditions) {
  if (dataFolder.isEmpty()) return {};
  const QDir target(dataFolder);
  // Hidden entries count as well: a folder holding a single hidden file is not empty, and nothing
  // is carried over.
  if (target.exists() &&
      !target.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
    return {};
  for (const QString& edition : earlierEditions) {
    if (edition.isEmpty()) continue;
    const QDir data(QDir(edition).filePath(QStringLiteral("data")));
    if (!data.exists()) continue;
    // Made before the loop because QFile::copy does not create missing parent folders.
    QDir().mkpath(dataFolder);
    for (const QFileInfo& item :
         data.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
      copyItem(item, target.filePath(item.fileName()));
      // Yields after each top-level item; a subfolder is copied whole before the next yield.
      Platform::yieldToBackground();
    }
    return edition;
  }
  return {};
}

// These are plain names directly inside the log folder, so anything new that is left there needs
// its name added here to be deleted.
QStringList LeftoverNames() {
  return {AppSettings::UpdateArchiveName(), QStringLiteral("Install Coinwick 2025.app"),
          // The installer as this platform's update unpacks it: a single program.
          AppSettings::UpdateInstallerName(),
          // The update download's own folder, which holds both.
          UpdateDownload::FolderName(), QStringLiteral("Calendar.png"),
          QStringLiteral("Expenses Chart.png"), QStringLiteral("Net Worth Chart.png"),
          QStringLiteral("Invoice Logo.png"), CloudScratchFolderName()};
}

void DeleteLeftovers(const QString& logFolder,
                     const std::function<void(const QByteArray& entry)>& beforeEntry) {
  if (logFolder.isEmpty()) return;
  Platform::RemoveEntries(logFolder, LeftoverNames(), beforeEntry);
}

}  // namespace StartupSteps
