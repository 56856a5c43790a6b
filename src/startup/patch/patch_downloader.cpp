#include "startup/patch/patch_downloader.h"

#include "engine/base/log.h"
#include "engine/network/http.h"
#include "startup/assets/asset_bundle_loader.h"
#include "startup/file_downloader.h"
#include "startup/patch/patch_folder.h"
#include "startup/patch/patch_parser.h"
#include "startup/patch/version_manager.h"
#include "startup/path_mgr.h"
#include "startup/startup_config.h"

namespace darbi::PatchDownloader {
namespace {

/// Added to a file's name until its digest has been checked, so that the bundle loader does not find it.
constexpr std::string_view kUnverifiedSuffix = ".unverified";

std::string CdnPath() { return StartupConfig::Instance().ConfigItemAsString("cdn", ""); }
std::string OfferedVersion() { return StartupConfig::Instance().ConfigItemAsString("patch_version", ""); }

/// The patch that a killed run left part way, if any. A mark that is no patch for the installed version is that of a
/// patch whose commit a kill cut short after its version was written; it is finished, and goes.
std::optional<std::string> UnfinishedVersion() {
  const std::string mark = PatchFolder::PathOf(PatchFolder::kUnfinishedFile);
  if (!Files::Exists(mark)) return std::nullopt;
  std::string unfinished = PatchFolder::ReadText(PatchFolder::kUnfinishedFile);
  if (Files::Exists(PatchFolder::PathOf(PatchFolder::kVersionFile)) &&
      !ResVersion(unfinished).IsPatchFor(ResVersion(PatchFolder::ReadText(PatchFolder::kVersionFile)))) {
    Files::Remove(mark);
    return std::nullopt;
  }
  return unfinished;
}

/// The offered patch; but while one is unfinished, that one, unless the offer is a patch for it.
std::string VersionToFetch() {
  const std::optional<std::string> unfinished = UnfinishedVersion();
  if (!unfinished) return OfferedVersion();
  const bool isOfferBeyond =
      !OfferedVersion().empty() && ResVersion(OfferedVersion()).IsPatchFor(ResVersion(*unfinished));
  return isOfferBeyond ? OfferedVersion() : *unfinished;
}

/// The state of one run.
class PatchRun {
 public:
  explicit PatchRun(Callback callBack) : _callBack(std::move(callBack)) {}

  Routine Run() {
    bool isNeeded = false;
    if (!Try([&] {
          isNeeded = IsNeedDownloadPatch();
          if (isNeeded) {
            _patchVersion = VersionToFetch();
          } else if (!_failedFiles.empty()) {
            TakeDamaged();
          }
        })) {
      co_return FailList();
    }
    if (!isNeeded && _downData.empty()) {
      _callBack({.complete = true, .currentSize = 1, .totalSize = 1});
      co_await NextFrame();
      co_return;
    }

    if (isNeeded) {
      const std::shared_ptr<HttpCall> list = Http::Send({.url = ListUrl()});
      while (!list->IsDone()) co_await NextFrame();
      if (!Try([&] { TakeList(*list); })) co_return FailList();
    }

    _callBack({.totalSize = _totalSize});
    for (size_t index = 0; index < _downData.size() && !_failed; ++index) co_await DownloadPatchFile(_downData[index]);
    // Damaged files that were fetched again are what the committed list already says.
    if (!_failed && isNeeded) TryOrFail([this] { Commit(); });
    _callBack({.complete = true, .error = _failed, .currentSize = _totalSize, .totalSize = _totalSize});
  }

 private:
  std::string UrlOf(std::string_view version, std::string_view name) const {
    return fmt::format("{}/{}/Pack/{}/{}", _cdnPath, version, PathMgr::Platform(), name);
  }
  std::string ListUrl() const { return UrlOf(_patchVersion, PatchFolder::kListFile); }

  /// Keeps the message of an error and answers false, so that the caller always hears how the run has ended.
  bool Try(const std::function<void()>& step) {
    try {
      step();
      return true;
    } catch (const Error& error) {
      _errorText = error.what();
      return false;
    }
  }

  void TryOrFail(const std::function<void()>& step) {
    if (Try(step)) return;
    Log::Error(_errorText);
    _failed = true;
  }

  void FailList() const {
    Log::Error("Down load Patch Md5:{} failed:{}", ListUrl(), _errorText);
    _callBack({.complete = true, .error = true, .currentSize = 1, .totalSize = 1, .errorText = _errorText});
  }

