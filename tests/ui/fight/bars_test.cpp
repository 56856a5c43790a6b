#include "arena/spawning/spawn_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/drops.h"
#include "projectiles/props/prop.h"
#include "tests/ui/fight/display_test.h"
#include "ui/fight/fight_progress_ctrl.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;

class BossBar : public DisplayTest {
 protected:
  static constexpr int kBoss = 2;

  BossBar() {
    SetRows("MonsterConfig", R"([{"MonsterID": 2, "Type": 2}])");
    SetRows("MonsterAttConfig", R"([{"NID": 1, "MaxHp": 1000}])");
  }

  static FUI_BossBlood& Bar() { return *View().m_n16; }
};

TEST_F(BossBar, TheTrailFollowsAndTheEmptyBarBreaks) {
  SetRows("DungeonConfig", R"([{"ID": 1001, "ShowType": 1}])");
  StartFight();
  EXPECT_TRUE(View().m_n37->IsVisible());
  Monster& boss = SpawnMonster(kBoss);
  EXPECT_FALSE(View().m_n37->IsVisible());
  boss.SetHp(800);
  RunSeconds(1);

  boss.SetHp(600);
  EXPECT_NEAR(Bar().Value(), 60, 1e-4);
  EXPECT_EQ(Bar().m_n19->Text(), "600");
  RunSeconds(0.4f);
  EXPECT_NEAR(Bar().m_mask->Value(), 75, 0.5);
  // What float sums leave over is not shown: the bar writes the short form, as the shield's update does.
  boss.SetHp(399.99996185303);
  EXPECT_EQ(Bar().m_n19->Text(), "399");

  // With no boss left there are 0 hit points of 0.
  Arena().RemoveBoss(boss);
  Display().UpdateBossBlood(boss);
  EXPECT_EQ(Bar().Value(), 0);
  EXPECT_TRUE(RunUntil([] { return Bar().m_n22->IsVisible(); }, 1));
  EXPECT_TRUE(RunUntil([] { return !Bar().IsVisible(); }, 3));
  EXPECT_TRUE(Bar().m_n19->IsVisible());
}

TEST_F(BossBar, AShieldLiesOverTheBarAndThenSqueezesIt) {
  StartFight();
  Monster& boss = SpawnMonster(kBoss);
  boss.SetHp(500);
  boss.ChangeShieldHp(300, AttributeEnum::SHIELDHP, nullptr);
  EXPECT_TRUE(Bar().m_Shield->IsVisible());
  EXPECT_FALSE(Bar().m_skillShield->IsVisible());
  EXPECT_EQ(Bar().m_Shield->Value(), 80);
  EXPECT_EQ(Bar().Value(), 50);

  boss.ChangeShieldHp(500, AttributeEnum::SHIELDHP, nullptr);
  EXPECT_EQ(Bar().m_Shield->Value(), 100);
  EXPECT_NEAR(Bar().Value(), 500.0 / 1300 * 100, 1e-4);
}

TEST_F(BossBar, BuffIconsKeepTheirOrderAndCountStacks) {
  SetRows("BuffConfig", R"([
      {"ID": 1, "TeamBuffType": 1, "Time": 9, "OverlayType": 1, "OverlayLimit": 5, "Icon": "a", "ShowIconType": [2]},
      {"ID": 2, "TeamBuffType": 1, "Time": 9, "OverlayType": 1, "OverlayLimit": 5, "Icon": "b", "ShowIconType": [2]},
      {"ID": 3, "TeamBuffType": 1, "Time": 9, "OverlayType": 1, "OverlayLimit": 5, "Icon": "c", "ShowIconType": [1]}])");
  StartFight();
  Monster& boss = SpawnMonster(kBoss);
  boss.MyBlood = nullptr;  // Its bar over the head keeps icons of its own.
  const auto icons = [&boss] {
    Display().SetBossBuffIcon(boss);
    std::vector<std::string> shown;
    for (const auto child : Bar().Child<gui::List>("n32").Children()) {
      const gui::Panel& icon = *child.As<gui::Panel>();
      shown.push_back(icon.Child<gui::Loader>("n0").Url() + icon.Child("n1").Text());
    }
    return shown;
  };
  for (const int buff : {2, 3, 1, 2, 2}) BuffMgr::AddBuff(boss, boss, buff);
  EXPECT_THAT(icons(), ElementsAre("b3", "a"));
  BuffMgr::RemoveBuff(boss, 2, true);
  EXPECT_THAT(icons(), ElementsAre("a"));
}

