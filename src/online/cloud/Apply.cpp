#include "online/cloud/Apply.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>

#include "data/DatabaseCopy.h"
#include "data/Deletes.h"
#include "online/cloud/CloudTexts.h"
#include "platform/files/ReplacingFile.h"
#include "platform/services/Yield.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace CWCloud {

namespace {

// The id lists of SavedReports and the table whose ids each holds.
const QList<QPair<QString, QString>>& idLists() {
  static const QList<QPair<QString, QString>> lists = {
      {"Accounts", "Accounts"}, {"Categories", "Accounts"}, {"Payees", "Payees"}};
  return lists;
}

class Failed {
 public:
  explicit Failed(QString m) : message(std::move(m)) {}
  QString message;
};

void run(SQLiteDatabase& db, const QString& sql, const QVariantList& params = {}) {
  db.SQLExecute(sql, params);
  if (db.Error()) throw Failed(db.ErrorMessage());
}

// The columns of a table, empty when there is none; a schema that cannot be read fails the
// whole sync, so no table of it is skipped as if it were missing.
QStringList columnsOf(SQLiteDatabase& db, const QString& table,
                      const QString& schema = QStringLiteral("main")) {
  const std::optional<QStringList> columns = ReadTableColumns(db, table, schema);
  if (!columns) throw Failed(db.ErrorMessage());
  return *columns;
}

std::unique_ptr<Platform::RecordSet> select(SQLiteDatabase& db, const QString& sql,
                                            const QVariantList& params = {}) {
  auto rs = db.SQLSelect(sql, params);
  if (!rs) throw Failed(db.ErrorMessage());
  return rs;
}

void check(bool ok, SQLiteDatabase& db) {
  if (!ok) throw Failed(db.ErrorMessage());
}

QStringList sortedLower(QStringList columns) {
  for (QString& c : columns) c = c.toLower();
  columns.sort();
  return columns;
}

void renumber(SQLiteDatabase& db, const QString& alias,
              QHash<QString, QHash<qint64, qint64>>* moved) {
  run(db, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS cw_idmap (tbl TEXT, old INTEGER, "
                         "new INTEGER, PRIMARY KEY (tbl, old))"));
  run(db, QStringLiteral("DELETE FROM temp.cw_idmap"));
  // Only records that are still here and were added here move; a pair without its record
  // leaves the references alone, so none is left pointing at nothing.
  for (const QString& t : SyncedTables()) {
    if (columnsOf(db, t, alias).isEmpty() || columnsOf(db, t).isEmpty()) continue;
    const QString source = Quoted(alias) + "." + Quoted(t);
    if (db.SelectValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SyncAdd = 1 AND "
                                      "(typeof(ID) != 'integer' OR typeof(SyncNewID) != 'integer' "
                                      "OR SyncNewID <= 0)")
                           .arg(source))
            .toLongLong() != 0)
      throw Failed(Texts::BadIds());
    run(db,
        QStringLiteral("INSERT INTO temp.cw_idmap (tbl, old, new) SELECT ?, i.ID, i.SyncNewID "
                       "FROM %1 AS i JOIN main.%2 AS m ON m.ID = i.ID WHERE i.SyncAdd = 1 AND "
                       "i.ID != i.SyncNewID AND IFNULL(m.SyncAddVersion, 0) = 0")
            .arg(source, Quoted(t)),
        {t});
  }
  QHash<QString, QHash<qint64, qint64>> pairs;
  {
    auto rs = select(db, QStringLiteral("SELECT tbl, old, new FROM temp.cw_idmap"));
    for (int r = 0; r < rs->RecordCount(); ++r)
      pairs[rs->at(r, 0).toString()].insert(rs->at(r, 1).toLongLong(), rs->at(r, 2).toLongLong());
  }
  // References first, each column in one pass over the map, so a value set here is never
  // matched again by a later pair (11 -> 12 and 12 -> 13).
  for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
    for (const Data::TableReference& ref : Data::tableReferences()) {
      if (Data::tableOf(ref.refersTo) != it.key()) continue;
      const QString table = ref.table, column = ref.column;
      if (!columnsOf(db, table).contains(column, Qt::CaseInsensitive)) continue;
      run(db, QStringLiteral("UPDATE main.%1 SET %2 = (SELECT new FROM temp.cw_idmap WHERE tbl = "
                             "?1 AND old = main.%1.%2) WHERE %2 IN (SELECT old FROM "
                             "temp.cw_idmap WHERE tbl = ?1)")
                  .arg(Quoted(table), Quoted(column)),
          {it.key()});
    }
  }
  const QStringList reportColumns = columnsOf(db, "SavedReports");
  for (const auto& [column, target] : idLists()) {
    const auto map = pairs.value(target);
    if (map.isEmpty() || !reportColumns.contains(column, Qt::CaseInsensitive)) continue;
    auto rs = select(db, QStringLiteral("SELECT ID, %1 FROM SavedReports").arg(Quoted(column)));
    for (int r = 0; r < rs->RecordCount(); ++r) {
      const QString text = rs->at(r, 1).toString();
      QStringList elements = text.split(QLatin1Char(','));
      bool changed = false;
      for (QString& e : elements) {
        bool isNumber = false;
        const qint64 id = e.toLongLong(&isNumber);
        // Elements are compared whole ("112" is no "12"); special values are no numbers.
        if (isNumber && QString::number(id) == e && map.contains(id)) {
          e = QString::number(map.value(id));
          changed = true;
        }
      }
      if (changed)
        run(db, QStringLiteral("UPDATE SavedReports SET %1 = ? WHERE ID = ?").arg(Quoted(column)),
            {elements.join(QLatin1Char(',')), rs->at(r, 0)});
    }
  }
  // The records, through negated ids so no new id meets an old one still waiting, then all
  // made positive.
  for (auto it = pairs.cbegin(); it != pairs.cend(); ++it)
    run(db, QStringLiteral("UPDATE main.%1 SET ID = -(SELECT new FROM temp.cw_idmap WHERE tbl = ?1 "
                           "AND old = main.%1.ID) WHERE ID IN (SELECT old FROM temp.cw_idmap "
                           "WHERE tbl = ?1)")
                .arg(Quoted(it.key())),
            {it.key()});
  for (const QString& t : SyncedTables())
    if (!columnsOf(db, t).isEmpty())
      run(db, QStringLiteral("UPDATE main.%1 SET ID = -ID WHERE ID < 0").arg(Quoted(t)));
  run(db, QStringLiteral("DROP TABLE temp.cw_idmap"));
  if (moved) *moved = pairs;
}

