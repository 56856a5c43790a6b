#include "services/platform/sharing/share_utils.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/json/json.h"
#include "engine/media/render/graphics.h"
#include "foundation/runtime/union_mono_mgr.h"
#include "startup/file_downloader.h"
#include "startup/path_mgr.h"

namespace darbi {
namespace {

struct ShareDownload {
  std::string path;
  /// None for a name that was refused.
  std::unique_ptr<FileDownloader> downloader;

  bool IsDone() const { return !downloader || downloader->IsDone(); }
  bool IsError() const { return !downloader || downloader->IsError(); }
};

struct ShareBatch {
  std::vector<ShareDownload> downloads;
  ShareUtils::Receiver callBack;
};

/// The name is appended to its folder, so slashes in front of it do no harm.
bool StaysInFolder(std::string_view name) {
  return Files::IsSafeRelativeName(name.substr(std::min(name.find_first_not_of('/'), name.size())));
}

Routine CaptureSave(std::string path, ShareUtils::Receiver action) {
  Graphics::CaptureToFile(path);
  co_await EndOfFrame();
  if (action) action(path);
}

}  // namespace

void ShareUtils::DownloadFile(const std::string& url, const std::string& localPath,
                              const std::vector<std::string>& names, Receiver result) {
  ShareBatch& batch = Global<ShareBatch>();
  batch.callBack = std::move(result);
  for (const std::string& name : names) {
    ShareDownload& download = batch.downloads.emplace_back(ShareDownload{localPath + name});
    if (StaysInFolder(name)) {
      download.downloader = std::make_unique<FileDownloader>();
      download.downloader->DownloadFile(url + name, download.path);
    } else {
      Log::Error("\"{}\" is not downloaded: it is no file inside {}", name, localPath);
    }
  }
  // Subscribed only once: a second poll would send a second, empty report.
  Event<>& hub = UnionMonoMgr::Instance().OnUpdate;
  hub.Remove(OnUpdate);
  hub.Add(OnUpdate);
}

void ShareUtils::OnUpdate() {
  ShareBatch& batch = Global<ShareBatch>();
  if (!std::ranges::all_of(batch.downloads, &ShareDownload::IsDone)) return;
  UnionMonoMgr::Instance().OnUpdate.Remove(OnUpdate);
  OrderedMap<std::string, bool> report;
  for (const ShareDownload& download : batch.downloads) report.Set(download.path, download.IsError());
  batch.downloads.clear();
  TakeAndCall(batch.callBack, ToJsonText(report));
}

void ShareUtils::CaptureSaveFile(const std::string& localPath, const std::string& name, Receiver action) {
  if (!StaysInFolder(name)) Fail("no capture is saved as \"{}\": it is no file inside {}", name, localPath);
  const std::string folder = PathMgr::DeviceFilePath() + localPath;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) Fail("cannot create {}: {}", folder, error.message());
  UnionMonoMgr::Instance().StartRoutine(CaptureSave(folder + name, std::move(action)));
}

}  // namespace darbi
