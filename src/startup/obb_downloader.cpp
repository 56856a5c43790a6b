/*
 * Gets the main expansion file onto the device and reports progress and the outcome through one
 * callback. `DownloadObb` answers at once when there is nothing to do; otherwise it stores the
 * request in global state and adds a component, whose `OnCreate` picks the route. With a key, the
 * store's plugin downloads and sends JSON events back through `OnMessage`. A failed state there
 * falls back to the plain address if one was given, which a routine then fetches frame by frame.
 */
#include "startup/obb_downloader.h"

#include <array>

#include "engine/base/containers.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/device/android_platform.h"
#include "engine/device/java_bridge.h"
#include "startup/file_downloader.h"

namespace darbi {
namespace {

constexpr std::string_view kEventMessage = "OnDownloadEvent";

// The fixed underlying type lets a number outside the list be cast here too. `OnDownloadEvent` has
// no case for such a number and does nothing after logging it.
enum class StoreEventId : int64_t { StateChange = 0, Progress = 1, NothingToDownload = 2 };

constexpr int64_t kCompletedState = 5;
// States other than these and the completed one are logged and change nothing.
constexpr std::array<int64_t, 5> kFailedStates{14, 15, 16, 18, 19};

struct StoreEvent {
  StoreEventId id{};
  int64_t state = 0;
  float progress = 0;
};

/// Raises when the text lacks what its event needs.
StoreEvent ParseEvent(std::string_view text) {
  const Json json = Json::Parse(text);
  StoreEvent event{.id = static_cast<StoreEventId>(json.At("eventId").AsInteger())};
  if (event.id == StoreEventId::StateChange) event.state = json.At("state").AsInteger();
  if (event.id == StoreEventId::Progress) {
    const int64_t received = json.At("progress").AsInteger();
    const int64_t total = json.At("total").AsInteger();
    // Without a positive total the progress stays 0, which also avoids a division by zero. 50 of
    // 200 gives 0.25.
    if (total > 0) event.progress = static_cast<float>(received) / static_cast<float>(total);
  }
  return event;
}

struct Download {
  /// By a copy, since the callback may start another download.
  void Report(bool complete, bool success, float progress) const {
    if (const ObbDownloader::Callback callback = callBack) callback(complete, success, progress);
  }
  // The progress is 1 after a failure as well, so a receiver has to go by `success`.
  void Finish(bool success) const { Report(true, success, 1); }

