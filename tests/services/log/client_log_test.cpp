#include "engine/device/device.h"
#include "foundation/toolkits/compression.h"
#include "services/log/client_log_mgr.h"
#include "services/log/client_log_records.h"
#include "services/platform/device/system_info.h"
#include "services/platform/kit/sdk_mgr.h"
#include "services/platform/stand_ins.h"
#include "startup/startup_config.h"
#include "tests/game_support/account_test.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class ClientLogTest : public AccountTest {
 protected:
  ClientLogTest() { SetUpDevice(); }

  // Separate from the constructor because the once-per-installation test has to repeat it after
  // Restart().
  void SetUpDevice() {
    InstallPlatformStandIns();
    Java::DefineConstant(AndroidSystemInfo::kJavaClass, "getIMEI", "imei");
    SdkMgr::GameId() = "game";
    SdkMgr::SubChannelId() = "sub";
    // One day after the epoch at an offset of 90 minutes reads 1970-01-02 01:30:00 in the records.
    // The scripts see the same moment as 86400 + 5400 = 91800.
    Time::SetClock(ClockTime(std::chrono::hours(24)), std::chrono::minutes(90));
    StartupConfig::Instance().ParseItems("log_server=" + peer.Url("/log"));
  }

  // Two frames let the pending posts reach the peer. Each body unzips to a JSON array whose first
  // element holds the record as text under "body".
  std::vector<std::string> Records() {
    RunFrames(2);
    std::vector<std::string> records;
    for (const PeerRequest& request : peer.Requests("/log")) {
      records.push_back(Json::Parse(ToolKits::Depress(request.body)).AsArray().at(0).At("body").AsText());
    }
    return records;
  }
};

TEST_F(ClientLogTest, AStepIsOneLineInAGzippedEnvelope) {
  // 29 February exists in 2024, so this is accepted and appears in the record as 2024-02-29
  // 23:59:01. The next test uses the same day of 2023, which is refused.
  Data().RoleCreateTime = "20240229235901";
  ClientLogMgr::Instance().SendClientClickLog("client_open", 10000, "", "config_download");
  RunFrames(2);
  EXPECT_EQ(ToolKits::Depress(peer.Requests("/log").at(0).body),
            R"([{"headers":{"project":"wux","versions":"qeb"},"body":")"
            "1970-01-02 01:30:00|dynamic_define|game|1970-01-02 01:30:00|reg_detail|0|0_|0|0|sub|sub|4|"
            "2024-02-29 23:59:01|2024-02-29 23:59:01|1.0.0||||||||imei||account_login|1.0.0|1|"
            "step_code:client_open#sequence:10000#previous_step_code:#next_step_code:config_download|"
            R"(ads.darbi.invalid|"}])");
}

TEST_F(ClientLogTest, ScriptsSendStepsOfFourToSixParts) {
  RunLua(R"(
    log = Assets.Script.ClientLog.ClientLogMgr.Instance
    for _, text in ipairs{"a|1|b", "a|1|b|c", "a|1|b|c|main", "a|1|b|c|main|name", "a|1|b|c|d|e|f"} do
      log:SendClientLog(text)
    end
    log:SendCommonLog(nil)
    log:SendPatchFinishLog("1.0.1", 1, 2, 3)
    assert(log:GetIMEI() == "imei" and log:GetTimeStamp() == 91800))");
  EXPECT_THAT(LuaError("log:SendClientLog('a|one|b|c')"), HasSubstr("not an integer"));
  Data().RoleCreateTime = "20230229000000";
  EXPECT_THAT(LuaError("log:SendClientLog('a|1|b|c')"), HasSubstr("RoleCreateTime"));

  // As a server may send it: the whole message is there, the time quoted with escapes.
  Data().RoleCreateTime = std::string("2023\0", 5) + "\x1b[2J" + std::string(50, '9');
  // The quotation is cut by characters of the value, not of its escaped form. Nine come before the
  // nines: four digits, the NUL, the escape character and "[2J". That leaves kQuotedCharacters - 9
  // nines before the ellipsis.
  EXPECT_THAT(LuaError("log:SendClientLog('a|1|b|c')"),
              HasSubstr(R"(RoleCreateTime "2023\x00\x1b[2J)" + std::string(Text::kQuotedCharacters - 9, '9') +
                        "…\" is not of the form yyyyMMddHHmmss"));

  std::vector<std::string> kinds;
  // Fields 1 and 4, counted from zero, are those that the optional parts of a step replace.
  for (const std::string& record : Records())
    kinds.push_back(Text::Split(record, "|")[1] + Text::Split(record, "|")[4]);
  // Of the five texts, those of three and seven parts send nothing. Four parts keep both defaults,
  // a fifth replaces "reg_detail" and a sixth replaces "dynamic_define". The nil common log, the
  // patch call and the two refused times add no record either.
  EXPECT_THAT(kinds, ElementsAre("dynamic_definereg_detail", "dynamic_definemain", "namemain"));
}

