// The facts that the records of the client log are made of.
#include "build_settings.h"
#include "engine/base/global.h"
#include "engine/base/text.h"
#include "engine/device/device.h"
#include "engine/loop/application.h"
#include "services/log/client_log_records.h"
#include "services/platform/device/system_info.h"
#include "services/platform/kit/sdk_mgr.h"
#include "services/player/player.h"

namespace darbi::ClientLog {
namespace {

std::string Written(ClockTime time) {
  const CalendarTime at = ToCalendar(time);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", at.year, at.month, at.day, at.hour, at.minute, at.second);
}

int64_t NearestSecond(ClockTime time) {
  return std::chrono::round<std::chrono::seconds>(time).time_since_epoch().count();
}

/// Reads "yyyyMMddHHmmss".
std::optional<ClockTime> ReadCompactTime(std::string_view text) {
  using namespace std::chrono;
  if (text.size() != 14 || text.find_first_not_of("0123456789") != text.npos) return std::nullopt;
  const auto number = [&](size_t start, size_t digits = 2) { return *Text::ParseInt(text.substr(start, digits)); };
  const year_month_day date = year(number(0, 4)) / number(4) / number(6);
  if (!date.ok() || date.year() == year(0) || number(8) > 23 || number(10) > 59 || number(12) > 59) return std::nullopt;
  return sys_days(date) + hours(number(8)) + minutes(number(10)) + seconds(number(12));
}

ClockTime RoleCreation() {
  const std::string text = Player::Inst().Data.RoleCreateTime.value_or("");
  if (text.empty()) return Time::LocalClock();
  const auto time = ReadCompactTime(text);
  if (!time) Fail("RoleCreateTime {} is not of the form yyyyMMddHHmmss", Text::Quote(text));
  return *time;
}

template <auto Question>
Fact AskDevice() {
  return (Global<AndroidSystemInfo>().*Question)();
}

Fact Account() {
  const Fact uid = SdkMgr::Uid();
  return uid == "" ? "0_" : uid;
}

Fact Uid() {
  const std::string uid = Player::Inst().Uid.value_or("");
  return uid.empty() ? "0" : uid;
}

Fact RoleId() { return std::to_string(Player::Inst().Data.roleId); }

Fact SubChannel() { return SdkMgr::SubChannelId(); }

Fact PlatformCode() {
  const Platform platform = Device::Facts().platform;
  return platform == Platform::Android ? "4" : platform == Platform::Ios ? "5" : "0";
}

Fact NetworkType() {
  const Reachability network = Device::Facts().reachability;
  return network == Reachability::CarrierData    ? "2G/3G/4G/5G"
         : network == Reachability::LocalNetwork ? "wifi"
                                                 : "unknown";
}

Fact GpuType() {
  const std::string& name = Device::Facts().graphicsName;
  return name.empty() ? "unknown" : name;
}

}  // namespace

const OrderedMap<std::string_view, Fact (*)()>& Facts() {
  static const OrderedMap<std::string_view, Fact (*)()> facts = {
      {"GetNowTime", []() -> Fact { return Written(Time::LocalClock()); }},
      {"CreateAccountTime", []() -> Fact { return Written(RoleCreation()); }},
      {"GameId", []() -> Fact { return SdkMgr::GameId(); }},
      {"GetAccount", Account},
      {"GetUid", Uid},
      {"GetRoleId", RoleId},
      {"UserName", RoleId},
      {"RegisterSubChannelId", SubChannel},
      {"LoginSubChanelID", SubChannel},
      {"GetSdkVersion", []() -> Fact { return SdkMgr::SdkVersion(); }},
      {"GetSdkId", []() -> Fact { return "1.0"; }},
      {"GetAreaId", []() -> Fact { return "0"; }},
      {"GetAdLink", []() -> Fact { return std::string(settings::kAdLink); }},
      {"GetGameVersion", []() -> Fact { return Application::Settings().appVersion; }},

      {"GetPlatform", PlatformCode},
      {"GetNetworkType", NetworkType},
      {"GetPhoneModel", GetPhoneModel},
      {"GetGpuType", GpuType},
      // The engine knows neither clock rate nor cores, so the service takes these in their place.
      {"GetGpuFreq", []() -> Fact { return std::to_string(Device::Facts().graphicsMemoryMegabytes); }},
      {"GetGpuCores", []() -> Fact { return std::to_string(Device::Facts().graphicsShaderLevel); }},
      {"GetOpenGLRenderer", []() -> Fact { return Device::Facts().graphicsName; }},
      {"GetOpenGLVendor", []() -> Fact { return Device::Facts().graphicsVendor; }},
      {"GetOpenGLVersion", []() -> Fact { return Device::Facts().graphicsVersion; }},

      {"GetTelephonyService", AskDevice<&ISystemInfo::GetTelephoneService>},
      {"GetPhoneName", AskDevice<&ISystemInfo::GetBrand>},
      {"GetIpAddress", AskDevice<&ISystemInfo::GetIP>},
      {"GetIMEI", GetIMEI},
      {"GetMac", AskDevice<&ISystemInfo::GetMac>},
      {"GetIdfa", AskDevice<&ISystemInfo::GetIdfa>},
      {"GetDeviceOSVersion", AskDevice<&ISystemInfo::GetDeviceOSVersion>},
      {"GetCpuFramework", AskDevice<&ISystemInfo::GetCpuFramework>},
      {"GetCpuType", AskDevice<&ISystemInfo::GetCpuType>},
      {"GetCpuFreq", AskDevice<&ISystemInfo::GetCpuFreq>},
      {"GetCPUCores", AskDevice<&ISystemInfo::GetCPUCores>},
      {"GetMemorySize", AskDevice<&ISystemInfo::GetMemorySize>},
      {"GetFreeMemorySize", AskDevice<&ISystemInfo::GetFreeMemorySize>},
      {"GetMemoryEnough", AskDevice<&ISystemInfo::GetMemoryEnough>},
      {"GetDeviceTotalSize", AskDevice<&ISystemInfo::GetDeviceTotalSize>},
      {"GetDeviceFreeSize", AskDevice<&ISystemInfo::GetDeviceFreeSize>},
      {"GetExternalStorageSize", AskDevice<&ISystemInfo::ExternalStorageSize>},
      {"GetExternalFreeStorageSize", AskDevice<&ISystemInfo::ExternalFreeStorageSize>},
      {"GetResolution", AskDevice<&ISystemInfo::GetResolution>},
      {"GetBasebandVer", AskDevice<&ISystemInfo::GetBasebandVer>},
      {"GetLinuxCoreVer", AskDevice<&ISystemInfo::GetLinuxCoreVer>},
  };
  return facts;
}

Fact GetIMEI() { return AskDevice<&ISystemInfo::GetIMEI>(); }

Fact GetPhoneModel() { return Device::Facts().model; }

int64_t GetTimeStamp() { return NearestSecond(Time::LocalClock()); }

int64_t CreateAccountTimeStamp() { return NearestSecond(RoleCreation()); }

}  // namespace darbi::ClientLog
