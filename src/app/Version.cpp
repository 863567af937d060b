#include "app/Version.h"

#include <QOperatingSystemVersion>
#include <QSysInfo>

#include "core/strings/Strings.h"

namespace Version {

const VersionInfo& Current() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const VersionInfo info;
  return info;
}

QString FormatVersion(const VersionInfo& info) {
  QString text = QString::number(info.major) + QLatin1Char('.') + QString::number(info.minor);
  if (info.bug > 0) text += QLatin1Char('.') + QString::number(info.bug);
  if (info.stage == 3) return text;
  static const char kStageLetters[] = {'d', 'a', 'b'};
  // The range test comes before the array access; a stage outside 0 to 3 is shown as development,
  // "d".
  const char letter = info.stage >= 0 && info.stage < 3 ? kStageLetters[info.stage] : 'd';
  return text + QLatin1Char(letter) + QString::number(info.nonRelease) +
         QStringLiteral(" Pre-Release");
}

QString FormatMacOSVersion(int major, int minor, int bugFix) {
  // Qt gives -1 for a number it does not know, so 14, 5, -1 reads "Mac OS 14.5.0".
  return QStringLiteral("Mac OS %1.%2.%3")
      .arg(qMax(major, 0))
      .arg(qMax(minor, 0))
      .arg(qMax(bugFix, 0));
}

QString SystemVersion() {
#ifdef Q_OS_MACOS
  const QOperatingSystemVersion v = QOperatingSystemVersion::current();
  return FormatMacOSVersion(v.majorVersion(), v.minorVersion(), v.microVersion());
#else
  // The distribution names itself with its version ("Debian GNU/Linux 12 (bookworm)").
  return QSysInfo::prettyProductName();
#endif
}

QString CopyrightText(const QString& longVersion) {
  const qsizetype comma = longVersion.indexOf(QStringLiteral(", "));
  // For "25.0.14, (C) ..." the comma is at 7 and the notice starts at 9. Without ", " the notice
  // is empty.
  QString notice = comma >= 0 ? longVersion.mid(comma + 2) : QString();
  const qsizetype c = notice.indexOf(QStringLiteral("(C)"));
  if (c >= 0) notice.replace(c, 3, QStringLiteral("\u00A9"));
  return notice + QLatin1Char('\n') + Strings::kAllRightsReserved() + QStringLiteral(". ") +
         Strings::kRegisteredTrademark();
}

}  // namespace Version
