// The timer the windows defer work with: created stopped; run mode 1 fires once, one period
// after it was set, mode 2 every period, mode 0 stops it. Setting mode 1 again restarts the
// count, so code that restarts a counting one-shot timer sets mode 0 and then 1. A period of 0
// fires once the handler that started it has returned.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace Platform {

class Timer : public QObject {
  Q_OBJECT

 public:
  explicit Timer(QObject* parent = nullptr, int periodMs = 1000);

  int Period() const { return mTimer.interval(); }
  void Period(int ms) { mTimer.setInterval(ms); }
  // 0 off, 1 once, 2 repeating.
  int RunMode() const { return mRunMode; }
  void RunMode(int mode);
  bool Enabled = true;

  // The owner's handler of the timer's action.
  std::function<void(Timer*)> onAction;

 signals:
  void Action(Platform::Timer* timer);

 private:
  void fire();

  QTimer mTimer;
  int mRunMode = 0;
};

}  // namespace Platform
