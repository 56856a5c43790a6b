/*
 * Exposes the fight display to the scripts as the class FightViewCtrl, in a single chain that
 * pairs script names with members of the C++ class. Most entries bind a member directly, so a
 * script call lands in the C++ method of that entry. Lambdas stand in between where a script may
 * leave out a text, and where the global instance is assigned. The quoted names are the contract
 * with the scripts: a C++ member can be renamed freely as long as its quoted name stays.
 */
#include "engine/script/module.h"
#include "foundation/config/records/items.h"
#include "foundation/config/records/skills.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_view_ctrl.h"
#include "ui/register.h"
#include "units/hero.h"

namespace darbi {

// The address of an overloaded member is ambiguous, so an entry whose C++ name has several
// signatures spells out its parameter types through Overload. ShowActivatreSkillCD is bound in two
// such forms under one script name. Giving a plainly bound member a second signature stops its
// entry from compiling until it is spelled out too.
void BindFightDisplay(script::Module& module) {
  using View = FightViewCtrl;
  using script::Overload;
  using OptionalText = const std::optional<std::string>&;

  // Component is named as the base class. Instance can be written as well as read: the setter
  // stores the script's handle in the global slot for this type, in place of what was there.
  module.Class<View, Component>("FightViewCtrl")
      .StaticProperty("Instance", &View::Instance, [](Handle<View> view) { Global<Handle<View>>() = view; })
      .Fields()
      .Property("View", &View::View)
      .Property("FullFlag", &View::FullFlag)
      .Property("_stringBuilder", &View::_stringBuilder)
      .Property("useCSharpFN", &View::useCSharpFN)
      .Property("SkillPanelPosIndex", &View::SkillPanelPosIndex)
      .Method("Reset", &View::Reset)
      .Method("Init", &View::Init)
      .Method("Update", &View::Update)
      .Method("LateUpdate", &View::LateUpdate)
      .Method("ShowHurt", &View::ShowHurt)
      .Method("ShowChaBar",
              [](View& view, SceneObject& speaker, int showId, int type, Vec2 offset, float time, OptionalText face) {
                // A face that the script leaves out arrives as an empty optional and is replaced
                // here, so ShowChaBar itself can take a plain string. FightTips below treats its
                // text the same way.
                view.ShowChaBar(speaker, showId, type, offset, time, face.value_or(""));
              })
      .Method("CallFightLuaFN", &View::CallFightLuaFN)
      .Method("ChangeHeroBtnIcon", &View::ChangeHeroBtnIcon)
      .Method("UpdateHeroBlood", &View::UpdateHeroBlood)
      // The skill panel
      .Method("AddSkillItem", &View::AddSkillItem)
      .Method("RemoveSkillItem", &View::RemoveSkillItem)
      .Method("UpdateActivatreSkillCD", &View::UpdateActivatreSkillCD)
      .Method("ShowActivatreSkillCD", Overload<int, const SkillConfig&, Battler&, float>(&View::ShowActivatreSkillCD))
      .Method("ShowActivatreSkillCD", Overload<int, float, float>(&View::ShowActivatreSkillCD))
      .Method("RefreshAutoSkillBtn", &View::RefreshAutoSkillBtn)
      .Method("SetSkillPosPanel", &View::SetSkillPosPanel)
      .Method("IsInSkillListView", &View::IsInSkillListView)
      // Energy
      .Method("UpdateEnergy", &View::UpdateEnergy)
      .Method("SetEnergyProgress", &View::SetEnergyProgress)
      .Method("SetMechaEnergyProgress", &View::SetMechaEnergyProgress)
      .Method("RefreshMechaPanel", &View::RefreshMechaPanel)
      .Method("SetLeaderCDValue", &View::SetLeaderCDValue)
      // Choices
      .Method("ShowSelectPropView", Overload<int, const std::vector<int>&>(&View::ShowSelectPropView))
      .Method("ShowMultipleChoose", &View::ShowMultipleChoose)
      .Method("GetMultipleBuild", &View::GetMultipleBuild)
      .Method("ShowTwoPropView", &View::ShowTwoPropView)
      .Method("ShowTwoPropView2", &View::ShowTwoPropView2)
      .Method("ShowSeletPropTips", &View::ShowSeletPropTips)
      // Bosses
      .Method("UpdateBossBlood", &View::UpdateBossBlood)
      .Method("UpdateBossShieldValue", &View::UpdateBossShieldValue)
      .Method("SetBossBuffIcon", &View::SetBossBuffIcon)
      .Method("UpdateBossTotalHurt", &View::UpdateBossTotalHurt)
      .Method("ShowWorldBossHurt", &View::ShowWorldBossHurt)
      .Method("SetWorldBossHurtNum", &View::SetWorldBossHurtNum)
      .Method("InitBossBloodAndProgressVisible", &View::InitBossBloodAndProgressVisible)
      // Banners and counters
      .Method("FightTips", [](View& view, int id, OptionalText text) { view.FightTips(id, text.value_or("")); })
      .Method("ShowRedAlarm", &View::ShowRedAlarm)
      .Method("HideRedAlarm", &View::HideRedAlarm)
      .Method("ShowTimeOverTips", &View::ShowTimeOverTips)
      .Method("HideTimeOverTips", &View::HideTimeOverTips)
      .Method("ShowKV", &View::ShowKV)
      .Method("ShowSkillKV", &View::ShowSkillKV)
      .Method("ShowPvpSkillEffect", &View::ShowPvpSkillEffect)
      .Method("UpdateKillSpeedView", &View::UpdateKillSpeedView, 0, 0)
      .Method("UpdateTokenView", &View::UpdateTokenView)
      .Method("AddSpeedUpBtn", &View::AddSpeedUpBtn);
}

}  // namespace darbi
