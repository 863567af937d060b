/*
 * Registers the program's SQL functions on a connection, then sets the undecided-pair rules,
 * stopping at the first failure.
 */
#include "data/ConnectionRules.h"

#include <sqlite3.h>

#include "data/CWDatabase.h"
#include "data/LentRead.h"
#include "data/UndecidedPairsTable.h"

namespace Data {

bool CWDatabase::SetConnectionRules() {
  sqlite3* const h = handle();
  if (!addCurrencySum(h) || !addHoldingsSum(h) || !addNameKey(h) || !addExactSum(*this)) {
    // A step can fail without leaving a code on the handle, so SQLITE_ERROR stands in.
    setError(sqlite3_errcode(h) != SQLITE_OK ? sqlite3_errcode(h) : SQLITE_ERROR,
             QStringLiteral("the program's functions could not be added to the connection: ") +
                 QString::fromUtf8(sqlite3_errmsg(h)));
    return false;
  }
  return SetUndecidedPairRules(*this);
}

}  // namespace Data
