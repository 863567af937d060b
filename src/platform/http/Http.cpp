// The HTTPS layer over QNetworkAccessManager: request set-up with the extra certificate
// authorities, outcome of a reply, the blocking GET and the asynchronous connection.
#include "platform/http/Http.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <algorithm>

namespace Platform::Http {

namespace {

// What the network layer holds at most before the reader takes it.
constexpr qint64 kReadBuffer = qint64(1) << 20;

bool isHttps(const QUrl& url) {
  return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
         !url.host().isEmpty();
}

QNetworkRequest makeRequest(const QUrl& url, const Options& options) {
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       options.sameOriginRedirectsOnly ? QNetworkRequest::SameOriginRedirectPolicy
                                                       : QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(options.timeoutMs);
  if (!options.extraCaCertificates.isEmpty()) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(options.extraCaCertificates);
    request.setSslConfiguration(tls);
  }
  return request;
}

QString notHttpsMessage(const QUrl& url) {
  return QStringLiteral("Only secure (https) addresses can be requested: %1")
      .arg(url.toDisplayString(QUrl::RemoveUserInfo));
}

QString timedOutMessage() { return QStringLiteral("The request timed out."); }

QString tooLargeMessage(qint64 limit) {
  return QStringLiteral("The server sent more than the %1 allowed; the request was stopped.")
      .arg(limit >= (qint64(1) << 20) ? QStringLiteral("%1 MiB").arg(limit >> 20)
                                      : QStringLiteral("%1 bytes").arg(limit));
}

// True when the reply announces a body larger than the limit.
bool announcesTooMuch(QNetworkReply* reply, qint64 limit) {
  bool known = false;
  const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
  return known && length > limit;
}

QString cannotWriteMessage(const QFile& file) {
  return QStringLiteral("The file %1 cannot be written: %2")
      .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
}

// The status of a finished reply, or the failure it stands for.
struct Outcome {
  int status = 0;
  bool ok = false;
  qint64 number = 0;
  QString message;
};

Outcome evaluate(QNetworkReply* reply, bool timedOut) {
  Outcome o;
  o.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (timedOut) {
    o.number = kErrorTimedOut;
    o.message = timedOutMessage();
  } else if (o.status != 0 && (o.status < 200 || o.status > 299)) {
    const QString reason =
        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
    o.number = o.status;
    o.message =
        reason.isEmpty()
            ? QStringLiteral("The server answered with status %1.").arg(o.status)
            : QStringLiteral("The server answered with status %1 (%2).").arg(o.status).arg(reason);
  } else if (reply->error() != QNetworkReply::NoError) {
    o.number = reply->error();
    o.message =
        reply->error() == QNetworkReply::TimeoutError ? timedOutMessage() : reply->errorString();
  } else if (o.status == 0) {
    o.number = QNetworkReply::ProtocolFailure;
    o.message = QStringLiteral("The server sent no HTTP reply.");
  } else {
    o.ok = true;
  }
  return o;
}

}  // namespace

QList<QSslCertificate> certificatesFromFile(const QString& path) {
  if (path.isEmpty()) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QSslCertificate::fromData(file.readAll(), QSsl::Pem);
}

Result blockingGet(const QUrl& url, const Options& options) {
  Result result;
  if (!isHttps(url)) {
    result.errorNumber = kErrorNotHttps;
    result.errorMessage = notHttpsMessage(url);
    return result;
  }
  QNetworkAccessManager manager;
  QNetworkReply* reply = manager.get(makeRequest(url, options));
  reply->setReadBufferSize(kReadBuffer);
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  bool timedOut = false;
  bool tooLarge = false;
  QByteArray body;
  QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
    timedOut = true;
    reply->abort();
  });
  // The body is taken as it comes, so no more than the limit is ever held.
  const auto take = [&] {
    if (tooLarge) return;
    body += reply->read(options.maxBodyBytes + 1 - body.size());
    if (body.size() > options.maxBodyBytes || announcesTooMuch(reply, options.maxBodyBytes)) {
      tooLarge = true;
      body.clear();
      reply->abort();
    }
  };
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, take);
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  deadline.start(std::min(options.timeoutMs, options.deadlineMs));
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  deadline.stop();
  if (!tooLarge && !timedOut) take();

  Outcome o = evaluate(reply, timedOut);
  if (tooLarge) o = {o.status, false, kErrorTooLarge, tooLargeMessage(options.maxBodyBytes)};
  result.ok = o.ok;
  result.status = o.status;
  result.errorNumber = o.number;
  result.errorMessage = o.message;
  if (o.ok) result.body = body;
  reply->deleteLater();
  return result;
}

