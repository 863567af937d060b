/*
 * Runs a QTimer by mode and passes a timeout, while Enabled, to the owner's handler and then the
 * Action signal.
 */
#include "platform/timer/Timer.h"

#include <QPointer>

namespace Platform {

Timer::Timer(QObject* parent, int periodMs) : QObject(parent) {
  mTimer.setInterval(periodMs);
  connect(&mTimer, &QTimer::timeout, this, &Timer::fire);
}

void Timer::RunMode(int mode) {
  mRunMode = mode;
  mTimer.stop();
  if (mode == 0) return;
  mTimer.setSingleShot(mode == 1);
  mTimer.start();
}

void Timer::fire() {
  if (mRunMode == 1) {
    // Cleared before the handler runs, so the handler can set mode 1 again.
    mRunMode = 0;
    mTimer.stop();
  }
  if (!Enabled) return;
  // The handler may delete the timer with its window.
  const QPointer<Timer> alive(this);
  if (onAction) onAction(this);
  if (alive) emit Action(this);
}

}  // namespace Platform
