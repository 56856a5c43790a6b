#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Services of the phone that the engine does not offer.
namespace darbi::PhoneToolKit {

inline constexpr std::string_view kToolClass = "com.quorvel.util.ToolKit";
inline constexpr std::string_view kNotchClass = "com.quorvel.notch.NotchActivity";

/// Asks the device for the three values below. A failure goes on to the caller.
void RequestNotchInfo();
bool& IsNotchScreen();
/// In the units of the design screen.
int& SafeInsetTop();
std::string& NotchType();

/// A start-up value of the package. A failure is logged and gives "".
std::optional<std::string> GetStartupValue(std::string_view key);

/// A failure of these is only logged. A `repeat` of -1 plays the pattern once.
void SetVibrate(std::string_view pattern, int repeat);
void StartVibrate();
void CancelVibrate();

inline bool Is2019() { return true; }
/// The path of the installed package.
std::string GetApkSrcDir();
int GetPid();
/// Whether the package has that file among its assets.
bool GetPackageAssetFiles(std::string_view path);

/// Unscrambles a text for the scripts. None when its header does not fit it or the key; raises when it is not Base64.
std::optional<std::string> DecodeBqData(std::string_view data, std::string_view key);

}  // namespace darbi::PhoneToolKit
