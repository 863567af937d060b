// The writing jobs killed part-way: a writer process does the job on real files and is killed
// (SIGKILL) at several points of it; then the files must be whole under their names, open with
// exactly one key, hold no plaintext or readable-by-others copy, and the next open must sweep
// whatever copy the job left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "DataFilesTestSupport.h"
#include "KilledWriter.h"
#include "data/PasswordChange.h"
#include "data/UndecidedPairsTable.h"
#include "ui/Openers.h"

namespace {

constexpr int kKillPoints = 6;
const QString kKey = QStringLiteral("crash key");

class CrashSafetyTest : public DataTest::DataFilesTest {
 protected:
  // A data file large enough that its jobs take some milliseconds, with stored sign-ins.
  void makeFixture(const QString& path, const QString& key) {
    createDataFile(path, key);
    auto db = connect(path, key);
    ASSERT_TRUE(db);
    db->BeginTransactionSafe();
    db->SQLExecuteSafe(
        QStringLiteral("UPDATE Hollenmark SET connect_password = 'svc-secret' WHERE ID = 1"),
        Data::CommitFlag::No);
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO OFXConnections (Name, Password) VALUES "
                                      "('Bank', 'ofx-secret')"),
                       Data::CommitFlag::No);
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (Name, Type, InitialBalance) VALUES ('Cash', 0, 0)"),
        Data::CommitFlag::No);
    for (int t = 0; t < 6000; ++t)
      db->SQLExecuteSafe(
          QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal, Memo, "
                         "Status) VALUES (1, ?, ?, ?, 1)"),
          {QDate(2020, 1, 1).addDays(t % 1500), t / 7.0, QStringLiteral("memo %1").arg(t)},
          Data::CommitFlag::No);
    db->CommitTransactionSafe();
  }

  qint64 runWriter(const QStringList& args, qint64 delayUs) {
    return TestSupport::runWriter(QStringLiteral(CW_CRASH_WRITER),
                                  QStringList{QStringLiteral("1000")} + args, delayUs);
  }

  // The kill points: spread over the job's own run time.
  QList<qint64> killPoints(const std::function<void()>& prepare, const QStringList& args) {
    prepare();
    const qint64 whole = runWriter(args, -1);
    QList<qint64> points;
    for (int k = 1; k <= kKillPoints; ++k) points.append(whole * k / (kKillPoints + 1));
    return points;
  }

  static bool opensWith(const QString& path, const QString& key) {
    auto db = connect(path, key);
    return db && db->SelectValue(QStringLiteral("SELECT count(*) FROM Hollenmark")).isValid();
  }
  static bool whole(const QString& path, const QString& key) {
    auto db = connect(path, key);
    return db && db->SelectValue(QStringLiteral("PRAGMA integrity_check")).toString() ==
                     QLatin1String("ok");
  }
  // Files of the folder other users could read, and plaintext copies beside `dataFile`.
  static QString exposedFiles(const QString& folder) {
    QStringList out;
    for (const QFileInfo& f :
         QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
      if (f.permissions() & (QFile::ReadOther | QFile::ReadGroup)) out.append(f.fileName());
    return out.join(QLatin1Char('|'));
  }
  // An empty folder holding one copy of the master file under the job's name.
  static void freshCopy(const QString& master, const QString& folder, const QString& path) {
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    ASSERT_TRUE(QFile::copy(master, path));
  }

  // The folder's files but the data file's own journal: a journal that an interrupted write
  // began and never made hot stays where SQLite left it, and only SQLite may judge one.
  static QString filesIn(const QString& folder) {
    QStringList files =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    files.removeAll(QStringLiteral("Household.cwd-journal"));
    return files.join(QLatin1Char('|'));
  }
};

