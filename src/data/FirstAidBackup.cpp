// First Aid's safety copy of the data file (pending: the backup operation).
#include "data/FirstAid.h"

namespace Data {

QString FirstAid::MakeSafetyBackup(CWDatabase&) { return {}; }

}  // namespace Data
