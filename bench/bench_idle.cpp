// A window at rest costs nothing: the main thread's CPU while nobody touches the program, once a
// page or a window has settled, on the generated 100,000- and 300,000-transaction files. The
// reports page with each report generated through its Generate button (at the window's size and
// again after a resize), the duplicates window waiting for the user in its own loop, the
// busiest register and the overview. Each watch lets the event loop run for 100 waits of up to
// 20 ms (about two seconds at rest); the time printed is the main thread's CPU in the watch
// (CLOCK_THREAD_CPUTIME_ID), with the events it delivered beside it (timer events aside), and
// its ratio to the floor, the same watch with no window shown.
// That floor is a few milliseconds of waking, which a busy machine stretches by half or more
// from one watch to the next, so the goal is held in the watch itself: its CPU beside the loop's
// own waking in the same wakes (all but what went from a delivery to one of the program's
// objects, a timer's included, until the loop waited again). Goal: at most 1.6 times, and no
// more events than a cursor's blink or a tooltip's timer would bring. A filter keeps the floor
// and holds only the benchmarks it picks to their goals.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <cstring>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/ReportDatabases.h"
#include "data/preferences/Preferences.h"
#include "importexport/DuplicateTransactionsWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/desktop/Desktop.h"
#include "platform/reportkit/Preview.h"
#include "platform/services/Folders.h"
#include "idlework/IdleWork.h"
#include "program/ProgramWindows.h"
#include "support/BenchSupport.h"
#include "support/GeneratedFileShell.h"
#include "support/MainWindowStart.h"
#include "support/RatioReporter.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"
#include "ui/controls/MyBevelButton.h"

namespace {

constexpr int kWatchRounds = 100, kWaitMs = 20;
// What a window's own timer may bring in a watch (a blink's paints); one that keeps working
// delivers something in every round.
constexpr qint64 kRestingEvents = 20;

// The figures of a watch on the benchmark's state; false when the window kept working.
bool record(benchmark::State& state, const Bench::IdleWork& work) {
  state.SetIterationTime(double(work.cpuNanoseconds) / 1e9);
  state.counters["events"] = double(work.events);
  state.counters["timer_events"] = double(work.timerEvents);
  // All of it the program's when the loop's own waking took nothing: missed.
  const qint64 waking = work.cpuNanoseconds - work.deliveredCpuNanoseconds;
  state.counters["x_waking"] = waking > 0 ? double(work.cpuNanoseconds) / double(waking) : 1e9;
  if (work.events > 0)
    std::printf("  delivered most: %s (%d)\n", qPrintable(work.busiest), work.busiestCount);
  return work.events <= kRestingEvents;
}

struct Fixture {
  Bench::GeneratedFileShell shell;
  MainWindow* window = nullptr;
  qint64 busiest = 0;
};
Fixture* gFixture = nullptr;

// One watch of the settled program as the iteration's time; its events as a counter.
void watch(benchmark::State& state) {
  for (auto _ : state) {
    if (!Bench::SettleEventLoop()) {
      state.SkipWithError("the program never came to rest");
      return;
    }
    if (!record(state, Bench::WatchIdle(kWatchRounds, kWaitMs))) {
      state.SkipWithError("the window kept working at rest");
      return;
    }
  }
}

// The floor: the same watch with no window shown.
void BM_EmptyLoop(benchmark::State& state) {
  gFixture->window->hide();
  watch(state);
  gFixture->window->show();
}

ReportsPage& reports() { return *gFixture->window->reportsPage(); }

// The report of that type generated as a user does it, every account chosen, and on screen.
bool generate(int type) {
  MainWindow& w = *gFixture->window;
  w.resize(1280, 800);
  w.SwitchPage(PageNavigation::kReports, -1, -1, false);
  ReportsPage& p = reports();
  p.ReportTypePopup->setCurrentIndex(p.ReportTypePopup->findData(type));
  p.Filters().Accounts.CheckAll(true);
  p.btnGenerateReport->Push();
  for (ReportKit::PreviewCC* preview : {p.SummaryPreviewCC, p.DetailPreviewCC})
    while (preview->isBusy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  return p.ReportPanel->currentIndex() != ReportsPage::kPromptPanel;
}

void BM_ReportAtRest(benchmark::State& state, int type, bool resized) {
  if (!generate(type)) {
    state.SkipWithError("the report was not shown");
    return;
  }
  if (resized) gFixture->window->resize(1024, 700);
  watch(state);
}

void BM_RegisterAtRest(benchmark::State& state) {
  gFixture->window->SwitchPage(PageNavigation::kRegister, gFixture->busiest, -1, false);
  watch(state);
}

void BM_OverviewAtRest(benchmark::State& state) {
  gFixture->window->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  watch(state);
}

// The duplicates window over 200 pairs of the busiest account's rows, waiting in its own loop
// as an import leaves it; the watch runs inside that loop, then the window is closed.
void BM_DuplicatesWindowWaiting(benchmark::State& state) {
  QList<qint64> newIds, existingIds;
  gFixture->shell.db->SQLStepSafe(
      QStringLiteral("SELECT ID FROM Transactions WHERE AccountID = ? ORDER BY ID LIMIT 400"),
      {gFixture->busiest}, [&](sqlite3_stmt* st) {
        (newIds.size() == existingIds.size() ? newIds : existingIds)
            << sqlite3_column_int64(st, 0);
      });
  // Over the busiest register, settled first: the window's own loop is what is watched.
  gFixture->window->SwitchPage(PageNavigation::kRegister, gFixture->busiest, -1, false);
  if (!Bench::SettleEventLoop()) {
    state.SkipWithError("the register never came to rest");
    return;
  }
  for (auto _ : state) {
    DuplicateTransactionsWindow window(gFixture->busiest, newIds, existingIds, std::nullopt);
    Bench::IdleWork work;
    bool waited = false, settled = false;
    {
      UI::ScopedModalHandler handler([&](QWidget* w) {
        if (w != &window) return;
        waited = true;
        settled = Bench::SettleEventLoop();
        work = Bench::WatchIdle(kWatchRounds, kWaitMs);
        window.close();
      });
      UI::OpenWindow(&window, true, false, gFixture->window);
    }
    // Its loop ends at once when the application was asked to quit.
    if (!waited) {
      state.SkipWithError("the window did not wait in its own loop");
      return;
    }
    if (!settled) {
      std::printf("  delivered most: %s (%d)\n", qPrintable(work.busiest), work.busiestCount);
      state.SkipWithError("the window never came to rest");
      return;
    }
    if (!record(state, work)) {
      state.SkipWithError("the window kept working while it waited");
      return;
    }
  }
  state.counters["rows"] = double(newIds.size());
}

constexpr double kGoal = 1.6;

// The ratios to the no-window floor as the base reporter prints them, then the goal each
// benchmark is held to: the median of its watches' CPU beside their own loop's waking.
class AtRestReporter : public Bench::RatioReporter {
 public:
  using RatioReporter::RatioReporter;

  void requireAtRest(std::string name) { mGoals.push_back(std::move(name)); }

  void ReportRuns(const std::vector<Run>& runs) override {
    RatioReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Aggregate ||
          run.aggregate_name != "median")
        continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      if (const auto it = run.counters.find("x_waking"); it != run.counters.end())
        mFigures[name] = it->second.value;
    }
  }