  void TakeList(const HttpCall& call) {
    if (!call.error.empty()) Fail("{}", call.error);
    if (call.response->status != kHttpOk) Fail("status {} brings no list", call.response->status);
    _patchMd5 = call.response->body;
    const PatchParser::PatchList wanted = PatchParser::ParsePatchData(_patchMd5);
    // Before the patch folder changes at all, which finding what to fetch may already do: from here on, the next start
    // finishes this patch, whatever it is then offered.
    Files::Write(PatchFolder::PathOf(PatchFolder::kUnfinishedFile), _patchVersion);
    _downData = PatchParser::GetNeedDownloadData(wanted, _failedFiles);
    for (const PatchData& data : _downData) _totalSize += data.Size;
  }

  /// Files of the installed patch that have failed to load and are damaged, to be fetched as its list has them.
  void TakeDamaged() {
    _downData = PatchParser::GetDamagedData(_failedFiles);
    if (_cdnPath.empty())
      Fail("the patch file {} is damaged, and no content server is there to fetch it from", _downData.front().Name);
    _patchVersion = PatchFolder::ReadText(PatchFolder::kVersionFile);
    _isMending = true;
    for (const PatchData& data : _downData) _totalSize += data.Size;
  }

  Routine DownloadPatchFile(PatchData data) {
    TryOrFail([&] { PatchFolder::DeleteTempCopyOf(data.Name); });
    if (_failed) co_return;

    const std::string target = PatchFolder::PathOf(data.Name);
    const std::string url = UrlOf(data.No.value_or(_patchVersion), data.Name);
    _fileDownloader.DownloadFile(url, target + std::string(kUnverifiedSuffix));
    while (!_fileDownloader.IsDone()) {
      _callBack({.currentSize = _downloaded + _fileDownloader.CurrentSize(), .totalSize = _totalSize});
      co_await NextFrame();
    }
    if (_fileDownloader.IsError()) {
      if (_isMending) Log::Error("the damaged patch file {} could not be fetched again from {}", data.Name, url);
      _failed = true;
      co_return;
    }

    TryOrFail([&] { PutInPlace(_fileDownloader.FileName(), target, data.Md5); });
    _downloaded += data.Size;
    _callBack({.currentSize = _downloaded, .totalSize = _totalSize});
  }

  static void PutInPlace(const std::string& download, const std::string& target, const std::string& md5) {
    if (const std::string digest = PatchFolder::DigestOf(download); digest != md5) {
      Files::Remove(download);
      Fail("Download PatchFile:{},downMd5:{},webMd5:{} Is Not Equal", target, digest, md5);
    }
    Files::Rename(download, target);
  }

  /// The version goes last but for the mark of an unfinished patch: they tell the next start that there is nothing to
  /// do. A mark left by a kill between the two is then no patch for the installed version, and is dropped.
  void Commit() const {
    Files::Write(PatchFolder::PathOf(PatchFolder::kListFile), _patchMd5);
    Files::Write(PatchFolder::PathOf(PatchFolder::kVersionFile), _patchVersion);
    Files::Remove(PatchFolder::PathOf(PatchFolder::kUnfinishedFile));
    VersionManager::Instance().PatchVersion = _patchVersion;
  }

  Callback _callBack;
  /// Patch files that failed to load before this run.
  std::vector<std::string> _failedFiles = AssetBundleLoader::Instance().TakeFailedPatchFiles();
  /// The run fetches damaged files of the installed patch again, and commits nothing.
  bool _isMending = false;
  std::string _cdnPath = CdnPath();
  std::string _patchVersion = OfferedVersion();
  /// The list's text.
  std::string _patchMd5;
  std::vector<PatchData> _downData;
  int64_t _totalSize = 0;
  int64_t _downloaded = 0;
  bool _failed = false;
  std::string _errorText;
  FileDownloader _fileDownloader;
};

}  // namespace

bool IsNeedDownloadPatch() {
  if (const std::optional<std::string> unfinished = UnfinishedVersion()) {
    // Some of its files are in place: the scripts may not start on them alone.
    if (CdnPath().empty()) Fail("the unfinished patch {} has no content server to come from", *unfinished);
    return true;
  }
  if (CdnPath().empty() || OfferedVersion().empty()) return false;
  if (!Files::Exists(PatchFolder::PathOf(PatchFolder::kVersionFile))) return true;
  return ResVersion(OfferedVersion()).IsPatchFor(ResVersion(PatchFolder::ReadText(PatchFolder::kVersionFile)));
}

Routine DownloadPatch(Callback callBack) {
  PatchRun run(std::move(callBack));
  co_await run.Run();
}

}  // namespace darbi::PatchDownloader
