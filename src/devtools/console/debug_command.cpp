#include "devtools/console/debug_command.h"

#include <algorithm>

#include "engine/base/text.h"
#include "foundation/util/base64.h"
#include "startup/path_mgr.h"

namespace darbi {
namespace {

namespace fs = std::filesystem;

/// Whether it lies in the folder once every link has been followed. A link to nothing could be created anywhere.
bool IsWithin(const fs::path& path, const fs::path& folder) {
  std::error_code pathError, folderError, ignored;
  const fs::path resolved = fs::weakly_canonical(path, pathError), root = fs::canonical(folder, folderError);
  if (pathError || folderError) return false;
  if (std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end()).first != root.end()) return false;
  for (fs::path part = resolved; part != root && part.has_relative_path(); part = part.parent_path()) {
    if (fs::is_symlink(part, ignored)) return false;
  }
  return true;
}

PeerPath Confine(const std::string& name) {
  const std::string folder = PathMgr::DeviceFilePath();
  const fs::path path = name.starts_with('/') ? name : folder + "/" + name;
  const bool isUsable = name.find('\0') == std::string::npos && IsWithin(path.lexically_normal(), folder);
  return {path, isUsable ? path.lexically_normal() : fs::path()};
}

}  // namespace

std::optional<std::string> DebugCommand::ArgumentAsString(std::string_view key) const {
  const Json* value = _recvData.Find(key);
  if (!value) return std::nullopt;
  if (value->IsText()) return value->AsText();
  if (value->IsBool()) return Text::From(value->AsBool());
  return value->IsNumber() && !value->IsInteger() ? Text::From(value->AsNumber()) : value->Dump();
}

int DebugCommand::ArgumentAsInt(std::string_view key, int fallback) const {
  return Text::ParseInt(ArgumentAsString(key).value_or("")).value_or(fallback);
}

Json DebugCommand::Argument(std::string_view key) const {
  const Json* value = _recvData.Find(key);
  return value ? *value : Json();
}

std::optional<PeerPath> DebugCommand::GetFileName() const {
  const auto name = ArgumentAsString("name");
  return name ? std::optional(Confine(Base64::Decode(*name))) : std::nullopt;
}

std::optional<PeerPath> DebugCommand::GetFolderName() const {
  const auto path = ArgumentAsString("path");
  if (!path) return std::nullopt;
  const std::string name = Base64::Decode(*path);
  return Confine(name == "/" ? "" : name);
}

}  // namespace darbi
