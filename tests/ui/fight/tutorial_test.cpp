/*
 * Runs whole fights in chosen dungeons and checks when a tutorial step appears, what it waits for
 * and what it reports to the server. The fixture loads a dungeon with skill 205 active, finds
 * guide pages among the children of the GUI root, and turns the sent messages back into short
 * strings. Time::Scale() is the main signal: 0 while a step waits for its tap, 1 once the fight
 * runs on. Config rows are put in place before the load or spawn that needs them.
 */
#include "arena/spawning/spawn_mgr.h"
#include "engine/device/key_value_store.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/drops.h"
#include "projectiles/props/prop.h"
#include "services/game_setting.h"
#include "services/net/messages/requests.h"
#include "services/player/game_data.h"
#include "tests/ui/fight/display_test.h"
#include "ui/bindings/common.h"
#include "ui/bindings/guide_pages.h"
#include "ui/fight/fight_guide_ctrl.h"

namespace darbi::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

class Tutorial : public DisplayTest {
 protected:
  Tutorial() {
    SetRows("SkillConfig", R"([{"Id": 205, "Tpye": 2, "SkillCost": 100, "InitialSkillCD": 10}])");
    SetHero(kHero, R"({"Skill": [205]})");
  }

  // The doubled braces are fmt escapes, so id 11 gives [{"ID": 11}] and "Needdungeon": [11, 1002].
  // The skill comes last because the leader hero exists only once the fight is loaded.
  void LoadDungeon(int id) {
    SetRows("DungeonConfig", fmt::format(R"([{{"ID": {}}}])", id));
    SetChapter(fmt::format(R"("Needdungeon": [{}, 1002])", id));
    LoadFight();
    LeaderHero().ActiveteSkill(205);
  }

  /// The view of that class that is on the screen, or none.
  template <class Page>
  static Handle<Page> Shown() {
    // A page that is hidden but still in the tree counts as not shown, so both visibility and type
    // are tested.
    for (const auto child : gui::Root().Children()) {
      if (child->IsVisible() && child.template As<Page>()) return child.template As<Page>();
    }
    return nullptr;
  }

  /// The copy that the hand points at lies over this button.
  void TapThroughOverlay(const gui::Widget& button) {
    EXPECT_EQ(Time::Scale(), 0);
    // A tap away from the button must neither close the step nor let time run; only the tap on the
    // button may bring the scale back to 1.
    test::Tap(*engine, Vec2(100, 700));
    EXPECT_EQ(Time::Scale(), 0);
    Tap(button);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(Shown<FUI_GuideView>());
  }

  /// Places a prop of that item far from the squad, as a drop does.
  void Drop(int code) {
    SetRows("DropConfig", fmt::format(R"([{{"Id": {0}, "ItemCode": {0}}}])", code));
    Prop& prop = *SpawnMgr::Instance()->SpawnProp(ConfigDataMgr::RequireConfigData<DropConfig>(code));
    prop.Object().SetPosition({10, 0, 30});
  }

  std::vector<std::string> Reports() {
    std::vector<std::string> reports;
    // One string per message in the form "id opt duration", for example "Guide1000 guide_finish
    // 3", so a test can compare the whole sequence at once.
    for (const std::string& message : Sent("C2GGuide")) {
      const auto report = FromJsonText<C2GGuide>(message);
      reports.push_back(fmt::format("{} {} {}", *report.guideId, *report.opt, report.duration));
    }
    return reports;
  }
};

TEST_F(Tutorial, TheFirstDungeonShowsThreePagesAsPropsAppear) {
  SetRows("CommonTextConfig", R"([{"CommonTextID": 33, "Text": "Walk"}, {"CommonTextID": 180152, "Text": "Take"}])");
  SetRows("ItemConfig", R"([{"Code": 4, "Type": 4}, {"Code": 49, "Type": 9}, {"Code": 50, "Type": 9}])");
  LoadDungeon(11);
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Shown<FUI_GuideView_1>()); }, 5));
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_FALSE(View().m_n48->IsVisible());
  // The wait of 2.2 seconds is reported below as 3, and the pages tapped at once as 1, so part
  // seconds count as whole ones. The scale is 0 all this while, so the duration can't come from
  // scaled game time.
  RunSeconds(2.2f);
  Tap(*Shown<FUI_GuideView_1>());
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_EQ(Shown<FUI_GudieTips>()->m_n55->Text(), "Walk");

  // Item 50 has the same type 9 as item 49 but must open no page. A page opened here would also
  // put an extra entry before Guide1001 in the reports.
  Drop(50);
  EXPECT_FALSE(Shown<FUI_GuideView_2>());
  Drop(4);
  EXPECT_EQ(Shown<FUI_GuideView_2>()->m_n49->Text(), "Take");
  EXPECT_EQ(Time::Scale(), 0);
  Tap(*Shown<FUI_GuideView_2>());
  Drop(49);
  const Handle<FUI_GuideView_4> last = Shown<FUI_GuideView_4>();
  Tap(*last);
  // A second prop of item 4 must not pause the fight again, since its page has already been shown.
  Drop(4);
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_THAT(Reports(),
              ElementsAre("Guide1000 guide_start 0", "Guide1000 guide_finish 3", "Guide1001 guide_start 0",
                          "Guide1001 guide_finish 1", "Guide1007 guide_start 0", "Guide1007 guide_finish 1"));

  // The handle kept from the last page turns empty once the controller is destroyed, which shows
  // that the page goes with it.
  DestroyNow(FightGuideCtrl::Instance());
  EXPECT_FALSE(last);
}