void applyChanges(SQLiteDatabase& db, const QString& alias, qint64 from, qint64 to,
                  const ApplyProbe& probe) {
  // Columns are matched by name; a file whose tables differ (set up or upgraded at another
  // schema version) would get values in the wrong places, so it is refused whole.
  for (const QString& t : SyncedTables()) {
    const QStringList theirs = columnsOf(db, t, alias);
    if (theirs.isEmpty()) continue;
    if (sortedLower(theirs) != sortedLower(columnsOf(db, t))) throw Failed(Texts::OtherColumns(t));
  }
  if (!columnsOf(db, "Hollenmark", alias).isEmpty()) {
    auto rs = select(db, QStringLiteral("SELECT SchemaVersion FROM %1.Hollenmark WHERE ID = 1")
                             .arg(Quoted(alias)));
    if (rs->RecordCount() > 0 &&
        rs->at(0, 0).toLongLong() !=
            db.SelectValue(QStringLiteral("SELECT SchemaVersion FROM main.Hollenmark WHERE ID = 1"))
                .toLongLong())
      throw Failed(Texts::OtherSchema());
  }
  Platform::Yielder yielder(20);
  for (const QString& t : SyncedTables()) {
    const QStringList columns = columnsOf(db, t, alias);
    if (columns.isEmpty() || to <= from) continue;
    const QString mine = "main." + Quoted(t), theirs = Quoted(alias) + "." + Quoted(t);
    QStringList all, edited;
    const QStringList local = LocalColumns(t);
    for (const QString& c : columns) {
      all.append(Quoted(c));
      // The ID stays, and a password and where it goes stay this computer's own.
      if (c.compare("ID", Qt::CaseInsensitive) != 0 && !local.contains(c, Qt::CaseInsensitive))
        edited.append(Quoted(c) + " = c." + Quoted(c));
    }
    QList<qint64> versions;
    {
      auto rs = select(db, QStringLiteral("SELECT v FROM (SELECT SyncAddVersion AS v FROM %1 UNION "
                                          "SELECT SyncEditVersion FROM %1 UNION SELECT "
                                          "SyncDeleteVersion FROM %1) WHERE v > ? AND v <= ? "
                                          "ORDER BY v")
                               .arg(theirs),
                       {from, to});
      for (int r = 0; r < rs->RecordCount(); ++r) versions.append(rs->at(r, 0).toLongLong());
    }
    const QString list = all.join(','), set = edited.join(',');
    // Each version's three statements find their rows through an index of the downloaded
    // copy (a file of the sync's own), so a reply of many versions takes time in proportion
    // to its rows, not to their square.
    if (!versions.isEmpty())
      for (const char* column : {"SyncAddVersion", "SyncEditVersion", "SyncDeleteVersion"})
        run(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1.%2 ON %3 (%4)")
                    .arg(Quoted(alias), Quoted(QStringLiteral("cw_") + t + QLatin1Char('_') +
                                               QLatin1String(column)),
                         Quoted(t), QLatin1String(column)));
    for (const qint64 v : versions) {
      // The window keeps painting through a long reply.
      yielder.step();
      run(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE SyncAddVersion = ?")
                  .arg(mine, list, theirs),
          {v});
      // A downloaded edit replaces the whole row; one whose row is gone here is skipped.
      if (!set.isEmpty())
        run(db, QStringLiteral("UPDATE %1 SET %2 FROM %3 AS c WHERE c.ID = %1.ID AND "
                               "c.SyncEditVersion = ?")
                    .arg(mine, set, theirs),
            {v});
      run(db, QStringLiteral("DELETE FROM %1 WHERE ID IN (SELECT ID FROM %2 WHERE "
                             "SyncDeleteVersion = ?)")
                  .arg(mine, theirs),
          {v});
    }
    if (probe) probe(QStringLiteral("table ") + t);
  }
  run(db, QStringLiteral("UPDATE main.Hollenmark SET SyncVersion = ? WHERE ID = 1"), {to});
}

