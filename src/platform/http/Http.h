// HTTPS requests for the online features: a blocking GET that waits without taking user input
// and always ends (a time-out), and a connection whose asynchronous GET (or POST) reports
// progress and hands over the body in memory or written to a file. Certificates are always
// verified; a caller may trust extra certificate authorities (a setting), never switch checks off.
// A reply whose status is not 2xx is a failed request. Every request has a deadline for the
// whole exchange besides the longest wait without data, and a most it may receive: past either
// it stops with an error that says so.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <memory>

namespace Platform::Http {

class Exchange;

inline constexpr int kDefaultTimeoutMs = 60000;
inline constexpr int kDefaultDeadlineMs = 120000;
// A page or a reply document is small; a download of a file sets its own limit.
inline constexpr qint64 kDefaultMaxBodyBytes = qint64(4) << 20;
inline constexpr qint64 kDefaultMaxHeaderBytes = qint64(64) << 10;

struct Options {
  // Trusted besides the system's certificate authorities.
  QList<QSslCertificate> extraCaCertificates;
  // The setting they come from: a server whose certificate no trusted authority signed is
  // named with it, as the place to look.
  QString caSettingName;
  // The longest wait without data; a blocking GET also ends after it in all.
  int timeoutMs = kDefaultTimeoutMs;
  // The most the whole exchange may take, however steadily data comes.
  int deadlineMs = kDefaultDeadlineMs;
  // The most the body may hold (announced or sent).
  qint64 maxBodyBytes = kDefaultMaxBodyBytes;
  // The most the status line and the headers (and a chunked body's trailer) may hold.
  qint64 maxHeaderBytes = kDefaultMaxHeaderBytes;
  // Follow redirects only to the same scheme, host and port.
  bool sameOriginRedirectsOnly = true;
  // Hand over the body of a final reply whatever its status, for services whose answer says
  // itself whether the request was taken; else a status that is not 2xx is a failure.
  bool anyStatus = false;
};

// The certificates of a PEM file; empty when the path is empty or the file holds none.
QList<QSslCertificate> certificatesFromFile(const QString& path);
// The options trust the certificate authorities of the PEM file a setting names
// (certificatesFromFile), and a refusal names the setting.
void trustSetting(Options& options, const QString& settingName, const QString& pemPath);
// What a failed request says when no trusted authority signed the server's certificate: the
// host (its ASCII form) and the setting to check, when there is one.
QString untrustedCertificateText(const QUrl& url, const QString& settingName);
// What it says when the server's certificate is for other hosts (the names it holds, quoted as
// a server's text is) or expired (the day it ran out, in the short date).
QString otherHostCertificateText(const QUrl& url, const QSslCertificate& certificate);
QString expiredCertificateText(const QUrl& url, const QSslCertificate& certificate);

// Error numbers of failures that are not the network layer's own.
enum : qint64 {
  kErrorTimedOut = 4,  // QNetworkReply::TimeoutError
  kErrorCannotWriteFile = -2,
  kErrorNotHttps = -3,
  kErrorTooLarge = -5,        // the body passed Options::maxBodyBytes
  kErrorHeaderTooLarge = -6,  // the head passed Options::maxHeaderBytes
};

struct Result {
  bool ok = false;
  // The HTTP status when the server answered, else 0.
  int status = 0;
  // Failure: the HTTP status when the server answered with a non-2xx status, else the network
  // layer's error number.
  qint64 errorNumber = 0;
  QString errorMessage;
  QByteArray body;
};

// GET url and wait for the whole reply. Timers, sockets and paint events go on meanwhile, user
// input waits. Ends at the latest after options.timeoutMs or options.deadlineMs, whichever is
// first.
Result blockingGet(const QUrl& url, const Options& options = {});

// An asynchronous connection for one request at a time. Its signals arrive on the thread that
// made it, from the event loop.
class Connection : public QObject {
  Q_OBJECT

 public:
  explicit Connection(QObject* parent = nullptr);
  ~Connection() override;

  // GET url; the body arrives with PageReceived.
  void Send(const QUrl& url, const Options& options = {});
  // POST the body, of the content type, to url; the reply's body arrives with PageReceived.
  void Post(const QUrl& url, const QByteArray& contentType, const QByteArray& body,
            const Options& options = {});
  // GET url writing the body into the file at path (created or truncated); FileReceived when
  // done. A failed request leaves what arrived so far in the file.
  void SendToFile(const QUrl& url, const QString& path, const Options& options = {});
  // POST the body, the reply's body written into the file at path as SendToFile writes it.
  void PostToFile(const QUrl& url, const QByteArray& contentType, const QByteArray& body,
                  const QString& path, const Options& options = {});
  // Abandons the running request; no further signal comes from it.
  void Disconnect();
  bool isBusy() const { return !mExchange.isNull(); }

 signals:
  // total is -1 while the server has announced no size.
  void ReceivingProgressed(qint64 received, qint64 total);
  void PageReceived(const QUrl& url, int status, const QByteArray& body);
  void FileReceived(const QUrl& url, int status, const QString& path);
  void Error(qint64 errorNumber, const QString& message);

 private:
  void start(const QUrl& url, const Options& options, const QByteArray& method = "GET",
             const QByteArray& body = {}, const QByteArray& contentType = {});
  void startToFile(const QUrl& url, const QString& path, const Options& options,
                   const QByteArray& method, const QByteArray& body, const QByteArray& contentType);
  void onData(const QByteArray& piece);
  void onFinished(bool ok, int status, qint64 errorNumber, const QString& message);
  void fail(qint64 number, const QString& message);

  QPointer<Exchange> mExchange;
  std::unique_ptr<QFile> mFile;
  QByteArray mBody;
  bool mToFile = false;
  quint64 mGeneration = 0;  // a failure queued before a Disconnect is dropped
};

}  // namespace Platform::Http
