// The error codes the update hand-over reports with "Error launching update.", and the names
// the download uses.
#pragma once

#include <QString>
#include <QtGlobal>

namespace UpdateDownload {

// Codes of "Error launching update.": 1 to 5 the archive's signature check (no key, a bad key,
// no signature, an unreadable archive, a mismatch), then these.
enum : qint64 {
  kInstallerNotFromArchive = 6,  // the installer on disk is not the one the signed archive holds
  kLaunchFailed = 7,             // the system could not start the installer
  kNotANewerRelease = 8,  // the signed archive's release is not a newer one for this platform
};

// The entry of a signed archive that says which release it is, in the reply's keys of the
// platform ("<major-linux>25</major-linux>", minor, bug): the signature covers it, so an older
// archive cannot pass as the newer release the reply announced.
inline QString ReleaseEntryName() { return QStringLiteral("release.txt"); }
// The folder inside the log folder, the user's alone (0700), that receives the archive and its
// installer.
inline QString FolderName() { return QStringLiteral("update"); }
// Code of "Error downloading update." for an address that is not https on the update host.
inline constexpr qint64 kDownloadNotFromUpdateHost = -4;

}  // namespace UpdateDownload
