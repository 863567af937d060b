// The test HTTPS server: its certificate authority and keys made by openssl, the routes and
// their replies (delays, chunks, hangs).
#include "HttpsTestServer.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace TestSupport {

// Blocks until openssl ends, for at most 60 seconds. A program that cannot be started, a timeout,
// a crash and a non-zero exit code all end in false, with the command and its output on stderr.
bool runOpenssl(const QStringList& arguments, const QString& workingFolder) {
  QProcess p;
  // Relative file names in the arguments are resolved against this folder. Without one they count
  // from the test program's own current folder.
  if (!workingFolder.isEmpty()) p.setWorkingDirectory(workingFolder);
  // openssl writes its errors to stderr; merging the channels lets the one readAll() below pick
  // them up.
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("openssl"), arguments);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    std::fprintf(stderr, "openssl %s failed: %s\n", qPrintable(arguments.join(QLatin1Char(' '))),
                 p.readAll().constData());
    return false;
  }
  return true;
}

namespace {

// A file that cannot be opened reads as empty text, the same as an empty file.
QString readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// Turns a PEM file into one line: header, base64 lines and footer are separated by single blanks,
// and the final newline leaves no blank at the end.
QString joinedPem(const QString& path) {
  return readAll(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

}  // namespace

// Builds everything on the first call and hands out the same object afterwards. The files live in
// a static temporary folder that is removed when the program ends, so the paths stay valid for all
// tests in between.
const TestPki* TestPki::instance() {
  static std::unique_ptr<QTemporaryDir> folder;
  static std::unique_ptr<TestPki> pki;
  static bool tried = false;
  if (tried) return pki.get();
  // Set before the work starts, so a failed attempt is not repeated: later calls return null at
  // once instead of running openssl again.
  tried = true;
  folder = std::make_unique<QTemporaryDir>();
  if (!folder->isValid()) return nullptr;
  const QString d = folder->path();
  auto p = std::make_unique<TestPki>();
  p->mFolder = d;
  p->caCertificatePath = folder->filePath(QStringLiteral("ca.pem"));
  p->serverCertificatePath = folder->filePath(QStringLiteral("server.pem"));
  p->serverKeyPath = folder->filePath(QStringLiteral("server.key"));
  p->signingKeyPath = folder->filePath(QStringLiteral("signing.key"));
  p->otherHostCertificatePath = folder->filePath(QStringLiteral("other-host.pem"));
  p->expiredCertificatePath = folder->filePath(QStringLiteral("expired.pem"));
  {
    // The enclosing block matters: the QFile objects are closed at its end, which puts their
    // contents on disk before openssl reads them.
    QFile ext(folder->filePath(QStringLiteral("server.ext")));
    if (!ext.open(QIODevice::WriteOnly)) return nullptr;
    ext.write(
        "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
        "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n");
    QFile other(folder->filePath(QStringLiteral("other-host.ext")));
    if (!other.open(QIODevice::WriteOnly)) return nullptr;
    other.write(
        "subjectAltName=DNS:bank.example,DNS:www.bank.example\nbasicConstraints=CA:FALSE\n");
    // "openssl ca" alone sets both dates of a certificate, and wants a database of its own.
    QFile ca(folder->filePath(QStringLiteral("ca.cnf")));
    QFile serial(folder->filePath(QStringLiteral("ca.serial")));
    // Opened only to create it: the certificate database has to exist, and it starts out empty.
    QFile index(folder->filePath(QStringLiteral("ca.index")));
    if (!ca.open(QIODevice::WriteOnly) || !serial.open(QIODevice::WriteOnly) ||
        !index.open(QIODevice::WriteOnly))
      return nullptr;
    // The relative names work because the command runs inside this folder. The policy asks for a
    // common name only, which is the one subject field the server's request carries.
    ca.write(
        "[ca]\ndefault_ca=test\n[test]\ndatabase=ca.index\nnew_certs_dir=.\nserial=ca.serial\n"
        "default_md=sha256\npolicy=any\nunique_subject=no\n[any]\ncommonName=supplied\n"
        "[expired]\nsubjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n");
    serial.write("1000\n");
  }
  // Shared by the two requests that also make a new P-256 key.
  const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"),
                          QStringLiteral("-pkeyopt"),
                          QStringLiteral("ec_paramgen_curve:prime256v1")};
  // The chain stops at the first failure, and its order counts: the authority comes first because
  // it signs the rest, server.key must exist before the other host's request is made with it, and
  // server.csr is used a second time for the expired certificate. The -nodes option leaves the
  // keys unencrypted, so nothing waits for a passphrase.
  const bool ok =
      runOpenssl(QStringList{"req", "-x509"} + ec +
                     QStringList{"-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "3",
                                 "-subj", "/CN=Coinwick Test Authority", "-addext",
                                 "basicConstraints=critical,CA:TRUE", "-addext",
                                 "keyUsage=critical,keyCertSign,cRLSign"},
                 d) &&
      runOpenssl(QStringList{"req"} + ec +
                     QStringList{"-nodes", "-keyout", "server.key", "-out", "server.csr", "-subj",
                                 "/CN=127.0.0.1"},
                 d) &&
      runOpenssl({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                  "-CAcreateserial", "-out", "server.pem", "-days", "3", "-extfile", "server.ext"},
                 d) &&
      // The common name counts as a host name too: it names the other host as well.
      runOpenssl({"req", "-new", "-key", "server.key", "-out", "other-host.csr", "-subj",
                  "/CN=bank.example"},
                 d) &&
      runOpenssl(
          {"x509", "-req", "-in", "other-host.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
           "-CAcreateserial", "-out", "other-host.pem", "-days", "3", "-extfile", "other-host.ext"},
          d) &&
      // Noon UTC: the same day wherever the test runs.
      runOpenssl({"ca", "-batch", "-notext", "-config", "ca.cnf", "-cert", "ca.pem", "-keyfile",
                  "ca.key", "-in", "server.csr", "-out", "expired.pem", "-startdate",
                  "20250101120000Z", "-enddate", "20250201120000Z", "-extensions", "expired"},
                 d) &&
      runOpenssl({"genpkey", "-algorithm", "ed25519", "-out", "signing.key"}, d) &&
      runOpenssl({"pkey", "-in", "signing.key", "-pubout", "-out", "signing.pub"}, d) &&
      runOpenssl({"genpkey", "-algorithm", "ed25519", "-out", "other.key"}, d) &&
      runOpenssl({"pkey", "-in", "other.key", "-pubout", "-out", "other.pub"}, d);
  if (!ok) return nullptr;
  p->signingPublicKey = joinedPem(folder->filePath(QStringLiteral("signing.pub")));
  p->otherPublicKey = joinedPem(folder->filePath(QStringLiteral("other.pub")));
  // Published only once every step has succeeded, so callers see a complete set or null.
  pki = std::move(p);
  return pki.get();
}

// Signs the file's raw bytes, as Ed25519 takes the message itself and not a digest made
// beforehand. With otherKey the result is a well-formed signature that does not match
// signingPublicKey. No working folder is passed, so a relative path counts from the current
// folder.
QString TestPki::signFile(const QString& path, bool otherKey) const {
  const QString out = QDir(mFolder).filePath(QStringLiteral("last.sig"));
  // All calls share this output file; removing it keeps an earlier signature from being taken for
  // the new one.
  QFile::remove(out);
  if (!runOpenssl({"pkeyutl", "-sign", "-rawin", "-inkey",
                   otherKey ? QDir(mFolder).filePath(QStringLiteral("other.key")) : signingKeyPath,
                   "-in", path, "-out", out}))
    return {};
  QFile f(out);
  if (!f.open(QIODevice::ReadOnly)) return {};
  // An Ed25519 signature has 64 bytes, which makes 88 base64 characters.
  return QString::fromLatin1(f.readAll().toBase64());
}

HttpsTestServer::HttpsTestServer() {
  // QSslServer queues a connection once its TLS handshake is done, and this signal tells of that
  // moment; newConnection can come too early for nextPendingConnection().
  connect(&mServer, &QTcpServer::pendingConnectionAvailable, this, &HttpsTestServer::onConnection);
}

HttpsTestServer::~HttpsTestServer() { mServer.close(); }

// The private key is the server key in every case, so a certificate passed here must belong to it,
// as TestPki's other-host and expired ones do.
bool HttpsTestServer::start(const QString& certificatePath) {
  const TestPki* pki = TestPki::instance();
  if (!pki || !QSslSocket::supportsSsl()) return false;
  QFile certFile(certificatePath.isEmpty() ? pki->serverCertificatePath : certificatePath);
  QFile keyFile(pki->serverKeyPath);
  if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) return false;
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setLocalCertificate(QSslCertificate(&certFile, QSsl::Pem));
  tls.setPrivateKey(QSslKey(&keyFile, QSsl::Ec, QSsl::Pem));
  tls.setPeerVerifyMode(QSslSocket::VerifyNone);  // the clients show no certificate
  mServer.setSslConfiguration(tls);
  // Port 0 lets the system pick a free one, so port(), host() and url() are useful only after this
  // succeeded.
  return mServer.listen(QHostAddress::LocalHost, 0);
}

