// Fuzz target: the zip reader and unpacker, on an archive in memory, unpacking into a folder
// of its own in memory-backed storage with a small total limit.
#include <sys/mman.h>
#include <unistd.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>

#include "platform/zip/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int fd = memfd_create("archive", MFD_CLOEXEC);
  if (fd < 0) return 0;
  if (::write(fd, data, size) != ssize_t(size)) {
    ::close(fd);
    return 0;
  }
  static const QString base = QDir(QStringLiteral("/dev/shm")).exists()
                                  ? QStringLiteral("/dev/shm/cw-fuzz-zip-XXXXXX")
                                  : QDir::tempPath() + QStringLiteral("/cw-fuzz-zip-XXXXXX");
  {
    QTemporaryDir out(base);
    const QString archive = QStringLiteral("/proc/self/fd/%1").arg(fd);
    (void)Platform::Zip::ExtractAll(archive, out.path(), 1 << 20);
  }
  ::close(fd);
  return 0;
}