TEST_F(CrashSafetyTest, anInterruptedPasswordRemovalLosesNothingAndLeavesNothingReadable) {
  const QString folder = tempPath(QStringLiteral("files"));
  const QString master = tempPath(QStringLiteral("master.cwd"));
  makeFixture(master, kKey);
  const QString path = QDir(folder).filePath(QStringLiteral("Household.cwd"));
  const auto prepare = [&] { freshCopy(master, folder, path); };
  const QStringList args{QStringLiteral("remove-password"), path, kKey};
  for (const qint64 at : killPoints(prepare, args)) {
    prepare();
    runWriter(args, at);
    SCOPED_TRACE(at);
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(exposedFiles(folder).toStdString(), "");
    const bool protectedStill = opensWith(path, kKey);
    EXPECT_NE(protectedStill, opensWith(path, QString())) << "exactly one key opens the file";
    const QString key = protectedStill ? kKey : QString();
    EXPECT_TRUE(whole(path, key));
    auto db = connect(path, key);
    ASSERT_TRUE(db);
    // A file that stayed protected keeps its sign-ins; one that lost its protection has none.
    const auto text = [&db](const char* sql) {
      return db->SelectValue(QLatin1String(sql)).toString().toStdString();
    };
    EXPECT_EQ(text("SELECT Password FROM OFXConnections"), protectedStill ? "ofx-secret" : "");
    EXPECT_EQ(text("SELECT connect_password FROM Hollenmark"), protectedStill ? "svc-secret" : "");
    db.reset();

    prompts->answerPassword(kKey);
    ASSERT_TRUE(UI::OpenDatabaseFile(nullptr, path, QString()));
    EXPECT_EQ(filesIn(folder).toStdString(), "Household.cwd");
  }
}

TEST_F(CrashSafetyTest, anInterruptedPasswordSetLeavesOneWorkingKeyAndNoCopy) {
  const QString folder = tempPath(QStringLiteral("files"));
  const QString master = tempPath(QStringLiteral("master.cwd"));
  makeFixture(master, QString());
  const QString path = QDir(folder).filePath(QStringLiteral("Household.cwd"));
  const auto prepare = [&] { freshCopy(master, folder, path); };
  const QStringList args{QStringLiteral("set-password"), path, kKey};
  for (const qint64 at : killPoints(prepare, args)) {
    prepare();
    runWriter(args, at);
    SCOPED_TRACE(at);
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(exposedFiles(folder).toStdString(), "");
    const bool protectedNow = opensWith(path, kKey);
    EXPECT_NE(protectedNow, opensWith(path, QString()));
    EXPECT_TRUE(whole(path, protectedNow ? kKey : QString()));
    prompts->answerPassword(kKey);
    ASSERT_TRUE(UI::OpenDatabaseFile(nullptr, path, QString()));
    EXPECT_EQ(filesIn(folder).toStdString(), "Household.cwd");
  }
}

