// The benchmarks' scratch folder.
#include "support/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <cstring>
#include <vector>
#include <QFile>
#include <QTemporaryDir>

#include "data/CWDatabase.h"
#include "data/Schema.h"

namespace Bench {

void runHeadless() {
  // Qt picks its platform plugin while the application object is built, so a later change would
  // have no effect. A variable that is set but empty counts as unset.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

std::string loadAverage() {
  QFile load(QStringLiteral("/proc/loadavg"));
  if (!load.open(QIODevice::ReadOnly)) return "unknown";
  return load.readAll().trimmed().toStdString();
}

void initializeInterleaved(int& argc, char**& argv) {
  // Both arrays are static because argv points into them after the return, and the benchmark
  // library may keep using the arguments.
  static std::vector<char*> args;
  static char flag[] = "--benchmark_enable_random_interleaving=true";
  args.assign(argv, argv + argc);
  bool given = false;
  // The 38 characters compared are the flag's name without its value, so "=false" on the command
  // line also counts as given and keeps ours out.
  for (int i = 1; i < argc; ++i)
    given = given || std::strncmp(argv[i], "--benchmark_enable_random_interleaving", 38) == 0;
  // Goes in right after the program's name, which must stay first.
  if (!given) args.insert(args.begin() + 1, flag);
  // argv has to end in a null pointer that argc does not count, hence the minus one below.
  args.push_back(nullptr);
  argc = int(args.size()) - 1;
  argv = args.data();
  benchmark::Initialize(&argc, argv);
}

qint64 PeakResidentBytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  // The kernel gives the figure in kB: "VmHWM:  2048 kB" is cut to "2048" and returned as 2097152
  // bytes.
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
  return -1;
}

QString scratchFolder() {
  // Made at the first call; its destructor removes the folder and all files in it when the process
  // exits normally.
  static QTemporaryDir dir;
  return dir.path();
}

void CreateSchemaFile(Data::CWDatabase& db, const QString& file) {
  QFile::remove(file);
  db.setDatabaseFile(file);
  db.CreateDatabaseFile();
  for (const QString& sql : Data::schemaCreateTableStatements())
    db.SQLExecuteSafe(sql, Data::CommitFlag::No);
  db.SQLExecuteSafe(Data::schemaIndexStatement(), Data::CommitFlag::No);
  for (const QString& sql : Data::schemaLookupIndexStatements())
    db.SQLExecuteSafe(sql, Data::CommitFlag::No);
}

void AddStoredImportRows(Data::CWDatabase& db, int count, const QString& idColumn) {
  // Each row follows from its number alone, so every run stores the same data. Row 30 belongs to
  // account 2 with category 1, is dated 2014-01-31, has no check number, deposits 0.30 and carries
  // the id OLD30. idColumn is pasted in as SQL text, since a column name cannot be a bound value.
  db.SQLExecuteSafe(
      QStringLiteral(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
          "INSERT INTO Transactions (AccountID, TransactionDate, Number, CategoryID, Withdrawal, "
          "Deposit, %2) SELECT CASE WHEN i % 10 = 0 THEN 2 ELSE 1 END, "
          "DATE('2014-01-01', '+' || (i % 3650) || ' days'), "
          "CASE WHEN i % 7 = 0 THEN printf('%04d', i % 5000) ELSE '' END, "
          "CASE WHEN i % 10 = 0 THEN 1 ELSE 0 END, "
          "CASE WHEN i % 3 = 0 THEN NULL ELSE (i % 9973) / 100.0 END, "
          "CASE WHEN i % 3 = 0 THEN (i % 9973) / 100.0 ELSE NULL END, "
          "CASE WHEN i % 2 = 0 THEN 'OLD' || i ELSE NULL END FROM n")
          .arg(count)
          .arg(idColumn),
      Data::CommitFlag::No);
  // Chosen by stored ID, so this has to follow the insert above.
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal) "
                                   "SELECT ID, 1, 5.0 FROM Transactions WHERE ID % 50 = 0"),
                    Data::CommitFlag::No);
}

std::unique_ptr<Data::CWDatabase> FreshCopy(const QString& templateFile, const char* name) {
  const QString path = QDir(scratchFolder()).filePath(QLatin1String(name));
  // QFile::copy does not overwrite, so an earlier run's file of the same name has to go first.
  QFile::remove(path);
  QFile::copy(templateFile, path);
  auto db = std::make_unique<Data::CWDatabase>();
  db->setDatabaseFile(path);
  if (!db->Connect()) return nullptr;
  // The page cache the program gives a file it opens, so that a long write is measured as it
  // runs there, without pages spilled to the disk before the commit.
  db->SQLExecute(QStringLiteral("PRAGMA cache_size = 2000000"));
  return db;
}

}  // namespace Bench
