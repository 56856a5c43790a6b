#pragma once

#include "arena/arena_mgr.h"
#include "arena/flow/fight_end_ctrl.h"
#include "arena/spawning/spawn_mgr.h"
#include "engine/base/text.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/drops.h"
#include "projectiles/props/prop.h"
#include "services/net/messages/requests.h"
#include "tests/game_support/fight_test.h"
#include "units/control/battler_ctrl.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi::test {

/// A fight whose server accepts every dungeon's end as won, and changes nothing by its answer unless a test says so.
class ArenaTest : public FightTest {
 protected:
  /// A drop of five of the reward `kToken`, which a dungeon's end collects.
  static constexpr int kTokenDrop = 501;
  static constexpr int kToken = 7;

  ArenaTest() {
    peer.Reply("/C2GDungeonEnd", PeerReply::Ok(R"({"isWin":true,"curChapterId":1})"));
    SetHero(kHero, R"({"ActiveSkill":[99]})");
    SetHero(kSecondHero, R"({"ActiveSkill":[98,99]})");
    SetRows("ToolConfig", R"([{"ID":7,"Type":7}])");
    SetRows("ItemConfig", R"([{"Code":51,"Type":1,"Function":[7],"IsPickUpEnd":true}])");
    SetRows("DropConfig", R"([{"Id":501,"ItemCode":51,"MinCount":5,"MaxCount":5}])");
  }

  void SetChapter(std::string_view fields) { SetRows("DungeonInfo", fmt::format(R"([{{"ID":1,{}}}])", fields)); }
  void SetDungeon(std::string_view fields) { SetRows("DungeonConfig", fmt::format(R"([{{"ID":1001,{}}}])", fields)); }

  static FightEndCtrl& Judge() { return *FightEndCtrl::Instance(); }

  static void Kill(Battler& unit) {
    unit.SetHp(0);
    unit.MyCtrl->Die(true);
  }

  static Prop& DropToken(Vec3 position = {15, 0, 15}) {
    Prop& prop = *SpawnMgr::Instance()->SpawnProp(ConfigDataMgr::RequireConfigData<DropConfig>(kTokenDrop));
    prop.Object().SetPosition(position);
    return prop;
  }

  /// The dungeon-end reports that the server has got.
  std::vector<C2GDungeonEnd> Reports() const {
    std::vector<C2GDungeonEnd> reports;
    for (const std::string& text : Messages("C2GDungeonEnd")) reports.push_back(FromJsonText<C2GDungeonEnd>(text));
    return reports;
  }

  /// Runs for longer than any exit takes, and answers the report; raises unless there is exactly one.
  C2GDungeonEnd OnlyReport() {
    RunSeconds(9);
    const auto reports = Reports();
    if (reports.size() != 1) Fail("{} reports: {}", reports.size(), ::testing::PrintToString(Logged(LogType::Error)));
    return reports.front();
  }

  /// The scripts' events of one slot since the last call.
  std::vector<std::string> TakeEventsOf(int slot) {
    auto events = TakeEvents();
    std::erase_if(events, [&](const std::string& event) { return !event.starts_with(fmt::format("{} ", slot)); });
    return events;
  }
};

}  // namespace darbi::test
