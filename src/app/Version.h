// The application's version data and the texts made from it: the version text, the system's
// version text and the about window's copyright notice.
#pragma once

#include <QString>

#include "platform/release/Release.h"

namespace Version {

// Set when the application is built.
struct VersionInfo {
  int major = Platform::Release::kMajor;
  int minor = Platform::Release::kMinor;
  int bug = Platform::Release::kBug;
  int stage = Platform::Release::kStage;  // 0 development, 1 alpha, 2 beta, 3 final
  int nonRelease = Platform::Release::kNonRelease;
  // The version number, ", " and the copyright notice.
  QString longVersion = QStringLiteral("25.0.14, (C) 2018-2025 the makers of Coinwick");
};

const VersionInfo& Current();

// "25.0.14"; a bug version of 0 is left out ("25.0"); a stage below final adds its letter, the
// non-release number and " Pre-Release" ("25.1b3 Pre-Release").
QString FormatVersion(const VersionInfo& info);
// "Mac OS 14.5.0": the macOS form, a number the system does not give being 0.
QString FormatMacOSVersion(int major, int minor, int bugFix);
// The running system: the macOS form there, the distribution's own name elsewhere.
QString SystemVersion();
// The about window's notice: the copyright after the long version's first ", " with its first
// "(C)" as "©", a line break, "All rights reserved. " and the trademark notice.
QString CopyrightText(const QString& longVersion);

}  // namespace Version
