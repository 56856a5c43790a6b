/*
 * Drives the bars and bubbles of a running fight and reads back their values, texts and
 * visibility: the boss's bar, the bars over units, speech, prop tips and progress bars. The
 * fixtures fill config tables, start a fight and change a unit or the arena; a test then reads at
 * once, or lets time run where a trail or tween needs it. Monsters are given 1000 hit points, so
 * 10 of them make one percent. UnitBar and LuckyBossScript build on BossBar and its monster, while
 * SpeechBar and KillProgress have set-ups of their own.
 */
#include <algorithm>

#include "arena/spawning/spawn_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "engine/widgets/world_panel.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/drops.h"
#include "projectiles/props/prop.h"
#include "tests/ui/fight/display_test.h"
#include "ui/fight/fight_progress_ctrl.h"
#include "ui/world/blood.h"
#include "ui/world/fight_camera.h"
#include "ui/world/fight_ui_view_mgr.h"
#include "ui/world/pick_up_progress.h"

namespace darbi::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class BossBar : public DisplayTest {
 protected:
  static constexpr int kBoss = 2;

  BossBar() {
    SetRows("MonsterConfig", R"([{"MonsterID": 2, "Type": 2}])");
    SetRows("MonsterAttConfig", R"([{"NID": 1, "MaxHp": 1000}])");
  }

  static FUI_BossBlood& Bar() { return *View().m_n16; }

  /// Each buff icon as its picture and its count.
  static std::vector<std::string> Icons(const gui::List& list) {
    // A buff with a single stack has a blank count and reads as just its picture, while three
    // stacks of b read as b3.
    std::vector<std::string> shown;
    for (const auto child : list.Children()) {
      const gui::Panel& icon = *child.As<gui::Panel>();
      shown.push_back(icon.Child<gui::Loader>("n0").Url() + icon.Child("n1").Text());
    }
    return shown;
  }
};

TEST_F(BossBar, TheTrailFollowsAndTheEmptyBarBreaks) {
  SetRows("DungeonConfig", R"([{"ID": 1001, "ShowType": 1}])");
  StartFight();
  EXPECT_TRUE(View().m_n37->IsVisible());
  Monster& boss = SpawnMonster(kBoss);
  EXPECT_FALSE(View().m_n37->IsVisible());
  // The second that follows lets the trail settle at 80, from where the next drop is measured: at
  // 75 after 0.4 seconds, it is a quarter of the way down to 60.
  boss.SetHp(800);
  RunSeconds(1);

  boss.SetHp(600);
  EXPECT_NEAR(Bar().Value(), 60, 1e-4);
  EXPECT_EQ(Bar().m_n19->Text(), "600");
  RunSeconds(0.4f);
  EXPECT_NEAR(Bar().m_mask->Value(), 75, 0.5);
  // The hit points are written whole in the general form, with what float sums leave over.
  boss.SetHp(399.99996185303);
  EXPECT_EQ(Bar().m_n19->Text(), "399.99996185303");

  // With no boss left there are 0 hit points of 0.
  Arena().RemoveBoss(boss);
  // The boss has left the arena by now, so the bar must cope with a maximum of 0 and show 0, not
  // the result of 0 / 0.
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
  // The shield's bar reaches (500 + 300) / 1000 = 80, and the hit points keep their 50. With 800
  // of shield the sum of 1300 passes the maximum and becomes the new whole: the shield stands at
  // 100 and the hit points at 500 / 1300, about 38.5.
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
    return Icons(Bar().Child<gui::List>("n32"));
  };
  // Buff 2 comes first, and its later stacks raise its count without moving it behind buff 1. Buff
  // 3 has another icon type and is left out.
  for (const int buff : {2, 3, 1, 2, 2}) BuffMgr::AddBuff(boss, boss, buff);
  EXPECT_THAT(icons(), ElementsAre("b3", "a"));
  // This one call takes away all three stacks.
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
  // The bar shows the share of the current level, while the text has totals: at 300 it stands at
  // (300 - 100) / (500 - 100) = 50. Past the last threshold each further 1000 makes a level, so
  // 1250 is level 3 with (1250 - 1000) / 1000 = 25. A new level starts from 0; within a level the
  // bar goes on from where it stood, as from 50 to 75.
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

  // Each number loses its fraction before the sum: 10 + 20 = 30, where the full sum of 31.3 would
  // give 31.
  Display().SetWorldBossHurtNum({{1, 10.7}, {2, 20.6}});
  EXPECT_EQ(View().m_n73->m_n75->Text(), "30");
}

