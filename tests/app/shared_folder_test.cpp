// Programs on one data folder, each a real process: the first owns the folder, any other is turned away at once, and
// the owner loses nothing. The lock goes with its owner, however that ends.
#include <chrono>
#include <thread>

#include <gmock/gmock.h>

#include "app/folders.h"
#include "engine/base/files.h"
#include "engine/json/json.h"
#include "sample_paths.h"
#include "tests/app/child_process.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr auto kPlayLimit = 120s;
/// Far less than a start takes: a program that is turned away waits for nothing.
constexpr auto kRefusalLimit = 10s;

int Count(std::string_view text, std::string_view part) {
  int count = 0;
  for (size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class SharedFolder : public ::testing::Test {
 protected:
  std::vector<std::string> PlayChapter(int repeat = 1) const {
    return {"play",   "--headless",  "--seed",    "1", "--package", kSamplePackage,
            "--data", data.string(), "--chapter", "1", "--repeat",  std::to_string(repeat)};
  }
  std::vector<std::string> Serve() const { return {"serve", "--package", kSamplePackage, "--data", data.string()}; }

  ChildOutcome Run(const std::vector<std::string>& arguments, const std::string& name,
                   std::chrono::milliseconds limit = kPlayLimit) const {
    return RunChild(DarbiProgram(), arguments, folder / name, limit);
  }

  /// Answers how long it took, and expects the program to have been turned away for that folder.
  std::chrono::milliseconds ExpectTurnedAway(const std::vector<std::string>& arguments, const fs::path& owned,
                                             const std::string& name) const {
    const auto started = std::chrono::steady_clock::now();
    const ChildOutcome outcome = Run(arguments, name, kRefusalLimit);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    EXPECT_EQ(outcome.exitCode, 1) << outcome.Describe() << outcome.errors;
    EXPECT_EQ(outcome.out, "");
    EXPECT_THAT(outcome.errors, StartsWith(fmt::format("darbi: the folder {} is in use by process ", owned.string())));
    EXPECT_EQ(Count(outcome.errors, "\n"), 1) << outcome.errors;
    return took;
  }

  /// How many chapters the local server has counted for the sample's one player.
  int FightsCounted() const {
    const fs::path roles = data / "server/roles.json";
    if (!Files::Exists(roles)) return 0;
    return static_cast<int>(Json::Parse(Files::Read(roles)).At("10001").At("fightCount").AsInteger());
  }

  TempFolder folder;
  const fs::path data = folder / "data";
};

TEST_F(SharedFolder, ASecondGameIsTurnedAwayAtOnceAndTheFirstLosesNothing) {
  // The owner plays chapter after chapter; the other game comes while it is in the middle of them.
  std::optional<RunningChild> owner(std::in_place, DarbiProgram(), PlayChapter(100));
  ASSERT_TRUE(owner->ReadUntil("Result: victory")) << owner->output;
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_LT(ExpectTurnedAway(PlayChapter(), data, fmt::format("second{}", attempt)), 5s);
  }

  // Killed, the owner leaves its lock file but not the lock: the next game plays, and every chapter that the owner
  // finished is counted.
  ASSERT_TRUE(owner->Kill());
  owner->ReadUntil("never");
  const int finished = Count(owner->output, "Result: victory");
  owner.reset();
  // The server counts a chapter before the game shows its result, so a kill in between leaves one more counted.
  const int counted = FightsCounted();
  EXPECT_GE(counted, finished);
  EXPECT_LE(counted, finished + 1);
  EXPECT_TRUE(Files::Exists(data / FolderLock::kLockFile));
  const ChildOutcome next = Run(PlayChapter(), "next");
  ASSERT_EQ(next.exitCode, 0) << next.Describe() << next.errors;
  EXPECT_THAT(next.out, HasSubstr("Result: victory"));
  EXPECT_EQ(FightsCounted(), counted + 1);
}

TEST_F(SharedFolder, OfThreeGamesStartedTogetherOnePlaysAndTheOthersAreTurnedAway) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(fmt::format("round {}", round));
    fs::remove_all(data);
    std::vector<ChildOutcome> outcomes(3);
    std::vector<std::thread> games;
    for (size_t game = 0; game < outcomes.size(); ++game) {
      games.emplace_back([&, game] { outcomes[game] = Run(PlayChapter(), fmt::format("game{}", game)); });
    }
    for (std::thread& game : games) game.join();
    int played = 0, turnedAway = 0;
    for (const ChildOutcome& outcome : outcomes) {
      EXPECT_THAT(outcome.errors, Not(HasSubstr("cannot write")));
      if (outcome.exitCode == 0 && Count(outcome.out, "Result: victory") == 1) ++played;
      if (outcome.exitCode == 1 &&
          outcome.errors.starts_with(fmt::format("darbi: the folder {} is in use", data.string())))
        ++turnedAway;
    }
    EXPECT_GE(played, 1);
    EXPECT_EQ(played + turnedAway, 3);
    EXPECT_EQ(FightsCounted(), played);
  }
}

TEST_F(SharedFolder, TheLocalServersRolesHaveOneOwnerToo) {
  const fs::path roles = data / "server";
  std::optional<RunningChild> server(std::in_place, DarbiProgram(), Serve());
  ASSERT_TRUE(server->ReadUntil("http://")) << server->output;
  const std::string url = server->output.substr(0, server->output.find('\n'));
  ExpectTurnedAway(Serve(), roles, "second server");
  // A game with a local server of its own would keep its roles there too.
  ExpectTurnedAway(PlayChapter(), roles, "game with a server");
  // A game that uses the running server keeps none there, and plays.
  std::vector<std::string> remote = PlayChapter();
  remote.insert(remote.end(), {"--server", url});
  const ChildOutcome played = Run(remote, "game of the server");
  EXPECT_EQ(played.exitCode, 0) << played.Describe() << played.errors;
  EXPECT_EQ(FightsCounted(), 1);

  ASSERT_TRUE(server->Kill());
  server.reset();
  RunningChild next(DarbiProgram(), Serve());
  EXPECT_TRUE(next.ReadUntil("http://")) << next.output;
}

}  // namespace
}  // namespace darbi::test
