/*
 * Checks how pooled effects end, what they follow and what becomes of their scene objects. Rows
 * set by the fixture describe the effects, and where time matters the fight is moved on in frames
 * of a sixtieth of a second. Wrappers and scene objects are both reused, so a OneLife stands for a
 * single use and turns false when that use ends.
 */
#include "projectiles/effects/effect.h"

#include "arena/arena_mgr.h"
#include "arena/spawning/object_pool_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "projectiles/effects/effect_mgr.h"
#include "projectiles/effects/hit_effect.h"
#include "tests/game_support/fight_test.h"
#include "tests/support/matchers.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi::test {
namespace {

class EffectTest : public FightTest {
 protected:
  static constexpr int kTimed = 1, kFollowing = 2, kHit = 3, kHomeless = 4;

  EffectTest() {
    SetRows("BindPointConfig", R"([{"keyID": 9, "BindPointName": "Tail"}])");
    SetRows("EffectConfig", R"([
        {"ID": 1, "EffectTime": 0.51, "Size": [1, 2, 3]},
        {"ID": 2, "EffectTime": 0, "BindPointID": 2, "BindPointOffset": [1, 0.5, 0], "OffsetAngle": 20,
         "IsFollowPosition": true, "IsRotation": true},
        {"ID": 3, "EffectTime": 0, "BindPointOffset": [0.3, 0.2], "ForwardType": 2},
        {"ID": 4, "BindPointID": 9}])");
    StartFight();
  }

  static OneLife<Effect> Spawn(int id, Handle<Entity> entity = nullptr) {
    return SpawnMgr::Instance()->SpawnEffect(id, entity);
  }
};

TEST_F(EffectTest, EndsOnceAndAnOldHolderCannotEndTheNextUse) {
  OneLife<Effect> first = Spawn(kTimed);
  Effect& wrapper = *first;
  EXPECT_EQ(wrapper.gameObject->LocalScale(), Vec3(1, 2, 3));
  int ends = 0;
  // Ends the effect again from inside its own end. That must neither call this a second time nor
  // pool the wrapper twice, or second and third below would share it.
  wrapper.OnDestroy = [&](Effect& effect) {
    ++ends;
    effect.Destroy();
  };
  // 30 frames are 0.5 s, short of the 0.51 in EffectTime; the 31st frame passes it.
  RunFrames(30);
  EXPECT_TRUE(first);
  RunFrames();
  EXPECT_FALSE(first);
  wrapper.Destroy();

  const auto second = Spawn(kTimed), third = Spawn(kTimed);
  EXPECT_EQ(&*second, &wrapper);
  EXPECT_NE(&*third, &wrapper);
  EndEffect(first);
  EXPECT_TRUE(second);

  second->OnDestroy = [&](Effect&) { ++ends; };
  // Reset ends the effect without calling OnDestroy, so the count stays at 1.
  EffectMgr::Instance().Reset();
  EXPECT_FALSE(second);
  EXPECT_EQ(ends, 1);
}

TEST_F(EffectTest, FollowsItsHangPointUnlessTheFightIsStopped) {
  Monster& monster = SpawnMonster();
  const auto effect = Spawn(kFollowing, monster);
  monster.SetPosition({4, 0, 4});
  monster.Object().SetEulerAngles({0, 90, 0});
  const Vec3 before = effect->gameObject->Position();
  Arena().IsStop = true;
  RunFrames();
  EXPECT_EQ(effect->gameObject->Position(), before);
  // With this set as well, the effect moves again. At yaw 90 the offset (1, 0.5, 0) turns into (0,
  // 0.5, -1) and the hang point is 3 up, so (4, 0, 4) gives (4, 3.5, 3).
  Arena().IsStopByMecha = true;
  RunFrames();
  EXPECT_THAT(effect->gameObject->Position(), IsNear({4, 3.5f, 3}));
  EXPECT_NEAR(effect->gameObject->EulerAngles().y, 110, 0.01);

  monster.Suicide(false, false);
  RunFrames();
  EXPECT_FALSE(effect);
}

TEST_F(EffectTest, AMissingHangPointIsLogged) {
  EXPECT_FALSE(Spawn(kHomeless, LeaderHero())->FollowTr);
  EXPECT_THAT(Logged(LogType::Error),
              ::testing::Contains("  name    " + LeaderHero().Object().Name + " 缺少 Tail 挂载点"));
}

TEST_F(EffectTest, AHitEffectLeansTowardsTheAttackerAndLeavesItsObjectAlone) {
  Monster& monster = SpawnMonster(kMonster, {0, 0, 5});
  LeaderHero().Object().SetPosition({0, 0.5f, 0});
  const Handle<SceneObject> object =
      SpawnMgr::Instance()->SpawnHitEffect(kHit, LeaderHero(), monster, nullptr)->Object();
  EXPECT_THAT(object->Position(), IsNear({0, 0.7f, 4.7f}));
  EXPECT_THAT(object->Forward(), IsNear({0, 0, -1}));
  RunSeconds(1.9f);
  EXPECT_FALSE(ObjectPoolMgr::IsInPool(object));
  RunSeconds(0.2f);
  EXPECT_TRUE(ObjectPoolMgr::IsInPool(object));

  // The pooled object now serves another effect, so the request that ends the other hit effect
  // must not take it along.
  ASSERT_EQ(Spawn(kTimed)->gameObject, object);
  const Handle<HitEffect> other = SpawnMgr::Instance()->SpawnHitEffect(kHit, nullptr, monster, nullptr);
  HitEffect::IsDestroyRequest() = true;
  RunFrames();
  EXPECT_TRUE(ObjectPoolMgr::IsInPool(other->Object()));
  EXPECT_FALSE(ObjectPoolMgr::IsInPool(object));
}

}  // namespace
}  // namespace darbi::test
