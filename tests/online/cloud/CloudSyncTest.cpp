// Two computers keep one data file through the local cloud server: the first uploads, the
// second downloads, both change, add and delete rows (their new rows colliding on ids), and
// after the syncs both files hold the same rows with every reference following its record;
// passwords never travel, the schema guard refuses a file whose columns differ, and a reply
// that cannot be applied leaves the file as it was.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CloudFixture.h"
#include "app/StartupSteps.h"
#include "data/DataFiles.h"
#include "data/SecretColumns.h"
#include "importexport/UndecidedPairs.h"
#include "online/cloud/CloudTexts.h"
#include "online/cloud/Tracking.h"

namespace {

using CWCloud::Client;

const char* kPayees = "SELECT ID, Name FROM Payees ORDER BY ID";
const char* kTransactions =
    "SELECT ID, AccountID, PayeeID, Withdrawal, Memo FROM Transactions ORDER BY ID";
const char* kMarks =
    "SELECT (SELECT COUNT(*) FROM Payees WHERE SyncAdd = 1 OR SyncEdit = 1) + (SELECT COUNT(*) "
    "FROM Transactions WHERE SyncAdd = 1 OR SyncEdit = 1) + (SELECT COUNT(*) FROM SyncDelete)";

class CloudSyncTest : public CloudTest {};

bool onlyTheOwnersMayEnter(const QString& folder) {
  const QFile::Permissions p = QFileInfo(folder).permissions();
  return (p & QFile::ExeOwner) && !(p & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
}

TEST_F(CloudSyncTest, twoComputersConvergeAndReferencesFollowRenumberedRecords) {
  auto a = newFile("a.cwd");
  exec(*a, "INSERT INTO Payees (ID, Name) VALUES (1, 'Grocer')");
  exec(*a, "INSERT INTO Payees (ID, Name) VALUES (2, 'Landlord')");
  exec(*a, "INSERT INTO Transactions (ID, AccountID, PayeeID, Withdrawal, Memo) VALUES "
           "(1, 1, 1, 42.17, 'milk'), (2, 1, 2, 250, 'rent')");
  ASSERT_TRUE(upload(*a));
  EXPECT_EQ(CWCloud::TriggerCount(*a), 51);
  EXPECT_EQ(value(*a, "SELECT SyncVersion FROM Hollenmark").toLongLong(), 1);

  auto b = download("b.cwd");
  ASSERT_TRUE(b);
  EXPECT_EQ(CWCloud::TriggerCount(*b), 51);
  EXPECT_EQ(rows(*b, kPayees), rows(*a, kPayees));

  // A: an edit, a deletion, and a new payee 3 with a transaction 3 that refers to it.
  exec(*a, "UPDATE Payees SET Name = 'Grocer & Sons' WHERE ID = 1");
  exec(*a, "DELETE FROM Transactions WHERE ID = 2");
  exec(*a, "INSERT INTO Payees (ID, Name) VALUES (3, 'Water Works')");
  exec(*a, "INSERT INTO Transactions (ID, AccountID, PayeeID, Withdrawal, Memo) VALUES "
           "(3, 1, 3, 30, 'water')");
  // B: its own payee 3 and transaction 3 (the same ids), and an edit of transaction 1.
  exec(*b, "INSERT INTO Payees (ID, Name) VALUES (3, 'Power Co')");
  exec(*b, "INSERT INTO Transactions (ID, AccountID, PayeeID, Withdrawal, Memo) VALUES "
           "(3, 1, 3, 80, 'power')");
  exec(*b, "UPDATE Transactions SET Memo = 'milk and bread' WHERE ID = 1");

  ASSERT_TRUE(sync(*a));  // version 2: A's rows keep ids 3 (above the master's 2)
  ASSERT_TRUE(sync(*b));  // version 3: B's payee and transaction become 4, and A's arrive
  ASSERT_TRUE(sync(*a));  // A receives version 3

  const QStringList payees = {"1|Grocer & Sons", "2|Landlord", "3|Water Works", "4|Power Co"};
  const QStringList transactions = {"1|1|1|42.17|milk and bread", "3|1|3|30|water",
                                    "4|1|4|80|power"};
  for (Data::CWDatabase* db : {a.get(), b.get()}) {
    EXPECT_EQ(rows(*db, kPayees), payees);
    EXPECT_EQ(rows(*db, kTransactions), transactions);
    EXPECT_EQ(value(*db, kMarks).toLongLong(), 0);
    EXPECT_EQ(CWCloud::TriggerCount(*db), 51);
  }
  // Each accepted sync is a version: A's last one was the fourth.
  EXPECT_EQ(value(*a, "SELECT SyncVersion FROM Hollenmark").toLongLong(), 4);
  EXPECT_EQ(value(*b, "SELECT SyncVersion FROM Hollenmark").toLongLong(), 3);
  // Applied changes are not sent back: another sync sends nothing and changes nothing.
  ASSERT_TRUE(sync(*b));
  EXPECT_EQ(rows(*b, kPayees), payees);
}

TEST_F(CloudSyncTest, renumberingMovesChainedPairsOnceAndRewritesIdListsOnBothSides) {
  auto a = newFile("a.cwd");
  exec(*a, "INSERT INTO SavedReports (ID, Name, Accounts, Categories, Payees) VALUES "
           "(1, 'base', 'all', 'tax-related', 'blank')");
  ASSERT_TRUE(upload(*a));
  auto b = download("b.cwd");
  // The master gets categories 2 and 3 from A (Checking is 1)...
  exec(*a, "INSERT INTO Accounts (ID, Name, Type) VALUES (2, 'Food', 6), (3, 'Rent', 6)");
  ASSERT_TRUE(sync(*a));
  // ...so B's 2 -> 4 and 3 -> 5, a chain where a new id is never taken for another old one.
  exec(*b, "INSERT INTO Accounts (ID, Name, Type) VALUES (2, 'Fuel', 6), (3, 'Toys', 6)");
  // (the transactions too move: 7 -> 1 and 8 -> 2, the master having none)
  exec(*b, "INSERT INTO Transactions (ID, AccountID, CategoryID) VALUES (7, 1, 2), (8, 1, 3)");
  // A new report and an edit of the shared one, both listing B's new categories.
  exec(*b, "INSERT INTO SavedReports (ID, Name, Accounts, Categories, Payees) VALUES "
           "(2, 'r', '1,2', '3,2,12,23', 'all')");
  exec(*b, "UPDATE SavedReports SET Categories = '2' WHERE ID = 1");
  ASSERT_TRUE(sync(*b));
  ASSERT_TRUE(sync(*a));  // A receives B's version
  const char* reports = "SELECT ID, Accounts, Categories, Payees FROM SavedReports ORDER BY ID";
  const QStringList lists = {"1|all|4|blank", "2|1,4|5,4,12,23|all"};
  auto master = openFile(server.accounts[kUser].master);
  ASSERT_TRUE(master);
  for (Data::CWDatabase* db : {b.get(), a.get(), master.get()}) {
    EXPECT_EQ(rows(*db, "SELECT ID, Name FROM Accounts WHERE ID > 1 ORDER BY ID"),
              QStringList({"2|Food", "3|Rent", "4|Fuel", "5|Toys"}));
    EXPECT_EQ(rows(*db, "SELECT ID, CategoryID FROM Transactions ORDER BY ID"),
              QStringList({"1|4", "2|5"}));
    EXPECT_EQ(rows(*db, reports), lists);
  }
}

TEST_F(CloudSyncTest, everyReferenceOfTheFileFollowsARenumberedRecord) {
  auto a = newFile("a.cwd");
  ASSERT_TRUE(upload(*a));
  auto b = download("b.cwd");
  exec(*a, "INSERT INTO Accounts (ID, Name, Type) VALUES (2, 'Savings', 1)");
  exec(*a, "INSERT INTO Budgets (ID, Name) VALUES (1, 'Home')");
  ASSERT_TRUE(sync(*a));
  // B's account 2 and budget 1 become 3 and 2; what names them here follows, synced or not.
  exec(*b, "INSERT INTO Accounts (ID, Name, Type) VALUES (2, 'Loan', 3)");
  exec(*b, "INSERT INTO Budgets (ID, Name) VALUES (1, 'Trip')");
  exec(*b, "INSERT INTO Attachments (ID, AccountID, Name, Size) VALUES (1, 2, 'contract.pdf', 1)");
  exec(*b, "INSERT INTO Reminders (ID, Description, AccountID, LoanAccountID) VALUES (1, 'rate', 1, 2)");
  exec(*b, "INSERT INTO SavedReports (ID, Name, BudgetID) VALUES (1, 'trip report', 1)");
  exec(*b, "INSERT INTO ReportTemplates (Name, BudgetId) VALUES ('trip template', 1)");
  exec(*b, "UPDATE Hollenmark SET LastAccountId = 2, BudgetId = 1");
  ASSERT_TRUE(sync(*b));
  EXPECT_EQ(rows(*b, "SELECT ID, Name FROM Accounts WHERE ID > 1 ORDER BY ID"),
            QStringList({"2|Savings", "3|Loan"}));
  EXPECT_EQ(rows(*b, "SELECT AccountID FROM Attachments"), QStringList({"3"}));
  EXPECT_EQ(rows(*b, "SELECT LoanAccountID FROM Reminders"), QStringList({"3"}));
  EXPECT_EQ(rows(*b, "SELECT BudgetID FROM SavedReports"), QStringList({"2"}));
  EXPECT_EQ(rows(*b, "SELECT BudgetId FROM ReportTemplates"), QStringList({"2"}));
  EXPECT_EQ(rows(*b, "SELECT LastAccountId, BudgetId FROM Hollenmark"), QStringList({"3|2"}));
  // The service's copy names the same records.
  auto master = openFile(server.accounts[kUser].master);
  ASSERT_TRUE(master);
  EXPECT_EQ(rows(*master, "SELECT LoanAccountID FROM Reminders"), QStringList({"3"}));
  EXPECT_EQ(rows(*master, "SELECT BudgetID FROM SavedReports"), QStringList({"2"}));
}

TEST_F(CloudSyncTest, aTableWhoseColumnsCannotBeReadFailsTheWholeSync) {
  auto a = newFile("a.cwd");
  ASSERT_TRUE(upload(*a));
  auto b = download("b.cwd");
  exec(*b, "INSERT INTO Payees (ID, Name) VALUES (1, 'Theirs')");
  ASSERT_TRUE(sync(*b));
  // A has its own addition whose id moves (5 -> 2), and an edit.
  exec(*a, "INSERT INTO Payees (ID, Name) VALUES (5, 'Mine')");
  exec(*a, "UPDATE Accounts SET Name = 'Main' WHERE ID = 1");
  for (const char* schema : {"theids", "thecopy"}) {
    SCOPED_TRACE(schema);
    // The downloaded file's schema cannot be read once the reply is attached.
    Client client;
    client.probe = [&](const QString& point) {
      if (point != QLatin1String("attached")) return;
      sqlite3_set_authorizer(
          a->handle(),
          [](void* denied, int action, const char* pragma, const char*, const char* database,
             const char*) {
            return action == SQLITE_PRAGMA && database && qstrcmp(pragma, "table_info") == 0 &&
                           qstrcmp(database, static_cast<const char*>(denied)) == 0
                       ? SQLITE_DENY
                       : SQLITE_OK;
          },
          const_cast<char*>(schema));
    };
    request(client, [&] { client.Sync(*a, kUser, kPassword, false); });
    sqlite3_set_authorizer(a->handle(), nullptr, nullptr);
    EXPECT_TRUE(client.Error());
    EXPECT_TRUE(client.ErrorMessage().startsWith(CWCloud::Texts::NotApplied(QString()).trimmed()))
        << client.ErrorMessage().toStdString();
    EXPECT_EQ(rows(*a, kPayees), QStringList({"5|Mine"}));
    EXPECT_EQ(value(*a, kMarks).toLongLong(), 1);
    EXPECT_EQ(value(*a, "SELECT SyncEdit FROM Accounts WHERE ID = 1").toLongLong(), 1);
    EXPECT_EQ(value(*a, "SELECT SyncVersion FROM Hollenmark").toLongLong(), 1);
    EXPECT_EQ(CWCloud::TriggerCount(*a), 51);
  }
}

mode_t modeOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The scratch folder is the name itself: a link there is never taken as the folder nor changed
// through, a folder of another user's is refused, and the next start's emptying changes the
// mode of nothing a link names.
TEST_F(CloudSyncTest, theScratchFolderIsNeverWhatALinkNamesNorAnotherUsersFolder) {
  auto a = newFile("a.cwd");
  ASSERT_TRUE(upload(*a));
  const QString log = Data::GetLogFolder();
  const QString scratch = QDir(log).filePath(StartupSteps::CloudScratchFolderName());
  const QString elsewhere = tempPath("elsewhere");
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0500), 0);
  // The upload made the folder; a link takes its place.
  ASSERT_TRUE(QDir(scratch).removeRecursively());
  ASSERT_TRUE(QFile::link(elsewhere, scratch));

