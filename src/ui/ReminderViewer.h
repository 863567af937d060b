// The one operation through which a due reminder is acted on: it opens the transaction form
// filled from the reminder or the memo reminder's viewer, advances the reminder after a record
// or a skip, and answers whether it did. The reminders pane registers it in the window
// openers' registry under its viewer's class name; until then the viewer is not available.
#pragma once

#include <QtGlobal>

namespace Data {
class CWDatabase;
}

namespace UI {

// The registry's signature and key of the viewer.
using ViewReminderOpener = bool(Data::CWDatabase* database, qint64 reminderId, bool autoRecord);
inline constexpr const char* kViewReminderWindowClass = "ViewGeneralReminderWindow";

// True when the reminder was advanced (recorded, skipped, or a memo confirmed); false when the
// user cancelled, or (after saying so) when no viewer is registered.
bool OpenViewReminderWindow(Data::CWDatabase* database, qint64 reminderId, bool autoRecord);

}  // namespace UI
