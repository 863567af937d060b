// The cloud test server through the HTTPS layer: upload and download of whole files, two
// clients' syncs as consecutive versions (final ids above the master's, references between
// additions rewritten, edits and tombstones, each change database without the requester's own
// rows), the schema guard, the password change and deletion, and a stalled reply.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include "CloudServer.h"
#include "ServerClient.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace {

using Platform::SQLiteDatabase;
using ServerTests::exchange;
using ServerTests::jsonBody;
using ServerTests::trusted;
using TestServers::CloudServer;

// Appended to each synced table's own columns, hence the leading comma. The INSERT statements
// below name no columns for these tables, so their last six values follow this order: three
// versions, the SyncAdd and SyncEdit flags, then SyncNewID. In payee 7's row the lone 1 is
// therefore SyncAdd.
const QString kSyncColumns = QStringLiteral(
    ", SyncAddVersion INTEGER, SyncEditVersion INTEGER, SyncDeleteVersion INTEGER, "
    "SyncAdd BOOLEAN, SyncEdit BOOLEAN, SyncNewID INTEGER");

// A tracked data file in miniature: three synced tables and the deletion list.
QByteArray makeFile(const QString& path, const QString& key, const QStringList& statements,
                    const QString& payeeExtra = {}) {
  {
    // The inner block ends the connection's life before the file is read as plain bytes.
    SQLiteDatabase db;
    db.setDatabaseFile(path);
    // The key is set before the file is created, so the file is encrypted with it from the start;
    // the server can open it only if the account's password is the same.
    db.setEncryptionKey(key);
    EXPECT_TRUE(db.CreateDatabaseFile());
    db.SQLExecute("CREATE TABLE Hollenmark (ID INTEGER PRIMARY KEY, Name TEXT, SyncVersion INTEGER" +
                  kSyncColumns + ")");
    // The extra column text needs its own leading comma and lands between Name and the sync
    // columns, so rows for such a table carry one more value in third place.
    db.SQLExecute("CREATE TABLE Payees (ID INTEGER PRIMARY KEY, Name TEXT" + payeeExtra +
                  kSyncColumns + ")");
    db.SQLExecute("CREATE TABLE Transactions (ID INTEGER PRIMARY KEY, PayeeID INTEGER, Amount REAL" +
                  kSyncColumns + ")");
    db.SQLExecute("CREATE TABLE SyncDelete (ID INTEGER PRIMARY KEY, RecordID INTEGER, RecordTable VARCHAR)");
    for (const QString& s : statements) {
      // A failing statement is reported with its text but does not stop the rest, so one run shows
      // all of them.
      db.SQLExecute(s);
      EXPECT_FALSE(db.Error()) << s.toStdString() << db.ErrorMessage().toStdString();
    }
    // Closing comes first so that the bytes read below are those of a finished database.
    db.Close();
  }
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

// Rows of a table as "ID:col=value,..." texts, ordered by ID.
QStringList rows(const QString& path, const QString& key, const QString& table,
                 const QStringList& columns) {
  // Failures come back as a one-line list instead of an assertion. A test can thus expect "does
  // not open", and an empty list means only that the table exists and has no rows.
  SQLiteDatabase db;
  db.setDatabaseFile(path);
  db.setEncryptionKey(key);
  if (!db.Connect()) return {QStringLiteral("does not open")};
  auto rs = db.SQLSelect(QStringLiteral("SELECT ID, %1 FROM %2 ORDER BY ID")
                             .arg(columns.join(", "), table));
  if (!rs) return {QStringLiteral("no table")};
  QStringList out;
  for (int r = 0; r < rs->RecordCount(); ++r) {
    QStringList cells;
    // Column 0 of the result is the ID, so the requested columns start at 1. A row with ID 7,
    // SyncNewID 3 and SyncAdd 1 becomes "7:3,1".
    for (int c = 0; c < columns.size(); ++c) cells << rs->at(r, c + 1).toString();
    out << rs->at(r, 0).toString() + ":" + cells.join(",");
  }
  return out;
}

// Each test gets a new fixture, and so its own server, account and temporary folder. The helpers
// build on one another: sendFile() wraps bytes for call(), and call() leaves the raw outcome in
// last for the checks that the returned object cannot serve.
class CloudServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start());
    server.addAccount("me@example.com", "cloud-pw");
    // Tells the server that PayeeID holds a payee's id. The sync test relies on it: when an added
    // payee gets a new id, the transactions added with it must follow.
    server.references = {{"Transactions", "PayeeID", "Payees"}};
  }
  // Fills in the name and password only where the body has none, so a test can send a wrong or a
  // changed password. A reply that is not a JSON object comes back as an empty one; plain-text
  // refusals and transport errors have to be read from last.
  QJsonObject call(const QString& op, QJsonObject body,
                   const Platform::Http::Options& options = trusted()) {
    if (!body.contains("username")) body.insert("username", "me@example.com");
    if (!body.contains("password")) body.insert("password", "cloud-pw");
    last = exchange(QUrl("https://" + server.host() + "/cloud/v4.3/" + op), "application/json",
                    jsonBody(body), options);
    return QJsonDocument::fromJson(last.body).object();
  }
  // The length sent is that of the raw bytes, before Base64. The version goes along only with a
  // sync and is ignored for other operations.
  QJsonObject sendFile(const QString& op, const QByteArray& bytes, qint64 version = 0) {
    QJsonObject body{{"dataUpload", CloudServer::base64Lines(bytes)},
                     {"lengthUpload", qint64(bytes.size())}};
    if (op == QLatin1String("sync")) body.insert("syncVersion", version);
    return call(op, body);
  }
  // Writes a Base64 field of a reply to a file so that rows() can open it as a database. A missing
  // field gives an empty file. The data is flushed when f goes out of scope, before the caller
  // gets the path.
  QString saved(const QJsonObject& reply, const QString& key, const QString& name) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromBase64(reply.value(key).toString().toLatin1()));
    return path;
  }
  // The starting point of most tests here: the master is at version 1 with payees 1 and 2 and
  // transactions 1 and 2, none of them marked as changed. The next free id is thus 3 in both
  // tables.
  QByteArray uploadFirstFile() {
    const QByteArray bytes = makeFile(
        dir.filePath("local.cwd"), "cloud-pw",
        {"INSERT INTO Hollenmark VALUES (1, 'settings', 1, 0, 0, 0, 0, 0, 0)",
         "INSERT INTO Payees VALUES (1, 'Grocer', 0, 0, 0, 0, 0, 0)",
         "INSERT INTO Payees VALUES (2, 'Landlord', 0, 0, 0, 0, 0, 0)",
         "INSERT INTO Transactions VALUES (1, 1, -42.17, 0, 0, 0, 0, 0, 0)",
         "INSERT INTO Transactions VALUES (2, 2, -250, 0, 0, 0, 0, 0, 0)"});
    EXPECT_EQ(sendFile("upload", bytes).value("result").toString(), QStringLiteral("Upload Success"));
    return bytes;
  }
  CloudServer server;
  QTemporaryDir dir;
  ServerTests::Outcome last;
};

