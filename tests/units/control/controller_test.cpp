// The controllers in a running fight on the test map: the stick, the AI's way to its target, the vehicle,
// knock-backs, casts and death.
#include "arena/arena_mgr.h"
#include "combat/skills/skill_controller.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/skills.h"
#include "services/player/player.h"
#include "tests/combat/buffs/buff_test.h"
#include "tests/support/trees.h"
#include "ui/fight/joy_stick_ctrl.h"
#include "units/ai/ai_controller.h"
#include "units/control/battler_ctrl.h"
#include "units/control/friend_ctrl.h"
#include "units/control/leader.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi::test {
namespace {

using ControllerTest = BuffTest;

/// A monster's skill with a long cooldown, so that its start shows that the skill was cast.
constexpr int kBite = 5;
constexpr float kBiteCooldown = 30;

void PushStick(Vec2 direction, int frames, const std::function<void()>& eachFrame = {}) {
  JoyStickCtrl& stick = *JoyStickCtrl::Instance();
  stick.onMoveBeginEvent.Raise();
  for (int i = 0; i < frames; ++i) {
    stick.onMoveEvent.Raise(direction);
    if (eachFrame) eachFrame();
  }
  stick.onMoveEndEvent.Raise();
}

float Flat(Vec3 from, Vec3 to) { return glm::length(Vec2(to.x - from.x, to.z - from.z)); }

TEST_F(ControllerTest, TheSquadFollowsTheStickInFormation) {
  // The followers' tree takes over when the stick is let go.
  OfferTree("Follow", "AiController",
            TreeNode("Selector", TreeCondition("Self::IsCaptain()") + TreeAction("MoveToCaptain()")));
  Player::Inst().Data.SeatPosType = PlayerData::SeatType::Straight;
  Hero& leader = *hero.As<Hero>();
  Hero& follower = *ally.As<Hero>();
  for (Hero* each : {&leader, &follower}) each->MyCtrl->MyAiController->Init(*each, "Follow");
  monster->Object().SetActive(false);
  const Vec3 start = leader.Position();
  const float seat = Flat({}, follower.OffsetPos);

  bool ranAll = true;
  float farthest = 0;
  // One second at 60 frames: the step is the frame time times the speed 5, whatever the push, along the camera's +z.
  PushStick({0, 0.3f}, 60, [&] {
    RunFrames();
    ranAll = ranAll && leader.MyCtrl->HasState(RoleStateEnum::Run);
    farthest = std::max(farthest, Flat(follower.Position(), leader.Position()));
  });
  EXPECT_TRUE(ranAll);
  EXPECT_NEAR(leader.Position().z - start.z, 5, 0.05);
  EXPECT_NEAR(leader.Position().x, start.x, 0.01);
  EXPECT_TRUE(leader.MyCtrl->HasState(RoleStateEnum::Idle));
  // It aims at the trail point, which is at most 0.2 seconds old.
  EXPECT_LT(farthest, seat + 1.1f);

  // At rest it stands as far from the leader as its seat is, give or take the tree's margin.
  ASSERT_TRUE(RunUntil(
      [&] {
        const float away = Flat(follower.Position(), leader.Position());
        return away * away >= seat * seat - 0.01f && away * away <= seat * seat + 0.11f &&
               follower.MyCtrl->HasState(RoleStateEnum::Idle);
      },
      3));
  EXPECT_GT(follower.Position().z, start.z + 3.5f);
}

TEST_F(ControllerTest, TheStickTakesTheLeaderAwayFromAWayItHadNotFinished) {
  // Its tree sent it after a monster that has since died; the stick is followed, not the old way.
  Hero& leader = *hero.As<Hero>();
  monster->Object().SetActive(false);
  const Vec3 start = leader.Position();
  leader.MyCtrl->MyNavAgent->SetDestination(start - Vec3(0, 0, 3));
  RunFrames(2);
  const Vec3 from = leader.Position();
  ASSERT_LT(from.z, start.z);

  PushStick({0, 1}, 60, [this] { RunFrames(); });
  EXPECT_NEAR(leader.Position().z - from.z, 5, 0.05);
  EXPECT_FALSE(leader.MyCtrl->MyNavAgent->HasPath());
  // Let go, it stays where the stick left it.
  const Vec3 left = leader.Position();
  RunFrames(30);
  EXPECT_NEAR(Flat(left, leader.Position()), 0, 0.01);
}

TEST_F(ControllerTest, AHeroSetUpTwiceHearsTheStickOnce) {
  Hero& leader = *hero.As<Hero>();
  auto& ctrl = static_cast<FriendCtrl&>(*leader.MyCtrl);
  ctrl.Init(leader);
  ctrl.Init(leader);
  RunFrames();
  const Vec3 start = leader.Position();
  PushStick({1, 0}, 1);
  EXPECT_NEAR(Flat(start, leader.Position()), 5 / 60.0f, 1e-4);
}

TEST_F(ControllerTest, AMonsterFindsItsWayRoundAWallAndAttacks) {
  const std::string chase =
      TreeNode("Sequence", TreeAction("SearchTarget(3,100)") +
                               TreeNode("Selector", TreeNode("Sequence", TreeCondition("Self::HasAttackDis()") +
                                                                             TreeAction("UseSkillByIndex(1)")) +
                                                        TreeAction("MoveToTarget()")));
  OfferTree("Chase", "AiController", chase);
  SetRows("MonsterConfig", R"([{"MonsterID": 7, "Btree": "Chase", "Skills": [5]}])");
  SetRows("MonsterAttConfig", R"([{"ID": 7}])");
  SetRows("SkillConfig", R"([{"Id": 5, "Tpye": 2, "InitialSkillCD": 30}])");
  monster->Object().SetActive(false);
  ally->Object().SetActive(false);
  hero->SetPosition({14, 0, 0});

  // The wall stands at x 20 to 21, from z -5 to 5.
  Monster& brute = SpawnMonster(7, {27, 0, 0});
  // How near to the wall's middle the monster comes while it is level with the wall.
  float closest = 100;
  bool passed = false;
  const auto hasBitten = [&] {
    const Vec3 at = brute.Position();
    if (at.x >= 20 && at.x <= 21) closest = std::min(closest, std::abs(at.z));
    passed = passed || at.x < 20;
    return brute.MyCtrl->SkillCdTime.GetOr(kBite).GetRawValue() > 0;
  };
  ASSERT_TRUE(RunUntil(hasBitten, 20));
  EXPECT_EQ(brute.MyCtrl->Target, hero);
  EXPECT_TRUE(passed);
  EXPECT_GE(closest, 5);
  EXPECT_LT(Flat(brute.Position(), hero->Position()), 2);
  EXPECT_EQ(brute.MyCtrl->SkillCdTime.GetOr(kBite).GetRawValue(), kBiteCooldown);
}

TEST_F(ControllerTest, TheVehicleIsCalledAndHandsControlBack) {
  constexpr int kVehicle = 199;
  SetHero(kVehicle, R"({"Type": 99})");
  Leader& leader = *Leader::Instance();
  Hero& first = *hero.As<Hero>();

  leader.CallTank(kVehicle, 2);
  RunFrames();
  const Handle<Hero> vehicle = leader.CurHero;
  ASSERT_TRUE(vehicle && vehicle->IsTank());
  const Vec3 from = vehicle->Position();
  PushStick({1, 0}, 30, [this] { RunFrames(); });
  EXPECT_GT(Flat(from, vehicle->Position()), 1);

  // A second call ends the first vehicle at once, and only its own timer runs.
  leader.CallTank(kVehicle, 2);
  RunFrames();
  EXPECT_TRUE(vehicle->IsDead());
  const Handle<Hero> second = leader.CurHero;
  ASSERT_TRUE(second && second->IsTank() && second != vehicle);
  RunSeconds(1.5f);
  EXPECT_EQ(leader.CurHero, second);

  RunSeconds(1);
  EXPECT_TRUE(second->IsDead());
  ASSERT_EQ(leader.CurHero, &first);
  const Vec3 back = first.Position();
  PushStick({0, 1}, 30, [this] { RunFrames(); });
  EXPECT_GT(first.Position().z, back.z + 2);
}

TEST_F(ControllerTest, AKnockBackStopsAtWallsAndLeavesTheUnitFree) {
  const ConfigRef<CountConfig> count = ConfigDataMgr::RequireConfigData<CountConfig>(kHit);
  // The attacker's buffs mark the defender when a knock-back ends at a wall, and hurt it by 100 a unit of distance.
  Give(hero, Kind::HitBackToWall, "3, 1, 900, 100");
  Give(hero, Kind::HitBackExtraHurt, "3, 1, 100");
  ally->Object().SetActive(false);
  BattlerCtrl& ctrl = *monster->MyCtrl;
  // Past the monster's entry.
  RunSeconds(1);
  const struct {
    Vec3 from;
    float distance, angle;
    bool stopByEndPos;
    float endX;
    int marks;
  } cases[] = {
      // A negative distance goes along the heading, 90 degrees being +x; a positive one goes the other way.
      {{10, 0, 0}, -3, 90, false, 13, 0}, {{10, 0, 0}, 3, 270, false, 13, 0}, {{10, 0, 0}, 3, 90, false, 7, 0},
      {{17, 0, 0}, -6, 90, true, 20, 1},  {{17, 0, 0}, -6, 90, false, 20, 1},
  };
  for (const auto& each : cases) {
    monster->SetPosition(each.from);
    monster->SetHp(500);
    ctrl.HitBack(each.distance, 12, each.angle, 0.1f, 1, hero, count, each.stopByEndPos);
    EXPECT_TRUE(ctrl.roleStateCtrl->IsDamage());
    EXPECT_FALSE(ctrl.roleStateCtrl->CanMove() || ctrl.roleStateCtrl->CanTurn());
    ASSERT_TRUE(RunUntil([&] { return !ctrl.roleStateCtrl->IsDamage(); }, 2));
    EXPECT_NEAR(monster->Position().x, each.endX, 0.6f) << each.from.x << " " << each.distance;
    EXPECT_EQ(Stacks(monster), each.marks);
    EXPECT_NEAR(500 - monster->Hp(), 100 * Flat(each.from, monster->Position()), 0.01);
    EXPECT_TRUE(ctrl.roleStateCtrl->CanMove());
    End(monster, kMark);
  }
}

TEST_F(ControllerTest, ACutShortOrStillKnockBackEnds) {
  const ConfigRef<CountConfig> count = ConfigDataMgr::RequireConfigData<CountConfig>(kHit);
  Give(hero, Kind::HitBackToWall, "3, 1, 900, 100");
  BattlerCtrl& ctrl = *monster->MyCtrl;
  monster->SetPosition({10, 0, 0});

  // At speed 0 a knock-back that waits for its end would never get there.
  ctrl.HitBack(-3, 0, 90, 0, 1, hero, count, true);
  RunFrames(2);
  EXPECT_FALSE(ctrl.roleStateCtrl->IsDamage());

  // The second replaces the first, which raises nothing; the second ends at the wall.
  monster->SetPosition({17, 0, 0});
  ctrl.HitBack(-1, 1, 270, 10, 10, hero, count, false);
  ctrl.HitBack(-6, 12, 90, 10, 1, hero, count, false);
  ASSERT_TRUE(RunUntil([&] { return !ctrl.roleStateCtrl->IsDamage(); }, 2));
  EXPECT_EQ(Stacks(monster), 1);
  End(monster, kMark);

  // A hero hidden in the middle of one can move when it is shown again.
  BattlerCtrl& allyCtrl = *ally->MyCtrl;
  allyCtrl.HitBack(-3, 1, 0, 10, 10, monster, count, false);
  RunFrames(5);
  ally->Object().SetActive(false);
  ally->Object().SetActive(true);
  EXPECT_TRUE(allyCtrl.roleStateCtrl->CanMove());
}

TEST_F(ControllerTest, AUnitDiesOnceAndItsDeathSkillRunsOnce) {
  int deaths = 0;
  Battler::OnDieEvent().Add(Arena(), [&](Battler& unit) { deaths += unit.IsEnemy() ? 1 : 0; });
  OfferTree("Burst", "SkillController", TreeAction("AddBuff(900,0,0)"));
  SetRows("SkillConfig", R"([{"Id": 6, "TreeID": "Burst"}])");
  BattlerCtrl& ctrl = *monster->MyCtrl;
  monster->DeadSkill = 6;

  ctrl.DoDieSkill();
  EXPECT_EQ(Stacks(monster), 1);
  ctrl.DoDieSkill();
  EXPECT_EQ(Stacks(monster), 1);
  monster->OnDie(true);
  ASSERT_TRUE(RunUntil([&] { return ctrl.roleStateCtrl->IsDie(); }, 2));
  ctrl.Die(true);
  ctrl.DoDieSkill();
  monster->OnDie(true);
  RunSeconds(0.5f);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(ctrl.IsEnabled() || ctrl.MyAiController->IsEnabled() || ctrl.MySkillCtrl->IsEnabled());
  EXPECT_FALSE(ctrl.MyNavAgent->IsEnabled());
}

TEST_F(ControllerTest, ALifeFromThePoolStartsClean) {
  OfferTree("Burst", "SkillController", TreeAction("AddBuff(900,0,0)"));
  SetRows("SkillConfig", R"([{"Id": 6, "TreeID": "Burst"}, {"Id": 12, "Tpye": 1}])");
  SetRows("MonsterConfig", R"([{"MonsterID": 8, "DieSkill": 6, "Skills": [12]}])");
  SetRows("MonsterAttConfig", R"([{"ID": 8}])");
  Monster& first = SpawnMonster(8, {6, 0, 6});
  RunSeconds(1);
  BattlerCtrl& ctrl = *first.MyCtrl;
  first.SetAttribute(nullptr, AttributeEnum::ATKSPD, 0);
  ctrl.SetSkillCd(12);
  ctrl.roleStateCtrl->SetState(RoleStateEnum::Vertigo);
  ctrl.DoDieSkill();
  ASSERT_TRUE(RunUntil([&] { return !first.Object().IsActiveInHierarchy(); }, 10));

  Monster& second = SpawnMonster(8, {6, 0, 6});
  ASSERT_EQ(&second, &first) << "the pool gave another object";
  RunSeconds(1);
  EXPECT_FALSE(second.IsDead() || ctrl.roleStateCtrl->IsDie());
  EXPECT_FALSE(ctrl.HasState(RoleStateEnum::Vertigo));
  EXPECT_TRUE(ctrl.roleStateCtrl->CanMove());
  EXPECT_TRUE(ctrl.IsEnabled() && ctrl.MyAiController->IsEnabled());
  EXPECT_EQ(ctrl.SkillCdTime.GetOr(12).GetRawValue(), 0);
  ctrl.SetSkillCd(12);
  EXPECT_EQ(ctrl.SkillCdTime.GetOr(12).GetRawValue(), 1);
  ctrl.DoDieSkill();
  EXPECT_EQ(Stacks(second), 1);
}

TEST_F(ControllerTest, CastsStartCooldownsAndAnAttackWaitsForAttackSpeed) {
  SetRows("SkillConfig", R"([{"Id": 11, "Tpye": 2, "InitialSkillCD": 10, "StartSkillCD": 4},
                             {"Id": 12, "Tpye": 1, "InitialSkillCD": 10},
                             {"Id": 13, "Tpye": 3, "InitialSkillCD": 10}])");
  BattlerCtrl& ctrl = *hero->MyCtrl;
  ctrl.Init({11, 12, 13}, 5, 0, 4, 0.4f);
  const auto left = [&](int id) { return ctrl.SkillCdTime.GetOr(id).GetRawValue(); };
  EXPECT_EQ(left(11), 4);
  EXPECT_EQ(left(12), 0);

