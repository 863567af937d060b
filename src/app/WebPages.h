// The maker's web pages and the share messages: addresses, the two language rules, and when
// the share prompt is due. App's page and share commands (WebPages.cpp) open them.
#pragma once

#include <QDateTime>
#include <QString>

namespace WebPages {

// The fixed English sentence that share messages carry.
QString ShareSentence();

// The web site's base address (scheme and host, no trailing "/"), or empty when none is set;
// the page and share commands then only say so (SayAddressNotSet).
QString BaseAddress();
// The files where the user sets what the program leaves empty, as the messages name them.
QString PreferencesFileShown();
QString AdvancedPreferencesFileShown();
// The one message of a page or share command without the site's address.
void SayAddressNotSet();
// The site's domain, which the path rule searches for: the host of the base address.
QString SiteDomain();

// Path rule: the language becomes the first path segment behind the domain.
QString TranslatePath(const QString& address, bool translate, const QString& language,
                      const QString& domain);
// Query rule: "?lang=" or "&lang=" and the language appended.
QString TranslateQuery(const QString& address, bool translate, const QString& language);

// The share addresses, their texts percent-encoded from UTF-8.
QString ShareEmailAddress(const QString& base);
QString ShareFacebookAddress(const QString& base);
QString ShareLinkedInAddress(const QString& base);
QString ShareTwitterAddress(const QString& base);

// True when 30 days or more have passed since the start of the stored day; a text that is no
// date counts as due.
bool IsShareDue(const QString& lastShare, const QDateTime& now);

}  // namespace WebPages
