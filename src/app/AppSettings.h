// Built-in values of the application shell that no user edits: the names the update uses on
// this platform and the hosts of the social networks' share pages. The deployable settings
// (update host, its certificate authorities, the update signing key, the web site) are
// preferences.
#pragma once

#include <QString>

namespace AppSettings {

// The word that names this platform in the update reply's keys ("major-linux") and in the
// release-notes address ("?os=linux").
inline QString UpdatePlatformWord() { return QStringLiteral("linux"); }

// In the log folder: the downloaded archive, and the installer program it holds at its top
// level (a single executable that carries the application and installs it).
inline QString UpdateArchiveName() { return QStringLiteral("coinwick_update.zip"); }
inline QString UpdateInstallerName() { return QStringLiteral("Install Coinwick 2025"); }

// Scheme and host of the three networks' share pages.
inline QString FacebookShareHost() { return QStringLiteral("https://www.facebook.com"); }
inline QString LinkedInShareHost() { return QStringLiteral("https://www.linkedin.com"); }
inline QString TwitterShareHost() { return QStringLiteral("https://twitter.com"); }

}  // namespace AppSettings
