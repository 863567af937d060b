// Backups: the automatic backup's name and content, the demo file, same-second replacement,
// waiting for an open transaction, expiry by calendar days, and the manual backup's refusals.
#include <gtest/gtest.h>

#include "DataFilesTestSupport.h"
#include "data/DemoFile.h"
#include "platform/services/Clock.h"

using Data::AutomatedBackupOutcome;

namespace {

// The single-digit hour and minute also show that backup names pad them with zeros, as in
// "09.05.31".
const QDateTime kMoment(QDate(2025, 3, 7), QTime(9, 5, 31));

// Fixture that holds the application's clock at kMoment, so that backup names are known beforehand
// and ages are counted from a fixed day. The helpers open data files, list the backup folder and
// plant files of a chosen age in it.
class BackupsTest : public DataTest::DataFilesTest {
 protected:
  void SetUp() override {
    DataFilesTest::SetUp();
    Platform::Clock::setNow(kMoment);
  }
  // An open data file in the temporary folder.
  std::unique_ptr<Data::CWDatabase> openFile(const QString& name, const QString& key = {}) {
    // Data files go to a folder of their own, which keeps the root of the temporary folder free of
    // files; a test below expects to find none there.
    const QString path = tempPath(QStringLiteral("files/") + name);
    createDataFile(path, key);
    return connect(path, key);
  }
  // The backup folder's files, joined for readable failures.
  QString backups() const {
    // Hidden files are included so that unfinished copies show up, and the order is by name, which
    // the expected strings follow. With no files the result is empty.
    return QDir(backupFolder())
        .entryList(QDir::Files | QDir::Hidden, QDir::Name)
        .join(QLatin1Char('|'));
  }
  // A backup file in the backup folder modified on that day.
  QString oldBackup(const QString& name, const QDate& day) {
    const QString path = QDir(backupFolder()).filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    // The text has to reach the disk before the time is set, because a buffered write landing
    // later would stamp the file with the present.
    f.flush();
    // One minute to midnight separates calendar days from 24-hour periods. Seen from 09:05 on 7
    // March, a file from 180 days earlier is only 179 days and some nine hours old, yet it counts
    // as 180 days.
    f.setFileTime(QDateTime(day, QTime(23, 59, 0)), QFileDevice::FileModificationTime);
    return path;
  }
};

TEST_F(BackupsTest, theAutomaticBackupIsACopyNamedAfterTheFileAndTheMoment) {
  auto db = openFile(QStringLiteral("Household.cwd"), QStringLiteral("secret"));
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name) VALUES ('Grocer')"),
                     Data::CommitFlag::Yes);

  EXPECT_EQ(Data::MakeAutomatedBackup(db.get(), 1), AutomatedBackupOutcome::Made);
  // An ASSERT, because the next line uses the whole listing as the name of the one backup.
  ASSERT_EQ(backups(), QStringLiteral("Household 2025-03-07 09.05.31.cwb"));
  const QString backup = QDir(backupFolder()).filePath(backups());
  // The copy records which data file it came from, and reading that takes the data file's
  // password.
  EXPECT_EQ(settingsValue(backup, QStringLiteral("OriginalFilename"), QStringLiteral("secret")),
            QStringLiteral("Household.cwd"));
  auto copy = connect(backup, QStringLiteral("secret"));
  ASSERT_TRUE(copy) << "the backup opens with the file's password";
  EXPECT_EQ(copy->SelectValue(QStringLiteral("SELECT Name FROM Payees")), QStringLiteral("Grocer"));
  EXPECT_TRUE(host.errors.isEmpty());
}

// The first ".cwd" found is removed, not the one at the end: "my.cwd.2024.cwd" becomes
// "my.2024.cwd". The recorded original name keeps its spelling and gets ".cwd" when the file has
// no extension.
TEST_F(BackupsTest, theNameDropsTheFirstDataExtensionInAnyCase) {
  struct Case {
    const char* file;
    const char* backup;
    const char* original;
  };
  for (const Case& c :
       {Case{"Budget.CWD", "Budget 2025-03-07 09.05.31.cwb", "Budget.CWD"},
        Case{"Budget", "Budget 2025-03-07 09.05.31.cwb", "Budget.cwd"},
        Case{"my.cwd.2024.cwd", "my.2024.cwd 2025-03-07 09.05.31.cwb", "my.cwd.2024.cwd"}}) {
    auto db = openFile(QLatin1String(c.file));
    ASSERT_EQ(Data::MakeAutomatedBackup(db.get(), 1), AutomatedBackupOutcome::Made) << c.file;
    const QString backup = QDir(backupFolder()).filePath(QLatin1String(c.backup));
    EXPECT_TRUE(QFileInfo::exists(backup)) << c.backup;
    // The first two cases share one backup name, so the second backup replaces the first; the
    // recorded name shows whose copy is there now.
    EXPECT_EQ(settingsValue(backup, QStringLiteral("OriginalFilename")), QLatin1String(c.original));
  }
}

