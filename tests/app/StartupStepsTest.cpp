// Carrying an earlier edition's preferences and data files over, and the leftovers of the
// previous run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "AppTestSupport.h"
#include "app/StartupSteps.h"
#include "data/DataFiles.h"

namespace {

using namespace StartupSteps;

// Each edition keeps its files in a folder of its own under the temporary appdata folder, named by
// EditionIdentifier. The path helpers only build names, so an edition exists for a test once the
// test has written into its folder or made it.
class StartupStepsTest : public AppTest::AppFixture {
 protected:
  QString edition(int year) {
    return QDir(tempPath("appdata")).filePath(Data::EditionIdentifier(year));
  }
  QString prefsOf(int year) { return QDir(edition(year)).filePath("Coinwick Prefs"); }
  QString dataOf(int year) { return QDir(edition(year)).filePath("data"); }
  // A file that can't be opened reads as empty, so comparing with a non-empty text also proves
  // that the file is there.
  static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(StartupStepsTest, theNewestEarlierEditionWithAFileIsCarriedOverOnlyOnce) {
  EXPECT_EQ(EarlierEditionFolders().first(), edition(2024));
  EXPECT_EQ(EarlierEditionFolders().last(), edition(2018));
  // Newest first and without a gap: 2024 down to 2018 makes 2024 - 2018 + 1 = 7 folders.
  EXPECT_EQ(EarlierEditionFolders().size(), 7);

  // With a file in two editions the order of the list decides, and 2022 loses to 2024.
  writeFile(prefsOf(2024), "from 2024");
  writeFile(prefsOf(2022), "from 2022");
  const QString here = QDir(appDataFolder()).filePath("Coinwick Prefs");
  EXPECT_EQ(CarryOverPreferences(appDataFolder(), EarlierEditionFolders()), edition(2024));
  EXPECT_EQ(read(here), "from 2024");

  // This edition's own file is never replaced.
  writeFile(prefsOf(2024), "newer");
  // An empty result means that nothing was copied. The first call has put a file in place, so the
  // changed text of 2024 stays where it is.
  EXPECT_TRUE(CarryOverPreferences(appDataFolder(), EarlierEditionFolders()).isEmpty());
  EXPECT_EQ(read(here), "from 2024");
}

TEST_F(StartupStepsTest, dataFilesComeFromTheNewestEditionThatHasADataFolder) {
  // 2024 and the current edition have no data yet, so the search goes on to 2023.
  writeFile(QDir(dataOf(2023)).filePath("Household.cwd"), "h");
  writeFile(QDir(dataOf(2023)).filePath("Business.cwd"), "b");
  writeFile(QDir(dataOf(2023)).filePath("sub/inner.txt"), "i");
  writeFile(QDir(edition(2023)).filePath("backup/old.cwb"), "backup");
  const QString data = Data::GetDefaultDataFolder();
  EXPECT_EQ(CarryOverDataFiles(data, EarlierEditionFolders()), edition(2023));
  EXPECT_EQ(read(QDir(data).filePath("Household.cwd")), "h");
  EXPECT_EQ(read(QDir(data).filePath("Business.cwd")), "b");
  EXPECT_EQ(read(QDir(data).filePath("sub/inner.txt")), "i");
  // Only the data folder is carried over; the backup folder beside it stays behind.
  EXPECT_FALSE(QFileInfo::exists(QDir(Data::GetDefaultBackupFolder()).filePath("old.cwb")));

  // A data folder that holds something takes nothing more.
  writeFile(QDir(dataOf(2023)).filePath("Later.cwd"), "l");
  EXPECT_TRUE(CarryOverDataFiles(data, EarlierEditionFolders()).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(QDir(data).filePath("Later.cwd")));
}

// The existence of the data folder ends the search, not its contents: 2024 is returned as the
// source although it gives nothing, and the file of 2023 is not used instead.
TEST_F(StartupStepsTest, anEmptyDataFolderOfANewerEditionEndsTheSearch) {
  QDir().mkpath(dataOf(2024));
  writeFile(QDir(dataOf(2023)).filePath("Household.cwd"));
  const QString data = Data::GetDefaultDataFolder();
  EXPECT_EQ(CarryOverDataFiles(data, EarlierEditionFolders()), edition(2024));
  EXPECT_TRUE(QDir(data).isEmpty());
}

TEST_F(StartupStepsTest, leftoversOfThePreviousRunAreGoneLockedOrNot) {
  const QString log = Data::GetLogFolder();
  for (const QString& name : LeftoverNames()) writeFile(QDir(log).filePath(name));
  // The installer bundle is a folder with write-protected contents.
  QFile::remove(QDir(log).filePath("Install Coinwick 2025.app"));
  const QString inner = QDir(log).filePath("Install Coinwick 2025.app/Contents/MacOS/Install");
  writeFile(inner);
  QFile::setPermissions(inner, QFile::ReadOwner);
  QFile::setPermissions(QDir(log).filePath("Calendar.png"), QFile::ReadOwner);
  // This name is not in the list. That it survives shows that the deletion goes by name and does
  // not empty the log folder.
  writeFile(QDir(log).filePath("ofxlog.txt"));

  DeleteLeftovers(log);
  for (const QString& name : LeftoverNames())
    EXPECT_FALSE(QFileInfo::exists(QDir(log).filePath(name))) << name.toStdString();
  EXPECT_TRUE(QFileInfo::exists(QDir(log).filePath("ofxlog.txt")));
}

}  // namespace