void clearSent(SQLiteDatabase& db, const SentMarks& sent) {
  for (auto it = sent.rows.cbegin(); it != sent.rows.cend(); ++it) {
    if (columnsOf(db, it.key()).isEmpty()) continue;
    const QString sql = QStringLiteral("UPDATE main.%1 SET SyncAdd = 0, SyncEdit = 0 WHERE ID = ?")
                            .arg(Quoted(it.key()));
    for (const qint64 id : it.value()) run(db, sql, {id});
  }
  for (const qint64 id : sent.deletions)
    run(db, QStringLiteral("DELETE FROM main.SyncDelete WHERE ID = ?"), {id});
}

// Runs the body inside one transaction; a failure rolls back and answers its text.
template <typename F>
Outcome inTransaction(SQLiteDatabase& db, F body) {
  db.BeginTransaction();
  if (db.Error()) return Outcome::failure(db.ErrorMessage());
  try {
    body();
    db.Commit();
    if (db.Error()) throw Failed(db.ErrorMessage());
    return {};
  } catch (const Failed& f) {
    if (db.InTransaction()) db.Rollback();
    return Outcome::failure(f.message);
  }
}

}  // namespace

QList<Reference> ReferenceColumns() {
  QList<Reference> out;
  for (const Data::TableReference& r : Data::tableReferences())
    out.append({r.table, r.column, Data::tableOf(r.refersTo)});
  return out;
}

QList<Reference> IdListColumns() {
  QList<Reference> out;
  for (const auto& [column, target] : idLists()) out.append({"SavedReports", column, target});
  return out;
}

Outcome DownloadSyncIDs(SQLiteDatabase& db, const QString& alias,
                        QHash<QString, QHash<qint64, qint64>>* moved) {
  try {
    renumber(db, alias, moved);
    return {};
  } catch (const Failed& f) {
    return Outcome::failure(f.message);
  }
}

Outcome ProcessDownloadSync(SQLiteDatabase& db, const QString& alias, qint64 fromVersion,
                            qint64 toVersion, const ApplyProbe& probe) {
  try {
    applyChanges(db, alias, fromVersion, toVersion, probe);
    return {};
  } catch (const Failed& f) {
    return Outcome::failure(f.message);
  }
}

