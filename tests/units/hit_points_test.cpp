// A unit's hit points, shield layers, speeds and damage slots, on the monster of a running fight.
#include "tests/combat/buffs/buff_test.h"
#include "units/control/battler_ctrl.h"

namespace darbi::test {
namespace {

using enum AttributeEnum;

using HitPointsTest = BuffTest;

// Hit points stay between zero and the maximum, and reaching zero is what marks the unit as dead.
// The steps share one unit, so each starts from the value that the step before left.
TEST_F(HitPointsTest, HitPointsMarkDeathAndRefuseLossesAfterTheEnd) {
  Battler& unit = *monster;
  unit.SetMaxHp(100);
  unit.SetHp(80);
  EXPECT_EQ(unit.BloodPercent, 80);
  // A maximum below the current value cuts it down, so 80 becomes 60. Raising the maximum to 120
  // afterwards gives nothing back.
  unit.SetMaxHp(60);
  EXPECT_EQ(unit.Hp(), 60);
  unit.SetMaxHp(120);
  EXPECT_EQ(unit.Hp(), 60);

  unit.SetHp(-5);
  EXPECT_EQ(unit.Hp(), 0);
  EXPECT_TRUE(unit.IsDead());
  // Only marked: a rise before the death has run makes it live again.
  unit.SetHp(30);
  EXPECT_FALSE(unit.IsDead());

  // After the end a loss is refused, so 30 stays when 10 is set, while a rise to 31 still goes
  // through. The flag is cleared again because the last step has to lower the value to 0.
  Arena().IsFightEnd = true;
  unit.SetHp(10);
  EXPECT_EQ(unit.Hp(), 30);
  // A difference as small as 1e-9 must not show: the value still reads exactly 30.
  unit.SetHp(30 + 1e-9);
  EXPECT_EQ(unit.Hp(), 30);
  unit.SetHp(31);
  EXPECT_EQ(unit.Hp(), 31);
  Arena().IsFightEnd = false;

  // Without a maximum the bar reads empty, not a number that is none.
  unit.SetMaxHp(0);
  unit.SetHp(0);
  EXPECT_EQ(unit.BloodPercent, 0);
}

TEST_F(HitPointsTest, LayersAbsorbOldestFirstAndAnEmptiedOneLetsItsBuffGo) {
  Battler& unit = *monster;
  ASSERT_TRUE(Add(monster, kMark) && Add(monster, kOtherMark));
  const Handle<Buff> first = unit.BuffDict.GetOr(kMark), second = unit.BuffDict.GetOr(kOtherMark);
  unit.ChangeShieldHp(50, SHIELDHP, first);
  unit.ChangeShieldHp(30, SHIELDHP, second);
  EXPECT_EQ(unit.ShieldHp(), 80);
  // The 60 takes all 50 of the first layer and 10 of the second, leaving 20. The result is the
  // part that no layer absorbed: 0 here, and 50 further down, where 100 meets a shield of 50.
  EXPECT_EQ(unit.DecShieldHp(60), 0);
  EXPECT_EQ(unit.ShieldHp(), 20);
  // The fight has to run on for a moment before the buff of the emptied layer is gone. The other
  // buff stays, since its layer still holds 20.
  RunSeconds(0.3f);
  EXPECT_EQ(Stacks(monster, kMark), 0);
  EXPECT_EQ(Stacks(monster, kOtherMark), 1);

  // Topping up one buff's layer adds to it.
  unit.ChangeShieldHp(30, SHIELDHP, second);
  EXPECT_EQ(unit.ShieldHp(), 50);
  EXPECT_EQ(unit.DecShieldHp(100), 50);
  EXPECT_EQ(unit.ShieldType(), Battler::ShieldTypeNone);

  unit.ChangeShieldHp(40, NORMALSHIELHP, nullptr);
  // A shield of another type is refused while the present one holds points: the call logs an error
  // and the 40 stay. Once they are used up the type falls back to none, and the same call
  // succeeds.
  unit.ChangeShieldHp(40, SKILLSHIELHP, nullptr);
  EXPECT_EQ(Logged(LogType::Error).back(), "SetShieldHp,But Already has shieldType:1,NewType:2");
  EXPECT_EQ(unit.ShieldHp(), 40);
  unit.DecShieldHp(40);
  unit.ChangeShieldHp(40, SKILLSHIELHP, nullptr);
  EXPECT_EQ(unit.ShieldType(), Battler::ShieldTypeSkill);

  // A removed buff takes its layer, and only its own.
  ASSERT_TRUE(Add(monster, kMark));
  // The 40 points were added without a buff, so clearing on behalf of this one must leave them
  // alone.
  unit.ClearShieldHp(*unit.BuffDict.GetOr(kMark));
  EXPECT_EQ(unit.ShieldHp(), 40);
}

TEST_F(HitPointsTest, AnInvincibleUnitLosesNoHitPointsById) {
  Battler& unit = *monster;
  unit.MyCtrl->roleStateCtrl->SetState(RoleStateEnum::Invincible);
  // The result is the change that really took place: 0 under the state, and the full -100 once it
  // is removed.
  EXPECT_EQ(unit.ChangeAttribute(hero, HP, -100), 0);
  EXPECT_EQ(unit.Hp(), 500);
  unit.MyCtrl->roleStateCtrl->RemoveState(RoleStateEnum::Invincible);
  EXPECT_EQ(unit.ChangeAttribute(hero, HP, -100), -100);
  EXPECT_EQ(unit.Hp(), 400);
}

TEST_F(HitPointsTest, AnimationSpeedsAreOneWithAZeroOnEitherSide) {
  Battler& unit = *monster;
  struct Case {
    float speed, reference, ratio;
  };
  // The ratio is speed over reference, so 2 over 1 gives 2. A zero on either side gives 1, which
  // neither stops the animation nor divides by zero.
  for (const Case& c : {Case{2, 1, 2}, Case{0, 1, 1}, Case{2, 0, 1}, Case{0, 0, 1}}) {
    unit.InitAtkSpeed = c.reference;
    unit.SetAtkSpeed(c.speed);
    unit.InitMoveSpeed = c.reference;
    unit.SetMoveSpdVal(c.speed);
    EXPECT_EQ(unit.AtkAniSpd(), c.ratio) << c.speed << " / " << c.reference;
    EXPECT_EQ(unit.MovAniSpeed(), c.ratio) << c.speed << " / " << c.reference;
  }
  // The effective move speed is the share times the base.
  unit.SetMoveSpdVal(4);
  unit.SetMoveSpdPct(0.5f);
  EXPECT_EQ(unit.MoveSpd(), 2);
}

TEST_F(HitPointsTest, DamageSlotsOutsideTheirRangeReadZeroAndReductionsStopAtOne) {
  Battler& unit = *monster;
  // The reduction of 1.5 is held at 1. Slots 10 and 13 still keep their values, while writes to
  // 11, 14 and -1 do no harm and read back as 0.
  unit.SetSubHurtValue(3, 1.5f);
  unit.SetSubHurtValue(10, 0.25f);
  unit.SetSubHurtValue(11, 0.5f);
  unit.SetExtraHurtValue(13, 0.75f);
  unit.SetExtraHurtValue(14, 0.5f);
  unit.SetExtraHurtValue(-1, 0.5f);
  EXPECT_EQ(unit.GetSubHurtValue(3), 1);
  EXPECT_EQ(unit.GetSubHurtValue(10), 0.25f);
  EXPECT_EQ(unit.GetSubHurtValue(11), 0);
  EXPECT_EQ(unit.GetExtraHurtValue(13), 0.75f);
  EXPECT_EQ(unit.GetExtraHurtValue(14), 0);
  EXPECT_EQ(unit.GetExtraHurtValue(-1), 0);
}

TEST_F(HitPointsTest, ANewLifeKeepsExtraAttributesAndForgetsTheRest) {
  Monster& unit = *monster.As<Monster>();
  EXPECT_EQ(unit.GetBaseAttribute(CRITODD), 0);
  EXPECT_EQ(Logged(LogType::Error).back(), "未找到属性 ： 10");
  unit.SetExtraAttrData(1001, 5);
  unit.SetExtraAttrData(1001, 6);
  unit.SetAttMemory(7, 3);
  // Asking for a missing key answers 0 and also stores the key, so even a read leaves something
  // behind that the next life has to drop.
  EXPECT_EQ(unit.GetInitAttMemory(8), 0);
  EXPECT_TRUE(unit.InitAttMemory.Contains(8));
  unit.ChangeShieldHp(40, SHIELDHP, nullptr);
  unit.SetSubHurtValue(2, 0.5f);
  const Vec3 where = unit.Position();
  unit.Suicide(false, false);

  Monster& again = SpawnMonster(kMonster, where);
  // The checks below prove a reset only when the pool hands back the very same object, so the test
  // stops here if it did not.
  ASSERT_EQ(&again, &unit) << "the pool gave another object";
  EXPECT_EQ(again.GetExtraAttrData(1001), 6);
  EXPECT_TRUE(again.AttMemory.empty() && again.InitAttMemory.empty());
  EXPECT_EQ(again.ShieldHp(), 0);
  EXPECT_EQ(again.ShieldType(), Battler::ShieldTypeNone);
  EXPECT_EQ(again.GetSubHurtValue(2), 0);
  EXPECT_EQ(again.Hp(), 500);
  EXPECT_EQ(again.MoveSpdPct(), 1);
  EXPECT_EQ(again.Crit, 2);
}

}  // namespace
}  // namespace darbi::test
