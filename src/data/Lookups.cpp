// Lookups of names, ids and properties: one statement each, answering a default when nothing
// matches.
#include "data/CWDatabase.h"

namespace Data {

bool CWDatabase::IsAccountId(qint64 id) {
  RecordSetPtr rs = SQLSelectSafe(QStringLiteral("SELECT Type FROM Accounts WHERE ID = ?"), {id});
  if (rs->RecordCount() == 0) return false;
  return rs->Field(QStringLiteral("Type")).IntegerValue() != 10;
}

}  // namespace Data
