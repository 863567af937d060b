// The GET over a TLS socket: the request, the reply's head read up to its limit, the body by
// its length, in chunks or up to the close, redirects within the rules, and the two timers.
#include "platform/http/Exchange.h"

#include <QNetworkReply>
#include <QSslConfiguration>
#include <algorithm>

#include "platform/text/ReplyExcerpt.h"

namespace Platform::Http {

namespace {

// What the socket holds at most before the reader takes it.
constexpr qint64 kReadBuffer = qint64(1) << 20;
// The count runs over one whole request: the tenth redirect is still followed, the eleventh ends
// it.
constexpr int kMaxRedirects = 10;
// A chunk's size line is a few hex digits and perhaps an extension.
constexpr qsizetype kMaxChunkLine = 1024;
// Leading zeros count as digits too, so a size written with sixteen characters is refused even
// when its value is small.
constexpr qsizetype kMaxChunkSizeDigits = 15;

// Picks the largest unit that divides the limit evenly, so the message never rounds: 2097152 gives
// "2 MiB", 1572864 gives "1536 KiB" and 1500 gives "1500 bytes".
QString limitText(qint64 limit) {
  if (limit >= (qint64(1) << 20) && limit % (qint64(1) << 20) == 0)
    return QStringLiteral("%1 MiB").arg(limit >> 20);
  if (limit >= 1024 && limit % 1024 == 0) return QStringLiteral("%1 KiB").arg(limit >> 10);
  return QStringLiteral("%1 bytes").arg(limit);
}

// Other 3xx statuses, such as 304, are not followed; parseHead() treats them like any status
// outside 200 to 299.
bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

QString tooLargeMessage(qint64 limit) {
  return QStringLiteral("The server sent more than the %1 allowed; the request was stopped.")
      .arg(limitText(limit));
}

QString headerTooLargeMessage(qint64 limit) {
  return QStringLiteral(
             "The server sent a reply header larger than the %1 allowed; the request was "
             "stopped.")
      .arg(limitText(limit));
}

// The idle timer is restarted whenever data arrives, the deadline runs once from start() across
// all redirects. Both end in fail() with the same number and text, so a receiver cannot tell them
// apart.
Exchange::Exchange(QObject* parent) : QObject(parent) {
  mIdle.setSingleShot(true);
  mDeadline.setSingleShot(true);
  connect(&mIdle, &QTimer::timeout, this,
          [this] { fail(kErrorTimedOut, QStringLiteral("The request timed out.")); });
  connect(&mDeadline, &QTimer::timeout, this,
          [this] { fail(kErrorTimedOut, QStringLiteral("The request timed out.")); });
}

Exchange::~Exchange() { abort(); }

// Sets what belongs to the whole request; connectTo() resets what belongs to one reply. The
// deadline starts here and not there, so a chain of redirects cannot extend it. A limit of zero or
// less becomes 1 ms: it does not mean "no limit".
void Exchange::start(const QUrl& url, const Options& options, const QByteArray& method,
                     const QByteArray& body, const QByteArray& contentType) {
  mOptions = options;
  mMethod = method;
  mRequestBody = body;
  mContentType = contentType;
  mRedirects = 0;
  mEnded = false;
  mDeadline.start(std::max(options.deadlineMs, 1));
  connectTo(url);
}

namespace {

// The certificate chain ends in no authority that is trusted here.
bool signerUnknown(QSslError::SslError error) {
  switch (error) {
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::CertificateUntrusted:
    case QSslError::InvalidCaCertificate:
      return true;
    // An expired certificate or one for another host lands here, because the sslErrors handler has
    // a text of its own for each.
    default:
      return false;
  }
}

}  // namespace

// Unlike fail(), this emits no finished(). Setting mEnded also stops an onReadyRead() loop that is
// still running when a slot of data() calls this.
void Exchange::abort() {
  mEnded = true;
  mIdle.stop();
  mDeadline.stop();
  closeSocket();
}

// The order matters: abort() on a socket can emit disconnected at once, which would lead back into
// onDisconnected(), so the pointer is cleared and the signals cut first. The socket is deleted
// later because this often runs inside one of its own signals.
void Exchange::closeSocket() {
  if (!mSocket) return;
  QSslSocket* socket = mSocket.data();
  mSocket = nullptr;
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
}

// Opens a fresh connection for the first address and for each redirect. Everything about the
// previous reply is cleared, including its header count, so each reply has the full header
// allowance; options, method, redirect count and deadline stay.
void Exchange::connectTo(const QUrl& url) {
  closeSocket();
  mUrl = url;
  mBuffer.clear();
  mSslErrors.clear();
  mState = State::Head;
  mStatus = 0;
  mReason.clear();
  mLocation.clear();
  mLength = -1;
  mChunkLeft = 0;
  mReceived = 0;
  mHeadBytes = 0;

  auto* socket = new QSslSocket(this);
  mSocket = socket;
  // The extra authorities are added to the default ones and do not replace them.
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  if (!mOptions.extraCaCertificates.isEmpty()) tls.addCaCertificates(mOptions.extraCaCertificates);
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  socket->setSslConfiguration(tls);
  socket->setReadBufferSize(kReadBuffer);
  // The request is written only once the handshake has succeeded, so neither the address path nor
  // a body leaves before the certificate has been checked.
  connect(socket, &QSslSocket::encrypted, this, [this, socket] {
    QByteArray target =
        mUrl.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    // An address without a path still needs one in the request line: a bare query "?x=1" is sent
    // as "/?x=1".
    if (target.isEmpty() || !target.startsWith('/')) target.prepend('/');
    QByteArray host = mUrl.host(QUrl::FullyEncoded).toUtf8();
    // QUrl gives an IPv6 host without brackets, and the Host header needs them to set the port
    // apart: 2001:db8::1 on port 8443 becomes [2001:db8::1]:8443.
    if (host.contains(':')) host = '[' + host + ']';
    if (mUrl.port(443) != 443) host += ':' + QByteArray::number(mUrl.port(443));
    // The body is passed on as received, with no decompression, hence "identity". "Connection:
    // close" makes the server close after its reply, which is what ends a body without a length or
    // chunks.
    QByteArray head = mMethod + ' ' + target + " HTTP/1.1\r\nHost: " + host +
                      "\r\nUser-Agent: Coinwick 2025\r\nAccept: */*\r\n"
                      "Accept-Encoding: identity\r\nConnection: close\r\n";
    // The length is sent even for an empty body, as "Content-Length: 0", so the server does not
    // wait for more.
    if (mMethod != "GET") {
      if (!mContentType.isEmpty()) head += "Content-Type: " + mContentType + "\r\n";
      head += "Content-Length: " + QByteArray::number(mRequestBody.size()) + "\r\n";
    }
    socket->write(head + "\r\n");
    if (mMethod != "GET") socket->write(mRequestBody);
  });
  // Only prepares the text. Nothing here tells the socket to ignore the errors, so the handshake
  // fails and onSocketError() reports mSslErrors. The first matching case wins: a self-signed
  // certificate for another host is reported as untrusted.
  connect(socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
    QStringList texts;
    bool untrusted = false;
    // These point into the list passed by the signal and hold only until this handler returns.
    const QSslError* otherHost = nullptr;
    const QSslError* expired = nullptr;
    for (const QSslError& e : errors) {
      texts << e.errorString();
      untrusted = untrusted || signerUnknown(e.error());
      if (e.error() == QSslError::HostNameMismatch) otherHost = &e;
      if (e.error() == QSslError::CertificateExpired && !expired) expired = &e;
    }
    // The TLS layer's words name neither the host nor what to change: a chain that no trusted
    // authority signed is said so, with the setting that adds authorities; a certificate for
    // another host or out of date says which and until when.
    if (untrusted)
      mSslErrors = untrustedCertificateText(mUrl, mOptions.caSettingName);
    else if (otherHost)
      mSslErrors = otherHostCertificateText(mUrl, otherHost->certificate());
    else if (expired)
      mSslErrors = expiredCertificateText(mUrl, expired->certificate());
    else
      mSslErrors = texts.join(QStringLiteral("; "));
  });
  connect(socket, &QSslSocket::readyRead, this, &Exchange::onReadyRead);
  connect(socket, &QSslSocket::disconnected, this, &Exchange::onDisconnected);
  connect(socket, &QSslSocket::errorOccurred, this, &Exchange::onSocketError);
  // Started before connecting, so the name lookup, the connection and the handshake together must
  // fit in one idle period; only onReadyRead() restarts it.
  mIdle.start(std::max(mOptions.timeoutMs, 1));
  socket->connectToHostEncrypted(url.host(), quint16(url.port(443)));
}

// Translates socket errors to QNetworkReply numbers, so receivers see one set of numbers for
// network failures. Errors without a match keep UnknownNetworkError.
void Exchange::onSocketError() {
  if (mEnded || !mSocket) return;
  const auto error = mSocket->error();
  // The end of a body that runs to the close, or a reply cut short: the close tells which.
  if (error == QAbstractSocket::RemoteHostClosedError) {
    onDisconnected();
    return;
  }
  qint64 number = QNetworkReply::UnknownNetworkError;
  switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
      number = QNetworkReply::ConnectionRefusedError;
      break;
    case QAbstractSocket::HostNotFoundError:
      number = QNetworkReply::HostNotFoundError;
      break;
    case QAbstractSocket::SocketTimeoutError:
      number = QNetworkReply::TimeoutError;
      break;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
      number = QNetworkReply::SslHandshakeFailedError;
      break;
    default:
      break;
  }
  // The text is taken before fail() runs, since fail() closes the socket and clears mSocket. The
  // prepared certificate text takes precedence over the socket's own words.
  fail(number, mSslErrors.isEmpty() ? mSocket->errorString() : mSslErrors);
}

