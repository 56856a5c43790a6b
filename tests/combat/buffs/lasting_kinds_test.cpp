// The kinds that act when they are added or tick, and their undoing.
#include "combat/attributes/attribute_util.h"
#include "engine/base/text.h"
#include "projectiles/emitters/emitter_ctrl.h"
#include "projectiles/emitters/emitter_mgr.h"
#include "services/player/player.h"
#include "tests/combat/buffs/buff_test.h"
#include "ui/bindings/fight_parts.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/camera/camera_shake_mgr.h"
#include "units/control/battler_ctrl.h"
#include "units/control/leader.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;

using LastingKindsTest = BuffTest;

// Runs one buff at a time on the ally: read, give, read, end, read. The rows share one fight, so
// whatever a row leaves behind is carried into the rows after it.
TEST_F(LastingKindsTest, EachActsAndIsUndoneWithoutResidue) {
  SetRows("ExpressionConfig", R"([{"ID": 1, "Opr1": 2, "Type1": 2, "Opr2": 3, "Op": 3}])");
  // The id is captured by value because the returned reader outlives the parameter. The ally is
  // looked up at each read.
  const auto attribute = [&](int id) { return [&, id] { return ally->GetAttribute(static_cast<AttributeEnum>(id)); }; };
  PlayerData& player = Player::Inst().Data;
  player.GroupMechaEnergyData.Set(1, {});
  // This is the most that the group's energy can hold: the row that adds 150 ends at 100.
  Arena().AllMechaGroupEnergy.Set(1, 100);
  player.GroupEnergyData.At(1).recoverEnergy = 0;
  // The leader gives the buffs, so an attack unlike the ally's 100 shows whose attack a row uses.
  // In mode 3 the last value decides: 100 + 5 + 0.5 * 300 = 255 with the giver's, 100 + 5 + 0.5 *
  // 100 = 155 with the ally's own.
  hero->Attack = 300;
  const struct {
    Kind kind;
    std::string_view data;
    std::function<double()> read;
    // Most rows return to their start, so that is the default. Rows that give a third number last
    // beyond the buff's end. For AddAttr in mode 1 the fourth value decides this: attribute 4
    // keeps its 7 when it is 1.
    double before, during, after = before;
  } cases[] = {
      {Kind::AddAttr, "3, 1, 50, 0", attribute(3), 100, 150},
      {Kind::AddAttr, "3, 1, -500, 0", attribute(3), 100, 0},
      {Kind::AddAttr, "3, 2, 50, 0", attribute(3), 100, 150},
      {Kind::AddAttr, "3, 3, 0, 0, 5, 3, 0.5, 1", attribute(3), 100, 255},
      {Kind::AddAttr, "3, 3, 0, 0, 5, 3, 0.5, 0", attribute(3), 100, 155},
      {Kind::AddAttr, "1000, 4, 0, 0, 1, 1", attribute(1000), 0, 1000.0 / 3},
      {Kind::AddAttr, "15, 1, 0.25, 0", attribute(15), 1, 1.25},
      {Kind::AddAttr, "14, 1, 0.25, 0", attribute(14), 1, 0.75},
      {Kind::AddAttr, "4, 1, 7, 1", attribute(4), 0, 7, 7},
      {Kind::NormalShield, "30, 1, 80, 0", [&] { return ally->ShieldType(); }, -1, 1},
      {Kind::SkillShield, "31, 1, 80, 0", [&] { return ally->ShieldType(); }, -1, 2},
      {Kind::Shield, "13, 1, 80, 0", attribute(13), 0, 80},
      {Kind::Shield, "13, 1, 80, 1", attribute(13), 0, 80, 80},
      {Kind::State, "12", [&] { return ally->MyCtrl->HasState(RoleStateEnum::Vertigo); }, false, true},
      {Kind::State, "19", [&] { return ally->TauntBattler == hero; }, false, true},
      {Kind::ChangeEnergy, "30", [] { return Leader::Instance()->CurEnergyNum; }, 0, 30, 30},
      {Kind::ForbidAddEnergy, "", [] { return Leader::Instance()->ForbidAddEnergy; }, false, true},
      {Kind::Scale, "200, 0", [&] { return RunFrames(), ally->Object().LocalScale().x; }, 1, 2},
      {Kind::Scale, "0, 0", [&] { return RunFrames(), ally->Object().LocalScale().x; }, 1, 0},
      {Kind::Hiding, "0, 0", [&] { return RunFrames(), ally->GetHangPoint("FootPoint").IsActiveInHierarchy(); }, true,
       false},
      {Kind::HideBlood, "", [&] { return ally->BloodPoint->IsActiveInHierarchy(); }, true, false},
      {Kind::ActivateSkill, "99", [] { return !!FightViewCtrl::Instance()->SkillButton(99); }, false, true},
      {Kind::IgnoreTerrain, "", [&] { return static_cast<int>(ally->MyMoveType()); }, 1, 2},
      {Kind::ReplaceEffect, "141, 198", [&] { return ally->GetReplaceEffectId(141); }, 141, 198},
      {Kind::Energy, "1, 4", [&] { return player.GroupEnergyData.At(1).recoverEnergy; }, 0, 4},
      {Kind::Energy, "2, 4", [&] { return player.GroupEnergyData.At(1).recoverEnergy; }, 0, 4, 4},
      {Kind::TankEnergy, "1, 3", [&] { return player.GroupMechaEnergyData.At(1).recoverEnergy; }, 0, 3},
      {Kind::TankEnergy, "0, 150", [&] { return player.GroupMechaEnergyData.At(1).currentEnergy; }, 0, 100, 100},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(fmt::format("kind {}: {}", static_cast<int>(each.kind), each.data));
    // Stops the test here, because a wrong start value would make the other two comparisons
    // meaningless.
    ASSERT_EQ(each.read(), each.before);
    const int id = Give(ally, each.kind, each.data);
    EXPECT_EQ(each.read(), each.during);
    // The undoing must take back what took effect, not what the row says. An attack of 100 changed
    // by -500 fell by 100 only, and giving back 500 would leave 500 instead of 100.
    End(ally, id);
    EXPECT_EQ(each.read(), each.after);
    // The kinds are also counted apart from their effect, and a count left behind would make later
    // checks believe that such a buff is still held.
    EXPECT_FALSE(BuffMgr::HasEffectBuff(*ally, each.kind)) << "nothing is left counted";
  }
}