TEST_F(BackupsTest, theDemoFileGetsNoBackupNoStampAndNoExpiryScan) {
  const QString expired = oldBackup(QStringLiteral("Old.cwb"), kMoment.date().addDays(-400));
  for (const char* name : {"Demo Database.cwd", "DEMO DATABASE.CWD"}) {
    auto db = openFile(QLatin1String(name));
    // The mark stored in the file makes it a demo file, not its name: the next test opens a file
    // of the same name without the mark.
    ASSERT_TRUE(Data::MarkAsDemoFile(*db));
    EXPECT_EQ(Data::MakeAutomatedBackup(db.get(), 1), AutomatedBackupOutcome::Skipped);
    // The open file's own settings stay unstamped, so the skip comes before anything is written.
    EXPECT_TRUE(
        db->SelectValue(QStringLiteral("SELECT OriginalFilename FROM Hollenmark")).isNull());
  }
  EXPECT_EQ(backups(), QStringLiteral("Old.cwb"));
  EXPECT_TRUE(QFileInfo::exists(expired));
  // No database at all is skipped in the same way instead of being an error.
  EXPECT_EQ(Data::MakeAutomatedBackup(nullptr, 1), AutomatedBackupOutcome::Skipped);
}

TEST_F(BackupsTest, aUsersOwnFileNamedLikeTheDemoIsBackedUp) {
  auto db = openFile(QStringLiteral("Demo Database.cwd"));
  EXPECT_FALSE(Data::IsDemoFile(db.get()));
  EXPECT_EQ(Data::MakeAutomatedBackup(db.get(), 1), AutomatedBackupOutcome::Made);
  EXPECT_EQ(backups(), QStringLiteral("Demo Database 2025-03-07 09.05.31.cwb"));
}

// The clock stands still, so both backups get the same name and the second has to take the place
// of the first.
TEST_F(BackupsTest, aSecondBackupInTheSameSecondReplacesTheFirstEvenWhenLocked) {
  auto db = openFile(QStringLiteral("Household.cwd"));
  ASSERT_EQ(Data::MakeAutomatedBackup(db.get(), 1), AutomatedBackupOutcome::Made);
  const QString first = QDir(backupFolder()).filePath(backups());
  // On Windows a read-only file cannot simply be deleted or replaced, so the second backup has to
  // get past this.
  QFile::setPermissions(first, QFile::ReadOwner | QFile::ReadUser);
  // This payee is missing from the first backup, so finding it below proves that the file was
  // really replaced.
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name) VALUES ('Later')"),
                     Data::CommitFlag::Yes);

  ASSERT_EQ(Data::MakeAutomatedBackup(db.get(), 1), AutomatedBackupOutcome::Made);
  EXPECT_EQ(backups(), QFileInfo(first).fileName());
  EXPECT_EQ(connect(first)->SelectValue(QStringLiteral("SELECT Name FROM Payees")),
            QStringLiteral("Later"));
}

// A backup taken now would have to commit half-finished work or copy it, so the automatic one puts
// itself off and leaves the transaction to its owner.
TEST_F(BackupsTest, anOpenTransactionDefersTheBackupAndIsNeverCommitted) {
  auto db = openFile(QStringLiteral("Household.cwd"));
  db->BeginTransactionSafe();
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name) VALUES ('Half done')"),
                     Data::CommitFlag::No);

  EXPECT_EQ(Data::MakeAutomatedBackup(db.get(), 1), AutomatedBackupOutcome::Deferred);
  EXPECT_EQ(backups(), QString());
  EXPECT_TRUE(db->InTransaction());
  db->RollbackTransactionSafe();
  // Had the backup committed the insert, the rollback could not have removed it and the count
  // would be 1.
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT count(*) FROM Payees")).toInt(), 0);

  // A manual backup inside a transaction is refused with a message.
  db->BeginTransactionSafe();
  EXPECT_FALSE(Data::MakeBackup(db.get(), tempPath(QStringLiteral("manual.cwb"))));
  EXPECT_FALSE(QFileInfo::exists(tempPath(QStringLiteral("manual.cwb"))));
  // One error in all: the manual refusal is shown to the user, while the deferral further up was
  // silent.
  EXPECT_EQ(host.errors.size(), 1);
  db->RollbackTransactionSafe();
}

