#include "services/platform/kit/sdk_events.h"

#include "engine/base/global.h"
#include "engine/scene/scene_object.h"
#include "engine/script/convert.h"
#include "services/log/log_x_manager.h"
#include "services/platform/outside_text.h"

namespace darbi {
namespace {

// The Java side knows these two names.
constexpr std::string_view kObjectName = "MonoSdk";
constexpr std::string_view kMessageName = "OnSdkEvent";

constexpr int kDefaultFunction = 0;

struct SdkListeners {
  OrderedMap<int, SdkEventDispatcher::Listener> actions;
  OrderedMap<int, script::Function> functions;
};

SdkListeners& Listeners() { return Global<SdkListeners>(); }

/// Listeners are called through copies, since they may register and unregister.
void Dispatch(const SdkEventData& event) {
  auto function = Listeners().functions.GetOr(event.SdkType);
  if (!function) function = Listeners().functions.GetOr(kDefaultFunction);
  function.CallIfPresent(event.SdkType, event.BaseData, event.ExtraData);
  if (const auto action = Listeners().actions.GetOr(event.SdkType))
    action(event.SdkType, event.BaseData, event.ExtraData);
}

}  // namespace

void SdkEventDispatcher::RegisterFunction(int sdkType, script::Function func) {
  Listeners().functions.Set(sdkType, std::move(func));
}
void SdkEventDispatcher::UnRegisterFunction(int sdkType) { Listeners().functions.Remove(sdkType); }
void SdkEventDispatcher::RegisterAction(int sdkType, Listener action) {
  Listeners().actions.Set(sdkType, std::move(action));
}
void SdkEventDispatcher::UnRegisterAction(int sdkType) { Listeners().actions.Remove(sdkType); }

void SdkEventDispatcher::OnSdkEvent(std::string_view text) {
  LogXManager::Log(LogLevel::LogLevelDebug, fmt::format("SdkMono OnSdkEvent:{}", text));
  try {
    Dispatch(ParseRecord<SdkEventData>(text));
  } catch (const std::exception& error) {
    LogXManager::Log(LogLevel::LogLevelException, ExceptionText(error));
  }
}

void MonoSdk::Init() { KeptInstance<MonoSdk>(kObjectName); }

void MonoSdk::UnInit() { DestroyNow(SceneObject::FindActive(kObjectName)); }

bool MonoSdk::OnMessage(std::string_view name, std::string_view text) {
  if (name != kMessageName) return false;
  OnSdkEvent(text);
  return true;
}

}  // namespace darbi