  hero->SetAttribute(nullptr, AttributeEnum::MINUSCD, 0.3);
  hero->SetAttribute(nullptr, AttributeEnum::ATKSPD, 0.3);
  for (const int id : {11, 12, 13}) ctrl.SetSkillCd(id);
  // Both attributes are kept in single precision and read out in double.
  EXPECT_EQ(left(11), static_cast<float>(10.0f * (1 - static_cast<double>(0.3f))));
  EXPECT_EQ(left(12), static_cast<float>(1 / static_cast<double>(0.3f)));
  EXPECT_EQ(left(13), 10);

  // With no attack speed the attack waits, and holds no infinity; it cools down from when the speed is back.
  hero->SetAttribute(nullptr, AttributeEnum::ATKSPD, 0);
  ctrl.SetSkillCd(12);
  RunSeconds(2);
  EXPECT_TRUE(std::isfinite(left(12)));
  EXPECT_GT(left(12), 0);
  hero->SetAttribute(nullptr, AttributeEnum::ATKSPD, 2);
  RunFrames();
  EXPECT_NEAR(left(12), 0.5f, 1 / 30.0f);
  RunSeconds(0.6f);
  EXPECT_EQ(left(12), 0);
}

TEST_F(ControllerTest, CoolingDownCountsTheUnitsSkillsAsTheyAreNowInAnyOrder) {
  SetRows("SkillConfig", R"([{"Id": 11, "Tpye": 2, "StartSkillCD": 4}, {"Id": 12, "Tpye": 2, "StartSkillCD": 5},
                             {"Id": 13, "Tpye": 2, "StartSkillCD": 6}])");
  BattlerCtrl& ctrl = *hero->MyCtrl;
  ctrl.Init({11, 12, 13}, 5, 0, 4, 0.4f);
  const auto left = [&](int id) { return ctrl.SkillCdTime.GetOr(id).GetRawValue(); };
  ctrl.CoolDown(1);
  EXPECT_EQ(left(11), 3);
  EXPECT_EQ(left(12), 4);
  EXPECT_EQ(left(13), 5);

  // The unit's skills swapped in place: the two left count in their new order, the dropped one no more, and a new
  // one without a cooldown has nothing to count.
  ctrl.skillArray() = {13, 14, 11};
  ctrl.CoolDown(1);
  EXPECT_EQ(left(11), 2);
  EXPECT_EQ(left(12), 4);
  EXPECT_EQ(left(13), 4);
  EXPECT_FALSE(ctrl.SkillCdTime.Contains(14));
}

