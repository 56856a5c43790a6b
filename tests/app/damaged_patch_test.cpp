// A file of a committed patch, damaged on the disk between two starts of the real program, with a content server of
// the test's own: the file is found out by its list's digest and fetched again, and only a fetch that fails stops the
// start, with the file's name.
#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "engine/base/text.h"
#include "foundation/util/md5_util.h"
#include "sample_paths.h"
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
/// A copy of the sample package whose configuration offers patch 1.0.1, which changes the tables and the scripts.
class DamagedPatch : public ::testing::Test {
 protected:
  DamagedPatch() {
    fs::copy(kSamplePackage, package, fs::copy_options::recursive);
    patch = PackPatch(folder.Path());
    Files::Write(package / "server/config.txt", fmt::format("patch_version=1.0.1\ncdn={}\n", cdn.Url("/cdn")));
    Files::Write(probe, kPatchProbe);
    cdn.ReplyToOthers([this](const PeerRequest& request) {
      const std::string prefix = "/cdn/1.0.1/Pack/android/";
      if (!isUp || !request.path.starts_with(prefix)) return PeerReply::Status(404);
      const fs::path file = patch / request.path.substr(prefix.size());
      return Files::Exists(file) ? PeerReply::Ok(Files::Read(file)) : PeerReply::Status(404);
    });
  }

  ChildOutcome Start() {
    return RunChild(DarbiProgram(),
                    {"play", "--headless", "--seed", "1", "--package", package.string(), "--data", data.string(),
                     "--script", probe.string()},
                    folder / "start", kStartLimit);
  }

  /// How often the game has asked for that patch file.
  size_t Fetches(std::string_view file) const {
    return std::ranges::count_if(cdn.Requests(), [&](const PeerRequest& request) {
      return request.path == fmt::format("/cdn/1.0.1/Pack/android/{}", file);
    });
  }

  TempFolder folder;
  const fs::path package = folder / "package";
  const fs::path data = folder / "data";
  const fs::path probe = folder / "probe.lua";
  fs::path patch;
  HttpPeer cdn;
  std::atomic<bool> isUp = true;
};

TEST_F(DamagedPatch, AFileThatNoLongerLoadsIsFetchedAgain) {
  const ChildOutcome patched = Start();
  ASSERT_EQ(patched.exitCode, 0) << patched.errors;
  ASSERT_EQ(patched.out, kPatchedProbe);
  // The tables' file is read before the patch step, the scripts' file after it. Each copy goes too, or the damage
  // would not show until the next patch.
  const std::pair<const char*, const char*> cases[] = {{"Config/Config.bytes", "Config.bytes"},
                                                       {"Lua/Lua.bytes", "run.dat"}};
  for (const auto& [file, copy] : cases) {
    SCOPED_TRACE(file);
    const fs::path installed = data / "Pack/android" / file;
    const size_t fetches = Fetches(file);
    for (const bool zeroed : {true, false}) {
      const Bytes good = Files::Read(installed);
      Files::Write(installed, zeroed ? Bytes(good.size(), '\0') : good.substr(0, good.size() / 3));
      fs::remove(data / "NData" / copy);
      const ChildOutcome start = Start();
      ASSERT_EQ(start.exitCode, 0) << start.errors;
      EXPECT_EQ(start.out, kPatchedProbe);
      EXPECT_THAT(start.errors, HasSubstr(fmt::format("the patch file {} is damaged", file)));
      EXPECT_TRUE(Files::Read(installed) == Files::Read(patch / file));
    }
    EXPECT_EQ(Fetches(file), fetches + 2);
  }
  EXPECT_EQ(Files::Read(data / "Pack/android/version.txt"), "1.0.1");
}