  void Finalize() override {
    RatioReporter::Finalize();
    std::printf("\nGoals, each watch's CPU beside its loop's own waking:\n");
    for (const std::string& name : mGoals) {
      const auto it = mFigures.find(name);
      const bool ok = met(name);
      if (it == mFigures.end())
        std::printf("  %-44s did not run, goal at most %.3gx: MISSED\n", name.c_str(), kGoal);
      else
        std::printf("  %-44s %7.3fx, goal at most %.3gx: %s\n", name.c_str(), it->second, kGoal,
                    ok ? "met" : "MISSED");
    }
  }

  // Every goal met and no run failed.
  bool atRestGoalsMet() const {
    bool ok = goalsMet();
    for (const std::string& name : mGoals) ok = met(name) && ok;
    return ok;
  }

 private:
  bool met(const std::string& name) const {
    const auto it = mFigures.find(name);
    return it != mFigures.end() && it->second > 0 && it->second <= kGoal;
  }
  std::vector<std::string> mGoals;
  std::map<std::string, double> mFigures;
};

std::string named(const std::string& name, int size) {
  return name + "/" + std::to_string(size / 1000) + "k";
}

constexpr int kRepetitions = 3;

// Whether the command line's filter picks the benchmark of that full name, as the library reads
// a filter (a search, "-" for those it does not find); a filter it cannot read picks all, and
// the library then says what is wrong with it.
bool picked(const std::string& fullName, const std::string& filter) {
  if (filter.empty() || filter == "all") return true;
  const bool negative = filter.front() == '-';
  try {
    const std::regex pattern(negative ? filter.substr(1) : filter, std::regex::extended);
    return std::regex_search(fullName, pattern) != negative;
  } catch (const std::regex_error&) {
    return true;
  }
}

