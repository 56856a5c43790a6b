// Hours of play in one process: the sample's first chapter again and again, and an endless chapter stage after stage.
// After the first few rounds the heap, the scene objects and the Lua heap stay where they were. `make test` plays a
// short form; `make soak` sets the long one through the environment.
#include <streambuf>

#include <gmock/gmock.h>
#include <malloc.h>

#include "app/command_line.h"
#include "app/play/game_host.h"
#include "app/play/pilot.h"
#include "engine/base/files.h"
#include "engine/base/text.h"
#include "engine/json/json.h"
#include "engine/scene/scenes.h"
#include "engine/script/vm.h"
#include "sample_paths.h"
#include "startup/lua/lua_manager.h"
#include "tests/app/child_process.h"
#include "tests/app/endless_package.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

namespace fs = std::filesystem;

/// Growth allowed once the warm-up is over.
constexpr double kFlatness = 0.05;

/// What a long run could leak, after a full collection of the scripts' garbage.
struct Sample {
  double heapBytes;
  double sceneObjects;
  double luaKilobytes;
};

Sample Measure() {
  script::Vm& vm = *LuaManager::Instance().GetLuaState();
  vm.CollectGarbage();
  return {static_cast<double>(mallinfo2().uordblks), static_cast<double>(Scenes::ObjectCount()),
          static_cast<double>(vm.MemoryKilobytes())};
}

/// The first fifth of the rounds, in which pools and caches grow to what the game needs.
size_t WarmUp(int rounds) { return static_cast<size_t>(std::max(1, rounds / 5)); }

/// The rounds after the warm-up, a window of as many rounds at a time, against the first such window: a fight leaves
/// more or fewer effects and numbers behind at the moment of a sample, but a leak grows from window to window. Answers
/// what grew too much.
std::vector<std::string> Growth(const std::vector<Sample>& samples, size_t warmUp) {
  if (samples.size() < 3 * warmUp) return {"there were too few rounds"};
  const auto mean = [&](size_t first, double Sample::*what) {
    double sum = 0;
    for (size_t i = first; i < first + warmUp; ++i) sum += samples[i].*what;
    return sum / static_cast<double>(warmUp);
  };
  std::vector<std::string> grown;
  for (size_t first = 2 * warmUp; first + warmUp <= samples.size(); first += warmUp) {
    for (const auto& [what, field] :
         {std::pair{"heap bytes", &Sample::heapBytes}, std::pair{"scene objects", &Sample::sceneObjects},
          std::pair{"Lua kilobytes", &Sample::luaKilobytes}}) {
      const double before = mean(warmUp, field), now = mean(first, field);
      if (now > before * (1 + kFlatness)) {
        grown.push_back(
            fmt::format("{} in rounds {} to {}: {} against {}", what, first + 1, first + warmUp, now, before));
      }
    }
  }
  return grown;
}

/// The first window after the warm-up and the last, for the log of a long run.
void PrintSummary(std::string_view run, const std::vector<Sample>& samples, size_t warmUp) {
  if (!std::getenv("DARBI_SOAK_SUMMARY") || samples.size() < 3 * warmUp) return;
  const auto mean = [&](size_t first, double Sample::*what) {
    double sum = 0;
    for (size_t i = first; i < first + warmUp; ++i) sum += samples[i].*what;
    return sum / static_cast<double>(warmUp);
  };
  const size_t last = samples.size() - warmUp;
  fmt::print(
      "{}, rounds {}-{} against {}-{}: heap {:.0f} -> {:.0f} bytes, scene objects {:.1f} -> {:.1f}, Lua heap {:.0f} -> "
      "{:.0f} KB\n",
      run, warmUp + 1, 2 * warmUp, last + 1, samples.size(), mean(warmUp, &Sample::heapBytes),
      mean(last, &Sample::heapBytes), mean(warmUp, &Sample::sceneObjects), mean(last, &Sample::sceneObjects),
      mean(warmUp, &Sample::luaKilobytes), mean(last, &Sample::luaKilobytes));
}

/// Calls back at each line that the pilot prints.
class LineWatcher : public std::streambuf {
 public:
  explicit LineWatcher(std::function<void(const std::string&)> onLine) : _onLine(std::move(onLine)) {}

 private:
  int overflow(int character) override {
    if (character == '\n') {
      _onLine(_line);
      _line.clear();
    } else if (character != traits_type::eof()) {
      _line += static_cast<char>(character);
    }
    return character;
  }

  std::function<void(const std::string&)> _onLine;
  std::string _line;
};

TEST(Soak, TheFirstChapterPlayedOverAndOverLeaksNothing) {
  const int rounds = FromEnvironment("DARBI_SOAK_ROUNDS", 6);
  const size_t warmUp = WarmUp(rounds);
  TempFolder folder;
  GameHost host({.packageFolder = kSamplePackage, .dataFolder = folder / "data", .seed = 1});
  host.RunToLobby();
  std::ostringstream out;
  Pilot pilot(host, {.chapterId = 1}, out);
  std::vector<Sample> samples;
  for (int round = 0; round < rounds; ++round) {
    const ChapterReport report = pilot.Play();
    ASSERT_FALSE(report.result.empty()) << out.str();
    EXPECT_THAT(report.failures, ::testing::IsEmpty()) << "round " << round + 1;
    samples.push_back(Measure());
  }
  EXPECT_THAT(Growth(samples, warmUp), ::testing::IsEmpty());
  PrintSummary("chapter 1", samples, warmUp);
}

TEST(Soak, AnEndlessChapterLeaksNothingFromStageToStage) {
  const int stages = FromEnvironment("DARBI_SOAK_STAGES", 100);
  const size_t warmUp = WarmUp(stages);
  TempFolder folder;
  int chapter = 0;
  const fs::path package = LongEndlessPackage(folder.Path(), stages, chapter);
  ASSERT_NE(chapter, 0);
  GameHost host({.packageFolder = package, .dataFolder = folder / "data", .seed = 1});
  host.RunToLobby();

  std::vector<Sample> samples;
  LineWatcher watcher([&](const std::string& line) {
    if (line.starts_with("Stage ")) samples.push_back(Measure());
  });
  std::ostream out(&watcher);
  const ChapterReport report = Pilot(host, {.chapterId = chapter, .stages = stages}, out).Play();
  EXPECT_EQ(report.result, "quit");
  EXPECT_EQ(report.dungeons, stages);
  EXPECT_THAT(report.failures, ::testing::IsEmpty());
  EXPECT_EQ(samples.size(), static_cast<size_t>(stages));
  EXPECT_THAT(Growth(samples, warmUp), ::testing::IsEmpty());
  PrintSummary("endless stages", samples, warmUp);
}

}  // namespace
}  // namespace darbi::test
