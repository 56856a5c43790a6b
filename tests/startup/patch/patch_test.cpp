/*
 * The tests run the start of the game and its patch download against an HTTP peer and compare the
 * files left in the data folder. The fixture writes a package of version 1.0.0 and launches once;
 * Patch() then launches again, offers a version, serves its list and runs the download to its end.
 * Launching restarts the engine's state while the files stay, so a test can call these helpers in
 * turn to play several starts of one installation.
 */
#include "engine/base/text.h"
#include "foundation/util/md5_util.h"
#include "startup/patch/patch_downloader.h"
#include "startup/patch/version_manager.h"
#include "startup/path_mgr.h"
#include "startup/startup_config.h"
#include "tests/startup/test_package.h"
#include "tests/support/engine_test.h"
#include "tests/support/http_peer.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Gives one line of a patch list: name, lower-case digest, size, so content "second" ends in ",6".
// The rest follows the size directly and has to bring its own comma.
std::string Line(const std::string& name, const std::string& content, const std::string& rest = "") {
  return fmt::format("{},{},{}{}\r\n", name, Text::ToLower(MD5Util::GetMD5(content)), content.size(), rest);
}

class PatchTest : public EngineTest {
 protected:
  // The package's files have to be there before Launch(), since the first start copies its version
  // and list into the patch folder. The list names Lua/Lua.bytes with the digest of "packaged",
  // which later tests use to stand for the package's own copy.
  PatchTest() {
    Files::Write(TestPackage::BundleFolder() / "version.txt", "1.0.0");
    Files::Write(TestPackage::BundleFolder() / "Config/v.bytes", "data");
    Files::Write(TestPackage::BundleFolder() / "md5.txt", Line("Lua/Lua.bytes", "packaged"));
    Launch();
  }

  void RunToEnd(const Routine& routine) {
    // Step() answers false once the routine has finished. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    ASSERT_TRUE(RunUntil([&] { return !routine.Step(); }));
  }

  void Launch() {
    Restart();
    int calls = 0;
    RunToEnd(VersionManager::Instance().Init([&] { ++calls; }));
    EXPECT_EQ(calls, 1);
  }

  // The items are parsed after the launch because they belong to the start that is about to patch.
  // An empty version stands for a server that offers none.
  void Offer(const std::string& version) {
    Launch();
    StartupConfig::Instance().ParseItems(fmt::format("cdn={}\npatch_version={}", peer.Url(), version));
  }
  void Serve(const std::string& version, const std::string& name, PeerReply reply) {
    peer.Reply(fmt::format("/{}/Pack/android/{}", version, name), std::move(reply));
  }

  /// Answers the last report.
  PatchProgress Patch(const std::string& version, const std::string& list) {
    Offer(version);
    Serve(version, "md5.txt", PeerReply::Ok(list));
    reports.clear();
    RunToEnd(PatchDownloader::DownloadPatch([this](const PatchProgress& report) { reports.push_back(report); }));
    // A run has to report its end exactly once, whether it succeeds or fails.
    EXPECT_EQ(std::ranges::count(reports, true, &PatchProgress::complete), 1);
    return reports.back();
  }

  /// Every file in the data folder but the stored values, with its content.
  std::map<std::string, Bytes> Stored() const {
    std::map<std::string, Bytes> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(settings.dataFolder)) {
      if (entry.is_regular_file() && entry.path().parent_path() != settings.dataFolder) {
        files.emplace(entry.path().lexically_relative(settings.dataFolder), Files::Read(entry));
      }
    }
    return files;
  }

  HttpPeer peer;
  std::vector<PatchProgress> reports;
  const std::filesystem::path patches = PathMgr::PatchAssetPath();
};

