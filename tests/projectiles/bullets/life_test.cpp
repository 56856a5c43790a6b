#include "arena/arena_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "engine/script/convert.h"
#include "projectiles/effects/effect.h"
#include "tests/game_support/bullet_test.h"
#include "units/control/battler_ctrl.h"

namespace darbi::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class BulletLifeTest : public BulletTest {
 protected:
  BulletLifeTest() {
    SetRows("BuffConfig", R"([{"ID": 1, "TeamBuffType": 1, "Time": 9}, {"ID": 2, "TeamBuffType": 1, "Time": 9}])");
  }

  static const BulletMgr::BulletList& Live() { return BulletMgr::Instance().LiveBullets(); }
};

TEST_F(BulletLifeTest, ArrivalRunsEveryEndActionWhereTheBulletEnded) {
  SetBullet(
      R"({"endEvent": [3], "destroyEffect": 901, "WarnEffect": 902, "associatedBullet_1": [51], "CallMonster": [1],
                "EndAddBuff": [[0, 1], [40, 2]], "EndCreateWall": [903, 4, 2, 1, 0]})");
  StartFight();
  const auto bullet = Launch({0, 1, 0, 60, 3}, {0, 0, 10}, 90);
  const Vec3 end{3, 0, 10};
  EXPECT_THAT(EffectPlaces(902), ElementsAre(IsNear(end)));
  RunSteps(5);

  ASSERT_FALSE(bullet);
  EXPECT_THAT(EffectPlaces(902), IsEmpty());
  EXPECT_THAT(EffectPlaces(901), ElementsAre(IsNear(end)));
  EXPECT_THAT(EffectPlaces(903), ElementsAre(IsNear(end)));
  EXPECT_THAT(EmitterPlaces(), ElementsAre(IsNear(end)));
  ASSERT_THAT(Arena().Monsters, SizeIs(1));
  EXPECT_THAT(Arena().Monsters[0]->Position(), IsNear(end, 1.5f));
}

TEST_F(BulletLifeTest, EndBuffsDrawInclusivelyAndStandingBulletsNeedEndEmitters) {
  SetBullet(R"({"EndAddBuff": [[0, 1], [40, 2]]})");
  StartFight();
  Stand(LeaderHero(), {0, 0, 5})->Destroy();
  EXPECT_FALSE(BuffMgr::HasBuff(LeaderHero(), 1));

  const auto bullet = Launch({0, 1, 0, 1, 3}, {0, 0, 10});
  Random::Script({0, 41});
  bullet->Destroy();
  EXPECT_TRUE(BuffMgr::HasBuff(LeaderHero(), 1));
  EXPECT_FALSE(BuffMgr::HasBuff(LeaderHero(), 2));
}

TEST_F(BulletLifeTest, BlockingAndClearingRunNoEndAction) {
  SetBullet(R"({"WarnEffect": 902, "associatedBullet_1": [51]})");
  StartFight();
  Monster& monster = SpawnMonster();
  const auto ofTheDead = Stand(monster, {0, 0, 5});
  const auto ofTheLiving = Stand(LeaderHero(), {0, 0, 6});
  monster.SetHp(0);
  BulletMgr::Instance().CleanUnUseBullet();
  RunSteps(1);
  EXPECT_FALSE(ofTheDead);
  ASSERT_TRUE(ofTheLiving);

  BulletMgr::Instance().Clear();
  EXPECT_THAT(Live(), IsEmpty());
  EXPECT_THAT(EmitterPlaces(2), IsEmpty());
  EXPECT_THAT(EffectPlaces(902), ElementsAre(IsNear({0, 0, 5}))) << "a blocked bullet's marker stays";
}

TEST_F(BulletLifeTest, GrowsUntilItsLimitAndStartsOneDelayedEmitterAFrame) {
  SetBullet(R"({"Params": [1, 6, 2, 5], "associatedBullet": [[51, 0], [52, 0], [53, 0.16]]})");
  StartFight();
  const auto bullet = Launch({0, 1, 0, 60, 20}, {0, 0, 0});
  RunSteps(5);
  EXPECT_NEAR(bullet->Scale(), 1.5f, 1e-4f);
  RunFrames(10);
  EXPECT_EQ(bullet->Scale(), 1);
  EXPECT_THAT(bullet->gameObject->LocalScale(), IsNear({2, 2, 2}));
  EXPECT_THAT(EmitterPlaces(), ElementsAre(IsNear({0, 0, 1}), IsNear({0, 0, 2}), IsNear({0, 0, 10})));
}

