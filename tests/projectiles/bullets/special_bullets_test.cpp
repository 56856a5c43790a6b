/*
 * Runs ball, ring, link and tether bullets and wind walls through stepped frames, and checks where
 * they are, what they hit and what they leave behind. The fight tests write their config rows
 * first, then start the fight, then spawn units and bullets; results are read from emitter places,
 * effects, line points and hit points. Bullets, effects and scene objects are pooled, so several
 * tests end one and check that its next use inherits nothing and loses nothing to the earlier one.
 * The last test needs no fight and feeds boxes straight to the overlap check.
 */
#include "arena/spawning/object_pool_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "engine/media/render/lines.h"
#include "projectiles/bullets/wind_wall.h"
#include "projectiles/effects/effect.h"
#include "tests/game_support/bullet_test.h"
#include "units/control/battler_ctrl.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class SpecialBulletTest : public BulletTest {
 protected:
  // The returned OneLife turns false when this throw ends, although the ball object itself goes
  // back to its pool, so tests can wait on it with !ball.
  static OneLife<BaseBullet> Throw(std::vector<float> param, Vec3 from, Battler& target) {
    BallBullet& ball = BulletMgr::Instance().CreateBallBullet();
    ball.InitBallData(kBullet, param, LeaderHero(), target, from, StartEmitter(LeaderHero(), from));
    return &ball;
  }

  // The sender is taken from the emitter, so the emitter must have a battler. Members added with
  // the same emitter can then share one ring.
  static OneLife<BaseBullet> AddToRing(const std::vector<float>& param, EmitterCtrl& emitter) {
    RingBullet& member = BulletMgr::Instance().CreateRingBullet();
    member.InitRingData(kBullet, param, *emitter.Battler(), emitter);
    return &member;
  }

  // Returns a reference into the visual's own line, so a later call shows the points as they are
  // then. The visual must have a LineRenderer on itself or below it.
  static const std::vector<Vec3>& LineOf(const SceneObject& visual) {
    return visual.GetComponentInChildren<LineRenderer>()->Points;
  }
};

TEST_F(SpecialBulletTest, ABallBouncesEverShorterAndStartsAnEmitterAtEachLanding) {
  // The row's timeLen of 0.1 seconds must not cut the flight short: the three bounces take about
  // three seconds.
  SetBullet(R"({"dynaAssociatedBullet": [51, 52, 53], "timeLen": 0.1})");
  StartFight();
  const auto ball = Throw({3, 4, 2, 0.5f, 0.5f}, {0, 0, 1}, SpawnMonster(kMonster, {0, 0, 5}));
  // Sixty steps make a second, so step 31 is about the middle of the first bounce, at its full
  // height of 2. Another 62 frames reach the middle of the second, where the height has halved to
  // 1.
  RunSteps(31);
  EXPECT_NEAR(ball->Position().y, 2, 0.01f);
  RunFrames(62);
  EXPECT_NEAR(ball->Position().y, 1, 0.01f);
  // From z 1 the ball covers 4, 2 and 0.5 units, which gives landings at z 5, 7 and 7.5.
  ASSERT_TRUE(RunUntil([&] { return !ball; }, 2));
  // A second each, at speeds 4, 2 and 0.5.
  EXPECT_THAT(EmitterPlaces(),
              ElementsAre(IsNear({0, 0, 5}, 0.2f), IsNear({0, 0, 7}, 0.2f), IsNear({0, 0, 7.5f}, 0.2f)));
}

TEST_F(SpecialBulletTest, ABallOnItsTargetOrWithoutSpeedLandsAtOnce) {
  SetBullet(R"({"dynaAssociatedBullet": [51, 52]})");
  StartFight();
  Monster& target = SpawnMonster();
  // One ball starts straight above its target and has no ground to cover; the other has ground to
  // cover but a speed of 0. Neither may hang in the air or wait for a flight time.
  const auto onTop = Throw({2, 4, 2, 1, 1}, target.Position() + Math::kUp, target);
  const auto still = Throw({2, 0, 2, 1, 1}, {0, 1, 0}, target);
  RunSteps(3);
  EXPECT_FALSE(onTop || still);
  // Each throw started an emitter of its own, and the argument 2 leaves those out. The four that
  // remain are two landings for each of the two balls.
  EXPECT_THAT(EmitterPlaces(2), SizeIs(4));
}

