// Change tracking inside a cloud working copy: six sync columns on each synced table, the
// settings row's SyncVersion, the SyncDelete list and three triggers per synced table that mark
// inserted and edited rows and list deleted ones. Every operation may run on a file in any state:
// what is already there (or already gone) is looked up first, so a real failure is told apart
// and answered false with the database's error state set.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace Platform {
class SQLiteDatabase;
}

namespace CWCloud {

using Platform::SQLiteDatabase;

// The 17 synced tables, in the fixed order every operation visits them.
const QStringList& SyncedTables();
// The six sync columns, in the order they are added.
const QStringList& SyncColumns();

// The column names of a table of the schema ("main" or an attached alias), in the file's
// order; an empty list when there is no such table, nothing (the database's error state set)
// when the schema could not be read.
std::optional<QStringList> ReadTableColumns(SQLiteDatabase& db, const QString& table,
                                            const QString& schema = QStringLiteral("main"));
// The same, empty for a failed read too: for callers to whom both mean nothing to do.
QStringList TableColumns(SQLiteDatabase& db, const QString& table,
                         const QString& schema = QStringLiteral("main"));
// The name quoted for SQL text.
QString Quoted(const QString& name);

bool AddSyncColumns(SQLiteDatabase& db, const QString& table);
bool AddTableTrigger(SQLiteDatabase& db, const QString& table);
bool AddTriggers(SQLiteDatabase& db);
bool DropTableTrigger(SQLiteDatabase& db, const QString& table);
bool DropTriggers(SQLiteDatabase& db);
bool ClearSyncTable(SQLiteDatabase& db, const QString& table);
bool ClearSyncTables(SQLiteDatabase& db);
bool DeleteDeletedRecordsTable(SQLiteDatabase& db, const QString& table);
bool DeleteDeletedRecords(SQLiteDatabase& db);
// In a copy to send: keeps only the rows marked as added or edited.
bool UploadSyncTable(SQLiteDatabase& db, const QString& table);
// How many of the 51 triggers the file has.
int TriggerCount(SQLiteDatabase& db);

// The set-up of the first upload: SyncVersion 1, the sync columns all 0, an empty SyncDelete.
// The triggers are the caller's last step.
bool SetUpTracking(SQLiteDatabase& db);
// Whether the file carries change tracking (SyncVersion and SyncDelete).
bool IsTracked(SQLiteDatabase& db);
// Whether a tracked file holds changes no sync has sent yet: marked rows or SyncDelete rows
// (also when they cannot be read). False for an untracked file, which records nothing.
bool HasUnsyncedChanges(SQLiteDatabase& db);
// The file's SyncVersion, 0 when it has none.
qint64 LocalSyncVersion(SQLiteDatabase& db);

// The secret columns of a table: passwords that stay on each computer, so copies carry them
// blank and downloaded edits leave the local values.
QStringList SecretColumns(const QString& table);
// The columns a downloaded edit leaves as this computer has them: the secret ones, and the
// addresses a connection's password is sent to, so an edit elsewhere never points this
// computer's password at another host.
QStringList LocalColumns(const QString& table);

// What a copy sent to the service never carries: bank and connection passwords are blanked,
// the aggregator's connections and the attachments emptied. Run on the copy only.
bool RemoveSecretsAndAttachments(SQLiteDatabase& copy);
// Every trigger and view of a file that did not come from this computer.
bool DropForeignTriggersAndViews(SQLiteDatabase& db);

// The rows a sync copy carried: per table the ids of its marked rows, and the SyncDelete rows.
struct SentMarks {
  QHash<QString, QList<qint64>> rows;
  QList<qint64> deletions;
  bool empty() const { return rows.isEmpty() && deletions.isEmpty(); }
};
// Reads them from a trimmed copy.
bool ReadSentMarks(SQLiteDatabase& copy, SentMarks* marks);

}  // namespace CWCloud