TEST_F(BulletLifeTest, HitsStartSuccessiveEmittersAtTheTargetAndTheSenderEndsIt) {
  SetBullet(R"({"HitCreateEmitter": [51, 52], "endEvent": [6]})");
  StartFight();
  Monster& target = SpawnMonster(kMonster, {4, 0, 4});
  Monster& other = SpawnMonster();
  const auto bullet = Stand(LeaderHero(), {0, 0, 9}, 0, target);
  for (int i = 0; i < 3; ++i) bullet->OnHit(other);
  EXPECT_THAT(EmitterPlaces(), ElementsAre(IsNear(target.Position()), IsNear(target.Position())));
  EXPECT_EQ(bullet->MaxNum, 97);
  bullet->OnHit(LeaderHero());
  EXPECT_TRUE(bullet);
  RunSteps(1);
  EXPECT_FALSE(bullet);
}

TEST_F(BulletLifeTest, EndsWithItsEmitterButNotWithAnEarlierLifes) {
  SetBullet(R"({"endEvent": [5]})");
  StartFight();
  const auto first = Stand(LeaderHero(), {0, 0, 5});
  EmitterCtrl& firstEmitter = *first->emitterCtrl;
  first->Destroy();
  const auto second = Stand(LeaderHero(), {0, 0, 6});
  firstEmitter.Destroy();
  ASSERT_TRUE(second);
  second->emitterCtrl->Destroy();
  EXPECT_FALSE(second);
}

TEST_F(BulletLifeTest, ABoundBulletKeepsToItsEmittersLastPoseAndNotToItsNextLife) {
  StartFight();
  EmitterCtrl& emitter = StartEmitter(LeaderHero(), {0, 0, 5});
  BaseBullet& bullet = BulletMgr::Instance().CreateBullet();
  const OneLife<BaseBullet> life(&bullet);
  bullet.InitFixedPosData(kBullet, 1, LeaderHero(), nullptr, emitter, Math::FromEuler(0, 0, 0));
  RunSteps(1);
  emitter.gameObject->SetPosition({2, 0, 5});
  emitter.gameObject->SetRotation(Math::FromEuler(0, 90, 0));
  RunSteps(1);
  EXPECT_THAT(bullet.Position(), IsNear({2, 0, 5}));

  emitter.Destroy();
  // The same emitter, pooled, begins a life that is none of the bullet's, and moves.
  EmitterCtrl& next = StartEmitter(LeaderHero(), {-3, 0, 1});
  ASSERT_EQ(&next, &emitter);
  for (const Vec3& place : {Vec3{-3, 0, 1}, Vec3{4, 0, -2}}) {
    next.gameObject->SetPosition(place);
    next.gameObject->SetRotation(Math::FromEuler(0, -45, 0));
    RunSteps(2);
    ASSERT_TRUE(life);
    EXPECT_FALSE(bullet.emitterCtrl);
    EXPECT_THAT(bullet.Position(), IsNear({2, 0, 5}));
    EXPECT_THAT(bullet.EmitterPosition(), IsNear({2, 0, 5}));
    EXPECT_NEAR(bullet.Rotation().y, Math::FromEuler(0, 90, 0).y, 1e-6f);
  }
}

