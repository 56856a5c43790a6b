// What the game asks of the kit.
#include "services/platform/kit/quorvel_nsdk.h"

#include "build_settings.h"
#include "engine/device/device.h"
#include "engine/device/java_bridge.h"
#include "engine/scene/scene_object.h"
#include "services/log/log_x_manager.h"
#include "services/platform/kit/sdk_value.h"
#include "services/platform/outside_text.h"

namespace darbi {
namespace {

template <Record T>
Java::Arguments FieldsAsArguments(std::string_view json) {
  const T record = ParseRecord<T>(json);
  Java::Arguments arguments;
  ForEachField(record, [&](std::string_view, const auto& value) { arguments.push_back(ToJson(value)); });
  return arguments;
}

/// An empty answer is asked for again next time; a missing one is not.
std::string AskOnce(std::optional<std::string>& cache, std::string_view method, std::string fallback) {
  if (cache == "") cache = Java::CallText(kKitClass, method);
  return cache && !cache->empty() ? *cache : std::move(fallback);
}

}  // namespace

QuorvelNSDK& QuorvelNSDK::Instance() { return KeptInstance<QuorvelNSDK>(kKitObject); }

void QuorvelNSDK::InitSdk(OptionalText appId, OptionalText appKey) {
  _appId = std::move(appId);
  _appKey = std::move(appKey);
  Java::Call(kKitClass, "initSDK", {ToJson(_appId), ToJson(_appKey)});
}

std::string QuorvelNSDK::GetAdLink() const { return Device::Facts().appIdentifier; }
std::string QuorvelNSDK::SDKVersion() { return AskOnce(_sdkVer, "getSdkVersion", "unknown"); }
QuorvelNSDK::OptionalText QuorvelNSDK::GetExt() { return Java::CallText(kKitClass, "GetExt"); }

std::string QuorvelNSDK::GetChannel() { return AskOnce(_channel, "getChannel", "0@0@0"); }
std::string QuorvelNSDK::ChannelID() const { return ChannelPart(0, "0"); }
std::string QuorvelNSDK::SubChannelID() const { return ChannelPart(1, "0"); }
std::string QuorvelNSDK::GameID() const { return ChannelPart(2, settings::kKitGameId); }

std::string QuorvelNSDK::ChannelPart(size_t index, std::string_view fallback) const {
  std::vector<std::string> parts;
  if (_isKitStarted && _channel && !_channel->empty()) parts = Text::Split(*_channel, "@");
  return index < parts.size() ? parts[index] : std::string(fallback);
}

void QuorvelNSDK::SDKLogin() { Java::Call(kKitClass, "login"); }

void QuorvelNSDK::SDKLogout() {
  LogXManager::Log(LogLevel::LogLevelInfo, Text::From(Time::Now()) + ", SDKLoginOut");
  Java::Call(kKitClass, "accountSwitch");
}

QuorvelNSDK::OptionalText QuorvelNSDK::GetVipInfo() { return Java::CallText(kKitClass, "GetVipInfo", {ToJson(_uid)}); }

void QuorvelNSDK::SetPlayerInfo(std::string_view dataStr) {
  LogXManager::Log(LogLevel::LogLevelInfo, fmt::format("SetPlayerInfo:{}", dataStr));
  Java::Call(kKitClass, "submitGameInfo", FieldsAsArguments<NSRoleInfo>(dataStr));
}

void QuorvelNSDK::Pay(std::string_view dataJson) { Java::Call(kKitClass, "Pay", FieldsAsArguments<PayInfo>(dataJson)); }

bool QuorvelNSDK::ExitGame() {
  Java::Call(kKitClass, "exitGame");
  return true;
}

void QuorvelNSDK::HideToolBar() { Java::Call(kKitClass, "hideToolBar"); }
void QuorvelNSDK::ShowToolBar() { Java::Call(kKitClass, "showToolBar"); }

void QuorvelNSDK::SetAntiAddictionListener() { Java::Call(kKitClass, "setAntiAddictionListener"); }
void QuorvelNSDK::SetAntiAddiction(const OptionalText& uid) {
  Java::Call(kKitClass, "setAntiAddiction", {ToJson(uid)});
}
void QuorvelNSDK::SetAntiAddictGameStart() { Java::Call(kKitClass, "setAntiAddictGameStart"); }
void QuorvelNSDK::SetAntiAddictGameEnd() { Java::Call(kKitClass, "setAntiAddictGameEnd"); }

void QuorvelNSDK::RealNameAuthentication(const OptionalText& uid) {
  Java::Call(kKitClass, "realNameAuthentication", {ToJson(uid)});
}

}  // namespace darbi
