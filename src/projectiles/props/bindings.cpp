/*
 * Makes the pick dispatcher and the props available to scripts. `RegisterProps` hands `BindProps`
 * to the script layer, which calls it with the module to fill. The wrappers turn what a script
 * passes into what the dispatcher takes: ids become config rows, and a scene object becomes a
 * `PropPose`. The `Handle` calls all meet in `HandOver`, while the event calls build a `Pick` and
 * go straight to their handler.
 */
#include "engine/script/module.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/drops.h"
#include "foundation/config/records/items.h"
#include "projectiles/props/picke_prop_ctrl.h"
#include "projectiles/props/prop.h"
#include "projectiles/register.h"
#include "units/hero.h"

namespace darbi {
namespace {

using Item = ConfigRef<ItemConfig>;
using Drop = ConfigRef<DropConfig>;
using Place = Handle<SceneObject>;
using Handler = void (PickePropCtrl::*)(const PickePropCtrl::Pick&);

// The id by which a script says that there is no drop.
constexpr int kNoDrop = -1;

// Pairs a script name with the handler that it calls. One loop binds them all with the same
// arguments, so a further handler of this signature needs only an entry here.
constexpr std::pair<std::string_view, Handler> kHandlers[] = {
    {"PackageEvent", &PickePropCtrl::PackageEvent},
    {"BuffEvent", &PickePropCtrl::BuffEvent},
    {"HeroEvent", &PickePropCtrl::HeroEvent},
    {"ReviveHeroEvent", &PickePropCtrl::ReviveHeroEvent},
    {"RandomEvent", &PickePropCtrl::RandomEvent},
    {"EquipEvent", &PickePropCtrl::EquipEvent},
    {"CreateMultiItem", &PickePropCtrl::CreateMultiItem},
    {"ThreeChooseOneEvent", &PickePropCtrl::ThreeChooseOneEvent},
    {"TwoChooseOneEvent", &PickePropCtrl::TwoChooseOneEvent},
    {"TwoChooseOneEvent2", &PickePropCtrl::TwoChooseOneEvent2},
    {"MultipleChooseMultipleEvent", &PickePropCtrl::MultipleChooseMultipleEvent},
    {"FightShopEvent", &PickePropCtrl::FightShopEvent},
};

Item ItemById(int id) { return ConfigDataMgr::RequireConfigData<ItemConfig>(id); }
// A drop is optional: `kNoDrop` gives a null row without a lookup. The item above is required.
Drop DropById(int id) { return id == kNoDrop ? nullptr : ConfigDataMgr::GetConfigData<DropConfig>(id); }

void HandOver(Item item, Place tr, Handle<Hero> owner, Drop drop, bool isShow, bool showTips) {
  PickePropCtrl::Inst().Handle(std::move(item), PropPose::Of(tr), owner, std::move(drop), isShow, showTips);
}

// `Handle` and `PackageEvent` are each bound twice, once for config rows and once for ids.
// `MultipleChooseForLua` accepts a place and a drop like the other events, but ignores both.
void BindDispatcher(script::Module& module) {
  auto dispatcher = module.Class<PickePropCtrl>("PickePropCtrl");
  for (const auto& entry : kHandlers) {
    dispatcher.Method(
        entry.first,
        [handler = entry.second](PickePropCtrl& self, Item item, Place tr, Handle<Hero> owner, Drop drop,
                                 bool isReplace) {
          (self.*handler)({std::move(item), PropPose::Of(tr), owner, std::move(drop), isReplace});
        },
        false);
  }
  // The instance is looked up when a script reads `Inst`, not when the binding is made.
  dispatcher.StaticProperty("Inst", [] { return Handle(PickePropCtrl::Inst()); })
      .Method("Handle", [](PickePropCtrl&, Item item, Place tr, Handle<Hero> owner, Drop drop, bool isShow,
                           bool showTips) { HandOver(std::move(item), tr, owner, std::move(drop), isShow, showTips); })
      .Method("Handle",
              [](PickePropCtrl&, int itemId, Place tr, Handle<Hero> owner, int dropId, bool isShow, bool showTips) {
                // With a `dropId` of -1 the drop goes on as null.
                HandOver(ItemById(itemId), tr, owner, DropById(dropId), isShow, showTips);
              })
      .Method(
          "PackageEvent",
          [](PickePropCtrl& self, int itemId, Place tr, Handle<Hero> owner, int dropId, bool isReplace) {
            self.PackageEvent({ItemById(itemId), PropPose::Of(tr), owner, DropById(dropId), isReplace});
          },
          false)
      .Method("MultipleChooseForLua",
              [](PickePropCtrl& self, int itemId, const std::string& json, Place, Handle<Hero> owner, Drop,
                 bool isReplace) { self.MultipleChooseForLua(itemId, json, owner, isReplace); })
      .Method("GetLastChooseItem",
              [](PickePropCtrl& self, Item item) {
                // The pointer leads into the player's saved rolls, so the script is given a copy,
                // and changing that leaves the saved roll alone. Without a saved roll the script
                // gets an empty optional.
                const std::vector<int>* roll = self.GetLastChooseItem(Require(item, "the item's row"));
                return roll ? std::optional(*roll) : std::nullopt;
              })
      .Method("FindHerosByStarLv",
              [](PickePropCtrl&, int id, Handle<Battler> battler, int starLv, std::vector<Handle<Hero>>& heros) {
                // This function and `FindLeaderIdx` are static, so the instance that the script
                // calls them on plays no part.
                return PickePropCtrl::FindHerosByStarLv(id, *battler, starLv, heros);
              })
      .Method("FindLeaderIdx", [](PickePropCtrl&, const std::vector<Handle<Hero>>& heros) {
        return PickePropCtrl::FindLeaderIdx(heros);
      });
  // The same hand-over as the dispatcher's `Handle`, for scripts that call it without an instance;
  // it takes rows only.
  module.Statics("Assets.NLua.Scripts.DataTransfer").Static("Handle", &HandOver);
}

void BindProps(script::Module& module) {
  BindDispatcher(module);
  module.Class<Prop, Entity>("Prop")
      .ReadOnly("Data", &Prop::Data)
      .ReadOnly("DropData", &Prop::DropData)
      .Property("RandomDropGroupId", &Prop::RandomDropGroupId, &Prop::SetRandomDropGroupId)
      .Property("SpawnId", &Prop::SpawnId)
      .Property("DropRandomId", &Prop::DropRandomId)
      .Property("HeroType", &Prop::HeroType)
      .Property("TouchingTime", &Prop::TouchingTime)
      .Method("AddEffect", &Prop::AddEffect)
      .Method("DestroyDurEffect", &Prop::DestroyDurEffect)
      .Method("FlyToHero", &Prop::FlyToHero)
      .Method("PickSuccess", &Prop::PickSuccess)
      .Method("DestroySelf", &Prop::DestroySelf);
  module.Statics("Assets.NLua.Scripts.LuaUseKit").Static("GetPropRandomDropGroupId", [](const script::Value& obj) {
    // Gives 0 for a value that is no live object or no prop. The checks come first because the
    // conversion needs a live prop.
    return obj.IsLiveObject() && obj.Is<Handle<Prop>>() ? obj.As<Handle<Prop>>()->RandomDropGroupId() : 0;
  });
}

}  // namespace

// Nothing is bound at this point, as there is no module yet; the binder only goes on the script
// layer's list.
void RegisterProps() { script::AddBinder(BindProps); }

}  // namespace darbi
