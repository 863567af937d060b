// The files SQLite keeps beside a data file: its rollback journal, its write-ahead log and the
// log's index. SQLite copies a journal it finds there into the file at the first read, whoever
// put it there, so one that another user wrote would write that user's pages into the file. They
// are checked before SQLite opens a data file, a backup or a copy.
#pragma once

#include <QString>

namespace Platform {

class SQLiteDatabase;

// Why SQLite may not open `file`: a file beside it that is not a regular file of this process's
// user, or that others may write, named. Empty when none is (a missing one is fine).
QString SideFileRefusal(const QString& file);

// The same as the connection's error (SQLITE_CANTOPEN with the reason); true when refused.
bool RefusedForSideFiles(SQLiteDatabase& connection, const QString& file);

}  // namespace Platform
