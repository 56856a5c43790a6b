// What the game does with the kit's answers.
#include "engine/device/java_bridge.h"
#include "engine/loop/application.h"
#include "services/log/log_x_manager.h"
#include "services/net/messages/script_messages.h"
#include "services/platform/kit/quorvel_nsdk.h"
#include "services/platform/kit/sdk_mgr.h"
#include "services/platform/outside_text.h"
#include "services/player/player.h"

namespace darbi {
namespace {

using enum SdkValue::SdkAction;
using SdkMgr::SdkCallBack;

constexpr float kExitDelaySeconds = 0.5f;

void LogInfo(std::string_view text) { LogXManager::Log(LogLevel::LogLevelInfo, text); }

/// None when the check failed, and when the text is no usable record.
std::optional<int> AdultFlagIn(std::string_view text) {
  try {
    const auto record = ParseRecord<C2GRealName>(text);
    return record.status == "0" ? Text::ParseInt(record.adult.value_or("")) : std::nullopt;
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace

void QuorvelNSDK::Init() {
  using enum NSQVActionType;
  Instance()._resultHandles = {
      {ActionInit, &QuorvelNSDK::InitResult},
      {ActionLogin, &QuorvelNSDK::LoginResult},
      {ActionLogout, &QuorvelNSDK::LogoutResult},
      {ActionPay, &QuorvelNSDK::PayResult},
      {ActionVipInfo, &QuorvelNSDK::VipInfoResult},
      {ActionAccountSwitch, &QuorvelNSDK::AccountSwitchResult},
      {ActionQuit, &QuorvelNSDK::QuitGameResult},
      {ActionRealNameAuthentication, &QuorvelNSDK::ActionRealNameAuthenticationResult},
      {ActionSubmitRealName, &QuorvelNSDK::SubmitRealNameResult},
      {ActionAntiAddictRet, &QuorvelNSDK::AntiAddictRetResult},
      {ActionSetAntiAddiction, &QuorvelNSDK::SetAntiAddictionResult},
  };
}

bool QuorvelNSDK::OnMessage(std::string_view name, std::string_view text) {
  if (name != kKitMessage) return false;
  CallBackFunc(text);
  return true;
}

void QuorvelNSDK::CallBackFunc(std::string_view text) {
  const std::string loggable = WithoutSecret(text, "sid");
  LogInfo("       CallBackFunc       " + loggable);
  SDKResult result;
  try {
    result = ParseRecord<SDKResult>(text);
  } catch (const Error& error) {
    Log::Error("NSDKMgr Invalid Answer:{} ({})", loggable, error.what());
    return;
  }
  if (const ResultHandle handle = _resultHandles.GetOr(result.type)) {
    (this->*handle)(result);
  } else {
    Log::Error("NSDKMgr Not Find Function by type:{}", static_cast<int>(result.type));
  }
}

// For the start and the login the code is 0 either way, on purpose: the scripts go by the message.

void QuorvelNSDK::InitResult(const SDKResult& result) {
  if (result.code != SDKResult::kSuccess) {
    SdkCallBack(SdkActionInit, 0, "Init Fail");
    Java::Call(kKitClass, "init", {ToJson(_appId), ToJson(_appKey)});
    return;
  }
  SdkCallBack(SdkActionInit, 0, "Already Init");
  _isKitStarted = true;
}

void QuorvelNSDK::LoginResult(const SDKResult& result) {
  if (result.code != SDKResult::kSuccess) {
    SdkCallBack(SdkActionLogin, 0, "Login Fail");
    return;
  }
  _uid = result.uid;
  _token = result.sid;
  Json data;
  if (const auto model = SdkMgr::DeviceModel()) data.Set("deviceModel", *model);
  if (const auto name = SdkMgr::DeviceName()) data.Set("deviceName", *name);
  data.Set("token", result.sid);
  data.Set("userId", result.uid);
  data.Set("appId", ToJson(_appId));
  data.Set("appKey", ToJson(_appKey));
  SdkCallBack(SdkActionLogin, 0, "Already Login", data.Dump());
}

void QuorvelNSDK::PayResult(const SDKResult& result) {
  SdkCallBack(SdkActionPay, result.code, result.code == SDKResult::kSuccess ? "Pay Success" : "Pay Failed");
}

void QuorvelNSDK::VipInfoResult(const SDKResult& result) { LogInfo("vip info :" + result.ext); }

void QuorvelNSDK::AccountSwitchResult(const SDKResult& result) { SdkCallBack(SdkActionLogout, result.code); }

void QuorvelNSDK::QuitGameResult(const SDKResult& result) {
  if (result.code == SDKResult::kQuitConfirmed) StartRoutine(DoExitGame());
}

Routine QuorvelNSDK::DoExitGame() {
  co_await WaitSeconds(kExitDelaySeconds);
  LogInfo("---------------------------DoExitGame----------------------------");
  Application::Quit();
}

void QuorvelNSDK::ActionRealNameAuthenticationResult(const SDKResult& result) {
  if (const auto adult = AdultFlagIn(result.ext)) Player::Inst().Data.Adult = *adult;
  SdkCallBack(SdkActionActionRealNameAuthentication, result.code, "RealName", ToJsonText(result));
}

void QuorvelNSDK::AntiAddictRetResult(const SDKResult& result) {
  SdkCallBack(SdkActionExecuteInstruction, 0, "AntiAddictRetResult", result.ext);
}

void QuorvelNSDK::SetAntiAddictionResult(const SDKResult& result) {
  LogInfo(fmt::format("SetAntiAddictionResult code:{}", result.code));
  if (result.code != SDKResult::kSuccess) return;
  _antiddictionState = 1;
  SdkCallBack(SdkActionSetAntiAddiction, 0);
}

}  // namespace darbi
