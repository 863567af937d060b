/*
 * Runs the SQL that sets up, reads and clears change tracking, mostly one synced table at a time
 * through everyTable and ifPresent. Triggers set the marks, UploadSyncTable trims a copy down to
 * the marked rows, and ReadSentMarks then lists what the copy carries. Order matters: the triggers
 * also fire on the statements here, so set-up, clearing and trimming belong before they are added
 * or after they are dropped. Nothing here opens a transaction, so after a failure the tables
 * already done stay changed unless the caller rolls back.
 */
#include "online/cloud/Tracking.h"

#include "data/SecretColumns.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace CWCloud {

const QStringList& SyncedTables() {
  static const QStringList tables = {
      "Hollenmark", "Accounts",   "Transactions",  "Reminders",    "Splits",  "Budgets",
      "BudgetItems", "BudgetTransfers", "Payees", "Currencies",    "ImportFilters",
      "Investments", "SavedReports",    "Invoices", "OFXConnections", "Tags", "TransactionTags"};
  return tables;
}

const QStringList& SyncColumns() {
  static const QStringList columns = {"SyncAddVersion", "SyncEditVersion", "SyncDeleteVersion",
                                      "SyncAdd",        "SyncEdit",        "SyncNewID"};
  return columns;
}

// Names cannot be bound as parameters, so they go into the SQL text; a quote inside is doubled,
// a"b becoming "a""b".
QString Quoted(const QString& name) {
  return QLatin1Char('"') + QString(name).replace('"', "\"\"") + QLatin1Char('"');
}

std::optional<QStringList> ReadTableColumns(SQLiteDatabase& db, const QString& table,
                                            const QString& schema) {
  QStringList out;
  auto rs = db.SQLSelect(QStringLiteral("PRAGMA %1.table_info(%2)").arg(Quoted(schema), Quoted(table)));
  if (!rs || db.Error()) return std::nullopt;
  for (int r = 0; r < rs->RecordCount(); ++r) out.append(rs->at(r, 1).toString());
  return out;
}

QStringList TableColumns(SQLiteDatabase& db, const QString& table, const QString& schema) {
  return ReadTableColumns(db, table, schema).value_or(QStringList());
}

QStringList SecretColumns(const QString& table) { return Data::SecretColumnsOf(table); }

QStringList LocalColumns(const QString& table) {
  QStringList columns = SecretColumns(table);
  if (table.compare(QLatin1String("OFXConnections"), Qt::CaseInsensitive) == 0)
    columns << QStringLiteral("BankURL") << QStringLiteral("CreditCardURL")
            << QStringLiteral("InvestmentURL") << QStringLiteral("BillPayURL");
  return columns;
}

namespace {

bool run(SQLiteDatabase& db, const QString& sql, const QVariantList& params = {}) {
  db.SQLExecute(sql, params);
  return !db.Error();
}

// SQLite compares column names without regard to case, so a column spelled otherwise must count as
// there, or adding it again would fail.
bool has(const QStringList& columns, const QString& name) {
  return columns.contains(name, Qt::CaseInsensitive);
}

enum class Presence { Missing, Present, Failed };

Presence presence(SQLiteDatabase& db, const QString& table) {
  const std::optional<QStringList> columns = ReadTableColumns(db, table);
  if (!columns) return Presence::Failed;
  return columns->isEmpty() ? Presence::Missing : Presence::Present;
}

// Runs f on a table that is there; a missing one has nothing to do, a failed look is a failure.
template <typename F>
bool ifPresent(SQLiteDatabase& db, const QString& table, F f) {
  switch (presence(db, table)) {
    case Presence::Missing:
      return true;
    case Presence::Failed:
      return false;
    case Presence::Present:
      break;
  }
  return f();
}

bool hasTable(SQLiteDatabase& db, const QString& table) {
  return presence(db, table) == Presence::Present;
}

// Stops at the first table that fails, leaving the later ones untouched.
template <typename F>
bool everyTable(F f) {
  for (const QString& t : SyncedTables())
    if (!f(t)) return false;
  return true;
}

}  // namespace

bool AddSyncColumns(SQLiteDatabase& db, const QString& table) {
  const std::optional<QStringList> read = ReadTableColumns(db, table);
  if (!read) return false;
  const QStringList columns = *read;
  if (columns.isEmpty()) return true;
  // Matched by position with SyncColumns(): the fourth and fifth, SyncAdd and SyncEdit, are the
  // BOOLEAN marks. A change to one list needs the same change in the other.
  const QStringList types = {"INTEGER", "INTEGER", "INTEGER", "BOOLEAN", "BOOLEAN", "INTEGER"};
  for (int i = 0; i < SyncColumns().size(); ++i)
    if (!has(columns, SyncColumns()[i]) &&
        !run(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                     .arg(Quoted(table), SyncColumns()[i], types[i])))
      return false;
  // Added columns start as NULL in the rows already there, so they are set to 0. On a table that
  // had the columns before, this also wipes its marks and versions.
  return run(db, QStringLiteral("UPDATE %1 SET SyncAddVersion = 0, SyncEditVersion = 0, "
                                "SyncDeleteVersion = 0, SyncAdd = 0, SyncEdit = 0, SyncNewID = 0")
                     .arg(Quoted(table)));
}

