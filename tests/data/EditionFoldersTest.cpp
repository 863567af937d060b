// The edition's folders: created where and when they should be, and the preference folders
// falling back to the defaults without being re-created.
#include <gtest/gtest.h>

#include "DataFilesTestSupport.h"
#include "platform/services/Folders.h"

namespace {

// Calls the folder functions of Data and checks both the paths they answer and what then exists on
// disk. The order of calls matters: root() must not exist when the first getter runs, so that its
// creation can be seen, and the test of earlier editions must not call a getter that creates
// folders. The preference test changes Preferences::BackupFolder and Preferences::DataFolder,
// which the base fixture puts back afterwards.
class EditionFoldersTest : public DataTest::DataFilesTest {
 protected:
  QString root() const { return Platform::Folders::applicationDataRoot(); }
};

TEST_F(EditionFoldersTest, aSubFolderGetterCreatesTheEditionFolderAndItsSubFolderOnce) {
  ASSERT_FALSE(QFileInfo::exists(root()));
  const QString log = Data::GetLogFolder();
  EXPECT_EQ(log, QDir(root()).filePath(Data::EditionIdentifier() + QStringLiteral("/log")));
  EXPECT_TRUE(QFileInfo(log).isDir());
  EXPECT_EQ(Data::GetAppDataFolder(), QFileInfo(log).absolutePath());
  EXPECT_EQ(Data::GetLogFolder(), log);

  struct Case {
    QString (*getter)();
    const char* name;
  };
  for (const Case& c :
       {Case{&Data::GetDefaultDataFolder, "data"}, Case{&Data::GetDefaultBackupFolder, "backup"},
        Case{&Data::GetCloudFolder, "cloud"}}) {
    const QString folder = c.getter();
    EXPECT_EQ(folder, QDir(Data::GetAppDataFolder()).filePath(QLatin1String(c.name)));
    EXPECT_TRUE(QFileInfo(folder).isDir()) << c.name;
  }
  // Only their owner may look inside: they hold the data files, backups and logs.
  for (const QString& folder : {root(), Data::GetAppDataFolder(), Data::GetDefaultDataFolder(),
                                Data::GetDefaultBackupFolder(), Data::GetCloudFolder(), log})
    EXPECT_EQ(
        QFile::permissions(folder) & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup |
                                      QFile::ExeOther | QFile::WriteGroup | QFile::WriteOther),
        QFile::Permissions())
        << folder.toStdString();
}

TEST_F(EditionFoldersTest, preferenceFoldersAreUsedOnlyWhileTheyExist) {
  const QString chosen = tempPath(QStringLiteral("chosen backups"));
  QDir().mkpath(chosen);
  // The preference is stored with the platform's separators, while the getter answers with forward
  // slashes, so on Windows this also covers the conversion back.
  Preferences::BackupFolder = QDir::toNativeSeparators(chosen);
  EXPECT_EQ(Data::GetBackupFolder(), chosen);

  QDir(chosen).removeRecursively();
  EXPECT_EQ(Data::GetBackupFolder(), Data::GetDefaultBackupFolder());
  EXPECT_FALSE(QFileInfo::exists(chosen)) << "a removed preference folder is never re-created";

  // No preference, a relative path and a text that is no usable path all lead to the default
  // folder.
  for (const QString& preference :
       {QString(), QStringLiteral("relative/nowhere"), QStringLiteral("\x01::not a path")}) {
    Preferences::DataFolder = preference;
    EXPECT_EQ(Data::GetDataFolder(), Data::GetDefaultDataFolder()) << preference.toStdString();
  }
}

TEST_F(EditionFoldersTest, earlierEditionsAreFormedButNeverCreated) {
  const QStringList folders{Data::GetAppDataFolder2018(), Data::GetAppDataFolder2019(),
                            Data::GetAppDataFolder2020(), Data::GetAppDataFolder2021(),
                            Data::GetAppDataFolder2022(), Data::GetAppDataFolder2023(),
                            Data::GetAppDataFolder2024()};
  QStringList distinct = folders;
  // The current edition's path is put together by hand, so no getter is called that might create
  // it; with the seven earlier folders that makes eight different paths.
  distinct.append(QDir(root()).filePath(Data::EditionIdentifier()));
  distinct.removeDuplicates();
  EXPECT_EQ(distinct.size(), 8);
  for (const QString& folder : folders) {
    EXPECT_EQ(QFileInfo(folder).absolutePath(), root());
    EXPECT_FALSE(QFileInfo::exists(folder));
  }
  // Forming a path leaves no trace on disk, not even the shared root folder.
  EXPECT_FALSE(QFileInfo::exists(root()));
  // A year without an edition gives an empty identifier.
  EXPECT_TRUE(Data::EditionIdentifier(2017).isEmpty());
}

}  // namespace
