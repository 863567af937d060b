// The HTTPS layer over our own exchange (Exchange.cpp): the blocking GET and the asynchronous
// connection with the body in memory or in a file.
#include "platform/http/Http.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <algorithm>

#include "platform/format/DateFormat.h"
#include "platform/http/Exchange.h"
#include "platform/http/Hosts.h"
#include "platform/text/ReplyExcerpt.h"

namespace Platform::Http {

namespace {

// An address without a host is refused here as well, so Exchange is given only addresses it can
// connect to.
bool isHttps(const QUrl& url) {
  return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
         !url.host().isEmpty();
}

// User name and password are left out, since the message may be shown or logged.
QString notHttpsMessage(const QUrl& url) {
  return QStringLiteral("Only secure (https) addresses can be requested: %1")
      .arg(url.toDisplayString(QUrl::RemoveUserInfo));
}

// Reads the error from the file object, so callers build the message before they close or release
// the file.
QString cannotWriteMessage(const QFile& file) {
  return QStringLiteral("The file %1 cannot be written: %2")
      .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
}

}  // namespace

// An empty path or a file that cannot be opened gives an empty list, not an error; a connection
// then relies on the default authorities alone.
QList<QSslCertificate> certificatesFromFile(const QString& path) {
  if (path.isEmpty()) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QSslCertificate::fromData(file.readAll(), QSsl::Pem);
}

// Replaces the certificates already in options. The setting's name is kept even when the file
// yields none, so that untrustedCertificateText() can still point to it.
void trustSetting(Options& options, const QString& settingName, const QString& pemPath) {
  options.extraCaCertificates = certificatesFromFile(pemPath);
  options.caSettingName = settingName;
}

QString untrustedCertificateText(const QUrl& url, const QString& settingName) {
  QString text = QCoreApplication::translate(
                     "Http", "The secure connection to %1 was refused: its certificate is not "
                             "signed by a certificate authority that is trusted here.")
                     .arg(Platform::ShownHost(url));
  // Without a setting name there is nothing the user could check, so the hint is left out.
  if (!settingName.isEmpty())
    text += u' ' + QCoreApplication::translate(
                       "Http", "If the server uses certificate authorities of its own, check "
                               "the setting %1, the file of those authorities.")
                       .arg(settingName);
  return text;
}

QString otherHostCertificateText(const QUrl& url, const QSslCertificate& certificate) {
  // The names the check compares with, in the certificate's order: its alternative names
  // (the map gives the latest first) and its common name.
  QStringList names;
  const auto alternatives = certificate.subjectAlternativeNames();
  for (const QSsl::AlternativeNameEntryType type : {QSsl::DnsEntry, QSsl::IpAddressEntry}) {
    const QStringList of = alternatives.values(type);
    for (auto it = of.crbegin(); it != of.crend(); ++it) names << *it;
  }
  // The common name usually repeats an alternative name; it is added only when it is new, compared
  // without regard to case.
  for (const QString& common : certificate.subjectInfo(QSslCertificate::CommonName))
    if (!names.contains(common, Qt::CaseInsensitive)) names << common;
  const QString other = names.isEmpty() ? QCoreApplication::translate("Http", "no host name")
                                        : Platform::ReplyExcerpt(names.join(QStringLiteral(", ")));
  return QCoreApplication::translate(
             "Http", "The secure connection to %1 was refused: its certificate is for %2.")
      .arg(Platform::ShownHost(url), other);
}

// The expiry is converted to local time before its date is taken, so the day can differ from the
// certificate's: 23:30 UTC on the 1st is the 2nd in a zone two hours ahead.
QString expiredCertificateText(const QUrl& url, const QSslCertificate& certificate) {
  return QCoreApplication::translate(
             "Http", "The secure connection to %1 was refused: its certificate expired on %2.")
      .arg(Platform::ShownHost(url),
           Platform::systemShortDate(certificate.expiryDate().toLocalTime().date()));
}

// Waits in an event loop of its own, so timers, painting and queued calls of the program still run
// meanwhile and may re-enter the caller; only user input is held back. A refused address returns
// at once without a request.
Result blockingGet(const QUrl& url, const Options& options) {
  Result result;
  if (!isHttps(url)) {
    result.errorNumber = kErrorNotHttps;
    result.errorMessage = notHttpsMessage(url);
    return result;
  }
  Options whole = options;
  // A blocking call must end within the idle timeout as a whole: a timeout of 30000 and a deadline
  // of 120000 give a deadline of 30000, even while data keeps arriving.
  whole.deadlineMs = std::min(options.timeoutMs, options.deadlineMs);
  Exchange exchange;
  QEventLoop loop;
  QByteArray body;
  bool done = false;
  QObject::connect(&exchange, &Exchange::data, &loop,
                   [&body](const QByteArray& piece) { body += piece; });
  QObject::connect(&exchange, &Exchange::finished, &loop,
                   [&](bool ok, int status, qint64 number, const QString& message) {
                     done = true;
                     result.ok = ok;
                     result.status = status;
                     result.errorNumber = number;
                     result.errorMessage = message;
                     loop.quit();
                   });
  exchange.start(url, whole);
  // A quit() before exec() has no effect, so if the exchange had already finished, entering the
  // loop would wait forever.
  if (!done) loop.exec(QEventLoop::ExcludeUserInputEvents);
  // On failure the part received so far is dropped and the body stays empty.
  if (result.ok) result.body = body;
  return result;
}

Connection::Connection(QObject* parent) : QObject(parent) {}

Connection::~Connection() { Disconnect(); }

// A connection carries one request at a time: Disconnect() ends the previous one, which then sends
// no signal at all.
void Connection::Send(const QUrl& url, const Options& options) {
  Disconnect();
  mToFile = false;
  start(url, options);
}

void Connection::Post(const QUrl& url, const QByteArray& contentType, const QByteArray& body,
                      const Options& options) {
  Disconnect();
  mToFile = false;
  start(url, options, "POST", body, contentType);
}

void Connection::SendToFile(const QUrl& url, const QString& path, const Options& options) {
  startToFile(url, path, options, "GET", {}, {});
}

void Connection::PostToFile(const QUrl& url, const QByteArray& contentType, const QByteArray& body,
                            const QString& path, const Options& options) {
  startToFile(url, path, options, "POST", body, contentType);
}

// The file is opened and truncated before the address is checked or the server contacted, so a
// path that cannot be written is reported without any request.
void Connection::startToFile(const QUrl& url, const QString& path, const Options& options,
                             const QByteArray& method, const QByteArray& body,
                             const QByteArray& contentType) {
  Disconnect();
  mToFile = true;
  mFile = std::make_unique<QFile>(path);
  if (!mFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    const QString message = cannotWriteMessage(*mFile);
    mFile.reset();
    fail(kErrorCannotWriteFile, message);
    return;
  }
  start(url, options, method, body, contentType);
}

// Shared end of all requests, in memory or to a file. The caller has already called Disconnect(),
// so mExchange is free here; an open file is released when the address is refused.
void Connection::start(const QUrl& url, const Options& options, const QByteArray& method,
                       const QByteArray& body, const QByteArray& contentType) {
  if (!isHttps(url)) {
    if (mFile) mFile->close();
    mFile.reset();
    fail(kErrorNotHttps, notHttpsMessage(url));
    return;
  }
  mExchange = new Exchange(this);
  connect(mExchange, &Exchange::data, this, &Connection::onData);
  connect(mExchange, &Exchange::progress, this, [this](qint64 received, qint64 total) {
    // An unknown or zero total is passed on as -1, so receivers have one value to test before they
    // compute a share.
    emit ReceivingProgressed(received, total > 0 ? total : -1);
  });
  connect(mExchange, &Exchange::finished, this, &Connection::onFinished);
  mExchange->start(url, options, method, body, contentType);
}

void Connection::onData(const QByteArray& piece) {
  if (!mToFile) {
    mBody.append(piece);
    return;
  }
  // A short write, on a full disk for example, ends the request. The message is built first
  // because Disconnect() releases the file, and Error goes out last so that its receiver can start
  // a new request.
  if (mFile && mFile->write(piece) != piece.size()) {
    const QString message = cannotWriteMessage(*mFile);
    Disconnect();
    emit Error(kErrorCannotWriteFile, message);
  }
}

// Runs inside a signal of the exchange, which is therefore deleted later and not here. mExchange
// is cleared before anything is emitted, so a receiver may call Send() again from its slot.
void Connection::onFinished(bool ok, int status, qint64 errorNumber, const QString& message) {
  Exchange* exchange = mExchange.data();
  if (!exchange) return;
  mExchange = nullptr;
  exchange->disconnect(this);
  exchange->deleteLater();
  // The address that finally answered, which after redirects is not the one requested.
  const QUrl url = exchange->url();
  qint64 number = errorNumber;
  QString text = message;
  QString path;
  if (mFile) {
    path = mFile->fileName();
    // The last bytes may still sit in the file's buffer: a file that could not take them is no
    // file received.
    if (!mFile->flush() && ok) {
      ok = false;
      number = kErrorCannotWriteFile;
      text = cannotWriteMessage(*mFile);
    }
    mFile->close();
    mFile.reset();
  }
  if (!ok) {
    mBody.clear();
    emit Error(number, text);
    return;
  }
  if (mToFile) {
    emit FileReceived(url, status, path);
  } else {
    // The body is moved out before the signal, so a request started by the receiver begins with an
    // empty mBody and leaves this body untouched.
    const QByteArray body = std::exchange(mBody, {});
    emit PageReceived(url, status, body);
  }
}

// Ends the request silently: the signals are cut before abort(), and the new generation number
// cancels a failure that fail() has queued but not yet sent.
void Connection::Disconnect() {
  ++mGeneration;
  if (mExchange) {
    Exchange* exchange = mExchange.data();
    mExchange = nullptr;
    exchange->disconnect(this);
    exchange->abort();
    exchange->deleteLater();
  }
  if (mFile) {
    mFile->close();
    mFile.reset();
  }
  mBody.clear();
}

void Connection::fail(qint64 number, const QString& message) {
  // Always from the event loop, so a caller that shows a window right after starting the
  // request sees the failure only once that window is up.
  const quint64 generation = mGeneration;
  QMetaObject::invokeMethod(
      this,
      [this, generation, number, message] {
        // Sends the error only if no Disconnect() came in between: when a refused address is
        // followed at once by a second Send(), the generation has moved on and the first error is
        // dropped.
        if (generation == mGeneration) emit Error(number, message);
      },
      Qt::QueuedConnection);
}

}  // namespace Platform::Http
