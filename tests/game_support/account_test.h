#pragma once

#include "services/net/network_mgr.h"
#include "services/player/player.h"
#include "tests/game_support/tables.h"
#include "tests/support/http_peer.h"
#include "tests/support/script_test.h"

namespace darbi::test {

/// A client as the loading sequence leaves it, not yet logged in, whose game server is `peer`. The peer answers "{}"
/// unless told otherwise.
class AccountTest : public ScriptTest {
 protected:
  /// `install` may register more of the game before the scripts start.
  explicit AccountTest(void (*install)() = nullptr);

  /// Sets the client up again after `Restart`.
  void StartClient();
  /// Hands the client a role login.
  void LogIn(std::string_view answer = R"({"userId":"u7","loginToken":"secret-token","roleId":77,"saveData":"{}"})");
  /// The same, and then forgets what the login has sent and raised.
  void LogInQuietly();

  static PlayerData& Data() { return Player::Inst().Data; }

  /// Has `TakeEvents` answer the events of one more slot.
  void RecordEvents(int slot);
  /// The events that the scripts have got since the last call, each as its slot and arguments: "8 1 0".
  std::vector<std::string> TakeEvents();
  /// The deciphered messages of that protocol that the peer has got.
  std::vector<std::string> Messages(std::string_view protocol) const;

  HttpPeer peer;
  std::optional<Tables> tables;
};

}  // namespace darbi::test