TEST_F(Tutorial, OtherDungeonsHaveNoStepsForTheirProps) {
  SetRows("ItemConfig", R"([{"Code": 4, "Type": 4}, {"Code": 49, "Type": 9}])");
  LoadDungeon(30);
  RunSeconds(6);
  Drop(49);
  Drop(4);
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_THAT(Reports(), ::testing::IsEmpty());
  // Up to the dungeon that teaches it, the automatic switch stays hidden.
  EXPECT_FALSE(View().m_n48->IsVisible());
}

TEST_F(Tutorial, TheSecondWaitsForEnergyAndHasTheSkillCast) {
  LoadDungeon(12);
  // One short of the skill's cost of 100. The two seconds are longer than the one-second delay
  // tested below, so only the missing energy can hold the step back.
  SetEnergy(99);
  RunSeconds(2);
  EXPECT_FALSE(Shown<FUI_GuideView>());
  SetEnergy(300);
  RunSeconds(0.15f);

  TapThroughOverlay(*Display().SkillButton(205));
  EXPECT_EQ(Energy(), 0);
  RunSeconds(1);
  EXPECT_TRUE(Display().SkillButton(205)->m_n15->IsVisible());
  EXPECT_THAT(Reports(), ElementsAre("Guide2000 guide_start 0", "Guide2000 guide_finish 1"));
}

TEST_F(Tutorial, TheSecondPointsOneSecondInWhenTheEnergyIsThere) {
  LoadDungeon(12);
  SetEnergy(300);
  // Brackets the delay: nothing after 0.8 seconds, the step after 1.1.
  RunSeconds(0.8f);
  EXPECT_FALSE(Shown<FUI_GuideView>());
  RunSeconds(0.3f);
  EXPECT_TRUE(Shown<FUI_GuideView>());
}

TEST_F(Tutorial, TheSecondWaitsForAButtonToPointAt) {
  // Repeats LoadDungeon without its last call, so skill 205 has no button yet although time and
  // energy are already sufficient.
  SetRows("DungeonConfig", R"([{"ID": 12}])");
  SetChapter(R"("Needdungeon": [12, 1002])");
  LoadFight();
  SetEnergy(300);
  RunSeconds(2);
  EXPECT_FALSE(Shown<FUI_GuideView>());

  LeaderHero().ActiveteSkill(205);
  RunSeconds(0.15f);
  TapThroughOverlay(*Display().SkillButton(205));
}

TEST_F(Tutorial, TheAutoSwitchIsTaughtOncePerRole) {
  LoadDungeon(101);
  const bool wasOn = GameSetting::IsGlobalAutoSkill();
  // Brackets a delay of five seconds: the switch is still hidden at 4.8 and can be tapped at 5.2.
  RunSeconds(4.8f);
  EXPECT_FALSE(View().m_n48->IsVisible());
  RunSeconds(0.4f);
  TapThroughOverlay(*View().m_n48);
  EXPECT_NE(GameSetting::IsGlobalAutoSkill(), wasOn);
  EXPECT_EQ(KeyValueStore::GetInt("77Guide2001"), 1);

  // Loading the same dungeon again, with the stored 1 in place, must show the switch without the
  // lesson.
  LoadDungeon(101);
  RunSeconds(6);
  EXPECT_FALSE(Shown<FUI_GuideView>());
  EXPECT_TRUE(View().m_n48->IsVisible());

  // Against another player the switch has no say.
  SetChapter(fmt::format(R"("Type": {})", PlayerData::DungeonType::PVP));
  Enlist(201, 2);
  LoadDungeon(101);
  RunSeconds(6);
  EXPECT_FALSE(Shown<FUI_GuideView>());
  EXPECT_FALSE(View().m_n48->IsVisible());
}

TEST_F(Tutorial, ALevelsPageIsLaidOutAndShownOnce) {
  StartFight();
  const auto show = [] { FightGuideCtrl::Instance()->ShowGuideView({0.5f, 0.25f, 200, 80}, 0, {}, "map", 9, true); };
  show();
  const FUI_FightGuideView& page = *Shown<FUI_FightGuideView>();
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_EQ(page.m_n49->Size(), Vec2(200, 80));
  // The first two numbers are fractions of the size of m_n46, the last two a size in GUI units. If
  // m_n46 were 400 by 800, the offset would be (200, 200).
  EXPECT_EQ(page.m_n49->Position(), page.m_n46->Position() + page.m_n46->Size() * Vec2(0.5f, 0.25f));
  EXPECT_EQ(page.m_n52->Url(), "ui://Fight/map");
  EXPECT_FALSE(page.m_n57->IsVisible());

  Tap(page);
  // The same id 9 a second time is refused with an error in the log, and the fight is not paused.
  show();
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_THAT(Logged(LogType::Error), Contains("9 引导码已经使用过"));
}

}  // namespace
}  // namespace darbi::test