TEST_F(PatchTest, ANewApplicationVersionStartsFromThePackage) {
  EXPECT_EQ(VersionManager::Instance().VersionData, "data");
  const auto fresh = Stored();
  EXPECT_EQ(fresh, (decltype(fresh){{"Pack/android/md5_package.txt", Line("Lua/Lua.bytes", "packaged")},
                                    {"Pack/android/version.txt", "1.0.0"}}));

  for (const char* name : {"Pack/android/version.txt", "Pack/android/a.bytes", "NData/run.dat", "Cache/startup.conf"}) {
    Files::Write(settings.dataFolder / name, "1.0.4");
  }
  Launch();
  EXPECT_EQ(VersionManager::Instance().PatchVersion, "1.0.4");
  EXPECT_EQ(VersionManager::Instance().InstallVersion, "1.0.0");
  // version.txt was there and is overwritten, three files are new and md5_package.txt is
  // untouched, which makes five: a start with the same application version deletes nothing.
  EXPECT_EQ(Stored().size(), 5u);

  settings.appVersion = "1.1.0";
  Launch();
  // The version goes back from 1.0.4 to the package's, and the patch, the extracted scripts and
  // the cached configuration are all gone, because they belonged to the former application.
  EXPECT_EQ(VersionManager::Instance().PatchVersion, "1.0.0");
  EXPECT_EQ(Stored(), fresh);

  settings.appVersion = "1.2.0";
  // With a new application version and no package to copy from, the start still finishes, but with
  // an empty version and an error.
  Files::Remove(TestPackage::BundleFolder());
  Launch();
  EXPECT_EQ(VersionManager::Instance().PatchVersion, "");
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("No md5 in package,reinstall"));
}

TEST_F(PatchTest, AFirstStartWhoseFilesCannotBeWrittenStillCallsBack) {
  // A full disk, say: here the patch folder's place is taken by a file once the old patches have gone.
  settings.appVersion = "1.1.0";
  // Restart() without Launch(), as this test has to step the routine itself to get in between its
  // steps.
  Restart();
  int calls = 0;
  const Routine init = VersionManager::Instance().Init([&] { ++calls; });
  bool isBlocked = false;
  ASSERT_TRUE(RunUntil([&] {
    // Looked at before each step, so the file lands after the step that deletes the patch folder
    // and before the one that writes into it.
    if (!isBlocked && !std::filesystem::exists(PathMgr::PatchRootPath())) {
      Files::Write(PathMgr::PatchRootPath(), "a file in the folder's place");
      isBlocked = true;
    }
    return !init.Step();
  }));
  // Without this the test could pass although the write was never hindered.
  EXPECT_TRUE(isBlocked);
  EXPECT_EQ(calls, 1);
  // The version is known in memory even though its file could not be written.
  EXPECT_EQ(VersionManager::Instance().PatchVersion, "1.0.0");
  EXPECT_THAT(Logged(LogType::Exception), ElementsAre(::testing::HasSubstr("md5_package.txt")));

  // With room again, the next start settles what this one could not write.
  Files::Remove(PathMgr::PatchRootPath());
  Launch();
  EXPECT_EQ(Files::Read(patches / "version.txt"), "1.0.0");
  EXPECT_EQ(Files::Read(patches / "md5_package.txt"), Line("Lua/Lua.bytes", "packaged"));
}