TEST_F(ClientLogTest, TheProfileGoesOutOncePerInstallation) {
  Device::Facts().graphicsName = "";
  ClientLogMgr::Instance().SendFirstOpenLog();
  // Taken before the restart, to be compared with what was really sent.
  std::vector<std::string> install = Text::Split(ClientLog::GetClientInstallLog(), "|");
  RunFrames(2);
  Restart();
  SetUpDevice();
  ClientLogMgr::Instance().SendFirstOpenLog();

  // Two calls, one on each side of the restart, leave a single record.
  ASSERT_EQ(Records().size(), 1);
  const std::vector<std::string> fields = Text::Split(Records()[0], "|");
  ASSERT_EQ(fields.size(), 47);
  for (const auto& [number, value] : OrderedMap<int, std::string>{{5, "model_open"},
                                                                  {14, "wifi"},
                                                                  {19, "imei"},
                                                                  {22, "1.0"},
                                                                  {24, "4"},
                                                                  {29, "unknown"},
                                                                  {42, ""},
                                                                  {43, "Darbi"}}) {
    // The table counts fields from 1, the vector from 0.
    EXPECT_EQ(fields[number - 1], value) << "field " << number;
  }
  // The built record lacks the game id that the sent one carries as its third field. With it
  // inserted, all 47 fields must agree.
  install.insert(install.begin() + 2, "game");
  EXPECT_EQ(install, fields);
}

TEST_F(ClientLogTest, PatchAndLevelDetailsHaveTheirOwnForms) {
  const std::string finish = ClientLog::GetPatchLog("patch_finish", {"1.2.3", "12s", "345K"});
  EXPECT_EQ(Text::Split(finish, "|").size(), 28);
  // For "patch_finish" the three values become version, download time and size. For the other
  // kind, below, the first value is appended to "reason" instead, so "X" gives "reasonX", and
  // version and size follow.
  EXPECT_THAT(finish,
              HasSubstr("|1.0|||patch_finish||1|last_client_version:1.2.3#time_download:12s#size_patch:345K#|"));
  EXPECT_THAT(ClientLog::GetPatchLog("other", {"X", "1", "2"}),
              HasSubstr("|reasonX#last_client_version:1#size_patch:2#|"));
  EXPECT_THROW(ClientLog::GetPatchLog("other", {"X"}), Error);

  // One minute before the fixture's local time of 01:30:00, which gives the upgrade_time of 60
  // below.
  Data().RoleCreateTime = "19700102012900";
  ClientLogLevelUpDatas levels;
  levels.AddData(ClientLogLevelUpData(0));
  // A single level has no predecessor to report, so the text can be built only after a second one
  // is added.
  EXPECT_THROW(levels.ToLogStr(), Error);
  levels.AddData(ClientLogLevelUpData(1));
  EXPECT_EQ(levels.ToLogStr(), "last_role_level:0#upgrade_time:60");
}

TEST_F(ClientLogTest, ARecordIsTriedTenTimes) {
  peer.Reply("/log", PeerReply::Status(500));
  ClientLogMgr::Instance().SendLogData("line");
  RunSeconds(1);
  EXPECT_EQ(peer.Requests("/log").size(), 10);
  // Ten posts leave nine lines. The count of remaining tries has come down to 1 in the ninth, and
  // the failure of the tenth post writes no line.
  ASSERT_EQ(Logged(LogType::Error).size(), 9);
  EXPECT_EQ(Logged(LogType::Error).back(), "Post: To :" + peer.Url("/log") + " Failed! remainTime  1");
  // Failed log posts raise no game events, unlike failed requests of NetworkMgr.
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

}  // namespace
}  // namespace darbi::test
