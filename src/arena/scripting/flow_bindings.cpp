/*
 * Registers the fight flow's C++ members under the names that scripts look up. `BindFightFlow`
 * runs four binders in turn, for the scene manager, the end of a fight, the game settings and the
 * player data. Most entries hand over a member directly, and a lambda stands in where the scripts'
 * call differs from the C++ signature. The names are plain strings, so renaming a C++ member
 * leaves the scripts' name as it was, and changing a string breaks the scripts that use it.
 */
#include "arena/flow/fight_end_ctrl.h"
#include "arena/flow/scene_mgr.h"
#include "arena/scripting/bindings.h"
#include "combat/buffs/buff.h"
#include "engine/script/module.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/maps.h"
#include "services/game_setting.h"
#include "services/player/player_data.h"
#include "units/hero.h"

namespace darbi {
namespace {

// The three records are read-only to scripts, while the ids, `DungeonAttLv` and `DropForMonster`
// are bound as writable properties. The last three functions are static and are called on the
// class; the other methods need an instance, which `inst` gives.
void BindSceneMgr(script::Module& module) {
  module.Class<SceneMgr, Component>("SceneMgr")
      .StaticProperty("inst", &SceneMgr::inst)
      .ReadOnly("ChapterData", &SceneMgr::ChapterData)
      .ReadOnly("DungeonData", &SceneMgr::DungeonData)
      .ReadOnly("SceneData", &SceneMgr::SceneData)
      .Property("ChapterId", &SceneMgr::ChapterId)
      .Property("DungeonId", &SceneMgr::DungeonId)
      .Property("DungeonAttLv", &SceneMgr::DungeonAttLv)
      .Property("DropForMonster", &SceneMgr::DropForMonster)
      .Method("Init", &SceneMgr::Init)
      .Method("Dispose", &SceneMgr::Dispose)
      .Method("Clean", &SceneMgr::Clean)
      .Method("ShowRandomTip", &SceneMgr::ShowRandomTip)
      .Method("GetRandomtTip", &SceneMgr::GetRandomtTip)
      .Method("IsFirstDungeonOfChapter", &SceneMgr::IsFirstDungeonOfChapter)
      .Method("IsLastDungeonOfChapter", &SceneMgr::IsLastDungeonOfChapter)
      .Method("LoadChapter", &SceneMgr::LoadChapter)
      .Method("LoadDungeon", &SceneMgr::LoadDungeon)
      .Method("LoadNextDungeon", &SceneMgr::LoadNextDungeon)
      .Method("LoadMap", &SceneMgr::LoadMap)
      .Method("DoLoadMap", &SceneMgr::DoLoadMap)
      .Static("LoadScene", &SceneMgr::LoadScene)
      .Static("GotoLobbyScene", &SceneMgr::GotoLobbyScene)
      .Static("GoToFightToLobbyScene", &SceneMgr::GoToFightToLobbyScene);
}

void BindFightEndCtrl(script::Module& module) {
  // The unnamed parameters have no effect, but the scripts pass them.
  module.Class<FightEndCtrl, Component>("FightEndCtrl")
      .StaticProperty("Instance", &FightEndCtrl::Instance)
      .Property("IsWin", &FightEndCtrl::IsWin)
      .Method("Init", &FightEndCtrl::Init)
      .Method("HandleGameOver",
              [](FightEndCtrl& judge, const script::Value& obj) {
                // A script value that is not a component handle is turned into null here, and the
                // call still goes through, so `HandleGameOver` gets null for a nil or a wrong type
                // alike.
                judge.HandleGameOver(obj.Is<Handle<Component>>() ? obj.As<Handle<Component>>() : nullptr);
              })
      .Method("FightEnd", &FightEndCtrl::FightEnd)
      .Method(
          "FightEndNow",
          [](FightEndCtrl& judge, bool isVictory, bool showDieView, bool /*needCheckRelive*/) {
            judge.FightEndNow(isVictory, showDieView);
          },
          false)
      .Static("SendDungeonEnd", &FightEndCtrl::SendDungeonEnd, false)
      .Static(
          "GetDungeonEndStrMsg",
          [](bool isWin, bool /*isUnlimited*/) { return FightEndCtrl::GetDungeonEndStrMsg(isWin); }, false);
}

// Everything here hangs on the class name, without an instance. `IsUseMultiServer` and
// `IsReleaseVersion` are fixed answers that read no setting. `EffectReplaceId` is bound with a
// setter of its own, so a script's write runs `SetEffectReplaceId`. `StartDebug` is registered
// twice under one name, and `Overload` picks the C++ function by its parameter types.
void BindGameSetting(script::Module& module) {
  module.Statics("GameSetting")
      .Constant("IsUseMultiServer", false)
      .StaticProperty("GameSpeedIndex", &GameSetting::GameSpeedIndex)
      .StaticProperty("UseLuaFightLogic", &GameSetting::UseLuaFightLogic)
      .StaticProperty("EffectReplaceId", &GameSetting::EffectReplaceId, &GameSetting::SetEffectReplaceId)
      .StaticProperty("IsDebug", &GameSetting::IsDebug)
      .Static("IsReleaseVersion", [] { return true; })
      .Static("IsTimeScaleZero", &GameSetting::IsTimeScaleZero)
      .Static("GetShowVersion", &GameSetting::GetShowVersion)
      .Static("StartDebug", script::Overload<std::string_view>(&GameSetting::StartDebug))
      .Static("StartDebug", script::Overload<std::string, int, std::string, std::string_view>(&GameSetting::StartDebug))
      .Static("StopDebug", &GameSetting::StopDebug)
      .Static("LoadAutoSkillData", &GameSetting::LoadAutoSkillData)
      .Static("WriteAutoSkillData", &GameSetting::WriteAutoSkillData)
      .Static("IsAutoSkill", &GameSetting::IsAutoSkill)
      .Static("IsGlobalAutoSkill", &GameSetting::IsGlobalAutoSkill)
      .Static("SwitchGlobalAutoSkill", &GameSetting::SwitchGlobalAutoSkill);
}

// Binds methods only, and no static accessor, so a script has to be handed a `PlayerData` object
// before it can call them.
void BindCarriedState(script::Module& module) {
  module.Class<PlayerData>("PlayerData")
      .Method("GetCurDungeonId", &PlayerData::GetCurDungeonId)
      .Method("SaveLastFightData", &PlayerData::SaveLastFightData)
      .Method("SaveLastSceneHeros", &PlayerData::SaveLastSceneHeros)
      .Method("SaveHeroBuffs", &PlayerData::SaveHeroBuffs)
      .Method("RecoverLastFightData", &PlayerData::RecoverLastFightData)
      .Method("RecoverHeroBuffs", &PlayerData::RecoverHeroBuffs)
      .Method("CheckSaveBuff", &PlayerData::CheckSaveBuff)
      .Method("GetOneHeroBuff", &PlayerData::GetOneHeroBuff)
      .Method("SetFightHeroData", &PlayerData::SetFightHeroData)
      .Method("AddLastHeroDataByHero", &PlayerData::AddLastHeroDataByHero)
      .Method("SaveChooseItem", &PlayerData::SaveChooseItem);
}

}  // namespace

// The binders above have internal linkage, so a new one takes effect only when it is called here.
void BindFightFlow(script::Module& module) {
  BindSceneMgr(module);
  BindFightEndCtrl(module);
  BindGameSetting(module);
  BindCarriedState(module);
}

}  // namespace darbi