TEST_F(PatchTest, VersionsAreComparedPartByPart) {
  using Case = std::tuple<std::string, std::string, bool>;
  // As text "1.10.0" would sort before "1.9.0"; as numbers 10 is more than 9. A part the
  // application lacks is not taken as 0, so "1.2" satisfies "1.2.5", while "x" ranks below 1.
  for (const auto& [app, lowest, isNeeded] : std::vector<Case>{{"1.10.0", "1.9.0", false},
                                                               {"1.2.0", "1.10", true},
                                                               {"2.0.0", "1.5.0", false},
                                                               {"1.2", "1.2.5", false},
                                                               {"1.x", "1.1", true},
                                                               {"0.1", "", false}}) {
    settings.appVersion = app;
    Restart();
    EXPECT_EQ(VersionManager::Instance().IsNeedUpgrade(lowest), isNeeded) << app << " against " << lowest;
  }
  // A patch is due only for a later version with the same first part, so 1.0.9 takes 1.1.0 but not
  // 2.0.0. A local "1.0" with its two parts behaves like 0.0.0: it takes 0.0.1 and refuses 1.0.1.
  for (const auto& [local, remote, isNeeded] : std::vector<Case>{{"1.0.3", "1.0.5", true},
                                                                 {"1.0.9", "1.1.0", true},
                                                                 {"1.0.9", "2.0.0", false},
                                                                 {"1.0.3", "1.0.3", false},
                                                                 {"1.1.0", "1.0.9", false},
                                                                 {"1.0", "0.0.1", true},
                                                                 {"1.0", "1.0.1", false},
                                                                 {"0.0.0", "", false}}) {
    Offer(remote);
    // Written after the launch, so the check has to go by the file as it is now, not by what the
    // start has read.
    Files::Write(patches / "version.txt", local);
    EXPECT_EQ(PatchDownloader::IsNeedDownloadPatch(), isNeeded) << local << " to " << remote;
  }
  // When nothing is due the run ends at once with 1 of 1, and the server is not asked even for the
  // list.
  EXPECT_EQ(Patch("1.0.0", ""), (PatchProgress{true, false, 1, 1}));
  EXPECT_THAT(peer.Requests(), IsEmpty());
}

TEST_F(PatchTest, FetchesWhatIsMissingAndCommits) {
  Serve("1.0.1", "Lua/Lua.bytes", PeerReply::Ok("scripts"));
  Serve("0.9", "old.bytes", PeerReply::Ok("old"));
  Files::Write(patches / "there.bytes", "there");
  Files::Write(PathMgr::LuaTempFilePath(), "stale");
  // The list mixes the forms a line may take: an empty fourth field means the offered version,
  // "0.9" there fetches the file from that older version's folder, and further fields, lines with
  // too few fields and blank lines are passed over.
  const std::string list = Line("Lua/Lua.bytes", "scripts", ",") + "too,short\n\n" + Line("there.bytes", "there") +
                           Line("old.bytes", "old", ",0.9,ignored");
  // Only what has to be fetched counts: 7 bytes of "scripts" and 3 of "old" make 10, and "there"
  // adds nothing because the copy on disk already has the right digest.
  EXPECT_EQ(Patch("1.0.1", list), (PatchProgress{true, false, 10, 10}));
  EXPECT_EQ(reports.front(), (PatchProgress{false, false, 0, 10}));
  EXPECT_THAT(reports, ::testing::Contains(PatchProgress{false, false, 7, 10}));
  const std::string there = (patches / "there.bytes").string();
  const std::string digest = Text::ToLower(MD5Util::GetMD5("there"));
  using ::testing::Contains;
  using ::testing::EndsWith;
  EXPECT_THAT(Logged(), Contains(EndsWith("Patch Check LocalPath:" + there + ",Exits:True")));
  EXPECT_THAT(Logged(), Contains(EndsWith(fmt::format("Check Md5:{0},md5:{1},{1}", there, digest))));
  EXPECT_THAT(Logged(), Contains(EndsWith("Lua/Lua.bytes,Exits:False")));
  EXPECT_EQ(Files::Read(patches / "Lua/Lua.bytes"), "scripts");
  EXPECT_EQ(Files::Read(patches / "old.bytes"), "old");
  EXPECT_EQ(Files::Read(patches / "md5.txt"), list);
  // The extracted scripts came from the bundle that has just been replaced. Left in place, they
  // would be loaded instead of the new ones.
  EXPECT_FALSE(Files::Exists(PathMgr::LuaTempFilePath()));
  EXPECT_EQ(VersionManager::Instance().PatchVersion, "1.0.1");

  // What the committed list names is trusted unread, and what the package has again gives way to it.
  Files::Write(patches / "old.bytes", "changed");
  Files::Write(PathMgr::LuaTempFilePath(), "scripts");
  // The digest given for Lua/Lua.bytes is the one in the package's list, so the patched copy is
  // deleted and not fetched again. Nothing is left to load, hence 0 of 0.
  EXPECT_EQ(Patch("1.0.2", Line("Lua/Lua.bytes", "packaged") + Line("old.bytes", "old")),
            (PatchProgress{true, false, 0, 0}));
  EXPECT_FALSE(Files::Exists(patches / "Lua/Lua.bytes") || Files::Exists(PathMgr::LuaTempFilePath()));
  EXPECT_EQ(Files::Read(patches / "version.txt"), "1.0.2");
}

