/*
 * Turns the life of two scene components into calls to the script side, LobbyCtrl and LoginCtrl,
 * and keeps one global flag that tells whether the lobby is there.
 */
#include "ui/lobby/lobby_mono.h"

#include "engine/base/global.h"
#include "engine/scene/component_classes.h"
#include "engine/script/value.h"

namespace darbi {
namespace {

struct Lobby {
  bool exists = false;
};

}  // namespace

bool LobbyMono::HasInstance() { return Global<Lobby>().exists; }

void LobbyMono::OnCreate() {
  // Set before the script runs, so `HasInstance` already answers true inside LobbyCtrl.Init.
  Global<Lobby>().exists = true;
  script::CallIfPresent("LobbyCtrl.Init");
}

void LobbyMono::OnDestroy() {
  Global<Lobby>().exists = false;
  script::CallIfPresent("LobbyCtrl.Destroy");
}

void LoginMono::OnStart() { script::CallIfPresent("LoginCtrl.Init"); }

void RegisterLobby() {
  RegisterComponent<LobbyMono>("LobbyMono");
  RegisterComponent<LoginMono>("LoginMono");
}

}  // namespace darbi