void Exchange::onDisconnected() {
  if (mEnded || !mSocket) return;
  onReadyRead();  // what arrived before the close
  if (mEnded) return;
  // Only a body with neither length nor chunks may end by the close. With 100 bytes announced and
  // 60 received, the same close is a failure.
  if (mState == State::Body && mLength < 0) {
    bodyComplete();
    return;
  }
  fail(QNetworkReply::RemoteHostClosedError,
       mState == State::Head
           ? QStringLiteral("The server closed the connection without a complete reply.")
           : QStringLiteral("The server closed the connection before the reply was complete."));
}

// Runs the reply through its states. Each pass either consumes bytes of mBuffer and goes on, or
// returns to wait for more, with what is left kept for the next call. A slot, a failure or a
// completed body may end the exchange in the middle, so the loop checks mEnded and mSocket on
// every pass.
void Exchange::onReadyRead() {
  if (mEnded || !mSocket) return;
  mIdle.start(std::max(mOptions.timeoutMs, 1));
  mBuffer += mSocket->readAll();
  while (!mEnded && mSocket) {
    switch (mState) {
      case State::Head: {
        const qsizetype end = mBuffer.indexOf("\r\n\r\n");
        // While the blank line is missing, everything buffered counts as header, so an endless
        // header line is stopped at the limit. mHeadBytes holds the interim heads already read,
        // which share the same allowance.
        const qint64 size = end < 0 ? mBuffer.size() : end + 4;
        if (mHeadBytes + size > mOptions.maxHeaderBytes) {
          fail(kErrorHeaderTooLarge, headerTooLargeMessage(mOptions.maxHeaderBytes));
          return;
        }
        if (end < 0) return;
        // False means that the exchange has ended or that connectTo() has moved on to another
        // address; this loop must then not go on with the new connection's state.
        if (!parseHead(end)) return;
        break;
      }
      case State::Body: {
        if (mBuffer.isEmpty()) return;
        // Never takes more than the announced length: with mLength 10, 8 bytes received and 5 in
        // the buffer, it takes 2 and the other 3 are not delivered.
        const qint64 take =
            mLength < 0 ? mBuffer.size() : std::min<qint64>(mBuffer.size(), mLength - mReceived);
        deliver(mBuffer.left(take));
        mBuffer.remove(0, take);
        if (!mEnded && mLength >= 0 && mReceived == mLength) bodyComplete();
        if (mLength < 0) return;
        break;
      }
      case State::Chunk: {
        const qsizetype end = mBuffer.indexOf("\r\n");
        if (end < 0) {
          if (mBuffer.size() > kMaxChunkLine)
            fail(QNetworkReply::ProtocolFailure, QStringLiteral("The reply is damaged."));
          return;
        }
        // Fifteen hex digits stay below the type's end, so no size line can overflow it.
        const QByteArray digits = mBuffer.left(end).split(';').first().trimmed();
        bool ok = false;
        // An extension after ";" is dropped, so "1a;name=x" reads as 26. An empty line or one with
        // too many digits leaves ok false and is refused.
        const qint64 size = digits.size() <= kMaxChunkSizeDigits ? digits.toLongLong(&ok, 16) : -1;
        if (!ok || size < 0) {
          fail(QNetworkReply::ProtocolFailure, QStringLiteral("The reply is damaged."));
          return;
        }
        mBuffer.remove(0, end + 2);
        if (size == 0) {
          mState = State::Trailer;
          break;
        }
        // Refused on the size line, before any of the chunk's data is taken: with a limit of 100
        // and 90 received, a chunk of 11 ends the request.
        if (size > mOptions.maxBodyBytes - mReceived) {
          fail(kErrorTooLarge, tooLargeMessage(mOptions.maxBodyBytes));
          return;
        }
        mChunkLeft = size;
        mState = State::ChunkData;
        break;
      }
      // Data goes on as it arrives, without waiting for the whole chunk, so a large chunk is not
      // collected in memory here.
      case State::ChunkData: {
        if (mBuffer.isEmpty()) return;
        const qint64 take = std::min<qint64>(mBuffer.size(), mChunkLeft);
        deliver(mBuffer.left(take));
        mBuffer.remove(0, take);
        mChunkLeft -= take;
        if (mChunkLeft == 0) mState = State::ChunkEnd;
        break;
      }
      case State::ChunkEnd:
        if (mBuffer.size() < 2) return;
        if (!mBuffer.startsWith("\r\n")) {
          fail(QNetworkReply::ProtocolFailure, QStringLiteral("The reply is damaged."));
          return;
        }
        mBuffer.remove(0, 2);
        mState = State::Chunk;
        break;
      // Trailer lines are read and dropped, but count toward the header limit together with the
      // head. The empty line, where end is 0, completes the body.
      case State::Trailer: {
        const qsizetype end = mBuffer.indexOf("\r\n");
        if (mHeadBytes + (end < 0 ? mBuffer.size() : end + 2) > mOptions.maxHeaderBytes) {
          fail(kErrorHeaderTooLarge, headerTooLargeMessage(mOptions.maxHeaderBytes));
          return;
        }
        if (end < 0) return;
        mHeadBytes += end + 2;
        mBuffer.remove(0, end + 2);
        if (end == 0) bodyComplete();
        break;
      }
      case State::Done:
        return;
    }
  }
}