TEST(DamagedPatchOfTheStart, TheLoadingViewsFileIsFetchedAgainAndTheStartGoesOnMeanwhile) {
  // The start shows its loading view before the patch step, so the view's package can only come from the package
  // until then.
  TempFolder folder;
  const fs::path package = folder / "package", data = folder / "data", probe = folder / "probe.lua";
  fs::copy(kSamplePackage, package, fs::copy_options::recursive);
  const fs::path patch = PackPatch(folder.Path(), [](const fs::path& source) {
    const fs::path view = source / "ui/StartLoading.json";
    Files::Write(view, Text::Replace(Files::Read(view), R"("text": "Darbi")", R"("text": "Darbi!")"));
  });
  HttpPeer cdn;
  cdn.ReplyToOthers([&](const PeerRequest& request) {
    const std::string prefix = "/cdn/1.0.1/Pack/android/";
    const fs::path file = patch / request.path.substr(std::min(prefix.size(), request.path.size()));
    return request.path.starts_with(prefix) && Files::Exists(file) ? PeerReply::Ok(Files::Read(file))
                                                                   : PeerReply::Status(404);
  });
  Files::Write(package / "server/config.txt", fmt::format("patch_version=1.0.1\ncdn={}\n", cdn.Url("/cdn")));
  Files::Write(probe, kPatchProbe);
  const auto start = [&] {
    return RunChild(DarbiProgram(),
                    {"play", "--headless", "--seed", "1", "--package", package.string(), "--data", data.string(),
                     "--script", probe.string()},
                    folder / "start", kStartLimit);
  };
  const ChildOutcome patched = start();
  ASSERT_EQ(patched.exitCode, 0) << patched.errors;
  ASSERT_EQ(patched.out, kPatchedProbe);
  const fs::path installed = data / "Pack/android/VIZO/startloading.bytes";
  ASSERT_TRUE(Files::Exists(installed)) << "the patch has its own loading view";

  for (const bool zeroed : {true, false}) {
    SCOPED_TRACE(zeroed ? "zeroed" : "cut");
    const Bytes good = Files::Read(installed);
    Files::Write(installed, zeroed ? Bytes(good.size(), '\0') : good.substr(0, good.size() / 3));
    const ChildOutcome again = start();
    ASSERT_EQ(again.exitCode, 0) << again.Describe() << again.errors;
    EXPECT_EQ(again.out, kPatchedProbe);
    EXPECT_THAT(again.errors, HasSubstr("the patch file VIZO/startloading.bytes is damaged"));
    EXPECT_TRUE(Files::Read(installed) == Files::Read(patch / "VIZO/startloading.bytes"));
  }
}

TEST_F(DamagedPatch, AFileThatCannotBeFetchedAgainStopsTheStartAndIsNamed) {
  ASSERT_EQ(Start().exitCode, 0);
  const fs::path installed = data / "Pack/android/Lua/Lua.bytes";
  Files::Write(installed, "");
  fs::remove(data / "NData/run.dat");
  isUp = false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const ChildOutcome start = Start();
    EXPECT_TRUE(start.Exited()) << start.Describe();
    EXPECT_NE(start.exitCode, 0);
    EXPECT_THAT(start.out, Not(HasSubstr("probe")));
    EXPECT_THAT(start.errors, HasSubstr("the damaged patch file Lua/Lua.bytes could not be fetched again"));
    EXPECT_THAT(start.errors, HasSubstr("the start-up stopped: the patch failed"));
  }
  isUp = true;
  const ChildOutcome mended = Start();
  ASSERT_EQ(mended.exitCode, 0) << mended.errors;
  EXPECT_EQ(mended.out, kPatchedProbe);
}

TEST_F(DamagedPatch, AFileThatItsOwnListGivesBrokenIsNotFetchedForNothing) {
  // The content server's list gives the digest of a file that is no bundle, and the game installs it as it should.
  const fs::path list = patch / "md5.txt";
  const std::string broken = "no bundle";
  std::string lines;
  for (const std::string& line : Text::Lines(Files::Read(list))) {
    lines += line.starts_with("Lua/Lua.bytes,")
                 ? fmt::format("Lua/Lua.bytes,{},{}\n", Text::ToLower(MD5Util::GetMD5(broken)), broken.size())
                 : line + "\n";
  }
  Files::Write(list, lines);
  Files::Write(patch / "Lua/Lua.bytes", broken);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const ChildOutcome start = Start();
    EXPECT_NE(start.exitCode, 0);
    EXPECT_THAT(start.out, Not(HasSubstr("probe")));
    EXPECT_THAT(start.errors, HasSubstr("the patch file Lua/Lua.bytes does not load, though its digest is the one its "
                                        "list gives"));
  }
  EXPECT_EQ(Fetches("Lua/Lua.bytes"), 1u);
}

}  // namespace
}  // namespace darbi::test