// One buff covers both monsters. Clearing one of them must undo its share and leave the other's,
// and the later end of the buff must skip the one already cleared. With the attack, a second
// undoing would take the 50 down to 0.
TEST_F(LastingKindsTest, AUnitThatLeavesATeamBuffIsUndoneAloneAndOnce) {
  // Spawned before the buffs are given, so that each of them covers it from its start.
  Monster& other = SpawnMonster();
  const struct {
    Kind kind;
    std::string_view data;
    std::function<double(Battler&)> read;
    double without, with;
  } cases[] = {
      {Kind::AddAttr, "3, 1, 50, 0", [](Battler& unit) { return unit.Attack; }, 50, 100},
      {Kind::Shield, "13, 1, 80, 0", [](Battler& unit) { return unit.ShieldHp(); }, 0, 80},
      {Kind::State, "12", [](Battler& unit) { return unit.MyCtrl->HasState(RoleStateEnum::Vertigo); }, 0, 1},
      {Kind::Scale, "200, 0", [](Battler& unit) { return unit.BuffScale; }, 1, 2},
      {Kind::IgnoreTerrain, "", [](Battler& unit) { return static_cast<int>(unit.MyMoveType()); }, 1, 2},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(fmt::format("kind {}: {}", static_cast<int>(each.kind), each.data));
    const int id = Give(monster, each.kind, each.data, R"("TeamBuffType": 3)");
    EXPECT_EQ(each.read(other), each.with);
    BuffMgr::OnClearBuff(other);
    EXPECT_EQ(each.read(other), each.without);
    EXPECT_EQ(each.read(*monster), each.with);
    End(monster, id);
    EXPECT_EQ(each.read(other), each.without) << "not undone twice";
    EXPECT_EQ(each.read(*monster), each.without);
  }
  // Taking away a state that a unit does not hold logs an error, so an empty log also proves that
  // the state was removed once only.
  EXPECT_THAT(Logged(LogType::Error), ElementsAre());
}