TEST_F(ControllerTest, AnUltimateCountsAndRaisesItsEventEvenWhenItFails) {
  OfferTree("Fails", "SkillController", TreeNode("Selector", ""));
  SetRows("SkillConfig", R"([{"Id": 21, "IsUlt": 1, "TreeID": "Fails", "InitialSkillCD": 10},
                             {"Id": 22, "Tpye": 2, "IsUlt": 1, "InitialSkillCD": 10}])");
  Give(hero, Kind::UseSkillAddBuff, "100, 900");
  BattlerCtrl& ctrl = *hero->MyCtrl;
  ctrl.Init({21, 22}, 5, 0, 4, 0.4f);

  EXPECT_EQ(ctrl.DoSkill(21, true), TreeStatus::Failure);
  EXPECT_EQ(ctrl.SkillCdTime.GetOr(21).GetRawValue(), 0);
  EXPECT_EQ(Stacks(hero), 1);
  EXPECT_EQ(ctrl.DoSkill(22, false), TreeStatus::Success);
  EXPECT_EQ(ctrl.SkillCdTime.GetOr(22).GetRawValue(), 10);
  EXPECT_EQ(Stacks(hero), 2);
  EXPECT_EQ(Arena().totalSkillRelease.GetOr(21), 1);
  EXPECT_EQ(Arena().activeSkillRelease.GetOr(21), 1);
  EXPECT_EQ(Arena().totalSkillRelease.GetOr(22), 1);
  EXPECT_EQ(Arena().activeSkillRelease.GetOr(22), 0);
}