TEST_F(PatchTest, ABadFileReplacesNothingAndEndsTheRun) {
  Serve("1.0.1", "a", PeerReply::Ok("first"));
  Files::Write(patches / "b", "before");
  auto expected = Stored();
  expected.emplace("Pack/android/a", "first");
  // Until it is committed, the next start finishes this patch.
  expected.emplace("Pack/android/patch_unfinished.txt", "1.0.1");

  // The digest is compared as text, so the right one in upper case is refused too.
  const std::string good = Line("b", "second"), upperCase = "b" + Text::ToUpper(good.substr(1));
  int row = 0;
  for (const auto& [line, reply] :
       {std::pair(good, PeerReply::Ok("s3cond")), std::pair(upperCase, PeerReply::Ok("second")),
        std::pair(good, PeerReply{.kind = PeerReply::Kind::Cut, .body = "second"}),
        std::pair(good, PeerReply::Status(404))}) {
    Serve("1.0.1", "b", reply);
    const PatchProgress last = Patch("1.0.1", Line("a", "first") + line + Line("c", "third"));
    // "a" stays verified after the first run, so later runs fetch only "b" and "c".
    const int64_t total = reports.front().totalSize;
    // The first run needs 5 + 6 + 5 = 16 bytes; without "a" it is 11.
    EXPECT_EQ(total, row++ == 0 ? 16 : 11);
    // A failed run also ends with the full total, so only the error flag tells it from a good one.
    EXPECT_EQ(last, (PatchProgress{true, true, total, total}));
    // A file that arrived but failed its digest is still counted as finished; one that did not arrive is not.
    const bool hasArrived = reply.kind == PeerReply::Kind::Answer && reply.status == 200;
    // The report before the last one. Counting "b" leaves only the 5 bytes of "c", so it reads 11
    // of 16 in the first run.
    EXPECT_EQ(reports.end()[-2] == (PatchProgress{false, false, total - 5, total}), hasArrived);
    auto stored = Stored();
    // Unfinished downloads may stay behind under a name of their own; what matters is that "b"
    // still holds "before".
    std::erase_if(stored, [](const auto& file) { return file.first.ends_with(".tmp"); });
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(VersionManager::Instance().PatchVersion, "1.0.0");
  }
  EXPECT_THAT(Logged(LogType::Error),
              ::testing::Contains(fmt::format("Download PatchFile:{}/b,downMd5:{},webMd5:{} Is Not Equal",
                                              patches.string(), Text::ToLower(MD5Util::GetMD5("s3cond")),
                                              Text::ToLower(MD5Util::GetMD5("second")))));
  // Four runs asked for "a" once, and the run stops at the bad file, so "c" is never requested.
  EXPECT_EQ(peer.Requests("/1.0.1/Pack/android/a").size(), 1u);
  EXPECT_THAT(peer.Requests("/1.0.1/Pack/android/c"), IsEmpty());
}