bool AddTableTrigger(SQLiteDatabase& db, const QString& t) {
  return ifPresent(db, t, [&] {
  const QString q = Quoted(t);
  // The insert trigger's own UPDATE fires the edit trigger, but SyncAdd is 1 by then, so a new row
  // is marked as added only. Deleting such a row leaves no entry in SyncDelete, as it was not sent
  // yet. The IS NULL tests are needed because NULL != 1 is not true in SQL. SyncDelete must exist
  // before a delete fires the third trigger, or that delete fails.
  return run(db, QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER INSERT ON %2 FOR EACH ROW "
                                "BEGIN UPDATE %2 SET SyncAdd = 1 WHERE rowid = NEW.rowid; END;")
                     .arg(Quoted(t + "_add"), q)) &&
         run(db, QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER UPDATE ON %2 FOR EACH ROW "
                                "BEGIN UPDATE %2 SET SyncEdit = 1 WHERE rowid = OLD.rowid AND "
                                "(SyncAdd != 1 OR SyncAdd IS NULL); END;")
                     .arg(Quoted(t + "_edit"), q)) &&
         run(db, QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER DELETE ON %2 FOR EACH ROW "
                                "WHEN OLD.SyncAdd != 1 OR OLD.SyncAdd IS NULL BEGIN INSERT INTO "
                                "SyncDelete (RecordID, RecordTable) VALUES (OLD.ID, '%3'); END;")
                     .arg(Quoted(t + "_delete"), q, t));
  });
}

bool AddTriggers(SQLiteDatabase& db) {
  return everyTable([&](const QString& t) { return AddTableTrigger(db, t); });
}

bool DropTableTrigger(SQLiteDatabase& db, const QString& t) {
  for (const char* suffix : {"_add", "_edit", "_delete"})
    if (!run(db, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(Quoted(t + QLatin1String(suffix)))))
      return false;
  return true;
}

bool DropTriggers(SQLiteDatabase& db) {
  return everyTable([&](const QString& t) { return DropTableTrigger(db, t); });
}

bool ClearSyncTable(SQLiteDatabase& db, const QString& t) {
  return ifPresent(db, t, [&] {
    // Needs the edit trigger gone: it would answer this UPDATE by setting SyncEdit back to 1.
    // SyncDelete is not emptied here.
    return run(db, QStringLiteral("UPDATE %1 SET SyncAdd = 0, SyncEdit = 0").arg(Quoted(t)));
  });
}

bool ClearSyncTables(SQLiteDatabase& db) {
  return everyTable([&](const QString& t) { return ClearSyncTable(db, t); });
}

bool DeleteDeletedRecordsTable(SQLiteDatabase& db, const QString& t) {
  return ifPresent(db, t, [&] {
    // A version of 0 or NULL keeps the row. With the delete trigger in place, the rows removed
    // here would be listed in SyncDelete as new deletions.
    return run(db, QStringLiteral("DELETE FROM %1 WHERE SyncDeleteVersion > 0").arg(Quoted(t)));
  });
}

bool DeleteDeletedRecords(SQLiteDatabase& db) {
  return everyTable([&](const QString& t) { return DeleteDeletedRecordsTable(db, t); });
}

bool UploadSyncTable(SQLiteDatabase& db, const QString& t) {
  return ifPresent(db, t, [&] {
    // A NULL mark counts as unmarked: SyncAdd NULL with SyncEdit 0 is removed, SyncAdd 0 with
    // SyncEdit 1 stays. Without the IS NULL tests the first row would stay too.
    return run(db, QStringLiteral("DELETE FROM %1 WHERE (SyncAdd != 1 OR SyncAdd IS NULL) AND "
                                  "(SyncEdit != 1 OR SyncEdit IS NULL)")
                       .arg(Quoted(t)));
  });
}

int TriggerCount(SQLiteDatabase& db) {
  int n = 0;
  for (const QString& t : SyncedTables())
    for (const char* suffix : {"_add", "_edit", "_delete"})
      n += db.SelectValue(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = "
                                         "'trigger' AND name = ? AND tbl_name = ?"),
                          {t + QLatin1String(suffix), t})
               .toInt();
  return n;
}

