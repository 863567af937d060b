// Archiving the generated 100,000-transaction file (the copy cut to its first half and that half
// removed from the open file, every balance kept), next to a bare copy of the same file: the
// archive's cost should grow with the rows, not with their square (goal: under 10 s).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/RatioReporter.h"

namespace {

const Bench::GeneratedDataFile& generated() {
  static const Bench::GeneratedDataFile file =
      Bench::generateDataFile(QDir(Bench::scratchFolder()).filePath(QStringLiteral("master.cwd")));
  return file;
}

QString freshCopy() {
  const QString path = QDir(Bench::scratchFolder()).filePath(QStringLiteral("Household.cwd"));
  QFile::remove(path);
  QFile::copy(generated().path, path);
  return path;
}

void BM_CopyDataFile(benchmark::State& state) {
  const QString source = generated().path;
  const QString target = QDir(Bench::scratchFolder()).filePath(QStringLiteral("copy.cwd"));
  for (auto _ : state) benchmark::DoNotOptimize(Data::CopyFileOver(source, target));
}

void BM_ArchiveAccounts(benchmark::State& state) {
  const QString archive = QDir(Bench::scratchFolder()).filePath(QStringLiteral("Archive.cwd"));
  // Ten of the twenty years go to the archive.
  const QDate cut = Bench::DataGeneratorOptions().lastDay.addYears(-10);
  for (auto _ : state) {
    state.PauseTiming();
    Data::CWDatabase db;
    db.setDatabaseFile(freshCopy());
    if (!db.Connect()) state.SkipWithError("connect failed");
    state.ResumeTiming();
    if (!db.ArchiveAccounts(archive, cut, true)) state.SkipWithError("archive failed");
  }
}

BENCHMARK(BM_CopyDataFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveAccounts)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_CopyDataFile",
                                "Times relative to a copy of the data file (archive: under 10 s):",
                                " x");
  reporter.requireTime("BM_ArchiveAccounts", 10000);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.goalsMet() ? 0 : 1;
}