class UnitBar : public BossBar {
 protected:
  static gui::ProgressBar& BarOf(Battler& unit) { return *unit.MyBlood->Ui().As<gui::ProgressBar>(); }
  static gui::Widget& TrailOf(Blood& bar) { return bar.Ui()->Child("n12"); }

  /// The leader's bar, once the trail that its first drawing starts has run out.
  Blood& StartWithHeroBar() {
    StartFight();
    RunSeconds(0.5f);
    return *LeaderHero().MyBlood;
  }
};

TEST_F(UnitBar, RoundsUpAndLetsAShieldPushTheHitPointsAside) {
  StartFight();
  // The scene's manager of bars is there, and the units keep their bars to themselves.
  ASSERT_TRUE(BloodManager::Instance());
  EXPECT_TRUE(BloodManager::Instance()->BloodDic.empty());
  Monster& monster = SpawnMonster(kBoss);
  const gui::ProgressBar& bar = BarOf(monster);
  const gui::Widget& band = bar.Child("Shield");
  monster.SetHp(600);
  EXPECT_EQ(bar.Value(), 60);
  // A monster's bar has its hit points hidden, and so never writes them.
  EXPECT_EQ(bar.Child("n10").Text(), "");
  EXPECT_FALSE(band.IsVisible());

  // 600 + 300 stays within the 1000, so the band reaches 0.9 and the hit points stay at 60. The
  // next 300 bring the sum to 1200: the band is full and the hit points drop to 600 / 1200 = 50.
  monster.ChangeShieldHp(300, AttributeEnum::SHIELDHP, nullptr);
  EXPECT_TRUE(band.IsVisible());
  EXPECT_FALSE(bar.Child("Shield2").IsVisible());
  EXPECT_EQ(bar.Value(), 60);
  EXPECT_FLOAT_EQ(band.Scale.x, 0.9f);
  monster.ChangeShieldHp(300, AttributeEnum::SHIELDHP, nullptr);
  EXPECT_EQ(bar.Value(), 50);
  EXPECT_EQ(band.Scale.x, 1);

  // A share of 0.2 percent is rounded up to 1, so a unit with 2 hit points left does not show an
  // empty bar. At 0 a monster's bar goes off at once, unlike the leader's, which waits for its
  // trail.
  monster.MyBlood->SetPercent(0.2f, 2);
  EXPECT_EQ(bar.Value(), 1);
  EXPECT_TRUE(monster.MyBlood->Go->IsActiveSelf());
  monster.MyBlood->SetPercent(0, 0);
  EXPECT_FALSE(monster.MyBlood->Go->IsActiveSelf());
}

