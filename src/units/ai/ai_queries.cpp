/*
 * Answers the trees' questions about the unit, the fight and the target, and holds the few actions
 * that go with them. Most questions read live state at each call, from the unit, the arena, the
 * stick or the leader, and keep nothing. The target is shared through `_ctrl->Target`:
 * `FindTargetAi` and `SearchTarget` write it, and the distance and wall tests here read it, as do
 * the moving and casting actions elsewhere. A tree therefore has to choose a target before those
 * answers mean anything.
 */
#include <limits>

#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "combat/skills/find_target_ctrl.h"
#include "engine/base/log.h"
#include "foundation/config/records/maps.h"
#include "foundation/toolkits/positions.h"
#include "services/player/game_data.h"
#include "services/player/player.h"
#include "ui/fight/joy_stick_ctrl.h"
#include "units/ai/ai_controller.h"
#include "units/control/battler_ctrl.h"
#include "units/control/leader.h"
#include "units/hero.h"
#include "units/monster.h"

// The part of the AI's vocabulary that is about the unit, the fight around it and its target.
namespace darbi {
namespace {

/// The trees compare against this very number.
constexpr float kNoTargetDistance = 2147483648.0f;

/// The first argument of `DoDrop` that drops the given group, and the ring that it falls on.
constexpr int kDropGivenGroup = 1;
// Together a ring from 1 to 3 around the unit, open over the full 360 degrees.
constexpr float kNearestDrop = 1;
constexpr float kFarthestDrop = 3;

// The values of these four enums are the plain numbers that trees pass, so renumbering one changes
// what existing trees ask for.
enum HpComparison : int { AtOrAbove = 1, Below = 2 };
enum HpScope : int { AnyHero = 1, WholeGroup = 2 };
enum NearGroup : int { OwnHeroes = 0, AllMonsters = 1 };
// The first two values search alike, with the unit's own range.
enum SearchRange : int { OwnRange = 1, OwnRangeToo = 2, GivenRange = 3 };

const ArenaMgr& Arena() { return Require(ArenaMgr::Instance(), "the arena"); }
const JoyStickCtrl& Stick() { return Require(JoyStickCtrl::Instance(), "the stick"); }

TreeStatus SuccessIf(bool condition) { return condition ? TreeStatus::Success : TreeStatus::Failure; }

/// The largest float when there is no other.
template <class Unit>
float SquaredDistanceToNearest(const Battler& from, const std::vector<Handle<Unit>>& units) {
  float shortest = std::numeric_limits<float>::max();
  for (const Handle<Unit> unit : units) {
    // Skips empty handles and the asking unit itself, which would otherwise always be the nearest,
    // at 0.
    if (!unit || unit == &from) continue;
    // Squares keep the order of distances, so the root can wait until the caller has the smallest
    // one.
    shortest = std::min(shortest, ToolKits::GetSqrMagnitudeWithoutY(from.Position(), unit->Position()));
  }
  return shortest;
}

}  // namespace

// The unit

float AiController::BirthTime() const { return _battler->BirthTime(); }

float AiController::CheckSelfHP() const { return _battler->BloodPercent; }

int AiController::GetOwnerType() const { return _battler->GetOwnerType(); }

bool AiController::IsCaptain() const { return _battler->IsLeader(); }

bool AiController::IsState(int state) const { return States().HasState(static_cast<RoleStateEnum>(state)); }

bool AiController::IsSuffer() const { return States().IsDamage(); }

bool AiController::HasAIRuning() const { return !States().IsForbidMove() || !States().IsForbidSkill(); }

bool AiController::HaveBuff(int buffId, int count) const { return BuffMgr::HasBuff(*_battler, buffId, count); }

int AiController::HaveBuffByEffect(int effectType) const {
  return CountOf(BuffMgr::GetEffectBuffList(*_battler, static_cast<BuffEffectType>(effectType)));
}

int AiController::HaveBuffByType(int buffType) const {
  return CountOf(BuffMgr::GetBuffListByType(*_battler, buffType));
}

TreeStatus AiController::AddBuff(int buffId) {
  // Stays alive until the method returns, and so covers the `AddBuff` call below.
  const BuffAsker asker(_battler->IsHero() ? "HeroConfig" : "MonsterConfig", _battler->ID, "AddBuff in its tree");
  BuffMgr::AddBuff(_battler, *_battler, buffId);
  return TreeStatus::Success;
}

TreeStatus AiController::DoDrop(int type, int dropGroupId) {
  if (type == kDropGivenGroup) {
    SpawnMgr::Instance()->SpawnProp(dropGroupId, _battler->Position(), kNearestDrop, kFarthestDrop, 0, 360, 0);
  } else if (const Handle<Monster> monster = _battler.As<Monster>()) {
    // Reached for any other type, and by monsters alone: a hero drops nothing here, yet the node
    // still succeeds.
    monster->DropCondition();
  }
  return TreeStatus::Success;
}

TreeStatus AiController::KillSelfAI(bool isAddPro, bool isPlayAnimation) {
  // `Suicide` takes the two flags in the opposite order to this method.
  _battler->Suicide(isPlayAnimation, isAddPro);
  return TreeStatus::Success;
}

int AiController::ShowChat(int showType, float yPos, int showId, float time) {
  _battler->ShowChat(showType, yPos, showId, time, 0, 0, "");
  return 1;
}

TreeStatus AiController::SetEventCode(int code) {
  _eventCode = code;
  return TreeStatus::Success;
}

// The fight around it

bool AiController::CanAtk() const { return Arena().aiCanAtk; }

float AiController::HowLong() const { return Time::Now() - Arena().CreateStartTime; }

bool AiController::IsClearAllMonster() const { return Arena().Monsters.empty(); }

bool AiController::IsScenceTreeEqual(const std::string& treeName) const {
  return SceneMgr::inst().Scene().SceneAiTree == treeName;
}

int AiController::HasMonsterCountById(const std::vector<int>& ids) const {
  // Counts units, not ids: three units with id 5 give 3 for the list {5, 7}, and listing 5 twice
  // changes nothing.
  const auto isListed = [&](Handle<Battler> unit) { return unit && Contains(ids, unit->ID); };
  return static_cast<int>(std::ranges::count_if(Arena().Battlers, isListed));
}

int AiController::AroundEnemyNum(int ruleId) const {
  // Runs the same search as `FindTargetAi`, but counts what it finds and leaves the current target
  // alone.
  Snapshot<Handle<Battler>> found;
  FindTargetCtrl::FindTarget(ruleId, Object(), *_battler, found);
  return CountOf(found);
}

bool AiController::CheckTeamHP(float percent, int mode, int scope) const {
  // A mode other than the two passes nothing. At exactly 50 percent against a limit of 50,
  // `AtOrAbove` holds and `Below` does not.
  const auto passes = [&](double hpPercent) {
    return (mode == AtOrAbove && hpPercent >= percent) || (mode == Below && hpPercent < percent);
  };
  const int group = _battler->GroupId;
  if (scope == AnyHero) {
    // With no living hero in the group this is false in both modes, so a false `Below` does not
    // prove that somebody is above the limit.
    return std::ranges::any_of(Arena().LivingHeros(group),
                               [&](Handle<Hero> hero) { return passes(hero->BloodPercent); });
  }
  // Weighs the group as one pool of health, so a hero with a large maximum counts for more than
  // one with a small. The factor 100 turns the ratio into a percentage, as 0.5 into 50. An unknown
  // scope answers false.
  return scope == WholeGroup &&
         passes(Arena().GetAllHerosBloodValue(group) / Arena().GetAllHerosMaxBloodValue(group) * 100);
}

float AiController::CurrentEnergy() const {
  // Only the squads have energy; a monster's tree that asks gets none, and its author a word once.
  if (const GroupEnergyData* store = Player::Inst().Data.GroupEnergyData.Find(_battler->GroupId)) {
    return store->currentEnergy.GetRawValue();
  }
  // The exchange sets the flag as it reads it, so later calls stay silent. `Init` does not clear
  // it, so the silence lasts into the unit's next life.
  if (!std::exchange(_hasSaidNoEnergy, true)) {
    Log::Error("{} row {}: its tree asks CurrentEnergy, and group {} has no energy; the answer is 0",
               _battler->IsHero() ? "HeroConfig" : "MonsterConfig", _battler->ID, _battler->GroupId);
  }
  return 0;
}

float AiController::GetBattlerShortDis(int group) const {
  // A nearest hero 3 and 4 away along the two ground axes gives 25, and so 5. With nobody else
  // there the answer is the root of the largest float, the same as for an unknown group.
  if (group == OwnHeroes) return std::sqrt(SquaredDistanceToNearest(*_battler, Arena().LivingHeros(_battler->GroupId)));
  if (group == AllMonsters) return std::sqrt(SquaredDistanceToNearest(*_battler, Arena().Monsters));
  return std::sqrt(std::numeric_limits<float>::max());
}

int AiController::HaveDisToCaptain() const {
  return Truncate(Math::Distance(_battler->Position(), Leader::Instance()->Position()));
}

bool AiController::IsDoRocker() const { return Stick().IsMoving(); }

float AiController::CheckDoRockerTimes() const { return Stick().TouchDurTime(); }

float AiController::CheckStopRockerTimes() const { return Stick().TouchUpDurTime(); }

// Its target

bool AiController::HasTarget() const {
  const Handle<Battler> target = _ctrl->Target;
  // Stricter than the tests below, which accept any target that is set, even a dead or inactive
  // one.
  return target && !target->IsDead() && target->IsActive();
}

bool AiController::HasAttackDis() const {
  const float reach = _battler->AttackDistance;
  // Compares squares to spare a root. The bound is exclusive: with a reach of 2, a target exactly
  // 2 away gives 4 < 4 and is out of reach.
  return _ctrl->Target &&
         ToolKits::GetSqrMagnitudeWithoutY(_battler->Position(), _ctrl->Target->Position()) < reach * reach;
}

float AiController::GetTarDis() const {
  if (!_ctrl->Target) return kNoTargetDistance;
  return ToolKits::GetDistanceWithoutY(_battler->Position(), _ctrl->Target->Position());
}

TreeStatus AiController::IsTargetBlockByWall(bool water, bool walls) const {
  if (!_ctrl->Target || (!water && !walls)) return TreeStatus::Failure;
  // At least one flag is set by now. Water alone and walls alone each have their own test, and
  // `IsBlock` takes the case of both.
  const auto isBlocked = !walls ? ToolKits::IsBlockByWater : !water ? ToolKits::IsBlockByWall : ToolKits::IsBlock;
  return SuccessIf(isBlocked(_battler->Position(), _ctrl->Target->Position()));
}

TreeStatus AiController::FindTargetAi(int ruleId) {
  Snapshot<Handle<Battler>> found;
  FindTargetCtrl::FindTarget(ruleId, Object(), *_battler, found);
  // The first unit found becomes the target. Finding none clears the old one, so a failed search
  // does not leave the unit on its former target.
  _ctrl->Target = found.empty() ? nullptr : found.front();
  return SuccessIf(!found.empty());
}

TreeStatus AiController::SearchTarget(int rangeMode, int range) {
  // Stays 0 for an unknown range mode.
  float reach = 0;
  if (rangeMode == OwnRange || rangeMode == OwnRangeToo) reach = _battler->FindTargetDis;
  if (rangeMode == GivenRange) reach = static_cast<float>(range);

  // A taunt comes before everything else, whatever the range and the side.
  if (_battler->TauntBattler) {
    _ctrl->Target = _battler->TauntBattler;
  } else if (_battler->IsEnemy()) {
    const auto* friends = Arena().Friends.Find(GameData::MasterHeroGroupId);
    // Clears the target when the master's group has no entry among the friends.
    _ctrl->Target = friends ? FindTargetCtrl::FindNearObj(*_battler, *friends, reach) : nullptr;
  } else if (_battler->IsFriend()) {
    // Unlike the enemies' search, this one takes walls into account. A unit that is neither enemy
    // nor friend passes all three branches and keeps its target.
    _ctrl->Target = FindTargetCtrl::FindNearObjNotWallBlock(*_battler, Arena().Monsters, reach);
  }
  return TreeStatus::Success;
}

}  // namespace darbi
