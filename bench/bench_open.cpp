// Opening a data file: LoadDatabase (connect, version check, base currency, page cache) and
// OpenDatabaseFile (which also sets the file's date from its settings row) on a plaintext and an
// encrypted file, next to a bare connect + probe of the same file. An encrypted open derives the
// key once, so it costs about what the bare connect costs. Then the second start of the
// generated 100,000-transaction file: from the main window's making to its start page painted
// (aim: under 1 s).
#include <benchmark/benchmark.h>

#include <QDir>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "platform/services/Folders.h"
#include "program/ProgramWindows.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/MainWindowStart.h"

namespace {

// A new data file (schema and seed rows) with some accounts, payees and transactions, then
// encrypted when a key is given.
QString makeDataFile(const QString& name, const QString& key, bool stamped) {
  const QString path = QDir(Bench::scratchFolder()).filePath(name);
  if (QFileInfo::exists(path)) return path;
  std::unique_ptr<Data::CWDatabase> db = Data::CWDatabase::CreateNewDatabase(path);
  if (!db) return path;
  db->BeginTransactionSafe();
  if (stamped)
    db->SQLExecuteSafe(
        QStringLiteral("UPDATE Hollenmark SET LastUpdateDate = '2025-03-07 09:05:31'"), false);
  for (int a = 0; a < 20; ++a)
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (Name, Type, InitialBalance) VALUES (?, ?, 0)"),
        {QStringLiteral("Account %1").arg(a), a % 7}, false);
  for (int p = 0; p < 500; ++p)
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name) VALUES (?)"),
                       {QStringLiteral("Payee %1").arg(p)}, false);
  for (int t = 0; t < 20000; ++t)
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, "
                       "CategoryID, Withdrawal, Status) VALUES (?, ?, ?, 0, ?, 1)"),
        {1 + t % 20, QDate(2020, 1, 1).addDays(t % 1900), 1 + t % 500, (t % 977) / 7.0}, false);
  db->CommitTransactionSafe();
  if (!key.isEmpty()) db->Encrypt(key);
  return path;
}

void BM_ConnectAndProbe(benchmark::State& state, bool encrypted) {
  const QString key = encrypted ? QStringLiteral("bench-password") : QString();
  const QString path = makeDataFile(
      encrypted ? QStringLiteral("encrypted.cwd") : QStringLiteral("plain.cwd"), key, false);
  for (auto _ : state) {
    Platform::SQLiteDatabase db;
    db.setDatabaseFile(path);
    db.setEncryptionKey(key);
    benchmark::DoNotOptimize(db.Connect());
  }
}

void BM_LoadDatabase(benchmark::State& state, bool encrypted) {
  const QString key = encrypted ? QStringLiteral("bench-password") : QString();
  const QString path = makeDataFile(
      encrypted ? QStringLiteral("encrypted.cwd") : QStringLiteral("plain.cwd"), key, false);
  for (auto _ : state) {
    auto db = Data::CWDatabase::LoadDatabase(path, nullptr, false, key);
    if (!db) state.SkipWithError("LoadDatabase failed");
    benchmark::DoNotOptimize(db.get());
  }
}

void BM_OpenDatabaseFileStamped(benchmark::State& state, bool encrypted) {
  const QString key = encrypted ? QStringLiteral("bench-password") : QString();
  const QString path = makeDataFile(
      encrypted ? QStringLiteral("encrypted stamped.cwd") : QStringLiteral("plain stamped.cwd"),
      key, true);
  for (auto _ : state) {
    auto db = Data::OpenDatabaseFile(nullptr, path, key);
    if (!db) state.SkipWithError("OpenDatabaseFile failed");
    benchmark::DoNotOptimize(db.get());
  }
}

BENCHMARK_CAPTURE(BM_ConnectAndProbe, plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadDatabase, plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenDatabaseFileStamped, plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ConnectAndProbe, encrypted, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadDatabase, encrypted, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenDatabaseFileStamped, encrypted, true)->Unit(benchmark::kMillisecond);

// The file was opened once before: its first open's one-off work (the lookup indexes) is done,
// as at a user's second start.
void BM_StartToMainWindow(benchmark::State& state) {
  static const Bench::GeneratedDataFile file =
      Bench::generateDataFile(QDir(Bench::scratchFolder()).filePath(QStringLiteral("start.cwd")));
  if (file.path.isEmpty()) {
    state.SkipWithError("could not generate the data file");
    return;
  }
  bool first = true;
  for (auto _ : state) {
    state.PauseTiming();
    app().MainDatabase.reset();
    app().LastFile = file.path;
    if (first) {
      // The first start, not measured.
      first = false;
      MainWindow* w = Bench::startMainWindow();
      Bench::settle(*w);
      delete w;
      app().MainDatabase.reset();
    }
    state.ResumeTiming();
    MainWindow* w = Bench::startMainWindow();
    state.PauseTiming();
    if (!app().MainDatabase) state.SkipWithError("the file did not open");
    state.counters["rows"] = file.transactionCount;
    Bench::settle(*w);
    delete w;
    app().MainDatabase.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  Platform::Folders::setApplicationDataRootOverride(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("appdata")));
  App application(argc, argv);
  Program::InstallProgramWindows();
  Preferences::ResetAllToDefaults();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
