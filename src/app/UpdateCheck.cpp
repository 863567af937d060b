/*
 * Asks the update host for a small tagged text, compares the version in it with the running one
 * and, when it is newer, opens an offer whose answer can start the download. The host setting is
 * the root: UpdateServer validates it, and the reply address, the notes address and the test for
 * download addresses build on its result. A check runs blocking through CheckVersion or on a
 * separate connection in the background. Both ways end in HandleReply, which sets TranslateURLs
 * for the application and returns the text its callers store in Preferences::OFXAppVer.
 */
#include "app/UpdateCheck.h"

#include <QRegularExpression>
#include <QVersionNumber>

#include "app/App.h"
#include "app/AppSettings.h"
#include "app/WebPages.h"
#include "app/windows/DownloadUpdateWindow.h"
#include "app/windows/SoftwareUpdateWindow.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "ui/WindowOpening.h"

namespace UpdateCheck {

// Passes over blanks, takes one optional sign, then digits up to the first other character:
// "\t-3x" gives -3.
qint64 ReadNumber(const QString& value) {
  qsizetype i = 0;
  while (i < value.size() && (value[i] == QLatin1Char(' ') || value[i] == QLatin1Char('\t') ||
                              value[i] == QLatin1Char('\r') || value[i] == QLatin1Char('\n')))
    ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == QLatin1Char('-') || value[i] == QLatin1Char('+'))) {
    negative = value[i] == QLatin1Char('-');
    ++i;
  }
  qint64 n = 0;
  constexpr qint64 kCap = 1'000'000'000'000'000LL;  // far beyond any version, far from overflow
  // isDigit also accepts digits of other scripts, for which subtracting '0' gives no digit value;
  // the bound of 128 leaves ASCII ones. Capping at each step keeps n * 10 + 9 near 10^16, well
  // inside qint64.
  for (; i < value.size() && value[i].isDigit() && value[i].unicode() < 128; ++i)
    n = std::min(kCap, n * 10 + (value[i].unicode() - '0'));
  return negative ? -n : n;
}

bool IsNewer(const Version& running, const Version& reply) {
  // The first number that differs decides: 25.0.14 against 25.1.0 is settled by 0 < 1 in the
  // minor. Equal versions are not newer.
  if (running.major != reply.major) return running.major < reply.major;
  if (running.minor != reply.minor) return running.minor < reply.minor;
  return running.bug < reply.bug;
}

Version RunningVersion() {
  // QVersionNumber stops at a suffix and answers 0 for a number that is not there, so "25.1b3"
  // gives 25, 1, 0.
  const QVersionNumber v = QVersionNumber::fromString(app().GetVersion());
  return {v.majorVersion(), v.minorVersion(), v.microVersion()};
}

QString AcceptedOfxAppVer(const QString& value) {
  static const QRegularExpression shortDigits(QStringLiteral("^[0-9]{1,6}$"));
  // Trimmed before the match, since "$" would also match ahead of a final line break.
  const QString v = value.trimmed();
  return shortDigits.match(v).hasMatch() ? v : QString();
}

