#pragma once

#include "engine/scene/scene_object.h"
#include "foundation/config/record.h"

namespace darbi {

class BaseBullet;
class Battler;
struct EffectConfig;

/// The short effect where a unit was hit. It stays on its pooled object, and does nothing there between its uses.
class HitEffect final : public Component {
 public:
  /// While set, every hit effect ends at its next frame.
  static bool& IsDestroyRequest();

  Handle<SceneObject> FollowTr;

  /// `followEntity` is the unit that was hit. Without it, or when the row cannot be used, the object goes back to its
  /// pool and the error on to the caller.
  void Init(ConfigRef<EffectConfig> data, Handle<Battler> followEntity, Handle<Battler> attacker,
            Handle<BaseBullet> bullet);
  /// Does nothing once it has ended.
  void Destroy();

 private:
  void OnFrame() override;
  void Place(Handle<Battler> attacker, Handle<BaseBullet> bullet);

  /// None between uses.
  ConfigRef<EffectConfig> _data;
  Handle<Battler> _battler;
  /// The game time of the start, and the seconds that it lasts.
  float _lastTime = 0;
  float _durTime = 0;
  /// From the followed point, along the world's axes.
  Vec3 _offset;
};

}  // namespace darbi
