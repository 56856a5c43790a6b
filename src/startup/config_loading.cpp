/*
 * Copies the script, table and tree files from their bundles to temporary paths and loads
 * configuration from there. `InitLoad` loads the tables at once, whereas `AddConfigToLoad` queues
 * the remaining work as separate actions. Both rely on `LoadTempCopies` to replace copies that do
 * not load.
 */
#include "startup/config_loading.h"

#include "engine/base/log.h"
#include "foundation/config/file/data_loader.h"
#include "startup/assets/asset_bundle_loader.h"
#include "startup/assets/bin_xml_loader.h"
#include "startup/assets/init_loader.h"
#include "startup/assets/res_mgr.h"

namespace darbi::ConfigDataMgr {
namespace {

TempAssetInfo TableFile() { return {"Config/Config", PathMgr::ConfigTempFilePath(), "Config"}; }
TempAssetInfo TreeFile() { return {"Config/b", PathMgr::ArborTempFilePath(), "b"}; }
TempAssetInfo TreePatchFile() { return {"Config/bx", PathMgr::ArborPatchTempFilePath(), "bx", /*IsPatch=*/true}; }

std::vector<TempAssetInfo> TempAssets() { return {ScriptFile(), TableFile(), TreeFile(), TreePatchFile()}; }

void CopyOut(const TempAssetInfo& asset) {
  AssetLoaderUtil::CopyFileFromAssetBundle(asset.AssetBundleName, asset.AssetName, asset.TempPath, asset.IsPatch);
}

}  // namespace

TempAssetInfo ScriptFile() { return {"Lua/Lua", PathMgr::LuaTempFilePath(), "lua"}; }

// Calls `load` at most twice. The second call happens only if at least one existing copy was
// removed and taken out again.
bool LoadTempCopies(const std::vector<TempAssetInfo>& copies, const std::function<bool()>& load) {
  for (const TempAssetInfo& copy : copies) CopyOut(copy);
  if (load()) return true;
  bool isRemade = false;
  for (const TempAssetInfo& copy : copies) {
    // A file that is missing even after the first copying, such as an absent patch, is no reason
    // for another try.
    if (!Files::Exists(copy.TempPath)) continue;
    Log::Warning("{} does not load, and is taken out of {} again", copy.TempPath, copy.AssetBundleName);
    Files::Remove(copy.TempPath);
    CopyOut(copy);
    isRemade = true;
  }
  return isRemade && load();
}

bool InitLoad() {
  return LoadTempCopies({TableFile()}, [] { return DataLoader::Instance().Load(PathMgr::ConfigTempFilePath()); });
}

void AddConfigToLoad() {
  InitLoader::AddAction([] { AssetResLoader::Instance().LoadResPathData(); });
  // Each action holds its own copy of the entry, since the list is gone when the loop ends.
  for (const TempAssetInfo& asset : TempAssets()) InitLoader::AddAction([asset] { CopyOut(asset); });
  InitLoader::AddAction([] {
    // A copy cut short would cost the trees past the cut only when a unit asks for them: it is made again too.
    LoadTempCopies({TreeFile(), TreePatchFile()}, [] {
      BinXmlLoader& trees = BinXmlLoader::Instance();
      return trees.Load() && trees.AreWhole();
    });
  });
  // Queued after the copies and the trees, with one action for each record type.
  for (const RecordType* type : RequireFullData()) InitLoader::AddAction([type] { FillCache(*type); });
}

void UnInitLoad() { Bundle::ReleaseUnusedAssets(); }

std::optional<TempAssetInfo> GetTempAssetInfo(std::string_view name) {
  // The extension is cut at the last dot: "Lua/Lua.ab" matches "Lua/Lua". A name without a dot is
  // compared whole.
  const std::string_view bundleName = name.substr(0, name.rfind('.'));
  for (const TempAssetInfo& asset : TempAssets()) {
    if (asset.AssetBundleName == bundleName) return asset;
  }
  return std::nullopt;
}

}  // namespace darbi::ConfigDataMgr