  exec(*a, "INSERT INTO Payees (ID, Name) VALUES (5, 'Mine')");
  ASSERT_TRUE(sync(*a));
  const QFileInfo made(scratch);
  EXPECT_TRUE(made.isDir() && !made.isSymLink());
  EXPECT_EQ(modeOf(scratch), mode_t(0700));
  EXPECT_EQ(modeOf(elsewhere), mode_t(0500));
  EXPECT_TRUE(QDir(elsewhere).isEmpty());

  // A folder of anyone else's in its place: the sync says so and puts nothing there.
  ASSERT_TRUE(QDir(scratch).removeRecursively());
  ASSERT_TRUE(QDir().mkdir(scratch));
  ASSERT_EQ(::chmod(QFile::encodeName(scratch).constData(), 0755), 0);
  ASSERT_EQ(::chown(QFile::encodeName(scratch).constData(), 65534, 65534), 0);
  {
    Client client;
    request(client, [&] { client.Sync(*a, kUser, kPassword, false); });
    EXPECT_FALSE(client.Success());
    EXPECT_EQ(client.ErrorMessage(), CWCloud::Texts::CannotWrite(CWCloud::Texts::NoScratchFolder()));
  }
  EXPECT_TRUE(QDir(scratch).isEmpty());
  EXPECT_EQ(modeOf(scratch), mode_t(0755));
  ASSERT_TRUE(QDir(scratch).removeRecursively());

