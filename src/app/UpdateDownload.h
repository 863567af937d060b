// The figures of the download progress window, and the error codes the update hand-over
// reports with "Error launching update.".
#pragma once

#include <QString>

namespace UpdateDownload {

// Whole percent received, cut toward zero; -1 while the total is unknown (0 or less).
int Percent(qint64 received, qint64 total);
// n bytes as megabytes rounded to two decimals, in the shortest plain form (2, 1.5, 12.34).
QString MegabytesText(qint64 bytes);
// "1.5 MB / 10 MB"; only the received size while the total is unknown.
QString SizeText(qint64 received, qint64 total);

// Codes of "Error launching update.": 1 to 5 the archive's signature check (no key, a bad key,
// no signature, an unreadable archive, a mismatch), then these.
enum : qint64 {
  kInstallerNotFromArchive = 6,  // the installer on disk is not the one the signed archive holds
  kLaunchFailed = 7,             // the system could not start the installer
};
// Code of "Error downloading update." for an address that is not https on the update host.
inline constexpr qint64 kDownloadNotFromUpdateHost = -4;

}  // namespace UpdateDownload
