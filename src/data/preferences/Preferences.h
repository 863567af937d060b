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

// List text size: 0 small, 1 medium, 2 large.
extern qint64 TextSize;
// Deposits in the first of the two amount columns, withdrawals in the second.
extern bool SwitchAmountColumns;
// The register column of the first of the two amount columns.
qint64 AmountColumnIndex();
void SetAmountColumnIndex(qint64 position);

}  // namespace Preferences