TEST_F(BulletLifeTest, AReusedBulletIsPooledOnceSteppedOnceAndInheritsNothing) {
  SetBullet(R"({"Params": [1, 6, 9, 5], "WarnEffect": 902})");
  StartFight();
  BaseBullet& bullet = *Launch({0, 1, 0, 6, 10}, {1, 1, 1});
  RunSteps(3);
  // Its marker ends early, and the wrapper becomes somebody else's.
  bullet.effMarker->Destroy();
  const OneLife<Effect> stranger = SpawnMgr::Instance()->SpawnEffect(903, nullptr);
  bullet.Destroy();
  bullet.Destroy();
  bullet.DestroyBullet();
  bullet.Update();
  BulletMgr::Instance().CleanBullet(bullet);
  EXPECT_TRUE(stranger);

  const auto reused = Stand(LeaderHero(), {0, 0, 5});
  ASSERT_EQ(&*reused, &bullet);
  EXPECT_NE(&*Stand(LeaderHero(), {0, 0, 5}), &bullet);
  RunSteps(6);
  ASSERT_TRUE(reused);
  EXPECT_NEAR(bullet.Age(), 0.1f, 1e-4f);
  EXPECT_EQ(bullet.Scale(), 1);
  EXPECT_EQ(bullet.StartPos, Math::kZero);
  EXPECT_EQ(bullet.TargetPos, Math::kZero);
}

TEST_F(BulletLifeTest, BulletsThatEndAmongOthersLeaveEveryOtherSteppingOnceAFrame) {
  StartFight();
  // Six units a second along +z, a tenth of a unit a frame.
  const std::vector<float> flight{0, 1, 0, 6, 100};
  std::vector<OneLife<BaseBullet>> flying;
  for (int i = 0; i < 6; ++i) flying.push_back(Launch(flight, {static_cast<float>(i), 1, 0}));
  RunSteps(2);
  // One ends at its own step, one before the frame, and both come out of the pool again at once.
  BulletMgr::Instance().CleanBullet(*flying[1]);
  flying[4]->Destroy();
  RunFrames(1);
  EXPECT_FALSE(flying[1]);
  EXPECT_FALSE(flying[4]);
  const auto late = Launch(flight, {10, 1, 0});
  const auto later = Launch(flight, {11, 1, 0});
  RunSteps(5);
  for (const int i : {0, 2, 3, 5}) {
    ASSERT_TRUE(flying[i]);
    EXPECT_THAT(flying[i]->Position(), IsNear({static_cast<float>(i), 1, 0.9f}));
  }
  ASSERT_TRUE(late && later);
  EXPECT_THAT(late->Position(), IsNear({10, 1, 0.5f}));
  EXPECT_THAT(later->Position(), IsNear({11, 1, 0.5f}));
}

TEST_F(BulletLifeTest, TheLiveBulletsKeepTheOrderOfTheirBeginningsWhicheverEnd) {
  StartFight();
  const std::vector<float> flight{0, 1, 0, 6, 100};
  std::vector<OneLife<BaseBullet>> flying;
  const auto launch = [&] { flying.push_back(Launch(flight, {static_cast<float>(flying.size()), 1, 0})); };
  const auto inOrder = [&] {
    std::erase_if(flying, std::logical_not());
    std::vector<const BaseBullet*> expected, live;
    for (const OneLife<BaseBullet>& bullet : flying) expected.push_back(&*bullet);
    for (const Handle<BaseBullet>& bullet : Live()) live.push_back(&*bullet);
    return live == expected;
  };
  for (int i = 0; i < 12; ++i) launch();
  // The newest, the oldest and some between end, more than half of them, and the pool hands them out again.
  for (const int i : {11, 0, 5, 6, 1, 2, 9}) flying[i]->Destroy();
  RunFrames(1);
  for (int i = 0; i < 3; ++i) launch();
  EXPECT_TRUE(inOrder());
  flying[1]->Destroy();
  flying.back()->Destroy();
  RunFrames(1);
  launch();
  EXPECT_TRUE(inOrder());
  EXPECT_THAT(Live(), SizeIs(7));
}

TEST_F(BulletLifeTest, FaultyDataCostsOnlyThatBullet) {
  StartFight();
  EXPECT_FALSE(Launch({0, 1, 0, 6}, {}));
  EXPECT_THAT(Logged(LogType::Error), Contains("直线弹道参数配置不正确，请检查自己的配表"));
  EXPECT_THAT([] { Launch({0, 6, 0, 6, 10}, {}); }, RaisesError("a swinging bullet's parameter list"));
  EXPECT_THAT([] { Stand(LeaderHero(), {}, 0, nullptr, 404); }, RaisesError("BulletConfig has no row 404"));
  EXPECT_THAT(Live(), IsEmpty());

  const auto sound = Launch({0, 1, 0, 6, 10}, {0, 1, 0});
  RunSteps(10);
  EXPECT_THAT(sound->Position(), IsNear({0, 1, 1}));
  EXPECT_THAT(Live(), SizeIs(1));
}