std::optional<QUrl> UpdateServer() {
  const QString host = Preferences::UpdateHost.trimmed();
  if (host.isEmpty() || host.contains(QLatin1Char('/')) || host.contains(QLatin1Char('@')) ||
      host.contains(QLatin1Char('?')) || host.contains(QLatin1Char('#')))
    return std::nullopt;
  const QUrl url(QStringLiteral("https://") + host, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  return url;
}

bool IsConfigured() { return UpdateServer().has_value(); }

namespace {

QUrl onServer(const QString& path, const QString& query = {}) {
  const auto server = UpdateServer();
  // Without a usable host the callers get an empty QUrl.
  if (!server) return {};
  QUrl url = *server;
  url.setPath(path);
  if (!query.isEmpty()) url.setQuery(query);
  return url;
}

// With the platform word "linux", "major-" becomes "major-linux", so one reply can carry the
// numbers of several platforms.
QString platformKey(const char* prefix) {
  return QLatin1String(prefix) + AppSettings::UpdatePlatformWord();
}

}  // namespace

QUrl ReplyUrl() {
  return onServer(QStringLiteral("/autoupdate/") + Data::EditionIdentifier() +
                  QStringLiteral(".txt"));
}

QUrl ReleaseNotesUrl(bool translate, const QString& language) {
  QString path;
  // "de" leads to /de/autoupdate/..., while "EN" keeps the plain path because case is ignored.
  if (translate && !language.isEmpty() &&
      language.compare(QLatin1String("en"), Qt::CaseInsensitive) != 0)
    path = QLatin1Char('/') + language;
  path += QStringLiteral("/autoupdate/") + Data::EditionIdentifier() + QStringLiteral(".php");
  return onServer(path, QStringLiteral("os=") + AppSettings::UpdatePlatformWord());
}

bool IsAllowedDownloadUrl(const QUrl& url) {
  const auto server = UpdateServer();
  if (!server || !url.isValid() || !url.userInfo().isEmpty()) return false;
  // port(443) fills in the https default, so an address without a port equals one with :443. A
  // host set with :8443 matches only addresses that name 8443.
  return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
         url.host().compare(server->host(), Qt::CaseInsensitive) == 0 &&
         url.port(443) == server->port(443);
}

// The download starts from these options too, then sets a longer deadline and a body limit of its
// own.
Platform::Http::Options RequestOptions(int timeoutMs) {
  Platform::Http::Options options;
  Platform::Http::trustSetting(options, QStringLiteral("UpdateCertificateAuthorities"),
                               Preferences::UpdateCertificateAuthorities);
  options.timeoutMs = timeoutMs;
  // A reply document or a page is small: the whole exchange keeps to the same time.
  options.deadlineMs = timeoutMs;
  return options;
}

bool IsDue(const QString& lastCheck, const QDateTime& now, bool force) {
  if (force) return true;
  const QDate day = QDate::fromString(lastCheck, QStringLiteral("yyyy-MM-dd"));
  if (!day.isValid()) return true;
  // Counts from midnight of the stored day, not from the hour of the check: one made at 23:00
  // allows the next an hour later.
  const QDateTime start(day, QTime(0, 0));
  return double(start.secsTo(now)) / 86400.0 >= 1.0;
}

}  // namespace UpdateCheck

// The background check reads this as well, so a change applies to both ways of checking.
int cAutoUpdate::CheckTimeoutMs = Platform::Http::kDefaultTimeoutMs;

cAutoUpdate::cAutoUpdate(QObject* parent) : Platform::Http::Connection(parent) {
  // These handlers serve the download alone. The check's own request runs through blockingGet or a
  // separate Connection, so its failure does not reach Event_Error.
  connect(this, &Connection::Error, this, &cAutoUpdate::Event_Error);
  connect(this, &Connection::FileReceived, this, &cAutoUpdate::Event_FileReceived);
  connect(this, &Connection::ReceivingProgressed, this, &cAutoUpdate::Event_ReceivingProgressed);
}

cAutoUpdate::~cAutoUpdate() {
  Disconnect();
  // Update has usually deleted the window already; the QPointer is then null and delete does
  // nothing.
  delete mUpdateWindow.data();
}

QString cAutoUpdate::ParseKey(const QString& key, const QString& text) {
  const QString open = QLatin1Char('<') + key + QLatin1Char('>');
  const QString close = QStringLiteral("</") + key + QLatin1Char('>');
  const qsizetype start = text.indexOf(open, 0, Qt::CaseInsensitive);
  const qsizetype end = text.indexOf(close, 0, Qt::CaseInsensitive);
  if (start < 0 || end < 0) return {};
  // In "<bug-linux>14</bug-linux>" the value starts at 11 and the closing tag at 13, which leaves
  // "14". A closing tag that comes first makes end smaller than from.
  const qsizetype from = start + open.size();
  if (end < from) return {};
  return text.mid(from, end - from);
}

QString cAutoUpdate::CheckVersion(bool showResult) {
  using namespace UpdateCheck;
  UI::ShowWaitCursor(true);
  const Platform::Http::Result reply =
      Platform::Http::blockingGet(ReplyUrl(), RequestOptions(CheckTimeoutMs));
  // Restored before HandleReply, which may open message boxes and windows that wait for the user.
  UI::ShowWaitCursor(false);
  return HandleReply(reply, showResult);
}

