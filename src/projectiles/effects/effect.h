#pragma once

#include <functional>
#include <vector>

#include "engine/base/reusable.h"
#include "engine/scene/scene_object.h"
#include "foundation/config/record.h"

namespace darbi {

class Animator;
class Entity;
class ParticleSystem;
struct EffectConfig;

/// Drives the pooled object of one visual effect: it may stick to a hang point, turn, show and hide with it, and end
/// after a time. `SpawnMgr::SpawnEffect` makes one. Keep it as a `OneLife`, so as never to end somebody else's.
class Effect final : public Tracked, public Reusable {
 public:
  explicit Effect(int id) : _id(id) {}

  /// These are none while the wrapper is idle.
  ConfigRef<EffectConfig> Data;
  Handle<SceneObject> gameObject;
  /// The hang point that it follows, and whose it is.
  Handle<SceneObject> FollowTr;
  Handle<Entity> FollowEntity;
  /// Called once when the effect ends, before its object goes back; not at the fight's reset.
  std::function<void(Effect&)> OnDestroy;

  int MyId() const { return _id; }
  int UseId() const { return UseNumber(); }
  bool isDestroy() const { return !IsInUse(); }

  /// When the row cannot be used, the effect ends and the error goes on to the caller.
  void Init(ConfigRef<EffectConfig> data, SceneObject& go, Handle<Entity> followEntity);
  /// Does nothing once it has ended.
  void Destroy();

  /// Of every animator and particle system of the object.
  void SetPlaySpeed(float speed);
  void SetScale(float scale) { SetScale(scale, scale, scale); }
  void SetScale(float x, float y, float z);
  void ResetEffect();

  /// Puts it at the row's offset from that point; a zero offset leaves it where it is.
  void SetBindPos(const SceneObject& hangPoint);
  void SetGoActiveByFollowTr();

 private:
  friend class EffectMgr;

  void Start(Handle<Entity> followEntity);
  void TakeRotation();
  void LateUpdate();
  void Release();

  int _id;
  /// The game time of the start.
  float _lastTime = 0;
  Vec3 _bindPointOffset;
  std::vector<Handle<Animator>> _animators;
  std::vector<Handle<ParticleSystem>> _particleSystems;
};

/// Ends that life of an effect if it still lasts, and forgets it.
void EndEffect(OneLife<Effect>& effect);

}  // namespace darbi