// The second value is the mode and decides how many are needed: 8 in mode 3 and 6 in mode 4. A row
// without a mode is told 4.
TEST_F(LastingKindsTest, AShortAttributeRowIsToldAllThatItsModeReads) {
  const std::pair<const char*, int> cases[] = {{"13", 4}, {"13, 1, 80", 4}, {"3, 3, 0, 0, 5", 8}, {"3, 4, 0, 0", 6}};
  for (const auto& [data, needed] : cases) {
    // Give expects the add to succeed, so a short row still yields a held buff that simply has no
    // effect. That is why its end looks at the row again and complains a second time.
    const int id = Give(hero, Kind::Shield, data);
    End(hero, id);
    const std::string line = fmt::format("BuffConfig {}: EffectType {} needs {} values in EffectData, which has {}", id,
                                         static_cast<int>(Kind::Shield), needed, Text::Split(data, ",").size());
    EXPECT_EQ(std::ranges::count(Logged(LogType::Error), line), 2) << "at its add and at its end: " << data;
    EXPECT_EQ(hero->ShieldHp(), 0) << data;
  }
}

// Hiding is not counted by holder as the role states are. The first end that covers a unit shows
// it, whatever other hiding buffs it still has.
TEST_F(LastingKindsTest, TheEndOfAHidingShowsEveryUnitThatItCovers) {
  // The visibility is read after frames have run, because the change is not expected to show
  // before that.
  const auto shown = [&] { return RunFrames(), monster->GetHangPoint("FootPoint").IsActiveInHierarchy(); };
  Give(monster, Kind::Hiding, "0, 0");
  const int team = Give(monster, Kind::Hiding, "0, 0", R"("TeamBuffType": 3)");
  EXPECT_FALSE(shown());
  End(monster, team);
  EXPECT_TRUE(shown()) << "although its own buff would still hide it";
}

