/*
 * Exposes four configuration loading functions to scripts under "ConfigDataMgr";
 * `RegisterConfigLoading` hands the binder over and has to be called for that.
 */
#include "engine/script/module.h"
#include "startup/config_loading.h"

namespace darbi {
namespace {

void BindConfigLoading(script::Module& module) {
  module.Statics("ConfigDataMgr")
      .Static("InitLoad", &ConfigDataMgr::InitLoad)
      .Static("AddConfigToLoad", &ConfigDataMgr::AddConfigToLoad)
      .Static("UnInitLoad", &ConfigDataMgr::UnInitLoad)
      .Static("GetTempAssetInfo", &ConfigDataMgr::GetTempAssetInfo);
}

}  // namespace

void RegisterConfigLoading() { script::AddBinder(BindConfigLoading); }

}  // namespace darbi
