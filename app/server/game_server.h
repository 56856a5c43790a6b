#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/server/role.h"

namespace darbi::server {

/// The game server without its transport: opens envelopes, checks tokens, and keeps the roles in one file. One thread
/// at a time.
class GameServer {
 public:
  struct Reply {
    int httpStatus;
    Json body;
  };

  /// Raises when the file is there but damaged, rather than start afresh over it.
  GameServer(GameRules rules, std::filesystem::path rolesFile, int seed);

  /// A request is applied whole and stored before it is answered, or else changes nothing. Raises when it cannot be
  /// stored.
  Reply Handle(std::string_view protocol, std::string_view body);

 private:
  Reply Dispatch(std::string_view protocol, std::string_view body, OrderedMap<std::string, Role>& roles) const;
  Json LogIn(const Json& message, OrderedMap<std::string, Role>& roles) const;

  GameRules _rules;
  std::filesystem::path _rolesFile;
  int _seed;
  /// By user id.
  OrderedMap<std::string, Role> _roles;
};

}  // namespace darbi::server
