/*
 * Runs blocking scanner work on a thread of its own and reports back to the thread that owns the
 * Scanner. Public calls queue lambdas on a worker object, where they run one after another against
 * the backend; each result is queued back to the Scanner, which emits the signals. mDevices and
 * mScanning therefore stay on the owner's side, mBrowse on the worker's, and the atomic mCancel is
 * the flag both sides touch. The fake backend at the end plays the device from lists held in
 * memory.
 */
#include "platform/scanner/Scanner.h"

#include <QMutexLocker>
#include <QThread>
#include <QTimer>

namespace Platform::Scanner {

QString Device::label() const {
  // An empty vendor or model leaves a stray space at one end, which trimmed() removes: "" and "X1"
  // give "X1".
  const QString both = QStringList{vendor, model}.join(QLatin1Char(' ')).trimmed();
  return both.isEmpty() ? name : both;
}

Scanner::Scanner(std::unique_ptr<Backend> backend, QObject* parent)
    : QObject(parent), mBackend(std::move(backend)) {
  qRegisterMetaType<Device>();
  qRegisterMetaType<Session>();
  qRegisterMetaType<ScanResult>();
  mThread = new QThread;
  mThread->setObjectName(QStringLiteral("Scanner"));
  // Created without a parent, because moveToThread() refuses an object that has one.
  mWorker = new QObject;
  mWorker->moveToThread(mThread);
  mThread->start();
}

Scanner::~Scanner() {
  mCancel = true;
  QObject* worker = mWorker;
  // The timer and the worker belong to the worker thread: they go there, before it ends.
  QMetaObject::invokeMethod(worker, [worker] { delete worker; }, Qt::QueuedConnection);
  mThread->quit();
  // The backend is closed only once the thread has ended, so close() cannot overlap a device call
  // still running there.
  mThread->wait();
  delete mThread;
  if (mBackend) mBackend->close();
}

void Scanner::post(std::function<void()> work) {
  QMetaObject::invokeMethod(mWorker, std::move(work), Qt::QueuedConnection);
}

void Scanner::startBrowsing(int intervalMs) {
  post([this, intervalMs] {
    const auto list = [this] {
      QString error;
      const QList<Device> now = mBackend->devices(&error);
      QMetaObject::invokeMethod(this, [this, now, error] { onListed(now, error); },
                                Qt::QueuedConnection);
    };
    // A QTimer must be started from the thread it lives in, so it is made here, on the worker. A
    // second startBrowsing() reuses it with the new interval and does not connect it twice.
    if (!mBrowse) {
      mBrowse = new QTimer(mWorker);
      QObject::connect(mBrowse, &QTimer::timeout, mWorker, list);
    }
    mBrowse->start(intervalMs);
    // The first listing at once, not after a whole interval.
    list();
  });
}

void Scanner::stopBrowsing() {
  post([this] {
    if (mBrowse) mBrowse->stop();
  });
}

void Scanner::onListed(const QList<Device>& now, const QString& error) {
  if (!error.isEmpty()) emit browseFailed(error);
  const QList<Device> before = mDevices;
  // Stored before the signals go out, so a slot calling devices() sees the new list. Going from
  // {A, B} to {B, C} emits deviceRemoved(A), deviceAdded(C), then listed(2).
  mDevices = now;
  for (const Device& d : before)
    if (!now.contains(d)) emit deviceRemoved(d);
  for (const Device& d : now)
    if (!before.contains(d)) emit deviceAdded(d);
  emit listed(int(now.size()));
}

void Scanner::openSession(const QString& device) {
  post([this, device] {
    Session session;
    QString error;
    const bool ok = mBackend->open(device, &session, &error);
    QMetaObject::invokeMethod(
        this,
        [this, ok, session, error] {
          if (ok) emit sessionReady(session);
          else emit sessionFailed(error);
        },
        Qt::QueuedConnection);
  });
}

void Scanner::selectUnit(int unit) {
  post([this, unit] {
    Session session;
    QString error;
    const bool ok = mBackend->selectUnit(unit, &session, &error);
    QMetaObject::invokeMethod(
        this,
        [this, ok, session, error] {
          if (ok) emit unitSelected(session);
          else emit sessionFailed(error);
        },
        Qt::QueuedConnection);
  });
}

void Scanner::startScan(const ScanRequest& request) {
  if (mScanning) return;
  mScanning = true;
  // Cleared here rather than in the queued work, so a cancelScan() that comes before the worker
  // begins still counts.
  mCancel = false;
  post([this, request] {
    // Starts at -1 so that a first 0 is reported. The callback may hold it by reference because
    // scan() calls back before it returns.
    int last = -1;
    const ScanResult result = mBackend->scan(
        request,
        [this, &last](int percent) {
          if (percent == last) return;
          last = percent;
          QMetaObject::invokeMethod(this, [this, percent] { emit progress(percent); },
                                    Qt::QueuedConnection);
        },
        mCancel);
    QMetaObject::invokeMethod(
        this,
        [this, result] {
          // Reset before the signal, so a slot on scanFinished can start the next scan at once.
          mScanning = false;
          emit scanFinished(result);
        },
        Qt::QueuedConnection);
  });
}

void Scanner::cancelScan() {
  // Set directly, not through post(): queued work would wait until the scan had ended.
  if (mScanning) mCancel = true;
}

// The fake.

QList<Device> FakeBackend::devices(QString* error) {
  QMutexLocker lock(&mMutex);
  if (error) error->clear();
  return mDevices;
}

void FakeBackend::setDevices(const QList<Device>& devices) {
  QMutexLocker lock(&mMutex);
  mDevices = devices;
}

void FakeBackend::setPages(const QList<QImage>& pages) {
  QMutexLocker lock(&mMutex);
  mPages = pages;
}

void FakeBackend::setFailure(const QString& error) {
  QMutexLocker lock(&mMutex);
  mFailure = error;
}

bool FakeBackend::open(const QString& device, Session* session, QString* error) {
  QMutexLocker lock(&mMutex);
  // Device equality compares names alone, so a Device with only its name filled in is enough for
  // the lookup.
  if (!mFailure.isEmpty() || !mDevices.contains(Device{device, {}, {}, {}})) {
    *error = mFailure.isEmpty() ? QStringLiteral("No such scanner: ") + device : mFailure;
    return false;
  }
  opened = device;
  mUnit = units.value(0, -1);
  *session = Session{device, units, mUnit, {75, 150, 300, 600}, 0, 0};
  return true;
}

bool FakeBackend::selectUnit(int unit, Session* session, QString* error) {
  QMutexLocker lock(&mMutex);
  if (opened.isEmpty() || !units.contains(unit)) {
    *error = QStringLiteral("That scan mode is not offered.");
    return false;
  }
  mUnit = unit;
  *session = Session{opened, units, mUnit, {75, 150, 300, 600}, 0, 0};
  return true;
}

ScanResult FakeBackend::scan(const ScanRequest& request, const std::function<void(int)>& percent,
                             const std::atomic<bool>& cancel) {
  QList<QImage> pages;
  QString failure;
  {
    // The lock covers only the copying. Held through the steps, it would block the setters for as
    // long as stepGate waits.
    QMutexLocker lock(&mMutex);
    requests.append(request);
    pages = mPages;
    failure = mFailure;
    if (request.unit >= 0) mUnit = request.unit;
  }
  ScanResult result;
  result.resolution = 150;
  if (opened.isEmpty()) failure = QStringLiteral("No scanner session is open.");
  if (!failure.isEmpty()) {
    result.error = failure;
    return result;
  }
  // A flatbed gives one page; the feeder all of them.
  if (mUnit != DocumentFeeder && !pages.isEmpty()) pages = {pages.first()};
  for (const QImage& page : pages) {
    for (int step = 1; step <= stepsPerPage; ++step) {
      if (stepGate) stepGate();
      // Checked after the gate, so a cancel made while the step was waiting takes effect before
      // its progress is reported. Pages already gathered are dropped.
      if (cancel) {
        result.cancelled = true;
        result.pages.clear();
        return result;
      }
      // With 4 steps a page reports 25, 50, 75 and 100, and the next page starts again at 25.
      percent(step * 100 / stepsPerPage);
    }
    result.pages.append(page);
  }
  return result;
}

void FakeBackend::close() { opened.clear(); }

}  // namespace Platform::Scanner
