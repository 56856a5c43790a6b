/*
 * Decides whether a unit may begin a skill, from its block flag, its group's energy and the skills
 * it is running. SetSkillState keeps that list as casts begin and end, and CanUseSkill weighs a
 * new skill against it, emptying it when the new one takes over.
 */
#include "combat/skills/skill_state.h"

#include "engine/base/log.h"
#include "foundation/config/records/skills.h"
#include "services/player/player.h"
#include "units/control/battler_ctrl.h"
#include "units/hero.h"

namespace darbi {

XFloat& GroupSkillEnergy(const Battler& battler) {
  return Player::Inst().Data.GroupEnergyData.At(battler.GroupId, "the groups' energy").currentEnergy;
}

void SkillState::InitState() {
  _roleState = RoleStateEnum::Idle;
  _isBlock = false;
  _skillList.clear();
}

void SkillState::SetState(RoleStateEnum /*state*/) { _roleState = RoleStateEnum::ForbidOperate; }
void SkillState::RemoveState(RoleStateEnum /*state*/) { _roleState = RoleStateEnum::Idle; }
bool SkillState::IsForbidOperate() const { return _roleState == RoleStateEnum::ForbidOperate; }

void SkillState::SetIsBlock(bool isBlock) {
  _isBlock = isBlock;
  if (isBlock) BreakSkill();
}

void SkillState::SetSkillState(const SkillConfig& skillConfig, bool flag) {
  const RunningSkill skill{skillConfig.Id, skillConfig.Priority};
  if (flag) {
    _skillList.push_back(skill);
  } else {
    RemoveFirst(_skillList, skill);
  }
}

bool SkillState::CanUseSkill(const SkillConfig& skillConfig) {
  if (_isBlock || !CanPayFor(skillConfig)) return false;
  if (_skillList.empty()) return !_battler->MyCtrl->roleStateCtrl->IsForbidSkill();

  // More than one entry is logged, then dropped below, and the new skill is allowed whatever its
  // priority.
  if (_skillList.size() > 1) {
    Log::Error(" 技能释放机制错误，请联系技术 ");
  } else if (_skillList.front().priority >= skillConfig.Priority) {
    return !IsForbidOperate();
  }
  BreakSkill();
  return true;
}

bool SkillState::CanPayFor(const SkillConfig& skillConfig) const {
  if (!_battler.As<Hero>()) return true;
  // Negative energy counts as 0, so a skill that costs nothing can still be used.
  const float energy = std::max(GroupSkillEnergy(*_battler).GetRawValue(), 0.0f);
  return energy >= static_cast<float>(skillConfig.SkillCost.GetRawValue());
}

}  // namespace darbi