TEST_F(BulletLifeTest, ARowThatABulletNamesAndTheContentLacksIsNamedWithTheBulletsFieldAndCostsOnlyThatEntry) {
  struct Slip {
    std::string fields, complaint;
  };
  // Each stands with an end emitter, so that its end actions run, is hit once, flies two frames and ends.
  const Slip slips[] = {
      {R"({"CallMonster": [9989, 1], "associatedBullet_1": [51]})",
       "BulletConfig row 11: CallMonster: MonsterConfig has no row 9989"},
      {R"({"associatedBullet": [[9988, 0], [52, 0]], "associatedBullet_1": [51]})",
       "BulletConfig row 12: associatedBullet: EmitterConfig has no row 9988"},
      {R"({"associatedBullet_1": [9987, 51]})",
       "BulletConfig row 13: associatedBullet_1: EmitterConfig has no row 9987"},
      {R"({"HitCreateEmitter": [9986], "associatedBullet_1": [51]})",
       "BulletConfig row 14: HitCreateEmitter: EmitterConfig has no row 9986"},
      {R"({"EndCreateProp": [9984], "associatedBullet_1": [51]})",
       "BulletConfig row 15: EndCreateProp: DropRandomConfig has no row 9984"},
  };
  StartFight();
  Monster& target = SpawnMonster(kMonster, {4, 0, 4});
  int id = 10;
  for (const Slip& slip : slips) {
    SCOPED_TRACE(slip.fields);
    SetBullet(slip.fields, ++id);
    const size_t emittersBefore = EmitterMgr::Instance().LiveEmitters().size();
    const auto bullet = Stand(LeaderHero(), {0, 0, 5}, 0, target, id);
    bullet->OnHit(target);
    RunSteps(1);
    bullet->Destroy();
    EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr(slip.complaint)));
    // The emitter that stood the bullet, and the end emitter 51 (and 52 in flight) that the slip did not touch.
    EXPECT_GE(EmitterMgr::Instance().LiveEmitters().size(), emittersBefore + 2);
  }
  // The monster listed after the missing one is called all the same.
  EXPECT_THAT(Arena().Monsters, SizeIs(2));
}

TEST_F(BulletLifeTest, AHomingBulletFiredWithoutATargetFliesStraightOn) {
  StartFight();
  // Its first step finds no target and turns it into a straight bullet, which then flies along its heading.
  const auto lost = Launch({2, 1, 0, 6, 10}, {0, 1, 0}, 90);
  RunSteps(10);
  EXPECT_THAT(TakeFailures(), IsEmpty());
  ASSERT_TRUE(lost);
  EXPECT_THAT(lost->Position(), IsNear({0.9f, 1, 0}));
}

TEST_F(BulletLifeTest, AStoppedFightHoldsBulletsAndTheHurtSwitchOnlyTheirHits) {
  SetBullet(R"({"shapeType": 1, "timeLen": 0.5})");
  StartFight();
  Monster& monster = SpawnMonster();
  const auto bullet = Stand(LeaderHero(), monster.Position());
  Arena().IsStop = true;
  RunSeconds(1);
  EXPECT_EQ(bullet->Age(), 0);
  Arena().IsStop = false;
  BulletMgr::Instance().SetStopCheckHurt(true);
  RunSeconds(1);
  EXPECT_FALSE(bullet);
  EXPECT_EQ(monster.Hp(), 500);
}

TEST_F(BulletLifeTest, ACurvedPathArmsItsEndActionsAgainOnArrival) {
  SetBullet(R"({"associatedBullet_1": [51], "timeLen": 0.5})");
  StartFight();
  struct Case {
    const char* name;
    std::vector<float> flight;
    size_t endEmitters;
  };
  const Case cases[] = {
      {"a parabola", {1, 2, 0, 60, 0}, 1},
      {"a curve", {0, 4, 0, 60, 3}, 1},
      {"a straight line", {0, 1, 0, 60, 3}, 0},
  };
  for (const Case& each : cases) {
    const auto bullet = Launch(each.flight, {0, 0.1f, 10}, 0, nullptr, {0, 0, 13});
    bullet->destroyBulletFunc = nullptr;
    RunSteps(40);
    ASSERT_FALSE(bullet) << each.name;
    EXPECT_THAT(EmitterPlaces(), SizeIs(each.endEmitters)) << each.name;
    EmitterMgr::Instance().Reset();
  }
}

