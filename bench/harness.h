#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

/// Speed is judged by ratios, so that the limits hold on any machine: a case is compared with its floor, the least
/// that the same work could cost, measured in the same run.
///
///     void TreeTick(benchmark::State& state) {
///       ...
///       const AllocationCounter allocations(state);
///       for (auto _ : state) agent.TickTree();
///     }
///     BENCHMARK(TreeTick)->Name("tree_tick");
///     BENCHMARK(TreeTickFloor)->Name("tree_tick_floor");
///     const Limit kTreeTick("tree_tick", 10);
namespace darbi::bench {

/// Declares that a case may take at most `ratio` times as long as its floor, by default the case "<name>_floor".
struct Limit {
  Limit(std::string name, double ratio, std::string floor = {});
};

/// Declares that a case's 99th percentile of iteration times may be at most `ratio` times its median. The case reports
/// both with `ReportSpread`.
struct SpreadLimit {
  SpreadLimit(std::string name, double ratio);
};

/// Reports the median and the 99th percentile of the times of the iterations, in microseconds, as the counters
/// "median_us" and "p99_us".
void ReportSpread(benchmark::State& state, std::vector<double> seconds);

/// Reports how much one of the pools grew while the case measured, as the counter `counter`; the program prints these
/// after the ratios, so that a pool that grew says so.
void ReportGrowth(benchmark::State& state, const std::string& counter, double grown);

/// Reports this thread's calls of `new` during its own life as the case's "allocations", per iteration.
class AllocationCounter {
 public:
  explicit AllocationCounter(benchmark::State& state);
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

 private:
  benchmark::State& _state;
  int64_t _before;
};

}  // namespace darbi::bench
