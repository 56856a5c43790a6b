#include "ui/lobby/lobby_mono.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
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
  Global<Lobby>().exists = true;
  // The scripts draw the whole lobby from here: without the function the player meets an empty screen with no way
  // on, so it is named.
  const script::Function init = script::FindFunction("LobbyCtrl.Init");
  if (!init) Log::Error("the scripts have no function LobbyCtrl.Init, so nothing draws the lobby");
  init.CallIfPresent();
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
