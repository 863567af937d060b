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
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto base = mTimes.find(mBaseline);
    if (base == mTimes.end() || base->second <= 0) return;
    std::printf("\n%s\n", mHeading.c_str());
    for (const auto& [name, time] : mTimes)
      std::printf("  %-32s %7.3f%s\n", name.c_str(), time / base->second, mSuffix);
  }

 private:
  std::string mBaseline;
  std::string mHeading;
  const char* mSuffix;
  std::map<std::string, double> mTimes;
  std::map<std::string, bool> mMedian;
};

}  // namespace Bench
