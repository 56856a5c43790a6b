/*
 * Drives the start of the game from the first scene to the Client scene, or to the message at
 * which it stops. Start writes the local configuration into a package, lets a local server answer
 * the fetch, builds the widgets and adds Main, which takes over from there. The tests then run
 * frames and read the widgets, the log and the server's requests. An expansion file is acted out
 * by store events queued before Start, since Main may consume them as soon as it runs.
 */
#include "startup/entry/main_entry.h"

#include "engine/device/facilities.h"
#include "engine/loop/application.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/plain_widgets.h"
#include "services/log/client_log_mgr.h"
#include "services/platform/stand_ins.h"
#include "startup/lua/data_transfer.h"
#include "startup/obb_downloader.h"
#include "tests/startup/test_package.h"
#include "tests/support/http_peer.h"
#include "tests/support/script_test.h"

namespace darbi::test {
namespace {

using ::testing::Contains;

/// The first scene with its three widgets, a package that names one configuration server, and that server.
class MainEntryTest : public ScriptTest {
 protected:
  MainEntryTest() {
    InstallPlatformStandIns();
    logServer.ReplyToOthers(PeerReply::Ok(""));
    ClientLogMgr::Instance();
    // Log uploads go to a local peer that accepts everything, so they neither leave the machine
    // nor mix with the requests counted on configServer.
    ClientLogMgr::SetLogServer(logServer.Url("/log"));
    const std::filesystem::path lists = TestPackage::BundleFolder();
    Files::Write(lists / "version.txt", "1.0.0");
    Files::Write(lists / "Config/v.bytes", "data");
    Files::Write(lists / "md5.txt", "");
  }

  /// Installs the package, without a start-up file when `localFile` is none, answers the fetch with `items`, and
  /// starts the first scene.
  void Start(const std::optional<std::string>& localFile, const std::string& items) {
    TestPackage package;
    if (localFile) package.AddText("Config/StartupConfig", "config", *localFile);
    package.AddScene("Client", R"({"objects": [{"name": "ClientRoot"}]})").Install();
    configServer.ReplyToOthers(PeerReply::Ok(items));
    display = SceneObject::Create("Display")->AddComponent<gui::PlainText>();
    progressText = SceneObject::Create("progressText")->AddComponent<gui::PlainText>();
    slider = SceneObject::Create("DownloadProgress")->AddComponent<gui::PlainSlider>();
    // Starts away from 0, so that a reset by Main can be told from a slider it never touched.
    slider->SetValue(0.5f);
    // Main comes last because it acts as soon as it is added: the test of the invalid package
    // finds its message without running a frame. The widgets must exist by then.
    SceneObject::Create("Main")->AddComponent<Main>();
  }
  // Names configServer in the local file, so that the fetch reaches it and is answered with
  // `items`.
  void Start(const std::string& items) { Start("name=Test\nversion=1\nserver=" + configServer.Url() + "\n", items); }

  static bool IsInClient() { return Scenes::CurrentName() == "Client"; }

  HttpPeer configServer, logServer;
  Handle<gui::PlainText> display, progressText;
  Handle<gui::PlainSlider> slider;
};

TEST_F(MainEntryTest, AnInvalidPackageStopsWithItsMessage) {
  Start(std::nullopt, "");
  EXPECT_EQ(display->text, "ConfigData Invalid,ReInstall Package!!");
  EXPECT_EQ(Main::instance()->StopReason(), "ConfigData Invalid,ReInstall Package!!");
  EXPECT_FALSE(slider->Object().IsActiveSelf());
  EXPECT_EQ(slider->Value(), 0);
  RunFrames(30);
  EXPECT_FALSE(IsInClient());
  // Without a local configuration the start ends before any fetch.
  EXPECT_TRUE(configServer.Requests().empty());
}

TEST_F(MainEntryTest, WithoutAnExpansionFileItGoesOnToClientAfterTheFetch) {
  // The scene flow tells the scripts, should any be listening.
  DataTransfer::SetGameEvtFunc(DataTransferDefine::EventFuncTypeSceneLoad,
                               Eval<script::Function>("function(name, sync) loaded = name .. tostring(sync) end"));
  Start("cdn=x\n");
  EXPECT_EQ(display->text, "Loading Config...");
  ASSERT_TRUE(RunUntil(IsInClient));
  EXPECT_TRUE(SceneObject::FindActive("ClientRoot"));
  EXPECT_THAT(Logged(), Contains("OBB Url and Key is null"));
  // The fetched items hold neither an address nor a key for an expansion file, so one request is
  // all it takes.
  EXPECT_EQ(configServer.Requests().size(), 1);
  // The script joins the scene's name and the flag, so this says Client, loaded with sync set to
  // true.
  EXPECT_EQ(Eval<std::string>("loaded"), "Clienttrue");
}

TEST_F(MainEntryTest, NoConfigurationServerIsNoReasonToStop) {
  // The address refuses the connection; the start must carry on with the local configuration
  // alone.
  Start("server=" + HttpPeer::RefusingUrl() + "\n", "");
  ASSERT_TRUE(RunUntil(IsInClient));
}

TEST_F(MainEntryTest, AFinishedExpansionFileWaitsForTheNextResume) {
  // One of 8 is reported as progress, then state 5 reports the file as complete.
  StoreDownloader::ScriptedEvents() = {R"({"eventId": 1, "progress": 1, "total": 8})", R"({"eventId": 0, "state": 5})"};
  Start("obb_key=store\n");
  ASSERT_TRUE(RunUntil([&] { return display->text == "Loading..."; }));
  // The file is finished, with a full slider and no progress text, yet the game holds until it has
  // been paused and resumed.
  EXPECT_FALSE(IsInClient());
  EXPECT_EQ(progressText->text, "");
  EXPECT_EQ(slider->Value(), 1);
  ASSERT_TRUE(RunUntil(IsInClient)) << "the store's downloader brings the game back";
  EXPECT_THAT(Logged(), Contains("OnApplicatonPause:False,isWaiting:True"));
}

TEST_F(MainEntryTest, AFailedExpansionFileStopsWhereItsProgressWas) {
  // The store fails, and there is no address to fall back on.
  StoreDownloader::ScriptedEvents() = {R"({"eventId": 1, "progress": 1, "total": 8})",
                                       R"({"eventId": 0, "state": 16})"};
  Start("obb_key=store\n");
  ASSERT_TRUE(RunUntil([&] { return Main::instance()->StopReason().has_value(); }));
  EXPECT_EQ(display->text, "Download expansion package failed");
  // The last report was 1 of 8, that is 0.125 or 12.50%, and the failure leaves it standing.
  EXPECT_EQ(progressText->text, "12.50%");
  EXPECT_EQ(slider->Value(), 0.125f);
  // A resume moves a waiting game on, but must not revive one that has stopped.
  Application::NotifyPause(true);
  Application::NotifyPause(false);
  RunFrames(30);
  EXPECT_FALSE(IsInClient());
}

}  // namespace
}  // namespace darbi::test
