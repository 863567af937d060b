// The clients of the maker's service share the socket here, and the attachment e-mail's client
// is here too; the bank-connection service's client lives with its windows in online/. Each
// request is one HTTPS POST of a JSON object to ServiceHost under the service's base path; the
// outcome lands in Error, Success and ErrorMessage, which a window polls from a timer. A reply
// that is not JSON is a failure whose ErrorMessage is the reply's text (its beginning only, see
// Platform::ReplyExcerpt) and which a message shows under a fixed sentence (ShownError); a reply over
// its cap (kMaxReplyBytes unless the request allows more), a failed connection, a refused certificate or a server that says nothing
// until the deadline is a failure with the transport's message. Without a host set nothing is
// sent and the request fails at once.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <optional>

#include "platform/http/Http.h"
#include "platform/text/ReplyExcerpt.h"

namespace ServiceClients {

// The request's whole time, for the reply too: ServiceTimeoutSeconds, unless a test set a
// figure of its own here (milliseconds; 0 leaves the setting in force).
int& TimeoutMs();
int EffectiveTimeoutMs();

// A member of a reply, its name matched in any letter case (the service's own spelling varies).
std::optional<QJsonValue> Member(const QJsonObject& object, QLatin1String name);
// A reply's value as text: strings as they are, numbers in their shortest form that reads back
// the same (whole numbers without ".0"), Booleans "True" or "False", null empty. The same number
// always gives the same text, since ids are compared as text.
QString ValueText(const QJsonValue& value);
// The reply written out again, cut to what a message shows.
QString ReplyText(const QJsonObject& reply);

// The most a reply may hold: most replies are a few lines; an account list or a bank-link form
// may be longer, and a year of one account's transactions runs to megabytes.
inline constexpr qint64 kMaxReplyBytes = 64 * 1024;
inline constexpr qint64 kMaxListReplyBytes = 1024 * 1024;
inline constexpr qint64 kMaxTransactionsReplyBytes = 16 * 1024 * 1024;

// The state every client shares, and the one request it carries at a time.
class Socket : public QObject {
  Q_OBJECT

 public:
  explicit Socket(QObject* parent = nullptr);

  bool Error = false;
  bool Success = false;
  QString ErrorMessage;

  void ResetStatus();
  // What a message box shows of a failure.
  QString ShownError() const;
  // The outcome came from a reply of the service's own that read as JSON, not from the
  // transport (no host, a time-out, a dropped connection, TLS) or a reply that is no JSON.
  bool ServiceAnswered() const { return mAnswered; }
  // A request went out and neither outcome has come.
  bool IsPending() const { return mConnection.isBusy() && !Error && !Success; }
  // Drops the running request; no outcome comes from it.
  void Cancel();

 signals:
  // Error or Success has just turned true.
  void finished();

 protected:
  // POSTs the body to basePath + operation; false (with Error set) when nothing could be sent.
  bool SendRequest(const QString& basePath, const QString& operation, const QJsonObject& body,
                   qint64 maxReplyBytes = kMaxReplyBytes);
  // A reply that parsed as JSON.
  virtual void JSONReceived(const QJsonObject& reply) = 0;
  void fail(const QString& message);
  void succeed();

 private:
  void onPage(const QByteArray& body);
  Platform::Http::Connection mConnection;
  bool mReplyNotRead = false;
  bool mAnswered = false;
};

}  // namespace ServiceClients

namespace CWAttachment {

// E-mails one file through the attachment service: user name, password, recipient, the
// file's bytes in Base64 lines of 76 characters, its length and the attachment's name.
class Client : public ServiceClients::Socket {
  Q_OBJECT

 public:
  using Socket::Socket;

  // Starts the upload and returns at once. A file that cannot be read fails it at once.
  void Upload(const QString& userName, const QString& password, const QString& recipient,
              const QString& file, const QString& fileName);
  // The Base64 text of dataUpload.
  static QString EncodeLines(const QByteArray& bytes);

 protected:
  void JSONReceived(const QJsonObject& reply) override;

 private:
  bool mUpload = false;
};

}  // namespace CWAttachment
