#include "combat/skills/find_target_ctrl.h"

#include <algorithm>
#include <set>

#include "arena/arena_mgr.h"
#include "combat/attributes/attribute_util.h"
#include "combat/buffs/buff_mgr.h"
#include "engine/base/log.h"
#include "engine/math/random.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/skills.h"
#include "foundation/toolkits/positions.h"
#include "ui/fight/joy_stick_ctrl.h"
#include "units/control/battler_ctrl.h"
#include "units/control/leader.h"
#include "units/hero.h"

namespace darbi::FindTargetCtrl {
namespace {

/// What the first entry of a list adds to a unit's priority, and how much less each later one adds. The tables rely on
/// these very numbers.
struct Bonus {
  int first, step;

  int At(int position) const { return WrappingSubtract(first, WrappingMultiply(step, position)); }
};
constexpr Bonus kBuffBonus{1410065408, 100000000};
constexpr Bonus kTypeBonus{100000000, 1000000};

/// The values of `FindTargetConfig::Priority`. Any other leaves the list as it is.
enum class Order { Nearest, SmallestAngle, FewestHp, Shuffled, Farthest, MostHp, HighestHpShare, LowestHpShare };
/// The values of `FindTargetConfig::FilterCondition`.
enum Condition : int { OnlyWounded = 1, OnlyLeader = 2 };

/// Reused by every search, with room for a crowded fight from the start.
struct SharedLists {
  static constexpr size_t kRoom = 100;

  SharedLists() {
    candidates.reserve(kRoom);
    picked.reserve(kRoom);
  }

