#pragma once

#include "engine/scene/component.h"

// The lobby and the login screen are the scripts' own. Each of their scenes has one of these, which hands over to them.
namespace darbi {

class LobbyMono : public Component {
 public:
  /// Whether the lobby is the present scene.
  static bool HasInstance();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

class LoginMono : public Component {
 protected:
  void OnStart() override;
};

void RegisterLobby();

}  // namespace darbi
