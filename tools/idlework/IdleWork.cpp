#include "idlework/IdleWork.h"

#include <time.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QMetaEnum>
#include <QTimer>

namespace Bench {

namespace {

// Counts what the application delivers on its thread while it is installed, the watch's own
// timer aside; timed, it also takes the CPU from each delivery until the loop waits again.
class EventCount : public QObject {
 public:
  explicit EventCount(const QObject* own = nullptr, bool timed = false) : mOwn(own) {
    QCoreApplication::instance()->installEventFilter(this);
    if (auto* dispatcher = QAbstractEventDispatcher::instance(); timed && dispatcher)
      connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { endWork(); });
  }
  ~EventCount() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (receiver == mOwn) return false;
    if (mWorkFrom < 0) mWorkFrom = ThreadCpuNanoseconds();
    if (event->type() == QEvent::Timer) {
      ++timers;
    } else {
      ++events;
      ++kinds[qMakePair(QString::fromLatin1(receiver->metaObject()->className()),
                        int(event->type()))];
    }
    return false;
  }
  // The program's work since its first delivery in this wake, added to deliveredCpu.
  void endWork() {
    if (mWorkFrom < 0) return;
    deliveredCpu += ThreadCpuNanoseconds() - mWorkFrom;
    mWorkFrom = -1;
  }
  qint64 events = 0, timers = 0, deliveredCpu = 0;
  QHash<QPair<QString, int>, int> kinds;

 private:
  const QObject* mOwn;
  qint64 mWorkFrom = -1;
};

// One round of the event loop: it waits until an event comes, at most waitMs (the round's own
// timer ends the wait), and delivers what is pending.
void oneRound(QTimer& wake, int waitMs) {
  wake.start(waitMs);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace

qint64 ThreadCpuNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool SettleEventLoop(int rounds, int waitMs, int quietRounds) {
  QTimer wake;
  wake.setSingleShot(true);
  int quiet = 0;
  for (int round = 0; round < rounds; ++round) {
    const EventCount count(&wake);
    oneRound(wake, waitMs);
    quiet = count.events + count.timers == 0 ? quiet + 1 : 0;
    if (quiet >= quietRounds) return true;
  }
  return false;
}

IdleWork WatchIdle(int rounds, int waitMs) {
  IdleWork work;
  const qint64 cpuBefore = ThreadCpuNanoseconds();
  {
    QTimer wake;
    wake.setSingleShot(true);
    EventCount count(&wake, true);
    for (int round = 0; round < rounds; ++round) oneRound(wake, waitMs);
    count.endWork();
    work.deliveredCpuNanoseconds = count.deliveredCpu;
    work.events = count.events;
    work.timerEvents = count.timers;
    for (auto it = count.kinds.cbegin(); it != count.kinds.cend(); ++it) {
      if (it.value() <= work.busiestCount) continue;
      work.busiestCount = it.value();
      const char* type = QEvent::staticMetaObject.enumerator(
                             QEvent::staticMetaObject.indexOfEnumerator("Type"))
                             .valueToKey(it.key().second);
      work.busiest = it.key().first + QLatin1Char(' ') +
                     (type ? QString::fromLatin1(type) : QString::number(it.key().second));
    }
  }
  work.cpuNanoseconds = ThreadCpuNanoseconds() - cpuBefore;
  return work;
}

}  // namespace Bench
