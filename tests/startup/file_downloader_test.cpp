/*
 * Tests the plain file download and, built on it, the fetching of the expansion file. Replies are
 * queued on a local peer or events on a scripted store, then frames run until the downloader is
 * done and the test reads the file, the reports and the recorded platform calls. ObbDownloader has
 * two routes: the store when there is a key, and the plain fetch from an address, which also takes
 * over when the store fails. A file that is already there ends the matter before either.
 */
#include "startup/file_downloader.h"

#include "engine/base/text.h"
#include "engine/device/device.h"
#include "engine/device/facilities.h"
#include "engine/device/java_bridge.h"
#include "startup/obb_downloader.h"
#include "tests/support/engine_test.h"
#include "tests/support/http_peer.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Kind = PeerReply::Kind;

class FileDownloaderTest : public EngineTest {
 protected:
  // Queues the reply before the request goes out, waits for the end and tells whether it went
  // well. A downloader can be passed in again once it is done.
  bool Download(FileDownloader& downloader, PeerReply reply) {
    peer.ReplyOnce(std::move(reply));
    EXPECT_TRUE(downloader.DownloadFile(peer.Url("/file"), target));
    EXPECT_TRUE(RunUntil([&] { return downloader.IsDone(); }));
    return !downloader.IsError();
  }

  HttpPeer peer;
  // Its folders do not exist yet, so a download has to create them.
  const std::string target = folder / "new/folder/file";
};