// Takes the head, whose blank line starts at end, out of mBuffer. True means the loop goes on:
// with the next head after an interim answer, or with the body. Splitting at "\n" leaves a "\r" on
// the lines, which trimmed() removes.
bool Exchange::parseHead(qsizetype end) {
  const QList<QByteArray> lines = mBuffer.left(end).split('\n');
  mHeadBytes += end + 4;
  mBuffer.remove(0, end + 4);
  const QByteArray statusLine = lines.value(0).trimmed();
  // "HTTP/1.1 404 Not Found" gives the status from the second part. The reason is cut from the
  // line itself, after the first space from position 9 on, so that it keeps its inner spaces; a
  // status line without a reason is accepted.
  const QList<QByteArray> parts = statusLine.split(' ');
  bool ok = false;
  const int status = parts.size() >= 2 ? parts[1].toInt(&ok) : 0;
  if (!statusLine.startsWith("HTTP/1.") || !ok || status < 100 || status > 999) {
    fail(QNetworkReply::ProtocolFailure, QStringLiteral("The server sent no HTTP reply."));
    return false;
  }
  // An interim answer: the real one follows.
  if (status < 200) return true;
  mStatus = status;
  // The reason phrase is the server's own text, up to the whole head: a message quotes it.
  mReason =
      parts.size() < 3
          ? QString()
          : Platform::ReplyExcerpt(
                QString::fromLatin1(statusLine.mid(statusLine.indexOf(' ', 9) + 1)).trimmed());
  bool chunked = false;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) continue;
    const QByteArray name = line.left(colon).trimmed().toLower();
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (name == "content-length") {
      bool known = false;
      const qint64 length = value.toLongLong(&known);
      if (!known || length < 0) {
        fail(QNetworkReply::ProtocolFailure, QStringLiteral("The reply is damaged."));
        return false;
      }
      mLength = length;
    } else if (name == "transfer-encoding") {
      chunked = value.toLower().contains("chunked");
    } else if (name == "location") {
      mLocation = value;
    }
  }
  // Chunks override an announced length: the total is then unknown, and the limit is kept by the
  // chunk sizes and deliver().
  if (chunked) mLength = -1;

  // A redirect status without a location is not followed; it is handled below like any other
  // status.
  if (isRedirect(status) && !mLocation.isEmpty()) {
    // A relative location such as "/b" keeps the current host and port.
    const QUrl target = mUrl.resolved(QUrl::fromEncoded(mLocation));
    if (++mRedirects > kMaxRedirects) {
      fail(QNetworkReply::TooManyRedirectsError,
           QStringLiteral("The server redirected too often."));
      return false;
    }
    const bool https = target.isValid() &&
                       target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
                       !target.host().isEmpty();
    // A missing port counts as 443, so adding ":443" to an address does not make it another
    // origin.
    const bool sameOrigin = https && target.host().compare(mUrl.host(), Qt::CaseInsensitive) == 0 &&
                            target.port(443) == mUrl.port(443);
    // A request with a body is never repeated at another address, whatever the options say.
    if (!https || (mOptions.sameOriginRedirectsOnly && !sameOrigin) || mMethod != "GET") {
      fail(QNetworkReply::InsecureRedirectError,
           QStringLiteral("The server redirected the request to another address: %1")
               .arg(Platform::ReplyExcerpt(target.toDisplayString(QUrl::RemoveUserInfo))));
      return false;
    }
    connectTo(target);
    return false;
  }
  // The HTTP status doubles as the error number, so a 404 is reported as error 404. With anyStatus
  // set, the body of such a reply is delivered like that of a success.
  if ((status < 200 || status > 299) && !mOptions.anyStatus) {
    fail(status,
         mReason.isEmpty()
             ? QStringLiteral("The server answered with status %1.").arg(status)
             : QStringLiteral("The server answered with status %1 (%2).").arg(status).arg(mReason));
    return false;
  }
  if (mLength > mOptions.maxBodyBytes) {
    fail(kErrorTooLarge, tooLargeMessage(mOptions.maxBodyBytes));
    return false;
  }
  emit progress(0, mLength);
  // A 204 reply has no body by definition, so it completes here and does not wait for the server
  // to close.
  if (status == 204 || mLength == 0) {
    bodyComplete();
    return false;
  }
  mState = chunked ? State::Chunk : State::Body;
  return true;
}

