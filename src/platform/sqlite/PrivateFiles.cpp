// Creating private files and folders, and keeping keys out of core dumps.
#include "platform/sqlite/PrivateFiles.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <mutex>

namespace Platform {

bool createPrivateFile(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  const int fd =
      ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFileMode);
  if (fd < 0) return false;
  // The mode given to open is cut by the umask; this one is not.
  ::fchmod(fd, kPrivateFileMode);
  ::close(fd);
  return true;
}

bool makePrivateFolders(const QString& path) {
  if (path.isEmpty()) return false;
  const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  if (QFileInfo(clean).isDir()) return true;
  const QString parent = QFileInfo(clean).absolutePath();
  if (parent != clean && !makePrivateFolders(parent)) return false;
  const QByteArray name = QFile::encodeName(clean);
  if (::mkdir(name.constData(), kPrivateFolderMode) != 0)
    return errno == EEXIST && QFileInfo(clean).isDir();
  ::chmod(name.constData(), kPrivateFolderMode);
  return true;
}

void disableCoreDumps() {
  static std::once_flag once;
  std::call_once(once, [] { ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0); });
}

}  // namespace Platform