TEST_F(ControllerTest, AReservedSkillAndAGlideDieWithTheUnit) {
  SetRows("SkillConfig", R"([{"Id": 31, "Tpye": 2, "InitialSkillCD": 10}])");
  BattlerCtrl& ctrl = *monster->MyCtrl;
  ctrl.Init({31}, 3, 2, 3, 0.4f);
  ctrl.Target = hero;
  AiController& ai = *ctrl.MyAiController;
  ai.WaitSkill(0.5f, 1);
  ai.WaitSkill(0.1f, 1);
  RunSeconds(0.3f);
  EXPECT_EQ(ctrl.SkillCdTime.GetOr(31).GetRawValue(), 0);
  RunSeconds(0.3f);
  EXPECT_GT(ctrl.SkillCdTime.GetOr(31).GetRawValue(), 9);

  ctrl.SkillCdTime.Set(31, 0);
  ai.WaitSkill(0.5f, 1);
  monster->SetMyMoveType(Battler::MoveType::IgnoreTerrain);
  ai.MoveToTarget();
  ctrl.Die(true);
  const Vec3 at = monster->Position();
  RunSeconds(1);
  EXPECT_EQ(ctrl.SkillCdTime.GetOr(31).GetRawValue(), 0);
  EXPECT_EQ(monster->Position(), at);
}

}  // namespace
}  // namespace darbi::test
