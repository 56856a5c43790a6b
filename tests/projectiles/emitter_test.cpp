/*
 * Checks emitters from their start, through movement and shots, to their end. A test gives a few
 * JSON fields that are laid over a default row; SetData hands that row to a pooled EmitterCtrl,
 * and the frames run afterwards do the firing. Results are read from the emitter's scene object,
 * from LiveBullets, or from the failures and the log. Emitters and bullets live in shared
 * managers, so tests that loop over cases call ClearAll before each. BulletID 0 fires nothing and
 * serves where only the emitter matters.
 */
#include "arena/arena_mgr.h"
#include "engine/math/random.h"
#include "projectiles/bullets/base_bullet.h"
#include "projectiles/bullets/bullet_mgr.h"
#include "projectiles/emitters/emitter_mgr.h"
#include "tests/game_support/fight_test.h"
#include "tests/support/matchers.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class EmitterTest : public FightTest {
 protected:
  EmitterTest() {
    SetRows("EffectConfig", R"([{"ID": 7, "Effect": "Arrow"}])");
    SetRows("BulletConfig", R"([{"ID": 1, "effectID": 7, "timeLen": 30, "maxNumber": 9, "atkInterval": [99, 1, 1]}])");
    SetRows(
        "FindTargetConfig",
        R"([{"Id": 1, "Rule": [[15, 360, 0, 0]], "Count": 9, "AreaFilter": [1], "ThroughWall": 1, "Priority": 0}])");
    StartFight();
  }

  /// Starts a new row for the leader: one shot of the straight pattern at its feet, but for these fields.
  OneLife<EmitterCtrl> Start(std::string_view fields, Handle<Battler> target = nullptr) {
    const Handle<EmitterCtrl> emitter = EmitterMgr::CreateEnemyCtrl();
    emitter->SetData(AddRow(fields), LeaderHero(), target, {}, {}, true);
    return emitter;
  }

  // Writes the row in two passes under a fresh ID: the defaults, then the given fields over them.
  // A field replaces its default whole, so a Param of [1] leaves one number and not eight. IDs
  // count from 1 in each test, which the expected messages and the Lua script rely on.
  int AddRow(std::string_view fields) {
    SetRows("EmitterConfig", fmt::format(R"([{{"ID": {}, "effectID": 7, "tpye": 1, "Param": [1, 0, 0, 0, 1, 0, 5, 9],
        "born": [1, 1, 0, 0, 0], "direction": 1, "shottimes": 1, "BulletID": 1}}])",
                                         ++_lastId));
    SetRows("EmitterConfig", fmt::format(R"([{{"ID": {}, {}}}])", _lastId, fields));
    return _lastId;
  }

  static const BulletMgr::BulletList& Bullets() { return BulletMgr::Instance().LiveBullets(); }
  static void Face(float yaw) { LeaderHero().Object().SetEulerAngles({0, yaw, 0}); }
  static void ClearAll() {
    EmitterMgr::Instance().Reset();
    BulletMgr::Instance().Clear();
  }

 private:
  int _lastId = 0;
};

TEST_F(EmitterTest, IsBornInItsOwnersFrameOrInTheWorld) {
  Face(90);
  // At yaw 90 the owner's forward is +x and its right is -z, so the offset (1, 0.5, 2) becomes (2,
  // 0.5, -1); bind point 2 adds 3 to the height.
  EXPECT_THAT(Start(R"("born": [1, 2, 1, 0.5, 2])")->gameObject->Position(), IsNear({2, 3.5f, -1}));

  const Handle<EmitterCtrl> fromBullet = EmitterMgr::CreateEnemyCtrl();
  fromBullet->SetData(AddRow(R"("born": [3, 1, 0, 1, 2], "direction": 2)"), LeaderHero(), nullptr, {10, 0, 10},
                      {-1, 0, 0}, false);
  // Here the offset (0, 1, 2) is added along the world's axes to the given (10, 0, 10), whatever
  // way the owner or the direction points.
  EXPECT_THAT(fromBullet->gameObject->Position(), IsNear({10, 1, 12}));
  EXPECT_THAT(fromBullet->gameObject->Forward(), IsNear({-1, 0, 0}));
}