TEST_F(UnitBar, AHeroBarGoesOnlyWhenItsTrailHasRunOut) {
  Blood& bar = StartWithHeroBar();
  const gui::Widget& trail = TrailOf(bar);
  bar.SetPercent(40, 123456);
  EXPECT_EQ(bar.Ui()->Child("n10").Text(), "123.46K");
  EXPECT_TRUE(trail.IsVisible());
  RunSeconds(0.2f);
  // Caught in between, on the way from 1 to 0.4; half a second after the change the trail has
  // arrived and is hidden.
  EXPECT_GT(trail.Scale.x, 0.4f);
  EXPECT_LT(trail.Scale.x, 1);
  RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(trail.Scale.x, 0.4f);
  EXPECT_FALSE(trail.IsVisible());

  bar.SetPercent(0, 0);
  RunSeconds(0.3f);
  EXPECT_TRUE(bar.Go->IsActiveSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(bar.Go->IsActiveSelf());
}

TEST_F(UnitBar, DestroyEndsEveryTrailAndTheWindUp) {
  Blood& heroBar = StartWithHeroBar();
  const gui::Widget& trail = TrailOf(heroBar);
  heroBar.SetPercent(50, 50);
  RunSeconds(0.2f);
  // Starts a second trail before the first has run out, so that Destroy has two to end.
  heroBar.SetPercent(0, 0);
  heroBar.Destroy();
  RunSeconds(1);
  // Neither trail has completed: the first to do so would have hidden the image, the second the bar.
  EXPECT_TRUE(trail.IsVisible());
  EXPECT_TRUE(heroBar.Go->IsActiveSelf());

  Monster& monster = SpawnMonster(kBoss);
  const auto& windUp = monster.MyBlood->Ui()->Child<gui::ProgressBar>("skillPro");
  EXPECT_FALSE(windUp.IsVisible());
  monster.MyBlood->SetSkillShakePro(2);
  RunSeconds(1);
  const double reached = windUp.Value();
  EXPECT_GT(reached, 0);
  EXPECT_LT(reached, 50);
  monster.MyBlood->Destroy();
  // Longer than what remains of the wind-up's 2 seconds, so a tween that outlived Destroy would
  // have changed the value.
  RunSeconds(2);
  EXPECT_EQ(windUp.Value(), reached);
  EXPECT_TRUE(windUp.IsVisible());
}

TEST_F(UnitBar, ShowsTheIconsOfItsTypeWithTheirStacksAndTheJobLabel) {
  SetRows("BuffConfig", R"([
      {"ID": 1, "TeamBuffType": 1, "Time": 9, "OverlayType": 1, "OverlayLimit": 5, "Icon": "a", "ShowIconType": [2]},
      {"ID": 2, "TeamBuffType": 1, "Time": 9, "OverlayType": 1, "OverlayLimit": 5, "Icon": "b", "ShowIconType": [2]},
      {"ID": 3, "TeamBuffType": 1, "Time": 9, "OverlayType": 1, "OverlayLimit": 5, "Icon": "c", "ShowIconType": [4]}])");
  // Monster 2 has group 3 here and gets the label job_03, with the number padded to two digits.
  // Monster 3 has no group and shows no label.
  SetRows("MonsterConfig", R"([{"MonsterID": 2, "MonsterGroup": 3}, {"MonsterID": 3, "Type": 2}])");
  StartFight();
  Monster& boss = SpawnMonster(kBoss);
  const auto icons = [&boss] { return Icons(BarOf(boss).Child<gui::List>("buffList")); };
  for (const int buff : {2, 3, 1, 2, 2}) BuffMgr::AddBuff(boss, boss, buff);
  EXPECT_THAT(icons(), ElementsAre("b3", "a"));
  BuffMgr::RemoveBuff(boss, 2, true);
  EXPECT_THAT(icons(), ElementsAre("a"));

  const auto& job = BarOf(boss).Child<gui::Loader>("n17");
  EXPECT_TRUE(job.IsVisible());
  EXPECT_EQ(job.Url(), "ui://CommonBoth/TeamLabel_job_03");
  EXPECT_FALSE(BarOf(SpawnMonster(3)).Child("n17").IsVisible());
}

/// A lucky-boss script that lacks what the bar needs: what the script does, and the line that names it.
struct LuckyFault {
  const char* script;
  const char* line;
};

// Each line is the beginning of the expected error. The last case switches useCSharpFN off, which
// hands the update to the script's own function, and that function is removed.
constexpr LuckyFault kLuckyFaults[] = {
    {"luckBossLevels = '[]'",
     "FightView.GetLuckBossLevelHurt gave no thresholds, so the lucky boss's damage bar is not "
     "drawn"},
    {"luckBossLevels = 'oops'", "FightView.GetLuckBossLevelHurt gave no JSON list of numbers"},
    {"FightView.GetLuckBossLevelHurt = nil",
     "the script table FightView has no function \"GetLuckBossLevelHurt\", so "
     "the lucky boss's damage bar is not drawn"},
    {"FightViewCtrl.Instance.useCSharpFN = false; FightView.UpdateBossTotalHurt = nil",
     "the script table FightView has no function \"UpdateBossTotalHurt\", so the lucky boss's damage bar is not "
     "drawn"},
};

class LuckyBossScript : public BossBar, public ::testing::WithParamInterface<int> {};

TEST_P(LuckyBossScript, IsNamedOnceAndLeavesTheBarUndrawn) {
  const LuckyFault& fault = kLuckyFaults[GetParam()];
  SetChapter(R"("Type": 13)");
  RunLua("luckBossLevels = '[100,500,1000]'");
  StartFight();
  // The fight starts with good thresholds and the script is changed afterwards, so the fault is
  // met when the boss appears or is hurt, not at the start.
  RunLua(fault.script);
  Monster& boss = SpawnMonster(kBoss);
  // Two updates must leave one error line, not one for each hit.
  for (const int damage : {50, 300}) {
    Arena().luckMonsterHurt = damage;
    Display().UpdateBossBlood(boss);
  }
  RunSeconds(0.25f);
  EXPECT_FALSE(View().Child("n100").IsVisible());
  EXPECT_THAT(TakeFailures(), IsEmpty());
  const std::vector<std::string> errors = Logged(LogType::Error);
  EXPECT_EQ(std::ranges::count_if(errors, [&](const std::string& line) { return line.starts_with(fault.line); }), 1)
      << ::testing::PrintToString(errors);
}

