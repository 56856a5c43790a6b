/*
 * Lets a test define items in a few words, drop them in the fight and have the leader pick them
 * up. An item and its drop row share one id, so the same code serves to add, drop and collect it.
 */
#pragma once

#include "arena/arena_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/drops.h"
#include "foundation/config/records/items.h"
#include "projectiles/props/prop.h"
#include "tests/game_support/fight_test.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/hero.h"

namespace darbi::test {

/// A fight with items. Those from 11 to 15 each add the equipment of their code, and make up the drop group 1.
class ItemTest : public FightTest {
 protected:
  // About 14 from the origin, where the leader starts, so a prop dropped there lies well away from
  // him.
  static constexpr Vec3 kFarAway{10, 0, 10};

  ItemTest() {
    for (int code = 11; code <= 15; ++code) AddItem(code, fmt::format(R"("Type": 9, "Function": [{}])", code));
    SetRows("DropRandomConfig",
            R"([{"ID": 1, "Random": 2, "DropConfigID": [[11, 10], [12, 10], [13, 10], [14, 10], [15, 10]]}])");
  }

  /// Adds or changes an item, and the drop row of the same id.
  void AddItem(int code, std::string_view fields, std::string_view dropFields = R"("MinCount": 0)") {
    // The starting "ItemPows" is written only for a new code. On a later change it would reset a
    // value that a test has set.
    const bool isNew = !Contains(_codes, code);
    _codes.push_back(code);
    if (isNew) SetRows("ItemConfig", fmt::format(R"([{{"Code": {}, "ItemPows": [1, 1]}}])", code));
    SetRows("ItemConfig", fmt::format(R"([{{"Code": {}, {}}}])", code, fields));
    // The code is both the drop's id and its item. The extra fields follow a comma and so must not
    // be empty, which is why the default names a field.
    SetRows("DropConfig", fmt::format(R"([{{"Id": {0}, "ItemCode": {0}, {1}}}])", code, dropFields));
  }

  static Prop& Drop(int code, Vec3 position = kFarAway) {
    Prop& prop = *SpawnMgr::Instance()->SpawnProp(ConfigDataMgr::RequireConfigData<DropConfig>(code));
    prop.Object().SetPosition(position);
    prop.AddEffect();
    return prop;
  }

  // Calls the success step directly, so the leader need not walk to the prop.
  static void PickUp(int code) { Drop(code).PickSuccess(LeaderHero(), true, true); }
  static const std::vector<int>& Equipment() { return ArenaMgr::CurEquipRewards(); }
  static FUI_FightView& View() { return *FightViewCtrl::Instance()->View; }

 private:
  std::vector<int> _codes;
};

}  // namespace darbi::test
