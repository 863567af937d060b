// The SQLite layer: connecting to a plaintext and an encrypted file, each beside the same open,
// key and first read on the plain SQLite API.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>

#include "platform/sqlite/SQLiteDatabase.h"
#include "support/BenchSupport.h"
#include "support/RatioReporter.h"

namespace {

// Both sides of each comparison get their file from here, so the layer and its floor open the same
// schema, differing only in name and key.
QString makeFile(const QString& name, const QString& key) {
  const QString path = QDir(Bench::scratchFolder()).filePath(name);
  Platform::SQLiteDatabase db;
  db.setDatabaseFile(path);
  db.setEncryptionKey(key);
  db.CreateDatabaseFile();
  // Google Benchmark may call a benchmark function several times while it settles the iteration
  // count; IF NOT EXISTS lets a later call meet the table already there.
  db.SQLExecute(
      QStringLiteral("CREATE TABLE IF NOT EXISTS T (ID INTEGER PRIMARY KEY, Name VARCHAR)"));
  return path;
}

void BM_ConnectPlain(benchmark::State& state) {
  const QString path = makeFile(QStringLiteral("plain.cwd"), QString());
  for (auto _ : state) {
    // Declared inside the loop, so each iteration times a new connection and its destruction as
    // well, matching the close in the floor.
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

// The floors: the file opened on the plain SQLite API, keyed when it is encrypted, and read
// once, as a connection proves its key; then closed.
void plainOpen(benchmark::State& state, const QString& path, const QByteArray& key) {
  const QByteArray file = path.toUtf8();
  for (auto _ : state) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // The key has to be set before the first read of an encrypted file. An empty key skips this
    // step, which lets both floors share the loop.
    if (rc == SQLITE_OK && !key.isEmpty()) rc = sqlite3_key(db, key.constData(), int(key.size()));
    // SQLite opens lazily: without a query the file's content would stay unread and a wrong key
    // unnoticed.
    if (rc == SQLITE_OK)
      rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) state.SkipWithError("the floor could not read the file");
    // Reached after a failure too, since sqlite3_open_v2 usually hands back a handle even when it
    // reports an error; closing null does nothing.
    sqlite3_close_v2(db);
  }
}
void BM_PlainOpen(benchmark::State& state) {
  plainOpen(state, makeFile(QStringLiteral("plain-floor.cwd"), QString()), {});
}
BENCHMARK(BM_PlainOpen);
void BM_PlainOpenEncrypted(benchmark::State& state) {
  plainOpen(state, makeFile(QStringLiteral("secret-floor.cwd"), QStringLiteral("key")), "key");
}
BENCHMARK(BM_PlainOpenEncrypted)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_PlainOpen",
                                "Connecting against opening, keying and reading the file on the "
                                "plain SQLite API (goal: at most 2 x):",
                                " x");
  reporter.requireRatio("BM_ConnectPlain", 2, "BM_PlainOpen");
  // Keyed opens are held against the keyed floor: if that takes 3 ms, the limit is 6 ms.
  reporter.requireRatio("BM_ConnectEncrypted", 2, "BM_PlainOpenEncrypted");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return Bench::RatioReporter::noRunFailed() && reporter.goalsMet() ? 0 : 1;
}
