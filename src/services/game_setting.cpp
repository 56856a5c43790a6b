#include "services/game_setting.h"

#include "engine/base/global.h"

namespace darbi::GameSetting {
namespace {

struct ServerSettings {
  std::optional<std::string> url;
  bool collectNetTiming = false;
};

}  // namespace

const std::optional<std::string>& ServerUrl() { return Global<ServerSettings>().url; }

void SetServerUrl(std::optional<std::string> url) { Global<ServerSettings>().url = std::move(url); }

bool CollectNetTiming() { return Global<ServerSettings>().collectNetTiming; }

void SetCollectNetTiming(bool collect) { Global<ServerSettings>().collectNetTiming = collect; }

}  // namespace darbi::GameSetting
