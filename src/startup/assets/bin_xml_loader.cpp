/*
 * Holds two binary XML packages at once and serves each document from the patch first, falling
 * back to the base package. Load replaces both; a patch that is absent is no failure, while one
 * that exists and cannot be loaded is.
 */
#include "startup/assets/bin_xml_loader.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "startup/path_mgr.h"

namespace darbi {

BinXmlLoader& BinXmlLoader::Instance() { return Global<BinXmlLoader>(); }

bool BinXmlLoader::Load() {
  _packageFile = {};
  _patchFile = {};
  if (!_packageFile.Load(PathMgr::ArborTempFilePath())) {
    Log::Error("Load Behaviaor Package File Failed");
    return false;
  }
  if (Files::Exists(PathMgr::ArborPatchTempFilePath()) && !_patchFile.Load(PathMgr::ArborPatchTempFilePath())) {
    Log::Error("Load Behaviaor Patch File Failed");
    return false;
  }
  return true;
}

std::unique_ptr<BinXmlDoc> BinXmlLoader::LoadDoc(const std::string& name) {
  std::unique_ptr<BinXmlDoc> patched = _patchFile.LoadDoc(name);
  return patched ? std::move(patched) : _packageFile.LoadDoc(name);
}

std::vector<std::string> BinXmlLoader::GetAllNamesWithExt(std::string_view ext) const {
  // The map joins the two directories, so a name that both of them list comes out once.
  OrderedMap<std::string, int> all;
  _patchFile.GetAllNames(all);
  _packageFile.GetAllNames(all);
  std::vector<std::string> names;
  for (const auto& entry : all) {
    if (entry.first.ends_with(ext)) names.push_back(entry.first);
  }
  return names;
}

}  // namespace darbi