TEST_F(EmitterTest, MovesAndSpins) {
  Face(0);
  Monster& monster = SpawnMonster(kMonster, {6, 0, 0});
  const auto straight = Start(R"("BulletID": 0, "move": [1, 4, 3], "RotateParams": [[90, 0.49]])");
  const auto chaser = Start(R"("BulletID": 0, "move": [2, 0, 2])", monster);
  const auto bound = Start(R"("BulletID": 0, "move": [3, 1, 1], "born": [1, 1, 0, 0, 1], "Angle": 10)");
  // A chaser that names its owner still chases the target; only its bind point is the owner's.
  const auto ownersChaser = Start(R"("BulletID": 0, "move": [2, 1, 2], "born": [1, 1, 0, 0, 1])", monster);
  EXPECT_THAT(ownersChaser->GetBindPos(), IsNear(bound->GetBindPos()));
  Face(90);
  RunFrames(60);
  // At 4 a second it would be at 4 by now, but the last number of move holds it at 3. Its spin
  // lasts 30 steps of 1.5 degrees, as 0.49 s is passed only at the 30th, and does not bend its
  // path.
  EXPECT_THAT(straight->gameObject->Position(), IsNear({0, 0, 3}));
  EXPECT_NEAR(straight->gameObject->EulerAngles().y, 45, 0.01);
  EXPECT_THAT(chaser->gameObject->Position(), IsNear({2, 0, 0}, 0.01f));
  // 2 units from (0, 0, 1) towards (6, 0, 0), which is the square root of 37 away.
  EXPECT_THAT(ownersChaser->gameObject->Position(),
              IsNear({12 / std::sqrt(37.0f), 0, 1 - 2 / std::sqrt(37.0f)}, 0.01f));
  // The offset (0, 0, 1) has swung to (1, 0, 0) with the owner's turn, and its own 10 degrees come
  // on top of the owner's 90.
  EXPECT_THAT(bound->gameObject->Position(), IsNear({1, 0, 0}));
  EXPECT_NEAR(bound->gameObject->EulerAngles().y, 100, 0.01);
  EXPECT_THAT(Bullets(), IsEmpty());
}

TEST_F(EmitterTest, SpinsByItsPhasesUnlessItHasASpeedOfItsOwn) {
  Face(0);
  const auto phases = Start(R"("BulletID": 0, "RotateParams": [[90, 0.99], [-90]])");
  const auto onePhase = Start(R"("BulletID": 0, "RotateParams": [[90, 0.99]])");
  const auto ownSpeed = Start(R"("BulletID": 0, "RotateSpeed": 45, "RotateParams": [[90, 0.99]])");
  // A phase is left at the first step that finds its time over: 60 steps of 1.5 degrees, then the next.
  RunFrames(90);
  EXPECT_NEAR(phases->gameObject->EulerAngles().y, 90 - 30 * 1.5f, 0.01);
  EXPECT_NEAR(onePhase->gameObject->EulerAngles().y, 90, 0.01);
  // RotateSpeed wins over the phases: 45 degrees a second for 1.5 s is 67.5.
  EXPECT_NEAR(ownSpeed->gameObject->EulerAngles().y, 90 * 0.75f, 0.01);
}

TEST_F(EmitterTest, AnOwnersDeathEndsOnlyTheEmittersThatAskForIt) {
  const auto startFor = [&](Hero& owner, std::string_view fields) {
    const Handle<EmitterCtrl> emitter = EmitterMgr::CreateEnemyCtrl();
    emitter->SetData(AddRow(fields), owner, nullptr, {}, {}, true);
    return OneLife<EmitterCtrl>(emitter);
  };
  Hero& second = HeroOf(kSecondHero);
  // Conditions 2 and 4 let an emitter outlive its owner; 3 ends it with the owner's death.
  const auto stays = startFor(second, R"("BulletID": 0, "endCondition": [2, 4])");
  const auto ends = startFor(second, R"("BulletID": 0, "endCondition": [3])");
  second.SetHp(0);
  second.OnDie(false);
  RunFrames();
  EXPECT_TRUE(stays);
  EXPECT_FALSE(ends);
}

TEST_F(EmitterTest, AFanTurnsEachLaneToItsOwnSide) {
  struct Case {
    float yaw, firstYaw, yawStep;
  };
  for (const Case each : {Case{90, 60, 15}, Case{270, 300, -15}}) {
    ClearAll();
    Face(each.yaw);
    Start(R"("Param": [5, 0.5, 60, 0, 1, 0, 5, 9])");
    RunFrames();
    ASSERT_EQ(Bullets().size(), 5u);
    for (int lane = 0; lane < 5; ++lane) {
      // Lane 0 stands at z = 1 for both facings, so the places do not mirror with the owner and
      // the headings must. 60 degrees over 4 gaps is 15 a lane; at yaw 270 they run 300, 285, 270,
      // 255, 240. Without the change of sign the lanes would cross instead of spreading.
      EXPECT_THAT(Bullets()[lane]->StartPos, IsNear({0, 0, 1 - 0.5f * lane}));
      EXPECT_NEAR(Bullets()[lane]->Heading(), each.firstYaw + each.yawStep * lane, 0.01);
    }
  }
}

