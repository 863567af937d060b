/*
 * Builds the web and mail addresses the program opens and passes them to the desktop. Site pages
 * and share links start from the WebSiteAddress preference as cleaned by BaseAddress; when it is
 * empty, a message names the preferences file and nothing opens. Site pages then go through one of
 * two language rules, a path segment after the domain or a lang query. Both act only while
 * TranslateURLs is on, a flag the update check sets from the server's reply, and the language is
 * not English. The share prompt's 30-day rule is kept here as well.
 */
#include "app/WebPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>
#include <QUrl>

#include "app/App.h"
#include "app/AppSettings.h"
#include "app/windows/ShareWindow.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "data/preferences/PreferencesFile.h"
#include "platform/desktop/Desktop.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "ui/WindowOpening.h"

namespace WebPages {

namespace {

// Percent-encoded text is pure ASCII, so fromLatin1 loses nothing. An "&" in the text becomes
// "%26" and cannot end the parameter it stands in.
QString encoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

// The common condition of TranslatePath and TranslateQuery: an empty language, or "en" in any
// case, leaves addresses as they are.
bool translating(bool translate, const QString& language) {
  return translate && !language.isEmpty() &&
         language.compare(QLatin1String("en"), Qt::CaseInsensitive) != 0;
}

}  // namespace

QString ShareSentence() {
  return QStringLiteral(
      "Have total control over your financial life with Coinwick personal finance software");
}

QString BaseAddress() {
  // Page paths bring their own leading slash, so trailing ones are cut to avoid "//support". A
  // setting of nothing but blanks and slashes ends up empty and counts as not set.
  QString base = Preferences::WebSiteAddress.trimmed();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return base;
}

namespace {

// The file's path even while the application-data folder is missing, so the message can say
// where the setting belongs.
QString shownFile(const QString& path, const char* name) {
  if (!path.isEmpty()) return QDir::toNativeSeparators(path);
  return QDir::toNativeSeparators(QDir(Data::GetAppDataFolder()).filePath(QLatin1String(name)));
}

}  // namespace

// The messages that name these files are worded by their own windows: every message box keeps
// the path whole on its lines.
QString PreferencesFileShown() {
  const QString path =
      shownFile(Preferences::PreferencesFilePath(), Preferences::kPreferencesFileName);
  // Registered before the caller puts the path into its message, and with the same string that is
  // returned.
  Platform::keepPathWhole(path);
  return path;
}

QString AdvancedPreferencesFileShown() {
  const QString path = shownFile(Preferences::AdvancedPreferencesFilePath(),
                                 Preferences::kAdvancedPreferencesFileName);
  Platform::keepPathWhole(path);
  return path;
}

void SayAddressNotSet() {
  Platform::msgBox(Strings::kWebSiteAddressNotSet().arg(PreferencesFileShown()), {},
                   Platform::MessageIcon::Information);
}

// An address without a scheme has no host for QUrl, so this is empty and TranslatePath then
// returns its address unchanged.
QString SiteDomain() { return QUrl(BaseAddress()).host(); }

QString TranslatePath(const QString& address, bool translate, const QString& language,
                      const QString& domain) {
  if (!translating(translate, language) || domain.isEmpty()) return address;
  // Case is ignored because QUrl gives the host in lower case, while the address keeps the
  // spelling of the setting.
  const qsizetype at = address.indexOf(domain, 0, Qt::CaseInsensitive);
  if (at < 0) return address;
  QString out = address;
  // The language goes right behind the domain: for "de", a path of /support becomes /de/support.
  out.insert(at + domain.size(), QLatin1Char('/') + language);
  return out;
}

QString TranslateQuery(const QString& address, bool translate, const QString& language) {
  if (!translating(translate, language)) return address;
  // "/newsletter" gets "?lang=de", while "/help-manual?page=4" already has a query and gets
  // "&lang=de".
  return address +
         (address.contains(QLatin1Char('?')) ? QStringLiteral("&lang=")
                                             : QStringLiteral("?lang=")) +
         language;
}

// No recipient stands before the "?", so the user fills it in. Sentence, blank and address are
// encoded together as one body.
QString ShareEmailAddress(const QString& base) {
  return QStringLiteral("mailto:?subject=") + encoded(QStringLiteral("Coinwick")) +
         QStringLiteral("&body=") + encoded(ShareSentence() + QLatin1Char(' ') + base);
}

// The site address is a parameter value here, so its ":" and "/" are encoded too, as "%3A" and
// "%2F".
QString ShareFacebookAddress(const QString& base) {
  return AppSettings::FacebookShareHost() + QStringLiteral("/sharer/sharer.php?u=") +
         encoded(base) + QStringLiteral("&t=") + encoded(ShareSentence());
}

QString ShareLinkedInAddress(const QString& base) {
  return AppSettings::LinkedInShareHost() + QStringLiteral("/shareArticle?url=") + encoded(base) +
         QStringLiteral("&title=") + encoded(ShareSentence());
}

QString ShareTwitterAddress(const QString& base) {
  return AppSettings::TwitterShareHost() + QStringLiteral("/intent/tweet?via=Coinwick&url=") +
         encoded(base) + QStringLiteral("&text=") + encoded(ShareSentence());
}

bool IsShareDue(const QString& lastShare, const QDateTime& now) {
  const QDate day = QDate::fromString(lastShare, QStringLiteral("yyyy-MM-dd"));
  if (!day.isValid()) return true;
  // Counted from midnight of the stored day: a prompt shown on the 1st is due again from the start
  // of the 31st. Text that is no date makes it due at once.
  return double(QDateTime(day, QTime(0, 0)).secsTo(now)) / 86400.0 >= 30.0;
}

}  // namespace WebPages