quint16 HttpsTestServer::port() const { return mServer.serverPort(); }

QString HttpsTestServer::host() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }

QString HttpsTestServer::url(const QString& pathAndQuery) const {
  return QStringLiteral("https://") + host() + pathAndQuery;
}

// The match is exact, query included: a route for "/a" does not answer "/a?x=1". Setting the same
// path again replaces its reply.
void HttpsTestServer::route(const QString& pathAndQuery, const Reply& reply) {
  mRoutes.insert(pathAndQuery, reply);
}

void HttpsTestServer::route(const QString& pathAndQuery, const QByteArray& body, int status) {
  Reply r;
  r.status = status;
  r.body = body;
  route(pathAndQuery, r);
}

void HttpsTestServer::onConnection() {
  // One signal may stand for several queued connections, so the queue is emptied each time.
  while (QTcpSocket* next = mServer.nextPendingConnection()) {
    auto* socket = qobject_cast<QSslSocket*>(next);
    if (!socket) {
      next->deleteLater();
      continue;
    }
    // Buffer and flag belong to one connection; the lambda shares their ownership, so they last as
    // long as it stays connected to the socket.
    auto buffer = std::make_shared<QByteArray>();
    auto handled = std::make_shared<bool>(false);
    connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer, handled] {
      buffer->append(socket->readAll());
      const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
      // A request can arrive in several pieces, so nothing happens before the blank line that ends
      // the head. Each connection gets one answer, and bytes after that are ignored.
      if (*handled || headEnd < 0) return;
      // A request with a body is answered once all of it came.
      qint64 length = 0;
      // Header names are compared in lower case, and trimming removes the carriage return left by
      // the split. Without this header the length stays 0 and the request is complete at the end
      // of its head.
      for (const QByteArray& line : buffer->left(headEnd).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
          length = line.mid(colon + 1).trimmed().toLongLong();
      }
      // The 4 is the blank line's own length: a head of 100 bytes with a body of 20 needs 124
      // bytes in the buffer.
      if (buffer->size() < headEnd + 4 + length) return;
      *handled = true;
      answer(socket, *buffer);
    });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
  }
}

