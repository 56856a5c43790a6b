// The game killed with SIGKILL where it writes: in the middle of a patch, and in the middle of saving local storage.
// Each test runs the built program as a real process, as a phone would, and kills it for real.
#include <gmock/gmock.h>

#include "app/command_line.h"
#include "engine/base/files.h"
#include "engine/base/text.h"
#include "engine/json/json.h"
#include "sample_paths.h"
#include "tests/app/child_process.h"
#include "tests/support/engine_test.h"
#include "tests/support/http_peer.h"

namespace darbi::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr auto kStartLimit = 60s;

/// What the scripts see once the lobby is up: the patch version, a text of the tables, and whether the patched
/// scripts run.
constexpr char kProbe[] = R"lua(
local versions = Assets.Script.Patch.VersionManager.Instance
print(string.format("probe %s|%s|%s", versions.PatchVersion, ConfigDataMgr.GetTextById(53), tostring(IsPatched ~= nil)))
)lua";

constexpr char kPatched[] = "probe 1.0.1|Patched|true\n";

int Pack(const fs::path& source, const fs::path& out) {
  std::ostringstream output, errors;
  return RunProgram({"pack", source.string(), out.string()}, output, errors);
}

/// A copy of the sample package, whose configuration offers patch 1.0.1 from a content server of the test's own. The
/// patch changes the tables, the scripts and the version data, each a file of its own.
class KilledPatch : public ::testing::Test {
 protected:
  KilledPatch() {
    fs::copy(kSamplePackage, package, fs::copy_options::recursive);
    const fs::path source = folder / "source";
    fs::copy(kSampleContent, source, fs::copy_options::recursive);
    const fs::path texts = source / "tables/texts/CommonTextConfig0.json", entry = source / "scripts/main.lua";
    Files::Write(texts, Text::Replace(Files::Read(texts), "\"Loading\"", "\"Patched\""));
    Files::Write(entry, Files::Read(entry) + "\nfunction IsPatched() end\n");
    Files::Write(source / "version_data.txt", "patched");
    EXPECT_EQ(Pack(source, folder / "patched"), 0);
    // Only the package reads its version data, but the patch carries the file all the same.
    patch = folder / "patched/assets/Pack/android";
    Files::Write(package / "server/config.txt", fmt::format("patch_version=1.0.1\ncdn={}\n", cdn.Url("/cdn")));
    Files::Write(probe, kProbe);
    // Requests for the list and the files, in the order they come, as the test lets them.
    cdn.ReplyToOthers([this](const PeerRequest& request) {
      const std::string prefix = "/cdn/1.0.1/Pack/android/";
      if (!isUp || !request.path.starts_with(prefix)) return PeerReply::Status(404);
      const fs::path file = patch / request.path.substr(prefix.size());
      if (!Files::Exists(file)) return PeerReply::Status(404);
      const int index = served++;
      if (index == stallAt) return PeerReply::Stall(Files::Read(file));
      return PeerReply::Ok(Files::Read(file));
    });
  }

  std::vector<std::string> Arguments() const {
    return {"play",           "--headless", "--seed",      "1",        "--package",
            package.string(), "--data",     data.string(), "--script", probe.string()};
  }

  /// Starts the game and answers what it printed and how it ended.
  ChildOutcome Start() { return RunChild(DarbiProgram(), Arguments(), folder / "start", kStartLimit); }

  /// Starts the game, and kills it once it has asked for request `index` (0 for the list), which it never gets.
  void KillAtRequest(int index) {
    stallAt = index;
    served = 0;
    RunningChild game(DarbiProgram(), Arguments());
    ASSERT_TRUE(cdn.AwaitRequests(cdn.Requests().size() + static_cast<size_t>(index) + 1));
    ASSERT_TRUE(game.Kill());
    game.ReadUntil("never");
    EXPECT_THAT(game.output, Not(HasSubstr("probe"))) << "the scripts ran before the patch was through";
    cdn.Release();
    stallAt = -1;
  }

  TempFolder folder;
  const fs::path package = folder / "package";
  const fs::path data = folder / "data";
  const fs::path probe = folder / "probe.lua";
  fs::path patch;
  HttpPeer cdn;
  std::atomic<bool> isUp = true;
  std::atomic<int> served = 0;
  std::atomic<int> stallAt = -1;
};