// The limit is checked before the piece goes out, so receivers never get more than maxBodyBytes:
// with a limit of 100 and 90 received, a piece of 20 fails and none of it is delivered.
void Exchange::deliver(const QByteArray& piece) {
  if (piece.isEmpty()) return;
  if (mReceived + piece.size() > mOptions.maxBodyBytes) {
    fail(kErrorTooLarge, tooLargeMessage(mOptions.maxBodyBytes));
    return;
  }
  mReceived += piece.size();
  const QPointer<Exchange> self(this);
  emit data(piece);
  // A slot of data() may have stopped the exchange, as Connection does when its file cannot be
  // written; no progress may follow then.
  if (!self || mEnded) return;
  emit progress(mReceived, mLength);
}

// All state is settled before finished() goes out, because its receiver may act on this object at
// once.
void Exchange::bodyComplete() {
  if (mEnded) return;
  mState = State::Done;
  mEnded = true;
  mIdle.stop();
  mDeadline.stop();
  closeSocket();
  emit finished(true, mStatus, 0, QString());
}

// Only the first end counts; later calls do nothing. The status is 0 when no final head was read,
// and a refused redirect carries its own 3xx status.
void Exchange::fail(qint64 number, const QString& message) {
  if (mEnded) return;
  mEnded = true;
  mIdle.stop();
  mDeadline.stop();
  closeSocket();
  emit finished(false, mStatus, number, message);
}

}  // namespace Platform::Http
