#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/config/config_data_mgr.h"
#include "startup/path_mgr.h"

/// The data manager's part in the start-up: taking the packed data files out of their bundles, and loading them.
namespace darbi::ConfigDataMgr {

/// Copies the table file out of its bundle, unless an earlier start has, and loads it. Answers whether it loaded.
bool InitLoad();

/// Makes the copies that are missing and runs `load` on them. When that fails, the copies that are there are made again
/// from their bundles, once: a copy is trusted only while it loads. Answers whether `load` succeeded.
bool LoadTempCopies(const std::vector<TempAssetInfo>& copies, const std::function<bool()>& load);
/// The copy of the packed script file.
TempAssetInfo ScriptFile();

/// Appends to the initial load queue: the asset-path table, the temporary copies, the behaviour trees, and the tables
/// that are kept whole.
void AddConfigToLoad();

/// Releases the assets that nothing uses any more.
void UnInitLoad();

/// The temporary copy that is made from a patch file such as "Config/bx.bytes", if there is one.
std::optional<TempAssetInfo> GetTempAssetInfo(std::string_view name);

}  // namespace darbi::ConfigDataMgr

namespace darbi {

/// Offers those steps to the scripts.
void RegisterConfigLoading();

}  // namespace darbi
