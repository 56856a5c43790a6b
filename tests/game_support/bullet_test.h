#pragma once

#include "engine/math/random.h"
#include "projectiles/bullets/bullet_mgr.h"
#include "projectiles/bullets/special_bullets.h"
#include "projectiles/emitters/emitter_mgr.h"
#include "tests/game_support/fight_test.h"
#include "tests/support/matchers.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi::test {

/// A fight in which a test launches bullets by hand, from emitters that fire none themselves.
class BulletTest : public FightTest {
 protected:
  static constexpr int kBullet = 1;
  /// An effect without an end, whose template has a line.
  static constexpr int kVisual = 900;
  /// Emitter ids from this one to `kEmitter + 3` stand where they are started, for ever.
  static constexpr int kEmitter = 50;
  /// A hit that takes a tenth of a monster's hit points and no chance of anything.
  static constexpr int kCount = 70;

  BulletTest();

  /// A bullet that lives 10 seconds, may hit 100 monsters, has no area and is a circle's worth of 1 for wind walls.
  void SetBullet(std::string_view jsonFields, int id = kBullet);

  static EmitterCtrl& StartEmitter(Battler& owner, Vec3 position, int id = kEmitter);
  /// Launches a flying bullet of the leader's. `flight` is its parameter list from the follow type on.
  static OneLife<BaseBullet> Launch(std::vector<float> flight, Vec3 from, float yaw = 0,
                                    Handle<Battler> target = nullptr, Vec3 targetPos = {});
  static OneLife<BaseBullet> Stand(Battler& sender, Vec3 position, float yaw = 0, Handle<Battler> target = nullptr,
                                   int bulletId = kBullet);

  /// Runs the frame of the launch, in which a bullet does not move, and then that many.
  void RunSteps(int count) { RunFrames(count + 1); }
  /// Where the live emitters are, without the first `skipped`.
  static std::vector<Vec3> EmitterPlaces(size_t skipped = 1);
  /// Where the live effects of that row are.
  static std::vector<Vec3> EffectPlaces(int effectId);
};

}  // namespace darbi::test
