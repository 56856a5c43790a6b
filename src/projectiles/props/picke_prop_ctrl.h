#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "foundation/config/record.h"
#include "projectiles/props/prop_type.h"

namespace darbi {

class Battler;
class Hero;
struct DropConfig;
struct ItemConfig;

/// Where an item comes from. It is a copy, because the prop's object may be in other use by the time it is read.
struct PropPose {
  Vec3 position;
  Quat rotation;

  /// None without an object.
  static std::optional<PropPose> Of(Handle<SceneObject> object);
};

/// Every item that reaches the squad goes through here, whether it was picked up, chosen or handed in by a script.
class PickePropCtrl final : public Tracked {
 public:
  /// What the handler of a kind is told. Only the item has to be there.
  struct Pick {
    ConfigRef<ItemConfig> itemConfig;
    std::optional<PropPose> tr = {};
    darbi::Handle<Hero> owner = {};
    ConfigRef<DropConfig> dropData = {};
    /// Asks a choice for a fresh offer in place of the open one.
    bool isReplace = false;

    const ItemConfig& Item() const;
    /// The owner, or else the controlled hero. None when the squad is dead.
    darbi::Handle<Hero> Taker() const;
  };

  static PickePropCtrl& Inst();

  /// The hand-over: runs the handler of the item's kind, and then what all items share. Without an owner the item is
  /// the controlled hero's. `isShow` records it among the fight's selected items.
  void Handle(ConfigRef<ItemConfig> itemConfig, std::optional<PropPose> tr, darbi::Handle<Hero> owner,
              ConfigRef<DropConfig> dropData, bool isShow, bool showTips);
  /// Hands over an item that was chosen or drawn, and never lay on the map.
  void Apply(ConfigRef<ItemConfig> itemConfig) { Handle(std::move(itemConfig), {}, {}, {}, true, true); }

  void PackageEvent(const Pick& pick);
  void BuffEvent(const Pick& pick);
  void HeroEvent(const Pick& pick);
  void ReviveHeroEvent(const Pick& pick);
  void RandomEvent(const Pick& pick);
  void EquipEvent(const Pick& pick);
  void CreateMultiItem(const Pick& pick);

  /// Fills `heros` with the first two of that id and star level in the unit's group; false when there are fewer.
  static bool FindHerosByStarLv(int id, const Battler& battler, int starLv, std::vector<darbi::Handle<Hero>>& heros);
  /// The place of the controlled hero, or 0.
  static int FindLeaderIdx(const std::vector<darbi::Handle<Hero>>& heros);

  // The choices. They draw an offer and open its view; what the player takes comes back through the hand-over.

  void ThreeChooseOneEvent(const Pick& pick);
  void TwoChooseOneEvent(const Pick& pick);
  void TwoChooseOneEvent2(const Pick& pick);
  void MultipleChooseMultipleEvent(const Pick& pick);
  void FightShopEvent(const Pick& pick);
  /// The scripts' re-roll. `json` is the server's answer to it.
  void MultipleChooseForLua(int itemId, const std::string& json, darbi::Handle<Hero> owner, bool isReplace);

  /// The saved roll that this choice has to offer again, or null. It is the stored list itself, and not for keeping.
  std::vector<int>* GetLastChooseItem(const ItemConfig& itemConfig);

 private:
  int _nestedDraws = 0;
};

}  // namespace darbi
