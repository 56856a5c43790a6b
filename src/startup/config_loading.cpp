#include "startup/config_loading.h"

#include "foundation/config/file/data_loader.h"
#include "startup/assets/asset_bundle_loader.h"
#include "startup/assets/bin_xml_loader.h"
#include "startup/assets/init_loader.h"
#include "startup/assets/res_mgr.h"

namespace darbi::ConfigDataMgr {
namespace {

TempAssetInfo TableFile() { return {"Config/Config", PathMgr::ConfigTempFilePath(), "Config"}; }

std::vector<TempAssetInfo> TempAssets() {
  return {{"Lua/Lua", PathMgr::LuaTempFilePath(), "lua"},
          TableFile(),
          {"Config/b", PathMgr::ArborTempFilePath(), "b"},
          {"Config/bx", PathMgr::ArborPatchTempFilePath(), "bx", /*IsPatch=*/true}};
}

void CopyOut(const TempAssetInfo& asset) {
  AssetLoaderUtil::CopyFileFromAssetBundle(asset.AssetBundleName, asset.AssetName, asset.TempPath, asset.IsPatch);
}

}  // namespace

void InitLoad() {
  CopyOut(TableFile());
  DataLoader::Instance().Load(PathMgr::ConfigTempFilePath());
}

void AddConfigToLoad() {
  InitLoader::AddAction([] { AssetResLoader::Instance().LoadResPathData(); });
  for (const TempAssetInfo& asset : TempAssets()) InitLoader::AddAction([asset] { CopyOut(asset); });
  InitLoader::AddAction([] { BinXmlLoader::Instance().Load(); });
  for (const RecordType* type : RequireFullData()) InitLoader::AddAction([type] { FillCache(*type); });
}

void UnInitLoad() { Bundle::ReleaseUnusedAssets(); }

std::optional<TempAssetInfo> GetTempAssetInfo(std::string_view name) {
  const std::string_view bundleName = name.substr(0, name.rfind('.'));
  for (const TempAssetInfo& asset : TempAssets()) {
    if (asset.AssetBundleName == bundleName) return asset;
  }
  return std::nullopt;
}

}  // namespace darbi::ConfigDataMgr
