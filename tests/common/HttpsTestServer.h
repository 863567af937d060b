// A small HTTPS server on 127.0.0.1 for tests of the online features, with its own certificate
// authority made at run time by openssl, and the signing key of test update archives. Routes
// map a path (with its query) to a canned reply; everything runs on the test's thread.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslServer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace TestSupport {

// Certificates and keys in a folder that lives as long as the test program.
class TestPki {
 public:
  // Made once per test program; false (with a reason on stderr) when openssl failed.
  static const TestPki* instance();

  QString caCertificatePath;  // PEM of the test authority, to trust through a setting
  QString serverCertificatePath;
  QString serverKeyPath;
  // Certificates of the same key from the same authority: one for other hosts
  // (bank.example, www.bank.example), one for 127.0.0.1 that ran out on 2025-02-01.
  QString otherHostCertificatePath;
  QString expiredCertificatePath;
  QString signingKeyPath;    // Ed25519 private key of test update archives
  QString signingPublicKey;  // its public key as PEM text with the lines joined by blanks
  QString otherPublicKey;    // a second key that signed nothing

  // The detached signature of a file with the signing key (or the other key), base64; empty on
  // failure.
  QString signFile(const QString& path, bool otherKey = false) const;

 private:
  QString mFolder;
};

// The key the test build's update check trusts (the program's is built in): nothing set means
// TestPki's signing key.
std::optional<QString>& UpdateSigningKeyForTests();

// Runs openssl with the arguments; true on exit code 0.
bool runOpenssl(const QStringList& arguments, const QString& workingFolder = {});

class HttpsTestServer : public QObject {
  Q_OBJECT

 public:
  struct Reply {
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    bool announceLength = true;  // without it the body ends with the connection
    bool hang = false;           // accept the request and never answer
    int chunkSize = 0;           // >0: send the body in pieces of this size ...
    int chunkDelayMs = 0;        // ... this far apart
    bool endless = false;        // with chunkSize: the pieces go round the body without end
    QByteArray rawHead;          // sent in place of the status line and headers when set
    bool drop = false;           // close the connection without a word
  };

  // One request as it came.
  struct Request {
    QByteArray method;
    QString target;  // path and query
    QByteArray head;
    QByteArray body;
  };
  // Asked for every request before the routes; nothing lets the routes answer.
  using Handler = std::function<std::optional<Reply>(const Request&)>;

  HttpsTestServer();
  ~HttpsTestServer() override;

  // Listens on 127.0.0.1 at a free port; false when TLS or the certificates are missing. The
  // server shows TestPki's server certificate, or the one at certificatePath.
  bool start(const QString& certificatePath = {});
  quint16 port() const;
  // "127.0.0.1:port", the form of a host setting.
  QString host() const;
  QString url(const QString& pathAndQuery) const;

  void route(const QString& pathAndQuery, const Reply& reply);
  void route(const QString& pathAndQuery, const QByteArray& body, int status = 200);
  void setHandler(Handler handler) { mHandler = std::move(handler); }

  // Every request's path and query, in arrival order, with its head and body.
  QStringList requests;
  QList<QByteArray> heads;
  QList<QByteArray> bodies;

 private:
  void onConnection();
  void answer(class QSslSocket* socket, const QByteArray& request);

  QSslServer mServer;
  QHash<QString, Reply> mRoutes;
  Handler mHandler;
};

}  // namespace TestSupport