Connection::Connection(QObject* parent)
    : QObject(parent), mManager(new QNetworkAccessManager(this)), mDeadline(new QTimer(this)) {
  mDeadline->setSingleShot(true);
  connect(mDeadline, &QTimer::timeout, this, [this] { stop(kErrorTimedOut, timedOutMessage()); });
}

Connection::~Connection() { Disconnect(); }

void Connection::Send(const QUrl& url, const Options& options) {
  Disconnect();
  mToFile = false;
  start(url, options);
}

void Connection::SendToFile(const QUrl& url, const QString& path, const Options& options) {
  Disconnect();
  mToFile = true;
  mFile = std::make_unique<QFile>(path);
  if (!mFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    const QString message = cannotWriteMessage(*mFile);
    mFile.reset();
    fail(kErrorCannotWriteFile, message);
    return;
  }
  start(url, options);
}

void Connection::start(const QUrl& url, const Options& options) {
  if (!isHttps(url)) {
    if (mFile) mFile->close();
    mFile.reset();
    fail(kErrorNotHttps, notHttpsMessage(url));
    return;
  }
  mReceived = 0;
  mMaxBody = options.maxBodyBytes;
  mReply = mManager->get(makeRequest(url, options));
  mReply->setReadBufferSize(kReadBuffer);
  mDeadline->start(options.deadlineMs);
  connect(mReply, &QNetworkReply::metaDataChanged, this, [this] {
    if (mReply && announcesTooMuch(mReply, mMaxBody))
      stop(kErrorTooLarge, tooLargeMessage(mMaxBody));
  });
  connect(mReply, &QNetworkReply::readyRead, this, &Connection::onReadyRead);
  connect(mReply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
    emit ReceivingProgressed(received, total > 0 ? total : -1);
  });
  connect(mReply, &QNetworkReply::finished, this, &Connection::onFinished);
}

void Connection::onReadyRead() {
  if (!mReply) return;
  const QByteArray chunk = mReply->read(mMaxBody + 1 - mReceived);
  mReceived += chunk.size();
  if (mReceived > mMaxBody) {
    stop(kErrorTooLarge, tooLargeMessage(mMaxBody));
    return;
  }
  if (!mToFile) {
    mBody.append(chunk);
    return;
  }
  if (mFile && mFile->write(chunk) != chunk.size())
    stop(kErrorCannotWriteFile, cannotWriteMessage(*mFile));
}

void Connection::stop(qint64 number, const QString& message) {
  if (!mReply) return;
  Disconnect();
  emit Error(number, message);
}

void Connection::onFinished() {
  QNetworkReply* reply = mReply.data();
  if (!reply) return;
  onReadyRead();
  if (!mReply) return;  // writing failed or a limit was passed, and it was reported
  // Bytes the reader may still hold back past the limit.
  if (mReply->bytesAvailable() > 0) {
    stop(kErrorTooLarge, tooLargeMessage(mMaxBody));
    return;
  }
  mDeadline->stop();
  mReply = nullptr;
  reply->deleteLater();
  Outcome o = evaluate(reply, false);
  QString path;
  if (mFile) {
    path = mFile->fileName();
    // The last bytes may still sit in the file's buffer: a file that could not take them is no
    // file received.
    if (!mFile->flush() && o.ok) {
      o.ok = false;
      o.number = kErrorCannotWriteFile;
      o.message = cannotWriteMessage(*mFile);
    }
    mFile->close();
    mFile.reset();
  }
  if (!o.ok) {
    mBody.clear();
    emit Error(o.number, o.message);
    return;
  }
  if (mToFile) {
    emit FileReceived(reply->url(), o.status, path);
  } else {
    const QByteArray body = std::exchange(mBody, {});
    emit PageReceived(reply->url(), o.status, body);
  }
}

void Connection::Disconnect() {
  ++mGeneration;
  mDeadline->stop();
  if (mReply) {
    QNetworkReply* reply = mReply.data();
    mReply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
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
        if (generation == mGeneration) emit Error(number, message);
      },
      Qt::QueuedConnection);
}

}  // namespace Platform::Http
