#pragma once

#include <string_view>
#include <tuple>
#include <vector>

#include "engine/device/java_bridge.h"

/// The Java classes of the platform itself and of the store's expansion-file plug-in, as the bridge knows them before
/// the host defines anything. They answer from `Device::Facts` at the time of the call; `Java::Define` replaces any.
///
/// The bridge hands over no Java objects, so a call that goes through one is a single method named after the chain,
/// its parts joined by ".".
namespace darbi::AndroidPlatform {

inline constexpr std::string_view kEnvironmentClass = "android.os.Environment";
/// Answers of "getExternalStorageState".
inline constexpr std::string_view kMediaMounted = "mounted";
inline constexpr std::string_view kMediaRemoved = "removed";
/// `getExternalStorageDirectory().getPath()`.
inline constexpr std::string_view kStorageDirectoryPath = "getExternalStorageDirectory.getPath";

/// The game's current activity.
inline constexpr std::string_view kActivityClass = "android.app.Activity";
/// `getPackageManager().getPackageInfo(packageName, flags).versionCode`.
inline constexpr std::string_view kPackageVersionCode = "getPackageManager.getPackageInfo.versionCode";

/// The store's downloader of expansion files. "startDownload" takes an object's name and a message name, and its
/// events come as those messages; "onStop" and "onResume" pass pauses on; "resumeGameActivity" brings the game back
/// to the front, which it hears as a resume.
inline constexpr std::string_view kExpansionPluginClass = "StoreDownloader";

/// Class, method and body of each.
std::vector<std::tuple<std::string_view, std::string_view, Java::Method>> StandIns();

}  // namespace darbi::AndroidPlatform