TEST_F(BossBar, TheLuckyBossClimbsThroughLevels) {
  SetChapter(R"("Type": 13)");
  RunLua(R"(luckBossLevels = "[100,500,1000]")");
  Data().MaxActHurt = 123456;
  StartFight();
  EXPECT_EQ(View().m_n73->m_n75->Text(), "123.46K");
  EXPECT_TRUE(View().m_n73->IsVisible());
  Monster& boss = SpawnMonster(kBoss);
  EXPECT_FALSE(Bar().IsVisible());

  const gui::ProgressBar& bar = View().Child<gui::ProgressBar>("n100");
  const struct {
    int damage;
    const char* level;
    const char* text;
    double from, to;
  } steps[] = {{50, "0", "50/100", 0, 50},
               {300, "1", "300/500", 0, 50},
               {400, "1", "400/500", 50, 75},
               {1250, "3", "1250/2000", 0, 25},
               {2500, "4", "2500/3000", 0, 50}};
  for (const auto& step : steps) {
    Arena().luckMonsterHurt = step.damage;
    Display().UpdateBossBlood(boss);
    EXPECT_EQ(bar.Value(), step.from) << step.damage;
    RunSeconds(0.25f);
    EXPECT_EQ(bar.Value(), step.to) << step.damage;
    EXPECT_EQ(bar.Child("n31").Text(), step.level);
    EXPECT_EQ(bar.Child("n18").Text(), step.text);
  }

  Display().SetWorldBossHurtNum({{1, 10.7}, {2, 20.6}});
  EXPECT_EQ(View().m_n73->m_n75->Text(), "30");
}

class KillProgress : public DisplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(KillProgress, FillsOnceAndCallsItemsInExceptInTheLastDungeon) {
  SetRows("SceneConfig", R"([{"MapID": 1, "Course": [[1], [3]]}])");
  SetRows("SystemTipConfig", R"([{"ID": 83, "Time": 1}])");
  SetRows("ItemConfig", R"([{"Code": 5, "Type": 9, "Function": [1], "IsPickUpEnd": true}])");
  SetRows("DropConfig", R"([{"Id": 5, "ItemCode": 5}])");
  StartFight(GetParam());
  const Handle<Prop> prop = SpawnMgr::Instance()->SpawnProp(ConfigDataMgr::RequireConfigData<DropConfig>(5));
  prop->Object().SetPosition({0, 0, 30});
  const FUI_MonsterProgress& bar = *View().m_n37;

  for (const char* text : {"33%", "66%", "100%", "100%"}) {
    SpawnMonster().Suicide(false, true);
    EXPECT_EQ(bar.m_n18->Text(), text);
  }
  EXPECT_EQ(FightProgressCtrl::Instance()->Value(), 100);
  EXPECT_TRUE(RunUntil([&] { return !bar.m_bar->IsVisible(); }, 3));
  EXPECT_TRUE(bar.m_n18->IsVisible());
  RunSeconds(1.1f);
  EXPECT_FALSE(bar.m_n18->IsVisible());
  EXPECT_EQ(prop && prop->Position().z == 30, GetParam() == 1);
}

INSTANTIATE_TEST_SUITE_P(Dungeons, KillProgress, ::testing::Values(0, 1));

}  // namespace
}  // namespace darbi::test
