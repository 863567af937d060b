// Puts the reminder scheduling's automatic recording into the main windows' hook, so that
// opening a file, the daily timer and the reminders page record due automatic reminders.
#pragma once

namespace MainWindowLife {
void InstallAutoRecordReminders();
}
