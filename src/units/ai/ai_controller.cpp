/*
 * Ties a unit to its behaviour tree and gives that tree its skill actions. `Init` binds the unit,
 * its control and its nav agent. From then on `OnFrame` cools the skills down and, when the AI
 * interval has passed, ticks the tree, whose nodes call back into the methods below. Casts asked
 * for by index go through `SkillAt` to an id and end in `UseSkill`. A reserved skill waits in one
 * slot that `WaitSkill` fills and `UseReserveSkill` or `Abandon` empties.
 */
#include "units/ai/ai_controller.h"

#include <limits>

#include "arena/arena_mgr.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/skills.h"
#include "foundation/toolkits/positions.h"
#include "services/game_setting.h"
#include "ui/world/pick_up_progress.h"
#include "units/control/battler_ctrl.h"
#include "units/hero.h"

// The agent's life, and the part of its vocabulary that casts skills.
namespace darbi {
namespace {

constexpr std::string_view kReservedCall = "UseReserveSkill";

struct StopSwitches {
  bool enemies = false;
  bool friends = false;
};

ConfigRef<SkillConfig> FirstUltimate(const Battler& battler) {
  for (const int id : battler.Skills) {
    auto skill = ConfigDataMgr::RequireConfigData<SkillConfig>(id);
    if (skill->IsUlt == 1) return skill;
  }
  return nullptr;
}

// `distance` is the farthest the target may be and `energy` what the hero can spend. With 5 and
// 100, a target 4 away and a cost of 100 pass, as both bounds are inclusive. Without a target the
// distance counts as the largest float, so an ordinary reach fails.
bool IsReadyForUltimate(const Hero& hero, float distance, float energy) {
  const ConfigRef<SkillConfig> skill = FirstUltimate(hero);
  if (!skill) return false;
  const BattlerCtrl& ctrl = *hero.MyCtrl;
  const float targetDistance = ctrl.Target ? ToolKits::GetDistanceWithoutY(hero.Position(), ctrl.Target->Position())
                                           : std::numeric_limits<float>::max();
  return ctrl.SkillCdTime.GetOr(skill->Id).GetRawValue() <= 0 && ctrl.roleStateCtrl->CanUseSkill(*skill) &&
         distance >= targetDistance && energy >= static_cast<float>(skill->SkillCost.GetRawValue());
}

}  // namespace

AiController::AiController() = default;
AiController::~AiController() = default;

bool AiController::IsEnemyAIStop() { return Global<StopSwitches>().enemies; }

void AiController::SetIsEnemyAIStop(bool isStop) {
  Global<StopSwitches>().enemies = isStop;
  // Switching the halt off leaves the arena's mark standing.
  if (const Handle<ArenaMgr> arena = ArenaMgr::Instance(); arena && isStop) arena->MonsterAIStop = true;
}

bool& AiController::IsFriendAIStop() { return Global<StopSwitches>().friends; }

bool AiController::IsHeld(const Battler& battler) {
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  // With no arena every unit is held, so `OnFrame` gets no further than this test.
  return GameSetting::IsTimeScaleZero() || !arena || arena->IsStop || (IsEnemyAIStop() && battler.IsEnemy()) ||
         (IsFriendAIStop() && battler.IsFriend());
}

bool AiController::Init(Battler& battler, const std::string& treePath) {
  _battler = battler;
  _ctrl = battler.MyCtrl;
  _agent = _ctrl->MyNavAgent;
  _movePos = Math::kZero;
  _hasMovePos = false;
  if (!treePath.empty()) return SetCurrentTree(treePath);
  // The object's last life may have been another kind of unit with the same model.
  UnloadTrees();
  return false;
}

void AiController::Abandon() {
  ResetTree();
  _glide.Kill();
  // The call and the slot go together: a slot left full would make `WaitSkill` ignore each later
  // request.
  CancelCall(kReservedCall);
  _reservedSkillIndex = kNoSkill;
}

void AiController::OnFrame() {
  if (!_battler || IsHeld(*_battler)) return;
  // Comes after the hold test, so cooldowns stand still in a pause, but before the interval test,
  // so they run on between ticks.
  _ctrl->CoolDown(Time::Delta());
  if (!(Time::Now() - _lastTickTime > _battler->AiIntervalTime)) return;
  _lastTickTime = Time::Now();
  if (!_battler->IsHero()) StopIfArrived();
  TickTree();
}

StateMgr& AiController::States() const { return *_ctrl->roleStateCtrl; }

// Skills

int AiController::SkillAt(int index) const {
  const std::vector<int>& skills = _battler->Skills;
  if (index < 1 || index > CountOf(skills)) [[unlikely]] {
    // The list comes from the unit's row, so the message names the row.
    const bool isHero = _battler->IsHero();
    Fail("{} {}: {} has no skill {}: it has {}", isHero ? "HeroConfig" : "MonsterConfig", _battler->ID,
         isHero ? "Skill" : "Skills", index, skills.size());
  }
  // With three skills, index 1 reads element 0 and index 3 element 2; 0 and 4 have failed above.
  return skills[static_cast<size_t>(index - 1)];
}

bool AiController::IsSkillCD(int skillId) const { return _ctrl->SkillCdTime.GetOr(skillId).GetRawValue() > 0; }

TreeStatus AiController::IsAutoUseSkill() const {
  const Handle<Hero> hero = _battler.As<Hero>();
  return hero && GameSetting::IsAutoSkill(hero->HeroId) ? TreeStatus::Success : TreeStatus::Invalid;
}

TreeStatus AiController::UseSkill(int skillId) {
  _ctrl->DoSkill(skillId, false);
  return TreeStatus::Success;
}

TreeStatus AiController::WaitSkill(float time, int skillIndex) {
  if (_reservedSkillIndex == kNoSkill) {
    _reservedSkillIndex = skillIndex;
    ScheduleCall(kReservedCall, time, [this] { UseReserveSkill(); });
  }
  return TreeStatus::Success;
}

void AiController::UseReserveSkill() {
  // Empties the slot before the tests, so a skill that cannot be cast now is dropped and a new one
  // can be reserved.
  const int index = std::exchange(_reservedSkillIndex, kNoSkill);
  if (HasTarget() && !IsSkillCDByIndex(index)) UseSkillByIndex(index);
}

bool AiController::PVPUseSkillByIndex(int /*skillIndex*/, float distance, float energy) const {
  const Handle<Hero> self = _battler.As<Hero>();
  if (!self) return false;
  for (const Handle<Hero> hero : ArenaMgr::Instance()->LivingHeros(self->GroupId)) {
    // Heroes listed after this one have no say; one ready hero before it is enough to make it
    // wait.
    if (hero == self) break;
    if (IsReadyForUltimate(*hero, distance, energy)) return false;
  }
  return IsReadyForUltimate(*self, distance, energy);
}

void AiController::ShowTouchPro(int skillId, float time) {
  if (!_touchProgress) _touchProgress = std::make_unique<TouchProgress>();
  _touchProgress->Show(*_battler->BloodPoint);
  _touchTime += Time::Delta();
  // A time of 0 shows a full bar and casts at once, without dividing by zero.
  _touchProgress->SetProgress(time > 0 ? _touchTime / time : 1);
  if (_touchTime >= time) UseSkill(skillId);
}

void AiController::HideTouchPro() {
  if (_touchProgress) _touchProgress->Hide();
  _touchTime = 0;
}

}  // namespace darbi