// Registers the benchmarks of that size; the filter the library is to run them by: those the
// command line picks and always the floor their printed ratios need. Only the picked are held
// to goals.
std::string registerBenchmarks(int size, AtRestReporter& reporter) {
  const std::string floor = named("BM_EmptyLoop", size);
  const std::string given = benchmark::GetBenchmarkFilter();
  const std::string suffix =
      "/iterations:1/repeats:" + std::to_string(kRepetitions) + "/manual_time";
  std::string filter = "^(" + floor;
  const auto add = [&](const std::string& name, auto&& fn, bool goal = true) {
    const std::string full = named(name, size);
    benchmark::RegisterBenchmark(full.c_str(), fn)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true)
        ->UseManualTime();
    if (!goal || !picked(full + suffix, given)) return;
    filter += "|" + full;
    reporter.requireAtRest(full);
  };
  add("BM_EmptyLoop", BM_EmptyLoop, false);
  using namespace Reports;
  const struct {
    const char* name;
    int type;
  } types[] = {{"summary", kIncomeVsExpenseSummary}, {"detail", kIncomeVsExpenseDetail},
               {"date_comparison", kDateComparison}, {"account_history", kAccountHistory},
               {"transaction_history", kTransactionHistory}, {"balance_sheet", kBalanceSheet},
               {"expenses_chart", kExpensesChart},   {"net_worth_chart", kNetWorthTrendChart},
               {"budget", kBudgetReport}};
  for (const auto& t : types) {
    const int type = t.type;
    add(std::string("BM_ReportAtRest/") + t.name,
        [type](benchmark::State& s) { BM_ReportAtRest(s, type, false); });
    add(std::string("BM_ReportAtRest/") + t.name + "_resized",
        [type](benchmark::State& s) { BM_ReportAtRest(s, type, true); });
  }
  add("BM_DuplicatesWindowWaiting", BM_DuplicatesWindowWaiting);
  add("BM_RegisterAtRest", BM_RegisterAtRest);
  add("BM_OverviewAtRest", BM_OverviewAtRest);
  return filter + ")" + suffix + "$";
}

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  Platform::Folders::setApplicationDataRootOverride(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("appdata")));
  App application(argc, argv);
  App::setBundleResourcesFolderOverride(QStringLiteral(CW_BUNDLE_RESOURCES_DIR));
  Program::InstallProgramWindows();
  ReportDatabases::Failure failure;
  app().ReportStagingDB = ReportDatabases::PrepareStagingDatabase(
      Bench::scratchFolder(), ReportDatabases::RunTimeKey(), &failure);
  if (failure.failed()) {
    std::fprintf(stderr, "bench_idle: %s\n", qPrintable(failure.message));
    return 1;
  }
  Bench::initializeInterleaved(argc, argv);
  std::vector<int> sizes{100000, 300000};
  if (const int one = qEnvironmentVariableIntValue("CW_IDLE_TRANSACTIONS"); one > 0) sizes = {one};
  // Closing a size's main window asks the application to quit, which would end every later
  // modal window's own loop at once: the run goes on to the next size.
  Platform::Desktop::RecordingHandler desktop;
  bool ok = true;
  for (const int size : sizes) {
    gFixture = new Fixture;
    Bench::DataGeneratorOptions options;
    options.transactions = size;
    gFixture->shell.generate(QStringLiteral("idle-%1.cwd").arg(size), options);
    gFixture->shell.openAsTheProgramDoes();
    app().MainDatabase = gFixture->shell.db;
    gFixture->busiest = gFixture->shell.busiestAccount();
    Preferences::ResetAllToDefaults();
    gFixture->window = Bench::newMainWindow();
    gFixture->window->resize(1280, 800);
    gFixture->window->show();
    QCoreApplication::processEvents();
    Bench::settle(*gFixture->window);
    char heading[240];
    std::snprintf(heading, sizeof heading,
                  "Main-thread CPU of a settled window per watch of about 2 s on the %d-"
                  "transaction file, beside the same watch with no window:",
                  size);
    AtRestReporter reporter(named("BM_EmptyLoop", size), heading, " x");
    benchmark::RunSpecifiedBenchmarks(&reporter, registerBenchmarks(size, reporter));
    benchmark::ClearRegisteredBenchmarks();
    ok = reporter.atRestGoalsMet() && ok;
    gFixture->window->close();
    delete gFixture->window;
    app().MainWindows.clear();
    app().MainWindowPointer = nullptr;
    app().MainDatabase.reset();
    gFixture->shell.SetMainDatabase(nullptr);
  }
  benchmark::Shutdown();
  return ok ? 0 : 1;
}