// The rule belongs to the group and not to its members, so neither a second stack nor a member's
// leaving may change it. Two stacks of 4 still read 4, and after the undoing the value must be 0,
// not -4.
TEST_F(LastingKindsTest, ATeamsEnergyRuleHoldsWhileItsBuffDoesAndIsUndoneOnce) {
  PlayerData& player = Player::Inst().Data;
  player.GroupEnergyData.At(1).recoverEnergy = 0;
  player.GroupMechaEnergyData.Set(1, {});
  Arena().AllMechaGroupEnergy.Set(1, 100);
  const struct {
    Kind kind;
    std::string_view data;
    std::function<double()> read;
    double held;
  } cases[] = {
      {Kind::Energy, "1, 4", [&] { return player.GroupEnergyData.At(1).recoverEnergy; }, 4},
      {Kind::TankEnergy, "1, 4", [&] { return player.GroupMechaEnergyData.At(1).recoverEnergy; }, 4},
      {Kind::ForbidAddEnergy, "", [] { return Leader::Instance()->ForbidAddEnergy; }, true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(fmt::format("kind {}", static_cast<int>(each.kind)));
    const int id = Give(hero, each.kind, each.data, R"("TeamBuffType": 2, "OverlayType": 1, "OverlayLimit": 5)");
    EXPECT_EQ(each.read(), each.held);
    Add(hero, id);
    EXPECT_EQ(each.read(), each.held) << "a second stack";
    // Stands for a member that goes while the team buff stays on the others.
    BuffMgr::OnClearBuff(*ally);
    EXPECT_EQ(each.read(), each.held) << "an ally left while the buff holds";
    // A buff that ends what another gave undoes the team buff, which stays held; its own end undoes nothing more.
    End(hero, Give(hero, Kind::AddBuffWhenHpChanged, fmt::format("0, 0.1, {}", id)));
    EXPECT_EQ(each.read(), 0);
    End(hero, id);
    EXPECT_EQ(each.read(), 0);
  }

  const int forbid = Give(hero, Kind::ForbidAddEnergy, "", R"("TeamBuffType": 2)");
  // Setting the hit points to 0 does not run a death, so it is run by hand.
  ally->SetHp(0);
  ally->MyCtrl->Die(true);
  EXPECT_TRUE(ally->HasDied());
  EXPECT_TRUE(Leader::Instance()->ForbidAddEnergy) << "one member's death";
  // Only the end of the buff itself lifts the ban.
  End(hero, forbid);
  EXPECT_FALSE(Leader::Instance()->ForbidAddEnergy);
}

// The monster's group has no energy entry. The add logs one error and changes nothing, but the
// buff is held like any other and can be ended, so a faulty row does not stop the fight.
TEST_F(LastingKindsTest, AnEnergyBuffOnAGroupWithoutEnergyIsAFaultOfItsRowAlone) {
  for (const std::string_view data : {"1, 4", "0, 50"}) {
    SCOPED_TRACE(data);
    const int id = Give(monster, Kind::Energy, data);
    EXPECT_TRUE(BuffMgr::HasBuff(*monster, id));
    const std::string line =
        fmt::format("BuffConfig {}: EffectType 999: group {} has no team energy", id, monster->GroupId);
    EXPECT_EQ(std::ranges::count(Logged(LogType::Error), line), 1);
    EXPECT_TRUE(End(monster, id));
  }
}

// Overlay type 2 scales the value with the stacks: 100 + 2 * 50 = 200. One end takes away both
// stacks, so the attack goes straight back to 100.
TEST_F(LastingKindsTest, AnAttributeGrowsWithItsStacksAndAShieldIsToppedUp) {
  constexpr std::string_view kScaled = R"("OverlayType": 2, "OverlayLimit": 5)";
  const int attack = Give(hero, Kind::AddAttr, "3, 1, 50, 0", kScaled);
  Add(hero, attack);
  EXPECT_EQ(hero->Attack, 200);
  End(hero, attack);
  EXPECT_EQ(hero->Attack, 100);

  const int shield = Give(hero, Kind::Shield, "13, 1, 20, 0", kScaled);
  Add(hero, shield);
  // Two stacks of 20 make a shield of 40, so a hit of 50 costs 10 hit points and leaves 990.
  Hit(monster, hero);
  EXPECT_EQ(hero->Hp(), 990);
  // The end of a used-up shield is left some time to happen, so its stacks are read only after a
  // short run.
  RunSeconds(0.2f);
  EXPECT_EQ(Stacks(hero, shield), 0) << "a used-up shield ends its buff";
}

// The heal of 100 is raised by half to 150 before it is turned into harm, so 1000 becomes 850.
TEST_F(LastingKindsTest, AHealTurnedIntoHarmLeavesOneHitPoint) {
  hero->ExtraHp = 0.5f;
  Give(hero, Kind::ChangeRecoverHpType, "");
  const int heal = Give(hero, Kind::AddAttr, "1, 1, 100, 1");
  EXPECT_EQ(hero->Hp(), 850);
  // 100 hit points and a shield of 20 are less than the 150 of harm. The change would kill, but it
  // stops at 1.
  hero->SetHp(100);
  Give(hero, Kind::Shield, "13, 1, 20, 0");
  Add(hero, heal);
  EXPECT_EQ(hero->Hp(), 1);
}

// The buffs act for the first time before a whole interval is over: once by 0.8 seconds and twice
// by 1.3. The ally gains a quarter of 1000, raised by half, which is 375 a tick: 100, 475, 850.
// The two stacks of the damage buff still cost only 50 a tick.
TEST_F(LastingKindsTest, PeriodicKindsTickAtTheirInterval) {
  ally->SetHp(100);
  ally->ExtraHp = 0.5f;
  const int damage = Give(monster, Kind::Count, "1, 1", R"("OverlayType": 1)");
  Add(monster, damage);
  Give(ally, Kind::AddHp, "2, 25, 1");
  Give(hero, Kind::RepeatAddBuff, "1, 900");
  Give(monster, Kind::Move, "2, 1.5, 1");
  // The distance is rounded to tenths because it is moved in floats. The monster comes from 5 to
  // 3.5 and then to 2.
  const auto state = [&] {
    return std::vector<double>{monster->Hp(), ally->Hp(), 1.0 * Stacks(hero), std::round(monster->Position().z * 10)};
  };
  RunSeconds(0.8f);
  EXPECT_THAT(state(), ElementsAre(450, 475, 1, 35));
  RunSeconds(0.5f);
  EXPECT_THAT(state(), ElementsAre(400, 850, 2, 20));

  Monster& target = SpawnMonster();
  // The interval is 0 here, so it acts at the give and at the second add: 500 - 2 * 50 = 400, with
  // nothing more in the half second after.
  const int eachAdd = Give(target, Kind::Count, "1, 0", R"("OverlayType": 1)");
  Add(target, eachAdd);
  RunSeconds(0.5f);
  EXPECT_EQ(target.Hp(), 400) << "without an interval, at the add and the re-add only";
}

TEST_F(LastingKindsTest, ABuffThatTakesTheLastHitPointsRunsTheDeath) {
  // Each harm gets a fresh monster, so one death cannot hide the next result. Both flags are
  // asked, because hit points at 0 alone do not mean that the death has run.
  const auto died = [&](const std::function<void(Handle<Battler>)>& harm) {
    const Handle<Battler> victim = SpawnMonster();
    harm(victim);
    return victim->HasDied() && victim->IsDead();
  };
  EXPECT_TRUE(died([&](auto victim) { Give(victim, Kind::AddHp, "1, -500, 0"); }));
  EXPECT_TRUE(died([&](auto victim) { Give(victim, Kind::AddAttr, "1, 1, -500, 1"); }));
  EXPECT_TRUE(died([&](auto victim) { Give(victim, Kind::AddAttr, "1, 1, -500, 0"); })) << "the undoing revives nobody";

  // The buff lends 200 to a monster at 100, which is then set to 150. Taking the loan back must
  // kill it, as 150 - 200 is below zero.
  const auto loan = [&](Handle<Battler> victim) {
    victim->SetHp(100);
    const int id = Give(victim, Kind::AddAttr, "1, 1, 200, 0", R"("OverlayType": 1)");
    victim->SetHp(150);
    return id;
  };
  EXPECT_TRUE(died([&](auto victim) { End(victim, loan(victim)); }));
  // A second add first undoes the 200 and then gives them again. In between the monster would be
  // below zero, so the death may be judged only after both steps.
  EXPECT_FALSE(died([&](auto victim) { Add(victim, loan(victim)); })) << "not between the undoing and the new change";

  // Inside a hit the death is the hit's, so the kill counts.
  Define(1, Kind::AddHp, "1, -500, 0");
  // The hit gives the monster buff 1, which takes 500 hit points while the hit is still running.
  Give(hero, Kind::CountAdd, "1, -1, 100, 1");
  Give(hero, Kind::KillAdd, "900, 0, 0");
  Give(monster, Kind::NeverDie, "-1");
  Hit(hero, monster);
  // NeverDie saves the monster from harm dealt by a buff inside a hit too. The victim of the next
  // line has no such buff and dies, so the leader counts one kill and not two.
  EXPECT_FALSE(monster->HasDied());
  EXPECT_TRUE(died([&](auto victim) { Hit(hero, victim); }));
  EXPECT_EQ(Stacks(hero), 1);
}

// State 12 brings state 8 with it, so both have to come and go together.
TEST_F(LastingKindsTest, AStateLastsAsLongAsAnyHolderAndSparesTheProtected) {
  const auto has = [](Handle<Battler> unit, RoleStateEnum state) { return unit->MyCtrl->HasState(state); };
  SetRows("StateConfig", R"([{"keyID": 12, "ContainId": [8]}])");
  // State 18 protects the ally. A buff of state 12 for it alone is refused, and from the team buff
  // it gets no state, while the leader, also covered, does.
  Give(ally, Kind::State, "18");
  const int own = Give(hero, Kind::State, "12");
  EXPECT_FALSE(Add(ally, own));
  const int team = Give(ally, Kind::State, "12", R"("TeamBuffType": 2, "OverlayType": 1)");
  Add(ally, team);
  EXPECT_FALSE(has(ally, RoleStateEnum::Vertigo));

  // The leader holds the state through its own buff and through the team buff, so the first end
  // must not lift it. The team buff was added twice, yet one end is enough.
  End(hero, own);
  EXPECT_TRUE(has(hero, RoleStateEnum::Vertigo) && has(hero, RoleStateEnum::ForbidHitBack));
  End(hero, team);
  EXPECT_FALSE(has(hero, RoleStateEnum::Vertigo) || has(hero, RoleStateEnum::ForbidHitBack));
  EXPECT_THAT(Logged(LogType::Error), ElementsAre());

  // Removing a state that is not held is the fault that logs. This shows that the empty log just
  // before means something.
  hero->MyCtrl->roleStateCtrl->RemoveState(RoleStateEnum::Frozen);
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("Buff 数据异常 请联系技术Frozen  name  " + hero->Object().Name));
}

