// A data file with the schema for data-layer tests.
#include "DataTestSupport.h"

#include "data/Schema.h"

namespace DataTest {

// Builds schema files and inserts rows for the data-layer tests. insertRow must read LastRowID
// right after its insert, on the same connection, because another insert would replace the id.
qint64 insertRow(Data::CWDatabase& db, const QString& table, const QVariantMap& values) {
  Platform::DatabaseRecord record;
  for (auto it = values.begin(); it != values.end(); ++it) record.set(it.key(), it.value());
  db.InsertRecordSafe(table, record, false);
  return db.LastRowID();
}

std::unique_ptr<Data::CWDatabase> DataFileTest::makeSchemaFile(const QString& name,
                                                               const QString& key) {
  auto db = std::make_unique<Data::CWDatabase>();
  db->setDatabaseFile(tempPath(name));
  // The key is set before creation, as it decides how the file is written.
  db->setEncryptionKey(key);
  EXPECT_TRUE(db->CreateDatabaseFile());
  for (const QString& sql : Data::schemaCreateTableStatements())
    db->SQLExecuteSafe(sql, Data::CommitFlag::No);
  db->SQLExecuteSafe(Data::schemaIndexStatement(), Data::CommitFlag::No);
  return db;
}

}  // namespace DataTest