TEST_F(CloudServerTest, aWholeFileGoesUpAndComesBackAndAWrongPasswordIsRefused) {
  const QByteArray bytes = uploadFirstFile();
  EXPECT_EQ(server.accounts["me@example.com"].version, 1);
  const QJsonObject down = call("download", {});
  EXPECT_EQ(QByteArray::fromBase64(down.value("dataDownload").toString().toLatin1()), bytes);
  // Only one file has gone up so far, so there is no earlier one to give back.
  EXPECT_EQ(call("downloadOld", {}).value("result").toString(), CloudServer::kNoFile());

  call("download", {{"password", "guess"}});
  // The refusal is compared as raw bytes in last, since call() would return only an empty object
  // for text that is not JSON.
  EXPECT_EQ(last.body, CloudServer::kSignInInvalid().toUtf8());
  // A file keyed with another password is no master.
  const QByteArray other = makeFile(dir.filePath("other.cwd"), "other-pw", {});
  EXPECT_EQ(sendFile("upload", other).value("result").toString(), QStringLiteral("Upload Failed"));
  // The refused upload must leave the earlier master in place, byte for byte.
  EXPECT_EQ(QByteArray::fromBase64(call("download", {}).value("dataDownload").toString().toLatin1()),
            bytes);
}

// Follows the master from version 1 to 3 through two clients that both start at version 1. The
// order matters: B syncs after A, so B must receive A's changes and take ids that A's additions
// have not used.
TEST_F(CloudServerTest, eachAcceptedSyncIsOneVersionThatTheOtherClientsReceive) {
  uploadFirstFile();
  // Client A edits payee 1, adds payee 7 and a transaction that refers to it, deletes
  // transaction 2; a deletion naming no synced table is ignored.
  const QByteArray a = makeFile(
      dir.filePath("a.cwd"), "cloud-pw",
      {"INSERT INTO Payees VALUES (1, 'Grocer & Sons', 0, 0, 0, 0, 1, 0)",
       "INSERT INTO Payees VALUES (7, 'Water Works', NULL, NULL, NULL, 1, NULL, NULL)",
       "INSERT INTO Transactions VALUES (9, 7, -30, NULL, NULL, NULL, 1, NULL, NULL)",
       "INSERT INTO SyncDelete (RecordID, RecordTable) VALUES (2, 'Transactions')",
       "INSERT INTO SyncDelete (RecordID, RecordTable) VALUES (1, 'Payees; DROP TABLE Payees')"});
  // A states the version it last had, 1; the accepted sync makes version 2.
  const QJsonObject first = sendFile("sync", a, 1);
  ASSERT_EQ(first.value("mainSyncVersion").toInteger(), 2) << last.body.toStdString();
  // All four fields have to be there even though A has no foreign changes to receive.
  for (const char* key : {"dataDownload", "lengthDownload", "dataDownloadIDs", "lengthDownloadIDs"})
    EXPECT_TRUE(first.contains(key)) << key;
  const QString ids = saved(first, "dataDownloadIDs", "ids-a.cwd");
  // The ID is the one A used and SyncNewID the one the master gave: local payee 7 is now payee 3.
  EXPECT_EQ(rows(ids, "cloud-pw", "Payees", {"SyncNewID", "SyncAdd"}), QStringList{"7:3,1"});
  // Ids are counted per table, so the transaction also gets 3, independently of the payee.
  EXPECT_EQ(rows(ids, "cloud-pw", "Transactions", {"SyncNewID", "SyncAdd"}), QStringList{"9:3,1"});
  // Nothing between the version A had and the one it made.
  const QString changesA = saved(first, "dataDownload", "changes-a.cwd");
  EXPECT_EQ(rows(changesA, "cloud-pw", "Payees", {"Name"}), QStringList());
  EXPECT_EQ(QFileInfo(changesA).size(), first.value("lengthDownload").toInteger());

  const QString master = server.accounts["me@example.com"].master;
  const QStringList cols{"Name", "SyncAddVersion", "SyncEditVersion", "SyncDeleteVersion",
                         "SyncAdd", "SyncEdit"};
  // Payee 1 carries the edit version 2 and payee 3 the add version 2, while the SyncAdd and
  // SyncEdit flags A sent are back to 0. Payee 1 also shows that the deletion with the malformed
  // table name did nothing.
  EXPECT_EQ(rows(master, "cloud-pw", "Payees", cols),
            (QStringList{"1:Grocer & Sons,0,2,0,0,0", "2:Landlord,0,0,0,0,0",
                         "3:Water Works,2,0,0,0,0"}));
  // Transaction 2 is still there, marked as deleted in version 2, so that clients at version 1 can
  // learn of it. In "3:3,2,0" the second 3 is the payee: A sent 7, and the server rewrote it.
  EXPECT_EQ(rows(master, "cloud-pw", "Transactions", {"PayeeID", "SyncAddVersion", "SyncDeleteVersion"}),
            (QStringList{"1:1,0,0", "2:2,0,2", "3:3,2,0"}));
  // The master's own row holds the version as well and has to move with it.
  EXPECT_EQ(rows(master, "cloud-pw", "Hollenmark", {"SyncVersion"}), QStringList{"1:2"});

  // Client B, still at version 1, adds a payee whose local id collides with A's.
  const QByteArray b = makeFile(
      dir.filePath("b.cwd"), "cloud-pw",
      {"INSERT INTO Payees VALUES (3, 'Bakery', NULL, NULL, NULL, 1, NULL, NULL)"});
  const QJsonObject second = sendFile("sync", b, 1);
  ASSERT_EQ(second.value("mainSyncVersion").toInteger(), 3);
  // Id 3 went to Water Works in version 2, so B's local payee 3 becomes 4.
  EXPECT_EQ(rows(saved(second, "dataDownloadIDs", "ids-b.cwd"), "cloud-pw", "Payees", {"SyncNewID"}),
            QStringList{"3:4"});
  const QString changesB = saved(second, "dataDownload", "changes-b.cwd");
  // B gets what version 2 changed. Landlord is missing because nothing touched it, and Bakery
  // because it is B's own addition.
  EXPECT_EQ(rows(changesB, "cloud-pw", "Payees", {"Name", "SyncAddVersion", "SyncEditVersion"}),
            (QStringList{"1:Grocer & Sons,0,2", "3:Water Works,2,0"}));
  // The deletion travels as a row with its delete version set, next to the transaction that A
  // added.
  EXPECT_EQ(rows(changesB, "cloud-pw", "Transactions", {"PayeeID", "SyncDeleteVersion"}),
            (QStringList{"2:2,2", "3:3,0"}));
  EXPECT_EQ(server.accounts["me@example.com"].version, 3);
}

