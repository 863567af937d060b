// The two databases of the application's own in the log folder: the report staging database,
// deleted and created anew at every start with its fourteen report tables, readable by the
// user only, and deleted again at quit, and a fresh copy of
// the bundled reference database with its Calendar table.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "app/ReportDatabaseKey.h"

namespace Platform {
class SQLiteDatabase;
}

namespace ReportDatabases {

inline QString StagingFileName() { return QStringLiteral("ReportStaging.sqlite"); }
inline QString ReferenceFileName() { return QStringLiteral("Reference.sqlite"); }

// The fourteen CREATE TABLE statements in their order. Table and column names are a contract
// with the report templates and the viewer's drill-down.
QStringList StagingTableStatements();

// The key of both databases: the advanced preference when set, else the built-in default.
QString RunTimeKey();

// What went wrong while preparing one of the databases; empty when nothing did.
struct Failure {
  QString message;
  qint64 code = 0;
  bool failed() const { return !message.isEmpty(); }
};

// Deletes the staging file of the log folder (with any journal of an earlier run), creates it
// encrypted with the key and makes its tables. The database object is always returned, so
// later readers find a connection that fails cleanly rather than none.
std::unique_ptr<Platform::SQLiteDatabase> PrepareStagingDatabase(const QString& logFolder,
                                                                 const QString& key,
                                                                 Failure* failure);
// Closes the staging database and deletes its file, so no copy of report rows outlives the run.
void CloseStagingDatabase(std::unique_ptr<Platform::SQLiteDatabase>& db);
// Replaces the log folder's reference copy with the bundle's (a plain file copy, so a start
// finds a bundle without its resources at once); false, with the failure, when it cannot.
bool CopyReferenceDatabase(const QString& bundleFolder, const QString& logFolder, Failure* failure);
// Opens the log folder's copy, gives it the key when that is not the built-in one, and opens
// it read-only. Its first reader calls it, which keeps a run that reads none from starting the
// encryption.
std::unique_ptr<Platform::SQLiteDatabase> OpenReferenceDatabase(const QString& logFolder,
                                                                const QString& key,
                                                                Failure* failure);
// Both: the copy and its opening.
std::unique_ptr<Platform::SQLiteDatabase> PrepareReferenceDatabase(const QString& bundleFolder,
                                                                   const QString& logFolder,
                                                                   const QString& key,
                                                                   Failure* failure);

// Removes a file left by an earlier run, write-protected or not, with its journal files.
// True when none of them is left.
bool RemoveDatabaseFile(const QString& path);

}  // namespace ReportDatabases
