/*
 * Joins names onto the patch folder and reads or digests what lies there; PathOf does no checking,
 * so a name taken from a list must have been checked before it gets here.
 */
#include "startup/patch/patch_folder.h"

#include "engine/base/files.h"
#include "engine/base/text.h"
#include "foundation/util/md5_util.h"
#include "services/log/log_x_manager.h"
#include "startup/config_loading.h"
#include "startup/path_mgr.h"

namespace darbi::PatchFolder {

std::string PathOf(std::string_view name) { return fmt::format("{}/{}", PathMgr::PatchAssetPath(), name); }

std::string ReadText(std::string_view name) {
  return std::string(Text::WithoutByteOrderMark(Files::Read(PathOf(name))));
}

// Lowered because callers compare digests with plain ==, where a difference in case would pass for
// a damaged file.
std::string DigestOf(const std::string& path) { return Text::ToLower(MD5Util::GetMD5HashFromFile(path)); }

void DeleteTempCopyOf(const std::string& name) {
  const auto copy = ConfigDataMgr::GetTempAssetInfo(name);
  if (!copy) return;
  LogXManager::Log(LogLevel::LogLevelInfo, "Delete Temp File:" + copy->TempPath);
  Files::Remove(copy->TempPath);
}

}  // namespace darbi::PatchFolder