TEST_F(EmitterTest, StepsOncePerPassWhenStartedTwiceOrRestartedBeforeThePass) {
  Face(0);
  const int row = AddRow(R"("BulletID": 0, "move": [1, 1, 100])");
  // A step moves it 1/60 m.
  const auto movedIn30Frames = [&](const EmitterCtrl& emitter) {
    const Vec3 start = emitter.gameObject->Position();
    RunFrames(30);
    return Math::Distance(start, emitter.gameObject->Position());
  };
  const Handle<EmitterCtrl> emitter = EmitterMgr::CreateEnemyCtrl();
  emitter->SetData(row, LeaderHero(), nullptr, {}, {}, true);
  // A second start before the first pass must not leave two steps waiting: two a pass would move
  // it 1 m instead of 0.5.
  emitter->SetData(row, LeaderHero(), nullptr, {}, {}, true);
  EXPECT_NEAR(movedIn30Frames(*emitter), 0.5f, 1e-4f);

  // Its old life's step and the new one's are both waiting for the next pass.
  emitter->Destroy();
  const Handle<EmitterCtrl> again = EmitterMgr::CreateEnemyCtrl();
  ASSERT_EQ(again, emitter) << "the pool gives back the one that ended";
  again->SetData(row, LeaderHero(), nullptr, {}, {}, true);
  EXPECT_NEAR(movedIn30Frames(*again), 0.5f, 1e-4f);
}

TEST_F(EmitterTest, ShotsKeepTheirIntervalAndWaitOutAStop) {
  const auto emitter = Start(R"("shottimes": 3, "timeInterval": 0.49, "endCondition": [2])");
  int ends = 0;
  // Adds 1 if the handle and the scene object still work inside the callback, else 100. A final 1
  // therefore shows both a single call and an emitter that was still whole during it.
  emitter->destroyFunc.Add(Arena(), [&] { ends += emitter && emitter->gameObject ? 1 : 100; });
  RunFrames(30);
  EXPECT_EQ(Bullets().size(), 1u);
  Arena().IsStop = true;
  // The second shot is held back through these 60 frames and comes with the first frame after the
  // stop.
  RunFrames(60);
  Arena().IsStop = false;
  RunFrames();
  EXPECT_EQ(Bullets().size(), 2u);
  RunFrames(40);
  EXPECT_EQ(Bullets().size(), 3u);
  EXPECT_FALSE(emitter);
  EXPECT_EQ(ends, 1);
}

TEST_F(EmitterTest, AStoppedFightHoldsNewEmittersAndTheirEnds) {
  Arena().IsStop = true;
  const auto emitter = Start(R"("shottimes": 1)");
  RunFrames(10);
  EXPECT_THAT(Bullets(), IsEmpty());
  // The request is kept but not carried out while the fight is stopped. One running frame then
  // both fires the waiting shot and ends the emitter.
  EmitterMgr::Instance().CleanAllEmitter();
  RunFrames(10);
  EXPECT_TRUE(emitter);

  Arena().IsStop = false;
  RunFrames();
  EXPECT_FALSE(emitter);
  EXPECT_EQ(Bullets().size(), 1u) << "its routines have one more walk before it ends";
}

TEST_F(EmitterTest, RandomBulletsGoToTheDrawnPointAndTheEndDropsThoseThatWait) {
  Face(0);
  const char* param = R"("tpye": 5, "Param": [3, 1, 0, 0, 180, 2, 6, 2.5, 0.1, 5, 9, 3])";
  Start(fmt::format(R"({}, "endCondition": [2])", param));
  // Scripted after Start, because the draws are made in the frames that follow. With the leader
  // facing +z, the drawn 90 sends the bullet along +x.
  Random::Script({90, 4});
  RunFrames(30);
  ASSERT_EQ(Bullets().size(), 1u);
  EXPECT_THAT(Bullets()[0]->Position(), IsNear({5, 0, 0}));

  Start(param);
  RunFrames(30);
  // One bullet is left from the first emitter, whose condition 2 ended it with two still waiting.
  // The second has no end condition, so all three of its bullets come.
  EXPECT_EQ(Bullets().size(), 4u);
}

