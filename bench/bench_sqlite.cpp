// The SQLite layer: connecting to a plaintext and an encrypted file.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include "platform/sqlite/SQLiteDatabase.h"
#include "support/BenchSupport.h"

namespace {

QString makeFile(const QString& name, const QString& key) {
  const QString path = QDir(Bench::scratchFolder()).filePath(name);
  Platform::SQLiteDatabase db;
  db.setDatabaseFile(path);
  db.setEncryptionKey(key);
  db.CreateDatabaseFile();
  db.SQLExecute(
      QStringLiteral("CREATE TABLE IF NOT EXISTS T (ID INTEGER PRIMARY KEY, Name VARCHAR)"));
  return path;
}

void BM_ConnectPlain(benchmark::State& state) {
  const QString path = makeFile(QStringLiteral("plain.cwd"), QString());
  for (auto _ : state) {
    Platform::SQLiteDatabase db;
    db.setDatabaseFile(path);
    benchmark::DoNotOptimize(db.Connect());
  }
}
BENCHMARK(BM_ConnectPlain);

void BM_ConnectEncrypted(benchmark::State& state) {
  const QString path = makeFile(QStringLiteral("secret.cwd"), QStringLiteral("key"));
  for (auto _ : state) {
    Platform::SQLiteDatabase db;
    db.setDatabaseFile(path);
    db.setEncryptionKey(QStringLiteral("key"));
    benchmark::DoNotOptimize(db.Connect());
  }
}
BENCHMARK(BM_ConnectEncrypted)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
