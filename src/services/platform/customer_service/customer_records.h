#pragma once

#include <optional>
#include <string>

#include "engine/base/fields.h"

namespace darbi {

/// The player, as the scripts describe them to the customer service.
struct UserInformation {
  DARBI_RECORD(UserInformation);
  DARBI_FIELD(int, GameId);
  DARBI_FIELD(int, ChannelId);
  DARBI_FIELD(std::optional<std::string>, ServerId);
  DARBI_FIELD(std::optional<std::string>, RoleId);
  DARBI_FIELD(std::optional<std::string>, RoleName);
  DARBI_FIELD(int, VipLevel);
  DARBI_FIELD(int, Level);
  DARBI_FIELD(std::optional<std::string>, PhoneNumber);
  DARBI_FIELD(std::optional<std::string>, Model);
  DARBI_FIELD(std::optional<std::string>, UserId);
  DARBI_FIELD(std::optional<std::string>, AccountId);
  DARBI_FIELD(int, SystemType);
};

struct AccessResult {
  DARBI_RECORD(AccessResult);
  DARBI_FIELD(std::optional<std::string>, token);
};

/// The answer to an access request. A status of 0 accepts it.
struct AccessData {
  DARBI_RECORD(AccessData);
  DARBI_FIELD(int, status);
  DARBI_FIELD(std::optional<std::string>, msg);
  DARBI_FIELD(std::optional<AccessResult>, result);
};

}  // namespace darbi
