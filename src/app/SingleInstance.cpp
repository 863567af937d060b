#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QUrl>
#include <cerrno>

#include "platform/files/RegularFile.h"

namespace {

// A request is one line: "open " and the percent-encoded path, or "new"; the answer is "ok", or
// "closing" from a process that is closing.
constexpr qint64 kMaxRequest = 64 * 1024;

// True when path is a folder of this user's that nobody else may enter.
bool isPrivateFolder(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// The socket's path in the runtime folder when that folder is the user's own and the path fits
// a socket address; else nothing, and the socket takes an abstract name instead, which needs
// no folder that another user could make first or a long home folder could push past the
// address's 107 bytes.
QString runtimeSocketPath(const QString& name) {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty() || !isPrivateFolder(runtime)) return QString();
  const QString path = QDir(runtime).filePath(name);
  if (QFile::encodeName(path).size() >= qsizetype(sizeof(sockaddr_un::sun_path))) return QString();
  return path;
}

bool makePrivate(const QString& folder) {
  const QByteArray native = QFile::encodeName(folder);
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return false;
  // A folder of ours that others could enter is closed; one of another user is never used.
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
    return false;
  if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) return false;
  return isPrivateFolder(folder);
}

}  // namespace

// The folder's lock: the kernel's lock (flock) on the lock file, which the kernel drops when the
// process ends, however it ends. The file says who holds it in the lines QLockFile writes, so
// the tools that wait with a QLockFile see it held, and take it over once its holder has ended.
// Nothing of it is synced to the disk: the lock lives in the kernel, never in the file's bytes,
// and a data sync there made every start wait on a busy disk.
class SingleInstance::RunningLock {
 public:
  enum class Result { Taken, Held, Unusable };

  explicit RunningLock(const QString& path) : mPath(QFile::encodeName(path)) {}
  ~RunningLock() {
    if (mFd < 0) return;
    // Removed while still locked, so no later start takes a file that is about to go.
    ::unlink(mPath.constData());
    ::close(mFd);
  }

  Result tryLock() {
    // A file left by a process that has ended is taken over; one that goes away meanwhile is
    // made anew.
    for (int attempt = 0; attempt < 5; ++attempt) {
      int fd = ::open(mPath.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd < 0 && errno != EEXIST) return Result::Unusable;
      if (fd < 0) {
        // Only a regular file with no other name is written: never a hard link's other file,
        // nor a pipe that would hold the start.
        Platform::RegularFile found =
            Platform::RegularFile::OpenAt(AT_FDCWD, mPath, Platform::RegularFile::Access::ReadWrite,
                                          Platform::RegularFile::Names::OnlyThis);
        if (found.found() == Platform::FoundFile::Missing) continue;
        // A symbolic link planted at the name is only a name: it goes, and the file is made
        // anew.
        if (found.found() == Platform::FoundFile::SymbolicLink) {
          ::unlink(mPath.constData());
          continue;
        }
        if (!found.isOpen()) {
          mProblem = Platform::LeftAsItIsText(QFile::decodeName(mPath), found.found());
          return Result::Unusable;
        }
        fd = found.Release();
      }
      if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Result::Held : Result::Unusable;
      }
      // Locked, but the file may have been removed (by its ending holder) before we locked it.
      struct stat opened {}, named {};
      if (::fstat(fd, &opened) != 0 || ::lstat(mPath.constData(), &named) != 0 ||
          opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
        ::close(fd);
        continue;
      }
      const QByteArray who = holder();
      if (::ftruncate(fd, 0) != 0 || ::write(fd, who.constData(), size_t(who.size())) != who.size()) {
        ::close(fd);
        return Result::Unusable;
      }
      mFd = fd;
      return Result::Taken;
    }
    return Result::Unusable;
  }
  // What stands at the lock's name when it is no lock file to take; empty otherwise.
  QString Problem() const { return mProblem; }

 private:
  // The process id, program name, host, machine and boot, a line each.
  static QByteArray holder() {
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return QByteArray::number(qint64(::getpid())) + '\n' +
           QFileInfo(exe).fileName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() +
           '\n' + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
  }

  QByteArray mPath;
  int mFd = -1;
  QString mProblem;
};

SingleInstance::SingleInstance(const QString& appDataFolder, QObject* parent)
    : QObject(parent), mFolder(appDataFolder), mServerName(ServerNameFor(appDataFolder)) {
  mAbstractName = !mServerName.contains(QLatin1Char('/'));
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::ServerNameFor(const QString& appDataFolder) {
  const QByteArray digest = QCryptographicHash::hash(
      QDir::cleanPath(QDir(appDataFolder).absolutePath()).toUtf8(), QCryptographicHash::Sha256);
  const QString name =
      QStringLiteral("coinwick2025-") + QString::fromLatin1(digest.toHex().left(24));
  const QString path = runtimeSocketPath(name);
  return path.isEmpty() ? name : path;
}

QString SingleInstance::LockFilePathFor(const QString& appDataFolder) {
  return QDir(appDataFolder).filePath(QStringLiteral(".running.lock"));
}

bool SingleInstance::PeerIsThisUser(qintptr socketDescriptor) {
  struct ucred peer {};
  socklen_t size = sizeof peer;
  if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
      size != sizeof peer)
    return false;
  return peer.uid == ::geteuid();
}