  // What the next start empties: a link inside to one of the user's files, and the folder's
  // name a link to a read-only folder. Neither's mode changes, and neither goes.
  const QString own = tempPath("own.txt");
  {
    QFile f(own);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0400), 0);
  ASSERT_TRUE(CWCloud::ScratchFolder());
  ASSERT_TRUE(QFile::link(own, QDir(scratch).filePath("copy-0badf00d.cwd")));
  ASSERT_EQ(::chmod(QFile::encodeName(scratch).constData(), 0500), 0);
  StartupSteps::DeleteLeftovers(log);
  EXPECT_FALSE(QFileInfo::exists(scratch));
  EXPECT_EQ(modeOf(own), mode_t(0400));
  ASSERT_TRUE(QFile::link(elsewhere, scratch));
  StartupSteps::DeleteLeftovers(log);
  EXPECT_FALSE(QFileInfo(scratch).isSymLink());
  EXPECT_EQ(modeOf(elsewhere), mode_t(0500));
  EXPECT_TRUE(QFileInfo(elsewhere).isDir());
}

// The folder checked is the folder used: swapped for a link to another folder right after the
// check, the copy of the data file and the reply are still made in it, none in what the link
// names. And while the next start empties it, a folder inside swapped for a link to the user's
// files removes the link alone.
TEST_F(CloudSyncTest, aLinkPlantedAfterTheCheckOrDuringTheEmptyingReachesNothingOutside) {
  auto a = newFile("a.cwd");
  ASSERT_TRUE(upload(*a));
  exec(*a, "INSERT INTO Payees (ID, Name) VALUES (5, 'Mine')");
  const QString log = Data::GetLogFolder();
  const QString scratch = QDir(log).filePath(StartupSteps::CloudScratchFolderName());
  const QString aside = tempPath("aside");
  const QString elsewhere = tempPath("elsewhere");
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  const auto filesIn = [](const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
  };
  int swaps = 0;
  QStringList duringAside, duringElsewhere;
  {
    Client client;
    client.probe = [&](const QString& point) {
      if (point == QLatin1String("scratch folder held") && swaps++ == 0) {
        ASSERT_TRUE(QFile::rename(scratch, aside));
        ASSERT_TRUE(QFile::link(elsewhere, scratch));
      }
      if (point == QLatin1String("attached")) {
        duringAside = filesIn(aside);
        duringElsewhere = filesIn(elsewhere);
      }
    };
    request(client, [&] { client.Sync(*a, kUser, kPassword, false); });
    EXPECT_TRUE(client.Success()) << client.ErrorMessage().toStdString();
  }
  EXPECT_EQ(swaps, 2);
  // The reply's two databases were in the folder checked, now aside; nothing ever reached the
  // link's folder, and the client took its files with it.
  EXPECT_EQ(duringAside.size(), 2) << duringAside.join(' ').toStdString();
  EXPECT_TRUE(duringElsewhere.isEmpty()) << duringElsewhere.join(' ').toStdString();
  EXPECT_TRUE(filesIn(elsewhere).isEmpty());
  EXPECT_TRUE(filesIn(aside).isEmpty());
  EXPECT_TRUE(rows(*a, kPayees).join(u',').contains(u"|Mine"));

  // The emptying: inside the folder a folder that, once listed, is swapped for a link to a
  // folder of the user's files, and a link to another.
  ASSERT_TRUE(QFile::remove(scratch));
  const QString inner = QDir(scratch).filePath("inner");
  ASSERT_TRUE(QDir().mkpath(QDir(inner).filePath("deeper")));
  for (const char* name : {"copy-1.cwd", "inner/reply-2", "inner/deeper/data-3"}) {
    QFile f(QDir(scratch).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QString own = tempPath("own");
  ASSERT_TRUE(QDir().mkpath(QDir(own).filePath("sub")));
  QStringList ownFiles;
  for (int i = 0; i < 20; ++i) {
    const QString name = QStringLiteral("%1/file-%2").arg(i % 2 ? "sub" : ".").arg(i);
    QFile f(QDir(own).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ownFiles << QDir::cleanPath(name);
  }
  ASSERT_TRUE(QFile::link(own, QDir(scratch).filePath("link")));
  int planted = 0;
  StartupSteps::DeleteLeftovers(log, [&](const QByteArray& entry) {
    if (entry != "inner") return;
    ++planted;
    ASSERT_TRUE(QFile::rename(inner, tempPath("inner-aside")));
    ASSERT_TRUE(QFile::link(own, inner));
  });
  EXPECT_EQ(planted, 1);
  EXPECT_FALSE(QFileInfo::exists(scratch));
  EXPECT_FALSE(QFileInfo(scratch).isSymLink());
  for (const QString& name : ownFiles)
    EXPECT_TRUE(QFileInfo::exists(QDir(own).filePath(name))) << name.toStdString();
}

TEST_F(CloudSyncTest, aSyncWorksInTheScratchFolderThatTheNextStartEmpties) {
  auto a = newFile("a.cwd");
  ASSERT_TRUE(upload(*a));
  auto b = download("b.cwd");
  exec(*b, "INSERT INTO Payees (ID, Name) VALUES (1, 'Theirs')");
  ASSERT_TRUE(sync(*b));
  exec(*a, "INSERT INTO Payees (ID, Name) VALUES (5, 'Mine')");
  const QString scratch = QDir(Data::GetLogFolder()).filePath(StartupSteps::CloudScratchFolderName());
  // The system's temporary folder, of this test alone.
  const QString systemTemp = tempPath("system-temp");
  ASSERT_TRUE(QDir().mkpath(systemTemp));
  const QByteArray savedTemp = qgetenv("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(systemTemp));
  ASSERT_EQ(QDir(QDir::tempPath()).canonicalPath(), QDir(systemTemp).canonicalPath());
  const auto ours = [&] {
    return QDir(systemTemp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  };
  const QStringList before = ours();
  QStringList during, duringTemp;
  {
    Client client;
    client.probe = [&](const QString& point) {
      if (point != QLatin1String("attached")) return;
      during = QDir(scratch).entryList(QDir::Files | QDir::Hidden);
      duringTemp = ours();
    };
    request(client, [&] { client.Sync(*a, kUser, kPassword, false); });
    EXPECT_TRUE(client.Success()) << client.ErrorMessage().toStdString();
  }
  if (savedTemp.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", savedTemp);
  EXPECT_EQ(rows(*a, kPayees), QStringList({"1|Theirs", "2|Mine"}));
  // Killed there, the program would have left the reply's two databases in the scratch folder
  // only, never in the system's temporary folder, which no later run empties.
  EXPECT_EQ(during.size(), 2) << during.join(' ').toStdString();
  EXPECT_EQ(duringTemp, before);
  EXPECT_TRUE(onlyTheOwnersMayEnter(scratch));
  // Its client gone, the sync leaves nothing there; what a killed one left goes at the next
  // start.
  EXPECT_EQ(QDir(scratch).entryList(QDir::Files | QDir::Hidden), QStringList());
  QFile left(QDir(scratch).filePath(QStringLiteral("copy-0badf00d.cwd")));
  ASSERT_TRUE(left.open(QIODevice::WriteOnly));
  left.close();
  StartupSteps::DeleteLeftovers(Data::GetLogFolder());
  EXPECT_FALSE(QFileInfo::exists(scratch));
}

TEST_F(CloudSyncTest, changesApplyAsTheyWouldVersionByVersion) {
  // The file is at version 1 and takes versions 2 to 5; within a version a row is added, then
  // edited, then deleted.
  auto db = newFile("a.cwd");
  ASSERT_TRUE(CWCloud::SetUpTracking(*db));
  exec(*db, "INSERT INTO Payees (ID, Name) VALUES (1, 'local-1'), (2, 'local-2'), (3, 'local-3'), "
            "(4, 'local-4')");
  const QString changes = tempPath("changes.cwd");
  {
    Platform::SQLiteDatabase copy;
    copy.setDatabaseFile(changes);
    copy.setEncryptionKey(kPassword);
    ASSERT_TRUE(copy.CreateDatabaseFile());
  }
  ASSERT_TRUE(db->AttachDatabase(changes, "thecopy", kPassword));
  exec(*db, "CREATE TABLE thecopy.Payees AS SELECT * FROM main.Payees WHERE 0");
  struct Row {
    int id, add, edit, del;
  };
  const Row rowsIn[] = {
      {10, 2, 0, 0},  // added
      {11, 2, 3, 0},  // added, then edited
      {12, 2, 0, 4},  // added, then deleted
      {1, 0, 3, 0},   // an edit of a row here
      {2, 0, 0, 3},   // a deletion of a row here
      {3, 0, 1, 0},   // an edit this file has already
      {13, 6, 0, 0},  // a version after the reply's
      {14, 0, 4, 0},  // an edit of a row this file does not have
      {4, 0, 5, 5},   // edited and deleted in one version
      {15, 3, 0, 3},  // added and deleted in one version
  };
  for (const Row& r : rowsIn)
    exec(*db, "INSERT INTO thecopy.Payees (ID, Name, SyncAddVersion, SyncEditVersion, "
              "SyncDeleteVersion) VALUES (?, ?, ?, ?, ?)",
         {r.id, QStringLiteral("r%1").arg(r.id), r.add, r.edit, r.del});
  db->BeginTransaction();
  const CWCloud::Outcome outcome = CWCloud::ProcessDownloadSync(*db, "thecopy", 1, 5);
  ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
  db->Commit();
  EXPECT_EQ(rows(*db, kPayees), QStringList({"1|r1", "3|local-3", "10|r10", "11|r11"}));
  EXPECT_EQ(value(*db, "SELECT SyncVersion FROM Hollenmark").toLongLong(), 5);
  db->DetachDatabase("thecopy");
}

TEST_F(CloudSyncTest, chainedPairsOfOneTableEachMoveOnce) {
  // 11 -> 12 and 12 -> 13, applied straight from an ID database.
  auto db = newFile("a.cwd");
  Client client;
  ASSERT_TRUE(CWCloud::SetUpTracking(*db));
  exec(*db, "INSERT INTO Accounts (ID, Name, Type, SyncAddVersion) VALUES (11, 'x', 6, 0), "
            "(12, 'y', 6, 0)");
  exec(*db, "INSERT INTO Transactions (ID, AccountID, CategoryID) VALUES (1, 11, 12), (2, 12, 11)");
  const QString ids = tempPath("ids.cwd");
  {
    Platform::SQLiteDatabase idDb;
    idDb.setDatabaseFile(ids);
    idDb.setEncryptionKey(kPassword);
    ASSERT_TRUE(idDb.CreateDatabaseFile());
    exec(idDb, "CREATE TABLE Accounts (ID INTEGER, SyncNewID INTEGER, SyncAdd BOOLEAN)");
    exec(idDb, "INSERT INTO Accounts VALUES (11, 12, 1), (12, 13, 1), (99, 100, 1)");
  }
  ASSERT_TRUE(db->AttachDatabase(ids, "theids", kPassword));
  QHash<QString, QHash<qint64, qint64>> moved;
  const CWCloud::Outcome outcome = CWCloud::DownloadSyncIDs(*db, "theids", &moved);
  ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
  EXPECT_EQ(rows(*db, "SELECT ID, Name FROM Accounts WHERE ID > 1 ORDER BY ID"),
            QStringList({"12|x", "13|y"}));
  EXPECT_EQ(rows(*db, "SELECT AccountID, CategoryID FROM Transactions ORDER BY ID"),
            QStringList({"12|13", "13|12"}));
  // 99 has no record here: nothing of it moves.
  EXPECT_FALSE(moved.value("Accounts").contains(99));
}

// Rows an import stored here while their duplicates window waited, renumbered by the sync
// (another computer took their ids first): every pair follows its copy and is asked as before.
TEST_F(CloudSyncTest, theWaitingPairsOfRenumberedImportedRowsFollowThem) {
  constexpr int kRows = 600;
  auto a = newFile("a.cwd");
  const auto insertRows = [](Data::CWDatabase& db, int from, const char* memo) {
    exec(db, "WITH RECURSIVE n(i) AS (SELECT ?1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1 + ?2 "
             "- 1) INSERT INTO Transactions (ID, AccountID, TransactionDate, Withdrawal, Memo) "
             "SELECT i, 1, '2025-03-01', i % ?2 + 1, ? FROM n",
         {from, kRows, QString::fromLatin1(memo)});
  };
  insertRows(*a, 1, "held");
  ASSERT_TRUE(upload(*a));
  auto b = download("b.cwd");
  ASSERT_TRUE(b);
  insertRows(*a, kRows + 1, "theirs");
  ASSERT_TRUE(sync(*a));
  // B imports a copy of each held row into the ids A took meanwhile; its window is closed.
  insertRows(*b, kRows + 1, "held");
  ImportExport::UndecidedPairs pairs{1, {}, {}, std::nullopt};
  for (int i = 1; i <= kRows; ++i) {
    pairs.newIds << kRows + i;
    pairs.existingIds << i;
  }
  {
    Data::Transaction marking(*b);
    ImportExport::MarkUndecided(*b, pairs);
    marking.commit();
  }
  ASSERT_TRUE(sync(*b));
  // A's rows came with their ids; B's copies moved past them, in their order.
  EXPECT_EQ(value(*b, "SELECT count(*) FROM Transactions WHERE Memo = 'theirs' AND ID > ? AND "
                      "ID <= ?",
                  {kRows, 2 * kRows})
                .toInt(),
            kRows);
  const QList<ImportExport::UndecidedPairs> waiting = ImportExport::ReadUndecided(*b);
  ASSERT_EQ(waiting.size(), 1);
  QList<qint64> copies, held;
  for (int i = 1; i <= kRows; ++i) {
    copies << 2 * kRows + i;
    held << i;
  }
  EXPECT_EQ(waiting[0].newIds, copies);
  EXPECT_EQ(waiting[0].existingIds, held);
  // Each copy is still the row the import stored.
  EXPECT_EQ(value(*b, "SELECT count(*) FROM Transactions n JOIN Transactions e ON e.ID = n.ID - "
                      "? WHERE n.ID > ? AND n.Memo = 'held' AND n.Withdrawal = e.Withdrawal",
                  {2 * kRows, 2 * kRows})
                .toInt(),
            kRows);
}

TEST_F(CloudSyncTest, passwordsStayOnEachComputerAndNeverReachTheService) {
  auto a = newFile("a.cwd");
  exec(*a, "INSERT INTO Payees (ID, Name, Password) VALUES (1, 'Bank', 'payee-secret')");
  exec(*a, "INSERT INTO OFXConnections (ID, Name, Password) VALUES (1, 'Bank', 'ofx-secret')");
  exec(*a, "UPDATE Hollenmark SET connect_password = 'connect-secret'");
  // An older edition's per-account Direct Connect password.
  exec(*a, "UPDATE Accounts SET OfxPassword = 'account-secret'");
  exec(*a, "INSERT INTO PlaidConnections (ID, Name) VALUES (1, 'token holder')");
  ASSERT_TRUE(upload(*a));
  exec(*a, "UPDATE Payees SET Name = 'My Bank' WHERE ID = 1");
  ASSERT_TRUE(sync(*a));
  for (const QJsonObject& body : server.bodies) {
    const QString text = QString::fromUtf8(QJsonDocument(body).toJson());
    EXPECT_FALSE(text.contains("secret"));
  }
  auto master = openFile(server.accounts[kUser].master);
  ASSERT_TRUE(master);
  EXPECT_EQ(rows(*master, "SELECT Name, IFNULL(Password, '') FROM Payees"),
            QStringList({"My Bank|"}));
  EXPECT_EQ(value(*master, "SELECT COUNT(*) FROM OFXConnections WHERE Password != ''").toInt(), 0);
  EXPECT_EQ(value(*master, "SELECT IFNULL(connect_password, '') FROM Hollenmark").toString(), "");
  EXPECT_EQ(value(*master, "SELECT COUNT(*) FROM PlaidConnections").toInt(), 0);
  EXPECT_EQ(value(*master, "SELECT COUNT(*) FROM Accounts WHERE IFNULL(OfxPassword, '') != ''").toInt(), 0);
  // Every column a password removal clears arrives blank.
  for (const Data::SecretColumn& secret : Data::kSecretColumns)
    EXPECT_EQ(value(*master, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IFNULL(%2, '') != ''")
                                 .arg(secret.table, secret.column))
                  .toInt(),
              0)
        << secret.table << "." << secret.column;
  // The local file keeps its own.
  EXPECT_EQ(value(*a, "SELECT Password FROM Payees").toString(), "payee-secret");

  // B sets its own payee password; A's edit of the payee leaves it.
  auto b = download("b.cwd");
  exec(*b, "UPDATE Payees SET Password = 'b-secret' WHERE ID = 1");
  ASSERT_TRUE(sync(*b));
  exec(*a, "UPDATE Payees SET Name = 'The Bank' WHERE ID = 1");
  ASSERT_TRUE(sync(*a));
  ASSERT_TRUE(sync(*b));
  EXPECT_EQ(rows(*b, "SELECT Name, Password FROM Payees"), QStringList({"The Bank|b-secret"}));

  // An edit elsewhere of a connection's addresses never points this computer's password at
  // another host; the rest of the edit arrives.
  exec(*a, "UPDATE OFXConnections SET BankURL = 'https://bank.example/ofx', "
           "BillPayURL = 'https://bank.example/pay' WHERE ID = 1");
  ASSERT_TRUE(sync(*a));
  ASSERT_TRUE(sync(*b));
  exec(*b, "UPDATE OFXConnections SET Name = 'Renamed', BankURL = 'https://elsewhere.example/', "
           "CreditCardURL = 'https://elsewhere.example/', InvestmentURL = 'https://elsewhere.example/', "
           "BillPayURL = 'https://elsewhere.example/' WHERE ID = 1");
  ASSERT_TRUE(sync(*b));
  ASSERT_TRUE(sync(*a));
  EXPECT_EQ(rows(*a, "SELECT Name, BankURL, IFNULL(CreditCardURL, ''), BillPayURL FROM OFXConnections"),
            QStringList({"Renamed|https://bank.example/ofx||https://bank.example/pay"}));
}

TEST_F(CloudSyncTest, aReplyThatCannotBeAppliedLeavesMarksVersionAndTriggers) {
  auto a = newFile("a.cwd");
  ASSERT_TRUE(upload(*a));
  exec(*a, "INSERT INTO Payees (ID, Name) VALUES (5, 'Mine')");
  exec(*a, "UPDATE Accounts SET Name = 'Main' WHERE ID = 1");
  struct Case {
    const char* name;
    TestServers::CloudServer::Reply reply;
    QString error;
  };
  TestServers::CloudServer::Reply missing;
  missing.body = R"({"dataDownload":"","lengthDownload":0,"dataDownloadIDs":"","lengthDownloadIDs":0})";
  TestServers::CloudServer::Reply busy;
  busy.body = "Sync Already In Progress";
  TestServers::CloudServer::Reply lower;
  lower.body = R"({"dataDownload":"","lengthDownload":0,"dataDownloadIDs":"","lengthDownloadIDs":0,"mainSyncVersion":0})";
  for (const Case& c : {Case{"missing version", missing, CWCloud::Texts::ReplyWithoutAnswer()},
                        Case{"not json", busy, "Sync Already In Progress"},
                        Case{"lower version", lower, {}}}) {
    SCOPED_TRACE(c.name);
    server.scripted.insert("sync", c.reply);
    Client client;
    request(client, [&] { client.Sync(*a, kUser, kPassword, false); });
    EXPECT_TRUE(client.Error());
    if (!c.error.isEmpty()) {
      EXPECT_EQ(client.ErrorMessage(), c.error);
    }
    EXPECT_EQ(value(*a, kMarks).toLongLong(), 1);
    EXPECT_EQ(value(*a, "SELECT SyncEdit FROM Accounts WHERE ID = 1").toLongLong(), 1);
    EXPECT_EQ(value(*a, "SELECT SyncVersion FROM Hollenmark").toLongLong(), 1);
    EXPECT_EQ(CWCloud::TriggerCount(*a), 51);
  }
  server.scripted.clear();
  // The next sync sends the same changes.
  ASSERT_TRUE(sync(*a));
  auto master = openFile(server.accounts[kUser].master);
  EXPECT_EQ(rows(*master, "SELECT Name FROM Payees"), QStringList({"Mine"}));
}

TEST_F(CloudSyncTest, aReplyShownAsAnErrorIsItsBeginningOnlyInPlainText) {
  // A page of a megabyte, with line breaks and a tab; a JSON refusal as long.
  TestServers::CloudServer::Reply page;
  page.body = "<html>\n<body>\tBad\rgateway " + QByteArray(1 << 20, 'x') + "</body></html>";
  TestServers::CloudServer::Reply refusal;
  refusal.body = R"({"result":"Refused:\n)" + QByteArray(300000, 'y') + R"("})";
  TestServers::CloudServer::Reply silent;
  silent.body = R"({"other":")" + QByteArray(300000, 'z') + R"("})";
  struct Case {
    const char* name;
    TestServers::CloudServer::Reply reply;
    QString error;   // the client's text
    QString shown;   // what a message shows
  };
  const QString cutPage = "<html> <body> Bad gateway " + QString(200 - 26, 'x') + QChar(0x2026);
  const QString cutRefusal = "Refused: " + QString(200 - 9, 'y') + QChar(0x2026);
  for (const Case& c :
       {Case{"page", page, cutPage, CWCloud::Texts::ReplyNotUnderstood(cutPage)},
        Case{"refusal", refusal, cutRefusal, cutRefusal},
        Case{"no result", silent, CWCloud::Texts::ReplyWithoutAnswer(),
             CWCloud::Texts::ReplyWithoutAnswer()}}) {
    SCOPED_TRACE(c.name);
    server.scripted.insert("delete", c.reply);
    Client client;
    request(client, [&] { client.Delete(kUser, kPassword); });
    EXPECT_TRUE(client.Error());
    EXPECT_EQ(client.ErrorMessage(), c.error);
    EXPECT_EQ(client.ShownError(), c.shown);
  }
}

TEST_F(CloudSyncTest, aChangeDatabaseWithOtherColumnsIsRefusedWhole) {
  auto a = newFile("a.cwd");
  ASSERT_TRUE(upload(*a));
  auto b = download("b.cwd");
  exec(*b, "INSERT INTO Payees (ID, Name) VALUES (9, 'New')");
  ASSERT_TRUE(sync(*b));
  // A's file was upgraded with a column B's lacks.
  exec(*a, "ALTER TABLE Payees ADD COLUMN Nickname VARCHAR");
  Client client;
  request(client, [&] { client.Sync(*a, kUser, kPassword, false); });
  EXPECT_TRUE(client.Error());
  EXPECT_EQ(value(*a, "SELECT COUNT(*) FROM Payees").toInt(), 0);
  EXPECT_EQ(value(*a, "SELECT SyncVersion FROM Hollenmark").toLongLong(), 1);
}

TEST_F(CloudSyncTest, aSyncWhileATransactionIsOpenIsRefused) {
  auto a = newFile("a.cwd");
  ASSERT_TRUE(upload(*a));
  a->BeginTransaction();
  Client client;
  request(client, [&] { client.Sync(*a, kUser, kPassword, false); });
  EXPECT_TRUE(client.Error());
  EXPECT_TRUE(server.operations.size() == 1);  // the upload only
  a->Rollback();
}

}  // namespace
