// The game killed with SIGKILL where it writes: in the middle of a patch, and in the middle of saving local storage.
// Each test runs the built program as a real process, as a phone would, and kills it for real.
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include <gmock/gmock.h>
#include <unistd.h>

#include "engine/base/files.h"
#include "engine/base/text.h"
#include "engine/json/json.h"
#include "sample_paths.h"
#include "startup/file_downloader.h"
#include "tests/app/child_process.h"
#include "tests/app/patch_offer.h"
#include "tests/support/engine_test.h"
#include "tests/support/http_peer.h"

namespace darbi::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr auto kStartLimit = 60s;

/// A Lua comment of that many letters in no order, which the bundle's compression can squeeze to no less than three
/// quarters of a byte each.
std::string Ballast(size_t letters) {
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::mt19937 random(15);
  std::string text = "--[[\n";
  for (size_t i = 0; i < letters; ++i) text += kLetters[random() % kLetters.size()];
  return text + "\n]]\n";
}

/// Where a start is killed in the body of a patch file: after that many of its bytes have gone out.
struct BodyCut {
  std::string file;
  size_t sent = 0;
};

/// A copy of the sample package, whose configuration offers patch 1.0.1 from a content server of the test's own. The
/// patch changes the tables, the scripts and the version data, each a file of its own.
class KilledPatch : public ::testing::Test {
 protected:
  KilledPatch() {
    fs::copy(kSamplePackage, package, fs::copy_options::recursive);
    // Only the package reads its version data, but the patch carries the file all the same.
    patch = PackPatch(folder.Path(), [](const fs::path& source) {
      Files::Write(source / "version_data.txt", "patched");
      // It makes the scripts' file a few times as long as the downloader's buffer, so that a kill half way through it
      // finds part of it on the disk.
      Files::Write(source / "scripts/ballast.lua", Ballast(4 * FileDownloader::DOWN_BUFFER_SIZE));
    });
    Files::Write(package / "server/config.txt", fmt::format("patch_version=1.0.1\ncdn={}\n", cdn.Url("/cdn")));
    Files::Write(probe, kPatchProbe);
    // Requests for the list and the files, in the order they come, as the test lets them.
    cdn.ReplyToOthers([this](const PeerRequest& request) {
      const std::string prefix = "/cdn/1.0.1/Pack/android/";
      if (!isUp || !request.path.starts_with(prefix)) return PeerReply::Status(404);
      const fs::path file = patch / request.path.substr(prefix.size());
      if (!Files::Exists(file)) return PeerReply::Status(404);
      const int index = served++;
      if (index == stallAt) return PeerReply::Stall(Files::Read(file));
      if (const std::optional<BodyCut> cut = Cut(); cut && request.path == prefix + cut->file) {
        return PeerReply::Hold(Files::Read(file), cut->sent);
      }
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

  /// Starts the game, and kills it once the content server has sent part of a file, and the game has written to the
  /// disk what of it does not fit in its buffer. The rest of the file never comes.
  void KillInBody(const BodyCut& cut) {
    SetCut(cut);
    RunningChild game(DarbiProgram(), Arguments());
    ASSERT_TRUE(cdn.AwaitHeld(++holds));
    const size_t buffered = FileDownloader::DOWN_BUFFER_SIZE;
    const int64_t onDisk = cut.sent > buffered ? static_cast<int64_t>(cut.sent - buffered) : 0;
    ASSERT_TRUE(AwaitWritten(cut.file, onDisk)) << "the game wrote " << Written(cut.file) << " bytes";
    ASSERT_TRUE(game.Kill());
    game.ReadUntil("never");
    EXPECT_THAT(game.output, Not(HasSubstr("probe"))) << "the scripts ran before the patch was through";
    cdn.Release();
    SetCut(std::nullopt);
  }

  /// The most that the game has written of that patch file, in its place or in a file beside it that bears its name;
  /// -1 while there is nothing.
  int64_t Written(const std::string& file) const {
    const fs::path target = data / "Pack/android" / file;
    const std::string name = target.filename().string();
    int64_t most = -1;
    std::error_code error;
    for (fs::directory_iterator entry(target.parent_path(), error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
      const std::string each = entry->path().filename().string();
      const uintmax_t size = entry->file_size(error);
      if (!error && (each == name || each.starts_with(name + "."))) most = std::max(most, static_cast<int64_t>(size));
    }
    return most;
  }

  /// Within the client's silence time-out, which would end the download by itself.
  bool AwaitWritten(const std::string& file, int64_t bytes) const {
    for (int attempt = 0; attempt < 4000; ++attempt) {
      if (Written(file) >= bytes) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }

  std::optional<BodyCut> Cut() const {
    const std::lock_guard lock(cutMutex);
    return heldCut;
  }
  void SetCut(std::optional<BodyCut> next) {
    const std::lock_guard lock(cutMutex);
    heldCut = std::move(next);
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
  /// Which file's body is held back, if any.
  mutable std::mutex cutMutex;
  std::optional<BodyCut> heldCut;
  size_t holds = 0;
};

TEST_F(KilledPatch, ThePatchHasThreeFiles) {
  const ChildOutcome start = Start();
  ASSERT_EQ(start.exitCode, 0) << start.errors;
  EXPECT_THAT(start.out, HasSubstr(kPatchedProbe));
  // The list, and the three files that differ from the package's.
  EXPECT_EQ(served, 4);
}

TEST_F(KilledPatch, KilledAtAnyRequestTheNextStartFinishesIt) {
  for (int index = 0; index < 4; ++index) {
    fs::remove_all(data);
    KillAtRequest(index);
    const ChildOutcome again = Start();
    ASSERT_EQ(again.exitCode, 0) << index << again.errors;
    EXPECT_THAT(again.out, HasSubstr(kPatchedProbe)) << "killed at request " << index;
    // And the patch stays.
    const ChildOutcome third = Start();
    EXPECT_THAT(third.out, HasSubstr(kPatchedProbe)) << "killed at request " << index;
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
  EXPECT_THAT(start.out, HasSubstr(kPatchedProbe));
}

TEST_F(KilledPatch, APatchLeftUnfinishedIsFinishedEvenWhenItIsNoLongerOffered) {
  const fs::path config = package / "server/config.txt", version = data / "Pack/android/version.txt";
  const Bytes offer = Files::Read(config);
  // A start before the offer, which a kill in the first start of an application would otherwise undo.
  const auto startWithoutOffer = [&] {
    fs::remove_all(data);
    Files::Write(config, "");
    EXPECT_EQ(Start().exitCode, 0);
    Files::Write(config, offer);
  };
  startWithoutOffer();
  KillAtRequest(2);
  Files::Write(config, fmt::format("cdn={}\n", cdn.Url("/cdn")));
  const ChildOutcome finished = Start();
  ASSERT_EQ(finished.exitCode, 0) << finished.errors;
  EXPECT_THAT(finished.out, HasSubstr(kPatchedProbe)) << finished.errors;
  EXPECT_EQ(Files::Read(version), "1.0.1");
  // Once it is committed, nothing is fetched again.
  const int requests = served;
  EXPECT_THAT(Start().out, HasSubstr(kPatchedProbe));
  EXPECT_EQ(served, requests);

  // Where it can no longer be had, or there is no content server to finish it from, the start stops before the
  // scripts.
  startWithoutOffer();
  KillAtRequest(2);
  const std::pair<std::string, std::string> withdrawals[] = {
      {fmt::format("cdn={}\n", cdn.Url("/elsewhere")), "the patch failed: HTTP 404"},
      {"cdn=\n", "the unfinished patch 1.0.1 has no content server to come from"}};
  for (const auto& [items, reason] : withdrawals) {
    Files::Write(config, items);
    const ChildOutcome stopped = Start();
    EXPECT_NE(stopped.exitCode, 0);
    EXPECT_THAT(stopped.out, Not(HasSubstr("probe")));
    EXPECT_THAT(stopped.errors, HasSubstr(reason));
    EXPECT_EQ(Files::Read(version), "1.0.0");
  }
}

TEST_F(KilledPatch, KilledInTheMiddleOfAFileTheNextStartFinishesIt) {
  const auto sizeOf = [&](const char* file) { return static_cast<size_t>(fs::file_size(patch / file)); };
  const size_t scripts = sizeOf("Lua/Lua.bytes");
  ASSERT_GT(scripts / 2, size_t{FileDownloader::DOWN_BUFFER_SIZE});
  // Each file half way through; the largest also right after its head, and one byte short of its end.
  const BodyCut cuts[] = {
      {"Config/Config.bytes", sizeOf("Config/Config.bytes") / 2},
      {"Config/v.bytes", sizeOf("Config/v.bytes") / 2},
      {"Lua/Lua.bytes", 0},
      {"Lua/Lua.bytes", scripts / 2},
      {"Lua/Lua.bytes", scripts - 1},
  };
  const fs::path patchFolder = data / "Pack/android";
  for (const BodyCut& cut : cuts) {
    SCOPED_TRACE(fmt::format("killed after {} bytes of {}", cut.sent, cut.file));
    fs::remove_all(data);
    KillInBody(cut);
    EXPECT_EQ(Files::Read(patchFolder / "version.txt"), "1.0.0");
    EXPECT_FALSE(Files::Exists(patchFolder / cut.file)) << "a part took the file's place";

    // With the content server gone, the half-applied patch stops the start.
    isUp = false;
    const ChildOutcome offline = Start();
    EXPECT_TRUE(offline.Exited()) << offline.Describe();
    EXPECT_NE(offline.exitCode, 0);
    EXPECT_THAT(offline.out, Not(HasSubstr("probe")));
    isUp = true;
    const ChildOutcome again = Start();
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_THAT(again.out, HasSubstr(kPatchedProbe));
  }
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

/// The side files that writes left in the folder and the folders under it.
std::vector<fs::path> SideFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().extension() == ".writing") found.push_back(entry.path());
  }
  return found;
}

TEST(KilledStorage, WhatAKilledSaveLeftBesideItsFileIsDeletedByTheNextGame) {
  TempFolder folder;
  const fs::path saver = folder / "saver.lua", quiet = folder / "quiet.lua", data = folder / "data";
  Files::Write(saver, kSaver);
  Files::Write(quiet, "print(\"up\")");
  const std::vector<std::string> play{"play", "--headless", "--package", kSamplePackage, "--data", data.string()};
  std::vector<std::string> saving = play, starting = play;
  saving.insert(saving.end(), {"--script", saver.string()});
  starting.insert(starting.end(), {"--script", quiet.string()});

  RunningChild game(DarbiProgram(), saving);
  ASSERT_TRUE(game.ReadUntil("saved 20\n")) << game.output;
  ASSERT_TRUE(game.AwaitSystemCall(kFdatasync));
  ASSERT_TRUE(game.Kill());
  const std::vector<fs::path> left = SideFiles(data);
  ASSERT_EQ(left.size(), 1u) << "the kill in the middle of a save leaves its side file";
  // "key_values.json.<process>-<write>.writing"
  const std::string name = left[0].filename().string();
  const std::string killed = name.substr(name.find(".json.") + 6, name.rfind('-') - name.find(".json.") - 6);
  ASSERT_GT(std::stoi(killed), 0) << name;

  // The killed game's side files anywhere in the folder go; what only looks like one, or a running process's, stays.
  const std::vector<fs::path> gone{left[0], data / fmt::format("NData/Config.bytes.{}-7.writing", killed)};
  const std::vector<fs::path> kept{data / fmt::format("notes.txt.{}-1.writing", getpid()),
                                   data / "notes.txt.writing",
                                   data / fmt::format("notes.txt.{}-x.writing", killed),
                                   data / fmt::format("notes.txt.{}-1.writing.old", killed),
                                   data / fmt::format(".{}-1.writing", killed),
                                   data / fmt::format("notes.txt.0{}-1.writing", killed)};
  for (const fs::path& file : gone) Files::Write(file, "left");
  for (const fs::path& file : kept) Files::Write(file, "kept");
  const fs::path keptFolder = data / fmt::format("folder.{}-1.writing", killed);
  fs::create_directories(keptFolder);

  const ChildOutcome next = RunChild(DarbiProgram(), starting, folder / "next", kStartLimit);
  ASSERT_EQ(next.exitCode, 0) << next.Describe() << next.errors;
  EXPECT_EQ(next.out, "up\n");
  for (const fs::path& file : gone) EXPECT_FALSE(fs::exists(file)) << file;
  for (const fs::path& file : kept) EXPECT_EQ(Files::Read(file), "kept") << file;
  EXPECT_TRUE(fs::is_directory(keptFolder));
  EXPECT_GE(Json::Parse(Files::Read(data / "key_values.json")).AsObject().size(), 20u);
}

}  // namespace
}  // namespace darbi::test