namespace {

void openAddress(const QString& address) {
  // The addresses arrive with their values already percent-encoded, so they are parsed as encoded
  // text.
  Platform::Desktop::openAsked(QUrl::fromEncoded(address.toUtf8()));
}

}  // namespace

QString App::kLanguage(const QString& language) const {
  // Asks the installed translations; with none that fits, translate returns the source text, "en".
  if (language.isEmpty()) return QCoreApplication::translate("App", "en", "kLanguage");
  // A translator of its own, loaded but not installed, so looking up another language leaves the
  // running interface alone.
  QTranslator translator;
  if (translator.load(QStringLiteral(":/translations/coinwick_%1.qm").arg(language))) {
    const QString code = translator.translate("App", "en", "kLanguage");
    // A translation without this entry gives an empty text and, like one that cannot be loaded,
    // ends in "en", for which the language rules do nothing.
    if (!code.isEmpty()) return code;
  }
  return QStringLiteral("en");
}

QString App::TranslateURL(const QString& address) const {
  return WebPages::TranslatePath(address, TranslateURLs, kLanguage(), WebPages::SiteDomain());
}

QString App::TranslateURL2(const QString& address) const {
  return WebPages::TranslateQuery(address, TranslateURLs, kLanguage());
}

namespace {

// The site's address; without one the user is told where to set it.
QString siteAddressOrSay() {
  // The message has been shown by the time an empty text comes back, so callers just stop.
  const QString base = WebPages::BaseAddress();
  if (base.isEmpty()) WebPages::SayAddressNotSet();
  return base;
}

}  // namespace

void App::openSitePage(const QString& path, bool pathRule) {
  const QString base = siteAddressOrSay();
  if (base.isEmpty()) return;
  // Joined before the language rule runs, because the path rule looks for the domain inside the
  // full address.
  const QString address = base + path;
  openAddress(pathRule ? TranslateURL(address) : TranslateURL2(address));
}

void App::OpenAddingTransfers() { openSitePage(QStringLiteral("/adding-transfers"), false); }
void App::OpenFeedback() { openSitePage(QStringLiteral("/feedback"), true); }
void App::OpenForgotPassword() { openSitePage(QStringLiteral("/forgot-password"), true); }
void App::OpenHelpManual(qint64 page) {
  // The page number already takes the "?", which suits the query rule chosen here with false.
  openSitePage(QStringLiteral("/help-manual?page=") + QString::number(page), false);
}
void App::OpenMailingList() { openSitePage(QStringLiteral("/newsletter"), false); }
void App::OpenMicrosoftMoneyImport() {
  openSitePage(QStringLiteral("/microsoft-money-import"), false);
}
void App::OpenReminderOptions() { openSitePage(QStringLiteral("/reminder-options"), false); }
void App::OpenSupport() { openSitePage(QStringLiteral("/support"), true); }

// Share addresses never pass through a language rule.
void App::OpenShareEmail() {
  const QString base = siteAddressOrSay();
  if (!base.isEmpty()) openAddress(WebPages::ShareEmailAddress(base));
}
void App::OpenShareFacebook() {
  const QString base = siteAddressOrSay();
  if (!base.isEmpty()) openAddress(WebPages::ShareFacebookAddress(base));
}
void App::OpenShareLinkedIn() {
  const QString base = siteAddressOrSay();
  if (!base.isEmpty()) openAddress(WebPages::ShareLinkedInAddress(base));
}
void App::OpenShareTwitter() {
  const QString base = siteAddressOrSay();
  if (!base.isEmpty()) openAddress(WebPages::ShareTwitterAddress(base));
}

void App::CheckShowShare() {
  // Without the site's address there is nothing to share.
  if (WebPages::BaseAddress().isEmpty()) return;
  // The same reading decides whether the prompt is due and gives the day that is stored.
  const QDateTime now = Platform::Clock::now();
  if (!WebPages::IsShareDue(Preferences::LastShare, now)) return;
  // Written before the window shows, so the day's second call does nothing.
  Preferences::LastShare = now.date().toString(QStringLiteral("yyyy-MM-dd"));
  // OpenWindow gets a bare pointer; the window stays owned here and is freed when the function
  // ends.
  const auto prompt = std::make_unique<ShareWindow>();
  UI::OpenWindow(prompt.get(), true, false, nullptr);
}
