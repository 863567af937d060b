// Cloud tests on real data files in a temporary folder against the local cloud server: the
// server trusts-by-authority like the program's own, and each client request is waited for
// until it has ended.
#pragma once

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "CloudServer.h"
#include "HttpsTestServer.h"
#include "TestSupport.h"
#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "online/cloud/Apply.h"
#include "online/cloud/Client.h"
#include "platform/sqlite/RecordSet.h"

namespace CloudKit {

inline const QString kUser = QStringLiteral("me@example.com");
inline const QString kPassword = QStringLiteral("cloud-pw");

// The local service, with the reference map and id lists the program renumbers by, as the
// program's host.
inline void startServer(TestServers::CloudServer& server) {
  ASSERT_TRUE(server.start());
  server.addAccount(kUser, kPassword);
  for (const CWCloud::Reference& r : CWCloud::ReferenceColumns())
    server.references.append({r.table, r.column, r.target});
  for (const CWCloud::Reference& r : CWCloud::IdListColumns())
    server.idLists.append({r.table, r.column, r.target});
  Preferences::CloudHost = server.host();
  Preferences::CloudCertificateAuthorities = TestSupport::TestPki::instance()->caCertificatePath;
  Preferences::CloudTimeoutSeconds = 20;
}

inline std::unique_ptr<Data::CWDatabase> openFile(const QString& path,
                                                  const QString& key = kPassword) {
  auto db = std::make_unique<Data::CWDatabase>();
  db->setDatabaseFile(path);
  db->setEncryptionKey(key);
  if (!db->Connect()) return nullptr;
  return db;
}
inline qint64 exec(Platform::SQLiteDatabase& db, const QString& sql, const QVariantList& p = {}) {
  db.SQLExecute(sql, p);
  EXPECT_FALSE(db.Error()) << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
  return db.LastRowID();
}
inline QVariant value(Platform::SQLiteDatabase& db, const QString& sql, const QVariantList& p = {}) {
  return db.SelectValue(sql, p);
}
// The rows of a query as "a|b|c" texts.
inline QStringList rows(Platform::SQLiteDatabase& db, const QString& sql) {
  QStringList out;
  auto rs = db.SQLSelect(sql);
  if (!rs) return {QStringLiteral("error: ") + db.ErrorMessage()};
  for (int r = 0; r < rs->RecordCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < rs->FieldCount(); ++c) cells << rs->at(r, c).toString();
    out << cells.join('|');
  }
  return out;
}
// Runs one request and waits until the client says it has ended.
template <typename F>
void request(CWCloud::Client& client, F start) {
  QSignalSpy ended(&client, &CWCloud::Client::Ended);
  start();
  if (ended.isEmpty()) {
    EXPECT_TRUE(ended.wait(30000));
  }
  EXPECT_TRUE(client.Success() != client.Error());
}
inline bool upload(Data::CWDatabase& db) {
  CWCloud::Client client;
  request(client, [&] { client.Upload(kUser, kPassword, db); });
  EXPECT_TRUE(client.Success()) << client.ErrorMessage().toStdString();
  return client.Success();
}
inline bool sync(Data::CWDatabase& db) {
  CWCloud::Client client;
  request(client, [&] { client.Sync(db, kUser, kPassword, false); });
  EXPECT_TRUE(client.Success()) << client.ErrorMessage().toStdString();
  return client.Success();
}
// The account's data downloaded into a new working copy at path.
inline std::unique_ptr<Data::CWDatabase> download(const QString& path) {
  CWCloud::Client client;
  request(client, [&] { client.Download(kUser, kPassword); });
  EXPECT_TRUE(client.Success()) << client.ErrorMessage().toStdString();
  const CWCloud::Outcome saved =
      CWCloud::SaveDownloadedDB(client.DataDownloadFile(), path, kPassword, QString());
  EXPECT_TRUE(saved.ok) << saved.message.toStdString();
  return openFile(path);
}
// A new data file keyed with the cloud password, with an account "Checking".
inline std::unique_ptr<Data::CWDatabase> newFile(const QString& path) {
  auto db = Data::CWDatabase::CreateNewDatabase(path);
  EXPECT_TRUE(db);
  if (!db) return db;
  exec(*db, "INSERT INTO Accounts (Name, Type) VALUES ('Checking', 1)");
  EXPECT_TRUE(db->Encrypt(kPassword));
  return db;
}

}  // namespace CloudKit

class CloudTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    Platform::setHost(&app());
    Preferences::ResetAllToDefaults();
    CloudKit::startServer(server);
  }
  void TearDown() override {
    Preferences::ResetAllToDefaults();
    IsolatedTest::TearDown();
  }
  std::unique_ptr<Data::CWDatabase> newFile(const QString& name) {
    return CloudKit::newFile(tempPath(name));
  }
  std::unique_ptr<Data::CWDatabase> download(const QString& name) {
    return CloudKit::download(tempPath(name));
  }

  TestServers::CloudServer server;
};

using namespace CloudKit;
