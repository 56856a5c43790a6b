/*
 * Turns orders to a unit into changes of its state, its animation and its agents for skills,
 * navigation and AI. SetUp gathers the parts once, and Init resets them for each life. The role
 * state holds what the unit may do, while ChangeState only shows an animation, so most actions
 * here call both. Casts go through DoSkill, which checks the rules, runs the skill tree and starts
 * the cooldown. Knock-backs run as a routine over several frames, and every death ends in Die,
 * which switches the unit off again.
 */
#include "units/control/battler_ctrl.h"

#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "combat/attributes/attribute_util.h"
#include "combat/buffs/buff_mgr.h"
#include "combat/hits/scope_util.h"
#include "combat/skills/skill_controller.h"
#include "engine/base/scope_exit.h"
#include "engine/media/animation/animator.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/skills.h"
#include "foundation/toolkits/positions.h"
#include "services/player/game_data.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/ai/ai_controller.h"
#include "units/battler.h"

namespace darbi {
namespace {

constexpr float kAcceleration = 100;
constexpr float kAngularSpeed = 360;
/// A unit walks this much nearer than the distance that it is given, so that it stops within reach.
constexpr float kStopMargin = 0.5f;
/// A unit with a radius up to this takes up no room, and does not walk.
constexpr float kNoRadius = 0.001f;
/// What a normal attack's cooldown shows while there is no attack speed.
constexpr float kStalledCooldown = 1;

}  // namespace

// Set-up

void BattlerCtrl::SetUp() {
  _battler = Object().GetComponent<Battler>();
  if (!_battler) Fail("\"{}\" has a controller but no unit", Object().Name);
  roleStateCtrl = std::make_shared<StateMgr>(*_battler);
  animationStateCtrl = std::make_shared<AnimationStateCtrl>(*_battler);
  SkillCdTime.Clear();
  MyAnimator = Object().GetComponentInChildren<Animator>();

  MySkillCtrl = Object().GetOrAddComponent<SkillController>();
  MySkillCtrl->SetEnabled(false);
  MyNavAgent = Object().GetOrAddComponent<NavMeshAgent>();
  MyNavAgent->SetEnabled(false);
  MyAiController = Object().GetOrAddComponent<AiController>();
  MyAiController->SetEnabled(false);
}

std::vector<int>& BattlerCtrl::skillArray() const { return _battler->Skills; }

void BattlerCtrl::Init(const std::vector<int>& skills, float movSpd, float stopDistance, int priority, float radius) {
  SkillCdTime.Clear();
  _stalledAttacks.clear();
  _hasRunDieSkill = false;
  roleStateCtrl->ClearState();
  // A fresh one drops the names that the last life replaced, and its record of the shown state.
  animationStateCtrl = std::make_shared<AnimationStateCtrl>(*_battler);

  skillArray() = skills;
  for (const int id : skills) {
    // The skill agent reports a missing row.
    const auto skill = ConfigDataMgr::GetConfigData<SkillConfig>(id);
    SkillCdTime.Set(id, skill ? skill->StartSkillCD : 0);
  }
  MySkillCtrl->LoadSkillData(skills);

  NavMeshAgent& agent = *MyNavAgent;
  agent.Acceleration = kAcceleration;
  agent.AngularSpeed = kAngularSpeed;
  agent.Speed = movSpd;
  agent.StoppingDistance = stopDistance - kStopMargin;
  agent.AvoidancePriority = priority;
  agent.Radius = radius;
  agent.AreaMask = ToolKits::kWalkableMask;
  // This has to follow the agent's set-up, as it reads the new radius to decide whether to switch
  // navigation on.
  SetCompEnable(true);
}

void BattlerCtrl::SetCompEnable(bool enable) {
  SetEnabled(enable);
  MyAiController->SetEnabled(enable);
  MySkillCtrl->SetEnabled(enable);
  if (MyNavAgent->Radius > kNoRadius) MyNavAgent->SetEnabled(enable);
}

// States

void BattlerCtrl::Run() {
  // A unit that already moves is left alone, so calling this in every frame does not restart the
  // animation.
  if (!roleStateCtrl->CanMove() || roleStateCtrl->IsMove()) return;
  roleStateCtrl->SetState(RoleStateEnum::Run);
  ChangeState(RoleStateEnum::Run, false);
}

void BattlerCtrl::StandStill() {
  if (roleStateCtrl->IsIdle()) return;
  roleStateCtrl->SetIdle();
  ChangeState(RoleStateEnum::Idle, false);
}

void BattlerCtrl::ChangeState(RoleStateEnum state, bool isFadeOut) {
  // A dead unit's controller is off, so late calls cannot replace its death animation.
  if (!IsEnabled()) return;
  if (isFadeOut) {
    animationStateCtrl->CrossFade(state);
  } else {
    animationStateCtrl->Play(state);
  }
}

void BattlerCtrl::HoldState(RoleStateEnum state, bool flag) {
  if (flag) {
    roleStateCtrl->SetState(state);
  } else {
    roleStateCtrl->RemoveState(state);
  }
}

void BattlerCtrl::SetForbidMove(bool flag) {
  HoldState(RoleStateEnum::ForbidMove, flag);
  // Idle is shown both when the ban starts and when it ends.
  ChangeState(RoleStateEnum::Idle, true);
}

void BattlerCtrl::SetRushState(bool flag) {
  HoldState(RoleStateEnum::Rush, flag);
  MyNavAgent->SetEnabled(!flag);
}

// Skills

TreeStatus BattlerCtrl::DoSkill(int skillId, bool isActive) {
  const auto skill = SkillController::FindSkill(skillId);
  if (!skill || !MySkillCtrl->CanUseSkill(*skill)) return TreeStatus::Failure;
  // The old skill is broken only once the new one has passed the rules, so a refused cast does not
  // interrupt anything.
  if (MySkillCtrl->IsSkillRunning()) BreakSkill();

  const TreeStatus status = Cast(skillId);
  // This depends on the cast having been allowed, not on its result, and comes before the cooldown
  // starts.
  if (skill->IsUlt == 1) BuffMgr::OnTriggerBuff(_battler, _battler, BuffEffectType::UseSkillAddBuff);
  if (status == TreeStatus::Success) {
    SetSkillCd(skillId);
    const Handle<FightViewCtrl> display = FightViewCtrl::Instance();
    if (display && _battler->IsHero() && _battler->GroupId == GameData::MasterHeroGroupId) display->ShowSkillKV(*skill);
  }
  // Counts a cast that got past the rules even if its tree then failed.
  CountRelease(*skill, isActive);
  return status;
}

TreeStatus BattlerCtrl::Cast(int skillId) {
  // The tree gets its first tick at once, so the status returned is that of this tick.
  return MySkillCtrl->SetSkillID(skillId) ? MySkillCtrl->TickTree() : TreeStatus::Failure;
}

void BattlerCtrl::CountRelease(const SkillConfig& skill, bool isActive) const {
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  if (!arena) return;
  if (skill.IsUlt == 1) {
    ++arena->totalSkillRelease.GetOrAdd(skill.Id);
    if (isActive) ++arena->activeSkillRelease.GetOrAdd(skill.Id);
  }
  // Separate from the count above: an ultimate of a boss adds to both.
  if (_battler->IsBoss() || _battler->BattlerType == BattlerDefine::MidMonster) {
    ++arena->totalMonsterSkillRelease.GetOrAdd(skill.Id);
  }
}

void BattlerCtrl::SetSkillState(const SkillConfig& skillConfig, bool flag) {
  roleStateCtrl->SetSkillState(skillConfig, flag);
  if (flag) ChangeState(RoleStateEnum::SkillRunning, true);
}

void BattlerCtrl::BreakSkill() {
  // Both halves are needed: the role state forgets the skill, and the skill agent stops running
  // it.
  roleStateCtrl->BreakSkill();
  MySkillCtrl->BreakSkill();
}

void BattlerCtrl::SetSkillCd(int skillId) {
  curSkillConfig = ConfigDataMgr::RequireConfigData<SkillConfig>(skillId);
  if (curSkillConfig->Tpye == SkillType::NormalAttack) return StartAttackCd(skillId);
  // The attribute is a fraction: at 0.2, a cooldown of 10 seconds becomes 8. Types other than
  // Skill get the full time.
  const double factor =
      curSkillConfig->Tpye == SkillType::Skill ? 1 - _battler->GetAttribute(AttributeEnum::MINUSCD) : 1;
  SkillCdTime.Set(skillId, static_cast<float>(curSkillConfig->InitialSkillCD * factor));
}

void BattlerCtrl::StartAttackCd(int skillId) {
  const double speed = _battler->GetAttribute(AttributeEnum::ATKSPD);
  // A speed of 0 would be a division by zero. Such an attack goes on the waiting list instead,
  // while a speed of 2 gives 0.5 seconds.
  const bool isStalled = AttributeUtil::IsDoubleZero(speed);
  // Removing the id first keeps it on the list at most once, and takes it off when the speed is
  // back.
  RemoveFirst(_stalledAttacks, skillId);
  if (isStalled) _stalledAttacks.push_back(skillId);
  SkillCdTime.Set(skillId, isStalled ? kStalledCooldown : static_cast<float>(1 / speed));
}

void BattlerCtrl::CoolDown(float seconds) {
  // Goes by the unit's current skills, so the cooldown of a skill that was swapped out stands
  // still.
  for (const int id : skillArray()) {
    if (Contains(_stalledAttacks, id)) {
      // Tries again with the present attack speed. Once that is above 0, the full cooldown starts
      // here, and none of these seconds are taken off it.
      StartAttackCd(id);
    } else if (XFloat* left = SkillCdTime.Find(id); left && left->GetRawValue() != 0) {
      *left = std::max(left->GetRawValue() - seconds, 0.0f);
    }
  }
}

// Knock-backs

struct BattlerCtrl::KnockBack {
  float distance, speed, angle;
  float stopTime, totalTime;
  Handle<Battler> attacker;
  ConfigRef<CountConfig> countData;
  bool stopByEndPos;
};

void BattlerCtrl::HitBack(float distance, float speed, float angle, float stopTime, float totalTime,
                          Handle<Battler> attacker, ConfigRef<CountConfig> countData, bool stopByEndPos) {
  // Ends the running push's state first; its routine then finds a newer serial and leaves.
  if (roleStateCtrl->IsDamage()) DamageEnd();
  // The sign only picks the direction: a distance of 3 at angle 90 pushes 3 units towards 270, and
  // -3 pushes them towards 90.
  StartRoutine(RunKnockBack({std::abs(distance), speed, distance > 0 ? angle + 180 : angle, stopTime, totalTime,
                             attacker, std::move(countData), stopByEndPos}));
}

Routine BattlerCtrl::RunKnockBack(KnockBack push) {
  roleStateCtrl->SetState(RoleStateEnum::Damage);
  ChangeState(RoleStateEnum::Damage, false);
  // Raising the serial is what replaces an earlier push, as each routine compares its own number
  // with the latest.
  const unsigned serial = ++_knockBackSerial;
  // Hiding the unit ends this routine, and must not leave the unit unable to move.
  const ScopeExit release([self = Handle(this), serial] {
    // Nothing is left to undo if the controller is gone, a newer push owns the state, or DamageEnd
    // has already removed it.
    if (!self || serial != self->_knockBackSerial || !self->roleStateCtrl->IsDamage()) return;
    self->SetPlaybackSpeed(1);
    self->roleStateCtrl->RemoveState(RoleStateEnum::Damage);
  });

  const float startTime = Time::Now();
  const Vec3 start = _battler->Position();
  Vec3 wishedEnd = ScopeUtil::ForwardPoint(start, push.distance, ScopeUtil::ToRadian(push.angle));
  wishedEnd.y = start.y;
  // The walkable end may be nearer than the wished one. Both get the starting height, so that
  // comparing them later shows just whether something was in the way.
  Vec3 end = ToolKits::FindClosestWalkablePos(start, wishedEnd);
  end.y = start.y;

  const auto goesOn = [&] {
    if (!push.stopByEndPos) return Time::Now() - startTime < push.totalTime;
    // With a speed of 0 the unit would never arrive, so the push ends at once. Being within the
    // unit's own collider radius counts as arrival.
    return push.speed > 0 && ToolKits::GetDistanceWithoutY(_battler->Position(), end) > _battler->MoveCollider;
  };
  while (goesOn()) {
    co_await NextFrame();
    // A newer push may have begun during the wait, and moving on would drag the unit towards the
    // old end.
    if (serial != _knockBackSerial) co_return;
    _battler->SetPosition(Math::MoveTowards(_battler->Position(), end, push.speed * Time::Delta()));
    // Only the animation halts; the unit keeps sliding. With a stop time of 0.3 and a total of 1,
    // it slides for about 0.7 seconds in a frozen pose.
    if (Time::Now() - startTime > push.stopTime) SetPlaybackSpeed(0);
  }

  SetPlaybackSpeed(1);
  double hurt = 0;
  // Holds a plain pointer to the row, which the push in this routine keeps alive.
  BuffEventArgs details{.countData = push.countData.get()};
  if (!Math::SamePosition(end, wishedEnd)) {
    BuffMgr::OnTriggerBuff(push.attacker, _battler, BuffEffectType::HitBackToWall, hurt, details);
  }
  // The distance really covered, so a push that was cut short reports less than was asked for.
  details.distance = ToolKits::GetDistanceWithoutY(start, _battler->Position());
  BuffMgr::OnTriggerBuff(push.attacker, _battler, BuffEffectType::HitBackExtraHurt, hurt, details);
  // A buff's answer may have begun the next knock-back, which now holds the state.
  if (serial == _knockBackSerial) DamageEnd();
}

void BattlerCtrl::DamageEnd() {
  roleStateCtrl->RemoveState(RoleStateEnum::Damage);
  ChangeState(RoleStateEnum::Idle, false);
}

void BattlerCtrl::SetPlaybackSpeed(float speed) const {
  if (MyAnimator) MyAnimator->SetSpeed(speed);
}

// Death

void BattlerCtrl::DoDieSkill() {
  // The flag is set even if the unit is already dying, so HasRunDieSkill is true from the first
  // call on.
  if (std::exchange(_hasRunDieSkill, true) || _isDying || roleStateCtrl->IsDie()) return;
  BreakSkill();

  const int skillId = SceneMgr::inst().IsPVPChapter() ? _battler->PVPDeadSkill : _battler->DeadSkill;
  TreeStatus status = TreeStatus::Failure;
  // This is the unit's one chance to die, so an error in the tree must not take it away.
  if (skillId > 0) Guarded([&] { status = Cast(skillId); });
  // A tree that is still running after its first tick counts as no success too, and the unit dies
  // at once.
  if (status != TreeStatus::Success) return Die(true);

  ChangeState(RoleStateEnum::Die, true);
  // A timed call comes even if the unit is hidden meanwhile.
  ScheduleCall("DieAfterDeadSkill", MySkillCtrl->StopAnimatorTime(), [this, life = OneLife(_battler)] {
    // The unit may have begun another life before the call comes, and that one must not be ended.
    // If it died some other way meanwhile, Die turns the call away.
    if (!life) return;
    ChangeState(RoleStateEnum::Die, false);
    Die(true);
  });
}

void BattlerCtrl::Die(bool isAddPro) {
  // The state comes only after `OnDie`, whose buffs and subscribers may try to kill the unit again.
  if (_isDying || roleStateCtrl->IsDie()) return;
  _isDying = true;
  // Clears the flag even if something below throws, so that it cannot block a later death. After a
  // normal run the Die state takes over the guard.
  const ScopeExit done([this] { _isDying = false; });

  // This must come before the controller is switched off below, since ChangeState ignores a
  // controller that is off.
  ChangeState(RoleStateEnum::Die, true);
  _battler->OnDie(isAddPro);
  roleStateCtrl->SetState(RoleStateEnum::Die);
  SetCompEnable(false);
  MySkillCtrl->ResetSkillData();
  // SetCompEnable passes over the agent of a unit that takes up no room, yet the end of a rush can
  // have switched that one on.
  MyNavAgent->SetEnabled(false);
  MyAiController->Abandon();
  MySkillCtrl->ResetTree();
}

}  // namespace darbi