TEST_F(SpecialBulletTest, ALandingWhoseEmitterIsMissingNamesTheBallsRowAndTheBallBouncesOn) {
  SetBullet(R"({"dynaAssociatedBullet": [9985, 52], "timeLen": 0.1})");
  StartFight();
  const auto ball = Throw({3, 4, 2, 0.5f, 0.5f}, {0, 0, 1}, SpawnMonster(kMonster, {0, 0, 5}));
  // The failure at the first landing, z 5, must not end the ball. It goes on to z 7, where the
  // second entry, 52, still starts. The third landing has no entry and so adds neither an emitter
  // nor a failure.
  ASSERT_TRUE(RunUntil([&] { return !ball; }, 5));
  EXPECT_THAT(TakeFailures(),
              ElementsAre(HasSubstr("BulletConfig row 1: dynaAssociatedBullet: EmitterConfig has no row 9985")));
  EXPECT_THAT(EmitterPlaces(), ElementsAre(IsNear({0, 0, 7}, 0.2f)));
}

TEST_F(SpecialBulletTest, ARingSpreadsEvenlyClosesUpTurnsAndWidens) {
  StartFight();
  // The positions below follow a radius of 2, not 2.7. Three members stand 120 degrees apart, so
  // the third is at 240 degrees: x 10 - 1, z 10 - √3.
  const std::vector<float> param{0, 1, 2.7f, 3, 90, 1, 0, 0, 0, 0, 0, 3, 2};
  EmitterCtrl& emitter = StartEmitter(LeaderHero(), {10, 1, 10});
  const auto first = AddToRing(param, emitter), second = AddToRing(param, emitter), third = AddToRing(param, emitter);
  EXPECT_THAT(first->Position(), IsNear({12, 1, 10}));
  EXPECT_THAT(third->Position(), IsNear({9, 1, 10 - std::sqrt(3.0f)}));
  // With two members left the spacing becomes 180 degrees, and the third moves to x 8 at once,
  // before any step runs.
  second->Destroy();
  EXPECT_THAT(third->Position(), IsNear({8, 1, 10}));
  // In one second the ring turns 90 degrees and widens from 2 to 3, which carries the first member
  // from +x to +z of the emitter.
  RunSteps(60);
  EXPECT_THAT(first->Position(), IsNear({10, 1, 13}, 0.01f));
}

TEST_F(SpecialBulletTest, OnlyLiveMembersOfTheSameSenderOrEmitterUseShareARing) {
  StartFight();
  const std::vector<float> combined{1, 1, 2, 1, 0, 1, 0, 0, 0, 0, 0, -1, 0};
  // Each call starts an emitter of its own, so members can share a ring here only through their
  // sender.
  const auto add = [](const std::vector<float>& param) { return AddToRing(param, StartEmitter(LeaderHero(), {})); };
  add(combined);
  EXPECT_THAT(add(combined)->Position(), IsNear({-2, 0, 0}));
  // Members that were cleared must no longer count: the next one gets the first place, x 2, and
  // not the opposite one.
  BulletMgr::Instance().Clear();
  EXPECT_THAT(add(combined)->Position(), IsNear({2, 0, 0}));

  const std::vector<float> separate{0, 1, 2, 1, 0, 1, 0, 0, 0, 0, 0, -1, 0};
  // Emitters are pooled, so the next call may get this same object back. Its new use must begin a
  // new ring, with the first place free again.
  add(separate)->emitterCtrl->Destroy();
  EXPECT_THAT(add(separate)->Position(), IsNear({2, 0, 0}));
}