/// A bullet still on its way that calls a monster where it ends brings the goal of kills back within reach: the level
/// holds its word that the goal cannot be met until the bullet has ended, and then the monster is there.
TEST_F(BulletLifeTest, AMonsterThatABulletWillCallKeepsAGoalOfKillsWithinReach) {
  SetRows("DungeonConfig", R"([{"ID": 1001, "Goal": [1, 2]}])");
  SetRows("MonsterSpawnConfig", R"([{"ID": 1, "MapID": 2}])");
  SetBullet(R"({"timeLen": 25, "associatedBullet_1": [51], "CallMonster": [1]})");
  StartFight();
  Monster& sender = SpawnMonster();
  Stand(sender, {0, 0, 10});
  sender.SetHp(0);
  sender.MyCtrl->Die(true);
  const auto saidTimes = [&] {
    return std::ranges::count_if(Logged(LogType::Error), [](const std::string& line) {
      return line.starts_with("DungeonConfig row 1001: Goal [1, 2] cannot be met any more");
    });
  };
  RunSeconds(20);
  EXPECT_EQ(saidTimes(), 0) << "the bullet will call a monster";
  RunSeconds(10);
  EXPECT_THAT(Arena().Monsters, SizeIs(1));
  EXPECT_EQ(saidTimes(), 0);
}

/// A monster that a live bullet or emitter will call some steps further on is on its way just as one that a bullet
/// calls itself: through end, delayed and hit emitters, an emitter's later shots and rows that name each other in a
/// ring. One that can no longer be called, as a bullet blocked before its end or an emitter that ends before it fires,
/// holds nothing back.
std::string CallingEmitter(int id, int bullet, std::string_view more = "") {
  return fmt::format(R"({{"ID": {}, "effectID": 141, "tpye": 4, "Param": [0], "born": [3, 1, 0, 0, 0], "direction": 2,
                          "shottimes": 1, "endCondition": [2], "BulletID": {}{}}})",
                     id, bullet, more);
}

struct CallFurtherOn {
  const char* name;
  /// Bullet 1, which the leader stands at the start; or, when it is empty, emitter 62, which the leader starts.
  std::string first, started;
  /// When the monster comes; 0 when it never does, and the word on the goal comes ten seconds after nothing is on its
  /// way any more.
  float calledAt;
  /// What is done to the bullet or the emitter on the third second.
  void (*cut)(BaseBullet*, EmitterCtrl*) = nullptr;
};

