// What report workers reading a file on connections of their own must hear of the file's main
// connection: that it is about to close (they stop first, whichever path closes the file:
// closing, replacing the open file, re-keying, quitting), and that it waits to write (they let
// go of their read snapshot, so the write neither stalls nor fails while a report runs).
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

// Runs the hook, on the writing thread, each time the connection finds the file locked by a
// reader; it must only signal (set a flag), never wait. Kept until removed.
int addWriterWaitingHook(const SQLiteDatabase* database, std::function<void()> hook);
void removeWriterWaitingHook(const SQLiteDatabase* database, int id);
void runWriterWaitingHooks(const SQLiteDatabase* database);

}  // namespace Platform
