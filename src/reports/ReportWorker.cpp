// The report worker's thread, its snapshot connection and the hand-over of results.
#include "reports/ReportWorker.h"

#include <sqlite3.h>

#include <QThread>
#include <QWidget>

#include "data/CWDatabase.h"
#include "platform/services/Host.h"
#include "platform/services/RuntimeException.h"
#include "platform/sqlite/CloseHooks.h"
#include "ui/NameCaches.h"

namespace Reporting {

namespace {
// Virtual-machine steps between two looks at whether the running report is still wanted.
constexpr int kProgressSteps = 1000;
}  // namespace

// Copies the file, the key and the identity of the opened file here, because the thread opens a
// connection of its own from them and does not use the main one. The thread starts last, after
// both hooks are in place.
ReportWorker::ReportWorker(Data::CWDatabase& database, QObject* parent)
    : QObject(parent),
      mDatabase(&database),
      mFile(database.DatabaseFile()),
      mKey(database.EncryptionKey()),
      mOpened(database.OpenedFile()) {
  // The hook's number is zeroed first so that Stop does not remove the hook while it is running.
  mCloseHook = Platform::addBeforeCloseHook(&database, [this] {
    mCloseHook = 0;
    Stop();
  });
  // Only raises a flag: runJob reports the interrupted run as yielded, and threadLoop then runs
  // the same job again.
  mWriterHook = Platform::addWriterWaitingHook(&database, [this] { mYield = true; });
  mThread = QThread::create([this] { threadLoop(); });
  mThread->start();
}

ReportWorker::~ReportWorker() { Stop(); }

// The newest request of a window wins: it replaces the entry in mLatest, which makes older queued
// jobs unwanted, and cancels the window's running one. Returns 0 when nothing was queued.
qint64 ReportWorker::Request(QWidget* window, const QVariant& request) {
  if (mStopped || !window) return 0;
  const quintptr key = quintptr(window);
  if (!mWindows.contains(key)) {
    mWindows.insert(key, window);
    connect(window, &QObject::destroyed, this, [this, key] { forgetWindow(key); });
  }
  const qint64 id = mNextId++;
  bool wasBusy = false;
  {
    QMutexLocker lock(&mMutex);
    wasBusy = mLatest.contains(key);
    mLatest.insert(key, id);
    mQueue.push_back({id, key, request});
    if (mRunningWindow == key) mCancelRunning = true;
    mWake.wakeAll();
  }
  mPending.insert(id, key);
  // Emitted after the lock is released, since a slot that calls IsBusy takes the same
  // non-recursive mutex. A window already waiting gets no second signal.
  if (!wasBusy) emit BusyChanged(window, true);
  return id;
}

bool ReportWorker::IsBusy(const QWidget* window) const {
  QMutexLocker lock(&mMutex);
  return mLatest.contains(quintptr(window));
}

// May be called repeatedly: by the close hook, the destructor or a caller. It blocks until the
// thread has ended.
void ReportWorker::Stop() {
  if (mStopped) return;
  mStopped = true;
  {
    QMutexLocker lock(&mMutex);
    mStopping = true;
    mQueue.clear();
    mLatest.clear();
    mWake.wakeAll();
  }
  if (mThread) {
    // A running statement notices within a few thousand steps; the thread then closes its
    // connection and ends.
    mThread->wait();
    delete mThread;
    mThread = nullptr;
  }
  if (mDatabase && mCloseHook) Platform::removeBeforeCloseHook(mDatabase, mCloseHook);
  if (mDatabase && mWriterHook) Platform::removeWriterWaitingHook(mDatabase, mWriterHook);
  mCloseHook = 0;
  mWriterHook = 0;
  mDatabase = nullptr;
  // Windows that were waiting are told they wait no more.
  QList<quintptr> busy;
  // A window whose request was replaced can have several ids pending, yet it is told only once.
  for (quintptr key : std::as_const(mPending))
    if (!busy.contains(key)) busy.append(key);
  mPending.clear();
  for (quintptr key : busy)
    if (QPointer<QWidget> w = mWindows.value(key)) emit BusyChanged(w, false);
}

// A result other than zero makes SQLite interrupt the running statement.
int ReportWorker::progressHandler(void* worker) {
  return static_cast<ReportWorker*>(worker)->Cancelled() ? 1 : 0;
}

// Call with mMutex held, since it reads mLatest.
bool ReportWorker::wanted(const Job& job) const {
  return !mStopping && mLatest.value(job.window) == job.id;
}

// Runs on the worker thread and keeps one connection from job to job. The mutex is held around the
// queue and the flags but not during runJob, so new requests can arrive and cancel a run.
void ReportWorker::threadLoop() {
  Data::CWDatabase* connection = nullptr;
  for (;;) {
    Job job;
    bool run = false;
    {
      QMutexLocker lock(&mMutex);
      while (mQueue.empty() && !mStopping) mWake.wait(&mMutex);
      if (mStopping) break;
      job = mQueue.front();
      mQueue.pop_front();
      run = wanted(job);
      // Cleared under the same lock as the check, so a request that arrives afterwards can set the
      // flag without it being lost.
      if (run) {
        mRunningWindow = job.window;
        mCancelRunning = false;
      }
    }
    Outcome outcome;
    // A job that is not run is still delivered, as dropped, so that its entry leaves mPending.
    // With ids 4 and 5 queued for one window, 4 goes this way and 5 runs.
    outcome.dropped = true;
    while (run) {
      // Cleared before each try; a flag left from the last writer would count against the new run.
      mYield = false;
      outcome = runJob(connection, job);
      if (!outcome.yielded) break;
      // The write goes through while this connection holds no lock; the run starts again on
      // the file as written, waiting for the write to end.
      QMutexLocker lock(&mMutex);
      run = wanted(job);
    }
    {
      QMutexLocker lock(&mMutex);
      mRunningWindow = 0;
      if (!wanted(job)) outcome.dropped = true;
    }
    // Queued to this object's own thread, where mPending and mWindows are used without a lock.
    QMetaObject::invokeMethod(
        this, [this, id = job.id, outcome] { deliver(id, outcome); }, Qt::QueuedConnection);
  }
  delete connection;
}

// The connection is opened by the first job and reused. If opening fails the pointer goes back to
// null, so the next job tries again.
ReportWorker::Outcome ReportWorker::runJob(Data::CWDatabase*& connection, const Job& job) {
  Outcome out;
  if (!connection) {
    connection = new Data::CWDatabase;
    connection->setDatabaseFile(mFile);
    connection->setEncryptionKey(mKey);
    // What the main connection reads, not whatever took its name since.
    connection->setExpectedFile(mOpened.first, mOpened.second);
    connection->setReadOnly(true);
    if (!connection->Connect()) {
      out.message = tr("The report could not read the data file:") + QLatin1Char('\n') +
                    connection->ErrorMessage();
      out.code = connection->ErrorCode();
      delete connection;
      connection = nullptr;
      return out;
    }
    sqlite3_progress_handler(connection->handle(), kProgressSteps, &progressHandler, this);
  }
  try {
    UI::CacheDatabaseScope scope(*connection);
    // One read transaction: every statement of the run sees the file as it was at its start.
    connection->SQLExecute(QStringLiteral("BEGIN"));
    // A plain BEGIN takes no lock yet in SQLite; this first read is what fixes the state the run
    // sees.
    if (!connection->Error())
      connection->SelectValue(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (connection->Error()) throw Data::CWDatabaseException(*connection, QString());
    out.result = Compute(*connection, job.request);
    out.ok = true;
  } catch (const Platform::RuntimeException& e) {
    out.message = e.Message;
    out.code = e.ErrorNumber;
  } catch (const std::exception& e) {
    out.message = QString::fromLocal8Bit(e.what());
  }
  // Ends the read transaction on success and failure alike, which also lets a waiting writer
  // through.
  if (connection->InTransaction()) connection->SQLExecute(QStringLiteral("ROLLBACK"));
  // An interrupted statement is no failure for the user: nobody wants that result.
  if (Cancelled()) {
    out.dropped = true;
    // Only a waiting writer leads to another run; a job that was replaced or is being stopped is
    // not repeated.
    out.yielded = mYield && !mCancelRunning && !mStopping;
  }
  return out;
}

// An id no longer in mPending belongs to a forgotten window or a stopped worker. If 5 has replaced
// 4, the outcome of 4 is discarded here and the window stays busy until 5 arrives.
void ReportWorker::deliver(qint64 id, const Outcome& outcome) {
  const auto pending = mPending.constFind(id);
  if (pending == mPending.constEnd()) return;
  const quintptr key = pending.value();
  mPending.erase(pending);
  bool latest = false;
  {
    QMutexLocker lock(&mMutex);
    latest = !mStopping && mLatest.value(key) == id;
    if (latest) mLatest.remove(key);
  }
  const QPointer<QWidget> window = mWindows.value(key);
  if (!latest || window.isNull() || mStopped) return;
  emit BusyChanged(window, false);
  if (outcome.dropped) return;
  if (outcome.ok) {
    // Tested again because a slot of BusyChanged may have destroyed the window.
    if (window) emit ResultReady(window, id, outcome.result);
    return;
  }
  Platform::host().ShowError(outcome.message, outcome.code,
                             QStringLiteral("Reporting.ReportWorker"));
  if (window) emit Failed(window, id, outcome.message);
}

// Queued jobs of the window stay in mQueue; without an entry in mLatest they are no longer wanted
// and get dropped in turn.
void ReportWorker::forgetWindow(quintptr key) {
  mWindows.remove(key);
  mPending.removeIf([key](const auto& entry) { return entry.value() == key; });
  QMutexLocker lock(&mMutex);
  mLatest.remove(key);
  if (mRunningWindow == key) mCancelRunning = true;
}

}  // namespace Reporting