TEST_F(SpecialBulletTest, ALinkShowsFollowsBothUnitsAndHitsTheSecond) {
  SetBullet(R"({"maxNumber": 2})");
  StartFight();
  Monster& target = SpawnMonster();
  LinkBullet& link = BulletMgr::Instance().CreateLinkBullet();
  link.InitLinkData(kBullet, LeaderHero(), target, StartEmitter(LeaderHero(), {}));
  // Taken while the link is live, because the line is read again after the link has ended and
  // given its object up.
  const SceneObject& visual = *link.gameObject;
  target.SetPosition({3, 0, 3});
  RunSteps(1);
  EXPECT_TRUE(visual.IsActiveInHierarchy());
  EXPECT_THAT(LineOf(visual), ElementsAre(IsNear(LeaderHero().Position()), IsNear(target.Position())));
  // The row allows two hits, and 500 down to 400 is two hits of 50. The link then ends and its
  // line is reset to zero, so the object's next user does not show the old one.
  RunSeconds(1);
  EXPECT_EQ(target.Hp(), 400);
  EXPECT_THAT(LineOf(visual), ElementsAre(Math::kZero, Math::kZero));
}

TEST_F(SpecialBulletTest, ATetherOutOfReachDealsItsBlowEndsAtItsTargetAndIsReplaced) {
  // An interval of 99 seconds keeps regular hits out of the test, so a loss of 50 can only be the
  // blow dealt when the tether snaps.
  SetBullet(R"({"atkInterval": [99, 0], "associatedBullet_1": [51]})");
  SetRows("EmitterConfig",
          R"([{"ID": 50, "tpye": 7, "BulletID": 1, "shottimes": 1, "Param": [8, 70, 0, 1, 1, 0.1, 0, 1]}])");
  StartFight();
  Monster& first = SpawnMonster();
  Monster& second = SpawnMonster(kMonster, {-4, 0, 0});
  LeaderHero().MyCtrl->Target = first;
  StartEmitter(LeaderHero(), {0, 1, 0});
  RunSteps(2);
  // A reference to the manager's own list, so the checks further down see the bullets that are
  // live by then.
  const BulletMgr::BulletList& live = BulletMgr::Instance().LiveBullets();
  ASSERT_THAT(live, SizeIs(1));
  const Handle<BaseBullet> tether = live[0];
  EXPECT_THAT(LineOf(*tether->gameObject), ElementsAre(IsNear({0, 1, 0}), IsNear(first.Position())));

  // The new target alone does not move the tether. It stays on the first monster until that one is
  // out of reach at z 9, and only the replacement goes to the second.
  LeaderHero().MyCtrl->Target = second;
  first.SetPosition({0, 0, 9});
  RunSeconds(0.3f);
  EXPECT_EQ(first.Hp(), 450);
  EXPECT_THAT(EmitterPlaces(), ElementsAre(IsNear(first.Position())));
  // The replacement is the same pooled object, which is why the plain handle still matches it
  // although the first tether has ended.
  ASSERT_THAT(live, ElementsAre(tether));
  EXPECT_EQ(tether->Target, &second);
  EXPECT_TRUE(tether->destroyBulletFunc) << "the replacement keeps its own end actions";
}

class WindWallTest : public SpecialBulletTest {
 protected:
  /// 4 wide and 1 deep, at z 5.
  static OneLife<Effect> RaiseWall(Battler& owner, bool canBreak = false, bool dieDestroy = false) {
    Effect& effect = *SpawnMgr::Instance()->SpawnEffect(kVisual, nullptr);
    effect.gameObject->SetPosition({0, 0, 5});
    effect.gameObject->SetRotation({});
    // The wall takes its place from the effect, so the effect is put at z 5 first. A depth of 1
    // gives it a front face at z 4.5.
    WindWallMgr::Instance().CreateWindWall(owner, effect, {4, 4, 1}, 902, canBreak, dieDestroy);
    return &effect;
  }
};

