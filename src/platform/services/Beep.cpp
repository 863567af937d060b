// The beep, apart from the yield: code that only yields (the data layer's long reads) links no
// widget library through it.
#include "platform/services/Yield.h"

#include <QApplication>

namespace Platform {

void beep() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

}  // namespace Platform