// With the limit in force here a file 180 days old goes and one of 179 days stays. To be deleted
// for its age, a file also needs this data file's name, a time stamp and the backup extension in
// either case.
TEST_F(BackupsTest, expiryCountsCalendarDaysAndOnlyTouchesThisFilesAutomaticBackups) {
  const QDate today = kMoment.date();
  oldBackup(QStringLiteral("Household 2024-09-08 10.00.00.cwb"), today.addDays(-180));
  oldBackup(QStringLiteral("Household 2024-08-19 10.00.00.CWB"), today.addDays(-200));
  oldBackup(QStringLiteral("Household 2024-09-09 10.00.00.cwb"), today.addDays(-179));
  // Old enough and with the right name and stamp, but ".cwd" is the extension of data files, so it
  // stays.
  oldBackup(QStringLiteral("Household 2020-01-01 10.00.00.cwd"), today.addDays(-900));
  oldBackup(QStringLiteral("Notes.cwb.txt"), today.addDays(-900));
  // The user's own backups and other files' automatic backups are never expired here.
  oldBackup(QStringLiteral("Before the move.cwb"), today.addDays(-900));
  // It has the name of the data file but no time stamp, so it is not one of the automatic backups.
  oldBackup(QStringLiteral("Household.cwb"), today.addDays(-900));
  // This belongs to a data file called "Household 2". Matching only the beginning of the name
  // would delete it along with this file's own backups.
  oldBackup(QStringLiteral("Household 2 2020-01-01 10.00.00.cwb"), today.addDays(-900));
  oldBackup(QStringLiteral("Household copy 2020-01-01 10.00.00.cwb"), today.addDays(-900));
  // What an interrupted automatic backup left half-written goes, however young; another
  // file's does not.
  oldBackup(QStringLiteral(".Household 2025-03-07 09.05.30.cwb.aB3dE9"), today);
  oldBackup(QStringLiteral(".Savings 2025-03-07 09.05.30.cwb.aB3dE9"), today);

  // The data file itself does not exist in this test; its path alone supplies the name to match.
  Data::CheckExpiredBackups(tempPath(QStringLiteral("files/Household.cwd")));
  // Of the eleven files three are gone: those of 180 and 200 days and this file's own unfinished
  // copy.
  EXPECT_EQ(backups(), QStringLiteral(".Savings 2025-03-07 09.05.30.cwb.aB3dE9|"
                                      "Before the move.cwb|Household 2 2020-01-01 10.00.00.cwb|"
                                      "Household 2020-01-01 10.00.00.cwd|"
                                      "Household 2024-09-09 10.00.00.cwb|"
                                      "Household copy 2020-01-01 10.00.00.cwb|Household.cwb|"
                                      "Notes.cwb.txt"));
}

// With a limit of zero days even a backup made today has reached the limit, so the one just made
// must be spared by the scan that follows it. A negative limit gives the same result as zero.
TEST_F(BackupsTest, zeroOrFewerDaysDeleteOnlyThisFilesOlderAutomaticBackups) {
  for (const qint64 days : {qint64(0), qint64(-5)}) {
    SCOPED_TRACE(days);
    // Each round starts without the backups of the round before, which would otherwise appear in
    // the listing.
    QDir(backupFolder()).removeRecursively();
    // The backup just made carries the real modification time, so the clock runs on real time.
    const QDateTime now = QDateTime::currentDateTime();
    Platform::Clock::setNow(now);
    Preferences::BackupDays = days;
    oldBackup(QStringLiteral("Household 2000-01-01 00.00.00.cwb"), now.date().addDays(-1));
    oldBackup(QStringLiteral("Mine.cwb"), now.date().addDays(-1));
    oldBackup(QStringLiteral("Savings 2000-01-01 00.00.00.cwb"), now.date());
    auto db = openFile(QStringLiteral("Household.cwd"));

    ASSERT_EQ(Data::MakeAutomatedBackup(db.get(), 1), AutomatedBackupOutcome::Made);
    // The expected name is built from the same moment the clock was set to, so the two agree to
    // the second.
    EXPECT_EQ(backups(), Data::AutomatedBackupName(QStringLiteral("Household.cwd"), now) +
                             QStringLiteral("|Mine.cwb|Savings 2000-01-01 00.00.00.cwb"));
    // The connection is closed before the file is removed, since Windows does not delete a file
    // that is open. The next round creates the file again under the same name.
    db.reset();
    QFile::remove(tempPath(QStringLiteral("files/Household.cwd")));
  }
}