TEST_F(KilledPatch, ThePatchHasThreeFiles) {
  const ChildOutcome start = Start();
  ASSERT_EQ(start.exitCode, 0) << start.errors;
  EXPECT_THAT(start.out, HasSubstr(kPatched));
  // The list, and the three files that differ from the package's.
  EXPECT_EQ(served, 4);
}

TEST_F(KilledPatch, KilledAtAnyRequestTheNextStartFinishesIt) {
  for (int index = 0; index < 4; ++index) {
    fs::remove_all(data);
    KillAtRequest(index);
    const ChildOutcome again = Start();
    ASSERT_EQ(again.exitCode, 0) << index << again.errors;
    EXPECT_THAT(again.out, HasSubstr(kPatched)) << "killed at request " << index;
    // And the patch stays.
    const ChildOutcome third = Start();
    EXPECT_THAT(third.out, HasSubstr(kPatched)) << "killed at request " << index;
  }
}

TEST_F(KilledPatch, AHalfAppliedPatchNeverReachesTheScripts) {
  // Killed with one file in place and two to come, the game then finds no content server.
  KillAtRequest(2);
  const fs::path patchFolder = data / "Pack/android";
  EXPECT_EQ(Files::Read(patchFolder / "version.txt"), "1.0.0");
  int placed = 0;
  for (const char* file : {"Config/Config.bytes", "Lua/Lua.bytes", "Config/v.bytes"}) {
    placed += Files::Exists(patchFolder / file) ? 1 : 0;
  }
  EXPECT_EQ(placed, 1);
  isUp = false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const ChildOutcome start = Start();
    EXPECT_TRUE(start.Exited()) << start.Describe();
    EXPECT_NE(start.exitCode, 0);
    EXPECT_THAT(start.out, Not(HasSubstr("probe")));
    EXPECT_THAT(start.errors, HasSubstr("the patch failed"));
  }
  isUp = true;
  const ChildOutcome start = Start();
  ASSERT_EQ(start.exitCode, 0) << start.errors;
  EXPECT_THAT(start.out, HasSubstr(kPatched));
}

/// Saves a new value many times over, each time with all the values before it, and says so after each save.
constexpr char kSaver[] = R"lua(
local store = Engine.KeyValueStore
for i = 1, 100000 do
  store.SetText("value" .. i, string.rep("x", 200) .. i)
  store.Save()
  print("saved " .. i)
end
)lua";

/// Its number on x86-64 and on 64-bit ARM.
#if defined(__aarch64__)
constexpr char kFdatasync[] = "83";
#else
constexpr char kFdatasync[] = "75";
#endif

TEST(KilledStorage, AKillInTheMiddleOfASaveLosesNothingSavedBefore) {
  TempFolder folder;
  const fs::path saver = folder / "saver.lua", data = folder / "data";
  Files::Write(saver, kSaver);
  const std::vector<std::string> arguments{"play",   "--headless",  "--package", kSamplePackage,
                                           "--data", data.string(), "--script",  saver.string()};
  int saved = 0;
  // Each run saves the same values again, and is killed a little later than the one before.
  for (const int after : {1, 30, 120, 300}) {
    RunningChild game(DarbiProgram(), arguments);
    ASSERT_TRUE(game.ReadUntil(fmt::format("saved {}\n", after))) << game.output;
    // In the middle of the next save: flushing the new file to the disk, before it takes the old one's place.
    ASSERT_TRUE(game.AwaitSystemCall(kFdatasync));
    ASSERT_TRUE(game.Kill());
    saved = std::max(saved, after);

    const Json values = Json::Parse(Files::Read(data / "key_values.json"));
    for (int i = 1; i <= saved; ++i) {
      const Json* value = values.Find(fmt::format("value{}", i));
      ASSERT_TRUE(value) << "value " << i << " was lost by the kill after save " << after;
      EXPECT_EQ(value->AsText(), std::string(200, 'x') + std::to_string(i));
    }
  }
}

}  // namespace
}  // namespace darbi::test
