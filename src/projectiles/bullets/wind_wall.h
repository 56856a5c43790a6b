#pragma once

#include <vector>

#include "engine/base/containers.h"
#include "engine/base/reusable.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace darbi {

class BaseBullet;
class Battler;
class Effect;

/// A box at any angle.
struct Box {
  Vec3 center;
  Quat rotation;
  /// Half its size along its own axes.
  Vec3 extents;
};

/// A box that stops the other side's bullets. It sits on the object of an effect or of a ring member and moves with it.
class WindWall : public Component {
 public:
  /// Boxes that just touch overlap.
  static bool IntersectBoxBox(const Box& box0, const Box& box1);

  /// Its full extent along the object's own axes.
  Vec3 Size;
  /// Whether its owner's break action, and its owner's death, take it away.
  bool CanBreak = false;
  bool DieDestroy = false;
  /// Shown where it touches a bullet.
  int HitEffectId = 0;
  /// The owner.
  Handle<Battler> battler;

 private:
  friend class WindWallMgr;

  void OnFrame() override;

  /// Whose object it sits on: one of the two.
  OneLife<Effect> _effect;
  OneLife<BaseBullet> _bullet;
};

/// Keeps the walls by owner.
class WindWallMgr {
 public:
  static WindWallMgr& Instance();

  /// The wall goes when the effect ends.
  void CreateWindWall(Battler& battler, Effect& effect, Vec3 size, int hitEffectID, bool canBreake, bool dieDestroy);
  /// The bullet must forget the wall when it ends.
  WindWall& CreateWindWall(Battler& battler, BaseBullet& bullet, Vec3 size, int hitEffectID, bool canBreake,
                           bool dieDestroy);

  /// These destroy the owner's walls that have `CanBreak`, and those that have `DieDestroy`.
  void BreakeWindWall(Battler& battler);
  void DieDestroyWindWall(Battler& battler);

  /// The wall's object goes back to the pool with it: its effect ends, or its bullet goes on without a visual.
  void DestroyWindWall(WindWall& wall);
  void DestroyWindWall(Effect& effect);
  /// Only forgets the owner's walls.
  void DestroyWindWall(Battler& battler);
  /// Forgets and disables the wall, and leaves its object alone.
  void DestroyWindWallFunc(WindWall& wall);

  /// Destroys every wall.
  void Reset();
  /// Only forgets them.
  void Clear() { _walls.Clear(); }

 private:
  WindWall& Raise(SceneObject& object, Battler& battler, Vec3 size, int hitEffectID, bool canBreake, bool dieDestroy);
  void DestroyWalls(Battler& battler, bool WindWall::*condition);

  OrderedMap<Handle<Battler>, std::vector<Handle<WindWall>>> _walls;
};

}  // namespace darbi
