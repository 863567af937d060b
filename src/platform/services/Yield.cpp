// Yielding to pending events without user input, and the beep.
#include "platform/services/Yield.h"

#include <QApplication>
#include <QCoreApplication>
#include <QThread>

namespace Platform {

void yieldToBackground() {
  auto* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) return;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void beep() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

}  // namespace Platform
