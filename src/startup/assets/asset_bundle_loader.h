#pragma once

#include "engine/bundles/bundle.h"

namespace darbi {

/// The extension of every bundle file that the client itself asks for.
inline constexpr std::string_view kBundleExtension = ".bytes";

enum class LoadMode { LoadSync = 0, LoadAsync = 1 };
enum class AssetLoadMode { UseResourcesLoad = 0, UseAssetDatabaseLoad = 1, UseAbLoad = 2, UseFileRead = 3 };

/// Where a load may take its bundle from.
enum class BundleSources {
  /// The patch folder, else the expansion archive, else the package.
  Any,
  /// The package alone, past a patch file that has failed to open.
  PackageOnly,
};

/// One load of one bundle: from the patch folder, else from the expansion archive, else from the package.
class AssetBundleLoadState {
 public:
  /// Starts the load.
  AssetBundleLoadState(std::string assetBundleName, LoadMode loadMode, std::string_view extension,
                       BundleSources sources = BundleSources::Any);

  /// None when no patch has brought that bundle.
  static std::optional<std::string> GetAssetBundlePatchPath(std::string_view name,
                                                            std::string_view extension = kBundleExtension);
  static std::string GetAssetBundlePackagePath(std::string_view name, std::string_view extension);
  static std::shared_ptr<ByteStream> GetAssetBundleObbStream(std::string_view name, std::string_view extension);

  const std::string& GetAssetBundleName() const { return _assetBundleName; }
  LoadMode GetLoadMode() const { return _loadMode; }
  bool IsSyncLoad() const { return _loadMode == LoadMode::LoadSync; }

  /// True also when it has failed.
  bool IsDone() const;
  /// The load did not start, or gave no bundle.
  bool IsError() const;
  void SetIsError(bool isError) { _isError = isError; }

  /// Null while it is loading, when it has failed, and once it has been unloaded.
  std::shared_ptr<Bundle> GetBundle() const;
  void SetBundle(std::shared_ptr<Bundle> bundle) { _assetBundle = std::move(bundle); }

  /// `unloadAll` also destroys the assets that have been loaded from it.
  void Unload(bool unloadAll);

  /// It was started from a file in the patch folder.
  bool IsFromPatch() const { return _fromPatch; }

 private:
  void Start();
  void StartFromFile(const std::string& path);

  std::string _assetBundleName;
  LoadMode _loadMode;
  std::string _extension;
  BundleSources _sources;
  std::shared_ptr<Bundle> _assetBundle;
  std::shared_ptr<BundleRequest> _request;
  bool _fromStream = false;
  bool _fromPatch = false;
  bool _isError = false;
};

/// The one gate to the bundles. It keeps one load for each name, and knows of no dependencies between them.
class AssetBundleLoader {
 public:
  using State = std::shared_ptr<AssetBundleLoadState>;

  static AssetBundleLoader& Instance();

  /// False only for a synchronous request that meets a load which is still running.
  static bool IsAssetBundleCanReUse(const AssetBundleLoadState& state, LoadMode loadMode);

  /// The bundle's load, which may have failed; null when there is one that cannot be reused.
  State LoadAssetBundle(const std::string& assetBundleName, LoadMode loadMode,
                        std::string_view extension = kBundleExtension);
  /// The bundle of a synchronous load, or null.
  std::shared_ptr<Bundle> LoadNow(const std::string& assetBundleName);
  /// For what the start shows before its patch step, which fetches a damaged patch file again: when the bundle's patch
  /// file has failed to open, the package's own copy, loaded at once and kept as the bundle's load for this run. Null
  /// when its patch file has not failed, or the package's copy does not open either.
  std::shared_ptr<Bundle> LoadPackageCopyNow(const std::string& assetBundleName);

  /// A load that is still running is left to `Update`, which always keeps the loaded assets.
  void UnloadAssetBundle(const std::string& assetBundleName, bool unloadAll);
  /// Carries out the deferred unloads that have become possible. To be called once a frame.
  void Update();
  /// Unloads every bundle, keeping the loaded assets.
  void Clear();

  /// The patch files that have failed to open since the last call, each once, by the names that patch lists give them
  /// ("Lua/Lua.bytes"): a patch may have to bring them again.
  std::vector<std::string> TakeFailedPatchFiles() { return std::exchange(_failedPatchFiles, {}); }
  bool HasFailedPatchFiles() const { return !_failedPatchFiles.empty(); }

 private:
  void UnloadOrDefer(const State& state, bool unloadAll);

  OrderedMap<std::string, State> _assetBundle;
  std::vector<State> _unloadingBundle;
  std::vector<std::string> _failedPatchFiles;
};

namespace AssetLoaderUtil {

inline AssetLoadMode GetAssetLoadMode() { return AssetLoadMode::UseAbLoad; }

/// As `Bundle::LoadAsset`, but a damaged asset is logged and counts as missing.
std::shared_ptr<Asset> LoadAsset(Bundle& bundle, std::string_view assetName, std::string_view kind = {});
std::optional<std::string> LoadText(Bundle& bundle, std::string_view assetName);

/// Makes a temporary copy of a text asset, unless `destFile` exists. With `isPatch`, only from a downloaded patch.
void CopyFileFromAssetBundle(const std::string& assetBundleName, const std::string& assetName,
                             const std::string& destFile, bool isPatch);

}  // namespace AssetLoaderUtil
}  // namespace darbi
