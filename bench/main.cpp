/*
 * Collects the limits that the cases declare and, once the benchmarks have run, prints how each
 * measured case compares with its floor. Limit and SpreadLimit objects fill the registries while
 * static objects are initialised, before main starts. During the run, RatioReporter passes the
 * results on to the library's display reporter and keeps the best value of each case by name.
 * Finalize then joins these values with the registries. A case over its limit is only printed as
 * such: the exit status stays 0.
 */
#include <algorithm>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "bench/harness.h"

namespace darbi::bench {
namespace {

struct Comparison {
  std::string floor;
  double limit;
};

// A static inside a function is built at its first use, so limits in other source files can
// register in whatever order those files are initialised.
std::map<std::string, Comparison>& Comparisons() {
  static std::map<std::string, Comparison> comparisons;
  return comparisons;
}

std::map<std::string, double>& SpreadLimits() {
  static std::map<std::string, double> limits;
  return limits;
}

/// The counters of pools' growth, in the order in which the cases first reported them.
std::vector<std::string>& GrowthCounters() {
  static std::vector<std::string> counters;
  return counters;
}

/// The iteration time that `share` of the sorted times stay at or below.
double Percentile(const std::vector<double>& sorted, double share) {
  // Rounds to the nearest rank: of 4 times, share 0.5 gives 0.5 * 3 + 0.5 = 2, the third, and 0.99
  // gives 3.47, so the last. The list must not be empty, since size() - 1 would wrap around.
  const auto rank = static_cast<size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(rank, sorted.size() - 1)];
}

/// Prints the usual report, in the format that the command line asks for, and then the ratios on the error stream.
class RatioReporter final : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& context) override { return _display->ReportContext(context); }

  void ReportRuns(const std::vector<Run>& runs) override {
    _display->ReportRuns(runs);
    for (const Run& run : runs) {
      // Aggregates such as the mean of repetitions are no measurements of their own, and a run
      // without iterations would divide by zero below.
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      // Of several repetitions, the fastest was disturbed the least.
      const double seconds = run.cpu_accumulated_time / static_cast<double>(run.iterations);
      // Inserts only if the case is new, so repetitions of 8, 6 and 7 leave 6 after the min.
      double& best = _seconds.try_emplace(run.run_name.function_name, seconds).first->second;
      best = std::min(best, seconds);
      if (run.counters.contains("median_us") && run.counters.contains("p99_us")) {
        const double spread = run.counters.at("p99_us").value / run.counters.at("median_us").value;
        double& least = _spreads.try_emplace(run.run_name.function_name, spread).first->second;
        least = std::min(least, spread);
      }
      std::string growth;
      for (const std::string& counter : GrowthCounters()) {
        if (run.counters.contains(counter)) growth += fmt::format(" {} {}", counter, run.counters.at(counter).value);
      }
      // Unlike the times, a later repetition replaces the text of an earlier one.
      if (!growth.empty()) _growths.insert_or_assign(run.run_name.function_name, std::move(growth));
    }
  }

  void Finalize() override {
    _display->Finalize();
    // The report is buffered and the error stream is not, so without the flush the ratios could
    // appear in the middle of it.
    GetOutputStream().flush();
    for (const auto& [name, comparison] : Comparisons()) {
      // A filter on the command line may leave out the case or its floor, and then there is no
      // ratio to judge.
      if (!_seconds.contains(name) || !_seconds.contains(comparison.floor)) continue;
      const double ratio = _seconds.at(name) / _seconds.at(comparison.floor);
      fmt::print(stderr, "{:<24}{:>7.2f} x {:<28} limit {:<5} {}\n", name, ratio, comparison.floor, comparison.limit,
                 ratio <= comparison.limit ? "ok" : "OVER THE LIMIT");
    }
    for (const auto& [name, limit] : SpreadLimits()) {
      if (!_spreads.contains(name)) continue;
      const double spread = _spreads.at(name);
      fmt::print(stderr, "{:<24}{:>7.2f} x {:<28} limit {:<5} {}\n", name, spread, "its median (99th percentile)",
                 limit, spread <= limit ? "ok" : "OVER THE LIMIT");
    }
    for (const auto& [name, growth] : _growths)
      fmt::print(stderr, "{:<24}pools grew while measured:{}\n", name, growth);
  }

 private:
  /// The library owns it.
  benchmark::BenchmarkReporter* _display = benchmark::CreateDefaultDisplayReporter();
  std::map<std::string, double> _seconds;
  /// The 99th percentile over the median, by case.
  std::map<std::string, double> _spreads;
  /// What the pools made while measured, by case, as printed.
  std::map<std::string, std::string> _growths;
};

}  // namespace

Limit::Limit(std::string name, double ratio, std::string floor) {
  // Must come before the name is moved from: "tree_tick" gives "tree_tick_floor".
  if (floor.empty()) floor = name + "_floor";
  Comparisons().insert_or_assign(std::move(name), Comparison{std::move(floor), ratio});
}

SpreadLimit::SpreadLimit(std::string name, double ratio) { SpreadLimits().insert_or_assign(std::move(name), ratio); }

void ReportGrowth(benchmark::State& state, const std::string& counter, double grown) {
  // The library may call a case several times to settle its iteration count, so a name already
  // listed is not added again.
  if (std::ranges::find(GrowthCounters(), counter) == GrowthCounters().end()) GrowthCounters().push_back(counter);
  state.counters[counter] = grown;
}

void ReportSpread(benchmark::State& state, std::vector<double> seconds) {
  // Without the counters, ReportRuns records no spread and the case's spread limit is passed over.
  if (seconds.empty()) return;
  std::ranges::sort(seconds);
  constexpr double kMicroseconds = 1e6;
  state.counters["median_us"] = Percentile(seconds, 0.5) * kMicroseconds;
  state.counters["p99_us"] = Percentile(seconds, 0.99) * kMicroseconds;
}

}  // namespace darbi::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Built after Initialize, because the display reporter it creates depends on the parsed format
  // flag.
  darbi::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
