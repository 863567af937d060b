#include "platform/services/LoopTurns.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace Platform {

namespace {

quint64 gTurns = 1;
QPointer<QAbstractEventDispatcher> gWatched;

}  // namespace

quint64 LoopTurn() {
  const QCoreApplication* application = QCoreApplication::instance();
  if (!application || QThread::currentThread() != application->thread()) return 0;
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (!dispatcher) return 0;
  // Watched again when the loop's dispatcher is another one (a new application in the same
  // process): the old one's signal would never come again.
  if (gWatched != dispatcher) {
    gWatched = dispatcher;
    QObject::connect(
        dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, [] { ++gTurns; },
        Qt::DirectConnection);
    ++gTurns;
  }
  return gTurns;
}

}  // namespace Platform
