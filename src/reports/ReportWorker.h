// The base of every report that reads many rows: a thread with its own read-only connection to
// the open data file (keyed like the main one), one read transaction per run so a report sees
// one consistent snapshot, and a request id per request. The latest request of a window wins:
// an older one still waiting is skipped and one running is interrupted. Results reach the
// window that asked by a queued signal on the main thread, and are dropped when that window
// has gone, a newer request of it is under way, or the file has closed. When the main connection
// waits to write, the running report lets go of its snapshot and runs again after the write, so
// the write neither stalls nor fails and the result shows the file as written. The worker stops
// before the data file's connection closes. A failure is shown once and clears the busy state.
#pragma once

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWaitCondition>
#include <atomic>
#include <deque>
#include <utility>

class QThread;
class QWidget;

namespace Data {
class CWDatabase;
}

namespace Reporting {

class ReportWorker : public QObject {
  Q_OBJECT

 public:
  // Reads the file the database has open, with its key. Created and used on the main thread.
  explicit ReportWorker(Data::CWDatabase& database, QObject* parent = nullptr);
  ~ReportWorker() override;

  // Queues the request for the window and returns its id (ids grow); the window's earlier
  // requests are no longer wanted. Returns 0 once the worker has stopped.
  qint64 Request(QWidget* window, const QVariant& request);
  // Whether a request of the window is waiting or running.
  bool IsBusy(const QWidget* window) const;
  // Drops every request, interrupts the running one and waits for the thread to end. Called
  // by itself before the data file closes.
  void Stop();
  bool IsStopped() const { return mStopped; }

 signals:
  // On the main thread, only to a window that is still there.
  void BusyChanged(QWidget* window, bool busy);
  void ResultReady(QWidget* window, qint64 requestId, const QVariant& result);
  // After the message was shown.
  void Failed(QWidget* window, qint64 requestId, const QString& message);

 protected:
  // The report itself, run on the worker's thread inside the read transaction on the worker's
  // connection (the name caches read through it too). Throws to fail. Long loops between
  // statements ask Cancelled(); statements are interrupted by themselves.
  virtual QVariant Compute(Data::CWDatabase& snapshot, const QVariant& request) = 0;
  // The running request is no longer wanted (a newer one, its window gone, the worker stopping).
  // (Also true while the main connection waits to write: the run is then made again.)
  bool Cancelled() const { return mCancelRunning.load() || mStopping.load() || mYield.load(); }

 private:
  struct Job {
    qint64 id = 0;
    quintptr window = 0;
    QVariant request;
  };
  struct Outcome {
    bool ok = false;
    bool dropped = false;
    bool yielded = false;  // let go for a write: run again
    QVariant result;
    QString message;
    qint64 code = 0;
  };

  static int progressHandler(void* worker);
  void threadLoop();
  Outcome runJob(Data::CWDatabase*& connection, const Job& job);
  bool wanted(const Job& job) const;  // under mMutex
  void deliver(qint64 id, const Outcome& outcome);
  void forgetWindow(quintptr window);

  // Main thread only.
  Data::CWDatabase* mDatabase;
  int mCloseHook = 0;
  int mWriterHook = 0;
  QString mFile;
  QString mKey;
  std::pair<quint64, quint64> mOpened;  // the file the main connection has open
  QHash<quintptr, QPointer<QWidget>> mWindows;
  QHash<qint64, quintptr> mPending;  // request id -> window
  bool mStopped = false;
  qint64 mNextId = 1;

  // Shared with the thread, under mMutex.
  mutable QMutex mMutex;
  QWaitCondition mWake;
  std::deque<Job> mQueue;
  QHash<quintptr, qint64> mLatest;  // window -> its wanted request
  quintptr mRunningWindow = 0;
  std::atomic<bool> mCancelRunning{false};
  std::atomic<bool> mStopping{false};
  std::atomic<bool> mYield{false};
  QThread* mThread = nullptr;
};

}  // namespace Reporting
