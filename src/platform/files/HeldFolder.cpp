#include "platform/files/HeldFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <cerrno>

namespace Platform {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Deeper than any folder the program makes; past it nothing more is opened.
constexpr int kMostDepth = 64;

void removeAt(int folderFd, const char* name, int depth,
              const std::function<void(const QByteArray&)>& beforeEntry) {
  const int fd = ::openat(folderFd, name, kFolderFlags);
  if (fd < 0) {
    // A file or a link (O_NOFOLLOW refuses it as a folder): the entry itself goes.
    if (errno == ENOTDIR || errno == ELOOP) ::unlinkat(folderFd, name, 0);
    return;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & S_IRWXU) != S_IRWXU)
    ::fchmod(fd, (st.st_mode & 07777) | S_IRWXU);
  if (depth < kMostDepth) {
    const int listed = ::dup(fd);
    if (DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr) {
      QList<QByteArray> entries;
      while (const dirent* e = ::readdir(dir)) {
        const QByteArray entry(e->d_name);
        if (entry != "." && entry != "..") entries << entry;
      }
      ::closedir(dir);
      for (const QByteArray& entry : entries) {
        if (beforeEntry) beforeEntry(entry);
        removeAt(fd, entry.constData(), depth + 1, beforeEntry);
      }
    } else if (listed >= 0) {
      ::close(listed);
    }
  }
  ::close(fd);
  ::unlinkat(folderFd, name, AT_REMOVEDIR);
}

}  // namespace

std::unique_ptr<HeldFolder> HeldFolder::OpenPrivate(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  // The name itself, never what a link there names.
  if (::lstat(native.constData(), &st) == 0 && !S_ISDIR(st.st_mode) &&
      ::unlink(native.constData()) != 0)
    return nullptr;
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return nullptr;
  const int fd = ::open(native.constData(), kFolderFlags);
  if (fd < 0) return nullptr;
  // A folder of anyone else's is not ours to use, nor to change; ours only the user may enter.
  const bool ours = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
                    ((st.st_mode & 0777) == 0700 || ::fchmod(fd, 0700) == 0);
  if (!ours) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<HeldFolder>(new HeldFolder(fd));
}

HeldFolder::~HeldFolder() { ::close(mFd); }

QString HeldFolder::Path() const { return QStringLiteral("/proc/self/fd/%1").arg(mFd); }

QString HeldFolder::CreateFile(const QString& name) {
  const QByteArray native = QFile::encodeName(name);
  if (native.isEmpty() || native.contains('/')) return {};
  const int fd = ::openat(mFd, native.constData(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return {};
  // The mode given to openat is cut by the umask; this one is not.
  ::fchmod(fd, 0600);
  ::close(fd);
  return Path() + u'/' + name;
}

void HeldFolder::Remove(const QString& nameOrPath) {
  // "." or ".." would empty the folder itself or the one holding it.
  RemoveEntryAt(mFd, QFile::encodeName(QFileInfo(nameOrPath).fileName()));
}

void RemoveEntryAt(int folderFd, const QByteArray& name,
                   const std::function<void(const QByteArray&)>& beforeEntry) {
  if (name.isEmpty() || name.contains('/') || name == "." || name == "..") return;
  removeAt(folderFd, name.constData(), 0, beforeEntry);
}

void RemoveEntries(const QString& folder, const QStringList& names,
                   const std::function<void(const QByteArray&)>& beforeEntry) {
  // The folder is the user's own, where they keep it; only what is inside is walked without links.
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  for (const QString& name : names) RemoveEntryAt(fd, QFile::encodeName(name), beforeEntry);
  ::close(fd);
}

}  // namespace Platform
