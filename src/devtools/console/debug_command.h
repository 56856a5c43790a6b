#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/json/json_value.h"

namespace darbi {

/// A file or folder that the peer named.
struct PeerPath {
  /// As it was formed, for messages.
  std::filesystem::path shown;
  /// Empty when it leads out of the persistent data folder, so that it is missing and cannot be created.
  std::filesystem::path usable;
};

/// One message from the debug server.
class DebugCommand {
 public:
  explicit DebugCommand(Json recvData) : _recvData(std::move(recvData)) {}

  /// The value's text form; none when the key is absent.
  std::optional<std::string> ArgumentAsString(std::string_view key) const;
  int ArgumentAsInt(std::string_view key, int fallback) const;
  /// The value as it came, or null.
  Json Argument(std::string_view key) const;
  int ClientId() const { return ArgumentAsInt("client_id", -1); }

  /// The file of the argument "name".
  std::optional<PeerPath> GetFileName() const;
  /// The folder of the argument "path", where "/" is the persistent data folder.
  std::optional<PeerPath> GetFolderName() const;

 private:
  Json _recvData;
};

}  // namespace darbi
