// Unpacks a zip archive into a folder without a shell or an outside program. The whole list of
// entries is checked first, and nothing is written when one is unsafe: an absolute name, a ".."
// step, a symbolic link, an encrypted entry. Files replace what is there under their name
// (a link planted under that name is removed first, never written through; each file is
// written beside its place and renamed into it).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <optional>

namespace Platform::Zip {

enum ExitCode {
  kOk = 0,
  kCannotRead = 1,    // the archive cannot be opened or read
  kNotAnArchive = 2,  // not a zip archive, or damaged
  kUnsafeEntry = 3,   // an entry would leave the folder or is a link
  kUnsupported = 4,   // encrypted, zip64 or an unknown compression
  kCannotWrite = 5,   // a file or folder cannot be created
  kTooLarge = 6,      // the entries together would unpack to more than the limit
};

struct ExtractResult {
  int exitCode = kOk;
  // One line per entry unpacked, then the reason of a failure.
  QString output;
  // Relative names of the files written, in archive order.
  QStringList files;
  // SHA-256 of each file's unpacked contents, by relative name.
  QHash<QString, QByteArray> sha256;
  bool ok() const { return exitCode == kOk; }
};

// What an archive may unpack to at most, all its entries together, unless the caller says.
constexpr quint64 kDefaultMaxTotalSize = quint64(512) << 20;

// Refuses, before writing anything, an archive whose entries declare more than maxTotalSize
// bytes together or whose entries share bytes of the archive (one compressed stream counted as
// many files).
ExtractResult ExtractAll(const QString& archivePath, const QString& destinationFolder,
                         quint64 maxTotalSize = kDefaultMaxTotalSize);

// The same from an open archive (a file or bytes in memory), read only through that device;
// archiveName is what the output calls it.
ExtractResult ExtractAll(QIODevice& archive, const QString& archiveName,
                         const QString& destinationFolder,
                         quint64 maxTotalSize = kDefaultMaxTotalSize);
// The unpacked contents of the file entry of that name; none when the archive is unusable, the
// entry missing or damaged, or the entries together declare more than maxSize.
std::optional<QByteArray> ReadEntry(QIODevice& archive, const QString& name, quint64 maxSize);

// True when an entry name may be unpacked: relative, no "..", no empty or "." steps other
// than a trailing "/" of a folder, no backslash, no NUL.
bool IsSafeEntryName(const QString& name);

}  // namespace Platform::Zip
