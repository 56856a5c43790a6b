#include "services/platform/stand_ins.h"

#include "build_settings.h"
#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "engine/json/json.h"
#include "services/platform/device/phone_tool_kit.h"
#include "services/platform/device/system_info.h"
#include "services/platform/kit/kit_records.h"

namespace darbi {
namespace {

constexpr int kPaymentRefused = 1;

constexpr std::pair<std::string_view, std::string_view> kDeviceAnswers[] = {
    {"getTelephonyService", "none"},
    {"getDeviceAndroidVersion", "13"},
    {"getCpuType", "virtual"},
    {"getCpuFreq", "2000"},
    {"getCPUCores", "8"},
    {"getDeviceTotalSize", "65536"},
    {"getDeviceFreeSize", "32768"},
    {"getCpuFramework", "arm64"},
    {"getMemorySize", "4096"},
    {"getFreeMemorySize", "2048"},
    {"getMemoryEnough", "true"},
    {"externalStorageSize", "16384"},
    {"externalFreeStorageSize", "8192"},
    {"getBasebandVer", "unknown"},
    {"getLinuxCoreVer", "6.1"},
    {"getIMEI", "000000000000000"},
    {"getMac", "02:00:00:00:00:00"},
    {"getBrand", "Darbi"},
    {"getIp", "127.0.0.1"},
};

void DefineKitAnswer(std::string_view method, const SDKResult& answer) {
  Java::Define(kKitClass, method, [text = ToJsonText(answer)](const Java::Arguments&) {
    Device::PostMessage(std::string(kKitObject), std::string(kKitMessage), text);
    return Json();
  });
}

void InstallKit() {
  using enum NSQVActionType;
  DefineKitAnswer("initSDK", {.type = ActionInit});
  DefineKitAnswer("init", {.type = ActionInit});
  DefineKitAnswer("login", {.type = ActionLogin, .sid = "stand-in-ticket", .uid = "10001"});
  DefineKitAnswer("accountSwitch", {.type = ActionAccountSwitch});
  DefineKitAnswer("Pay", {.type = ActionPay, .code = kPaymentRefused});
  DefineKitAnswer("exitGame", {.type = ActionQuit, .code = SDKResult::kQuitConfirmed});
  DefineKitAnswer("setAntiAddiction", {.type = ActionSetAntiAddiction});
  DefineKitAnswer("realNameAuthentication",
                  {.type = ActionRealNameAuthentication, .ext = R"({"status":"0","adult":"1"})"});

  Java::DefineConstant(kKitClass, "getChannel", fmt::format("0@0@{}", settings::kKitGameId));
  Java::DefineConstant(kKitClass, "getSdkVersion", "1.0");
  Java::DefineConstant(kKitClass, "GetExt", "");
  Java::DefineConstant(kKitClass, "GetVipInfo", "");
  for (const char* method : {"setAntiAddictionListener", "setAntiAddictGameStart", "setAntiAddictGameEnd",
                             "submitGameInfo", "hideToolBar", "showToolBar", "initDataSdk", "dataSdkUpdateUserInfo",
                             "dataSdkModelReg", "dataSdkClientPatch", "dataSdkUploadLogs"}) {
    Java::DefineConstant(kKitClass, method);
  }
}

void InstallDevice() {
  for (const auto& [method, answer] : kDeviceAnswers)
    Java::DefineConstant(AndroidSystemInfo::kJavaClass, method, answer);
  Java::Define(AndroidSystemInfo::kJavaClass, "getResolution",
               [](const Java::Arguments&) { return fmt::format("{}x{}", Screen::Width(), Screen::Height()); });

  Java::DefineConstant(PhoneToolKit::kNotchClass, "requestNotchInfo", R"({"notch":"0","type":"","inset":0})");
  Java::DefineConstant(PhoneToolKit::kToolClass, "getStartupValue", "");
  for (const char* method : {"vibrate", "startVibrate", "cancelVibrate"}) {
    Java::DefineConstant(PhoneToolKit::kToolClass, method);
  }
}

}  // namespace

void InstallPlatformStandIns() {
  InstallKit();
  InstallDevice();
}

}  // namespace darbi
