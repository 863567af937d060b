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
  rest.first = std::move(first);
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