TEST_F(WindWallTest, AWallDealsWithTheOtherSidesBulletsByTheirPass) {
  // Rows 10 to 13 stand for pass 0 to 3, so a case's bulletId tells its pass.
  for (int pass = 0; pass <= 3; ++pass) {
    SetBullet(fmt::format(R"({{"pass": {}, "associatedBullet_1": [51]}})", pass), 10 + pass);
  }
  StartFight();
  Monster& monster = SpawnMonster(kMonster, {9, 0, 9});
  RaiseWall(monster);
  struct Case {
    Battler& sender;
    int bulletId;
    float z;
    bool survives, runsEndActions, sparks;
  };
  Battler& hero = LeaderHero();
  // A bullet reaches half a unit ahead: from z 4 it just touches the face at 4.5, which counts,
  // while from 3.9 it stops at 4.4. The survivor that sparks comes last, so its sparks cannot
  // enter another case's count.
  const Case cases[] = {{hero, 10, 4, false, false, true},    {hero, 10, 3.9f, true, false, false},
                        {monster, 10, 5, true, false, false}, {hero, 11, 5, true, false, false},
                        {hero, 12, 5, false, true, true},     {hero, 13, 5, true, false, true}};
  for (const Case& each : cases) {
    SCOPED_TRACE(&each - cases);
    const auto bullet = Stand(each.sender, {0, 0, each.z}, 0, nullptr, each.bulletId);
    // Counted after Stand, which starts an emitter itself, and compared as a difference because
    // earlier cases leave emitters and sparks behind.
    const size_t emitters = EmitterPlaces(0).size(), sparks = EffectPlaces(902).size();
    RunSteps(2);
    EXPECT_EQ(bool(bullet), each.survives);
    EXPECT_EQ(EmitterPlaces(0).size() > emitters, each.runsEndActions);
    EXPECT_EQ(EffectPlaces(902).size() > sparks, each.sparks);
  }
}

TEST_F(WindWallTest, AWallAtTheWorldsOriginLeavesATetherAlone) {
  SetBullet(R"({"atkInterval": [99, 0]})");
  SetRows("EmitterConfig",
          R"([{"ID": 50, "tpye": 7, "BulletID": 1, "shottimes": 1, "Param": [8, 70, 0, 1, 1, 0.1, 0, 1]}])");
  StartFight();
  Monster& monster = SpawnMonster(kMonster, {0, 0, 4});
  Effect& effect = *SpawnMgr::Instance()->SpawnEffect(kVisual, nullptr);
  // The wall reaches 2 units each way from the origin, so the tether's start at the leader lies
  // inside it.
  effect.gameObject->SetPosition(Math::kZero);
  WindWallMgr::Instance().CreateWindWall(monster, effect, {4, 4, 4}, 902, false, false);
  LeaderHero().MyCtrl->Target = monster;
  StartEmitter(LeaderHero(), {0, 1, 0});
  RunSteps(5);
  EXPECT_THAT(BulletMgr::Instance().LiveBullets(), SizeIs(1));
  EXPECT_EQ(monster.Hp(), monster.MaxHp()) << "no tether snapped and dealt its last blow";
}

// The short EffectTime lets the last wall run out by itself near the end of the test.
TEST_F(WindWallTest, ABreakOrADeathTakesItsOwnWallsAndTheirObjectsGoBackOnce) {
  SetRows("EffectConfig", R"([{"ID": 900, "EffectTime": 0.2}])");
  StartFight();
  Monster& owner = SpawnMonster(kMonster, {9, 0, 9});
  const auto breakable = RaiseWall(owner, true), alsoBreakable = RaiseWall(owner, true);
  const auto mortal = RaiseWall(owner, false, true), lasting = RaiseWall(owner);
  const int idle = ObjectPoolMgr::Instance().IdleCount("Beam");
  WindWallMgr::Instance().BreakeWindWall(owner);
  EXPECT_TRUE(!breakable && !alsoBreakable && mortal && lasting);
  owner.Suicide(true, false);
  EXPECT_TRUE(!mortal && lasting);
  // Two broken walls and one lost with its owner make three. An object given back twice would
  // raise the count further.
  EXPECT_EQ(ObjectPoolMgr::Instance().IdleCount("Beam"), idle + 3);

  // A bullet gets one of those objects, which no end of an effect takes from it; nor is it a wall any longer.
  const auto bullet = Stand(LeaderHero(), {0, 0, 20});
  // Half a second takes every wall effect past its 0.2 seconds, including those already ended,
  // whose time running out must not pull the object from under the bullet.
  RunSeconds(0.5f);
  EXPECT_FALSE(lasting);
  EXPECT_FALSE(ObjectPoolMgr::IsInPool(bullet->gameObject));
  // The wall component stays on the pooled object and is only switched off, so it can be looked up
  // here.
  EXPECT_FALSE(bullet->gameObject->GetComponent<WindWall>()->IsEnabled());
}

