#include "services/game_setting.h"

#include "engine/base/global.h"
#include "foundation/config/config_data_mgr.h"

namespace darbi::GameSetting {
namespace {

struct ServerSettings {
  std::optional<std::string> url;
  bool collectNetTiming = false;
};

struct Edition {
  int effectReplaceId = 0;
};

}  // namespace

const std::optional<std::string>& ServerUrl() { return Global<ServerSettings>().url; }

void SetServerUrl(std::optional<std::string> url) { Global<ServerSettings>().url = std::move(url); }

bool CollectNetTiming() { return Global<ServerSettings>().collectNetTiming; }

void SetCollectNetTiming(bool collect) { Global<ServerSettings>().collectNetTiming = collect; }

int EffectReplaceId() { return Global<Edition>().effectReplaceId; }

void SetEffectReplaceId(int id) { Global<Edition>().effectReplaceId = id; }

}  // namespace darbi::GameSetting

int darbi::ConfigDataMgr::CurrentEffectReplaceId() { return GameSetting::EffectReplaceId(); }
