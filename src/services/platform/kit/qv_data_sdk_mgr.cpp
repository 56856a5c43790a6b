#include "services/platform/kit/qv_data_sdk_mgr.h"

#include "build_settings.h"
#include "engine/json/json.h"
#include "services/game_setting.h"
#include "services/platform/kit/kit_records.h"
#include "services/platform/kit/l_call_adapter.h"
#include "startup/startup_config.h"

namespace darbi {
namespace {
constexpr int kDefaultCycleMilliseconds = 30000;
}  // namespace

void QvDataSdkMgr::InitDataSdk(OrderedMap<std::string, Json> gameInfo) {
  const auto append = [&](const std::string& key, Json value) {
    if (!gameInfo.TryAdd(key, std::move(value))) Fail("the game info may not have the key \"{}\"", key);
  };
  const StartupConfig& config = StartupConfig::Instance();
  // The client log reads the same item, with a default of its own.
  append("serverUrl", config.ConfigItemAsString("log_server", settings::kDataReportServer));
  append("cycleMs", config.ConfigItemAsInt("network", kDefaultCycleMilliseconds));
  append("serverIp", ToJson(GameSetting::ServerUrl()));
  LCallAdapter::CallV(kKitClass, "initDataSdk", ToJsonText(gameInfo));
}

void QvDataSdkMgr::UpdateUserInfo(const std::optional<std::string>& userInfo) {
  LCallAdapter::CallV(kKitClass, "dataSdkUpdateUserInfo", userInfo);
}

void QvDataSdkMgr::ModelRegister() { LCallAdapter::CallV(kKitClass, "dataSdkModelReg", std::nullopt); }

void QvDataSdkMgr::UploadOtherLogs(const std::optional<std::string>& logs) {
  LCallAdapter::CallV(kKitClass, "dataSdkUploadLogs", logs);
}

void QvDataSdkMgr::ClientPatch(int type, const std::optional<std::string>& latestVersion, int patchSize,
                               uint64_t downloadTime, const std::optional<std::string>& reason) {
  // Written by hand, because `Json` holds no unsigned 64-bit number.
  const std::string record =
      fmt::format(R"({{"type":{},"latestVersion":{},"patchSize":{},"downloadTime":{},"reason":{}}})", type,
                  ToJsonText(latestVersion), patchSize, downloadTime, ToJsonText(reason));
  LCallAdapter::CallV(kKitClass, "dataSdkClientPatch", record);
}

}  // namespace darbi