bool SetUpTracking(SQLiteDatabase& db) {
  if (!has(TableColumns(db, "Hollenmark"), "SyncVersion") &&
      !run(db, QStringLiteral("ALTER TABLE Hollenmark ADD COLUMN SyncVersion INTEGER")))
    return false;
  if (!run(db, QStringLiteral("UPDATE Hollenmark SET SyncVersion = 1"))) return false;
  if (!everyTable([&](const QString& t) { return AddSyncColumns(db, t); })) return false;
  // A list left from earlier tracking is kept by IF NOT EXISTS, so it is emptied as well.
  return run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS SyncDelete (ID INTEGER PRIMARY KEY, "
                                "RecordID INTEGER, RecordTable VARCHAR)")) &&
         run(db, QStringLiteral("DELETE FROM SyncDelete"));
}

bool IsTracked(SQLiteDatabase& db) {
  return has(TableColumns(db, "Hollenmark"), "SyncVersion") && hasTable(db, "SyncDelete");
}

bool HasUnsyncedChanges(SQLiteDatabase& db) {
  if (!IsTracked(db)) return false;
  const auto any = [&](const QString& sql) {
    const bool found = db.SelectValue(sql).toBool();
    // What cannot be read is not known to be sent.
    return found || db.Error();
  };
  if (any(QStringLiteral("SELECT EXISTS (SELECT 1 FROM SyncDelete)"))) return true;
  for (const QString& t : SyncedTables()) {
    const QStringList columns = TableColumns(db, t);
    // A table that is missing or has no marks cannot hold a marked row.
    if (!has(columns, "SyncAdd") || !has(columns, "SyncEdit")) continue;
    if (any(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE SyncAdd = 1 OR SyncEdit = 1)")
                .arg(Quoted(t))))
      return true;
  }
  return false;
}

qint64 LocalSyncVersion(SQLiteDatabase& db) {
  if (!has(TableColumns(db, "Hollenmark"), "SyncVersion")) return 0;
  // A NULL version reads as 0 too, while set-up starts at 1, so 0 means no version was set.
  return db.SelectValue(QStringLiteral("SELECT SyncVersion FROM Hollenmark WHERE ID = 1")).toLongLong();
}

bool RemoveSecretsAndAttachments(SQLiteDatabase& copy) {
  // Every secret column, in every table of the copy, synced or not.
  // A column that cannot be looked up fails the copy: it is never sent unchecked.
  for (const Data::SecretColumn& s : Data::kSecretColumns) {
    const QString t = QLatin1String(s.table), column = QLatin1String(s.column);
    const std::optional<QStringList> columns = ReadTableColumns(copy, t);
    if (!columns) return false;
    // A missing table has no columns and is passed over. Were the edit trigger still in the copy,
    // this UPDATE would mark rows of a synced table as edited.
    if (has(*columns, column) &&
        !run(copy, QStringLiteral("UPDATE %1 SET %2 = NULL").arg(Quoted(t), Quoted(column))))
      return false;
  }
  for (const char* t : {"PlaidConnections", "Attachments"})
    if (!ifPresent(copy, QLatin1String(t), [&] {
          return run(copy, QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        }))
      return false;
  return true;
}

bool DropForeignTriggersAndViews(SQLiteDatabase& db) {
  auto rs = db.SQLSelect(QStringLiteral(
      "SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view')"));
  if (!rs) return false;
  for (int r = 0; r < rs->RecordCount(); ++r)
    if (!run(db, QStringLiteral("DROP %1 IF EXISTS %2")
                     .arg(rs->at(r, 0).toString() == QLatin1String("view") ? "VIEW" : "TRIGGER",
                          Quoted(rs->at(r, 1).toString()))))
      return false;
  return true;
}

bool ReadSentMarks(SQLiteDatabase& copy, SentMarks* marks) {
  *marks = {};
  for (const QString& t : SyncedTables()) {
    const Presence p = presence(copy, t);
    if (p == Presence::Failed) return false;
    if (p == Presence::Missing) continue;
    // The marks themselves are not tested, so the copy must have been through UploadSyncTable
    // first. A table trimmed to rows 4 and 9 gives the list 4, 9; one left without rows gets no
    // entry, which empty() relies on. After a false return the marks may be half filled.
    auto rs = copy.SQLSelect(QStringLiteral("SELECT ID FROM %1").arg(Quoted(t)));
    if (!rs) return false;
    for (int r = 0; r < rs->RecordCount(); ++r) marks->rows[t].append(rs->at(r, 0).toLongLong());
  }
  const Presence deletions = presence(copy, "SyncDelete");
  if (deletions == Presence::Failed) return false;
  if (deletions == Presence::Missing) return true;
  // These are the ids of the list's own rows, not the RecordID of the deleted records.
  auto rs = copy.SQLSelect(QStringLiteral("SELECT ID FROM SyncDelete"));
  if (!rs) return false;
  for (int r = 0; r < rs->RecordCount(); ++r) marks->deletions.append(rs->at(r, 0).toLongLong());
  return true;
}

}  // namespace CWCloud
