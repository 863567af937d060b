// Work that must end before a connection closes: report workers that read the same file on
// their own connections stop here first, whichever path closes the file (closing, replacing the
// open file, re-keying, quitting).
#pragma once

#include <functional>

namespace Platform {

class SQLiteDatabase;

// Runs the hook once, on the thread that closes the connection, just before it closes (or when
// the object goes away). Returns an id for removing a hook that has not run.
int addBeforeCloseHook(const SQLiteDatabase* database, std::function<void()> hook);
void removeBeforeCloseHook(const SQLiteDatabase* database, int id);
// Called by the connection itself; every hook of it runs once and is forgotten.
void runBeforeCloseHooks(const SQLiteDatabase* database);

}  // namespace Platform