// The swap is made in the caster's own list. A second monster spawned from the same row while the
// swap holds still has skill 1, so the shared row must not be written to.
TEST_F(LastingKindsTest, SkillsAreSwappedForOneUnitCutShortAndCast) {
  OfferTree("Wave", "SkillController", TreeAction("DoSound(43,0)"));
  SetRows("SkillConfig", R"([{"Id": 1, "Tpye": 2, "TreeID": "Wave", "StartSkillCD": 8, "InitialSkillCD": 10},
                             {"Id": 2, "Tpye": 2, "TreeID": "Wave", "InitialSkillCD": 20},
                             {"Id": 3, "Tpye": 1, "TreeID": "Wave"}])");
  SetRows("MonsterConfig", R"([{"MonsterID": 2, "Skills": [1]}])");
  const Handle<Battler> caster = SpawnMonster(2);
  const auto cooldown = [&](int id) -> float { return caster->MyCtrl->SkillCdTime.At(id); };
  Give(caster, Kind::ReduceSkillCD, "1, 2, 50");
  Give(caster, Kind::ReduceSkillCD, "0, 2, 1");
  Give(caster, Kind::ReduceSkillCD, "0, 1, 1");
  EXPECT_EQ(cooldown(1), 2);

  // A swapped-in skill starts with its own InitialSkillCD: 20 for skill 2, and 10 for skill 1 when
  // it comes back, whatever was left before the swap.
  const int swap = Give(caster, Kind::ReplaceSkill, "1, 2");
  EXPECT_THAT(caster->Skills, ElementsAre(2));
  EXPECT_EQ(cooldown(2), 20);
  EXPECT_THAT(SpawnMonster(2).Skills, ElementsAre(1));
  End(caster, swap);
  EXPECT_THAT(caster->Skills, ElementsAre(1));
  EXPECT_EQ(cooldown(1), 10);
  // The swaps form a chain, 1 to 2 and then 2 to 3. When the first one ends, skill 2 is no longer
  // in the list, so there is nothing to turn back and skill 3 stays.
  const int first = Give(caster, Kind::ReplaceSkill, "1, 2");
  Give(caster, Kind::ReplaceSkill, "2, 3");
  End(caster, first);
  EXPECT_THAT(caster->Skills, ElementsAre(3)) << "the first swap finds its skill gone";

  // This monster's row lists no such skill. The started cooldown of 20 is the sign that it was
  // cast all the same.
  Give(monster, Kind::UseSkill, "2");
  EXPECT_EQ(monster->MyCtrl->SkillCdTime.GetOr(2), 20);
  EXPECT_THAT(Logged(LogType::Error), ElementsAre());
}

