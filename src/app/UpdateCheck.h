// The update check: the reply document of the update server, its keys and version numbers,
// the once-a-day rule, and cAutoUpdate, which asks the server, offers a newer release and runs
// its download (UpdateDownload.cpp).
#pragma once

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <optional>

#include "platform/http/Http.h"

class DownloadUpdateWindow;

namespace UpdateCheck {

struct Version {
  qint64 major = 0;
  qint64 minor = 0;
  qint64 bug = 0;
};

// The leading decimal number of a value, cut toward zero ("25.9" reads 25); 0 when the value
// is empty or does not begin with a number. Leading blanks are passed over.
qint64 ReadNumber(const QString& value);
// True when the reply's version is a newer release than the running one.
bool IsNewer(const Version& running, const Version& reply);
// The running application's version (App.GetVersion's three numbers).
Version RunningVersion();
// The reply's OFX application version when it is a short digit string, else empty: the value
// goes to banks, so nothing else is taken from the server.
QString AcceptedOfxAppVer(const QString& value);

// "https://" + the update host, or nothing when the setting is empty or not a plain host with
// an optional port.
std::optional<QUrl> UpdateServer();
// True when an update host is configured; the check does nothing without one.
bool IsConfigured();
// The reply document: /autoupdate/<application identifier>.txt on the update host.
QUrl ReplyUrl();
// The release-notes page; with translate and a language other than "en" the language is the
// first segment of the path.
QUrl ReleaseNotesUrl(bool translate, const QString& language);
// A download address from the reply is followed only when it is https on the update host
// (same host, same port).
bool IsAllowedDownloadUrl(const QUrl& url);
// The request settings of the update server: its extra certificate authorities.
Platform::Http::Options RequestOptions(int timeoutMs = Platform::Http::kDefaultTimeoutMs);

// Whether a check runs: always when forced, otherwise once a full day has passed since the
// start of the day stored in lastCheck (a text that is no date counts as no check yet).
bool IsDue(const QString& lastCheck, const QDateTime& now, bool force);

}  // namespace UpdateCheck

// One update check, and the download it starts when the user accepts the offer. Its download
// runs on the connection it derives from.
class cAutoUpdate : public Platform::Http::Connection {
  Q_OBJECT

 public:
  explicit cAutoUpdate(QObject* parent = nullptr);
  ~cAutoUpdate() override;

  // The progress window of a running download.
  QPointer<DownloadUpdateWindow> mUpdateWindow;
  // The file that receives the update archive.
  QString SaveItem;
  // The download address and the archive's detached signature (base64) from the reply.
  QString UpdateURL;
  QString UpdateSignature;

  // Asks the server, evaluates the reply, reports or offers. Answers the reply's accepted
  // "ofx-app-ver" (empty when it has none or the request failed).
  QString CheckVersion(bool showResult);
  // The evaluation of the server's answer, however it was asked for.
  QString HandleReply(const Platform::Http::Result& reply, bool showResult);
  // The value of one key of the reply text: between the first "<key>" and the first "</key>",
  // both found without regard to case; empty when either is missing or out of order.
  static QString ParseKey(const QString& key, const QString& text);
  // Downloads UpdateURL into file while the progress window shows; returns when it closes.
  void Update(const QString& file);

  // Events of the download connection.
  void Event_Error(qint64 errorNumber, const QString& message);
  void Event_FileReceived(const QUrl& url, int status, const QString& file);
  void Event_ReceivingProgressed(qint64 received, qint64 total);

  // How long the check's blocking request may wait; tests shorten it.
  static int CheckTimeoutMs;

 private:
  // Runs the download after the user chose Download.
  void startDownload();
};
