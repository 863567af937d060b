// Bringing the service's data into a cloud working copy: the reply of a sync (the final ids of
// the rows added here, then the changes made elsewhere, version by version) applied in one
// transaction, and a downloaded whole file stored as a working copy.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>

#include "online/cloud/Tracking.h"

namespace CWCloud {

struct Outcome {
  bool ok = true;
  QString message;
  static Outcome failure(const QString& text) { return {false, text}; }
};

// A column that holds ids of a table's records: (table, column, the table it refers to). The
// renumbering follows every reference of the data file (Data::tableReferences()).
struct Reference {
  QString table, column, target;
};
QList<Reference> ReferenceColumns();
// The text columns that hold ids of a synced table's records joined with ",".
QList<Reference> IdListColumns();

// Called at the points of applying a reply (both files attached, after the ids, after each
// table, before the commit), for tests that stop the program there.
using ApplyProbe = std::function<void(const QString& point)>;

// One sync reply, inside one transaction on `db` (none may be open): the triggers dropped, the
// sent marks and deletions cleared, the added rows moved to their final ids with every reference
// to them, the change database's versions (local version, mainSyncVersion] applied by column
// name, SyncVersion set, the triggers back. Any failure rolls all of it back and says why; the
// file then still holds its marks, its version and its triggers.
Outcome ApplySyncReply(SQLiteDatabase& db, const QString& changeFile, const QString& idsFile,
                       const QString& key, qint64 mainSyncVersion, const SentMarks& sent,
                       const ApplyProbe& probe = {});

// The renumbering alone, on a file with the ID database attached as `alias`, inside the
// caller's transaction: per table the pairs (old id, new id) of records that moved.
Outcome DownloadSyncIDs(SQLiteDatabase& db, const QString& alias,
                        QHash<QString, QHash<qint64, qint64>>* moved = nullptr);

// Changes of the versions (fromVersion, toVersion] of the database attached as `alias`, inside
// the caller's transaction, then SyncVersion = toVersion.
Outcome ProcessDownloadSync(SQLiteDatabase& db, const QString& alias, qint64 fromVersion,
                            qint64 toVersion, const ApplyProbe& probe = {});

// A downloaded whole file (at `downloaded`) becomes `target`: copied beside it, checked to open
// with the key, stripped of foreign triggers and views and of its tombstones, compacted, given
// the triggers, then put over the target (Platform::ReplacingFile). `openFile` (the program's
// open data file) is never replaced.
Outcome SaveDownloadedDB(const QString& downloaded, const QString& target, const QString& key,
                         const QString& openFile);

}  // namespace CWCloud