// A first value of 0 lets the giver shoot and a 1 the unit that holds the buff. The ids after it
// form a list, so 1, 1 behind the 0 starts two emitters for the leader.
TEST_F(LastingKindsTest, EmittersShakesAndPopupsStart) {
  SetRows("EmitterConfig", R"([{"ID": 1, "effectID": 141, "timeLen": 5, "starttime": 4, "born": [0, 1, 0, 0, 0]}])");
  Give(monster, Kind::CreateEmitter, "0, 1, 1");
  Give(monster, Kind::CreateEmitter, "1, 1");
  std::vector<Handle<Battler>> shooters;
  for (const auto& emitter : EmitterMgr::Instance().LiveEmitters()) shooters.push_back(emitter->Battler());
  EXPECT_THAT(shooters, ElementsAre(hero, hero, monster));

  SetRows("Shake", R"([{"ShakeId": 1, "MoveExtents": [1, 2, 3], "RotateExtents": [0, 0, 0], "Speed": 9}])");
  Give(hero, Kind::ShakeScreen, "1, 0, 2");
  // There is no shake row 404. The call must leave the running shake alone, so the duration stays
  // 2 and does not become 5.
  Give(hero, Kind::ShakeScreen, "404, 0, 5");
  EXPECT_EQ(CameraShakeMgr::Instance()->Duration, 2);

  // A bind point without its row costs only the popup.
  const int pointless = Give(monster, Kind::UIEffect, "0, 1, 9");
  const std::string noRow = fmt::format("BuffConfig row {}: EffectData[2]: BindPointConfig has no row 9", pointless);
  EXPECT_THAT(Logged(LogType::Error), ElementsAre(noRow));

  // The popup goes over the caster, as the complaint about a missing point shows.
  SetRows("BindPointConfig", R"([{"keyID": 9, "BindPointName": "Tail"}])");
  Give(monster, Kind::UIEffect, "0, 1, 9");
  EXPECT_THAT(Logged(LogType::Error), ElementsAre(noRow, ::testing::HasSubstr(hero->Object().Name)));
}

