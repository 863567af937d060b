// The folders of this edition: the application-data folder with its "data", "backup", "cloud"
// and "log" sub-folders, the data and backup folders the preferences may move, and the folders
// of the earlier editions whose files a new edition carries over.
#include <QDir>
#include <QFileInfo>

#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "platform/services/Folders.h"
#include "platform/sqlite/PrivateFiles.h"

namespace Data {

namespace {

QString platformAppDataFolder() {
  const QString root = Platform::Folders::applicationDataRoot();
  return root.isEmpty() ? QString() : QDir::cleanPath(QDir(root).absolutePath());
}

// A folder that is created when missing, private to its owner as the files it holds are; its
// creation is not checked, as callers only need the path and a later write reports what went
// wrong.
QString ensured(const QString& path) {
  if (!path.isEmpty() && !QFileInfo::exists(path)) Platform::makePrivateFolders(path);
  return path;
}

QString childOf(const QString& folder, const QString& name) {
  if (folder.isEmpty() || name.isEmpty()) return {};
  return QDir(folder).filePath(name);
}

QString appDataSubFolder(const QString& name) { return ensured(childOf(GetAppDataFolder(), name)); }

QString earlierEdition(int year) {
  return childOf(platformAppDataFolder(), EditionIdentifier(year));
}

// The folder a preference names when that item exists; the default otherwise. A preference
// folder is never created: a removed folder or an unmounted volume falls back to the default.
QString preferredOr(const QString& preference, QString (*defaultFolder)()) {
  if (!preference.isEmpty()) {
    const QString path = QDir::fromNativeSeparators(preference);
    if (QFileInfo::exists(path)) return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  }
  return defaultFolder();
}

}  // namespace

QString EditionIdentifier() { return EditionIdentifier(2025); }

QString EditionIdentifier(int year) {
  if (year < 2018 || year > 2025) return {};
  return QStringLiteral("com.coinwick.coinwick%1").arg(year);
}

QString GetAppDataFolder() {
  return ensured(childOf(platformAppDataFolder(), EditionIdentifier()));
}

QString GetDefaultDataFolder() { return appDataSubFolder(QStringLiteral("data")); }
QString GetDefaultBackupFolder() { return appDataSubFolder(QStringLiteral("backup")); }
QString GetCloudFolder() { return appDataSubFolder(QStringLiteral("cloud")); }
QString GetLogFolder() { return appDataSubFolder(QStringLiteral("log")); }

QString GetDataFolder() { return preferredOr(Preferences::DataFolder, &GetDefaultDataFolder); }
QString GetBackupFolder() {
  return preferredOr(Preferences::BackupFolder, &GetDefaultBackupFolder);
}

QString GetAppDataFolder2018() { return earlierEdition(2018); }
QString GetAppDataFolder2019() { return earlierEdition(2019); }
QString GetAppDataFolder2020() { return earlierEdition(2020); }
QString GetAppDataFolder2021() { return earlierEdition(2021); }
QString GetAppDataFolder2022() { return earlierEdition(2022); }
QString GetAppDataFolder2023() { return earlierEdition(2023); }
QString GetAppDataFolder2024() { return earlierEdition(2024); }

}  // namespace Data
