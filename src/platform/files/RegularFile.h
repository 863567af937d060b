// The one way the program opens a file it did not just make (a stray to sweep, a backup to
// restore, the running lock, a file to import or attach): without waiting, so a named pipe or a
// device cannot hold it, never through a symbolic link, and only when the descriptor is a
// regular file (for a file the program writes into by name, also one that has no other name,
// so a hard link never has another file overwritten). Anything else is left as it is, and
// LeftAsItIsText names it for the user; ChosenFileRefusal says why a file the user chose is
// not read.
#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cerrno>
#include <optional>

class QFile;

namespace Platform {

// What was found at the name.
enum class FoundFile {
  Regular,
  Missing,
  SymbolicLink,
  HardLink,  // a regular file that has another name too
  Folder,
  NamedPipe,
  Socket,
  Device,
  Unreadable,  // could not be opened at all (no permission, say)
};

class RegularFile {
 public:
  enum class Access { Read, ReadWrite };
  enum class Names { Any, OnlyThis };

  RegularFile() = default;
  // `folderFd` takes `name` relative to an open folder (AT_FDCWD: the working folder).
  static RegularFile Open(const QString& path, Access access = Access::Read,
                          Names names = Names::Any);
  static RegularFile OpenAt(int folderFd, const QByteArray& name, Access access = Access::Read,
                            Names names = Names::Any);
  ~RegularFile();
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  bool isOpen() const { return mFd >= 0; }
  FoundFile found() const { return mFound; }
  // Why it is not open, for the user: what stands at `path` (LeftAsItIsText), or the system's
  // reason when nothing could be opened there.
  QString WhyNot(const QString& path) const;
  // Why a file the user chose (or the program was handed) is not read, in words, when what
  // stood at `path` is no regular file: a link, which is never followed, a pipe, a folder.
  // Empty when it was opened, and for a missing or unreadable one, whose reader says what the
  // system found.
  QString RefusalText(const QString& path) const;
  int fd() const { return mFd; }
  // The file as it was when opened.
  const struct stat& status() const { return mStat; }
  qint64 size() const { return qint64(mStat.st_size); }
  // Its size now; -1 when it cannot be told.
  qint64 SizeNow() const;
  // Whether the file is still the one opened and unwritten since: device, inode, change time
  // and size, none of which a user of the file can set back.
  bool Unchanged() const;
  // Whether `path` names this very file now (not following a link there).
  bool IsAt(const QString& path) const;
  // Removes `path` when it still names this file; false when it names anything else or stays.
  bool RemoveFrom(const QString& path) const;
  // Hands the descriptor, back in blocking mode, to `file`, which closes it.
  bool HandTo(QFile& file, QIODevice::OpenMode mode);
  // Gives up the descriptor (still non-blocking) to a caller that closes it.
  int Release();

 private:
  int mFd = -1;
  int mErrno = ENOENT;
  FoundFile mFound = FoundFile::Missing;
  struct stat mStat {};
};

// Why the file the user chose at `path` cannot be opened, in words (its name "cannot be
// opened.", then RefusalText), by what an open finds there now; none for a regular file, and
// for a missing or unreadable one, which its opener says.
std::optional<QString> ChosenFileRefusal(const QString& path);

// "“Mine.cwd-mj0A1B2C9D3” is a named pipe, not a regular file, and was left as it is." for what
// was found at `path` (its file name is shown); empty for a regular or a missing file.
QString LeftAsItIsText(const QString& path, FoundFile found);

}  // namespace Platform
