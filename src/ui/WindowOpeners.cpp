// The window openers' registry and its one "not available" message.
#include "ui/WindowOpeners.h"

#include <QtGlobal>

#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"
#include "ui/DateTexts.h"

namespace UI {

// Only logs and returns: Find then answers an empty function, so a caller using FindOrReport also
// shows the "not available" message.
void WindowOpeners::signatureMismatch(const QString& className) {
  qCritical("The opener of %s was looked up with another signature than it was registered with",
            qPrintable(className));
}

WindowOpeners& windowOpeners() {
  // Built on the first call, so openers can register during static initialization whatever the
  // order.
  static WindowOpeners registry;
  return registry;
}

void ReportWindowNotAvailable(const QString& caption) {
  Platform::msgBox(Strings::kWindowNotAvailable().arg(SmartTitleCase(caption)), {},
                   Platform::MessageIcon::Information);
}

}  // namespace UI
