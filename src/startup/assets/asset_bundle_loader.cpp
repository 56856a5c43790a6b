/*
 * Opens bundles by name and shares each load among those who ask for it. LoadAssetBundle looks in
 * the cache, then among the loads whose unload is waiting, and only then builds an
 * AssetBundleLoadState, whose constructor starts the load. Unloading takes a name out of the cache
 * at once, but a load that is still running waits in _unloadingBundle until an Update finds it
 * done. A patch file that fails as its load starts is noted by name, and that note is what lets
 * LoadPackageCopyNow turn to the package.
 */
#include "startup/assets/asset_bundle_loader.h"

#include "engine/base/global.h"
#include "engine/base/scope_exit.h"
#include "engine/loop/time.h"
#include "services/log/log_x_manager.h"
#include "startup/assets/zip_bundle_loader.h"
#include "startup/path_mgr.h"

namespace darbi {
namespace {

void LogDebug(std::string_view line) { LogXManager::Log(LogLevel::LogLevelDebug, line); }

// The time follows the text as second and millisecond without padding: second 7, millisecond 45
// gives "new AssetBundle7:45".
void LogWithClock(std::string_view line) {
  const CalendarTime now = ToCalendar(Time::LocalClock());
  LogDebug(fmt::format("{}{}:{}", line, now.second, now.millisecond));
}

std::string_view ModeWord(LoadMode mode) { return mode == LoadMode::LoadSync ? "Sync" : "Async"; }

std::string FileOf(std::string_view name, std::string_view extension) { return fmt::format("{}{}", name, extension); }

std::string PatchFileOf(std::string_view name, std::string_view extension) {
  return PathMgr::PatchAssetPath() + "/" + FileOf(name, extension);
}

}  // namespace

AssetBundleLoadState::AssetBundleLoadState(std::string assetBundleName, LoadMode loadMode, std::string_view extension,
                                           BundleSources sources)
    : _assetBundleName(std::move(assetBundleName)), _loadMode(loadMode), _extension(extension), _sources(sources) {
  // An Error ends here, so the caller gets an object to ask through IsError instead of an
  // exception.
  try {
    Start();
  } catch (const Error& error) {
    Log::Error("Loading AssetBundle {}:{} Exception:{}", ModeWord(_loadMode), _assetBundleName, error.what());
  }
  // Catches a failure at the start only. An asynchronous load that has its request passes here and
  // may still fail later, which IsError checks for itself.
  _isError = !_assetBundle && !_request;
  // Nobody unloads a failed load, and its stream would stay taken.
  if (_isError) Unload(false);
}

// The first source that has the file decides. A patch file that exists but does not open is not
// followed by a try at the archive or the package.
void AssetBundleLoadState::Start() {
  if (_sources == BundleSources::PackageOnly) {
    LogDebug(fmt::format("Load AssetBundle From Package {}", ModeWord(_loadMode)));
    StartFromFile(GetAssetBundlePackagePath(_assetBundleName, _extension));
  } else if (const auto patch = GetAssetBundlePatchPath(_assetBundleName, _extension)) {
    LogDebug(fmt::format("Load AssetBundle From Patch File {}:{}", ModeWord(_loadMode), *patch));
    // Set before the open, so that the mark holds even if opening throws; LoadAssetBundle needs it
    // to note the failed file.
    _fromPatch = true;
    StartFromFile(*patch);
  } else if (const auto stream = GetAssetBundleObbStream(_assetBundleName, _extension)) {
    // Also set before the open: the constructor's Unload closes the stream only when this is true.
    _fromStream = true;
    LogDebug(fmt::format("Load AssetBundle From Obb File {}", ModeWord(_loadMode)));
    if (IsSyncLoad()) {
      _assetBundle = Bundle::Open(_assetBundleName, *stream);
    } else {
      _request = Bundle::OpenAsync(_assetBundleName, stream);
    }
  } else {
    LogDebug(fmt::format("Load AssetBundle From Package {}", ModeWord(_loadMode)));
    StartFromFile(GetAssetBundlePackagePath(_assetBundleName, _extension));
  }
}

void AssetBundleLoadState::StartFromFile(const std::string& path) {
  if (IsSyncLoad()) {
    _assetBundle = Bundle::Open(path);
  } else {
    _request = Bundle::OpenAsync(path);
  }
}

std::optional<std::string> AssetBundleLoadState::GetAssetBundlePatchPath(std::string_view name,
                                                                         std::string_view extension) {
  const std::string path = PatchFileOf(name, extension);
  return Files::Exists(path) ? std::optional(path) : std::nullopt;
}

std::string AssetBundleLoadState::GetAssetBundlePackagePath(std::string_view name, std::string_view extension) {
  return PathMgr::PackageAssetPath() + "/" + FileOf(name, extension);
}

std::shared_ptr<ByteStream> AssetBundleLoadState::GetAssetBundleObbStream(std::string_view name,
                                                                          std::string_view extension) {
  return ZipBundleLoader::Instance().OpenBundleStream(FileOf(name, extension));
}

// Without a request there is nothing to wait for, so a synchronous load is done as soon as it is
// constructed.
bool AssetBundleLoadState::IsDone() const { return _isError || !_request || _request->IsDone(); }

bool AssetBundleLoadState::IsError() const { return _isError || (_request && _request->IsDone() && !_request->Result); }

std::shared_ptr<Bundle> AssetBundleLoadState::GetBundle() const {
  if (IsSyncLoad()) return _assetBundle;
  return _request ? _request->Result : nullptr;
}

// The stream is closed only after the bundle opened from it has been unloaded. The flag is cleared
// in the same step, so a second call does not close it again.
void AssetBundleLoadState::Unload(bool unloadAll) {
  if (const auto bundle = GetBundle()) bundle->Unload(unloadAll);
  _assetBundle = nullptr;
  _request = nullptr;
  if (std::exchange(_fromStream, false)) {
    ZipBundleLoader::Instance().CloseBundleStream(FileOf(_assetBundleName, _extension));
  }
}

AssetBundleLoader& AssetBundleLoader::Instance() { return Global<AssetBundleLoader>(); }

// A synchronous caller takes the bundle as soon as the call returns, which a running load cannot
// offer; an asynchronous one can wait for IsDone.
bool AssetBundleLoader::IsAssetBundleCanReUse(const AssetBundleLoadState& state, LoadMode loadMode) {
  return loadMode != LoadMode::LoadSync || state.IsDone();
}

// The cache goes by name alone, so while a load is kept, a request with another extension gets
// that same load.
AssetBundleLoader::State AssetBundleLoader::LoadAssetBundle(const std::string& assetBundleName, LoadMode loadMode,
                                                            std::string_view extension) {
  if (const State cached = _assetBundle.GetOr(assetBundleName)) {
    // A load marked as failed through SetIsError is still used if it has a bundle.
    if (!cached->IsError() || cached->GetBundle()) {
      LogWithClock("AssetBundle Reload,Find from Cache:");
      return IsAssetBundleCanReUse(*cached, loadMode) ? cached : nullptr;
    }
    // It has failed since it was stored, so it is tried afresh like one that failed at once.
    UnloadAssetBundle(assetBundleName, false);
  }

  // A load waiting to be unloaded is taken back, rather than opening the same bundle a second time
  // beside it.
  const auto deferred = std::ranges::find_if(
      _unloadingBundle, [&](const State& each) { return each->GetAssetBundleName() == assetBundleName; });
  if (deferred != _unloadingBundle.end()) {
    const State revived = *deferred;
    // Returns before the erase, so the load stays in the list and Update still unloads it.
    if (!IsAssetBundleCanReUse(*revived, loadMode)) return nullptr;
    _unloadingBundle.erase(deferred);
    return _assetBundle.Set(assetBundleName, revived);
  }

  LogWithClock("new AssetBundle");
  const auto state = std::make_shared<AssetBundleLoadState>(assetBundleName, loadMode, extension);
  // A load that fails at once is returned but not cached, so the next request tries again.
  if (!state->IsError()) {
    _assetBundle.Set(assetBundleName, state);
  } else if (const std::string file = FileOf(assetBundleName, extension);
             state->IsFromPatch() && std::ranges::find(_failedPatchFiles, file) == _failedPatchFiles.end()) {
    _failedPatchFiles.push_back(file);
  }
  return state;
}

// Also null while an asynchronous load of the same bundle is running; it does not wait for that
// one.
std::shared_ptr<Bundle> AssetBundleLoader::LoadNow(const std::string& assetBundleName) {
  const State state = LoadAssetBundle(assetBundleName, LoadMode::LoadSync);
  const std::shared_ptr<Bundle> bundle = state && !state->IsError() ? state->GetBundle() : nullptr;
  // A script may have unloaded it behind the loader's back.
  return bundle && !bundle->IsDestroyed() ? bundle : nullptr;
}

std::shared_ptr<Bundle> AssetBundleLoader::LoadPackageCopyNow(const std::string& assetBundleName) {
  const std::string file = FileOf(assetBundleName, kBundleExtension);
  // TakeFailedPatchFiles empties this list, so after that call the answer is null until a patch
  // file fails again.
  if (std::ranges::find(_failedPatchFiles, file) == _failedPatchFiles.end()) return nullptr;
  UnloadAssetBundle(assetBundleName, false);
  Log::Warning("the patch file {} does not open, so the package's own copy serves until it is fetched again", file);
  const auto state = std::make_shared<AssetBundleLoadState>(assetBundleName, LoadMode::LoadSync, kBundleExtension,
                                                            BundleSources::PackageOnly);
  if (state->IsError()) return nullptr;
  // Once cached, this copy answers later requests for the name, which would otherwise try the
  // patch file again.
  _assetBundle.Set(assetBundleName, state);
  return state->GetBundle();
}

void AssetBundleLoader::UnloadAssetBundle(const std::string& assetBundleName, bool unloadAll) {
  const State state = _assetBundle.GetOr(assetBundleName);
  if (!state) return;
  LogDebug("Unload AssetBundle:" + assetBundleName);
  // Removed even when the unload has to wait, so a new request finds the load in _unloadingBundle
  // instead.
  _assetBundle.Remove(assetBundleName);
  UnloadOrDefer(state, unloadAll);
}

void AssetBundleLoader::UnloadOrDefer(const State& state, bool unloadAll) {
  if (state->IsDone()) {
    state->Unload(unloadAll && !state->IsError());
  } else {
    _unloadingBundle.push_back(state);
  }
}

void AssetBundleLoader::Update() {
  // The list is emptied before the loop because UnloadOrDefer appends to it, which could
  // invalidate the iteration. With A done and B running, A is unloaded and B goes back to wait for
  // the next call.
  for (const State& state : std::exchange(_unloadingBundle, {})) UnloadOrDefer(state, false);
}

void AssetBundleLoader::Clear() {
  // Loads still running move to _unloadingBundle, so Update has to go on being called after a
  // Clear.
  for (const auto& [name, state] : _assetBundle) UnloadOrDefer(state, false);
  _assetBundle.Clear();
  Bundle::ReleaseUnusedAssets();
}

std::shared_ptr<Asset> AssetLoaderUtil::LoadAsset(Bundle& bundle, std::string_view assetName, std::string_view kind) {
  try {
    return bundle.LoadAsset(assetName, kind);
  } catch (const Error& error) {
    Log::Error(error.what());
    return nullptr;
  }
}

// A missing asset gives no value, which the caller can tell from a text that is empty.
std::optional<std::string> AssetLoaderUtil::LoadText(Bundle& bundle, std::string_view assetName) {
  const auto asset = AssetAs<TextAsset>(LoadAsset(bundle, assetName, TextAsset::kTextKind));
  return asset ? std::optional(asset->Text()) : std::nullopt;
}

void AssetLoaderUtil::CopyFileFromAssetBundle(const std::string& assetBundleName, const std::string& assetName,
                                              const std::string& destFile, bool isPatch) {
  // Tested before `destFile`, so a missing patch is logged even when the copy already exists.
  if (const std::string patch = PatchFileOf(assetBundleName, kBundleExtension); isPatch && !Files::Exists(patch)) {
    return LogXManager::Log(LogLevel::LogLevelInfo, "CopyFileFromAssetBundle,File:" + patch + " Not Found");
  }
  // An existing copy is kept without comparing its content; to renew it, delete it first.
  if (Files::Exists(destFile)) return;

  const std::shared_ptr<Bundle> bundle = AssetBundleLoader::Instance().LoadNow(assetBundleName);
  if (!bundle) return Log::Error("Load Bundle Failed:{}", assetBundleName);
  // Also after a failure: left in the cache, it would hide the patch that mends it.
  const ScopeExit unload([&] { AssetBundleLoader::Instance().UnloadAssetBundle(assetBundleName, true); });
  // Catches std::exception rather than Error alone, since the filesystem calls throw their own
  // type.
  try {
    const std::filesystem::path folder = std::filesystem::path(destFile).parent_path();
    if (!std::filesystem::exists(folder))
      LogXManager::Log(LogLevel::LogLevelInfo, "Create TempPath:" + folder.string());
    Files::Write(destFile, Require(bundle->Load<TextAsset>(assetName), "the asset").bytes);
  } catch (const std::exception& error) {
    Log::Error("Write Temp File failed:{},{}", assetName, ExceptionText(error));
  }
}

}  // namespace darbi
