// What the scripts can reach of the units themselves.
#include "engine/navigation/nav_mesh_agent.h"
#include "tests/combat/buffs/buff_test.h"
#include "units/control/battler_ctrl.h"

namespace darbi::test {
namespace {

using UnitBindingsTest = BuffTest;

TEST_F(UnitBindingsTest, ScriptsReachTheUnitsNumbersAndTheirKinds) {
  // The script gets the same units the C++ code holds, so what it writes can be read back from
  // them below.
  SetGlobal("hero", hero);
  SetGlobal("monster", monster);
  // Most checks write a value and read back what follows from it. Hp 40 of 100 is 40 percent with
  // 60 taken off; a hit of 50 on a shield of 30 returns the 20 it didn't absorb; 1.5 given to
  // SetSubHurtValue reads back as 1. An effect without a replacement answers with its own id, and
  // an attribute memory never set with 0.
  RunLua(R"(
    assert(hero:IsFriend() and monster:IsEnemy() and not hero:CheckSampleGroup(monster))
    assert(hero.HeroId == 101 and hero.Power == 100 and hero.InitMaxHp == 1000)
    assert(monster.GroupId == 254 and monster.Data.MonsterID == 1 and monster.AttData ~= nil)
    monster.RandId = 6
    monster.MonsterGroupId = 7
    monster.SpawnId = 8
    monster.MaxHp = 100
    monster.Hp = 40
    assert(monster.BloodPercent == 40 and monster.TakeOffHp == 60)
    monster:ChangeShieldHp(30, 13, nil)
    assert(monster.ShieldHp == 30 and monster.ShieldType == monster.ShieldTypeAll)
    assert(monster:DecShieldHp(50) == 20)
    monster:SetSubHurtValue(3, 1.5)
    assert(monster:GetSubHurtValue(3) == 1)
    monster:SetExtraAttrData(1001, 2)
    assert(monster:GetExtraAttrData(1001) == 2 and monster:GetAttMemory(4) == 0)
    monster:SetEffectReplace(5, 6)
    assert(monster:GetReplaceEffectId(5) == 6 and monster:GetReplaceEffectId(7) == 7)
    assert(Monster.IsInvincible == false and Hero.IsInvincible == false)
    assert(BuffChangeBody.Instance ~= nil)
    assert(monster:GetHangPoint("hurtPoint").Name == "hurtPoint" and monster.BloodPoint ~= nil)
  )");
  // Read through the C++ getters, since a script that reads its own writes would also pass if they
  // never reached the unit.
  const Monster& unit = *monster.As<Monster>();
  EXPECT_EQ(unit.RandId(), 6);
  EXPECT_EQ(unit.MonsterGroupId(), 7);
  EXPECT_EQ(unit.SpawnId(), 8);
  // Setting SpawnId does more than store a number: it also enters the monster in the arena's index
  // under that id.
  EXPECT_EQ(Arena().SpawnIdMonsters.GetOr(8).Get(), &unit);
}

TEST_F(UnitBindingsTest, ScriptsKnowTheKindsOfUnitsAndTheirMoveTypesByName) {
  SetGlobal("monster", monster);
  // The numbers are written out rather than taken from the C++ enumerations, so that renumbering
  // one there fails here instead of silently changing what scripts mean. Three groups share the
  // one table and their values overlap, so a name has to be unique but a value doesn't. The loop
  // checks just the names listed; an added one passes unnoticed until it is entered here.
  RunLua(R"(
    local expected = {
      LittleMonster = 1, Boss = 2, MidMonster = 3, Hero = 4, Summon = 5, TrapMonster = 6, EggMonster = 7,
      ToolMonster = 8, Pet = 98, Tank = 99,
      ExtraHurtToSolider = 0, ExtraHurtToELite = 1, ExtraHurtToBoss = 2, ExtraHurtInFireState = 3,
      ExtraHurtInIceState = 4, ExtraHurtInSlowState = 5, ExtraHurtFromAllAtk = 6, ExtraHurtFromSkillAtk = 7,
      ExtraHurtFromNormalAtk = 8, ExtraHurtFromAllAtkPvp = 9, ExtraHurtFromSkillAtkPvp = 10,
      ExtraHurtFromNormalAtkPvp = 11, ExtraHurtToHero = 12, ExtraHurtToShield = 13, ExtraHurtTypeMax = 14,
      SubHurtTypeFromSolider = 0, SubHurtTypeFromELite = 1, SubHurtTypeFromBoss = 2, SubHurtTypeFromHero = 3,
      SubHurtTypeFromSummon = 4, SubHurtTypeAllAtk = 5, SubHurtTypeSkillAtk = 6, SubHurtTypeNormalAtk = 7,
      SubHurtTypeAllAtkPvp = 8, SubHurtTypeSkillAtkPvp = 9, SubHurtTypeNormalAtkPvp = 10, SubHurtTypeMax = 11,
    }
    for name, value in pairs(expected) do
      assert(BattlerDefine[name] == value, name)
    end
    assert(Battler.MoveType.None == 0 and Battler.MoveType.MeshAgent == 1 and Battler.MoveType.IgnoreTerrain == 2)
    assert(monster.MyMoveType == Battler.MoveType.MeshAgent and Battler.OnDieEvent ~= nil)
    monster.MyMoveType = Battler.MoveType.IgnoreTerrain
  )");
  EXPECT_EQ(monster->MyMoveType(), Battler::MoveType::IgnoreTerrain);
  // Assigning the move type from a script has to switch the navigation agent off as well, so the
  // assignment must go through the setter and not straight to a field.
  EXPECT_FALSE(monster->MyCtrl->MyNavAgent->IsEnabled());
}

}  // namespace
}  // namespace darbi::test
