/*
 * Opens a name, then judges the descriptor it got rather than the name, so a swap between the two
 * steps cannot change the verdict. OpenAt records the kind found, the errno of a failure and the
 * stat of an accepted file; the descriptor is kept only when that file is regular. Later checks
 * set a fresh stat against the stored one, and the user's texts are built from the stored kind and
 * errno. One owner holds the descriptor at a time: a move, HandTo or Release leaves -1 behind, and
 * the checks then answer false or -1.
 */
#include "platform/files/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <utility>

#include "platform/text/ReplyExcerpt.h"

namespace Platform {

namespace {

// A name as a refusal quotes it: whoever made the file chose it, controls and all.
QString shownName(const QString& path) { return ReplyExcerpt(QFileInfo(path).fileName()); }

FoundFile kindOf(mode_t mode) {
  if (S_ISREG(mode)) return FoundFile::Regular;
  if (S_ISDIR(mode)) return FoundFile::Folder;
  if (S_ISFIFO(mode)) return FoundFile::NamedPipe;
  if (S_ISSOCK(mode)) return FoundFile::Socket;
  if (S_ISLNK(mode)) return FoundFile::SymbolicLink;
  return FoundFile::Device;
}

// A chmod or a new hard link also moves the change time, so it counts as a change although the
// bytes are the same.
bool sameState(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

}  // namespace

RegularFile RegularFile::Open(const QString& path, Access access, Names names) {
  return OpenAt(AT_FDCWD, QFile::encodeName(path), access, names);
}

RegularFile RegularFile::OpenAt(int folderFd, const QByteArray& name, Access access, Names names) {
  RegularFile out;
  if (name.isEmpty()) return out;
  // O_NONBLOCK lets the open of a pipe without a writer return at once, and O_NOCTTY keeps a
  // terminal from becoming the controlling one. O_NOFOLLOW covers the last part of the path only;
  // links among its folders are followed.
  const int flags =
      (access == Access::Read ? O_RDONLY : O_RDWR) | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
  const int fd = ::openat(folderFd, name.constData(), flags);
  if (fd < 0) {
    // Saved first, because the fstatat below may overwrite errno.
    const int error = errno;
    out.mErrno = error;
    struct stat st {};
    // The name is looked up again only to explain the failure. A link fails the open but is
    // reported as SymbolicLink here, while a regular file of mode 0000 that gives EACCES becomes
    // Unreadable, since Regular would pass for success.
    if (::fstatat(folderFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
      out.mFound = error == ENOENT ? FoundFile::Missing : FoundFile::Unreadable;
    else
      out.mFound =
          kindOf(st.st_mode) == FoundFile::Regular ? FoundFile::Unreadable : kindOf(st.st_mode);
    return out;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    out.mErrno = errno;
    ::close(fd);
    out.mFound = FoundFile::Unreadable;
    return out;
  }
  out.mFound = kindOf(st.st_mode);
  // With a second name the link count is 2, and a write through this name would change what the
  // other one shows.
  if (out.mFound == FoundFile::Regular && names == Names::OnlyThis && st.st_nlink != 1)
    out.mFound = FoundFile::HardLink;
  if (out.mFound != FoundFile::Regular) {
    ::close(fd);
    return out;
  }
  // Set only here, so each earlier return leaves an object that is not open and has nothing to
  // close.
  out.mFd = fd;
  out.mStat = st;
  return out;
}

RegularFile::~RegularFile() {
  if (mFd >= 0) ::close(mFd);
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : mFd(std::exchange(other.mFd, -1)),
      mErrno(other.mErrno),
      mFound(other.mFound),
      mStat(other.mStat) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  // Without this test a self-assignment would close the descriptor it is about to keep.
  if (this != &other) {
    if (mFd >= 0) ::close(mFd);
    mFd = std::exchange(other.mFd, -1);
    mErrno = other.mErrno;
    mFound = other.mFound;
    mStat = other.mStat;
  }
  return *this;
}

bool RegularFile::Unchanged() const {
  struct stat now {};
  return mFd >= 0 && ::fstat(mFd, &now) == 0 && sameState(now, mStat);
}

qint64 RegularFile::SizeNow() const {
  struct stat now {};
  return mFd >= 0 && ::fstat(mFd, &now) == 0 ? qint64(now.st_size) : -1;
}

// Device and inode are compared together because inode numbers repeat across devices. Size and
// times are left out, so a file written since it was opened still matches.
bool RegularFile::IsAt(const QString& path) const {
  struct stat named {};
  return mFd >= 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
         named.st_dev == mStat.st_dev && named.st_ino == mStat.st_ino;
}

bool RegularFile::RemoveFrom(const QString& path) const {
  return IsAt(path) && ::unlink(QFile::encodeName(path).constData()) == 0;
}

bool RegularFile::HandTo(QFile& file, QIODevice::OpenMode mode) {
  if (mFd < 0) return false;
  ::fcntl(mFd, F_SETFL, ::fcntl(mFd, F_GETFL) & ~O_NONBLOCK);
  // When this fails the descriptor stays with this object, already in blocking mode, and the
  // destructor closes it.
  if (!file.open(mFd, mode, QFileDevice::AutoCloseHandle)) return false;
  // Forgotten without closing: a second close could hit an unrelated file that was given the same
  // number.
  mFd = -1;
  return true;
}

QString RegularFile::WhyNot(const QString& path) const {
  if (mFound == FoundFile::Missing || mFound == FoundFile::Unreadable)
    return qt_error_string(mErrno);
  return LeftAsItIsText(path, mFound);
}

QString RegularFile::RefusalText(const QString& path) const {
  if (isOpen() || mFound == FoundFile::Missing || mFound == FoundFile::Unreadable) return {};
  // A link is not followed, so it is named whatever it points to.
  if (mFound == FoundFile::SymbolicLink)
    return QCoreApplication::translate(
               "Files",
               "\u201C%1\u201D is a symbolic link, not a regular file: open the file it points to.")
        .arg(shownName(path));
  return LeftAsItIsText(path, mFound);
}

std::optional<QString> ChosenFileRefusal(const QString& path) {
  // The defaults apply, read access and any number of names, so a hard link is no refusal here.
  // The temporary closes the file again at the end of the statement.
  const QString why = RegularFile::Open(path).RefusalText(path);
  if (why.isEmpty()) return std::nullopt;
  return QCoreApplication::translate("Files", "\u201C%1\u201D cannot be opened.")
             .arg(shownName(path)) +
         QStringLiteral("\n\n") + why;
}

int RegularFile::Release() { return std::exchange(mFd, -1); }

QString LeftAsItIsText(const QString& path, FoundFile found) {
  const char* what = nullptr;
  switch (found) {
    case FoundFile::Regular:
    case FoundFile::Missing:
      return {};
    case FoundFile::SymbolicLink:
      // The macro only marks the words for translation; the lookup happens at the end, in the same
      // "Files" context.
      what = QT_TRANSLATE_NOOP("Files", "a symbolic link");
      break;
    case FoundFile::HardLink:
      return QCoreApplication::translate(
                 "Files",
                 "\u201C%1\u201D has another name too (a hard link) and was left as it is.")
          .arg(shownName(path));
    case FoundFile::Folder:
      what = QT_TRANSLATE_NOOP("Files", "a folder");
      break;
    case FoundFile::NamedPipe:
      what = QT_TRANSLATE_NOOP("Files", "a named pipe");
      break;
    case FoundFile::Socket:
      what = QT_TRANSLATE_NOOP("Files", "a socket");
      break;
    case FoundFile::Device:
      what = QT_TRANSLATE_NOOP("Files", "a device");
      break;
    case FoundFile::Unreadable:
      return QCoreApplication::translate("Files",
                                         "\u201C%1\u201D cannot be opened and was left as it is.")
          .arg(shownName(path));
  }
  // Both arguments go in by one call, so a "%2" within the file name is not taken for the second
  // placeholder.
  return QCoreApplication::translate(
             "Files", "\u201C%1\u201D is %2, not a regular file, and was left as it is.")
      .arg(shownName(path), QCoreApplication::translate("Files", what));
}

}  // namespace Platform