// Runs over the indices of the table, so a new row is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Faults, LuckyBossScript, ::testing::Range(0, static_cast<int>(std::size(kLuckyFaults))));

class SpeechBar : public DisplayTest {
 protected:
  SpeechBar() {
    SetRows("CommonTextConfig", R"([{"CommonTextID": 5, "Text": "Hi"}])");
    StartFight();
    // Speech waits for the fight to have run half a second.
    RunSeconds(0.5f);
  }

  static std::vector<Handle<gui::Panel>> Bars() {
    std::vector<Handle<gui::Panel>> bars;
    for (const auto child : View().Child<gui::Panel>("chatbarContent").Children())
      bars.push_back(child.As<gui::Panel>());
    return bars;
  }

  /// The leader says that text, for 3 seconds, over a bar of that type.
  void Say(int type, int textId, std::string_view face = "") {
    LeaderHero().ShowChat(type, 0, textId, 3, 0, 0, face);
    RunFrames();
  }
};

TEST_F(SpeechBar, ShowsForItsTimeAndIsReusedFromTheNextFrame) {
  Say(2, 5);
  ASSERT_EQ(Bars().size(), 1);
  const gui::Panel& bar = *Bars().front();
  EXPECT_EQ(bar.Item()->name, "chatbar_2");
  EXPECT_TRUE(bar.IsVisible());
  EXPECT_EQ(bar.Child("n61").Text(), "Hi");
  EXPECT_FALSE(bar.Child("n63").IsVisible());
  RunSeconds(2.9f);
  EXPECT_TRUE(bar.IsVisible());
  ASSERT_TRUE(RunUntil([&] { return !bar.IsVisible(); }, 0.2f));

  // Hidden in this frame's pass, it goes back to its pool only in the next one.
  Say(2, 5);
  // The first bar is hidden but not yet back in the pool, so a second one is made. Once both have
  // run their 3 seconds, the third speech finds a free bar and the count stays at 2.
  EXPECT_EQ(Bars().size(), 2);
  RunSeconds(3.1f);
  Say(2, 5);
  EXPECT_EQ(Bars().size(), 2);
}

TEST_F(SpeechBar, AMissingTextIsLoggedAndItsBarGoesBackToThePool) {
  Say(0, 404);
  EXPECT_THAT(Logged(LogType::Error), Contains("文本id不存在：404"));
  ASSERT_EQ(Bars().size(), 1);
  EXPECT_FALSE(Bars().front()->IsVisible());

  Say(0, 5, "face");
  // Still one bar: the one made for the missing text was taken from the pool again.
  ASSERT_EQ(Bars().size(), 1);
  const gui::Panel& bar = *Bars().front();
  EXPECT_EQ(bar.Item()->name, "chatbar");
  EXPECT_TRUE(bar.IsVisible());
  EXPECT_TRUE(bar.Child("n63").IsVisible());
  EXPECT_EQ(bar.Child<gui::Panel>("n62").Child<gui::Loader>("n63").Url(), "ui://Items/face");
}

TEST_F(SpeechBar, ABarOfATypeThePackageLacksIsNamedAndTheNextOneShows) {
  Say(7, 5);
  EXPECT_THAT(Bars(), IsEmpty());
  // A bar type that the package lacks is no failure, only an error line that names the speaker.
  EXPECT_THAT(TakeFailures(), IsEmpty());
  EXPECT_THAT(Logged(LogType::Error),
              ElementsAre(fmt::format(
                  "the package Fight has no component \"chatbar_7\": the speech bar of type 7 over \"{}\" is not shown",
                  LeaderHero().Object().Name)));
  Say(2, 5);
  ASSERT_EQ(Bars().size(), 1);
  EXPECT_TRUE(Bars().front()->IsVisible());
}

TEST_F(SpeechBar, StandsAboveItsSpeakerMovedByItsOffset) {
  // 40 to the right and 30 up, in interface units.
  LeaderHero().ShowChat(0, 30, 5, 3, 40, 0, "");
  RunFrames();
  ASSERT_EQ(Bars().size(), 1);
  const gui::Panel& bar = *Bars().front();
  const Vec2 speaker = ToolKits::GetWorldPosToVIZOVector2(LeaderHero().Position());
  // Up is towards smaller y, so the bar's height and the offset of 30 are both subtracted. The bar
  // is centred over the speaker and shifted by a fixed 10 and 20, and the offsets given to
  // ShowChat come on top.
  EXPECT_EQ(bar.Position(), Vec2(speaker.x - 10 - bar.Width() / 2 + 40, speaker.y - bar.Height() - 20 - 30));
}

