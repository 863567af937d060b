// Yielding to pending events without user input.
#include "platform/services/Yield.h"

#include <QCoreApplication>
#include <QThread>

namespace Platform {

void yieldToBackground() {
  auto* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) return;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace Platform