TEST_F(WindWallTest, ARingWallOutlivesItsObjectWithoutTouchingIt) {
  SetBullet(R"({"endEvent": [5], "associatedBullet_1": [51]})");
  StartFight();
  Monster& owner = SpawnMonster(kMonster, {9, 0, 9});
  EmitterCtrl& emitter = StartEmitter(owner, {0, 0, 10});
  // This ring member is a wall too. The hero's bullet placed on the same spot, x 2, ends within
  // two steps.
  const auto member = AddToRing({0, 1, 2, 1, 1, 0, 2, 2, 2, 0, 0, -1, 0}, emitter);
  const Handle<SceneObject> object = member->gameObject;
  const auto stopped = Stand(LeaderHero(), {2, 0, 10});
  RunSteps(2);
  EXPECT_FALSE(stopped);

  // Takes the object away while the ring bullet lives on without one. The next wall then gets that
  // very object.
  WindWallMgr::Instance().DieDestroyWindWall(owner);
  const auto nextWall = RaiseWall(LeaderHero());
  ASSERT_EQ(nextWall->gameObject, object);
  RunFrames(2);
  // The member ends with its emitter through endEvent 5, and its end emitter starts at the ring's
  // place, not at the object's new one. The tolerance covers the ring's slow turning.
  emitter.Destroy();
  EXPECT_FALSE(member);
  EXPECT_THAT(EmitterPlaces(), ElementsAre(IsNear({2, 0, 10}, 0.01f)));
  EXPECT_THAT(object->Position(), IsNear({0, 0, 5}));
  EXPECT_TRUE(object->GetComponent<WindWall>()->IsActiveAndEnabled());
}

TEST(BoxOverlapTest, FindsTheSeparatingAxis) {
  // The third value holds half sizes: 0.5 for the wall's depth and 0.5 for the cube reach each
  // other at a distance of exactly 1, and touching counts as overlap.
  const Box wall{{}, {}, {2, 2, 0.5f}};
  const Quat turned = Math::FromEuler(0, 45, 0);
  EXPECT_TRUE(WindWall::IntersectBoxBox(wall, {{0, 0, 1}, {}, Vec3(0.5f)}));
  EXPECT_FALSE(WindWall::IntersectBoxBox(wall, {{0, 0, 1.01f}, {}, Vec3(0.5f)}));
  // Turned by 45 degrees the cube reaches half its diagonal, about 0.707, so the limit is 0.5 +
  // 0.707 = 1.207, between 1.2 and 1.21.
  EXPECT_TRUE(WindWall::IntersectBoxBox(wall, {{0, 0, 1.2f}, turned, Vec3(0.5f)}));
  EXPECT_FALSE(WindWall::IntersectBoxBox(wall, {{0, 0, 1.21f}, turned, Vec3(0.5f)}));
  // Off the wall's edge, where only the cube's own face separates them.
  EXPECT_FALSE(WindWall::IntersectBoxBox(wall, {{2.4f, 0, 0.9f}, turned, Vec3(0.5f)}));
  // Two crossed bars, edge to edge: only the cross product of their long axes separates them.
  const Box bar{{}, Math::FromEuler(45, 0, 0), {5, 0.5f, 0.5f}};
  // Both bars stand on edge and reach 0.707 towards each other, so they part at about 1.414,
  // between 1.4 and 1.43.
  EXPECT_TRUE(WindWall::IntersectBoxBox(bar, {{0, 1.4f, 0}, Math::FromEuler(0, 0, 45), {0.5f, 0.5f, 5}}));
  EXPECT_FALSE(WindWall::IntersectBoxBox(bar, {{0, 1.43f, 0}, Math::FromEuler(0, 0, 45), {0.5f, 0.5f, 5}}));
}

}  // namespace
}  // namespace darbi::test
