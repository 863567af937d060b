// The clients of the maker's service: the account sign-in and the attachment e-mail. Each
// request is one HTTPS POST of a JSON object to ServiceHost under the service's base path; the
// outcome lands in Error, Success and ErrorMessage, which a window polls from a timer. A reply
// that is not JSON is a failure whose ErrorMessage is the reply's text (its beginning only, see
// ReplyExcerpt) and which a message shows under a fixed sentence (ShownError); a reply over
// kMaxReplyBytes, a failed connection, a refused certificate or a server that says nothing
// until the deadline is a failure with the transport's message. Without a host set nothing is
// sent and the request fails at once.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include "platform/http/Http.h"

namespace ServiceClients {

// The request's whole time, for the reply too (a second's figure in tests).
int& TimeoutMs();

// The most a reply may hold, and the most of a reply's own text a message quotes.
inline constexpr qint64 kMaxReplyBytes = 64 * 1024;
inline constexpr qsizetype kMaxShownReplyChars = 200;
// The reply's text as a message quotes it: its first kMaxShownReplyChars characters (and "…"
// when there was more), control characters as blanks.
QString ReplyExcerpt(const QString& text);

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
  // A request went out and neither outcome has come.
  bool IsPending() const { return mConnection.isBusy() && !Error && !Success; }
  // Drops the running request; no outcome comes from it.
  void Cancel();

 protected:
  // POSTs the body to basePath + operation; false (with Error set) when nothing could be sent.
  bool SendRequest(const QString& basePath, const QString& operation, const QJsonObject& body);
  // A reply that parsed as JSON.
  virtual void JSONReceived(const QJsonObject& reply) = 0;
  void fail(const QString& message);

 private:
  void onPage(const QByteArray& body);
  Platform::Http::Connection mConnection;
  bool mReplyNotRead = false;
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

namespace CWConnect {

// The sign-in of the user's service account; its reply carries the sessions that later
// requests show.
class Client : public ServiceClients::Socket {
  Q_OBJECT

 public:
  using Socket::Socket;

  void Login(const QString& userName, const QString& password);
  QString CobrandSession() const { return mCobrandSession; }
  QString UserSession() const { return mUserSession; }

 protected:
  void JSONReceived(const QJsonObject& reply) override;

 private:
  bool mLogin = false;
  QString mCobrandSession;
  QString mUserSession;
};

}  // namespace CWConnect
