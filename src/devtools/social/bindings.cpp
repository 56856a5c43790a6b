/*
 * Registers the social panel as a component and binds it for scripts, which reach the shared panel
 * through the static `Instance`. That call creates a panel if none is present.
 */
#include "devtools/register.h"
#include "devtools/social/game_center_mgr.h"
#include "engine/scene/component_classes.h"
#include "engine/script/module.h"

namespace darbi {
namespace {

void BindSocialTest(script::Module& module) {
  module.Class<GameCenterMgr, Component>("GameCenterMgr")
      .Static("Instance", [] { return Handle<GameCenterMgr>(&GameCenterMgr::Instance()); })
      .Method("ReportProgress", &GameCenterMgr::ReportProgress)
      .Method("ReportScore", &GameCenterMgr::ReportScore)
      .Method("ShowAchievements", &GameCenterMgr::ShowAchievements)
      .Method("ShowLeaderboard", &GameCenterMgr::ShowLeaderboard);
}

}  // namespace

void RegisterSocialTest() {
  RegisterComponent<GameCenterMgr>("GameCenterMgr");
  script::AddBinder(BindSocialTest);
}

}  // namespace darbi
