// The items of a fight: rewards, abilities, saved offers, and what a dungeon's end collects.
#include "arena/arena_mgr.h"
#include "arena/flow/stored_json.h"
#include "arena/stats/stats_mgr.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/drops.h"
#include "foundation/config/records/items.h"
#include "projectiles/props/prop.h"
#include "services/player/game_data.h"
#include "services/player/player.h"
#include "startup/lua/data_transfer.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/control/leader.h"
#include "units/hero.h"

namespace darbi {
namespace {

/// Goes from the last prop to the first. A pick may remove other props, and a bad one costs only itself: the report
/// of the dungeon's end comes after this.
template <class Action>
void ForEachEndItem(const std::vector<Handle<Prop>>& props, Action action) {
  const Snapshot<OneLife<Prop>> lives(props);
  for (auto each = lives.rbegin(); each != lives.rend(); ++each) {
    const Handle<Prop> prop = each->Get();
    if (prop && prop->Data && prop->Data->IsPickUpEnd) Guarded([&] { action(*prop); });
  }
}

}  // namespace

void ArenaMgr::AddFightReward(int toolId, int num) {
  XInt32& count = CurFightRewards().GetOrAdd(toolId);
  count = WrappingAdd<int>(count, num);
  if (const auto display = FightViewCtrl::Instance()) display->UpdateTokenView();
}

void ArenaMgr::AddHeroAblityToFightSelectItems() {
  // A copy, since the scripts are asked in between.
  const Roster squad = Player::Inst().Data.CurrentSceneHeros().GetOr(GameData::MasterHeroGroupId);
  for (const auto& hero : squad) {
    for (const int dropId : OrEmpty(DataTransfer::GetHeroAbilityPool(hero->Id, hero->StarLv))) {
      Guarded(
          [&] { StatsMgr::PickePropCount().Plus(ConfigDataMgr::RequireConfigData<DropConfig>(dropId)->ItemCode, 1); });
    }
  }
}

void ArenaMgr::LoadSavedChoices() {
  PlayerData& data = Player::Inst().Data;
  const std::string& key = GameData::Values().ChooseItemData;
  data.ChooseItems = ReadStoredJson<decltype(data.ChooseItems)>(key, data.GetUserData<std::string>(key));
  for (const auto& [code, offers] : data.ChooseItems) HasSaveChooseData.Set(code, true);
}

void ArenaMgr::LastDungeonPickItem() {
  ForEachEndItem(Props, [](Prop& prop) { prop.FlyToHero(); });
}

void ArenaMgr::PickUpDungeonItem() {
  ForEachEndItem(Props, [](Prop& prop) { prop.PickSuccess(Leader::Instance()->CurHero, true, true); });
}

}  // namespace darbi
