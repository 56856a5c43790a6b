#include "build_settings.h"
#include "engine/device/device.h"
#include "engine/device/java_bridge.h"
#include "services/game_setting.h"
#include "services/platform/kit/quorvel_nsdk.h"
#include "services/platform/kit/sdk_events.h"
#include "services/platform/outside_text.h"
#include "services/player/player.h"
#include "startup/startup_config.h"
#include "tests/services/platform/platform_test.h"

namespace darbi::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

class KitTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    RunLua(R"(
      Sdk.NSQV.QuorvelNSDK.Init()
      Sdk.NSQV.QuorvelNSDK.Init()
      kit = Sdk.NSQV.QuorvelNSDK.Instance
      Sdk.SdkMgr.SetSdkCallBackFunc(Hear))");
  }

  void Answer(std::string text) {
    Device::PostMessage("QuorvelAndroidSDK", "CallBackFunc", std::move(text));
    RunFrames();
  }

  void SendEvent(std::string text) {
    Device::PostMessage("MonoSdk", "OnSdkEvent", std::move(text));
    RunFrames();
  }

  std::string ChannelParts() {
    return Eval<std::string>("kit:ChannelID() .. ' ' .. kit:SubChannelID() .. ' ' .. kit:GameID()");
  }
};

TEST_F(KitTest, StartsAndLogsInWithoutLoggingTheTicket) {
  Device::Facts().model.reset();
  RunLua("kit:InitSdk('app', 'key') kit:SDKLogin()");
  EXPECT_THAT(TakeHeard(), IsEmpty());
  RunFrames();
  EXPECT_THAT(TakeHeard(),
              ElementsAre("1|0|Already Init|", R"(2|0|Already Login|{"deviceName":"darbi","token":"stand-in-ticket",)"
                                               R"("userId":"10001","appId":"app","appKey":"key"})"));
  Answer(R"({"type":2,"code":4,"sid":"other-ticket"})");
  Answer(R"({"type":2,"sid":"cut-ticket)");
  EXPECT_THAT(TakeHeard(), ElementsAre("2|0|Login Fail|"));
  EXPECT_EQ(Eval<std::string>("kit:GetUid() .. kit:GetToken()"), "10001stand-in-ticket");
  EXPECT_THAT(Logged(LogType::Error), SizeIs(1));
  EXPECT_THAT(Logged(), Each(Not(HasSubstr("ticket"))));
}

TEST_F(KitTest, EachAnswerReachesTheScriptsAsItsOwnCall) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {R"({"type":3})", {}},
      {R"({"type":4})", {"8|0|Pay Success|"}},
      {R"({"type":4,"code":3})", {"8|3|Pay Failed|"}},
      {R"({"type":5,"ext":"v"})", {}},
      {R"({"type":6,"code":2})", {"3|2||"}},
      {R"({"type":9})", {}},
      {R"({"type":10,"code":7,"ext":"rest"})", {"20|0|AntiAddictRetResult|rest"}},
      {R"({"type":8,"code":1,"ext":"?"})",
       {R"(19|1|RealName|{"type":8,"code":1,"sid":"","uid":"","ext":"?","result":""})"}},
      {R"({"type":11,"code":1})", {}},
      {R"({"type":12})", {}},
  };
  for (const auto& [answer, heard] : cases) {
    Answer(answer);
    EXPECT_EQ(TakeHeard(), heard) << answer;
  }
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("NSDKMgr Not Find Function by type:12"));
  EXPECT_EQ(Eval<int>("kit:GetAntiddictionState()"), 0);
  Answer(R"({"type":11})");
  EXPECT_THAT(TakeHeard(), ElementsAre("18|0||"));
  EXPECT_EQ(Eval<int>("kit:GetAntiddictionState()"), 1);
}

TEST_F(KitTest, TheChannelCountsOnlyOnceAFailedStartHasBeenMadeGood) {
  Java::DefineConstant(kKitClass, "getChannel", "");
  EXPECT_EQ(Eval<std::string>("kit:GetChannel()"), "0@0@0");
  Java::DefineConstant(kKitClass, "getChannel", "7@8@9");
  EXPECT_EQ(Eval<std::string>("kit:GetChannel()"), "7@8@9");
  Java::DefineConstant(kKitClass, "initSDK");
  RunLua("kit:InitSdk('app', 'key')");
  Device::TakeRecordedCalls();

  Answer(R"({"type":1,"code":5})");
  EXPECT_EQ(ChannelParts(), fmt::format("0 0 {}", settings::kKitGameId));
  RunFrames();
  EXPECT_THAT(TakeHeard(), ElementsAre("1|0|Init Fail|", "1|0|Already Init|"));
  EXPECT_EQ(ChannelParts(), "7 8 9");
  RunLua("kit:GetChannel()");
  EXPECT_THAT(Device::TakeRecordedCalls(), ElementsAre(R"(com.quorvel.pelmo.QuorvelSDK.init("app","key"))"));
}

TEST_F(KitTest, OnlyAPassedCheckWithANumberSetsTheAdultFlag) {
  const std::pair<const char*, int> cases[] = {
      {R"({"status":"0","adult":"2"})", 2}, {R"({"status":"1","adult":"3"})", 2},
      {R"({"status":"0","adult":"x"})", 2}, {"", 2},
      {R"({"status":0,"adult":0})", 0},
  };
  for (const auto& [ext, adult] : cases) {
    RunLua("kit:ActionRealNameAuthenticationResult({ext = ...})", std::string(ext));
    EXPECT_EQ(Player::Inst().Data.Adult, adult) << ext;
    EXPECT_THAT(TakeHeard(), SizeIs(1));
  }
}

