// The benchmarks' scratch folder.
#include "support/BenchSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data/CWDatabase.h"
#include "data/Schema.h"

namespace Bench {

void runHeadless() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString scratchFolder() {
  static QTemporaryDir dir;
  return dir.path();
}

void CreateSchemaFile(Data::CWDatabase& db, const QString& file) {
  QFile::remove(file);
  db.setDatabaseFile(file);
  db.CreateDatabaseFile();
  for (const QString& sql : Data::schemaCreateTableStatements()) db.SQLExecuteSafe(sql, false);
  db.SQLExecuteSafe(Data::schemaIndexStatement(), false);
  for (const QString& sql : Data::schemaLookupIndexStatements()) db.SQLExecuteSafe(sql, false);
}

std::unique_ptr<Data::CWDatabase> FreshCopy(const QString& templateFile, const char* name) {
  const QString path = QDir(scratchFolder()).filePath(QLatin1String(name));
  QFile::remove(path);
  QFile::copy(templateFile, path);
  auto db = std::make_unique<Data::CWDatabase>();
  db->setDatabaseFile(path);
  if (!db->Connect()) return nullptr;
  return db;
}

}  // namespace Bench