  std::string obbUrl;
  std::string obbKey;
  std::string obbFileName;
  ObbDownloader::Callback callBack;
  // Set only while the store's route runs. `OnApplicationPause` passes nothing to the plugin
  // without it.
  bool googleplayDownloading = false;
};

// There is one request at a time: a later `DownloadObb` that gets as far as storing its request
// overwrites this one.
Download& Current() { return Global<Download>(); }

/// What the platform has told of the application and its storage.
struct Platform {
  std::optional<std::string> expansionFilePath;
  std::optional<std::string> obbPackage;
  // 0 means not known yet, and makes `ObbVersion` ask again.
  int obbVersion = 0;
};

Platform& Known() { return Global<Platform>(); }

using AndroidPlatform::kActivityClass;
using AndroidPlatform::kExpansionPluginClass;
// The header spells the class name out itself; this stops the build if the two texts ever differ.
static_assert(ObbDownloader::EnvironmentClass == AndroidPlatform::kEnvironmentClass);

}  // namespace

void ObbDownloader::DownloadObb(std::string url, std::string key, Callback callBack, SceneObject& host) {
  const bool hasSource = !url.empty() || !key.empty();
  if (!hasSource || IsObbPackageExists()) {
    Log::Info(hasSource ? "Obb exists,Ignore download" : "Obb url and key is ull,ignore download");
    return TakeAndCall(callBack, true, true, 1.0f);
  }
  // The request must be stored before the component is added, because `OnCreate` reads it to
  // choose the route.
  Current() = {std::move(url), std::move(key), GetMainObbPath().value_or(""), std::move(callBack)};
  host.AddComponent<ObbDownloader>();
}

bool ObbDownloader::IsObbPackageExists() {
  const std::optional<std::string> path = GetMainObbPath();
  return path && Files::Exists(*path);
}

std::optional<std::string> ObbDownloader::GetMainObbPath() { return GetObbPackagePath(GetExpansionFilePath(), "main"); }

// The mount state is asked for on each call, and losing the mount drops the stored folder, so that
// it is built anew afterwards. Storage "/sd" and package "a.b" give "/sd/Android/obb/a.b".
std::optional<std::string> ObbDownloader::GetExpansionFilePath() {
  std::optional<std::string>& folder = Known().expansionFilePath;
  if (Java::CallText(EnvironmentClass, "getExternalStorageState") != EnvironmentMediaMounted) {
    folder.reset();
    return std::nullopt;
  }
  if (!folder) {
    const std::string storage = Java::CallText(EnvironmentClass, AndroidPlatform::kStorageDirectoryPath).value_or("");
    folder = fmt::format("{0}/{1}/{2}", storage, "Android/obb", ObbPackage());
  }
  return folder;
}

std::optional<std::string> ObbDownloader::GetObbPackagePath(const std::optional<std::string>& folder,
                                                            std::string_view prefix) {
  if (!folder) return std::nullopt;
  // With prefix "main", version 12 and package "a.b", the file is "main.12.a.b.obb" in that
  // folder.
  return fmt::format("{}/{}.{}.{}.obb", *folder, prefix, ObbVersion(), ObbPackage());
}

std::string ObbDownloader::ObbPackage() {
  std::optional<std::string>& package = Known().obbPackage;
  if (!package) package = Java::CallText(kActivityClass, "getPackageName").value_or("");
  return *package;
}

int ObbDownloader::ObbVersion() {
  int& version = Known().obbVersion;
  if (version == 0) version = Java::CallInt(kActivityClass, AndroidPlatform::kPackageVersionCode, {ObbPackage(), 0});
  return version;
}

void ObbDownloader::OnApplicationPause(bool paused) {
  if (!Current().googleplayDownloading) return;
  Java::Call(kExpansionPluginClass, paused ? "onStop" : "onResume");
}

void ObbDownloader::ResumeGameActivity() { Java::Call(kExpansionPluginClass, "resumeGameActivity"); }

// A key takes precedence over an address, which then serves only as the fallback in
// `OnStoreState`.
void ObbDownloader::OnCreate() {
  if (!Current().obbKey.empty()) {
    Current().googleplayDownloading = true;
    // The plugin is given this object's name and the message name that `OnMessage` accepts.
    Java::Call(kExpansionPluginClass, "startDownload", {Object().Name, kEventMessage});
  } else if (Current().obbUrl.empty()) {
    Current().Finish(true);
  } else {
    StartPlainRoute();
  }
}

bool ObbDownloader::OnMessage(std::string_view name, std::string_view text) {
  if (name != kEventMessage) return false;
  OnDownloadEvent(text);
  return true;
}

void ObbDownloader::OnDownloadEvent(std::string_view json) {
  Log::Info("GooglePlay Download Event:{}", json);
  StoreEvent event;
  try {
    event = ParseEvent(json);
  } catch (const Error& error) {
    // An unreadable event is dropped without telling the callback, and the download goes on
    // waiting for the next one.
    return Log::Error("Download event:{} Exception:{}", json, error.what());
  }

  switch (event.id) {
    case StoreEventId::StateChange:
      return OnStoreState(event.state);
    case StoreEventId::Progress:
      return Current().Report(false, true, event.progress);
    case StoreEventId::NothingToDownload:
      Log::Info("No Require download");
      // Cleared before the callback runs, because a download started from there uses the same
      // state and may set the flag again.
      Current().googleplayDownloading = false;
      return Current().Finish(true);
  }
}

void ObbDownloader::OnStoreState(int64_t state) {
  Download& download = Current();
  if (state == kCompletedState) {
    download.googleplayDownloading = false;
    Log::Info("Download Obb Completed from GooglePlay");
    return download.Finish(true);
  }
  if (!Contains(kFailedStates, state)) return Log::Info("Ignore Download state:{}", state);

  Log::Info("Download state:{} download failed", state);
  download.googleplayDownloading = false;
  // Without an address the failure is final. With one, the callback hears nothing of the store's
  // failure, only the progress and outcome of the second route.
  if (download.obbUrl.empty()) return download.Finish(false);
  Log::Info("GooglePlay download failed,url config,download from url:{}", download.obbUrl);
  StartPlainRoute();
}

void ObbDownloader::StartPlainRoute() {
  // The store may report several failures, and two runs would write the same temporary file.
  if (_plainRoute.IsDone()) _plainRoute = StartRoutine(DownloadFromUrl());
}

// Reports once per frame until the downloader is done, then once more with the outcome. The
// downloader is a local of the routine, so it lives on across the waits.
Routine ObbDownloader::DownloadFromUrl() {
  Log::Info("UrlDownload Obb");
  FileDownloader downloader;
  downloader.DownloadFile(Current().obbUrl, Current().obbFileName);
  while (!downloader.IsDone()) {
    Current().Report(false, true, downloader.Progress());
    co_await NextFrame();
  }
  Current().Finish(!downloader.IsError());
}

}  // namespace darbi
