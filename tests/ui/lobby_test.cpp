#include <gmock/gmock.h>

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
  vm.DoString(R"(
      calls = ""
      local function note(name) return function() calls = calls .. name .. ":" .. tostring(Lobby.Exists()) .. " " end end
      LobbyCtrl = {Init = note("lobby"), Destroy = note("left")}
      LoginCtrl = {Init = note("login")})");

  Scenes::Load("Lobby");
  Scenes::Load("Login");
  EXPECT_EQ(script::Find("calls").As<std::string>(), "lobby:true left:false ");
  RunFrames(2);
  EXPECT_EQ(script::Find("calls").As<std::string>(), "lobby:true left:false login:false ");
}

/// Only the scripts draw the lobby, so a lobby whose scripts lack the function says so instead of showing nothing.
TEST_F(LobbyTest, ALobbyThatNoScriptDrawsIsNamed) {
  RegisterLobby();
  AddScene("Lobby", R"({"objects": [{"components": [{"class": "LobbyMono"}]}]})");
  script::Vm vm;
  vm.DoString("LobbyCtrl = {Destroy = function() end}");
  Scenes::Load("Lobby");
  EXPECT_THAT(Logged(LogType::Error),
              ::testing::ElementsAre(::testing::HasSubstr("the scripts have no function LobbyCtrl.Init")));
}

}  // namespace
}  // namespace darbi::test