// Records the request first, so hung and dropped ones are listed too. The reply then comes from
// the handler, else from the routes, else it is a 404.
void HttpsTestServer::answer(QSslSocket* socket, const QByteArray& request) {
  // "GET /a?x=1 HTTP/1.1" splits into three parts, and the middle one is the target used as the
  // route's key.
  const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
  const QString target = first.size() > 1 ? QString::fromLatin1(first[1]) : QString();
  requests.append(target);
  const qsizetype headEnd = request.indexOf("\r\n\r\n");
  // The three lists grow together, so one index finds a request's target, head and body.
  bodies.append(headEnd < 0 ? QByteArray() : request.mid(headEnd + 4));
  heads.append(headEnd < 0 ? request : request.left(headEnd));
  Reply reply;
  std::optional<Reply> handled;
  if (mHandler)
    handled = mHandler(Request{first.value(0), target, heads.last(), bodies.last()});
  if (handled) {
    reply = *handled;
  } else if (mRoutes.contains(target)) {
    reply = mRoutes.value(target);
  } else {
    reply.status = 404;
    reply.body = "<html><body>Not found</body></html>";
  }
  // The socket stays open and silent, which lets a client run into its own timeout.
  if (reply.hang) return;
  if (reply.drop) {
    // Unlike disconnectFromHost(), abort() closes at once and does not wait for pending data.
    socket->abort();
    return;
  }

  // The phrase is only decoration, as HTTP clients go by the number: a 302 is sent as "302 Error".
  QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) +
                    (reply.status < 300    ? " OK"
                     : reply.status == 404 ? " Not Found"
                                           : " Error") +
                    "\r\n";
  for (const auto& h : reply.headers) head += h.first + ": " + h.second + "\r\n";
  if (reply.announceLength)
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
  head += "Connection: close\r\n\r\n";
  // A raw head goes out untouched and replaces the length and the extra headers too, so it has to
  // bring its own closing blank line if the client is to see one.
  socket->write(reply.rawHead.isEmpty() ? head : reply.rawHead);

  if (reply.chunkSize <= 0) {
    socket->write(reply.body);
    // Closing waits until the written bytes have gone out, so the body is not cut off.
    socket->disconnectFromHost();
    return;
  }
  // Pieces apart in time, so the client sees progress.
  QPointer<QSslSocket> guard(socket);
  // Shared so that the position survives from one tick to the next.
  auto offset = std::make_shared<qsizetype>(0);
  // As a child of the socket the timer dies with it, so a client that leaves early ends the
  // sending.
  auto* timer = new QTimer(socket);
  timer->setInterval(reply.chunkDelayMs);
  const QByteArray body = reply.body;
  const int size = reply.chunkSize;
  const bool endless = reply.endless;
  connect(timer, &QTimer::timeout, socket, [guard, timer, offset, body, size, endless] {
    if (!guard) return;
    // An endless sender waits for the client to take what it sent, as a socket would.
    if (endless && guard->bytesToWrite() > 4 * size) return;
    // mid() shortens the last piece: 10 bytes in pieces of 4 go out as 4, 4 and 2, and the offset
    // of 12 then ends the run.
    guard->write(body.mid(*offset, size));
    *offset += size;
    // The lower bound of 1 avoids a division by zero when the body is empty.
    if (endless) *offset %= std::max<qsizetype>(body.size(), 1);
    if (!endless && *offset >= body.size()) {
      timer->stop();
      guard->disconnectFromHost();
    }
  });
  // The head is already written, but the first piece of the body follows only after one full
  // interval.
  timer->start();
}

}  // namespace TestSupport