TEST_F(KitTest, QuitsHalfASecondAfterTheConfirmationOnly) {
  Answer(R"({"type":7})");
  RunSeconds(1);
  EXPECT_TRUE(Eval<bool>("kit:ExitGame()"));
  RunSeconds(0.45f);
  EXPECT_FALSE(Application::IsQuitRequested());
  RunSeconds(0.1f);
  EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(KitTest, RecordsBecomeArgumentsInTheKitsOrder) {
  RunLua(R"(
    kit:Pay([[{"roleLevel":16,"serverId":15,"coinNum":14,"buyNum":13,"ratio":12,"price":11,"privateField":"j",
      "roleName":"h","roleId":7,"uid":"f","productDesc":"e","productName":"d","productId":"c","gameName":"b",
      "serverName":"a"}]])
    kit:SetPlayerInfo('{"zoneId":"z","roleId":"r","roleLevel":5}'))");
  EXPECT_THAT(Device::TakeRecordedCalls(),
              ElementsAre(EndsWith(R"(.Pay("a","b","c","d","e","f","7","h",null,"j",11,12,13,14,15,16))"),
                          EndsWith(R"(.submitGameInfo("r","","","","5","","z","","",""))")));
  Java::Define(kKitClass, "login", [](const Java::Arguments&) -> Json { Fail("no activity"); });
  EXPECT_THAT(LuaError("kit:SDKLogin()"), HasSubstr("no activity"));
}

TEST_F(KitTest, NativeEventsGoToTheirOwnFunctionOrTheDefaultAndThenToTheLibrary) {
  MonoSdk::Init();
  int actions = 0;
  SdkEventDispatcher::RegisterAction(5, [&](int, auto, auto) { ++actions; });
  SendEvent(R"({"SdkType":5})");
  EXPECT_EQ(actions, 1);

  RunLua(R"(
    events = Sdk.Common.SdkEventDispatcher
    events.RegisterFunction(0, function(...) Hear("default", ...) end)
    events.RegisterFunction(5, function(...) events.UnRegisterFunction(5) Hear(...) end))");
  SendEvent(R"({"SdkType":5,"BaseData":"b","ExtraData":"e"})");
  SendEvent(R"({"SdkType":5,"BaseData":"b"})");
  EXPECT_THAT(TakeHeard(), ElementsAre("5|b|e", "default|5|b|nil"));
  EXPECT_EQ(actions, 3);

  RunLua("events.RegisterFunction(5, function() error('broken listener') end)");
  SendEvent(R"({"SdkType":5})");
  SendEvent("null");
  EXPECT_THAT(Logged(LogType::Info), ::testing::Contains(HasSubstr("broken listener")));
  MonoSdk::UnInit();
  SendEvent(R"({"SdkType":1})");
  EXPECT_THAT(TakeHeard(), IsEmpty());
  EXPECT_EQ(actions, 3);
}

TEST_F(KitTest, TheCallAdapterTurnsFailuresIntoEmptyResults) {
  Java::Define("a.B", "count", [](const Java::Arguments& arguments) { return arguments.size() + 10; });
  RunLua(R"(
    local call = Sdk.Common.LCallAdapter
    call.CallV("a.B", "absent")
    Hear(call.CallI("a.B", "count"), call.CallI("a.B", "count", ""), call.CallI("a.B", "absent"),
         call.CallS("a.B", "absent", "x")))");
  EXPECT_THAT(TakeHeard(), ElementsAre("10|11|0|nil"));
  EXPECT_THAT(Logged(LogType::Exception), SizeIs(3));
}

TEST_F(KitTest, DataReportsAreOneJsonTextEach) {
  std::vector<std::string> sent;
  for (const char* method : {"initDataSdk", "dataSdkClientPatch"}) {
    Java::Define(kKitClass, method,
                 [&](const Java::Arguments& arguments) { return sent.emplace_back(arguments.at(0).AsText()); });
  }
  RunLua("reports = Sdk.QVData.QvDataSdkMgr reports.InitDataSdk({})");
  StartupConfig::Instance().ParseItems("log_server=http://l\nnetwork=500\n");
  GameSetting::SetServerUrl("http://g/");
  RunLua("reports.InitDataSdk({area = 'x', zone = 3}) reports.ClientPatch(1, '1.2', 2048, 7, '')");
  EXPECT_THAT(LuaError("reports.InitDataSdk({cycleMs = 1})"), HasSubstr("cycleMs"));
  EXPECT_THAT(sent, ElementsAre(fmt::format(R"({{"serverUrl":"{}","cycleMs":30000,"serverIp":null}})",
                                            settings::kDataReportServer),
                                R"({"area":"x","zone":3,"serverUrl":"http://l","cycleMs":500,"serverIp":"http://g/"})",
                                R"({"type":1,"latestVersion":"1.2","patchSize":2048,"downloadTime":7,"reason":""})"));
  RunLua("reports.ModelRegister()");
  EXPECT_THAT(Device::TakeRecordedCalls().back(), EndsWith(".dataSdkModelReg()"));
}

TEST(OutsideTextTest, SecretsAreLeftOutOfWhateverTheTextIs) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"sid" : "a\"b","uid":"1","SID":12})", R"({"sid" : "","uid":"1","SID":})"},
      {R"({"ext":"{\"sid\":\"a\\\"b\",\"n\":1}"})", R"({"ext":"{\"sid\":\"\",\"n\":1}"})"},
      {R"({sid:'abc', "sid":"cut sh)", R"({sid:'', "sid":")"},
      {"sid=abc&side=left, no sid", "sid=&side=left, no sid"},
  };
  for (const auto& [text, logged] : cases) EXPECT_EQ(WithoutSecret(text, "sid"), logged);
}

}  // namespace
}  // namespace darbi::test
