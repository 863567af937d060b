// Console output as usual, then every benchmark's time as a ratio to one baseline benchmark, so a
// run on a busy machine still says how we compare with the plain way of doing the same work.
#pragma once

#include <benchmark/benchmark.h>

#include "support/BenchSupport.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Bench {

// Whether any run of the process failed (a floor whose rows differ, a case that could not run):
// such a run fails the benchmark whatever its goals say.
inline bool& anyRunFailed() {
  static bool failed = false;
  return failed;
}

// The console output, noting every failed run.
class FailureWatch : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.error_occurred) anyRunFailed() = true;
  }
  bool failed() const { return anyRunFailed(); }
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // `heading` is printed above the ratios; `suffix` after each one (" x", say).
  RatioReporter(std::string baseline, std::string heading, const char* suffix = "")
      : mBaseline(std::move(baseline)), mHeading(std::move(heading)), mSuffix(suffix) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions the median stands for the benchmark; without, its one run.
    for (const Run& run : runs) {
      // Repetitions and time settings are not part of what a benchmark is called.
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      if (run.error_occurred) {
        mFailed.insert(name);
        anyRunFailed() = true;
        continue;
      }
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        mTimes[name] = run.GetAdjustedRealTime();
        mMedian[name] = true;
      } else if (run.run_type == Run::RT_Iteration && !mMedian[name]) {
        mTimes[name] = run.GetAdjustedRealTime();
      } else {
        continue;
      }
      mUnits[name] = benchmark::GetTimeUnitString(run.time_unit);
      // Runs and their floors may print in different units; a ratio is taken in seconds.
      mSeconds[name] = mTimes[name] / benchmark::GetTimeUnitMultiplier(run.time_unit);
      mCpuSeconds[name] = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      if (const auto rows = run.counters.find("rows"); rows != run.counters.end())
        mRows[name] = rows->second.value;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%s\n  (load average %s)\n", mHeading.c_str(), loadAverage().c_str());
    // The median, the floor it is measured against (the one its goal names, else the
    // baseline), the ratio and the rows it handled.
    for (const auto& [name, time] : mTimes) {
      std::string floorName = mBaseline;
      for (const Goal& g : mGoals)
        if (g.name == name && !g.absolute) floorName = g.floor;
      const double floor = this->time(floorName);
      const char* unit = mUnits[name].c_str();
      if (floor <= 0) {
        std::printf("  %-36s %10.1f %s, floor did not run", name.c_str(), time, unit);
      } else {
        std::printf("  %-36s %10.1f %s, floor %10.1f %s: %7.3f%s", name.c_str(), time, unit,
                    floor, mUnits[floorName].c_str(), seconds(name) / seconds(floorName),
                    mSuffix);
      }
      if (const auto rows = mRows.find(name); rows != mRows.end())
        std::printf(", %.0f rows", rows->second);
      std::printf("\n");
    }
    checkGoals(true);
    for (const std::string& name : mFailed) std::printf("  %-36s FAILED\n", name.c_str());
  }

  // A goal the run is held to: its median at most `ratio` times the floor's (the baseline's
  // unless another run is named).
  void requireRatio(std::string name, double ratio, std::string floor = {}) {
    mGoals.push_back({std::move(name), ratio, false, floor.empty() ? mBaseline : floor});
  }
  // A goal on the CPU of the run beside its floor's: for a side that works on several threads,
  // whose wall time alone would hide the work it spreads. Both runs measure the process's CPU
  // (MeasureProcessCPUTime), every thread's summed.
  void requireCpuRatio(std::string name, double ratio, std::string floor) {
    mGoals.push_back({std::move(name), ratio, false, std::move(floor), true});
  }
  // A goal on the run's median itself, in the run's own unit.
  void requireTime(std::string name, double limit) {
    mGoals.push_back({std::move(name), limit, true, {}});
  }

  // Each goal with its figure, after the ratios; whether every one was met. A goal whose run or
  // floor failed or did not run is missed.
  bool goalsMet() const { return checkGoals(false) && mFailed.empty(); }
  // False when any run of the process failed: the exit status of a benchmark without goals.
  static bool noRunFailed() { return !anyRunFailed(); }

 private:
  bool checkGoals(bool print) const {
    bool met = true;
    if (mGoals.empty()) return met;
    if (print) std::printf("\nGoals:\n");
    for (const Goal& g : mGoals) {
      const double t = time(g.name);
      const double floor = g.absolute ? 0 : time(g.floor);
      double figure = t;
      if (g.cpu)
        figure = cpuSeconds(g.floor) > 0 ? cpuSeconds(g.name) / cpuSeconds(g.floor) : 0;
      else if (!g.absolute)
        figure = floor > 0 ? seconds(g.name) / seconds(g.floor) : 0;
      const bool ok = t > 0 && !mFailed.count(g.name) &&
                      (g.absolute || (floor > 0 && !mFailed.count(g.floor))) && figure > 0 &&
                      figure <= g.bound;
      met = met && ok;
      const auto unit = mUnits.find(g.name);
      const std::string u = g.absolute ? (unit == mUnits.end() ? "" : " " + unit->second) : "x";
      if (print && g.cpu)
        std::printf("  %-36s %9.3fx CPU (%.1f ms, floor %.1f ms), goal at most %.3gx: %s\n",
                    g.name.c_str(), figure, 1000 * cpuSeconds(g.name),
                    1000 * cpuSeconds(g.floor), g.bound, ok ? "met" : "MISSED");
      else if (print)
        std::printf("  %-36s %9.3f%s, goal at most %.3g%s: %s\n", g.name.c_str(), figure,
                    u.c_str(), g.bound, u.c_str(), ok ? "met" : "MISSED");
    }
    return met;
  }

 public:
  // A run's median (its only time when it ran once), or 0 when it did not run.
  double time(const std::string& name) const {
    const auto it = mTimes.find(name);
    return it == mTimes.end() ? 0 : it->second;
  }

 private:
  double seconds(const std::string& name) const {
    const auto it = mSeconds.find(name);
    return it == mSeconds.end() ? 0 : it->second;
  }
  double cpuSeconds(const std::string& name) const {
    const auto it = mCpuSeconds.find(name);
    return it == mCpuSeconds.end() ? 0 : it->second;
  }

  std::string mBaseline;
  std::string mHeading;
  const char* mSuffix;
  std::map<std::string, double> mTimes;
  std::map<std::string, bool> mMedian;
  std::map<std::string, std::string> mUnits;
  std::map<std::string, double> mSeconds;
  std::map<std::string, double> mCpuSeconds;
  std::map<std::string, double> mRows;
  struct Goal {
    std::string name;
    double bound;
    bool absolute;
    std::string floor;
    bool cpu = false;
  };
  std::vector<Goal> mGoals;
  std::set<std::string> mFailed;
};

}  // namespace Bench
