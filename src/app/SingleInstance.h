// One running program per application-data folder. The first start holds a lock file in that
// folder and listens on a local socket whose name is derived from the folder; a later start
// hands its file (or nothing, for a new document) to the running one and ends. So two
// processes never open one data file, and tests with their own folders never meet. A folder
// that cannot be made or written is told apart from a running program.
// The socket lives in the runtime folder when that is the user's own, else it takes an abstract
// name (no folder another user could make first, no path too long for a socket address); each
// end checks that the other is the same user, so the names of the files opened never reach
// another local user. A process that cannot listen runs all the same, without hand-over.
// A process that is closing (it may still be writing a cloud copy back) takes no file: it answers
// that it is closing, and the later start waits until it has ended and then runs itself.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(const QString& appDataFolder, QObject* parent = nullptr);
  ~SingleInstance() override;

  enum class Start {
    Runs,            // this process runs; it now listens for later starts
    AnotherRuns,     // another process holds the folder: hand the file over
    FolderUnusable,  // the folder cannot be made or written (see Folder())
    CannotListen,    // this process runs and holds the folder, but cannot listen (ListenError())
  };
  Start TryToRun();
  QString Folder() const { return mFolder; }
  // For a later start: hands the file (empty: a new-document request) to the running process.
  enum class Answer {
    Took,     // the running process took it
    Closing,  // the running process is closing and took nothing
    None,     // no answer in time (or not from this user)
  };
  Answer Ask(const QString& file, int timeoutMs = 3000);
  // True when the running process took it.
  bool HandOver(const QString& file, int timeoutMs = 3000) {
    return Ask(file, timeoutMs) == Answer::Took;
  }

  // Asked at every later start's request: true while this process is closing, when the request
  // is answered so and no document is requested.
  std::function<bool()> IsClosing;

  // The full path of the socket, or its abstract name.
  QString ServerName() const { return mServerName; }
  bool UsesAbstractName() const { return mAbstractName; }
  static QString ServerNameFor(const QString& appDataFolder);
  // The lock file a running program holds in its application-data folder, so that a tool that
  // writes the preferences file can wait until the program has quit.
  static QString LockFilePathFor(const QString& appDataFolder);
  QString ListenError() const { return mListenError; }
  // After FolderUnusable: what stands at the lock's name when that is why, for the user.
  QString LockProblem() const { return mLockProblem; }

  // True when the peer at the other end of a connected local socket runs as this user.
  static bool PeerIsThisUser(qintptr socketDescriptor);

 signals:
  // A later start's document: an open-document event with its file, or a new-document event.
  void DocumentRequested(bool open, const QString& file);
  // A later start was told that this process is closing; it waits for this one to end.
  void LaterStartWaits();

 private:
  void readRequest(class QLocalSocket* socket);

  QString mFolder;
  QString mServerName;
  QString mListenError;
  QString mLockProblem;
  bool mAbstractName = false;
  class RunningLock;
  std::unique_ptr<RunningLock> mLock;
  std::unique_ptr<QLocalServer> mServer;
};
