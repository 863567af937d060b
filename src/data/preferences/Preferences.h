// The user's settings, one variable per setting, loaded from and saved to the preferences file.
#pragma once

#include <QString>

namespace Preferences {

// Native path of the folder for data files.
extern QString DataFolder;
// Native path of the backup folder.
extern QString BackupFolder;
// Days an automatic backup is kept.
extern qint64 BackupDays;

}  // namespace Preferences
