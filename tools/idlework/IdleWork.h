// The work the main thread does while nobody touches the program: a window at rest costs
// nothing beyond a timer it owns. The tests and the benchmarks that hold a settled window to
// that measure it here, by the events delivered (not by time, which a busy machine stretches)
// and by the main thread's own CPU.
#pragma once

#include <QString>

namespace Bench {

struct IdleWork {
  // Events delivered on the main thread, timer events aside (each is a timer some object
  // owns); what those timers then post counts.
  qint64 events = 0;
  qint64 timerEvents = 0;
  // The main thread's CPU over the whole watch, timers' work included.
  qint64 cpuNanoseconds = 0;
  // Of that, the CPU from each delivery to one of the program's objects (a timer's included)
  // until the loop waits again: the program's own work. The rest is the loop's own waking,
  // taken in the same wakes, so a busy machine stretches both alike.
  qint64 deliveredCpuNanoseconds = 0;
  // The receiver's class and the event type delivered most often, to say what kept working.
  QString busiest;
  int busiestCount = 0;
};

// Runs the event loop until `quietRounds` rounds in a row deliver nothing (its own timer aside;
// a window's timers that run once after a resize or a change have run by then), at most
// `rounds` rounds of up to `waitMs` each: whether the program came to rest.
bool SettleEventLoop(int rounds = 600, int waitMs = 20, int quietRounds = 15);

// Runs the event loop for `rounds` rounds, each waiting up to `waitMs` for an event, and
// counts what they deliver.
IdleWork WatchIdle(int rounds = 25, int waitMs = 20);

// The main thread's CPU so far (CLOCK_THREAD_CPUTIME_ID of the calling thread).
qint64 ThreadCpuNanoseconds();

}  // namespace Bench