  Targets candidates;
  Targets picked;
};

/// The rows that have been named for finding nothing, whatever the fight, so that each is named once.
struct FruitlessRows {
  std::set<int> ids;
};

/// How far apart two units on a map can be at most: no map's ground reaches farther than 10000 units from the world's
/// origin, which is as far as the navigation bakes or searches.
constexpr float kFarthestApart = 20000;

/// Why one entry of `Rule` takes in no unit wherever the searcher stands, or nothing when it may take one in. An entry
/// of fewer than four values is left to the search, which names it.
std::string WhyRuleTakesInNothing(const std::vector<float>& rule) {
  if (rule.size() < 4) return {};
  const float radius = rule[0], angleLimit = rule[1], offset = rule[3];
  // A unit is inside when its distance is below the radius, strictly, and its angle at most the limit.
  if (!(radius * radius > 0)) return "a radius of 0";
  if (!(angleLimit >= 0)) return "an angle limit below 0";
  if (std::abs(offset) - std::abs(radius) > kFarthestApart) {
    return fmt::format("an area more than {} units from the searcher", kFarthestApart);
  }
  return {};
}

/// A row with no rule that can take in a unit, a count of 0 or no kind of unit to pick finds nothing in every search:
/// the fight that relies on it may wait for good on a target, so the row is named the first time that it is searched
/// with.
void WarnIfFruitless(const FindTargetConfig& row) {
  std::string fault;
  const auto takesInNothing = [](const std::vector<float>& rule) { return !WhyRuleTakesInNothing(rule).empty(); };
  if (row.Rule.empty()) {
    fault = "Rule is empty";
  } else if (std::ranges::all_of(row.Rule, takesInNothing)) {
    fault =
        fmt::format("Rule [{}] has {}{}", fmt::join(row.Rule.front(), ", "), WhyRuleTakesInNothing(row.Rule.front()),
                    row.Rule.size() > 1 ? ", and no entry after it takes in a unit either" : "");
  } else if (row.Count <= 0) {
    fault = fmt::format("Count is {}", row.Count);
  } else if (row.AreaFilter.empty()) {
    fault = "AreaFilter is empty";
  } else {
    return;
  }
  if (!Global<FruitlessRows>().ids.insert(row.Id).second) return;
  Log::Warning("FindTargetConfig row {}: {}, so a search by this row never finds a unit", row.Id, fault);
}

/// One rule, laid out on the map.
struct Area {
  Vec3 origin;
  Vec3 center;
  Vec3 direction;
  float radius;
  float angleLimit;
};

Vec3 AimOf(const SceneObject& tr, const FindTargetConfig& row) {
  const Handle<JoyStickCtrl> stick = JoyStickCtrl::Instance();
  if (row.UseJoyStick != 1 || !stick || !stick->IsMoving()) return tr.Forward();
  const Vec3 aim = Math::Normalized(Vec3(stick->PointPosition().x, 0, stick->PointPosition().y));
  // A stick that is held but not yet pushed points nowhere, and a search along no direction would find nothing.
  return aim == Vec3() ? tr.Forward() : aim;
}

Area AreaOf(const SceneObject& tr, const std::vector<float>& rule, const FindTargetConfig& row) {
  if (rule.size() < 4) Fail("FindTargetConfig row {}: Rule: an entry has fewer than 4 values", row.Id);
  const float radius = rule[0], angleLimit = rule[1], turn = rule[2] * Math::kDegToRad, offset = rule[3];
  const Vec3 aim = AimOf(tr, row);
  const Vec3 direction(aim.x * std::cos(turn) + aim.z * std::sin(turn), 0,
                       aim.z * std::cos(turn) - aim.x * std::sin(turn));
  return {tr.Position(), tr.Position() + Math::Normalized(direction) * offset, direction, radius, angleLimit};
}

bool IsTool(const Battler& unit) { return unit.BattlerType == BattlerDefine::ToolMonster; }

/// Also starts the unit's priority, from its buffs.
bool TakesPart(const Battler& taker, Battler& unit, const FindTargetConfig& row) {
  if (row.BuffFilter != 0 && !BuffMgr::HasBuff(unit, row.BuffFilter)) return false;
  unit.helpShootData.priority = 0;
  for (int i = 0; i < CountOf(row.BuffFirst); ++i) {
    if (BuffMgr::HasBuff(unit, At(row.BuffFirst, i))) unit.helpShootData.priority += kBuffBonus.At(i);
  }
  if (row.ExcludeBuffFilter != 0 && BuffMgr::HasBuff(unit, row.ExcludeBuffFilter)) return false;
  return !unit.IsDead() && !IsTool(unit) && !IsFilterCondition(unit, row.FilterCondition) && MayPick(taker, unit);
}

/// Also notes the unit's distance and angle.
bool IsInside(const Area& area, Battler& unit, const FindTargetConfig& row) {
  const Vec3 position = unit.Position();
  const float squaredDistance = ToolKits::GetSqrMagnitudeWithoutY(position, area.center);
  if (!(squaredDistance < area.radius * area.radius)) return false;
  if (row.ThroughWall != 1) {
    const Vec3 nearSide = position + Math::Normalized(area.origin - position) * static_cast<float>(unit.HitCollider);
    if (ToolKits::IsThroughWall(area.origin, nearSide)) return false;
  }
  unit.helpShootData.distance = std::sqrt(squaredDistance);
  return IsIncludedAngle(unit, area.direction, Math::Normalized(position - area.center), area.angleLimit, true);
}

const Targets& Candidates(const SceneObject& tr, const Battler& taker, const std::vector<float>& rule,
                          const FindTargetConfig& row) {
  const Area area = AreaOf(tr, rule, row);
  Targets& candidates = Global<SharedLists>().candidates;
  candidates.clear();
  for (const Handle<Battler> unit : Require(ArenaMgr::Instance(), "the arena").Battlers) {
    if (unit && TakesPart(taker, *unit, row) && IsInside(area, *unit, row)) candidates.push_back(unit);
  }
  return candidates;
}

/// What the order adds to the unit's priority; the highest sum comes first.
double OrderTerm(const Battler& unit, Order order) {
  const auto hpShare = [&] { return unit.MaxHp() > 0 ? unit.Hp() / unit.MaxHp() : 0; };
  switch (order) {
    case Order::Nearest:
      return -unit.helpShootData.distance;
    case Order::Farthest:
      return unit.helpShootData.distance;
    case Order::SmallestAngle:
      return -unit.helpShootData.angle;
    case Order::FewestHp:
      return -unit.Hp();
    case Order::MostHp:
      return unit.Hp();
    case Order::LowestHpShare:
      return -hpShare();
    case Order::HighestHpShare:
      return hpShare();
    default:
      return 0;
  }
}

void Sort(Targets& units, Order order) {
  struct Ranked {
    double key;
    /// Keeps equals in their order without the buffer that `std::stable_sort` would allocate.
    size_t position;
    Handle<Battler> unit;
  };
  Snapshot<Ranked> ranking;
  for (const Handle<Battler> unit : units) {
    const double key = unit->helpShootData.priority + OrderTerm(*unit, order);
    ranking.push_back({std::isnan(key) ? 0 : key, ranking.size(), unit});
  }
  std::sort(ranking.begin(), ranking.end(),
            [](const Ranked& a, const Ranked& b) { return a.key != b.key ? a.key > b.key : a.position < b.position; });
  std::transform(ranking.begin(), ranking.end(), units.begin(), [](const Ranked& each) { return each.unit; });
}

/// Biased on purpose: the last position is never drawn.
void Shuffle(Targets& units) {
  for (Handle<Battler>& unit : units) std::swap(unit, At(units, Random::Range(0, CountOf(units) - 1)));
}

}  // namespace

Targets FindTarget(int id, const SceneObject& tr, const Battler& taker) {
  Targets found;
  FindTarget(id, tr, taker, found);
  return found;
}

void FindTarget(int id, const SceneObject& tr, const Battler& taker, Targets& found) {
  const auto row = ConfigDataMgr::RequireConfigData<FindTargetConfig>(id);
  const auto count = static_cast<size_t>(std::max(row->Count, 0));
  WarnIfFruitless(*row);
  found.clear();
  for (const std::vector<float>& rule : row->Rule) {
    const Targets& more = GetAllTarget(tr, taker, rule, *row);
    found.insert(found.end(), more.begin(), more.end());
    if (found.size() >= count) return found.resize(count);
  }
}

int GetTargetCount(int id, const SceneObject& tr, const Battler& taker) {
  const auto row = ConfigDataMgr::RequireConfigData<FindTargetConfig>(id);
  return CountOf(Candidates(tr, taker, At(row->Rule, 0, "the rules of a target search"), *row));
}

const Targets& GetAllTarget(const SceneObject& tr, const Battler& taker, const std::vector<float>& rule,
                            const FindTargetConfig& findTargetConfig) {
  Targets& picked = GetHelpShootTarget(taker, Candidates(tr, taker, rule, findTargetConfig), findTargetConfig);
  const auto order = static_cast<Order>(findTargetConfig.Priority);
  if (picked.size() <= 1 || order < Order::Nearest || order > Order::LowestHpShare) return picked;
  if (order == Order::Shuffled) {
    Shuffle(picked);
  } else {
    Sort(picked, order);
  }
  return picked;
}

Targets& GetHelpShootTarget(const Battler& taker, const Targets& list, const FindTargetConfig& findTargetConfig) {
  Targets& picked = Global<SharedLists>().picked;
  picked.clear();
  const bool wantsOwnGroup = findTargetConfig.IsAtkSameGroupRole == 1;
  for (int i = 0; i < CountOf(findTargetConfig.AreaFilter); ++i) {
    const int type = At(findTargetConfig.AreaFilter, i);
    for (const Handle<Battler> unit : list) {
      if (unit->BattlerType != type || unit->CheckSampleGroup(taker) != wantsOwnGroup) continue;
      unit->helpShootData.priority += kTypeBonus.At(i);
      picked.push_back(unit);
    }
  }
  return picked;
}

bool IsFilterCondition(const Battler& battler, const std::vector<int>& filters) {
  for (const int filter : filters) {
    if (filter == OnlyWounded) return AttributeUtil::IsDoubleZero(battler.TakeOffHp());
    if (filter == OnlyLeader) {
      const Handle<Leader> leader = Leader::Instance();
      return !leader || !leader->CurHero || leader->CurHero->ID != battler.ID;
    }
  }
  return false;
}

bool IsIncludedAngle(Battler& battler, Vec3 forward, Vec3 diffVec, float minAngle, bool setAngle) {
  const float between = Math::Angle(forward, diffVec);
  const float angle = Math::Dot(forward, diffVec) > 0 ? between : 360 - between;
  if (!(minAngle >= angle)) return false;
  if (setAngle) battler.helpShootData.angle = angle;
  return true;
}

bool MayPick(const Battler& taker, const Battler& battler) {
  const BattlerCtrl& ctrl = *battler.MyCtrl;
  if (!ctrl.HasState(RoleStateEnum::CampPick)) return !ctrl.HasState(RoleStateEnum::NoPick);
  return !(taker.IsEnemy() && battler.IsFriend()) && !(taker.IsFriend() && battler.IsEnemy());
}

namespace {

/// `unit` is the object as a unit, null for a prop.
bool Beats(const Battler& taker, const Entity& object, const Battler* unit, bool wallsBlock,
           float& bestSquaredDistance) {
  const float squaredDistance = ToolKits::GetSqrMagnitudeWithoutY(taker.Position(), object.Position());
  if (!(squaredDistance < bestSquaredDistance)) return false;
  if (unit && (IsTool(*unit) || !MayPick(taker, *unit))) return false;
  if (wallsBlock && ToolKits::IsBlockByWall(taker.Position(), object.Position())) return false;
  bestSquaredDistance = squaredDistance;
  return true;
}

}  // namespace

bool detail::BeatsNearest(const Battler& taker, const Entity& object, bool wallsBlock, float& bestSquaredDistance) {
  return Beats(taker, object, dynamic_cast<const Battler*>(&object), wallsBlock, bestSquaredDistance);
}

bool detail::BeatsNearest(const Battler& taker, const Battler& unit, bool wallsBlock, float& bestSquaredDistance) {
  return Beats(taker, unit, &unit, wallsBlock, bestSquaredDistance);
}

}  // namespace darbi::FindTargetCtrl