TEST_F(PatchTest, ABadListChangesNoFile) {
  // Any path is answered with "x", which fits the digests below, so a bad name that slipped
  // through would really be downloaded and show up in Stored().
  peer.ReplyToOthers(PeerReply::Ok("x"));
  // The lists below name this file with the package's digest, which would delete the patched copy.
  // It has to survive, so the whole list must be checked before the first change.
  Files::Write(patches / "Lua/Lua.bytes", "patched");
  const auto before = Stored();
  const auto expectListFailure = [&](const PatchProgress& last) {
    EXPECT_TRUE(last.error && last.errorText && last.totalSize == 1);
    EXPECT_EQ(Stored(), before);
  };
  // In turn: a name that climbs out, one that does so by way of a folder, a path built on the
  // test's own folder, an empty name, a name given twice, and a size that is not a number.
  for (const std::string& bad : {Line("../x", "x"), Line("a/../../x", "x"), Line(folder / "x", "x"), Line("", "x"),
                                 Line("a", "x") + Line("a", "x"), std::string("a,digest,big")}) {
    expectListFailure(Patch("1.0.1", Line("Lua/Lua.bytes", "packaged") + bad));
  }
  expectListFailure(Patch("1.0.x", ""));
  EXPECT_EQ(reports.back().errorText, R"("1.0.x" is not a patch version)");

  // A list that came compressed: the message quotes what it names, and stays whole.
  const std::string compressed("\x1f\x8b\x08\0\0\0\0\0\0\x03\xed\xc1,digest,\x01\0\n", 23);
  expectListFailure(Patch("1.0.1", compressed));
  EXPECT_EQ(reports.back().errorText, R"(the patch list names "\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xed\xc1", )"
                                      "which is not inside the patch folder");
  expectListFailure(Patch("1.0.1", "a\tb,digest,\x01"));
  EXPECT_EQ(reports.back().errorText, R"(the patch list gives "\x01" as the size of "a\tb")");
  // A single reply goes ahead of the good list that Patch() sets up, so here the list itself is
  // missing.
  peer.ReplyOnce(PeerReply::Status(404));
  expectListFailure(Patch("1.0.1", ""));
}

TEST_F(PatchTest, APatchLeftPartWayIsFetchedUnlessALaterOneForItIsOffered) {
  const std::filesystem::path mark = patches / "patch_unfinished.txt", version = patches / "version.txt";
  // Unlike Patch(), this serves no list, so that a case can offer one version and have only
  // another one answer.
  const auto run = [&](const std::string& offer) {
    Offer(offer);
    reports.clear();
    RunToEnd(PatchDownloader::DownloadPatch([this](const PatchProgress& report) { reports.push_back(report); }));
    return reports.back();
  };
  // The installed version is 1.0.0, and a kill left 1.0.1 part way; only the version fetched answers its list.
  const std::pair<std::string, std::string> cases[] = {
      {"1.0.2", "1.0.2"}, {"2.0.0", "1.0.1"}, {"1.0.0", "1.0.1"}, {"1.0.1", "1.0.1"}, {"", "1.0.1"}};
  for (const auto& [offer, fetched] : cases) {
    // The previous case has committed its version and removed the mark, so both are put back
    // before the next launch.
    Files::Write(version, "1.0.0");
    Files::Write(mark, "1.0.1");
    Serve(fetched, "md5.txt", PeerReply::Ok(""));
    EXPECT_EQ(run(offer), (PatchProgress{true, false, 0, 0})) << offer;
    EXPECT_EQ(Files::Read(version), fetched) << offer;
    EXPECT_FALSE(Files::Exists(mark)) << offer;
    // Withdrawn so that the next case cannot be answered by a list served for this one.
    peer.Reply(fmt::format("/{}/Pack/android/md5.txt", fetched), PeerReply::Status(404));
  }

  // A malformed offer fails the run as it does without a mark, and the mark stays.
  Files::Write(version, "1.0.0");
  Files::Write(mark, "1.0.1");
  const PatchProgress malformed = run("1.0.x");
  EXPECT_TRUE(malformed.complete && malformed.error && malformed.errorText);
  EXPECT_TRUE(Files::Exists(mark));

  // A kill after the version was written and before the mark went: the patch is complete, and nothing is fetched.
  Files::Write(version, "1.0.1");
  // The version already equals the mark, so only the mark has to go.
  EXPECT_EQ(run(""), (PatchProgress{true, false, 1, 1}));
  EXPECT_FALSE(Files::Exists(mark));
  EXPECT_EQ(Files::Read(version), "1.0.1");
}

}  // namespace
}  // namespace darbi::test