QString cAutoUpdate::HandleReply(const Platform::Http::Result& reply, bool showResult) {
  using namespace UpdateCheck;
  if (!reply.ok) {
    if (showResult) Platform::msgBox(reply.errorMessage);
    return {};
  }

  const QString text = QString::fromUtf8(reply.body);
  // A missing key reads as 0, so a reply without these keys offers 0.0.0 and counts as up to date.
  const Version offered{ReadNumber(ParseKey(platformKey("major-"), text)),
                        ReadNumber(ParseKey(platformKey("minor-"), text)),
                        ReadNumber(ParseKey(platformKey("bug-"), text))};
  const QString ofxAppVer = AcceptedOfxAppVer(ParseKey(QStringLiteral("ofx-app-ver"), text));
  const bool translate = ParseKey(QStringLiteral("translate"), text)
                             .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
  // Set on each successful reply, newer release or not; a reply without the key turns translated
  // addresses off.
  app().TranslateURLs = translate;

  if (!IsNewer(RunningVersion(), offered)) {
    if (showResult) Platform::msgBox(Strings::kYourSoftwareIsAlreadyUpToDate());
    return ofxAppVer;
  }

  // Kept in members for later steps: Update reads the address, Event_FileReceived the signature.
  UpdateURL = ParseKey(platformKey("download-"), text).trimmed();
  UpdateSignature = ParseKey(platformKey("signature-"), text);
  auto offer = std::make_unique<SoftwareUpdateWindow>(translate);
  const qint64 choice = UI::OpenWindow(offer.get(), true, false, nullptr);
  // The offer window is gone before startDownload, which does not return until the progress window
  // closes.
  offer.reset();
  if (choice == 0) startDownload();
  return ofxAppVer;
}

void App::CheckUpdate(bool showResult, bool force) {
  // Without an update host there is nothing to ask: a check the user asked for says where to
  // set it, the quiet one says nothing.
  if (!UpdateCheck::IsConfigured()) {
    if (showResult)
      Platform::msgBox(Strings::kUpdateHostNotSet().arg(WebPages::PreferencesFileShown()), {},
                       Platform::MessageIcon::Information);
    return;
  }
  // One reading serves both the test and the stored day, so midnight cannot fall between them.
  const QDateTime now = Platform::Clock::now();
  if (!UpdateCheck::IsDue(Preferences::LastUpdateCheck, now, force)) return;
  // Stored before the request: a failed check counts as the day's check too.
  Preferences::LastUpdateCheck = now.date().toString(QStringLiteral("yyyy-MM-dd"));
  cAutoUpdate check;
  const QString ofxAppVer = check.CheckVersion(showResult);
  // An empty answer keeps the value stored earlier.
  if (!ofxAppVer.isEmpty()) Preferences::OFXAppVer = ofxAppVer;
}

void App::CheckUpdateInBackground() {
  if (!UpdateCheck::IsConfigured() || mBackgroundUpdateCheck) return;
  // The start-up asks at every start, as a forced check does.
  Preferences::LastUpdateCheck = Platform::Clock::today().toString(QStringLiteral("yyyy-MM-dd"));
  auto* request = new Platform::Http::Connection(this);
  mBackgroundUpdateCheck = request;
  const auto answered = [this, request](const Platform::Http::Result& reply) {
    // This runs inside a signal of the request itself, so the request may not be deleted on the
    // spot.
    request->deleteLater();
    cAutoUpdate check;
    // With false, a failure or an up-to-date answer stays silent, but a newer release still opens
    // the offer.
    const QString ofxAppVer = check.HandleReply(reply, false);
    if (!ofxAppVer.isEmpty()) Preferences::OFXAppVer = ofxAppVer;
  };
  connect(request, &Platform::Http::Connection::PageReceived, this,
          [answered](const QUrl&, int status, const QByteArray& body) {
            Platform::Http::Result reply;
            reply.ok = true;
            reply.status = status;
            reply.body = body;
            answered(reply);
          });
  connect(request, &Platform::Http::Connection::Error, this,
          [answered](qint64 number, const QString& message) {
            Platform::Http::Result reply;
            reply.errorNumber = number;
            reply.errorMessage = message;
            answered(reply);
          });
  // Sent only after both signals are connected, so no answer can be missed.
  request->Send(UpdateCheck::ReplyUrl(), UpdateCheck::RequestOptions(cAutoUpdate::CheckTimeoutMs));
}
