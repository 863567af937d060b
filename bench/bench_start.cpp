// The program's start as a user waits for it on a real display: the program itself started as
// a new process under a window manager (an X server of its own with openbox, as the window
// tests run), on the generated 100,000- and 300,000-transaction files, from the process's start
// to its main window filled, on the screen and idle (its benchmark build, coinwick-bench, runs
// the program's own start and says so when CW_START_REPORT is set, then quits as a user would,
// storing its frame). The first start finds no stored
// frame (a fresh application-data folder each time: the window takes its first size from the
// file); the second start finds the frame the one before it stored. Goal: under 1 s each.
// Without Xvfb or openbox the benchmark says so and is skipped.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/RatioReporter.h"
#include "support/WindowManagerRun.h"

namespace {

const Bench::GeneratedDataFile& startFile(int thousands) {
  return Bench::sizedDataFile(QStringLiteral("start"), thousands);
}

// A home of its own for the program (its application data, settings and caches in it).
QProcessEnvironment homeAt(const QString& home) {
  QProcessEnvironment env = Bench::HomeAt(home);
  env.insert(QStringLiteral("CW_START_REPORT"), QStringLiteral("1"));
  return env;
}

// One start of the program on `file` with that home: the time from the process's start to its
// report, or -1 when it never reported.
qint64 startOnce(const QString& file, const QString& home) {
  QProcess program;
  program.setProcessEnvironment(homeAt(home));
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer timer;
  timer.start();
  program.start(QStringLiteral(CW_PROGRAM), {file});
  qint64 elapsed = -1;
  while (elapsed < 0 && (program.canReadLine() || program.waitForReadyRead(60000))) {
    while (program.canReadLine())
      if (program.readLine().startsWith("started")) {
        elapsed = timer.nsecsElapsed();
        break;
      }
  }
  const bool ended = program.waitForFinished(60000);
  if (!ended) {
    program.kill();
    program.waitForFinished();
  }
  if (elapsed < 0 || !ended || program.exitStatus() != QProcess::NormalExit)
    std::fprintf(stderr, "bench_start: the program %s%s\n",
                 elapsed < 0 ? "never reported its start" : "reported its start",
                 !ended                                         ? " and did not quit"
                 : program.exitStatus() != QProcess::NormalExit ? " and crashed"
                                                                : "");
  return ended && program.exitStatus() == QProcess::NormalExit ? elapsed : -1;
}

void BM_ProgramStart(benchmark::State& state, int thousands, bool frameStored) {
  const Bench::GeneratedDataFile& file = startFile(thousands);
  if (file.path.isEmpty()) {
    state.SkipWithError("could not generate the data file");
    return;
  }
  const QString homes = QDir(Bench::scratchFolder()).filePath(QStringLiteral("homes"));
  const QString stored = homes + QStringLiteral("/stored-%1k").arg(thousands);
  // Not measured: the file's first open (its lookup indexes), and the frame stored for the
  // second starts.
  if (startOnce(file.path, stored) < 0) {
    state.SkipWithError("the program did not report its start");
    return;
  }
  int fresh = 0;
  for (auto _ : state) {
    const QString home =
        frameStored ? stored : homes + QStringLiteral("/fresh-%1k-%2").arg(thousands).arg(++fresh);
    const qint64 ns = startOnce(file.path, home);
    if (ns < 0) {
      state.SkipWithError("the program did not report its start");
      return;
    }
    state.SetIterationTime(double(ns) / 1e9);
  }
  state.counters["rows"] = file.transactionCount;
}

#define CW_START_BENCHMARK(name, thousands, stored)           \
  BENCHMARK_CAPTURE(BM_ProgramStart, name, thousands, stored) \
      ->Unit(benchmark::kMillisecond)                         \
      ->UseManualTime()                                       \
      ->Iterations(1)                                         \
      ->Repetitions(7)
CW_START_BENCHMARK(100k_first_start, 100, false);
CW_START_BENCHMARK(100k_second_start, 100, true);
CW_START_BENCHMARK(300k_first_start, 300, false);
CW_START_BENCHMARK(300k_second_start, 300, true);

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> code =
          Bench::runAgainUnderWindowManager("bench_start", CW_WITH_WINDOW_MANAGER, argc, argv))
    return *code;
  QCoreApplication application(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_ProgramStart/100k_second_start",
                                "Relative to the second start of the 100k file (each start "
                                "under 1 s, to the window filled and idle):",
                                " x");
  for (const char* name : {"BM_ProgramStart/100k_first_start", "BM_ProgramStart/100k_second_start",
                           "BM_ProgramStart/300k_first_start", "BM_ProgramStart/300k_second_start"})
    reporter.requireTime(name, 1000);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.goalsMet() ? 0 : 1;
}
