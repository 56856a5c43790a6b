// What the scripts can reach of a unit's controller and its parts.
#include "tests/combat/buffs/buff_test.h"
#include "units/control/battler_ctrl.h"

namespace darbi::test {
namespace {

using ControllerBindingsTest = BuffTest;

TEST_F(ControllerBindingsTest, ScriptsReachEveryController) {
  SetGlobal("hero", hero);
  SetGlobal("monster", monster);
  // Hero and monster go through the same loop, so both kinds of controller must offer these
  // members under the same names; only the last line asks for the friend's own.
  RunLua(R"(
    for _, unit in ipairs({hero, monster}) do
      local ctrl = unit.MyCtrl
      ctrl:SetForbidTurn(true)
      assert(ctrl:HasState(5), "forbidden to turn")
      ctrl:SetForbidTurn(false)
      ctrl.AttackRange = 3
      ctrl.EnableTurn = false
      assert(ctrl.roleStateCtrl ~= nil and ctrl.animationStateCtrl ~= nil and ctrl.MyAiController ~= nil)
      assert(#ctrl.skillArray == 0 and not ctrl:IsHideModel())
    end
    assert(hero.MyCtrl.rSpeed > 0.89 and FriendCtrl.MovSpd == 8 and FriendCtrl.IsAttackEnable)
  )");
  // One value is checked on each unit, which shows that the script's writes reached both
  // controllers.
  EXPECT_EQ(monster->MyCtrl->AttackRange, 3);
  EXPECT_FALSE(hero->MyCtrl->EnableTurn);
}

}  // namespace
}  // namespace darbi::test
