#include "services/game_setting.h"

#include "engine/base/global.h"
#include "engine/loop/application.h"
#include "foundation/config/config_data_mgr.h"
#include "startup/patch/version_manager.h"
#include "startup/startup_config.h"

namespace darbi::GameSetting {
namespace {

struct ServerSettings {
  std::optional<std::string> url;
  bool collectNetTiming = false;
};

struct Console {
  bool isDebug = false;
};

struct Edition {
  int effectReplaceId = 0;
};

}  // namespace

const std::optional<std::string>& ServerUrl() { return Global<ServerSettings>().url; }

void SetServerUrl(std::optional<std::string> url) { Global<ServerSettings>().url = std::move(url); }

bool CollectNetTiming() { return Global<ServerSettings>().collectNetTiming; }

void SetCollectNetTiming(bool collect) { Global<ServerSettings>().collectNetTiming = collect; }

std::string GetShowVersion() {
  const StartupConfig& config = StartupConfig::Instance();
  return fmt::format("{}({}{})_{}", VersionManager::Instance().PatchVersion, config.ConfigName(),
                     config.PackageVersion(), Application::Settings().appVersion);
}

bool& IsDebug() { return Global<Console>().isDebug; }

int EffectReplaceId() { return Global<Edition>().effectReplaceId; }

void SetEffectReplaceId(int id) { Global<Edition>().effectReplaceId = id; }

}  // namespace darbi::GameSetting

int darbi::ConfigDataMgr::CurrentEffectReplaceId() { return GameSetting::EffectReplaceId(); }