// With an import's pair waiting, the password set, changed or removed, then the import's copy
// deleted and the same bill typed again (the writer gives it a category, which the pair's mark
// does not read), killed at points all through: the file opens with one key, each row is there
// once, and the pair waits exactly while the import's copy does.
TEST_F(CrashSafetyTest, anInterruptedPasswordChangeKeepsAWaitingPairWithItsRowsOnly) {
  const QString folder = tempPath(QStringLiteral("files"));
  const QString master = tempPath(QStringLiteral("master.cwd"));
  const QString path = QDir(folder).filePath(QStringLiteral("Household.cwd"));
  const QString otherKey = QStringLiteral("other key");
  struct Case {
    const char* what;
    QString from, to;
  };
  const Case cases[] = {{"set", {}, kKey}, {"removed", kKey, {}}, {"changed", kKey, otherKey}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(master);
    makeFixture(master, c.from);
    {
      auto db = connect(master, c.from);
      ASSERT_TRUE(db);
      // The row the account held, and the import's copy of it, the file's last.
      for (int i = 0; i < 2; ++i)
        db->SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                          "Withdrawal, Memo) VALUES (1, '2025-03-01', 20, "
                                          "'power bill')"),
                           Data::CommitFlag::Yes);
      Data::Transaction marking(*db);
      Data::PrepareUndecidedPairs(*db, true);
      db->SQLExecuteSafe(QStringLiteral("INSERT INTO ImportUndecidedPairs (AccountID, NewID, "
                                        "ExistingID, NewMark) SELECT 1, ID, ID - 1, %1 FROM "
                                        "Transactions t WHERE ID = (SELECT max(ID) FROM "
                                        "Transactions)")
                             .arg(Data::UndecidedPairMark(QStringLiteral("t"))),
                         Data::CommitFlag::No);
      marking.commit();
    }
    const auto prepare = [&] { freshCopy(master, folder, path); };
    const QStringList args{QStringLiteral("password-retype"), path, c.from, c.to};
    QList<qint64> points = killPoints(prepare, args);
    points.append(-1);  // and the job done whole
    for (const qint64 at : points) {
      prepare();
      runWriter(args, at);
      SCOPED_TRACE(at);
      ASSERT_TRUE(QFileInfo::exists(path));
      EXPECT_EQ(exposedFiles(folder).toStdString(), "");
      const bool before = opensWith(path, c.from);
      EXPECT_NE(before, opensWith(path, c.to)) << "exactly one key opens the file";
      const QString key = before ? c.from : c.to;
      EXPECT_TRUE(whole(path, key));
      {
        auto db = connect(path, key);
        ASSERT_TRUE(db);
        const auto count = [&db](const char* sql) {
          return db->SelectValue(QLatin1String(sql)).toInt();
        };
        // The fixture's 6000 rows, the held row 6001 and the copy 6002, whose id the row typed
        // again is given.
        const int held = count("SELECT count(*) FROM Transactions WHERE ID = 6001 AND Memo = "
                               "'power bill' AND CategoryID IS NULL");
        const int copies = count("SELECT count(*) FROM Transactions WHERE ID = 6002 AND Memo = "
                                 "'power bill' AND CategoryID IS NULL");
        const int typed = count("SELECT count(*) FROM Transactions WHERE ID = 6002 AND Memo = "
                                "'power bill' AND CategoryID = 99");
        const int standing =
            db->SelectValue(QStringLiteral("SELECT count(*) FROM ImportUndecidedPairs p WHERE ") +
                            Data::UndecidedPairStands(QStringLiteral("p")))
                .toInt();
        EXPECT_EQ(held, 1);
        if (at < 0) {
          EXPECT_EQ(typed, 1);
        }
        EXPECT_EQ(count("SELECT count(*) FROM Transactions"), 6001 + copies + typed);
        // The pair waits while the copy is there, and never for the row typed again.
        EXPECT_EQ(standing, copies);
        EXPECT_EQ(count("SELECT count(*) FROM ImportUndecidedPairs"), copies);
      }
      if (!key.isEmpty()) prompts->answerPassword(key);
      ASSERT_TRUE(UI::OpenDatabaseFile(nullptr, path, QString()));
      EXPECT_EQ(filesIn(folder).toStdString(), "Household.cwd");
    }
  }
}

TEST_F(CrashSafetyTest, anInterruptedRestoreLeavesAWholeFileUnderItsName) {
  const QString master = tempPath(QStringLiteral("master.cwd"));
  makeFixture(master, QString());
  const QString backup = tempPath(QStringLiteral("saved/Household 2025-03-07 09.05.31.cwb"));
  QDir().mkpath(QFileInfo(backup).absolutePath());
  ASSERT_TRUE(QFile::copy(master, backup));
  {
    auto db = connect(backup);
    db->SQLExecuteSafe(QStringLiteral("UPDATE Hollenmark SET OriginalFilename = 'Household.cwd'"),
                       Data::CommitFlag::Yes);
    db->SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Memo = 'from backup'"),
                       Data::CommitFlag::Yes);
  }
  const QString folder = dataFolder();
  const QString path = QDir(folder).filePath(QStringLiteral("Household.cwd"));
  const auto prepare = [&] {
    for (const QString& f : QDir(folder).entryList(QDir::Files | QDir::Hidden))
      QFile::remove(QDir(folder).filePath(f));
    ASSERT_TRUE(QFile::copy(master, path));
  };
  const QStringList args{QStringLiteral("restore"), backup, tempPath(QStringLiteral("appdata"))};
  for (const qint64 at : killPoints(prepare, args)) {
    prepare();
    runWriter(args, at);
    SCOPED_TRACE(at);
    ASSERT_TRUE(QFileInfo::exists(path)) << filesIn(folder).toStdString();
    EXPECT_TRUE(whole(path, QString()));
    EXPECT_EQ(exposedFiles(folder).toStdString(), "");
    ASSERT_TRUE(UI::OpenDatabaseFile(nullptr, path, QString()));
    EXPECT_EQ(filesIn(folder).toStdString(), "Household.cwd");
  }
}

