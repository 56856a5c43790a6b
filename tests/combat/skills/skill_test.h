#pragma once

#include "combat/buffs/buff.h"
#include "combat/buffs/buff_mgr.h"
#include "combat/skills/skill_controller.h"
#include "tests/game_support/bullet_test.h"
#include "units/control/battler_ctrl.h"

namespace darbi::test {

/// A fight whose units cast skills written in the test, each a tree of its own.
class SkillTest : public BulletTest {
 protected:
  /// A permanent buff that does nothing but stack.
  static constexpr int kMark = 900;

  SkillTest() {
    SetRows("BuffConfig", R"([{"ID": 900, "TeamBuffType": 1, "Time": -1, "EffectType": 0, "EffectData": [],
                              "OverlayType": 1, "OverlayLimit": 99}])");
  }

  /// A new skill whose tree runs these nodes in order, with `fields` of its row; answers its id.
  int Skill(std::string_view nodes, std::string_view fields = "") {
    return SkillOfTree(TreeNode("Sequence", nodes), fields);
  }

  /// The same with a tree of its own shape.
  int SkillOfTree(std::string_view root, std::string_view fields = "") {
    const int id = ++_lastSkill;
    const std::string tree = fmt::format("Skill{}", id);
    OfferTree(tree, "SkillController", root);
    SetRows("SkillConfig", fmt::format(R"([{{"Id": {}, "Tpye": 2, "TreeID": "{}"}}])", id, tree));
    if (!fields.empty()) SetRows("SkillConfig", fmt::format(R"([{{"Id": {}, {}}}])", id, fields));
    return id;
  }

  /// As the unit's AI asks for it.
  static TreeStatus Cast(Battler& caster, int skillId) { return caster.MyCtrl->DoSkill(skillId, false); }
  static SkillController& Agent(const Battler& unit) { return *unit.MyCtrl->MySkillCtrl; }
  static bool Holds(const Battler& unit, RoleStateEnum state) { return unit.MyCtrl->HasState(state); }
  static int Marks(const Battler& unit) {
    const Handle<Buff> buff = unit.BuffDict.GetOr(kMark);
    return buff ? buff->Count : 0;
  }

 private:
  int _lastSkill = 0;
};

}  // namespace darbi::test
