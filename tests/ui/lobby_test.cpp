/*
 * Loads the lobby scene and then the login scene, while Lua tables note the order in which their
 * controllers are called and whether LobbyMono has an instance at that moment.
 */
#include "engine/scene/scenes.h"
#include "engine/script/module.h"
#include "engine/script/vm.h"
#include "tests/support/engine_test.h"
#include "ui/lobby/lobby_mono.h"

namespace darbi::test {
namespace {

using LobbyTest = EngineTest;

TEST_F(LobbyTest, ScenesHandOverToTheScriptsWithTheLobbyFlagAlreadyChanged) {
  RegisterLobby();
  AddScene("Lobby", R"({"objects": [{"components": [{"class": "LobbyMono"}]}]})");
  AddScene("Login", R"({"objects": [{"components": [{"class": "LoginMono"}]}]})");
  script::Vm vm;
  vm.Bind([](script::Module& module) { module.Statics("Lobby").Static("Exists", &LobbyMono::HasInstance); });
  // Each noted function asks Lobby.Exists() when it is called, not when it is built, so the string
  // records the flag as the scripts see it.
  vm.DoString(R"(
      calls = ""
      local function note(name) return function() calls = calls .. name .. ":" .. tostring(Lobby.Exists()) .. " " end end
      LobbyCtrl = {Init = note("lobby"), Destroy = note("left")}
      LoginCtrl = {Init = note("login")})");

  Scenes::Load("Lobby");
  Scenes::Load("Login");
  EXPECT_EQ(script::Find("calls").As<std::string>(), "lobby:true left:false ");
  // The login entry is not there right after the load and arrives within these two frames.
  RunFrames(2);
  EXPECT_EQ(script::Find("calls").As<std::string>(), "lobby:true left:false login:false ");
}

}  // namespace
}  // namespace darbi::test