// The preferred folder does not exist. The backup goes to the default folder, and the missing one
// is not created again, as the last check shows.
TEST_F(BackupsTest, aRemovedBackupFolderPreferenceFallsBackToTheDefaultFolder) {
  Preferences::BackupFolder = tempPath(QStringLiteral("gone"));
  auto db = openFile(QStringLiteral("Household.cwd"));
  ASSERT_EQ(Data::MakeAutomatedBackup(db.get(), 1), AutomatedBackupOutcome::Made);
  EXPECT_TRUE(
      QFileInfo::exists(QDir(Data::GetDefaultBackupFolder())
                            .filePath(QStringLiteral("Household 2025-03-07 09.05.31.cwb"))));
  EXPECT_FALSE(QFileInfo::exists(tempPath(QStringLiteral("gone"))));
}

TEST_F(BackupsTest, theManualBackupRefusesTheOpenFileAndKeepsTheOldTargetOnFailure) {
  auto db = openFile(QStringLiteral("Household.cwd"));
  const QString dataFile = db->DatabaseFile();
  const QByteArray before = contents(dataFile);

  EXPECT_FALSE(Data::MakeBackup(db.get(), QString()));
  EXPECT_TRUE(db->SelectValue(QStringLiteral("SELECT OriginalFilename FROM Hollenmark")).isNull())
      << "an empty target changes nothing";

  // The open file itself, also through another spelling of its path.
  for (const QString& target : {dataFile, QFileInfo(dataFile).absolutePath() +
                                              QStringLiteral("/./../files/Household.cwd")}) {
    host.errors.clear();
    EXPECT_FALSE(Data::MakeBackup(db.get(), target));
    ASSERT_EQ(host.errors.size(), 1);
    EXPECT_EQ(lastError().method, QStringLiteral("Data.MakeBackup"));
  }
  // Identical bytes also rule out a stamp written into the open file before the target was
  // refused.
  EXPECT_EQ(contents(dataFile), before);

  // A copy that cannot be put in place leaves the old target as it was.
  const QString blocked = tempPath(QStringLiteral("blocked.cwb"));
  // A folder that is not empty stands at the target path, so no file can take its place. The
  // copying itself can still succeed, which puts the failure at the last step.
  QDir().mkpath(blocked + QStringLiteral("/inside"));
  host.errors.clear();
  EXPECT_FALSE(Data::MakeBackup(db.get(), blocked));
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_EQ(lastError().message, QStringLiteral("Error copying database file"));
  EXPECT_TRUE(QFileInfo::exists(blocked + QStringLiteral("/inside")));
  // Only folders are expected at this level, so any file found, hidden or not, would be a leftover
  // of the failed backup.
  EXPECT_EQ(QDir(temp->path()).entryList(QDir::Files | QDir::Hidden), QStringList{})
      << "no temporary copy is left behind";
}

// The backup needs the settings table, so dropping it makes the read fail before a target file
// exists. The failed query reports itself, and MakeBackup returns false without adding a second
// message.
TEST_F(BackupsTest, aFailingSettingsSelectShowsTheErrorAndWritesNoBackup) {
  auto db = openFile(QStringLiteral("Household.cwd"));
  db->SQLExecuteSafe(QStringLiteral("DROP TABLE Hollenmark"), Data::CommitFlag::Yes);
  const QString target = tempPath(QStringLiteral("manual.cwb"));
  EXPECT_FALSE(Data::MakeBackup(db.get(), target));
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_EQ(lastError().method, QStringLiteral("Data.CWDatabase.SQLSelectSafe"));
  EXPECT_FALSE(QFileInfo::exists(target));
}

}  // namespace