const CallFurtherOn kCallsFurtherOn[] = {
    {"an end emitter", R"({"timeLen": 25, "associatedBullet_1": [60]})", "", 25},
    {"a delayed emitter", R"({"timeLen": 30, "associatedBullet": [[60, 20]]})", "", 20},
    {"a hit emitter", R"({"timeLen": 40, "HitCreateEmitter": [66]})", "", 18,
     [](BaseBullet* bullet, EmitterCtrl*) { bullet->OnHit(*bullet->battler); }},
    {"a chain of three", R"({"timeLen": 15, "associatedBullet_1": [61]})", "", 25},
    {"a ring that calls", R"({"timeLen": 15, "associatedBullet_1": [63]})", "", 30},
    // The ball lands on the leader, twelve and a half seconds away.
    {"a ball's landing", "",
     R"({"ID": 62, "effectID": 141, "tpye": 6, "Param": [1, 0.8, 2, 1, 1], "born": [3, 1, 0, 0, 0], "direction": 2,
         "shottimes": 1, "BulletID": 7})",
     28},
    {"an emitter's wait on its start", "", CallingEmitter(62, 2, R"(, "starttime": 20)"), 20},
    // The bullets of the first shot are blocked before they end.
    {"an emitter's later shot", "", CallingEmitter(62, 5, R"(, "shottimes": 2, "timeInterval": 20)"), 24,
     [](BaseBullet*, EmitterCtrl*) { BulletMgr::Instance().CleanAllBullet(); }},
    // A standing bullet without end emitters calls nothing where it ends, but its delayed emitters still start.
    {"a standing bullet's delayed emitter further on", R"({"timeLen": 15, "associatedBullet_1": [67]})", "", 35},
    // Each shot holds its bullets back for twenty seconds, and the emitter ends before the later shots' bullets leave.
    {"an emitter's earlier shot still held back", "",
     CallingEmitter(62, 2,
                    R"(, "shottimes": 3, "timeInterval": 1, "starttime": 20, "timeLen": 20.5, "endCondition": [1])"),
     20},
    {"a ring that does not call", R"({"timeLen": 4, "associatedBullet_1": [64]})", "", 0},
    // Delayed emitters start in their order: one whose time comes after the bullet's end holds back those after it.
    {"a delayed emitter behind one that comes too late", R"({"timeLen": 30, "associatedBullet": [[60, 40], [60, 5]]})",
     "", 0},
    {"a blocked bullet", R"({"timeLen": 25, "associatedBullet_1": [60]})", "", 0,
     [](BaseBullet* bullet, EmitterCtrl*) { bullet->Block(); }},
    {"an emitter that ends first", "", CallingEmitter(62, 2, R"(, "starttime": 20, "timeLen": 5, "endCondition": [1])"),
     0},
    {"an emitter whose shots are dropped", "", CallingEmitter(62, 2, R"(, "starttime": 20)"), 0,
     [](BaseBullet*, EmitterCtrl* emitter) { emitter->StopAllCoroutines(); }},
};

class MonsterCalledFurtherOn : public BulletLifeTest, public ::testing::WithParamInterface<int> {};

