#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/containers.h"
#include "engine/scene/component.h"
#include "services/platform/kit/kit_records.h"

namespace darbi {

/// The bridge to the account and payment kit. A failing call raises; the kit's answers come in later frames and go on
/// to `SdkMgr::SdkCallBack`.
class QuorvelNSDK final : public Component {
 public:
  using OptionalText = std::optional<std::string>;

  static QuorvelNSDK& Instance();
  /// Makes the bridge ready for answers. It does not call the kit.
  static void Init();

  void InitSdk(OptionalText appId, OptionalText appKey);
  OptionalText GetAppKey() const { return _appKey; }
  std::string GetPid() const { return "0"; }
  /// The application's package name.
  std::string GetAdLink() const;
  std::string SDKVersion();
  OptionalText GetExt();

  /// "channel@sub-channel@game id". The kit is asked until it has given one.
  std::string GetChannel();
  /// The parts of the text that `GetChannel` has fetched. Until the kit has started, and for a part that the text
  /// lacks, they are "0", "0" and the built-in game id.
  std::string ChannelID() const;
  std::string SubChannelID() const;
  std::string GameID() const;

  void SDKLogin();
  void SDKLogout();
  /// Both are "0" before the first login.
  OptionalText GetUid() const { return _uid; }
  OptionalText GetToken() const { return _token; }
  void SetUid(OptionalText uid) { _uid = std::move(uid); }
  void SetToken(OptionalText token) { _token = std::move(token); }
  OptionalText GetVipInfo();

  /// Takes an `NSRoleInfo` as JSON.
  void SetPlayerInfo(std::string_view dataStr);
  /// Takes a `PayInfo` as JSON.
  void Pay(std::string_view dataJson);
  /// Only asks the kit, which has the player confirm. Always true.
  bool ExitGame();
  void HideToolBar();
  void ShowToolBar();

  void SetAntiAddictionListener();
  void SetAntiAddiction(const OptionalText& uid);
  void SetAntiAddictGameStart();
  void SetAntiAddictGameEnd();
  /// 1 once the kit has confirmed `SetAntiAddiction`.
  int GetAntiddictionState() const { return _antiddictionState; }
  void RealNameAuthentication(const OptionalText& uid);
  /// The scripts' own.
  int RealNameType = 0;

  /// Takes an answer, an `SDKResult` as JSON.
  void CallBackFunc(std::string_view text);
  void ActionRealNameAuthenticationResult(const SDKResult& result);

  bool OnMessage(std::string_view name, std::string_view text) override;

 private:
  using ResultHandle = void (QuorvelNSDK::*)(const SDKResult&);

  std::string ChannelPart(size_t index, std::string_view fallback) const;

  void InitResult(const SDKResult& result);
  void LoginResult(const SDKResult& result);
  void PayResult(const SDKResult& result);
  void VipInfoResult(const SDKResult& result);
  void AccountSwitchResult(const SDKResult& result);
  void QuitGameResult(const SDKResult& result);
  void AntiAddictRetResult(const SDKResult& result);
  void SetAntiAddictionResult(const SDKResult& result);
  /// Known answers that need nothing done.
  void LogoutResult(const SDKResult&) {}
  void SubmitRealNameResult(const SDKResult&) {}
  Routine DoExitGame();

  bool _isKitStarted = false;
  OptionalText _uid = "0";
  OptionalText _token = "0";
  int _antiddictionState = 0;
  OptionalText _appId, _appKey;
  OptionalText _channel = "";
  OptionalText _sdkVer = "";
  OrderedMap<NSQVActionType, ResultHandle> _resultHandles;
};

}  // namespace darbi
