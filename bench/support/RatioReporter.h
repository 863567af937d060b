// Console output as usual, then every benchmark's time as a ratio to one baseline benchmark, so a
// run on a busy machine still says how we compare with the plain way of doing the same work.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace Bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // `heading` is printed above the ratios; `suffix` after each one (" x", say).
  RatioReporter(std::string baseline, std::string heading, const char* suffix = "")
      : mBaseline(std::move(baseline)), mHeading(std::move(heading)), mSuffix(suffix) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions the median stands for the benchmark; without, its one run.
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // Repetitions and time settings are not part of what a benchmark is called.
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        mTimes[name] = run.GetAdjustedRealTime();
        mMedian[name] = true;
      } else if (run.run_type == Run::RT_Iteration && !mMedian[name]) {
        mTimes[name] = run.GetAdjustedRealTime();
      } else {
        continue;
      }
      mUnits[name] = benchmark::GetTimeUnitString(run.time_unit);
      if (const auto rows = run.counters.find("rows"); rows != run.counters.end())
        mRows[name] = rows->second.value;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto base = mTimes.find(mBaseline);
    if (base == mTimes.end() || base->second <= 0) return;
    std::printf("\n%s\n", mHeading.c_str());
    // The median, the floor it is measured against, the ratio and the rows it handled.
    for (const auto& [name, time] : mTimes) {
      const char* unit = mUnits[name].c_str();
      std::printf("  %-32s %10.1f %s, floor %10.1f %s: %7.3f%s", name.c_str(), time, unit,
                  base->second, mUnits[mBaseline].c_str(), time / base->second, mSuffix);
      if (const auto rows = mRows.find(name); rows != mRows.end())
        std::printf(", %.0f rows", rows->second);
      std::printf("\n");
    }
  }

  // A run's median (its only time when it ran once), or 0 when it did not run.
  double time(const std::string& name) const {
    const auto it = mTimes.find(name);
    return it == mTimes.end() ? 0 : it->second;
  }

 private:
  std::string mBaseline;
  std::string mHeading;
  const char* mSuffix;
  std::map<std::string, double> mTimes;
  std::map<std::string, bool> mMedian;
  std::map<std::string, std::string> mUnits;
  std::map<std::string, double> mRows;
};

}  // namespace Bench