// Two monsters are near when the buff is given. The loss of one is noticed by a later run, without
// a new add, and the mark appears.
TEST_F(LastingKindsTest, TheTargetCountIsTakenAtEachRun) {
  SetRows("FindTargetConfig",
          R"([{"Id": 1, "Rule": [[20, 360, 0, 0]], "Count": 9, "AreaFilter": [1], "ThroughWall": 1}])");
  Monster& second = SpawnMonster();
  const int id = Give(hero, Kind::AddOrEndBuffByTargetCount, "1, 1, 1, 900");
  second.Suicide(false, false);
  RunSeconds(0.3f);
  EXPECT_EQ(Stacks(hero), 1);
  // A second add acts at once: no time runs before the check, and the mark goes from one stack to
  // none.
  Add(hero, id);
  EXPECT_EQ(Stacks(hero), 0);
}

// The mark is given by hand first, because a failing condition does not merely hold back the
// firing but also removes the mark. The leader is at 1000 hit points then, above the 500 of the
// condition.
TEST_F(LastingKindsTest, TriggerBuffsFireWhileTheirConditionHolds) {
  SetRows("TriggerConfig", R"([{"Id": 1, "ConditionType": 6, "ConditionPapam": [1, 1, 500]},
      {"Id": 2, "ConditionType": 7, "ConditionPapam": [5]}, {"Id": 3, "ConditionType": 8}])");
  const int id = Give(hero, Kind::Trigger, "1, 900, 2, 1.9");
  Add(hero, kMark);
  RunSeconds(0.3f);
  EXPECT_EQ(Stacks(hero), 0) << "taken away while the condition fails";
  // The first firing comes within 0.9 seconds and the second within 1.6, sooner than an uncut 1.9
  // would allow. After the two firings that the row permits the trigger buff is gone, but its
  // marks remain.
  hero->SetHp(499);
  RunSeconds(0.9f);
  EXPECT_EQ(Stacks(hero), 1);
  RunSeconds(0.7f);
  EXPECT_EQ(Stacks(hero), 2);
  EXPECT_EQ(Stacks(hero, id), 0);

  Give(hero, Kind::Trigger, "2, 901, 9, 0");
  // Trigger 2 waits for code 5, so the pick-up of 4 must not fire it.
  for (const int code : {4, 5}) BuffMgr::DoPickTriggerBuff(*hero, code);
  EXPECT_EQ(Stacks(hero, kOtherMark), 1);
  // As a team buff it hears of the ally's death, although it was given to the leader.
  Give(hero, Kind::Trigger, "3, 901, 9, 0", R"("TeamBuffType": 2)");
  BuffMgr::DoDieTriggerBuff(*ally);
  EXPECT_EQ(Stacks(hero, kOtherMark), 2);
}

// The clock between firings goes up by a tenth at each pass, however far apart a script sets the passes.
TEST_F(LastingKindsTest, ATriggersClockCountsPasses) {
  SetRows("TriggerConfig", R"([{"Id": 1, "ConditionType": 6, "ConditionPapam": [1, 1, 500]}])");
  hero->SetHp(499);
  RunLua("BuffMgr.frameRate = 0.5");
  const int id = Give(hero, Kind::Trigger, "1, 900, 2, 1");
  // The passes are counted from the first firing, so the test waits for exactly that moment and
  // gives up if it does not come.
  ASSERT_TRUE(RunUntil([&] { return Stacks(hero) == 1; }, 2));
  // At half a second a pass, 4.2 seconds hold eight passes. A clock in seconds would be long past
  // 1 by then.
  RunSeconds(4.2f);
  EXPECT_EQ(Stacks(hero), 1) << "eight passes: 0.8";
  RunSeconds(1.2f);
  EXPECT_EQ(Stacks(hero), 2) << "ten passes: 1";
  // The second firing was the last one allowed, yet the buff is still held at this point. The 0.6
  // seconds that follow leave room for one more pass.
  EXPECT_EQ(Stacks(hero, id), 1);
  RunSeconds(0.6f);
  EXPECT_EQ(Stacks(hero, id), 0) << "removed at the pass after its last firing";
}

}  // namespace
}  // namespace darbi::test
