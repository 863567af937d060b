#include "ui/ReminderViewer.h"

#include "core/strings/Strings.h"
#include "ui/WindowOpeners.h"

namespace UI {

bool OpenViewReminderWindow(Data::CWDatabase* database, qint64 reminderId, bool autoRecord) {
  const auto viewer =
      windowOpeners().Find<ViewReminderOpener>(QLatin1String(kViewReminderWindowClass));
  if (!viewer) {
    // The automatic recording asks nobody: it only learns that nothing was recorded.
    if (!autoRecord) ReportWindowNotAvailable(Strings::kReminder());
    return false;
  }
  return viewer(database, reminderId, autoRecord);
}

}  // namespace UI
