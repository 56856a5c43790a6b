/*
 * Decides which units a bullet strikes and hands each to OnCount. CheckBulletHurt runs on a
 * throttled tick and lets IsDue hold back bullets whose interval has not run out;
 * CheckOneBulletHurt then sends a bullet to the contact test or the area test. The area test
 * builds a scope from the row's shape, FindCandidates collects the units in it, and OnScopeHurt
 * strikes them up to the row's limit. A hit can end the bullet or its owner, so handles taken
 * beforehand are asked again afterwards. A row that raises disarms its bullet, and CanHit then
 * turns it away.
 */
#include "arena/arena_mgr.h"
#include "combat/hits/count_mgr.h"
#include "combat/hits/skill_scope_mgr.h"
#include "engine/loop/time.h"
#include "foundation/config/records/projectiles.h"
#include "foundation/toolkits/positions.h"
#include "projectiles/bullets/base_bullet.h"
#include "units/battler.h"

namespace darbi {
namespace {

using FollowType = BaseBullet::FollowType;

constexpr float kSecondsBetweenChecks = 0.05f;
constexpr float kDefaultInterval = 0.1f;
/// Added to an area's coarse bound, for the units' own size.
constexpr float kBoundSlack = 1;
constexpr float kNoInnerRadius = -1;

/// The second number of a row's `atkInterval`, which says what the third means.
enum class IntervalMode { Seconds = 1, ByAttackSpeed = 2 };
/// The values of a row's `shapeType`.
enum class Shape { Circle = 1, Rectangle, Sector, Beam };

bool HasHitTest(const BaseBullet& bullet) {
  return bullet.LockType != FollowType::FollowPos && bullet.LockType != FollowType::Ball &&
         bullet.LockType != FollowType::RingWindWall;
}

// Config and battler are dereferenced without a test further on, so this must hold before IsDue or
// an area test runs.
bool CanHit(const BaseBullet& bullet) {
  return !bullet.IsDestroy() && !bullet.IsDisarmed && bullet.Config && bullet.battler;
}

float Number(const BulletConfig& row, const std::vector<float>& list, std::string_view field, size_t index) {
  if (index >= list.size()) Fail("BulletConfig row {}: {}: it needs {} numbers", row.ID, field, index + 1);
  return list[index];
}

// The row's numbers are [delay, mode, amount]. With {0.5, 1, 0.2} the bullet must be older than
// 0.5 seconds, and 0.2 seconds must have passed since LastAtkTime. In mode 2, an attack speed of 2
// and an amount of 1.5 give 1 / 2 / 1.5, about 0.33 seconds. Any other mode keeps the default
// interval.
bool IsDue(const BaseBullet& bullet, float now) {
  const BulletConfig& row = *bullet.Config;
  // A bullet that hits nobody need not say when.
  if (row.atkInterval.size() < 3 && !HasHitTest(bullet)) return false;
  const auto timing = [&](size_t index) { return Number(row, row.atkInterval, "atkInterval", index); };

  float interval = kDefaultInterval;
  const auto mode = static_cast<IntervalMode>(Truncate(timing(1)));
  if (mode == IntervalMode::Seconds) interval = timing(2);
  if (mode == IntervalMode::ByAttackSpeed) {
    interval = 1 / static_cast<float>(bullet.battler->GetAttribute(AttributeEnum::ATKSPD)) / timing(2);
  }
  return bullet.Age() > timing(0) && !(now - bullet.LastAtkTime < interval);
}

/// Notes each one's squared distance as its `SortValue`. The cheapest tests come first: this runs for every pair of
/// bullet and unit.
void FindCandidates(const BaseBullet& bullet, const BaseScope& scope, Vec3 center, float maxDistance,
                    CountMgr::BattlerList& candidates) {
  const BulletConfig& row = *bullet.Config;
  const Battler& owner = *bullet.battler;
  // A bullet with neither flag set hits both sides.
  const bool hitsOwnSide = !bullet.IsAtkEmney();
  const bool hitsOtherSide = !bullet.IsAtkGroup();
  // Squared, to be compared with squared distances: a maxDistance of 3 gives 16, so a unit 3.5
  // away (12.25) goes on to the exact scope test.
  const float bound = (maxDistance + kBoundSlack) * (maxDistance + kBoundSlack);

  for (const Handle<Battler>& entry : ArenaMgr::Instance()->Battlers) {
    Battler* const unit = entry.Get();
    if (!unit || !(owner.CheckSampleGroup(*unit) ? hitsOwnSide : hitsOtherSide) || unit->IsDead()) continue;
    const float distancePow = ToolKits::GetSqrMagnitudeWithoutY(center, unit->Position());
    if (!(distancePow <= bound) || !Contains(row.aimType, int{unit->BattlerType})) continue;
    if (bullet.HitBattlers.GetOr(unit->Uid) >= row.atkTimesMax || !ScopeUtil::IsInScope(owner, *unit, scope)) continue;
    // Stored on the unit itself, so another bullet's search overwrites it; OnScopeHurt has to sort
    // before its first hit.
    unit->SortValue = distancePow;
    candidates.push_back(entry);
  }
}

/// Stable, and without the buffer that the library's stable sort allocates.
void SortNearestFirst(CountMgr::BattlerList& units) {
  const auto isNearer = [](const Handle<Battler>& a, const Handle<Battler>& b) { return a->SortValue < b->SortValue; };
  for (auto next = units.begin(); next != units.end(); ++next) {
    // Puts the next unit behind those that are no farther: 4, 1, 4 becomes 1, 4, 4, and the equal
    // ones keep their order.
    std::rotate(std::upper_bound(units.begin(), next, *next, isNearer), next, next + 1);
  }
}

}  // namespace

void CountMgr::CheckBulletHurt(const std::vector<Handle<BaseBullet>>& bullets) {
  const float now = Time::Now();
  if (now - _lastTime <= kSecondsBetweenChecks) return;
  _lastTime = now;

  // A copy, because hits may add or remove bullets while the loop runs.
  for (const OneLife<BaseBullet>& bullet : Snapshot<OneLife<BaseBullet>>(bullets)) {
    if (!bullet || !CanHit(*bullet)) continue;
    bool isDue = false;
    bullet->IsDisarmed = !Guarded([&] { isDue = IsDue(*bullet, now); });
    if (!isDue) continue;
    CheckOneBulletHurt(*bullet);
    // Set even when nobody was hit, so an empty area waits a full interval too.
    if (bullet) bullet->LastAtkTime = now;
  }
}

void CountMgr::CheckOneBulletHurt(BaseBullet& bullet) {
  if (!CanHit(bullet) || !HasHitTest(bullet)) return;
  bullet.IsDisarmed = !Guarded([&] {
    if (bullet.LockType == FollowType::FollowTarget) {
      OnBulletFollowTarget(bullet);
    } else {
      OnBulletFollowPos(bullet);
    }
  });
}

void CountMgr::OnBulletFollowTarget(BaseBullet& bullet) {
  if (!bullet.IsTouchTarget || !bullet.Target) return;
  const OneLife<BaseBullet> life(&bullet);
  Battler& target = *bullet.Target;
  // A dead target takes no hit, yet OnHit still runs for it.
  if (!target.IsDead()) OnCount(*bullet.battler, target, bullet.Config->countID, bullet);
  if (life) bullet.OnHit(target);
}

void CountMgr::OnBulletFollowPos(BaseBullet& bullet) {
  const BulletConfig& row = *bullet.Config;
  const auto size = [&](size_t index) { return Number(row, row.shapeParam, "shapeParam", index); };
  const SkillScopeMgr& display = SkillScopeMgr::Instance();
  const Vec3 position = bullet.Position();
  const float scale = bullet.Scale();
  const auto hitRectangle = [&](Vec3 from, float wide, float length, float heading) {
    const RectangleScope rectangle = ScopeUtil::GetRectangle(from, wide, length, heading);
    display.DrawRectangle(rectangle, 0);
    OnScopeHurt(bullet, rectangle, from, ScopeUtil::TwoPointDistance(rectangle.A, rectangle.C));
  };

  // Circle and rectangle sizes grow with the bullet's scale; the sector's and the beam's do not. A
  // shapeType outside the enum hits nobody.
  switch (static_cast<Shape>(row.shapeType)) {
    case Shape::Circle: {
      const float inner = row.shapeParam.size() == 2 ? scale * size(1) : kNoInnerRadius;
      const CircleScope circle = ScopeUtil::GetCircle(position, scale * size(0), inner);
      display.DrawCircle(circle, 0);
      // The bound does not grow with the bullet, on purpose.
      return OnScopeHurt(bullet, circle, position, size(0));
    }
    case Shape::Rectangle:
      return hitRectangle(position, scale * size(1), scale * size(0), bullet.Heading());
    case Shape::Sector: {
      const SectorScope sector = ScopeUtil::GetSector(position, size(0), bullet.Heading() + size(1), size(2));
      display.DrawSectorScope(sector, 0);
      return OnScopeHurt(bullet, sector, position, size(0));
    }
    case Shape::Beam: {
      // A target that was never set is a fault of the row and raises; one that has since gone just
      // ends the test.
      if (!bullet.Target.WasSet()) Fail("BulletConfig row {}: shapeType: the beam needs a target", row.ID);
      if (!bullet.Target) return;
      const Vec3 from = bullet.EmitterPosition();
      const Vec3 to = bullet.Target->Position();
      return hitRectangle(from, size(0), ScopeUtil::TwoPointDistance(from, to), ScopeUtil::GetAngle(from, to));
    }
  }
}

void CountMgr::OnScopeHurt(BaseBullet& bullet, const BaseScope& scope, Vec3 center, float maxDistance) {
  Snapshot<Handle<Battler>> candidates;
  FindCandidates(bullet, scope, center, maxDistance, candidates);
  const int limit = bullet.Config->atkUnitsMax;
  // With a limit of 3, five candidates are sorted and the nearest three struck; three or fewer are
  // taken in the arena's order.
  if (CountOf(candidates) > limit) SortNearestFirst(candidates);

  const OneLife<BaseBullet> life(&bullet);
  int hits = 0;
  for (const Handle<Battler>& candidate : candidates) {
    // An earlier hit may have ended the bullet or its owner, which stops the rest. A unit that has
    // gone is skipped and does not count towards the limit.
    if (!life || !bullet.battler) return;
    if (!candidate) continue;
    Battler& unit = *candidate;
    SkillScopeMgr::Instance().DrawCircle(ScopeUtil::GetCircle(unit.Position(), unit.HitCollider, kNoInnerRadius), 0);
    OnCount(*bullet.battler, unit, bullet.Config->countID, bullet, &candidates);
    if (life) bullet.OnHit(unit);
    // Tested afterwards on purpose: a limit of 0 hits one.
    if (++hits >= limit) return;
  }
}

}  // namespace darbi
