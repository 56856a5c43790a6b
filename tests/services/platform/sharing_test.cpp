#include "engine/device/device.h"
#include "engine/device/web_page.h"
#include "engine/media/render/texture.h"
#include "engine/scene/template.h"
#include "engine/widgets/plain_widgets.h"
#include "tests/services/platform/platform_test.h"
#include "tests/startup/test_package.h"
#include "tests/support/http_peer.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr const char* kWindow = R"({"name": "WebView", "children": [
  {"name": "Panel", "children": [{"name": "WebView", "components": [{"class": "WebPage"}]}]},
  {"name": "Image", "children": [
    {"name": "btnGoback", "components": [{"class": "PlainButton"}]},
    {"name": "btnReturn", "components": [{"class": "PlainButton"}]},
    {"name": "btnRefreash", "components": [{"class": "PlainButton"}]},
    {"name": "btnGoForward", "components": [{"class": "PlainButton"}]}]}]})";

class SharingTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    RunLua("Share = Sdk.Share.ShareUtils Sdk.SdkMgr.SetSdkCallBackFunc(Hear)");
  }

  static void Click(const SceneObject& window, const std::string& button) {
    window.Find("Image/" + button)->GetComponent<gui::PlainButton>()->Click();
  }
  static WebPage& PageOf(const SceneObject& window) { return *window.GetComponentInChildren<WebPage>(); }
};

TEST_F(SharingTest, OneReportCoversABatchAndNoNameLeavesItsFolder) {
  HttpPeer peer;
  peer.Reply("/img/a.jpg", PeerReply::Ok("A"));
  peer.Reply("/img/sub/b.jpg", PeerReply::Ok("B"));
  const std::string target = folder / "share/";
  RunLua(R"(
    local url, target = ...
    Share.DownloadFile(url, target, {"a.jpg", "lost.jpg"}, function() Hear("replaced") end)
    Share.DownloadFile(url, target, {"../out.jpg", "sub/b.jpg"}, function(report)
      Hear(report)
      Share.DownloadFile(url, target, {}, Hear)
    end))",
         peer.Url("/img/"), target);
  EXPECT_THAT(AwaitHeard(),
              ElementsAre(fmt::format(
                  R"({{"{0}a.jpg":false,"{0}lost.jpg":true,"{0}../out.jpg":true,"{0}sub/b.jpg":false}})", target)));
  EXPECT_THAT(peer.Requests(), SizeIs(3));
  EXPECT_EQ(Files::Read(target + "sub/b.jpg"), "B");
  RunFrames(3);
  EXPECT_THAT(TakeHeard(), ElementsAre("{}"));
}

TEST_F(SharingTest, ACaptureIsOnDiskWhenItIsReported) {
  RunLua("Share.CaptureSaveFile('/Share/', 'shot.png', Hear)");
  const std::string path = settings.dataFolder / "Share/shot.png";
  EXPECT_THAT(AwaitHeard(), ElementsAre(path));
  EXPECT_NE(Texture::Decode(Files::Read(path)), nullptr);
}

TEST_F(SharingTest, ACaptureNameMayNotLeaveItsFolder) {
  for (const char* name : {"../shot.png", "a/../../shot.png", ""}) {
    EXPECT_THAT(LuaError(fmt::format("Share.CaptureSaveFile('/Share/', '{}', Hear)", name)), HasSubstr("/Share/"))
        << name;
  }
  RunFrames(2);
  EXPECT_THAT(TakeHeard(), IsEmpty());
  EXPECT_FALSE(Files::Exists(settings.dataFolder / "shot.png"));
  EXPECT_FALSE(Files::Exists(settings.dataFolder / "Share"));
}

TEST_F(SharingTest, TheSystemBrowserCallsBackAtOnce) {
  RunLua(R"(
    Sdk.SdkMgr.OpenUrl("", "http://a", 1, true)
    Sdk.SdkMgr.OpenUrl(nil, "http://b", 0, true)
    Sdk.SdkMgr.OpenUrl("", "http://c", 3, false))");
  EXPECT_THAT(TakeHeard(), ElementsAre("16|0||"));
  EXPECT_THAT(Device::TakeRecordedCalls(),
              ElementsAre(R"(SystemBrowser.Open("http://b"))", R"(SystemBrowser.Open("http://c"))"));
}

TEST_F(SharingTest, ACopyOfTheWebWindowBrowsesAndIsDestroyedOnClosing) {
  TestPackage().AddTemplate("WebView", kWindow).Install();
  RunLua("Sdk.SdkMgr.OpenUrl('', 'http://a', 2, true)");
  const Handle<SceneObject> window = SceneObject::FindActive("WebView");
  Click(*window, "btnGoback");
  PageOf(*window).Load("http://b");
  for (const char* button : {"btnGoback", "btnRefreash", "btnGoForward", "btnGoForward"}) Click(*window, button);
  EXPECT_THAT(Device::TakeRecordedCalls(),
              ElementsAre(R"(WebPage.Load("http://a"))", "WebPage.Show(0.4)", R"(WebPage.Load("http://b"))",
                          "WebPage.GoBack()", R"(WebPage.Reload("http://a"))", "WebPage.GoForward()"));
  EXPECT_THAT(TakeHeard(), IsEmpty());

  PageOf(*window).RequestClose();
  RunFrames();
  EXPECT_THAT(TakeHeard(), ElementsAre("16|0||"));
  EXPECT_FALSE(window);
}

TEST_F(SharingTest, TheScenesOwnWebWindowIsHiddenUnlessItsReceiverOpensTheNextPage) {
  const Handle<SceneObject> window = Template::Parse("test", kWindow).Instantiate(SceneObject::Create("WebRoot"));
  window->SetActive(false);
  RunLua(R"(
    Sdk.SdkMgr.SetSdkCallBackFunc(function()
      Sdk.SdkMgr.SetSdkCallBackFunc(Hear)
      Sdk.SdkMgr.OpenUrl("", "http://next", 2, true)
    end)
    Sdk.SdkMgr.OpenUrl("", "http://first", 2, true))");
  Click(*window, "btnReturn");
  EXPECT_TRUE(window->IsActiveSelf());
  EXPECT_EQ(PageOf(*window).Url(), "http://next");
  Click(*window, "btnReturn");
  RunFrames();
  EXPECT_THAT(TakeHeard(), ElementsAre("16|0||"));
  EXPECT_FALSE(window->IsActiveSelf());
}

}  // namespace
}  // namespace darbi::test
