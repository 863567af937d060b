#include "platform/services/FreedMemory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform {

namespace {

// Below this the walk over the heap costs more than the room is worth.
constexpr size_t kWorthGivingBack = size_t(4) << 20;

struct AtRest {
  QPointer<QTimer> timer;
  std::function<void()> first;
};

AtRest& atRest() {
  static AtRest rest;
  return rest;
}

}  // namespace

void SetUpAllocator() {
#if defined(__GLIBC__)
  // A long read runs on up to eight threads, and the allocator would give each a heap of its
  // own, whose freed room none of the others reuses. One heap: the rows a read makes on its
  // threads take the room the start's page cache and readers freed, which a second heap would
  // leave unused beside it (7 to 10 MiB of a 300,000-row start); the threads' own small-block
  // caches keep the reads about as fast.
  mallopt(M_ARENA_MAX, 1);
#endif
}

void GiveBackFreedMemory() {
#if defined(__GLIBC__)
  // Walks every arena, not only the main one, and gives back free pages inside each, not
  // only those at its top.
  malloc_trim(0);
#endif
}

void GiveBackFreedMemoryAtRest(std::function<void()> first) {
  AtRest& rest = atRest();
  if (!qApp) {
    if (first) first();
    GiveBackFreedMemory();
    return;
  }
  if (first) rest.first = std::move(first);
  if (!rest.timer) {
    rest.timer = new QTimer(qApp);
    rest.timer->setSingleShot(true);
    rest.timer->setInterval(kFreedMemoryRestMs);
    QObject::connect(rest.timer, &QTimer::timeout, [] {
      AtRest& r = atRest();
      if (const std::function<void()> f = std::exchange(r.first, {})) f();
#if defined(__GLIBC__)
      if (mallinfo2().fordblks >= kWorthGivingBack) GiveBackFreedMemory();
#endif
    });
  }
  rest.timer->start();  // a later call in the burst waits its own rest
}

}  // namespace Platform
