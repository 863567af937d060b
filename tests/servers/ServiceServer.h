// A local stand-in for the program's online service: the bank-connection operations under
// /connect/v3/ (login, accounts, transactions, link, changePassword, createAccount,
// deleteAccount, register, unregister), the attachment upload under /attachment/v2/upload, and
// the bank-link pages. Each request is one JSON object POSTed; replies are JSON whatever the
// status, except the plain-text refusal of a sign-in. The link pages, the bank's, are served on
// 127.0.0.1 at a port of their own (a host other than the service's, as a bank's is), so that
// only the last step, a redirect to the service's https://127.0.0.1:<port>/, reaches the
// service's own host. The first page asks the user to sign in to the bank and the second asks a
// security question, each in words the program's refresh looks for.
#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include "HttpsTestServer.h"

namespace TestServers {

class ServiceServer : public QObject {
  Q_OBJECT

 public:
  using Reply = TestSupport::HttpsTestServer::Reply;

  struct User {
    QString password;
    QString cobrandSession;
    QString userSession;
  };
  struct Upload {
    QString username;
    QString recipient;
    QString filename;
    QByteArray bytes;      // dataUpload decoded
    qint64 length = -1;    // lengthUpload as sent
    bool lengthIsInteger = false;
    int longestLine = 0;   // of dataUpload's Base64 text
  };

  ServiceServer();

  bool start();
  // "127.0.0.1:port", the form of the ServiceHost setting.
  QString host() const { return mHttp.host(); }
  QString serviceUrl(const QString& path) const { return mHttp.url(path); }
  // A page of the bank-link flow, on the host that is not the service's, and that host.
  QString linkUrl(const QString& path) const { return mLinkHttp.url(path); }
  QString linkHost() const { return mLinkHttp.host(); }
  TestSupport::HttpsTestServer& http() { return mHttp; }

  // Accounts by e-mail; "me@example.com" with "secret" to begin with.
  QHash<QString, User> users;
  // The aggregator's records: every kind of container, numbers and texts for ids, a record
  // without a current balance and one without a balance; all of them readable by the program.
  QJsonArray accounts;
  // Transactions, each with the "accountId" it belongs to.
  QJsonArray transactions;
  QList<Upload> uploads;
  // Pages of the link flow by path (under /link/), HTML.
  QHash<QString, QByteArray> linkPages;
  // The reply to an operation ("login", "accounts", ..., "upload") in place of the service's
  // own while set.
  QHash<QString, Reply> scripted;

  // The reply to the transactions of one online account (by its "accountID") while set.
  QHash<QString, Reply> scriptedTransactions;

  // The operations asked, in order ("login", "upload", ...), and their JSON bodies.
  QStringList operations;
  QList<QJsonObject> bodies;

 private:
  std::optional<Reply> answer(const TestSupport::HttpsTestServer::Request& request);
  Reply linkPage(const TestSupport::HttpsTestServer::Request& request) const;
  Reply connect(const QString& operation, const QJsonObject& body);
  Reply upload(const QJsonObject& body);
  bool signedIn(const QJsonObject& body) const;
  std::optional<Reply> scriptedForAccount(const QString& operation, const QJsonObject& body) const;

  TestSupport::HttpsTestServer mHttp;
  TestSupport::HttpsTestServer mLinkHttp;
  int mSessions = 0;
};

// A JSON reply with the status.
TestSupport::HttpsTestServer::Reply jsonReply(const QJsonObject& object, int status = 200);

}  // namespace TestServers