TEST_F(CrashSafetyTest, anInterruptedArchiveKeepsTheFileAndItsHalfCutCopyIsSwept) {
  const QString folder = tempPath(QStringLiteral("files"));
  const QString master = tempPath(QStringLiteral("master.cwd"));
  makeFixture(master, kKey);
  const QString path = QDir(folder).filePath(QStringLiteral("Household.cwd"));
  const QString archive = QDir(folder).filePath(QStringLiteral("Old years.cwd"));
  const auto prepare = [&] { freshCopy(master, folder, path); };
  const QStringList args{QStringLiteral("archive"), path, kKey, archive,
                         QStringLiteral("2021-06-30")};
  for (const qint64 at : killPoints(prepare, args)) {
    prepare();
    runWriter(args, at);
    SCOPED_TRACE(at);
    EXPECT_TRUE(whole(path, kKey));
    EXPECT_FALSE(opensWith(path, QString()));
    if (QFileInfo::exists(archive)) {
      EXPECT_TRUE(whole(archive, kKey));
    }
    EXPECT_EQ(exposedFiles(folder).toStdString(), "");
    prompts->answerPassword(kKey);
    ASSERT_TRUE(UI::OpenDatabaseFile(nullptr, path, QString()));
    EXPECT_EQ(filesIn(folder).toStdString(),
              QFileInfo::exists(archive) ? "Household.cwd|Old years.cwd" : "Household.cwd");
  }
}

TEST_F(CrashSafetyTest, anInterruptedSaveAsLeavesNoReadableCopyAndTheNextOpenSweepsIt) {
  const QString folder = tempPath(QStringLiteral("files"));
  const QString master = tempPath(QStringLiteral("master.cwd"));
  makeFixture(master, kKey);
  const QString path = QDir(folder).filePath(QStringLiteral("Household.cwd"));
  const QString copy = QDir(folder).filePath(QStringLiteral("Household copy.cwd"));
  const auto prepare = [&] { freshCopy(master, folder, path); };
  const QStringList args{QStringLiteral("save-as"), path, kKey, copy};
  for (const qint64 at : killPoints(prepare, args)) {
    prepare();
    runWriter(args, at);
    SCOPED_TRACE(at);
    // Nobody else can read the copy, not even the half-written one with its journal.
    EXPECT_EQ(exposedFiles(folder).toStdString(), "");
    EXPECT_TRUE(whole(path, kKey));
    const bool copied = QFileInfo::exists(copy);
    if (copied) {
      EXPECT_TRUE(whole(copy, kKey));
    }
    // The file opened next is the one the copy was made from, not the copy.
    prompts->answerPassword(kKey);
    ASSERT_TRUE(UI::OpenDatabaseFile(nullptr, path, QString()));
    EXPECT_EQ(filesIn(folder).toStdString(),
              copied ? "Household copy.cwd|Household.cwd" : "Household.cwd");
  }
}

// A commit over several files killed part-way leaves SQLite's super-journal beside the data
// file. The next open removes one no journal it lists is there for any more; one a journal
// still needs, and names not SQLite's, stay.
TEST_F(CrashSafetyTest, aSuperJournalNoJournalNeedsGoesAtTheNextOpen) {
  const QString folder = tempPath(QStringLiteral("files"));
  QDir().mkpath(folder);
  const QString path = QDir(folder).filePath(QStringLiteral("Household.cwd"));
  createDataFile(path, kKey);
  const QString needed = QDir(folder).filePath(QStringLiteral("Other.cwd-journal"));
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile file(QDir(folder).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  };
  write(QStringLiteral("Other.cwd-journal"), "hot");
  const QByteArray gone = QFile::encodeName(path + QStringLiteral("-journal")) + '\0' +
                          QFile::encodeName(folder + QStringLiteral("/scratch.cwd-journal")) + '\0';
  write(QStringLiteral("Household.cwd-mj0A1B2C9D3"), gone);
  write(QStringLiteral("Household.cwd-mjFFFFFF900"), gone + QFile::encodeName(needed) + '\0');
  write(QStringLiteral("Household.cwd-mj0A1B2C8D3"), gone);
  write(QStringLiteral("Other.cwd-mj0A1B2C9D3"), gone);
  prompts->answerPassword(kKey);
  ASSERT_TRUE(UI::OpenDatabaseFile(nullptr, path, QString()));
  EXPECT_EQ(filesIn(folder).toStdString(),
            "Household.cwd|Household.cwd-mj0A1B2C8D3|Household.cwd-mjFFFFFF900|"
            "Other.cwd-journal|Other.cwd-mj0A1B2C9D3");
}

}  // namespace
