#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "services/platform/kit/sdk_value.h"

/// The scripts' door to the kit layer.
namespace darbi::SdkMgr {

// What the scripts have learnt from the kit and stored here for the rest of the library.

/// Starts as "".
std::optional<std::string>& Uid();
/// Starts as "0@0@0".
std::optional<std::string>& ChannelId();
std::optional<std::string>& SubChannelId();
std::optional<std::string>& GameId();
std::optional<std::string>& SdkVersion();

std::optional<std::string> DeviceName();
std::optional<std::string> DeviceModel();

inline int GetSdkType() { return SdkValue::SdkTypeNSQV; }

using Callback = std::function<void(int action, int code, std::string message, std::string data)>;

void SetSdkCallBackFunc(Callback func);
/// The only way by which the kit's results reach the scripts. Without a callback it does nothing.
void SdkCallBack(SdkValue::SdkAction action, int code, std::string message = "", std::string data = "");

/// The modes of `OpenUrl`. Any other number means the system browser.
inline constexpr int kOpenNowhere = 1;
inline constexpr int kOpenInWebView = 2;

/// The callback, if it is wanted, comes when the web view closes, or at once for the system browser. The title is not
/// shown.
void OpenUrl(const std::optional<std::string>& title, std::string_view url, int mode, bool needCallBack);

}  // namespace darbi::SdkMgr
