// The demo's mark: SQLite's application id in the file header, which no other data file sets
// and which writing needs no transaction for.
#include "data/DemoFile.h"

#include <sqlite3.h>

#include "data/DataFiles.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace Data {

namespace {

// "CWDM".
constexpr int kDemoApplicationId = 0x4357444D;

}  // namespace

QString DemoFileName() { return QStringLiteral("Demo Database.cwd"); }

bool IsDemoFile(const Platform::SQLiteDatabase* database) {
  if (!database || !IsDemoFileName(database->DatabaseFile())) return false;
  sqlite3* handle = database->handle();
  if (!handle) return false;
  // Read on the raw handle, so the connection's error state stays what its caller left.
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(handle, "PRAGMA main.application_id", -1, &statement, nullptr) !=
      SQLITE_OK)
    return false;
  const bool marked = sqlite3_step(statement) == SQLITE_ROW &&
                      sqlite3_column_int(statement, 0) == kDemoApplicationId;
  sqlite3_finalize(statement);
  return marked;
}

bool MarkAsDemoFile(Platform::SQLiteDatabase& database) {
  database.SQLExecute(QStringLiteral("PRAGMA main.application_id = %1").arg(kDemoApplicationId));
  return !database.Error();
}

}  // namespace Data
