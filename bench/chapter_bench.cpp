#include <chrono>
#include <cstdlib>
#include <filesystem>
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

/// What the game may take at most: it has to run this much faster than real time, in this much memory.
constexpr double kLeastSpeed = 100;
constexpr double kMostMegabytes = 100;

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

/// In a process of its own, so that the peak of memory is the game's alone.
void ChapterOne(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / fmt::format("darbi-bench-{}", getpid());
  for (auto _ : state) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return state.SkipWithError("no pipe");
    const pid_t child = fork();
    if (child == 0) {
      close(pipeEnds[0]);
      Run run;
      try {
        run = PlayChapterOne(data);
      } catch (...) {
      }
      const ssize_t written = write(pipeEnds[1], &run, sizeof run);
      _exit(written == sizeof run ? 0 : 1);
    }
    close(pipeEnds[1]);
    Run run;
    const bool hasRun = read(pipeEnds[0], &run, sizeof run) == sizeof run;
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    fs::remove_all(data);
    if (!hasRun || !run.isVictory) return state.SkipWithError("the chapter was not won");

    const double speed = run.gameSeconds / run.realSeconds;
    const double megabytes = static_cast<double>(usage.ru_maxrss) / 1024;
    state.counters["game_seconds"] = run.gameSeconds;
    state.counters["times_real_time"] = speed;
    state.counters["peak_mb"] = megabytes;
    if (speed < kLeastSpeed) state.SkipWithError(fmt::format("only {:.0f} times real time", speed).c_str());
    if (megabytes > kMostMegabytes) state.SkipWithError(fmt::format("{:.0f} MB at the peak", megabytes).c_str());
  }
}
BENCHMARK(ChapterOne)->Name("chapter_1_headless")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace darbi::bench