Outcome ApplySyncReply(SQLiteDatabase& db, const QString& changeFile, const QString& idsFile,
                       const QString& key, qint64 mainSyncVersion, const SentMarks& sent,
                       const ApplyProbe& probe) {
  if (db.InTransaction()) return Outcome::failure(Texts::TransactionOpen());
  const qint64 local = LocalSyncVersion(db);
  // A lower version means the service's data was uploaded anew elsewhere: applying it would
  // silently keep rows the new data lacks and send stale history.
  if (mainSyncVersion < local) return Outcome::failure(Texts::Replaced());
  // Attaching is refused inside a transaction, so both files join before it begins.
  if (!db.AttachDatabase(idsFile, QStringLiteral("theids"), key) ||
      db.SelectValue(QStringLiteral("SELECT COUNT(*) FROM theids.sqlite_master")).isNull()) {
    db.DetachDatabase(QStringLiteral("theids"));
    return Outcome::failure(Texts::CannotOpen());
  }
  if (!db.AttachDatabase(changeFile, QStringLiteral("thecopy"), key) ||
      db.SelectValue(QStringLiteral("SELECT COUNT(*) FROM thecopy.sqlite_master")).isNull()) {
    db.DetachDatabase(QStringLiteral("thecopy"));
    db.DetachDatabase(QStringLiteral("theids"));
    return Outcome::failure(Texts::CannotOpen());
  }
  // The reply's files are scratch, gone after the sync: journalled in memory, only the data file
  // takes part in the commit, so SQLite writes no super-journal beside it that a kill could
  // leave there.
  for (const char* alias : {"theids", "thecopy"})
    db.SelectValue(QStringLiteral("PRAGMA %1.journal_mode = MEMORY").arg(QLatin1String(alias)));
  if (probe) probe(QStringLiteral("attached"));
  // Downloaded schemas never run code of their own here: no connection trusts a schema
  // (SQLiteDatabase's own rules). The waiting pairs of an import follow their renumbered rows
  // (the connection's rules of the data layer).
  Outcome outcome = inTransaction(db, [&] {
    check(DropTriggers(db), db);
    clearSent(db, sent);
    renumber(db, QStringLiteral("theids"), nullptr);
    if (probe) probe(QStringLiteral("ids"));
    applyChanges(db, QStringLiteral("thecopy"), local, mainSyncVersion, probe);
    check(AddTriggers(db), db);
    if (probe) probe(QStringLiteral("commit"));
  });
  db.DetachDatabase(QStringLiteral("thecopy"));
  db.DetachDatabase(QStringLiteral("theids"));
  if (!outcome.ok) outcome.message = Texts::NotApplied(outcome.message);
  return outcome;
}

Outcome SaveDownloadedDB(const QString& downloaded, const QString& target, const QString& key,
                         const QString& openFile) {
  if (!openFile.isEmpty() && Data::IsSameFile(openFile, target))
    return Outcome::failure(Texts::FileIsOpen());
  QFile in(downloaded);
  if (!in.open(QIODevice::ReadOnly)) return Outcome::failure(Texts::CannotWrite(in.errorString()));
  // Written beside the target under a name the next open of the target sweeps, should the
  // program be killed before it takes the target's place.
  Platform::ReplacingFile file(target);
  if (!file.open()) return Outcome::failure(Texts::CannotWrite(target));
  while (!in.atEnd()) {
    const QByteArray piece = in.read(qint64(1) << 20);
    if (in.error() != QFileDevice::NoError || file.write(piece) != piece.size())
      return Outcome::failure(Texts::CannotWrite(target));
  }
  if (!file.flush()) return Outcome::failure(Texts::CannotWrite(target));
  {
    SQLiteDatabase db;
    db.setDatabaseFile(file.writingName());
    db.setEncryptionKey(key);
    if (!db.Connect()) return Outcome::failure(Texts::CannotOpen());
    if (TableColumns(db, "Hollenmark").isEmpty() || !IsTracked(db)) {
      db.Close();
      return Outcome::failure(Texts::NotADataFile());
    }
    Outcome outcome = inTransaction(db, [&] {
      check(DropForeignTriggersAndViews(db), db);
      check(DeleteDeletedRecords(db), db);
      check(AddTriggers(db), db);
    });
    if (outcome.ok) {
      db.SQLExecute(QStringLiteral("VACUUM"));
      if (db.Error()) outcome = Outcome::failure(db.ErrorMessage());
    }
    db.Close();
    if (!outcome.ok) return Outcome::failure(Texts::CannotWrite(outcome.message));
  }
  // The old working copy goes only once the new one is whole.
  if (!file.commit()) return Outcome::failure(Texts::CannotWrite(target));
  return {};
}

}  // namespace CWCloud
