#include "combat/register.h"
#include "combat/skills/skill_controller.h"
#include "engine/base/log.h"
#include "engine/trees/agent_class.h"

namespace darbi {

void RegisterSkills() {
  RegisterAgent<SkillController>("SkillController")
      .Enumeration<EntityStateEnum>(
          {{"SkillAnimation", EntityStateEnum::SkillAnimation}, {"Move", EntityStateEnum::Move}})
      .Property("AnimationLength", &SkillController::AnimationLength)
      .Property("AnimationLengthBegin", &SkillController::AnimationLengthBegin)
      .Property("AnimationLengthEnd", &SkillController::AnimationLengthEnd)
      .Property("AnimationLengthLoop", &SkillController::AnimationLengthLoop)
      .Property("AttackDelayTime", &SkillController::AttackDelayTime)
      .Method("AddBuff", &SkillController::AddBuff)
      .Method("BreakWindWall", &SkillController::BreakWindWall)
      .Method("CallMonster", &SkillController::CallMonster)
      .Method("CallTank", &SkillController::CallTank)
      .Method("ClearTarget", &SkillController::ClearTarget)
      .Method("CreateWindWall", &SkillController::CreateWindWall)
      .Method("DestroyEmitter", &SkillController::DestroyEmitter)
      .Method("DoAnimation", &SkillController::DoAnimation)
      .Method("DoEffect", &SkillController::DoEffect)
      .Method("DoEmitter", &SkillController::DoEmitter)
      .Method("DoShake", &SkillController::DoShake)
      .Method("DoSkill", &SkillController::DoSkill)
      .Method("DoSound", &SkillController::DoSound)
      .Method("FindFixedPos", &SkillController::FindFixedPos)
      .Method("FindRandomRingPos", &SkillController::FindRandomRingPos)
      .Method("FindTarget", &SkillController::FindTarget)
      .Method("ForbidOperate", &SkillController::ForbidOperate)
      .Method("ForbidRun", &SkillController::ForbidRun)
      .Method("ForbidTurn", &SkillController::ForbidTurn)
      .Method("IsEventId", &SkillController::IsEventId)
      .Method("IsHaveBuff", &SkillController::IsHaveBuff)
      .Method("IsSkillBegin", &SkillController::IsSkillBegin)
      .Method("IsSkillRunning", &SkillController::IsSkillRunning)
      .Method("KeepLookAtTarget", &SkillController::KeepLookAtTarget)
      .Method("KillSelf", &SkillController::KillSelf)
      .Method("LookAtJoystick", &SkillController::LookAtJoystick)
      .Method("LookAtTarget", &SkillController::LookAtTarget)
      .Method("Move", &SkillController::Move)
      .Method("SetStateEvent", &SkillController::SetStateEvent)
      .Method("ShowSkillShake", &SkillController::ShowSkillShake)
      .Method("TurnAngle", &SkillController::TurnAngle)
      .Method("PrintError", [](SkillController&, const std::string& str) { Log::Error(str); })
      .Method("_get_AnimationLengthLoop", [](SkillController& self) { return self.AnimationLengthLoop; })
      .Method("_set_AnimationLengthLoop", [](SkillController& self, float value) { self.AnimationLengthLoop = value; })
      // Trees name these two, but they have no effect.
      .Method("BeginFinish", [](SkillController&) { return TreeStatus::Success; })
      .Method("EndSkill", [](SkillController&) { return TreeStatus::Success; });
}

}  // namespace darbi