TEST_F(FileDownloaderTest, FetchesFilesOfAnySizeOneAfterTheOther) {
  FileDownloader downloader;
  ASSERT_TRUE(Download(downloader, {.kind = Kind::AnswerWithoutLength, .body = "unannounced"}));
  // Without an announced length the total is -1 and the progress stays at 0, even though all 11
  // bytes have come.
  EXPECT_EQ(std::tuple(downloader.CurrentSize(), downloader.TotalSize(), downloader.Progress()),
            std::tuple(11, -1, 0.0f));

  // The empty body is the edge case: 0 of 0 bytes must count as progress 1 and still leave a file
  // behind. The temporary file is gone in both cases.
  for (const Bytes& body : {Bytes(600'000, 'x'), Bytes()}) {
    ASSERT_TRUE(Download(downloader, PeerReply::Ok(body)));
    EXPECT_TRUE(Files::Read(target) == body);
    EXPECT_EQ(downloader.CurrentSize(), std::ssize(body));
    EXPECT_EQ(downloader.Progress(), 1);
    EXPECT_FALSE(Files::Exists(target + ".tmp"));
  }
}

TEST_F(FileDownloaderTest, AFailedRunLeavesTheTargetAsItWas) {
  // Keeps the wait for the stalled reply short.
  settings.longestNetworkWaitSeconds = 0.2f;
  Restart();
  Files::Write(target, "old");
  FileDownloader downloader;
  // A 206 is refused as well, since its body is only a part of the file.
  for (const PeerReply& reply : {PeerReply::Status(404, "no"), PeerReply::Status(206, "part"), PeerReply::Drop(),
                                 PeerReply{.kind = Kind::Cut, .body = "a whole body"}, PeerReply::Stall("late")}) {
    EXPECT_FALSE(Download(downloader, reply));
    EXPECT_EQ(Files::Read(target), "old");
  }
  // Of the five replies, 404 and 206 are not logged; the dropped, the cut and the stalled one make
  // three.
  EXPECT_EQ(Logged(LogType::Exception).size(), 3u) << "a status is not logged";
}

TEST_F(FileDownloaderTest, ABusyDownloaderRefusesAndADestroyedOneGivesUp) {
  peer.ReplyToOthers(PeerReply::Stall("late"));
  std::vector<bool> reports;
  {
    FileDownloader downloader;
    downloader.DownloadFile(peer.Url("/file"), target);
    EXPECT_FALSE(downloader.DownloadFile(peer.Url("/other"), "other"));
    // The refused call must not change the target of the running one.
    EXPECT_EQ(downloader.FileName(), target);
    // One step of the routine reports "not done" once. The downloader is then destroyed in the
    // middle of its request, and the log shows no error from that.
    downloader.CheckResult([&](bool done, float) { reports.push_back(done); }).Step();
  }
  EXPECT_THAT(reports, ElementsAre(false));
  EXPECT_THAT(Logged(), ElementsAre("Downloader is busy"));
}

class ObbDownloaderTest : public EngineTest {
 protected:
  // The package name and the version code 7 set here make up the file's name, main.7 and so on,
  // under the shared storage.
  ObbDownloaderTest() {
    Device::Facts().sharedStorage = folder / "sd";
    Device::Facts().appIdentifier = "com.example.game";
    Device::Facts().appVersionCode = 7;
    peer.Reply("/obb", PeerReply::Ok("expansion"));
  }

  // Removes the host of the run before, and its downloader with it, so that its reports cannot mix
  // with the new ones. The events are queued before DownloadObb, and a few frames then let either
  // route finish.
  void Start(const std::string& url, const std::string& key, std::vector<std::string> events = {}) {
    DestroyNow(host);
    host = SceneObject::Create("Entry");
    reports.clear();
    StoreDownloader::ScriptedEvents() = std::move(events);
    // Turns each report into one word: the progress as a number while it runs, then "done" or
    // "failed".
    const auto note = [this](bool complete, bool success, float progress) {
      reports.push_back(complete ? (success ? "done" : "failed") : Text::From(progress));
    };
    ObbDownloader::DownloadObb(url, key, note, *host);
    RunFrames(5);
  }
  // Taking the calls also clears them, so each check sees only what happened since the one before.
  static std::vector<std::string> PluginCalls() {
    std::vector<std::string> calls = Device::TakeRecordedCalls();
    std::erase_if(calls, [](const std::string& call) { return !call.starts_with("StoreDownloader."); });
    return calls;
  }
  static std::string State(int state) { return fmt::format(R"({{"eventId":0,"state":{}}})", state); }

  HttpPeer peer;
  Handle<SceneObject> host;
  std::vector<std::string> reports;
  const std::filesystem::path file = folder / "sd/Android/obb/com.example.game/main.7.com.example.game.obb";
};

TEST_F(ObbDownloaderTest, ThePlainRouteFetchesTheFileOnce) {
  Start(peer.Url("/missing"), "");
  EXPECT_EQ(reports.back(), "failed");
  Start(peer.Url("/obb"), "");
  EXPECT_EQ(reports.back(), "done");
  EXPECT_EQ(Files::Read(file), "expansion");

  // The file exists by now, so success comes at once, no component is added and the key makes no
  // difference.
  Start(peer.Url("/obb"), "key");
  EXPECT_THAT(reports, ElementsAre("done"));
  EXPECT_FALSE(host->GetComponent<ObbDownloader>());

  // Without shared storage there is no place for the file, and the download fails before it asks
  // the server. With the run above, that leaves a single request.
  Device::Facts().sharedStorage.reset();
  Start(peer.Url("/obb"), "");
  EXPECT_EQ(reports.back(), "failed");
  EXPECT_EQ(peer.Requests("/obb").size(), 1u);
}

TEST_F(ObbDownloaderTest, ThePlatformIsAskedWhereTheFileBelongs) {
  Device::TakeRecordedCalls();
  EXPECT_EQ(ObbDownloader::GetMainObbPath(), file.string());
  // The second call asks only for the state of the storage; the folder, the package name and the
  // version are remembered from the first.
  EXPECT_EQ(ObbDownloader::GetMainObbPath(), file.string());
  EXPECT_THAT(Device::TakeRecordedCalls(),
              ElementsAre("android.os.Environment.getExternalStorageState()",
                          "android.os.Environment.getExternalStorageDirectory.getPath()",
                          "android.app.Activity.getPackageName()",
                          R"(android.app.Activity.getPackageManager.getPackageInfo.versionCode("com.example.game",0))",
                          "android.os.Environment.getExternalStorageState()"));

  // Storage that is not mounted has no folder, and the folder is asked for again once it is.
  Java::DefineConstant("android.os.Environment", "getExternalStorageState", "unmounted");
  EXPECT_EQ(ObbDownloader::GetExpansionFilePath(), std::nullopt);
  EXPECT_FALSE(ObbDownloader::IsObbPackageExists());
  Java::DefineConstant("android.os.Environment", "getExternalStorageState", "mounted");
  Java::DefineConstant("android.os.Environment", "getExternalStorageDirectory.getPath", "/sdcard");
  EXPECT_EQ(ObbDownloader::GetMainObbPath(), "/sdcard/Android/obb/com.example.game/main.7.com.example.game.obb");
}

TEST_F(ObbDownloaderTest, TheStoresEventsBecomeReports) {
  // 50 of 200 gives 0.25. The events after it, among them a total of 0, missing numbers, broken
  // JSON, an unknown event and states 17 and 6, leave a single 0 and no end. Only state 5
  // completes the run.
  Start("", "key",
        {R"({"eventId":1,"progress":50,"total":200})", R"({"eventId":1,"progress":5,"total":0})", R"({"eventId":1})",
         "[", R"({"eventId":9})", State(17), State(6), State(5)});
  EXPECT_THAT(reports, ElementsAre("0.25", "0", "done"));
  // Event 2 completes the run by itself, without any state.
  Start("", "key", {R"({"eventId":2})"});
  EXPECT_THAT(reports, ElementsAre("done"));
  // With no address to turn to, each of these states ends the run as a failure.
  for (const int state : {14, 15, 16, 18, 19}) {
    Start("", "key", {State(state)});
    EXPECT_THAT(reports, ElementsAre("failed"));
  }
}

TEST_F(ObbDownloaderTest, ThePlainRouteTakesOverFromAFailedStore) {
  Start(peer.Url("/obb"), "key");
  // While the store's route is active, pause and resume are passed on to its plugin.
  ObbDownloader::OnApplicationPause(true);
  ObbDownloader::OnApplicationPause(false);
  EXPECT_THAT(PluginCalls(), ElementsAre(R"(StoreDownloader.startDownload("Entry","OnDownloadEvent"))",
                                         "StoreDownloader.onStop()", "StoreDownloader.onResume()"));

  // Two failures in a row start the plain fetch, which must finish just once. From then on a pause
  // no longer reaches the plugin.
  for (const int state : {16, 19}) host->GetComponent<ObbDownloader>()->OnDownloadEvent(State(state));
  ObbDownloader::OnApplicationPause(true);
  EXPECT_THAT(PluginCalls(), IsEmpty());
  RunFrames(5);
  EXPECT_THAT(reports, ElementsAre(::testing::_, "done"));
  EXPECT_EQ(Files::Read(file), "expansion");
}

}  // namespace
}  // namespace darbi::test
