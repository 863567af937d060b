/*
 * Sends one JSON object per request over HTTPS and turns what comes back into a success or a
 * failure with its text. SendRequest hands the body to the connection, whose two signals lead
 * either to fail or to onPage; onPage parses the reply and passes an object on to the subclass's
 * JSONReceived, which decides between succeed and fail. The status fields are shared by all these
 * steps and are not cleared by them, so a new request begins with Cancel and ResetStatus, as
 * Upload does.
 */
#include "app/ServiceClients.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonArray>
#include <QLocale>
#include <QUrl>
#include <cmath>

#include "app/WebPages.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "ui/DateTexts.h"

namespace ServiceClients {

int& TimeoutMs() {
  static int ms = 0;
  return ms;
}

int EffectiveTimeoutMs() {
  if (TimeoutMs() > 0) return TimeoutMs();
  // The range is checked before the conversion to int: the largest accepted setting, 3600, gives
  // 3600000 milliseconds, which fits.
  const qint64 seconds = Preferences::ServiceTimeoutSeconds;
  // A setting of nothing or nonsense keeps the usual minute rather than never ending.
  if (seconds <= 0 || seconds > 3600) return Platform::Http::kDefaultTimeoutMs;
  return int(seconds * 1000);
}

std::optional<QJsonValue> Member(const QJsonObject& object, QLatin1String name) {
  std::optional<QJsonValue> found;
  // The loop runs to the end, so of several spellings the last one in the object's key order wins:
  // with both "Result" and "result", the latter. A member that is null is still found; only an
  // absent one gives nullopt.
  for (auto it = object.begin(); it != object.end(); ++it)
    if (it.key().compare(name, Qt::CaseInsensitive) == 0) found = it.value();
  return found;
}

QString ValueText(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::String:
      return value.toString();
    case QJsonValue::Double: {
      const double d = value.toDouble();
      // Whole numbers an id can be are written as integers; the rest in the shortest decimal
      // that reads back as the same double.
      if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9007199254740992.0)
        return QString::number(qint64(d));
      return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
      return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QJsonValue::Object:
      return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
      return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    default:
      // Null and undefined both end here, so the text alone does not tell a null from an empty
      // string.
      return QString();
  }
}

QString ReplyText(const QJsonObject& reply) {
  return Platform::ReplyExcerpt(QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
}

Socket::Socket(QObject* parent) : QObject(parent) {
  connect(&mConnection, &Platform::Http::Connection::PageReceived, this,
          [this](const QUrl&, int, const QByteArray& body) { onPage(body); });
  connect(&mConnection, &Platform::Http::Connection::Error, this,
          [this](qint64, const QString& message) { fail(message); });
}

void Socket::ResetStatus() {
  Error = false;
  Success = false;
  ErrorMessage.clear();
  mReplyNotRead = false;
  mAnswered = false;
}

QString Socket::ShownError() const {
  return mReplyNotRead ? Strings::kServiceReplyNotUnderstood().arg(ErrorMessage) : ErrorMessage;
}

void Socket::Cancel() { mConnection.Disconnect(); }

void Socket::fail(const QString& message) {
  // Cleared so that ShownError gives this message as it stands, without the sentence for
  // unreadable replies. mAnswered is left alone: a refusal reported from JSONReceived still counts
  // as the service's answer.
  mReplyNotRead = false;
  ErrorMessage = message;
  Error = true;
  emit finished();
}

void Socket::succeed() {
  Success = true;
  // The signal comes last, so a slot connected directly already reads the final state.
  emit finished();
}

// The status is not looked at: the service's answer is in the body, also with an error status.
bool Socket::SendRequest(const QString& basePath, const QString& operation,
                         const QJsonObject& body, qint64 maxReplyBytes) {
  const QString host = Preferences::ServiceHost.trimmed();
  if (host.isEmpty()) {
    // fail emits finished before this call returns, so a directly connected slot runs inside
    // SendRequest.
    fail(Strings::kServiceHostNotSet().arg(WebPages::PreferencesFileShown()));
    return false;
  }
  // The parts are joined with nothing between them, so basePath has to bring both of its slashes,
  // as "/attachment/v2/" does before "upload".
  const QUrl url(QStringLiteral("https://") + host + basePath + operation);
  Platform::Http::Options options;
  Platform::Http::trustSetting(options, QStringLiteral("ServiceCertificateAuthorities"),
                               Preferences::ServiceCertificateAuthorities);
  options.timeoutMs = EffectiveTimeoutMs();
  options.deadlineMs = EffectiveTimeoutMs();
  options.anyStatus = true;
  // A reply bigger than the request's kind may hold is no answer of theirs.
  options.maxBodyBytes = maxReplyBytes;
  mConnection.Post(url, "application/json", QJsonDocument(body).toJson(QJsonDocument::Compact),
                   options);
  return true;
}

void Socket::onPage(const QByteArray& body) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  // Valid JSON is not enough: a reply such as [1] parses but is no object, and fails here too.
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    // Callers compare the text with the service's fixed refusals, so it stays the reply's own.
    mReplyNotRead = true;
    // The outcome is set by hand because fail() would clear mReplyNotRead again.
    ErrorMessage = Platform::ReplyExcerpt(QString::fromUtf8(body));
    Error = true;
    emit finished();
    return;
  }
  // Set before the handler runs, since the handler may emit finished and a slot may then ask
  // ServiceAnswered.
  mAnswered = true;
  JSONReceived(document.object());
}

}  // namespace ServiceClients

namespace {

// The reply's "result", or the whole reply when it has none, cut to what a message shows.
QString resultOrReply(const QJsonObject& reply) {
  if (const auto result = ServiceClients::Member(reply, QLatin1String("result")))
    return Platform::ReplyExcerpt(ServiceClients::ValueText(*result));
  return ServiceClients::ReplyText(reply);
}

}  // namespace

namespace CWAttachment {

// Breaks stand only between lines, never after the last. 57 bytes make exactly 76 characters and
// no break; 58 bytes make 80, so a line of 76, a break and a line of 4. No bytes give an empty
// text.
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
  // The running request is dropped before the flags are cleared, so the state that follows belongs
  // to this upload alone.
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
  // The length counts the file's own bytes, not the longer Base64 text: 58 for a file of 58 bytes,
  // though dataUpload then holds 81 characters.
  body.insert(QStringLiteral("lengthUpload"), qint64(bytes.size()));
  body.insert(QStringLiteral("filename"), fileName);
  SendRequest(QStringLiteral("/attachment/v2/"), QStringLiteral("upload"), body);
}

void Client::JSONReceived(const QJsonObject& reply) {
  if (!mUpload) return;
  // Success needs a result member with exactly this text, in any letter case. Every other reply,
  // one without a result included, becomes a failure that carries the result or the whole reply as
  // its message.
  if (ServiceClients::Member(reply, QLatin1String("result")) &&
      resultOrReply(reply).compare(QLatin1String("Upload Success"), Qt::CaseInsensitive) == 0) {
    succeed();
    return;
  }
  fail(resultOrReply(reply));
}

}  // namespace CWAttachment