TEST_F(SpeechBar, APropsTipBubbleAndTheBarsOverThingsShowWhatTheyAreGiven) {
  SetRows("ItemConfig", R"([{"Code": 61, "Type": 9, "Function": [1], "Tips": 404},
                             {"Code": 62, "Type": 9, "Function": [1], "Tips": 0},
                             {"Code": 63, "Type": 9, "Function": [1], "Tips": 5}])");
  // An id without a text row shows No Text!, while an id of 0 gives no bubble at all.
  const std::pair<int, std::string_view> tips[] = {{61, "No Text!"}, {62, ""}, {63, "Hi"}};
  for (const auto& [code, text] : tips) {
    SetRows("DropConfig", fmt::format(R"([{{"Id": {0}, "ItemCode": {0}}}])", code));
    Prop& prop = *SpawnMgr::Instance()->SpawnProp(ConfigDataMgr::RequireConfigData<DropConfig>(code));
    prop.Object().SetPosition({0, 0, 30});
    RunFrames();
    const auto bubble = prop.BloodPoint->GetComponent<gui::WorldPanel>();
    if (text.empty()) {
      EXPECT_FALSE(bubble) << "a prop without a tip has no bubble";
      continue;
    }
    ASSERT_TRUE(bubble) << code;
    EXPECT_EQ(bubble->Ui()->Item()->name, "ArticleTipsBar");
    EXPECT_EQ(bubble->Ui()->Child("n66").Text(), text);
    EXPECT_EQ(bubble->Ui()->X(), -bubble->Ui()->Width() / 2);
    EXPECT_EQ(prop.BloodPoint->LocalScale(), Vec3(0.03f));
    EXPECT_EQ(prop.BloodPoint->LocalPosition(), Vec3(0, 7, 0));
  }

  PickUpProgress& pickUp = FightUIViewMgr::Instance().pickUpProgress();
  TouchProgress holdToCast;
  // Both kinds of bar go through the same steps; the cast gives the list a single pointer type.
  for (PickUpProgress* bar : {&pickUp, static_cast<PickUpProgress*>(&holdToCast)}) {
    bar->Show(LeaderHero().Object());
    bar->SetProgress(0.5f);
    EXPECT_EQ(gui::Cast<gui::ProgressBar>(bar->Ui())->Value(), 50);
    EXPECT_EQ(bar->Ui()->X(), -bar->Ui()->Width() / 2);
    EXPECT_EQ(bar->Go->Position(), LeaderHero().Position());
    EXPECT_EQ(bar->Go->LocalScale(), Vec3(0.03f));
  }
  EXPECT_EQ(holdToCast.Ui()->Item()->name, "TouchProgress");
  holdToCast.Hide();
  EXPECT_FALSE(holdToCast.Go->IsActiveInHierarchy());
  EXPECT_TRUE(pickUp.Go->IsActiveInHierarchy());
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

  // The course asks for 3 kills: 1 / 3 and 2 / 3 are cut to 33 and 66 percent, and the fourth kill
  // must leave the bar at 100.
  for (const char* text : {"33%", "66%", "100%", "100%"}) {
    SpawnMonster().Suicide(false, true);
    EXPECT_EQ(bar.m_n18->Text(), text);
  }
  EXPECT_EQ(FightProgressCtrl::Instance()->Value(), 100);
  EXPECT_TRUE(RunUntil([&] { return !bar.m_bar->IsVisible(); }, 3));
  EXPECT_TRUE(bar.m_n18->IsVisible());
  // The text outlasts the bar by the 1 second given in row 83.
  RunSeconds(1.1f);
  EXPECT_FALSE(bar.m_n18->IsVisible());
  // The prop still lies at z 30 only in dungeon 1. In dungeon 0 the full bar has called it in, so
  // it has moved or is gone.
  EXPECT_EQ(prop && prop->Position().z == 30, GetParam() == 1);
}

INSTANTIATE_TEST_SUITE_P(Dungeons, KillProgress, ::testing::Values(0, 1));

}  // namespace
}  // namespace darbi::test
