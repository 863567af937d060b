#include "platform/timer/Timer.h"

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
    mRunMode = 0;
    mTimer.stop();
  }
  if (!Enabled) return;
  if (onAction) onAction(this);
  emit Action(this);
}

}  // namespace Platform
