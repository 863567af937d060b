// Two calls timed in turn, call by call, for the summaries that compare our way with its floor
// outside Google Benchmark: a busy stretch of a shared machine then falls on both sides alike,
// not on whichever ran second. Each printed ratio is a goal that fails the run when missed.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace Bench {

struct TurnMedians {
  double ours = 0;   // milliseconds
  double floor = 0;  // milliseconds
  double ratio() const { return floor > 0 ? ours / floor : 0; }
};

// The median of `runs` calls of each, one of ours and one of the floor in every round; which goes
// first changes from round to round, so neither side always meets the caches the other left.
template <typename Ours, typename Floor>
TurnMedians medianInTurns(Ours ours, Floor floor, int runs) {
  std::vector<double> a, b;
  const auto timed = [](auto& f) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(f());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  for (int i = 0; i < runs; ++i) {
    if (i % 2 == 0) {
      a.push_back(timed(ours));
      b.push_back(timed(floor));
    } else {
      b.push_back(timed(floor));
      a.push_back(timed(ours));
    }
  }
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return {a[a.size() / 2], b[b.size() / 2]};
}

// Whether the ratio is at most `goal`; a floor that took no time misses.
inline bool ratioMet(const TurnMedians& t, double goal) {
  return t.floor > 0 && t.ratio() <= goal;
}

}  // namespace Bench
