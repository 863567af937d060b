// The demo data file as the rest of the program tells it apart: the welcome page's working copy
// carries a mark in its file header, so a user's own file that happens to share the demo's
// name is still backed up and remembered as the last file.
#pragma once

#include <QString>

namespace Platform {
class SQLiteDatabase;
}

namespace Data {

// "Demo Database.cwd": the bundle's demo file and its working copy in the data folder.
QString DemoFileName();
// Whether the open file is the demo: named like it and marked as it.
bool IsDemoFile(const Platform::SQLiteDatabase* database);
// Puts the demo's mark into the open file's header; false when it could not be written.
bool MarkAsDemoFile(Platform::SQLiteDatabase& database);

}  // namespace Data
