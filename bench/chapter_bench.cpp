#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/play/game_host.h"
#include "app/play/pilot.h"
#include "bench/harness.h"

namespace darbi::bench {
namespace {

namespace fs = std::filesystem;

/// What the game may take at most: it has to run this much faster than real time, in this much memory, and be in
/// the lobby this soon after its first scene.
constexpr double kLeastSpeed = 100;
constexpr double kMostMegabytes = 100;
constexpr double kMostSecondsToLobby = 0.5;

struct Run {
  double gameSeconds = 0;
  double realSeconds = 0;
  bool isVictory = false;
};

/// Plays chapter 1 headless from the first scene to the lobby, on a data folder of its own.
Run PlayChapterOne(const fs::path& data) {
  GameHost host({.packageFolder = DARBI_SAMPLE_PACKAGE, .dataFolder = data, .seed = 1});
  host.RunToLobby();
  std::ostringstream out;
  const auto start = std::chrono::steady_clock::now();
  const ChapterReport report = Pilot(host, {.chapterId = 1}, out).Play();
  const std::chrono::duration<double> real = std::chrono::steady_clock::now() - start;
  return {report.game_seconds, real.count(), report.result == "victory"};
}

/// Runs `play` in a process of its own, so that the peak of memory is that run's alone, and gives back what it
/// returned with the peak in megabytes; none when the child failed.
template <typename Result>
std::optional<std::pair<Result, double>> InChild(const std::function<Result()>& play) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    Result result{};
    try {
      result = play();
    } catch (...) {
      _exit(1);
    }
    const ssize_t written = write(pipeEnds[1], &result, sizeof result);
    _exit(written == sizeof result ? 0 : 1);
  }
  close(pipeEnds[1]);
  Result result{};
  const bool hasResult = read(pipeEnds[0], &result, sizeof result) == sizeof result;
  close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (!hasResult) return std::nullopt;
  return std::pair(result, static_cast<double>(usage.ru_maxrss) / 1024);
}

fs::path DataFolder() { return fs::temp_directory_path() / fmt::format("darbi-bench-{}", getpid()); }

void ChapterOne(benchmark::State& state) {
  const fs::path data = DataFolder();
  for (auto _ : state) {
    const auto outcome = InChild<Run>([&] { return PlayChapterOne(data); });
    fs::remove_all(data);
    if (!outcome || !outcome->first.isVictory) return state.SkipWithError("the chapter was not won");

    const auto& [run, megabytes] = *outcome;
    const double speed = run.gameSeconds / run.realSeconds;
    state.counters["game_seconds"] = run.gameSeconds;
    state.counters["times_real_time"] = speed;
    state.counters["peak_mb"] = megabytes;
    if (speed < kLeastSpeed) state.SkipWithError(fmt::format("only {:.0f} times real time", speed).c_str());
    if (megabytes > kMostMegabytes) state.SkipWithError(fmt::format("{:.0f} MB at the peak", megabytes).c_str());
  }
}
BENCHMARK(ChapterOne)->Name("chapter_1_headless")->Iterations(1)->Unit(benchmark::kMillisecond);

/// From the first scene to the lobby, headless, on a new data folder: the patch check, the scripts and both logins.
void ToTheLobby(benchmark::State& state) {
  const fs::path data = DataFolder();
  for (auto _ : state) {
    const auto outcome = InChild<double>([&] {
      const auto start = std::chrono::steady_clock::now();
      GameHost host({.packageFolder = DARBI_SAMPLE_PACKAGE, .dataFolder = data, .seed = 1});
      host.RunToLobby();
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    fs::remove_all(data);
    if (!outcome) return state.SkipWithError("the lobby did not come up");

    state.counters["seconds_to_lobby"] = outcome->first;
    state.counters["peak_mb"] = outcome->second;
    if (outcome->first > kMostSecondsToLobby)
      state.SkipWithError(fmt::format("the lobby took {:.2f} s", outcome->first).c_str());
  }
}
BENCHMARK(ToTheLobby)->Name("lobby_headless")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace darbi::bench
