#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>
#include <QUrl>

namespace {

// A request is one line: "open " and the percent-encoded path, or "new".
constexpr qint64 kMaxRequest = 64 * 1024;

}  // namespace

SingleInstance::SingleInstance(const QString& appDataFolder, QObject* parent)
    : QObject(parent), mFolder(appDataFolder), mServerName(ServerNameFor(appDataFolder)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::ServerNameFor(const QString& appDataFolder) {
  const QByteArray digest = QCryptographicHash::hash(
      QDir::cleanPath(QDir(appDataFolder).absolutePath()).toUtf8(), QCryptographicHash::Sha256);
  return QStringLiteral("coinwick2025-") + QString::fromLatin1(digest.toHex().left(24));
}

SingleInstance::Start SingleInstance::TryToRun() {
  if (mServer) return Start::Runs;
  // Without an application-data folder there is nothing two processes could share.
  if (mFolder.isEmpty()) return Start::Runs;
  if (!QDir().mkpath(mFolder)) return Start::FolderUnusable;
  mLock = std::make_unique<QLockFile>(QDir(mFolder).filePath(QStringLiteral(".running.lock")));
  // A lock left by a process that has ended counts as free.
  mLock->setStaleLockTime(0);
  if (!mLock->tryLock(0)) {
    // Only a lock another process holds means it runs; a lock that cannot even be written
    // means the folder is of no use to any copy.
    const bool held = mLock->error() == QLockFile::LockFailedError;
    mLock.reset();
    return held ? Start::AnotherRuns : Start::FolderUnusable;
  }
  mServer = std::make_unique<QLocalServer>();
  mServer->setSocketOptions(QLocalServer::UserAccessOption);
  // The lock is ours, so a socket of that name is a leftover of a run that ended abruptly.
  QLocalServer::removeServer(mServerName);
  mServer->listen(mServerName);
  connect(mServer.get(), &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = mServer->nextPendingConnection()) {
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
  socket->write("ok\n");
  socket->flush();
  socket->disconnectFromServer();
  if (line == QLatin1String("new"))
    emit DocumentRequested(false, QString());
  else if (line.startsWith(QLatin1String("open ")))
    emit DocumentRequested(true, QUrl::fromPercentEncoding(line.mid(5).toLatin1()));
}

bool SingleInstance::HandOver(const QString& file, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  QLocalSocket socket;
  // The running process may still be starting its server.
  for (;;) {
    socket.connectToServer(mServerName);
    if (socket.waitForConnected(int(qMax<qint64>(deadline.remainingTime(), 1)))) break;
    if (deadline.hasExpired()) return false;
    QThread::msleep(50);
  }
  const QByteArray request =
      (file.isEmpty() ? QByteArrayLiteral("new") : "open " + QUrl::toPercentEncoding(file)) + '\n';
  socket.write(request);
  if (!socket.waitForBytesWritten(int(qMax<qint64>(deadline.remainingTime(), 1)))) return false;
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1)))) return false;
  }
  return socket.readLine().startsWith("ok");
}
