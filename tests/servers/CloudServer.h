// A local stand-in for the cloud service, on our own SQLite layer so its files are the program's
// SQLCipher format. Each account has a password and a master file keyed with it. POSTs to
// /cloud/v4.3/<op> carry "username" and "password": upload stores a whole file (version 1),
// download and downloadOld send one back, changePassword re-keys the master, delete removes it,
// and sync takes a trimmed copy of a client's marked rows and deletions as one new version:
// additions get ids above the master's highest (their references to other additions of the same
// sync rewritten through `references`, and the ids inside the uploaded rows' id-list texts
// through `idLists`), edits replace master rows by column name, deletions
// become tombstones, and the reply carries a change database of the versions the client lacks
// (not its own rows of the new version) and an ID database of its additions' final ids.
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include "HttpsTestServer.h"

namespace TestServers {

class CloudServer : public QObject {
  Q_OBJECT

 public:
  using Reply = TestSupport::HttpsTestServer::Reply;

  struct Account {
    QString password;
    QString master;    // path of the master file; empty before the first upload
    QString previous;  // a file of the previous format for downloadOld; may be empty
    qint64 version = 0;
  };
  // A column of a synced table that holds the id of a row of another synced table.
  struct Reference {
    QString table;
    QString column;
    QString target;
  };

  CloudServer();

  bool start();
  QString host() const { return mHttp.host(); }
  TestSupport::HttpsTestServer& http() { return mHttp; }

  // Adds an account without a file.
  void addAccount(const QString& user, const QString& password);
  // Where a test may put a file before the first upload (for downloadOld, say).
  QString folder() const { return mFolder.path(); }

  QHash<QString, Account> accounts;
  QList<Reference> references;
  // A text column of a synced table holding ids of another table's rows joined with ","; other
  // texts in it ("all", "blank") are no ids and stay.
  QList<Reference> idLists;
  // The reply to an operation in place of the service's own while set.
  QHash<QString, Reply> scripted;
  // The operations asked, in order, and their JSON bodies.
  QStringList operations;
  QList<QJsonObject> bodies;

  // The texts the service answers with.
  static QString kSignInInvalid() { return QStringLiteral("Coinwick Cloud Sign In Invalid"); }
  static QString kNoFile() { return QStringLiteral("Can't find database file"); }

  // Base64 in lines of 76 characters, as the service and its clients write it.
  static QString base64Lines(const QByteArray& bytes);

 private:
  std::optional<Reply> answer(const TestSupport::HttpsTestServer::Request& request);
  Reply upload(Account& account, const QJsonObject& body);
  Reply sync(Account& account, const QJsonObject& body);
  QString newFile(const QString& stem);

  TestSupport::HttpsTestServer mHttp;
  QTemporaryDir mFolder;
  int mFiles = 0;
};

}  // namespace TestServers