TEST_P(MonsterCalledFurtherOn, KeepsAGoalOfKillsWithinReachUntilItCanNoLongerBeCalled) {
  const CallFurtherOn& each = kCallsFurtherOn[GetParam()];
  SCOPED_TRACE(each.name);
  SetRows("DungeonConfig", R"([{"ID": 1001, "Goal": [1, 2]}])");
  SetRows("MonsterSpawnConfig", R"([{"ID": 1, "MapID": 2}])");
  // Bullet 2 calls the monster where it ends, and emitter 60 stands it; 3 leads to 2, 4 calls and leads to itself
  // through emitter 63, 5 leads to 2 again after a shot of its own, 6 leads only to itself; emitter 66 stands 2 after
  // 15 seconds; emitter 67 stands 8, which has no end emitter and starts emitter 60 after 20 seconds.
  SetBullet(R"({"timeLen": 0.2, "associatedBullet_1": [51], "CallMonster": [1]})", 2);
  SetBullet(R"({"timeLen": 10, "associatedBullet_1": [60]})", 3);
  SetBullet(R"({"timeLen": 15, "associatedBullet_1": [63], "CallMonster": [1]})", 4);
  SetBullet(R"({"timeLen": 4, "associatedBullet_1": [60]})", 5);
  SetBullet(R"({"timeLen": 4, "associatedBullet_1": [64]})", 6);
  SetBullet(R"({"dynaAssociatedBullet": [66]})", 7);
  SetBullet(R"({"timeLen": 30, "associatedBullet": [[60, 20]], "CallMonster": [1]})", 8);
  SetRows("EmitterConfig",
          fmt::format("[{}, {}, {}, {}, {}, {}, {}]", CallingEmitter(60, 2), CallingEmitter(61, 3),
                      CallingEmitter(63, 4), CallingEmitter(64, 6), CallingEmitter(66, 2, R"(, "starttime": 15)"),
                      CallingEmitter(67, 8), each.started.empty() ? CallingEmitter(62, 2) : each.started));
  if (!each.first.empty()) SetBullet(each.first);
  StartFight();
  const Vec3 place{0, 0, 10};
  const OneLife<BaseBullet> bullet =
      each.first.empty() ? OneLife<BaseBullet>() : Stand(LeaderHero(), place, 0, LeaderHero());
  EmitterCtrl* started = nullptr;
  if (each.first.empty()) {
    started = EmitterMgr::CreateEnemyCtrl().Get();
    started->SetData(62, LeaderHero(), LeaderHero(), place, Math::kForward, false);
  }
  const auto saidTimes = [&] {
    return std::ranges::count_if(Logged(LogType::Error), [](const std::string& line) {
      return line.starts_with("DungeonConfig row 1001: Goal [1, 2] cannot be met any more");
    });
  };
  RunSeconds(3);
  if (each.cut) each.cut(bullet ? &*bullet : nullptr, started);
  if (each.calledAt == 0) {
    RunSeconds(11);
    EXPECT_EQ(saidTimes(), 1) << "nothing is on its way";
    EXPECT_THAT(Arena().Monsters, IsEmpty());
    return;
  }
  RunSeconds(each.calledAt - 4);
  EXPECT_EQ(saidTimes(), 0) << "the monster is on its way";
  EXPECT_THAT(Arena().Monsters, IsEmpty());
  RunSeconds(3);
  EXPECT_THAT(Arena().Monsters, SizeIs(1));
  EXPECT_EQ(saidTimes(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, MonsterCalledFurtherOn,
                         ::testing::Range(0, static_cast<int>(std::size(kCallsFurtherOn))));

TEST_F(BulletLifeTest, ScriptsReadSteerAndEndABullet) {
  StartFight();
  const auto bullet = Launch({0, 1, 0, 6, 10}, {0, 1, 0});
  SetGlobal("bullet", bullet.Get());
  EXPECT_TRUE(Eval<bool>("bullet.BulletConfig.ID == 1 and bullet.IsAtkEmney and bullet.TargetPos.z == 10"));
  RunLua("bullet.destroyBulletFunc = function() ended = bullet.IsDestroy end; bullet.MaxNum = 0");
  RunSteps(1);
  EXPECT_TRUE(Eval<bool>("ended"));
}

TEST_F(BulletLifeTest, ScriptsSeeTheFlightUnderItsUnderscoreNames) {
  SetBullet(R"({"Params": [1, 6, 2, 5], "associatedBullet_1": [51]})");
  StartFight();
  BaseBullet& swinging = BulletMgr::Instance().CreateBullet();
  const std::vector<float> flight{3, 1.5f, 30, 0, 5, 0, 6, 10, 9999, 2, 60};
  swinging.InitStraightData(flight, kBullet, LeaderHero(), nullptr, StartEmitter(LeaderHero(), {}), {}, {}, Quat());
  SetGlobal("swinging", Handle(swinging));
  RunLua(R"(
    local b = swinging
    assert(b._num == 3 and b._gapH == 1.5 and b._gapAngle == 30, "the emitter's three")
    assert(b._flyType == 5 and b._backType == 0 and b._speed == 6 and b._followTime == 9999, "the flight")
    assert(b._zSpeed == 2 and math.abs(b._xzScale - math.tan(math.rad(30))) < 1e-6, "the swing")
    assert(b._isScale and b._scaleRate == 6 and b._maxScale == 2 and b._scaleTime == 5 and b._scaleValue == 1, "growth")
    assert(b._endCreateEmitterList[1] == 51 and b._delayCreateEmitIndex == 0 and b._trEmitter ~= nil, "the rest"))");
  EXPECT_THAT(LuaError("swinging._endCreateEmitterList = {}"), HasSubstr("read-only"));
  EXPECT_THAT(LuaError("swinging._delayCreateEmitIndex = -1"), HasSubstr("cannot be -1"));

  const auto arcing = Launch({1, 2, 0, 6, 0}, {0, 0.1f, 0}, 0, nullptr, {0, 0, 12});
  SetGlobal("arcing", arcing.Get());
  EXPECT_TRUE(
      Eval<bool>("arcing._parabolaH == 12 and math.abs(arcing._parabolaV - 9.6) < 1e-5 and "
                 "arcing._parabolStep == 2 and arcing._parabolIndex == 0"));

  // A write steers the flight.
  const auto straight = Launch({0, 1, 0, 6, 10}, {0, 1, 0});
  SetGlobal("straight", straight.Get());
  RunLua("straight._speed = 0");
  RunSteps(3);
  EXPECT_EQ(straight->Position(), Vec3(0, 1, 0));
}

}  // namespace
}  // namespace darbi::test
