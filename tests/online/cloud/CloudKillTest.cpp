// A program killed at points of applying a sync reply leaves the working copy whole at its old
// version, with its marks and triggers, and once the file is opened again nothing beside it;
// let run, the same reply brings it to the new version.
#include <QDir>
#include <QProcess>

#include "CloudFixture.h"
#include "data/DataFiles.h"
#include "data/DatabaseCopy.h"
#include "online/cloud/Tracking.h"
#include "ui/Openers.h"

namespace {

class CloudKillTest : public CloudTest {
 protected:
  // A working copy at version 1 with a local addition (payee 5 -> 7) and a local edit, and a
  // reply of versions 2 and 3: three payees added, one edited, one deleted.
  void SetUp() override {
    CloudTest::SetUp();
    auto db = newFile("work.cwd");
    ASSERT_TRUE(CWCloud::SetUpTracking(*db) && CWCloud::AddTriggers(*db));
    db->SQLExecute("DROP TRIGGER Payees_add");
    exec(*db, "INSERT INTO Payees (ID, Name, SyncAddVersion, SyncEditVersion, SyncDeleteVersion, "
              "SyncAdd, SyncEdit) VALUES (1, 'Grocer', 0, 0, 0, 0, 0), (2, 'Landlord', 0, 0, 0, 0, 0)");
    ASSERT_TRUE(CWCloud::AddTriggers(*db));
    exec(*db, "INSERT INTO Payees (ID, Name) VALUES (5, 'Mine')");
    exec(*db, "UPDATE Accounts SET Name = 'Main' WHERE ID = 1");
    // The change database: the file's own tables, emptied, holding the service's rows.
    ASSERT_TRUE(Data::CopyOpenDatabase(*db, tempPath("changes.cwd")).ok());
    db->Close();
    auto changes = openFile(tempPath("changes.cwd"));
    ASSERT_TRUE(changes);
    ASSERT_TRUE(CWCloud::DropTriggers(*changes));
    for (const QString& t : CWCloud::SyncedTables()) exec(*changes, "DELETE FROM " + t);
    exec(*changes, "INSERT INTO Payees (ID, Name, SyncAddVersion, SyncEditVersion, SyncDeleteVersion) "
                   "VALUES (3, 'Power', 2, 0, 0), (4, 'Water', 2, 3, 0), (6, 'Gas', 3, 0, 0), "
                   "(1, 'Grocer & Sons', 0, 2, 0), (2, 'Landlord', 0, 0, 3)");
    changes->Close();
    Platform::SQLiteDatabase ids;
    ids.setDatabaseFile(tempPath("ids.cwd"));
    ids.setEncryptionKey(kPassword);
    ASSERT_TRUE(ids.CreateDatabaseFile());
    exec(ids, "CREATE TABLE Payees (ID INTEGER, SyncNewID INTEGER, SyncAdd BOOLEAN)");
    exec(ids, "INSERT INTO Payees VALUES (5, 7, 1)");
  }

  QByteArray runWriter(const QString& stop) {
    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(CW_CLOUD_APPLY_WRITER, {"1000", tempPath("work.cwd"), tempPath("changes.cwd"),
                                         tempPath("ids.cwd"), kPassword, "3", stop});
    EXPECT_TRUE(writer.waitForStarted(10000));
    QByteArray out;
    const QByteArray mark = "at " + stop.toUtf8() + "\n";
    while (writer.state() == QProcess::Running && !out.contains(mark) &&
           !out.contains("done\n") && writer.waitForReadyRead(60000))
      out += writer.readAll();
    if (out.contains(mark)) writer.kill();
    EXPECT_TRUE(writer.waitForFinished(60000));
    return out + writer.readAll();
  }
};

TEST_F(CloudKillTest, aKillAtAnyPointOfApplyingLeavesTheOldVersionWhole) {
  for (const QString stop : {"ids", "table Payees", "table TransactionTags", "commit"}) {
    SCOPED_TRACE(stop.toStdString());
    const QByteArray out = runWriter(stop);
    EXPECT_TRUE(out.contains(("at " + stop).toUtf8())) << out.constData();
    EXPECT_FALSE(out.contains("done"));
    auto db = openFile(tempPath("work.cwd"));
    ASSERT_TRUE(db);
    EXPECT_EQ(value(*db, "PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(value(*db, "SELECT SyncVersion FROM Hollenmark").toLongLong(), 1);
    EXPECT_EQ(rows(*db, "SELECT ID, Name, SyncAdd FROM Payees ORDER BY ID"),
              QStringList({"1|Grocer|0", "2|Landlord|0", "5|Mine|1"}));
    EXPECT_EQ(value(*db, "SELECT SyncEdit FROM Accounts WHERE ID = 1").toLongLong(), 1);
    EXPECT_EQ(CWCloud::TriggerCount(*db), 51);
  }
  const QByteArray out = runWriter("-");
  EXPECT_TRUE(out.contains("done")) << out.constData();
  auto db = openFile(tempPath("work.cwd"));
  ASSERT_TRUE(db);
  EXPECT_EQ(value(*db, "SELECT SyncVersion FROM Hollenmark").toLongLong(), 3);
  EXPECT_EQ(rows(*db, "SELECT ID, Name FROM Payees ORDER BY ID"),
            QStringList({"1|Grocer & Sons", "3|Power", "4|Water", "6|Gas", "7|Mine"}));
  EXPECT_EQ(CWCloud::TriggerCount(*db), 51);
}

// The reply's commit takes in the data file alone: SQLite never writes a super-journal beside it
// for the reply's files, so a kill in the commit leaves none there, and once the program opened
// the file again nothing of the job is beside it.
TEST_F(CloudKillTest, aKillInTheCommitLeavesNothingBesideTheFileOnceItIsOpened) {
  const QByteArray out = runWriter("super-journal");
  EXPECT_FALSE(out.contains("at super-journal")) << out.constData();
  EXPECT_TRUE(out.contains("done")) << out.constData();
  std::unique_ptr<Data::CWDatabase> db =
      UI::OpenDatabaseFile(nullptr, tempPath("work.cwd"), kPassword);
  ASSERT_TRUE(db);
  EXPECT_EQ(value(*db, "PRAGMA integrity_check").toString(), "ok");
  EXPECT_EQ(value(*db, "SELECT SyncVersion FROM Hollenmark").toLongLong(),
            out.contains("done") ? 3 : 1);
  db->Close();
  EXPECT_EQ(QDir(temp->path()).entryList({"work.cwd*"}, QDir::Files | QDir::Hidden),
            QStringList{"work.cwd"});
}

}  // namespace
