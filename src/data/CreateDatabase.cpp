// Creating a new data file: the whole schema, the settings row and the seed rows in one
// transaction, so a file either has all of it or no table at all.
#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "platform/services/Host.h"

namespace Data {

std::unique_ptr<CWDatabase> CWDatabase::CreateNewDatabase(const QString& path) {
  auto db = std::make_unique<CWDatabase>();
  db->setDatabaseFile(path);
  if (!db->CreateDatabaseFile()) {
    Platform::host().ShowError(
        QStringLiteral("Error creating database file:\n") + db->ErrorMessage(), db->ErrorCode(),
        QStringLiteral("Data.CWDatabase.CreateNewDatabase"));
    return nullptr;
  }

  try {
    db->BeginTransactionSafe();
    for (const QString& sql : schemaCreateTableStatements())
      db->SQLExecuteSafe(sql, CommitFlag::No);
    db->AddDefaultCurrencies();

    DatabaseRecord settings;
    settings.IntegerColumn(QStringLiteral("SchemaVersion"), kSchemaVersion);
    settings.Column(QStringLiteral("OriginalFilename"), QStringLiteral(""));
    settings.BooleanColumn(QStringLiteral("OverviewExcludeTransfers"), true);
    db->InsertRecordSafe(QStringLiteral("Hollenmark"), settings, false);
    db->AddDefaultNumberItems();

    db->SQLExecuteSafe(schemaIndexStatement(), CommitFlag::No);
    for (const QString& sql : schemaLookupIndexStatements())
      db->SQLExecuteSafe(sql, CommitFlag::No);
    db->CommitTransactionSafe();
  } catch (const CWDatabaseException&) {
    // The failing wrapper has shown it. A rollback that fails raises on to the caller.
    if (db->InTransaction()) db->RollbackTransactionSafe();
    return nullptr;
  } catch (...) {
    // Not ours to report; only make sure no half-made schema stays behind.
    if (db->InTransaction()) db->Rollback();
    throw;
  }

  // Only a cache hint for this connection and those it makes again; whether it takes is of no
  // consequence.
  db->setPageCache(2000000);
  return db;
}

}  // namespace Data
