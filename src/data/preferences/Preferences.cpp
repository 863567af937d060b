#include "data/preferences/Preferences.h"

namespace Preferences {

QString DataFolder;
QString BackupFolder;
qint64 BackupDays = 180;

}  // namespace Preferences