SingleInstance::Start SingleInstance::TryToRun() {
  if (mServer) return Start::Runs;
  mLockProblem.clear();
  // Without an application-data folder there is nothing two processes could share.
  if (mFolder.isEmpty()) return Start::Runs;
  if (!QDir().mkpath(mFolder)) return Start::FolderUnusable;
  mLock = std::make_unique<RunningLock>(LockFilePathFor(mFolder));
  if (const RunningLock::Result r = mLock->tryLock(); r != RunningLock::Result::Taken) {
    // Only a lock another process holds means it runs; a lock that cannot even be written
    // means the folder is of no use to any copy.
    mLockProblem = mLock->Problem();
    mLock.reset();
    return r == RunningLock::Result::Held ? Start::AnotherRuns : Start::FolderUnusable;
  }
  mServer = std::make_unique<QLocalServer>();
  mListenError.clear();
  if (mAbstractName) {
    // Anyone may take an abstract name first: the peer checks keep a squatter from learning
    // or sending anything, and this process runs without hand-over.
    mServer->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (!mServer->listen(mServerName)) mListenError = mServer->errorString();
  } else {
    const QString folder = QFileInfo(mServerName).absolutePath();
    mServer->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock is ours, so a socket of that name is a leftover of a run that ended abruptly.
    if (!makePrivate(folder))
      mListenError = QStringLiteral("the folder %1 is not the user's own")
                         .arg(QDir::toNativeSeparators(folder));
    else if (QFileInfo::exists(mServerName) && !QLocalServer::removeServer(mServerName))
      mListenError = QStringLiteral("something else has that name and cannot be removed");
    else if (!mServer->listen(mServerName))
      mListenError = mServer->errorString();
  }
  if (!mListenError.isEmpty()) {
    // The lock stays: a later start finds this one running and is told it does not answer,
    // rather than opening the same files beside it.
    mServer.reset();
    return Start::CannotListen;
  }
  connect(mServer.get(), &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = mServer->nextPendingConnection()) {
      if (!PeerIsThisUser(socket->socketDescriptor())) {
        socket->abort();
        socket->deleteLater();
        continue;
      }
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
      readRequest(socket);
    }
  });
  return Start::Runs;
}

void SingleInstance::readRequest(QLocalSocket* socket) {
  if (socket->bytesAvailable() > kMaxRequest) {
    socket->abort();
    return;
  }
  if (!socket->canReadLine()) return;
  const QString line = QString::fromUtf8(socket->readLine(kMaxRequest)).chopped(1);
  // Closing, this process would drop the document and the later start would end without a
  // window: it is told to wait instead.
  const bool closing = IsClosing && IsClosing();
  socket->write(closing ? "closing\n" : "ok\n");
  socket->flush();
  socket->disconnectFromServer();
  if (closing)
    emit LaterStartWaits();
  else if (line == QLatin1String("new"))
    emit DocumentRequested(false, QString());
  else if (line.startsWith(QLatin1String("open ")))
    emit DocumentRequested(true, QUrl::fromPercentEncoding(line.mid(5).toLatin1()));
}

SingleInstance::Answer SingleInstance::Ask(const QString& file, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  QLocalSocket socket;
  // The running process may still be starting its server.
  if (mAbstractName) socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
  for (;;) {
    socket.connectToServer(mServerName);
    if (socket.waitForConnected(int(qMax<qint64>(deadline.remainingTime(), 1)))) break;
    if (deadline.hasExpired()) return Answer::None;
    QThread::msleep(50);
  }
  // The file's name goes only to a program of this user's.
  if (!PeerIsThisUser(socket.socketDescriptor())) return Answer::None;
  const QByteArray request =
      (file.isEmpty() ? QByteArrayLiteral("new") : "open " + QUrl::toPercentEncoding(file)) + '\n';
  socket.write(request);
  if (!socket.waitForBytesWritten(int(qMax<qint64>(deadline.remainingTime(), 1))))
    return Answer::None;
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1))))
      return Answer::None;
  }
  const QByteArray answer = socket.readLine();
  if (answer.startsWith("ok")) return Answer::Took;
  if (answer.startsWith("closing")) return Answer::Closing;
  return Answer::None;
}
