#include "services/platform/kit/sdk_mgr.h"

#include "engine/base/global.h"
#include "engine/device/device.h"
#include "engine/device/facilities.h"
#include "services/platform/sharing/web_view.h"

namespace darbi {
namespace {

struct SdkMgrState {
  SdkMgr::Callback sdkCallBackFunc;
  std::optional<std::string> uid = "";
  std::optional<std::string> channelId = "0@0@0";
  std::optional<std::string> subChannelId, gameId, sdkVersion;
};

SdkMgrState& State() { return Global<SdkMgrState>(); }

}  // namespace

std::optional<std::string>& SdkMgr::Uid() { return State().uid; }
std::optional<std::string>& SdkMgr::ChannelId() { return State().channelId; }
std::optional<std::string>& SdkMgr::SubChannelId() { return State().subChannelId; }
std::optional<std::string>& SdkMgr::GameId() { return State().gameId; }
std::optional<std::string>& SdkMgr::SdkVersion() { return State().sdkVersion; }

std::optional<std::string> SdkMgr::DeviceName() { return Device::Facts().name; }
std::optional<std::string> SdkMgr::DeviceModel() { return Device::Facts().model; }

void SdkMgr::SetSdkCallBackFunc(Callback func) { State().sdkCallBackFunc = std::move(func); }

void SdkMgr::SdkCallBack(SdkValue::SdkAction action, int code, std::string message, std::string data) {
  // A copy, since the callback may replace itself.
  if (const Callback func = State().sdkCallBackFunc) func(action, code, std::move(message), std::move(data));
}

void SdkMgr::OpenUrl(const std::optional<std::string>& /*title*/, std::string_view url, int mode, bool needCallBack) {
  if (mode == kOpenNowhere) return;
  const auto report = [needCallBack](bool /*closed*/) {
    if (needCallBack) SdkCallBack(SdkValue::SdkActionShowWebView, 0);
  };
  if (mode == kOpenInWebView) {
    WebView::CreateWebView().OpenUrl(url, report);
  } else {
    SystemBrowser::Open(url);
    report(true);
  }
}

}  // namespace darbi
