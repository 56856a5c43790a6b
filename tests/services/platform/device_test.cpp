#include "engine/device/device.h"

#include "build_settings.h"
#include "engine/device/screen.h"
#include "foundation/util/base64.h"
#include "services/platform/device/krell_manager.h"
#include "services/platform/device/phone_tool_kit.h"
#include "services/platform/device/system_info.h"
#include "services/player/player.h"
#include "tests/services/platform/platform_test.h"

namespace darbi::test {
namespace {

using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

class PhoneTest : public PlatformTest {
 protected:
  std::string AskNotch(std::string_view answer) {
    Java::DefineConstant("com.quorvel.notch.NotchActivity", "requestNotchInfo", answer);
    RunLua("local p = PhoneToolKit p.RequestNotchInfo() Hear(p.IsNotchScreen, p.NotchType, p.SafeInsetTop)");
    return TakeHeard().at(0);
  }
};

TEST_F(PhoneTest, TheNotchsInsetIsTurnedIntoDesignUnits) {
  Screen::SetDisplay(1080, 2340, 480);
  EXPECT_EQ(AskNotch(R"({"notch":1,"type":"drop","inset":120})"), "true|drop|42");
  EXPECT_EQ(AskNotch(R"({"notch":true})"), "false|drop|14");
  EXPECT_THAT([&] { AskNotch(R"({"inset":"wide"})"); }, RaisesError("wide"));
  EXPECT_EQ(PhoneToolKit::SafeInsetTop(), 14);
  Screen::SetDisplay(1080, 2340, 0);
  EXPECT_EQ(AskNotch(R"({"notch":"1","inset":"90"})"), "true|drop|90");
}

TEST_F(PhoneTest, ToolCallsOnlyLogTheirFailuresWhileDeviceQuestionsRaiseThem) {
  const auto broken = [](const Java::Arguments&) -> Json { Fail("denied"); };
  for (const char* method : {"getStartupValue", "vibrate"}) Java::Define("com.quorvel.util.ToolKit", method, broken);
  EXPECT_EQ(Eval<std::string>("PhoneToolKit.GetStartupValue('k')"), "");
  RunLua("PhoneToolKit.SetVibrate('0,1:10', -1)");
  EXPECT_EQ(Device::TakeRecordedCalls().back(), R"(com.quorvel.util.ToolKit.vibrate("0,1:10",-1))");
  EXPECT_THAT(Logged(LogType::Error), SizeIs(2));

  Java::Define("com.quorvel.pelmo.ClientLogManager", "getIMEI", broken);
  EXPECT_THAT([] { AndroidSystemInfo().GetIdfa(); }, RaisesError("denied"));
}

TEST_F(PhoneTest, OnlyFilesAmongTheAssetsCount) {
  Files::Write(settings.packageFolder / "assets/a/b.txt", "");
  Files::Write(settings.packageFolder / "beside.txt", "");
  EXPECT_TRUE(PhoneToolKit::GetPackageAssetFiles("a/b.txt"));
  for (const char* path : {"a", "a/c.txt", "../beside.txt", ""}) {
    EXPECT_FALSE(PhoneToolKit::GetPackageAssetFiles(path)) << path;
  }
}

TEST_F(PhoneTest, UnscramblesOnlyWhatFitsItsHeader) {
  // One byte of padding, the inner key 1 2 3 under the key "ab", and "hello" under the inner key.
  const Bytes good = "\x17\x03\x01\x05\x02"s + "?" + "``b" + "igomm";
  const auto decode = [](const Bytes& bytes, std::string_view key) {
    return PhoneToolKit::DecodeBqData(Base64::Encode(bytes), key);
  };
  EXPECT_EQ(decode(good, "ab"), "hello");
  const std::pair<Bytes, const char*> malformed[] = {
      {good, "abc"},
      {good + "!", "ab"},
      {good.substr(0, good.size() - 1), "ab"},
      {"\x18" + good.substr(1), "ab"},
      {good.substr(0, 4), "ab"},
      {"\x17\x01\x00\x01\x00"s + "kp", ""},
      {"\x17\x00\x00\x01\x02"s + "p", "ab"},
  };
  for (const auto& [bytes, key] : malformed) EXPECT_EQ(decode(bytes, key), std::nullopt) << Base64::Encode(bytes);
  EXPECT_NE(LuaError("PhoneToolKit.DecodeBqData('not base64!', 'ab')"), "");
}

TEST_F(PhoneTest, CrashReportsNameTheRoleOnceItHasLoggedIn) {
  KrellManager::CreateInstance().Init();
  Player::Inst().Data.roleId = 9007199254740993;
  KrellManager::Instance().SetKrellConfigDefault();
  EXPECT_THAT(
      Device::TakeRecordedCalls(),
      ElementsAre("CrashReporter.SetDebugMode(false)", R"(CrashReporter.Configure("com.example.darbi","0","0",0))",
                  "CrashReporter.SetAutoReportType(4)", HasSubstr(std::string(settings::kCrashReportAndroidId)),
                  "CrashReporter.EnableExceptionHandler()", R"(CrashReporter.SetUserId("9007199254740993"))"));
}

}  // namespace
}  // namespace darbi::test
