/*
 * Tests two turned boxes for overlap and keeps the walls that stop bullets, from raising to
 * removal. Raising takes the wall component of the host object, clears whatever its last use left
 * and files it under the new owner. While the fight runs, a wall's frame step hands it to the
 * bullet manager. Removal unlinks and disables the wall before it ends the host effect or the
 * bullet's visual, because an ending effect calls back into the manager.
 */
#include "projectiles/bullets/wind_wall.h"

#include "arena/arena_mgr.h"
#include "projectiles/bullets/base_bullet.h"
#include "projectiles/bullets/bullet_mgr.h"
#include "projectiles/effects/effect.h"
#include "units/battler.h"

namespace darbi {
namespace {

/// Keeps the test steady when two edges are nearly parallel.
constexpr float kParallelSlack = 1e-6f;

std::array<Vec3, 3> AxesOf(const Box& box) {
  return {box.rotation * Math::kRight, box.rotation * Math::kUp, box.rotation * Math::kForward};
}

}  // namespace

/// Looks for a separating axis among the three of each box and their nine cross products, in the first box's frame.
bool WindWall::IntersectBoxBox(const Box& box0, const Box& box1) {
  const auto axes0 = AxesOf(box0);
  const auto axes1 = AxesOf(box1);
  const Vec3 e0 = box0.extents;
  const Vec3 e1 = box1.extents;
  float r[3][3], absR[3][3], t[3];
  for (int i = 0; i < 3; ++i) {
    const Vec3& axis = axes0[static_cast<size_t>(i)];
    for (int j = 0; j < 3; ++j) {
      r[i][j] = Math::Dot(axis, axes1[static_cast<size_t>(j)]);
      // `r[i][j]` is the cosine between axis i of the first box and axis j of the second. The
      // slack only enlarges the reach, so rounding errs towards an overlap, not towards a false
      // gap.
      absR[i][j] = std::abs(r[i][j]) + kParallelSlack;
    }
    t[i] = Math::Dot(box1.center - box0.center, axis);
    // Two upright boxes with half sizes of 1 and centres 3 apart along x are separated here, as 3
    // > 1 + 1. At a distance of 2 they touch and the search goes on.
    if (std::abs(t[i]) > e0[i] + (e1[0] * absR[i][0] + e1[1] * absR[i][1] + e1[2] * absR[i][2])) return false;
  }
  for (int j = 0; j < 3; ++j) {
    // `t` lies in the first box's frame, so its product with column j gives the centre distance
    // along the second box's axis j.
    const float apart = std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]);
    if (apart > (e0[0] * absR[0][j] + e0[1] * absR[1][j] + e0[2] * absR[2][j]) + e1[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The cross product is perpendicular to both of its edges, so extents i and j add nothing
      // and only the other two of each box count. It is not normalised; both sides of the
      // comparison scale alike.
      const float reach = e0[i1] * absR[i2][j] + e0[i2] * absR[i1][j] + e1[j1] * absR[i][j2] + e1[j2] * absR[i][j1];
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > reach) return false;
    }
  }
  return true;
}

void WindWall::OnFrame() {
  if (!ArenaMgr::IsFightStopped()) BulletMgr::Instance().CheckWindWall(*this);
}

WindWallMgr& WindWallMgr::Instance() { return Global<WindWallMgr>(); }

WindWall& WindWallMgr::Raise(SceneObject& object, Battler& battler, Vec3 size, int hitEffectID, bool canBreake,
                             bool dieDestroy) {
  WindWall& wall = *object.GetOrAddComponent<WindWall>();
  // Must come before the new owner is stored: it searches the list of the owner that the wall
  // still names. It also disables the wall and drops its host links, so those are set afterwards.
  DestroyWindWallFunc(wall);
  wall.SetEnabled(true);
  wall.Size = size;
  wall.battler = battler;
  wall.CanBreak = canBreake;
  wall.DieDestroy = dieDestroy;
  wall.HitEffectId = hitEffectID;
  _walls.GetOrAdd(battler).emplace_back(wall);
  return wall;
}

void WindWallMgr::CreateWindWall(Battler& battler, Effect& effect, Vec3 size, int hitEffectID, bool canBreake,
                                 bool dieDestroy) {
  Raise(*effect.gameObject, battler, size, hitEffectID, canBreake, dieDestroy)._effect = &effect;
  // Replaces any handler that the effect had. It covers an effect that ends by itself, so that its
  // wall goes too.
  effect.OnDestroy = [](Effect& ending) { Instance().DestroyWindWall(ending); };
}

WindWall& WindWallMgr::CreateWindWall(Battler& battler, BaseBullet& bullet, Vec3 size, int hitEffectID, bool canBreake,
                                      bool dieDestroy) {
  WindWall& wall = Raise(*bullet.gameObject, battler, size, hitEffectID, canBreake, dieDestroy);
  wall._bullet = &bullet;
  return wall;
}

void WindWallMgr::BreakeWindWall(Battler& battler) { DestroyWalls(battler, &WindWall::CanBreak); }
void WindWallMgr::DieDestroyWindWall(Battler& battler) { DestroyWalls(battler, &WindWall::DieDestroy); }

void WindWallMgr::DestroyWalls(Battler& battler, bool WindWall::*condition) {
  const auto* walls = _walls.Find(battler);
  if (!walls) return;
  // Each removal edits the owner's list, so the loop walks a copy.
  for (const Handle<WindWall>& wall : Snapshot(*walls)) {
    if (wall && (*wall).*condition) DestroyWindWall(*wall);
  }
}

void WindWallMgr::DestroyWindWall(WindWall& wall) {
  if (!_walls.Contains(wall.battler)) return;
  // Both links are copied first, since the next call clears them. A repeated call finds them empty
  // and ends nothing.
  OneLife<Effect> effect = wall._effect;
  const OneLife<BaseBullet> bullet = wall._bullet;
  DestroyWindWallFunc(wall);
  if (effect) effect->OnDestroy = nullptr;
  EndEffect(effect);
  if (bullet) bullet->ReleaseVisual();
}

void WindWallMgr::DestroyWindWall(Effect& effect) {
  const Handle<WindWall> wall = effect.gameObject ? effect.gameObject->GetComponent<WindWall>() : nullptr;
  if (!wall) return;
  // Also when the owner's walls have been forgotten: the object's next use must not stop bullets.
  DestroyWindWallFunc(*wall);
  effect.OnDestroy = nullptr;
  // When this runs from the effect's own end, the nested call releases the effect, and the outer
  // `Destroy` then finds that life over and stops.
  effect.Destroy();
}

// The walls stay enabled and keep their hosts. While the owner has no list,
// `DestroyWindWall(WindWall&)` ignores them.
void WindWallMgr::DestroyWindWall(Battler& battler) { _walls.Remove(battler); }

void WindWallMgr::DestroyWindWallFunc(WindWall& wall) {
  if (auto* walls = _walls.Find(wall.battler)) RemoveFirst(*walls, Handle(wall));
  wall.SetEnabled(false);
  wall._effect = nullptr;
  wall._bullet = nullptr;
}

void WindWallMgr::Reset() {
  Snapshot<Handle<WindWall>> all;
  for (const auto& [owner, walls] : _walls) all.insert(all.end(), walls.begin(), walls.end());
  for (const Handle<WindWall>& wall : all) {
    if (wall) DestroyWindWall(*wall);
  }
  Clear();
}

}  // namespace darbi
