// What someone who can write into a folder can put under a name the program takes there, and a
// watch that frees whatever a named pipe holds, so a test whose work waits on a pipe fails
// instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace TestPlant {

enum class Kind { Regular, SymbolicLink, HardLink, NamedPipe, Folder, Socket };

inline const char* nameOf(Kind kind) {
  switch (kind) {
    case Kind::Regular:
      return "a regular file";
    case Kind::SymbolicLink:
      return "a symbolic link";
    case Kind::HardLink:
      return "a hard link";
    case Kind::NamedPipe:
      return "a named pipe";
    case Kind::Folder:
      return "a folder";
    case Kind::Socket:
      return "a socket";
  }
  return "?";
}

// Puts `kind` at `path`; a link (either kind) names `other`, a regular file that must keep its
// bytes. `bytes` are the regular file's. The socket is bound and left unlistened (its descriptor
// closed), which is how one stays in a folder. False when it could not be made.
inline bool plant(Kind kind, const QString& path, const QString& other = {},
                  const QByteArray& bytes = "planted") {
  const QByteArray native = QFile::encodeName(path);
  switch (kind) {
    case Kind::Regular: {
      QFile f(path);
      return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    case Kind::SymbolicLink:
      return ::symlink(QFile::encodeName(other).constData(), native.constData()) == 0;
    case Kind::HardLink:
      return ::link(QFile::encodeName(other).constData(), native.constData()) == 0;
    case Kind::NamedPipe:
      return ::mkfifo(native.constData(), 0600) == 0;
    case Kind::Folder:
      return QDir().mkdir(path);
    case Kind::Socket: {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      if (size_t(native.size()) >= sizeof address.sun_path) return false;
      std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      const bool bound =
          fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      if (fd >= 0) ::close(fd);
      return bound;
    }
  }
  return false;
}

// What is at `path` now, not following a link: its file type bits, 0 when nothing is there.
inline mode_t typeAt(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Waits until a change made now gets a later change time than the file at `path` has, which on
// a file system of coarse time stamps can take a tick of its clock.
inline void waitUntilChangeTimesPass(const QString& path) {
  struct stat file {};
  if (::stat(QFile::encodeName(path).constData(), &file) != 0) return;
  const QByteArray probe = QFile::encodeName(path + QStringLiteral(".tick"));
  for (;;) {
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    struct stat now {};
    const bool later =
        fd >= 0 && ::write(fd, "t", 1) == 1 && ::fstat(fd, &now) == 0 &&
        (now.st_ctim.tv_sec > file.st_ctim.tv_sec ||
         (now.st_ctim.tv_sec == file.st_ctim.tv_sec && now.st_ctim.tv_nsec > file.st_ctim.tv_nsec));
    if (fd >= 0) ::close(fd);
    if (later || fd < 0) break;
    std::this_thread::yield();
  }
  ::unlink(probe.constData());
}

// While it lives, work held on one of `pipes` past `limit` is freed: the pipes get a writer and
// bytes, so an open or a read waiting on them returns. held() then says the work was held.
class PipeWatch {
 public:
  explicit PipeWatch(QStringList pipes, std::chrono::seconds limit = std::chrono::seconds(30))
      : mPipes(std::move(pipes)), mThread([this, limit] { watch(limit); }) {}
  ~PipeWatch() { stop(); }
  PipeWatch(const PipeWatch&) = delete;
  PipeWatch& operator=(const PipeWatch&) = delete;

  // The work has ended: the watch ends too.
  void stop() {
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mDone = true;
    }
    mWake.notify_all();
    if (mThread.joinable()) mThread.join();
  }
  bool held() const { return mHeld; }

 private:
  void watch(std::chrono::seconds limit) {
    std::unique_lock<std::mutex> lock(mMutex);
    if (mWake.wait_for(lock, limit, [this] { return mDone; })) return;
    mHeld = true;
    QList<int> fds;
    for (const QString& pipe : mPipes) {
      const int fd = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) fds << fd;
    }
    // A reader that holds a writing end itself waits for bytes, not for a writer.
    const char zeros[4096] = {};
    do {
      for (const int fd : fds) (void)::write(fd, zeros, sizeof zeros);
    } while (!mWake.wait_for(lock, std::chrono::milliseconds(100), [this] { return mDone; }));
    for (const int fd : fds) ::close(fd);
  }

  QStringList mPipes;
  std::mutex mMutex;
  std::condition_variable mWake;
  bool mDone = false;
  bool mHeld = false;
  std::thread mThread;
};

}  // namespace TestPlant
