#include "data/preferences/Preferences.h"

namespace Preferences {

QString DataFolder;
QString BackupFolder;
qint64 BackupDays = 180;
qint64 TextSize = 0;
bool SwitchAmountColumns = false;

namespace {
qint64 mAmountColumnIndex = 3;
}

qint64 AmountColumnIndex() { return mAmountColumnIndex; }
void SetAmountColumnIndex(qint64 position) { mAmountColumnIndex = position; }

}  // namespace Preferences
