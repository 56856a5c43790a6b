#include "services/log/client_log_records.h"

#include "engine/json/json.h"
#include "foundation/toolkits/compression.h"

namespace darbi {
namespace ClientLog {
namespace {

// A layout is a record with each fact's name in place of its value, after a "$". "%" stands for the next of the
// values that the caller gives.

constexpr std::string_view kStepLayout =
    "$GetNowTime|%|$GameId|$GetNowTime|%|0|$GetAccount|$GetUid|$GetRoleId|$RegisterSubChannelId|$LoginSubChanelID|"
    "$GetPlatform|$CreateAccountTime|$CreateAccountTime|$GetGameVersion||||||||$GetIMEI||account_login|"
    "$GetGameVersion|1|%|$GetAdLink|";

/// What follows the head of the first-open and the install record.
constexpr std::string_view kProfileLayout =
    "$GetNowTime|model_open|0|$GetAccount|$GetUid|$RegisterSubChannelId|$LoginSubChanelID|$GetPlatform|"
    "$CreateAccountTime|$GetTelephonyService|$GetNetworkType|$GetPhoneName|$GetPhoneModel|$GetGameVersion|"
    "$GetIpAddress|$GetIMEI|$GetMac|$GetSdkVersion|$GetSdkId|$GetDeviceOSVersion|$GetPlatform|$GetCpuFramework|"
    "$GetCpuType|$GetCpuFreq|$GetCPUCores|$GetGpuType|$GetGpuFreq|$GetGpuCores|$GetMemorySize|$GetFreeMemorySize|"
    "$GetMemoryEnough|$GetDeviceTotalSize|$GetDeviceFreeSize|$GetExternalStorageSize|$GetExternalFreeStorageSize|"
    "$GetResolution|$GetBasebandVer|$GetLinuxCoreVer|$GetOpenGLRenderer|$GetOpenGLVendor|$GetOpenGLVersion||"
    "$GetAdLink|$GetGameVersion";

constexpr std::string_view kPatchLayout =
    "$GetNowTime|core_client|$GameId|$GetNowTime|patch|0|$GetAccount|$GetUid|$RegisterSubChannelId|$LoginSubChanelID|"
    "$GetPlatform|$CreateAccountTime|$GetTelephonyService|$GetNetworkType|$GetPhoneModel|$GetGameVersion|"
    "$GetIpAddress|$GetIMEI|$GetMac|$GetSdkVersion|$GetSdkId|||%||1|%|$GetAdLink";

std::string Fill(std::string_view layout, const std::vector<std::string_view>& values = {}) {
  std::vector<std::string> fields = Text::Split(layout, "|");
  int used = 0;
  for (std::string& field : fields) {
    if (field == "%") {
      field = At(values, used++);
    } else if (field.starts_with('$')) {
      field = Facts().At(std::string_view(field).substr(1))().value_or("");
    }
  }
  return fmt::format("{}", fmt::join(fields, "|"));
}

}  // namespace

std::string GetAccountLoginLog(std::string_view stepCode, int sequence, std::string_view previousStepCode,
                               std::string_view nextStepCode, std::string_view mainCode, std::string_view logName) {
  const std::string details = fmt::format("step_code:{}#sequence:{}#previous_step_code:{}#next_step_code:{}", stepCode,
                                          sequence, previousStepCode, nextStepCode);
  return Fill(kStepLayout, {logName, mainCode, details});
}

std::string GetFirstOpenLog() { return Fill("$GetNowTime|user_info|$GameId|") + Fill(kProfileLayout); }

std::string GetClientInstallLog() { return Fill("$GetNowTime|user_info|") + Fill(kProfileLayout); }

std::string GetPatchLog(std::string_view operationCode, const std::vector<std::string>& statisticalField) {
  const auto field = [&](int index) { return At(statisticalField, index, "statisticalField"); };
  // No colon after "reason", on purpose: that is what the service parses.
  const std::string details =
      operationCode == "patch_finish"
          ? fmt::format("last_client_version:{}#time_download:{}#size_patch:{}#", field(0), field(1), field(2))
          : fmt::format("reason{}#last_client_version:{}#size_patch:{}#", field(0), field(1), field(2));
  return Fill(kPatchLayout, {operationCode, details});
}

}  // namespace ClientLog

Bytes ClientLogData::ToGzipBytes() const { return ToolKits::Compress(ToJsonText(std::vector{*this})); }

std::string ClientLogData::ToString() const { return Text::Replace(body.value_or(""), "UnKnow", ""); }

ClientLogLevelUpData::ClientLogLevelUpData(int reached)
    : level(reached), lastTime(reached == 0 ? ClientLog::CreateAccountTimeStamp() : ClientLog::GetTimeStamp()) {}

std::string ClientLogLevelUpDatas::ToLogStr() const {
  const ClientLogLevelUpData& before = At(_levels, CountOf(_levels) - 2, "the list of levels");
  return fmt::format("last_role_level:{}#upgrade_time:{}", before.level, _levels.back().lastTime - before.lastTime);
}

}  // namespace darbi