TEST_F(CloudServerTest, refusesASyncWhoseColumnsDifferAndKeepsItsVersion) {
  uploadFirstFile();
  const QByteArray wider = makeFile(
      dir.filePath("wider.cwd"), "cloud-pw",
      {"INSERT INTO Payees VALUES (5, 'Odd', 'x', NULL, NULL, NULL, 1, NULL, NULL)"},
      ", Extra TEXT");
  // The Payees table sent has a column that the master's lacks, so the whole sync is refused, not
  // just the odd row.
  EXPECT_EQ(sendFile("sync", wider, 1).value("result").toString(),
            QStringLiteral("Database Schema Differs"));
  EXPECT_EQ(server.accounts["me@example.com"].version, 1);
  // Two rows mean that 'Odd' was not added. An error from rows() would be a single line, so it
  // cannot pass for success.
  EXPECT_EQ(rows(server.accounts["me@example.com"].master, "cloud-pw", "Payees", {"Name"}).size(), 2);
}

TEST_F(CloudServerTest, thePasswordChangeReKeysTheMasterAndDeleteRemovesIt) {
  uploadFirstFile();
  // This request is still signed with the old password, filled in by call(); from the next one on,
  // the new password has to be given.
  EXPECT_EQ(call("changePassword", {{"newPassword", "next-pw"}}).value("result").toString(),
            QStringLiteral("Change Password Successful"));
  const QString master = server.accounts["me@example.com"].master;
  // The file itself is encrypted anew: the old key no longer opens it, and the new one finds both
  // payees.
  EXPECT_EQ(rows(master, "cloud-pw", "Payees", {"Name"}), QStringList{"does not open"});
  EXPECT_EQ(rows(master, "next-pw", "Payees", {"Name"}).size(), 2);
  EXPECT_EQ(call("delete", {{"password", "next-pw"}}).value("result").toString(),
            QStringLiteral("Delete Successful"));
  // The path was copied before the deletion, so the check does not depend on what the account
  // holds now.
  EXPECT_FALSE(QFile::exists(master));
  // The account outlives its file: the sign-in is accepted, and the answer is that there is no
  // file, not a refusal.
  EXPECT_EQ(call("download", {{"password", "next-pw"}}).value("result").toString(),
            CloudServer::kNoFile());
}

