/*
 * Makes the unit controllers reachable by name, for the component registry and for the scripts.
 * RegisterControllers registers the component types and the AI controller, then hands
 * BindControllers to the script layer, which supplies the module to fill. The strings are the
 * names that scripts use, so changing one breaks the scripts that use it, while a C++ member can
 * be renamed freely as long as its string stays.
 */
#include "combat/skills/skill_controller.h"
#include "engine/media/animation/animator.h"
#include "engine/scene/component_classes.h"
#include "engine/script/binders.h"
#include "engine/script/module.h"
#include "foundation/config/records/skills.h"
#include "units/ai/ai_controller.h"
#include "units/control/friend_ctrl.h"
#include "units/control/leader.h"
#include "units/control/register.h"
#include "units/hero.h"

namespace darbi {
namespace {

/// A part that scripts may replace, but not take away.
template <class Part>
void BindPart(script::ClassBinder<BattlerCtrl>& binder, std::string_view name,
              std::shared_ptr<Part> BattlerCtrl::*field) {
  binder.Property(
      name, [field](BattlerCtrl& ctrl) { return ctrl.*field; },
      [field](BattlerCtrl& ctrl, std::shared_ptr<Part> part) {
        // Checked before the assignment, so a null never reaches the field. Code such as
        // EnemyCtrl::Idle and OnVertigo dereferences these parts without a test of its own.
        Require(part, "the controller's new part");
        ctrl.*field = std::move(part);
      });
}

void BindControllers(script::Module& module) {
  auto ctrl = module.Class<BattlerCtrl, Component>("BattlerCtrl");
  BindPart(ctrl, "roleStateCtrl", &BattlerCtrl::roleStateCtrl);
  BindPart(ctrl, "animationStateCtrl", &BattlerCtrl::animationStateCtrl);
  // SetSkillCd goes through a lambda because scripts pass a second argument that the C++ call does
  // not take. It is dropped, so true and false have the same effect.
  ctrl.Property("MyAnimator", &BattlerCtrl::MyAnimator)
      .Property("MyNavAgent", &BattlerCtrl::MyNavAgent)
      .Property("MySkillCtrl", &BattlerCtrl::MySkillCtrl)
      .Property("MyAiController", &BattlerCtrl::MyAiController)
      .Property("AttackRange", &BattlerCtrl::AttackRange)
      .Property("skillArray", &BattlerCtrl::skillArray)
      .Property("SkillCdTime", &BattlerCtrl::SkillCdTime)
      .Property("curSkillConfig", &BattlerCtrl::curSkillConfig)
      .Property("curSkillIArrayIdx", &BattlerCtrl::curSkillIArrayIdx)
      .Property("Target", &BattlerCtrl::Target)
      .Property("EnableTurn", &BattlerCtrl::EnableTurn)
      .Method("SetUp", &BattlerCtrl::SetUp)
      .Method("Init", &BattlerCtrl::Init)
      .Method("SetCompEnable", &BattlerCtrl::SetCompEnable)
      .Method("Idle", &BattlerCtrl::Idle)
      .Method("Run", &BattlerCtrl::Run)
      .Method("DoSkill", &BattlerCtrl::DoSkill, false)
      .Method("ChangeState", &BattlerCtrl::ChangeState)
      .Method("SetSkillState", &BattlerCtrl::SetSkillState)
      .Method("SetForbidMove", &BattlerCtrl::SetForbidMove)
      .Method("SetForbidTurn", &BattlerCtrl::SetForbidTurn)
      .Method("SetForbidOperate", &BattlerCtrl::SetForbidOperate)
      .Method("BreakSkill", &BattlerCtrl::BreakSkill)
      .Method(
          "SetSkillCd", [](BattlerCtrl& self, int skillId, bool /*isResetCd*/) { self.SetSkillCd(skillId); }, false)
      .Method("SetRushState", &BattlerCtrl::SetRushState)
      .Method("HitBack", &BattlerCtrl::HitBack)
      .Method("DoDieSkill", &BattlerCtrl::DoDieSkill)
      .Method("HasState", &BattlerCtrl::HasState)
      .Method("IsHideModel", &BattlerCtrl::IsHideModel)
      .Method("Die", &BattlerCtrl::Die);

  // FriendCtrl brings in the base's Init next to its own, so its Init names several overloads; the
  // lambda picks the one that takes a Hero. The two static properties are functions that return
  // references to shared values, so a write from a script changes the value for every hero.
  module.Class<FriendCtrl, BattlerCtrl>("FriendCtrl")
      .Fields()
      .StaticProperty("IsAttackEnable", &FriendCtrl::IsAttackEnable)
      .StaticProperty("MovSpd", &FriendCtrl::MovSpd)
      .Method("Init", &BattlerCtrl::Init)
      .Method("Init", [](FriendCtrl& self, Hero& hero) { self.Init(hero); })
      .Method("OnMasterMoveEnd", &FriendCtrl::OnMasterMoveEnd);
}

}  // namespace

void RegisterControllers() {
  RegisterComponent<Leader>("Leader");
  RegisterComponent<FriendCtrl>("FriendCtrl");
  AiController::Register();
  // This only hands the function over; nothing is bound until the script layer calls it with a
  // module.
  script::AddBinder(BindControllers);
}

}  // namespace darbi
