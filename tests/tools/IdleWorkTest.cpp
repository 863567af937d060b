// The watch of the main thread at rest: what the program's own objects took of its CPU, apart
// from the loop's waking.
#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>

#include "idlework/IdleWork.h"

namespace {

// Spends `ns` of the calling thread's CPU.
void burn(qint64 ns) {
  const qint64 until = Bench::ThreadCpuNanoseconds() + ns;
  while (Bench::ThreadCpuNanoseconds() < until) {
  }
}

TEST(IdleWork, theProgramsWorkIsTakenApartFromTheLoopsWaking) {
  ASSERT_TRUE(Bench::SettleEventLoop());
  const Bench::IdleWork rest = Bench::WatchIdle(10, 5);
  EXPECT_EQ(rest.events + rest.timerEvents, 0);
  EXPECT_EQ(rest.deliveredCpuNanoseconds, 0);
  EXPECT_GT(rest.cpuNanoseconds, 0);

  // A timer of the program's that works at every firing, and work it posts for later.
  constexpr qint64 kWork = 2000000;
  int fired = 0, posted = 0;
  QObject receiver;
  QTimer busy;
  QObject::connect(&busy, &QTimer::timeout, &receiver, [&] {
    ++fired;
    burn(kWork);
    QMetaObject::invokeMethod(
        &receiver,
        [&] {
          ++posted;
          burn(kWork);
        },
        Qt::QueuedConnection);
  });
  busy.start(10);
  const Bench::IdleWork work = Bench::WatchIdle(10, 20);
  busy.stop();
  ASSERT_GT(fired, 0);
  EXPECT_GE(work.timerEvents, fired);
  EXPECT_GE(work.events, posted);
  EXPECT_GE(work.deliveredCpuNanoseconds, (fired + posted) * kWork);
  EXPECT_LE(work.deliveredCpuNanoseconds, work.cpuNanoseconds);
}

}  // namespace