TEST_F(CloudServerTest, scriptedRefusalsAndAStallMeetTheHttpLimits) {
  CloudServer::Reply busy;
  busy.body = "Sync Already In Progress";
  server.scripted.insert("sync", busy);
  // No file is sent, yet the scripted text comes back. It is not JSON, so it is read from last.
  call("sync", {});
  EXPECT_EQ(last.body, QByteArray("Sync Already In Progress"));

  CloudServer::Reply stall;
  stall.hang = true;
  server.scripted.insert("download", stall);
  auto options = trusted();
  // The reply never comes, so this limit alone ends the call, and its short time keeps the test
  // quick.
  options.timeoutMs = 600;
  call("download", {}, options);
  EXPECT_FALSE(last.ok);
  EXPECT_EQ(last.errorNumber, Platform::Http::kErrorTimedOut);

  CloudServer::Reply huge;
  huge.body = QByteArray(2 << 20, 'A');
  server.scripted.insert("upload", huge);
  // The body is 2 << 20 = 2,097,152 bytes against a limit of 1,048,576, so the call must fail for
  // its size and report that instead of a time-out. The options still hold the 600 ms limit from
  // above.
  options.maxBodyBytes = 1 << 20;
  call("upload", {}, options);
  EXPECT_FALSE(last.ok);
  EXPECT_EQ(last.errorNumber, Platform::Http::kErrorTooLarge);
}

}  // namespace
