#include "app/ServiceClients.h"

#include <QFile>
#include <QJsonDocument>
#include <QUrl>

#include "app/WebPages.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"

namespace ServiceClients {

int& TimeoutMs() {
  static int ms = Platform::Http::kDefaultTimeoutMs;
  return ms;
}

Socket::Socket(QObject* parent) : QObject(parent) {
  connect(&mConnection, &Platform::Http::Connection::PageReceived, this,
          [this](const QUrl&, int, const QByteArray& body) { onPage(body); });
  connect(&mConnection, &Platform::Http::Connection::Error, this,
          [this](qint64, const QString& message) { fail(message); });
}

QString ReplyExcerpt(const QString& text) {
  QString shown;
  for (const QChar c : text) {
    if (shown.size() == kMaxShownReplyChars) {
      // A surrogate pair is never cut in half.
      if (shown.back().isHighSurrogate()) shown.chop(1);
      return shown + QChar(0x2026);
    }
    // Line breaks and other controls would let a reply lay out the message box as it likes.
    shown += c.category() == QChar::Other_Control ? QChar(' ') : c;
  }
  return shown;
}

void Socket::ResetStatus() {
  Error = false;
  Success = false;
  ErrorMessage.clear();
  mReplyNotRead = false;
}

QString Socket::ShownError() const {
  return mReplyNotRead ? Strings::kServiceReplyNotUnderstood().arg(ErrorMessage) : ErrorMessage;
}

void Socket::Cancel() { mConnection.Disconnect(); }

void Socket::fail(const QString& message) {
  mReplyNotRead = false;
  ErrorMessage = message;
  Error = true;
}

// The status is not looked at: the service's answer is in the body, also with an error status.
bool Socket::SendRequest(const QString& basePath, const QString& operation,
                         const QJsonObject& body) {
  const QString host = Preferences::ServiceHost.trimmed();
  if (host.isEmpty()) {
    fail(Strings::kServiceHostNotSet().arg(WebPages::PreferencesFileShown()));
    return false;
  }
  const QUrl url(QStringLiteral("https://") + host + basePath + operation);
  Platform::Http::Options options;
  options.extraCaCertificates =
      Platform::Http::certificatesFromFile(Preferences::ServiceCertificateAuthorities);
  options.timeoutMs = TimeoutMs();
  options.deadlineMs = TimeoutMs();
  options.anyStatus = true;
  // Their JSON is a few lines: a bigger reply is no answer of theirs.
  options.maxBodyBytes = kMaxReplyBytes;
  mConnection.Post(url, "application/json", QJsonDocument(body).toJson(QJsonDocument::Compact),
                   options);
  return true;
}

void Socket::onPage(const QByteArray& body) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    // Callers compare the text with the service's fixed refusals, so it stays the reply's own.
    fail(ReplyExcerpt(QString::fromUtf8(body)));
    mReplyNotRead = true;
    return;
  }
  JSONReceived(document.object());
}

}  // namespace ServiceClients

namespace {

// The reply's "result", or the whole reply when it has none, cut to what a message shows.
QString resultOrReply(const QJsonObject& reply) {
  if (reply.contains(QLatin1String("result")))
    return ServiceClients::ReplyExcerpt(
        reply.value(QLatin1String("result")).toVariant().toString());
  return ServiceClients::ReplyExcerpt(
      QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
}

}  // namespace

namespace CWAttachment {

QString Client::EncodeLines(const QByteArray& bytes) {
  const QByteArray base64 = bytes.toBase64();
  QString text;
  text.reserve(base64.size() + base64.size() / 76 + 1);
  for (qsizetype i = 0; i < base64.size(); i += 76) {
    if (i > 0) text += QLatin1Char('\n');
    text += QString::fromLatin1(base64.mid(i, 76));
  }
  return text;
}

void Client::Upload(const QString& userName, const QString& password, const QString& recipient,
                    const QString& file, const QString& fileName) {
  Cancel();
  ResetStatus();
  mUpload = true;
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) {
    fail(Strings::kTheReportCouldNotBeWrittenForSending());
    return;
  }
  const QByteArray bytes = in.readAll();
  in.close();
  QJsonObject body;
  body.insert(QStringLiteral("username"), userName);
  body.insert(QStringLiteral("password"), password);
  body.insert(QStringLiteral("recipient"), recipient);
  body.insert(QStringLiteral("dataUpload"), EncodeLines(bytes));
  body.insert(QStringLiteral("lengthUpload"), qint64(bytes.size()));
  body.insert(QStringLiteral("filename"), fileName);
  SendRequest(QStringLiteral("/attachment/v2/"), QStringLiteral("upload"), body);
}

void Client::JSONReceived(const QJsonObject& reply) {
  if (!mUpload) return;
  if (reply.contains(QLatin1String("result")) &&
      resultOrReply(reply).compare(QLatin1String("Upload Success"), Qt::CaseInsensitive) == 0) {
    Success = true;
    return;
  }
  fail(resultOrReply(reply));
}

}  // namespace CWAttachment

namespace CWConnect {

void Client::Login(const QString& userName, const QString& password) {
  Cancel();
  ResetStatus();
  mLogin = true;
  QJsonObject body;
  body.insert(QStringLiteral("username"), userName);
  body.insert(QStringLiteral("password"), password);
  SendRequest(QStringLiteral("/connect/v3/"), QStringLiteral("login"), body);
}

void Client::JSONReceived(const QJsonObject& reply) {
  if (!mLogin) return;
  // A sign-in the service accepted hands over both sessions; anything else is its refusal.
  const QJsonValue cobrand = reply.value(QLatin1String("cobrandSession"));
  const QJsonValue user = reply.value(QLatin1String("userSession"));
  if (!cobrand.isString() || !user.isString()) {
    fail(resultOrReply(reply));
    return;
  }
  mCobrandSession = cobrand.toString();
  mUserSession = user.toString();
  Success = true;
}

}  // namespace CWConnect
