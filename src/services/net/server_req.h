#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/fields.h"

namespace darbi {

/// The envelope of every request to the game server. Any thread may use it.
struct ServerReq {
  DARBI_RECORD(ServerReq);
  DARBI_FIELD(std::string, uid);
  /// Never set, but the server expects the member.
  DARBI_FIELD(std::optional<std::string>, time);
  DARBI_FIELD(std::string, token);
  /// The message's JSON, enciphered with a key that ends in `uid`.
  DARBI_FIELD(std::string, data);
  DARBI_FIELD(int64_t, roleId);

  void Seal(std::string_view message);
  std::string Open() const;
};

}  // namespace darbi