TEST_F(EmitterTest, RingsBallsAndStandingBulletsComeInTheirNumbers) {
  // Only the first case names std::pair; the other braces take the element type deduced from it.
  // With findTarget 1 and no monster about nothing is fired, and the hero passed as target does
  // not stand in.
  for (const auto& [fields, count] : {std::pair{R"("tpye": 4, "Param": [0])", 1u},
                                      {R"("tpye": 3, "Param": [0, 1, 2, 4, 90, 1, 0, 0, 0, 0, 0, -1, 0])", 4u},
                                      {R"("tpye": 6, "Param": [2, 3, 2, 1, 1])", 1u},
                                      {R"("tpye": 9)", 0u},
                                      {R"("findTarget": 1)", 0u}}) {
    ClearAll();
    Start(fields, HeroOf(kSecondHero));
    RunFrames();
    EXPECT_EQ(Bullets().size(), count) << fields;
  }
}

TEST_F(EmitterTest, ALinkComesBackToAUnitOnlyWhenItMayRepeat) {
  Monster& a = SpawnMonster(kMonster, {0, 0, 3});
  Monster& b = SpawnMonster(kMonster, {0, 0, 7});
  const auto linked = [&](int repeats) {
    ClearAll();
    Start(fmt::format(R"("tpye": 2, "findTarget": 1, "Param": [3, 0.2, {}])", repeats));
    // Leaves room for three links 0.2 s apart. Without repeats the third finds no unit left, hence
    // two bullets; with one repeat it goes back to a.
    RunSeconds(0.6f);
    std::vector<Battler*> units;
    for (const auto bullet : Bullets()) units.push_back(bullet->Target.Get());
    return units;
  };
  EXPECT_THAT(linked(0), ElementsAre(&a, &b));
  EXPECT_THAT(linked(1), ElementsAre(&a, &b, &a));
}

TEST_F(EmitterTest, EachShotOfBeamsLinksItsOwnChainFromAnEmptyOne) {
  Monster& a = SpawnMonster(kMonster, {0, 0, 3});
  Monster& b = SpawnMonster(kMonster, {0, 0, 7});
  // Two shots, a tenth of a second apart, each of three beams a fifth of a second apart: neither chain sees the
  // other's units, and the next emitter's chains, which reuse the memory of these, start empty.
  for (int round = 0; round < 2; ++round) {
    ClearAll();
    Start(R"("tpye": 2, "findTarget": 1, "Param": [3, 0.2, 0], "shottimes": 2, "timeInterval": 0.1)");
    RunSeconds(0.6f);
    std::vector<Battler*> units;
    for (const auto bullet : Bullets()) units.push_back(bullet->Target.Get());
    // The shots at 0 and 0.1 s both begin at a and reach b at 0.2 and 0.3 s; their third beams
    // find nobody new. A chain shared by both would list a only once.
    EXPECT_THAT(units, ElementsAre(&a, &a, &b, &b)) << "round " << round;
  }
}

TEST_F(EmitterTest, TethersAreFilledUpEvenWithoutARetryDelay) {
  SetRows("BindPointConfig", R"([{"keyID": 0, "BindPointName": "FootPoint"}])");
  SpawnMonster(kMonster, {0, 0, 3});
  Monster& far = SpawnMonster(kMonster, {0, 0, 12});
  // At 12 the far monster is within the 15 of FindTargetConfig but beyond the tether's 8. Its
  // place stays open, without a second tether to the near one, and is filled once it stands at 6.
  Start(R"("tpye": 7, "findTarget": 1, "Param": [8, 0, 0, 3, 0, 1, 1, 1])");
  RunFrames(3);
  EXPECT_EQ(Bullets().size(), 1u);
  far.SetPosition({0, 0, 6});
  RunFrames(3);
  EXPECT_EQ(Bullets().size(), 2u);
}

TEST_F(EmitterTest, EndsWithItsOwnerOrQuietlyAtAReset) {
  const auto hidden = Start(R"("BulletID": 0)");
  LeaderHero().Object().SetActive(false);
  RunFrames();
  EXPECT_FALSE(hidden);
  LeaderHero().Object().SetActive(true);

  const auto reset = Start(R"("BulletID": 0)");
  // Reset drops emitters without raising destroyFunc, so a call here fails the test.
  reset->destroyFunc.Add(Arena(), [] { ADD_FAILURE(); });
  EmitterMgr::Instance().Reset();
  EXPECT_FALSE(reset);

  const auto timed = Start(R"("BulletID": 0, "timeLen": 0.5, "endCondition": [1])");
  RunFrames(28);
  EXPECT_TRUE(timed);
  RunFrames(4);
  EXPECT_FALSE(timed);
}

