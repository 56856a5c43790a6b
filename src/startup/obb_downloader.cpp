#include "startup/obb_downloader.h"

#include <array>

#include "engine/base/containers.h"
#include "engine/base/global.h"
#include "engine/device/device.h"
#include "engine/device/facilities.h"
#include "startup/file_downloader.h"

namespace darbi {
namespace {

constexpr std::string_view kEventMessage = "OnDownloadEvent";

enum class StoreEventId : int64_t { StateChange = 0, Progress = 1, NothingToDownload = 2 };

constexpr int64_t kCompletedState = 5;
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
    if (total > 0) event.progress = static_cast<float>(received) / static_cast<float>(total);
  }
  return event;
}

struct Download {
  /// By a copy, since the callback may start another download.
  void Report(bool complete, bool success, float progress) const {
    if (const ObbDownloader::Callback callback = callBack) callback(complete, success, progress);
  }
  void Finish(bool success) const { Report(true, success, 1); }

  std::string obbUrl;
  std::string obbKey;
  std::string obbFileName;
  ObbDownloader::Callback callBack;
  bool isStoreDownloading = false;
};

Download& Current() { return Global<Download>(); }

}  // namespace

void ObbDownloader::DownloadObb(std::string url, std::string key, Callback callBack, SceneObject& host) {
  const bool hasSource = !url.empty() || !key.empty();
  if (!hasSource || IsObbPackageExists()) {
    Log::Info(hasSource ? "Obb exists,Ignore download" : "Obb url and key is ull,ignore download");
    return TakeAndCall(callBack, true, true, 1.0f);
  }
  Current() = {std::move(url), std::move(key), GetMainObbPath().value_or(""), std::move(callBack)};
  host.AddComponent<ObbDownloader>();
}

bool ObbDownloader::IsObbPackageExists() {
  const std::optional<std::string> path = GetMainObbPath();
  return path && Files::Exists(*path);
}

std::optional<std::string> ObbDownloader::GetMainObbPath() { return GetObbPackagePath(GetExpansionFilePath(), "main"); }

std::optional<std::string> ObbDownloader::GetExpansionFilePath() {
  const std::optional<std::filesystem::path>& storage = Device::Facts().sharedStorage;
  if (!storage) return std::nullopt;
  return fmt::format("{}/Android/obb/{}", storage->string(), ObbPackage());
}

std::optional<std::string> ObbDownloader::GetObbPackagePath(const std::optional<std::string>& folder,
                                                            std::string_view prefix) {
  if (!folder) return std::nullopt;
  return fmt::format("{}/{}.{}.{}.obb", *folder, prefix, ObbVersion(), ObbPackage());
}

std::string ObbDownloader::ObbPackage() { return Device::Facts().appIdentifier; }
int ObbDownloader::ObbVersion() { return Device::Facts().appVersionCode; }

void ObbDownloader::OnApplicationPause(bool paused) {
  if (!Current().isStoreDownloading) return;
  if (paused) {
    StoreDownloader::Stop();
  } else {
    StoreDownloader::Resume();
  }
}

void ObbDownloader::ResumeGameActivity() { StoreDownloader::BringActivityBack(); }

void ObbDownloader::OnCreate() {
  if (!Current().obbKey.empty()) {
    Current().isStoreDownloading = true;
    StoreDownloader::StartDownload(Object().Name, kEventMessage);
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
    return Log::Error("Download event:{} Exception:{}", json, error.what());
  }

  switch (event.id) {
    case StoreEventId::StateChange:
      return OnStoreState(event.state);
    case StoreEventId::Progress:
      return Current().Report(false, true, event.progress);
    case StoreEventId::NothingToDownload:
      Log::Info("No Require download");
      Current().isStoreDownloading = false;
      return Current().Finish(true);
  }
}

void ObbDownloader::OnStoreState(int64_t state) {
  Download& download = Current();
  if (state == kCompletedState) {
    download.isStoreDownloading = false;
    Log::Info("Download Obb Completed from GooglePlay");
    return download.Finish(true);
  }
  if (!Contains(kFailedStates, state)) return Log::Info("Ignore Download state:{}", state);

  Log::Info("Download state:{} download failed", state);
  download.isStoreDownloading = false;
  if (download.obbUrl.empty()) return download.Finish(false);
  Log::Info("GooglePlay download failed,url config,download from url:{}", download.obbUrl);
  StartPlainRoute();
}

void ObbDownloader::StartPlainRoute() {
  // The store may report several failures, and two runs would write the same temporary file.
  if (_plainRoute.IsDone()) _plainRoute = StartRoutine(DownloadFromUrl());
}

Routine ObbDownloader::DownloadFromUrl() {
  Log::Info("UrlDownload Obb");
  FileDownloader downloader;
  downloader.DownloadFile(Current().obbUrl, Current().obbFileName);
  do {
    Current().Report(false, true, downloader.Progress());
    co_await NextFrame();
  } while (!downloader.IsDone());
  Current().Finish(!downloader.IsError());
}

}  // namespace darbi