TEST_F(EmitterTest, ABadRowCostsOnlyThatEmitter) {
  // A bad move is found inside SetData and thrown to the caller, and the emitter must not stay in
  // the live list. A short Param comes up only when the shot runs, so it is collected through
  // TakeFailures instead.
  EXPECT_THAT([&] { Start(R"("move": [1])"); }, RaisesError("emitter 1: "));
  EXPECT_THAT(EmitterMgr::Instance().LiveEmitters(), IsEmpty());
  Start(R"("Param": [1])");
  RunFrames(3);
  EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("EmitterConfig 2: Param")));
}

TEST_F(EmitterTest, AShortParamSaysHowManyNumbersItsPatternReads) {
  const std::pair<const char*, const char*> cases[] = {
      {R"("tpye": 5, "Param": [3, 1, 0, 0, 180])", "Param needs 12 numbers, and has 5"},
      {R"("tpye": 5, "Param": [3, 1, 0, 0, 180, 2, 6, 2.5])", "Param needs 12 numbers, and has 8"},
      {R"("tpye": 5, "Param": [3, 1, 0, 0, 180, 2, 6, 2.5, 0.1, 5, 9])", "Param needs 12 numbers, and has 11"},
      {R"("tpye": 1, "Param": [1])", "Param needs 3 numbers, and has 1"},
      {R"("tpye": 2, "Param": [3])", "Param needs 3 numbers, and has 1"},
      {R"("tpye": 3, "Param": [0, 1])", "Param needs 4 numbers, and has 2"},
      {R"("tpye": 7, "Param": [8, 0, 0])", "Param needs 5 numbers, and has 3"},
  };
  for (const auto& [fields, message] : cases) {
    ClearAll();
    const int id = AddRow(fields);
    EmitterMgr::CreateEnemyCtrl()->SetData(id, LeaderHero(), nullptr, {}, {}, true);
    RunFrames(3);
    EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr(fmt::format("EmitterConfig {}: {}", id, message)))) << fields;
  }
}

TEST_F(EmitterTest, ABulletThatCannotBeFiredIsNamedWithTheRowThatAskedForIt) {
  Start(R"("BulletID": 9999)");
  RunFrames(3);
  EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("EmitterConfig row 1: BulletID: BulletConfig has no row 9999")));
  // A straight list that the emitter's pattern accepts but a straight bullet does not.
  Start(R"("Param": [1, 0, 0])");
  RunFrames(3);
  // Three numbers are enough for the emitter's straight pattern, but the bullet asks for 8. This
  // goes to the log and is not raised as a failure.
  EXPECT_THAT(Logged(LogType::Error),
              ::testing::IsSupersetOf({"直线弹道参数配置不正确，请检查自己的配表",
                                       "BulletConfig row 1: a straight flight needs 8 numbers in its emitter's Param, "
                                       "and has 3"}));
  EXPECT_THAT(Bullets(), IsEmpty());
  // Bullets that start at the owner's bind point.
  Start(R"("bulletBorn": [2, 9974])");
  RunFrames(3);
  EXPECT_THAT(TakeFailures(),
              ElementsAre(HasSubstr("EmitterConfig row 3: bulletBorn: BindPointConfig has no row 9974")));
  EXPECT_THAT(Bullets(), IsEmpty());
}

TEST_F(EmitterTest, ScriptsStartOneAndHearItsEnd) {
  AddRow(R"("endCondition": [2])");
  // Row 1 is the one just added. The callback reads EndConditionList itself, so the emitter's data
  // must still be in place when it runs, and it stores the value in a global for Eval to find.
  RunLua(R"(local emitter = EmitterCtrl.New()
            emitter:SetData(1, ArenaMgr.Instance.Heros[1][1], nil, Engine.Vec3(0, 0, 0), Engine.Vec3(0, 0, 0), true)
            emitter.destroyFunc:Add(function() ended = emitter.EndConditionList[1] end))");
  RunFrames();
  EXPECT_EQ(Eval<int>("ended"), 2);
  EXPECT_EQ(Bullets().size(), 1u);
}

}  // namespace
}  // namespace darbi::test
