/*
 * Starts a fight for each test, drives its display by direct calls, by taps and from Lua, and
 * reads the outcome from widgets, recorded script calls, the log and shared state such as the time
 * scale. Config rows that matter at the start are set before StartFight. Energy, cooldowns and
 * lights are drawn per frame, so a test changes the value, runs frames and only then looks.
 * TakeCalls hands over the script calls since it was last used, so a bare TakeCalls drops those of
 * the start before an exact list is expected.
 */
#include "arena/flow/scene_mgr.h"
#include "engine/device/key_value_store.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/items.h"
#include "foundation/config/records/skills.h"
#include "projectiles/audio/audio_mgr.h"
#include "services/game_setting.h"
#include "services/net/save_util.h"
#include "tests/support/allocations.h"
#include "tests/ui/fight/display_test.h"
#include "ui/bindings/common.h"
#include "ui/effects/rapid_blur.h"
#include "ui/windows/tips_window.h"
#include "ui/world/fight_camera.h"
#include "units/camera/camera_ctrl.h"
#include "units/control/battler_ctrl.h"
#include "units/control/state_mgr.h"

namespace darbi::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

/// The texts that are on the screen at or below the widget.
std::vector<std::string> TextsOnScreen(gui::Widget& widget) {
  // Checked again at each level of the recursion, so a hidden child drops out with all below it
  // while its siblings still give their texts.
  if (!widget.IsOnScreen()) return {};
  const auto panel = Handle(widget).As<gui::Panel>();
  if (!panel) return {widget.Text()};
  std::vector<std::string> texts;
  for (const auto child : panel->Children()) std::ranges::copy(TextsOnScreen(*child), std::back_inserter(texts));
  return texts;
}

/// The text on the screen at or below the widget that reads so.
Handle<gui::Widget> FindOnScreen(gui::Widget& widget, std::string_view text) {
  if (!widget.IsOnScreen()) return nullptr;
  const auto panel = Handle(widget).As<gui::Panel>();
  // Only a widget that is not a panel is compared, and its whole text must match: "77" does not
  // find "774". Among several matches the first in depth-first child order wins.
  if (!panel) return widget.Text() == text ? Handle(widget) : nullptr;
  for (const auto child : panel->Children()) {
    if (const auto found = FindOnScreen(*child, text)) return found;
  }
  return nullptr;
}

/// The display's children that were made from that item, oldest first.
std::vector<Handle<gui::Widget>> PiecesOf(const gui::Panel& panel, std::string_view item) {
  // A copy of the child list, so erasing from it leaves the panel as it is. The erase keeps the
  // order of what remains.
  std::vector<Handle<gui::Widget>> pieces = panel.Children();
  std::erase_if(pieces, [&](Handle<gui::Widget> each) {
    // A loader is known by the end of its address, any other widget by the name of the package
    // item it was made from. Widgets made without an item are dropped.
    const auto loader = each.As<gui::Loader>();
    return loader ? !loader->Url().ends_with(item) : !each->Item() || each->Item()->name != item;
  });
  return pieces;
}

// Gives the tests three skills, of which only 11 has a cooldown and a cost. The rows are in place
// before the test body runs, so a test that needs other skills replaces the table before it starts
// its fight.
class FightDisplay : public DisplayTest {
 protected:
  // The tests that use this id must give it a hero row and enlist it before StartFight.
  static constexpr int kVehicle = 199;

  FightDisplay() {
    SetRows("SkillConfig", R"([{"Id": 11, "Tpye": 2, "Icon": "a", "InitialSkillCD": 10, "SkillCost": 100},
                               {"Id": 12, "Tpye": 2, "Icon": "b"}, {"Id": 13, "Tpye": 2, "Icon": "c"}])");
  }

  // Icon addresses in child order, which lets a test check the order of the buttons too. Each
  // child of the list must be a skill button.
  static std::vector<std::string> Icons(const gui::List& list) {
    std::vector<std::string> icons;
    for (const auto button : list.Children()) icons.push_back(button.As<FUI_SkillBtn>()->m_n9->Url());
    return icons;
  }

  static bool IsBlurred() { return CameraCtrl::Instance()->RapidBlurEffect->IsEnabled(); }
  static gui::Panel& SpeedButton() { return View().Child<gui::Panel>("n75"); }

  /// The plays of that sound whose clip, half a second long, has not yet ended.
  static int Plays(int soundId) {
    // Plays are booked by type first and by sound second, so the same sound has to be summed over
    // the types: two plays under one type and one under another make 3.
    int plays = 0;
    for (const auto& [type, ofType] : AudioMgr::Instance().CountDic()) {
      if (const auto* booked = ofType.Find(soundId)) plays += static_cast<int>(booked->size());
    }
    return plays;
  }
};

TEST_F(FightDisplay, TellsItsScriptOfItsLifeAndLeavesNothingBehind) {
  // Set before StartFight, because Init is called while the display starts. It records whether the
  // script already sees the display's own button at that moment.
  RunLua(R"(FightView.ShowStart = nil
            function FightView.Init(view) hasPauseButton = view.m_n25 == FightViewCtrl.Instance.View.m_n25 end)");
  // Counted before the fight exists, to be compared at the very end, once both the display and the
  // scene are gone.
  const int widgetsBefore = gui::Root().ChildCount();
  StartFight();
  EXPECT_TRUE(Eval<bool>("hasPauseButton"));
  EXPECT_THAT(TakeCalls(), Contains("FightView.ChangeSkillPosBtn"));

  // ShowStart is nil here, so calling it by name must add neither a call nor a failure. Choice 8
  // comes after its function was taken out of the table and is still expected to arrive, so the
  // display has to keep the function it found for choice 7. The broken Dispose must not keep the
  // clean-up from being called.
  RunLua(R"(local view = FightViewCtrl.Instance
            view:CallFightLuaFN("ShowStart")
            view:ShowMultipleChoose(7, "[]")
            WindowManager.ShowMultipleChooseMultipleView = nil
            view:ShowMultipleChoose(8, "[]")
            function FightView.Dispose() error("broken") end)");
  DestroyNow(Handle(Display().Object()));
  EXPECT_THAT(TakeCalls(),
              ElementsAre("WindowManager.ShowMultipleChooseMultipleView 7 []",
                          "WindowManager.ShowMultipleChooseMultipleView 8 []", "WindowManager.CleanMultipleChoose"));
  EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("broken")));
  EXPECT_FALSE(FightViewCtrl::Instance());
  // The count of widgets is back to its old value only when the scene has been disposed of as
  // well.
  SceneMgr::inst().Dispose();
  EXPECT_EQ(gui::Root().ChildCount(), widgetsBefore);
}

TEST_F(FightDisplay, AFunctionByNameThatItsScriptLacksIsLoggedAndNotCalled) {
  StartFight();
  TakeCalls();
  // One function is missing and one is there: the missing one is named in the log without a
  // failure, the other is called and not logged.
  RunLua(R"(FightView.ShowOpening = nil
            local view = FightViewCtrl.Instance
            view:CallFightLuaFN("ShowOpening")
            view:CallFightLuaFN("ShowResule"))");
  EXPECT_THAT(Logged(LogType::Info), Contains("The scripts have no FightView.ShowOpening"));
  EXPECT_THAT(Logged(LogType::Info), Not(Contains(HasSubstr("ShowResule"))));
  EXPECT_THAT(TakeCalls(), ElementsAre("FightView.ShowResule"));
  EXPECT_THAT(TakeFailures(), IsEmpty());
}

TEST_F(FightDisplay, ACleanUpThatTheScriptsLackFailsButTheDisplayStillGoes) {
  StartFight();
  // Showing both kinds of choice makes both clean-ups due. With one of them missing, the other
  // must still be called and the display destroyed; the failure names the missing function.
  RunLua(R"(local view = FightViewCtrl.Instance
            view:ShowMultipleChoose(7, "[]")
            view:GetMultipleBuild(8, "[]")
            WindowManager.CleanMultipleChoose = nil)");
  const int widgetsBefore = gui::Root().ChildCount();
  DestroyNow(Handle(Display().Object()));
  EXPECT_THAT(TakeCalls(), Contains("WindowManager.CleanGetMultipleChoose"));
  EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("WindowManager.CleanMultipleChoose")));
  EXPECT_FALSE(FightViewCtrl::Instance());
  EXPECT_LT(gui::Root().ChildCount(), widgetsBefore);
}

TEST_F(FightDisplay, DropsNumbersInTheFirstHalfSecondAndWhileSwitchedOff) {
  StartFight();
  // Shows a number and looks for exactly that text. Each call uses another number, so one that is
  // still on the screen cannot pass for a later one.
  const auto shows = [](int hurt) {
    Display().ShowHurt(0, false, hurt, {});
    return darbi::Contains(TextsOnScreen(gui::Root()), std::to_string(hurt));
  };
  // The first try comes 0.4 s into the fight, the second 0.15 s later at 0.55 s, on the two sides
  // of the half second.
  RunSeconds(0.4f);
  EXPECT_FALSE(shows(771));
  RunSeconds(0.15f);
  EXPECT_TRUE(shows(772));
  ArenaMgr::ShowHurtFlag() = false;
  EXPECT_FALSE(shows(773));
}

TEST_F(FightDisplay, WhileTheArenaStopsNumbersMoveAndTheEnergyStaysAsDrawn) {
  StartFight();
  // Past the first half second, in which numbers are dropped. Other tests that show numbers wait
  // for the same reason.
  RunSeconds(0.6f);
  Arena().AllGroupEnergy.Set(1, 1000);
  SetEnergy(300);
  RunFrames();
  // The order matters: 300 is drawn before the stop and 700 is set after it, so a text that still
  // reads 300/1000 proves that the energy was not redrawn.
  Arena().IsStop = true;
  SetEnergy(700);
  Display().ShowHurt(0, false, 774, {});
  RunFrames();
  // The widget itself is kept, because the test compares its place before and after 0.2 s of the
  // stop.
  const Handle<gui::Widget> number = FindOnScreen(gui::Root(), "774");
  ASSERT_TRUE(number);
  const Vec2 shownAt = number->LocalToRoot({});
  RunSeconds(0.2f);
  EXPECT_NE(number->LocalToRoot({}), shownAt);
  EXPECT_EQ(View().m_n79->Text(), "300/1000");
}

TEST_F(FightDisplay, NumbersAreWrittenInTheGeneralForm) {
  StartFight();
  RunSeconds(0.6f);
  // Digits only, no grouping, and a decimal part only where the value has one.
  const std::pair<double, std::string_view> cases[] = {
      {100.00000762939, "100.00000762939"}, {-37.9, "-37.9"}, {0.25, "0.25"}, {1e6 + 0.5, "1000000.5"}, {250, "250"}};
  // Style 2 writes the value with the sign it has, so 250 stays "250" and -37.9 keeps its minus.
  // Style 4, below, puts a plus in front. A million and a half unit must come out in full, without
  // an exponent.
  for (const auto& [hurt, shown] : cases) {
    Display().ShowHurt(2, false, hurt, {});
    EXPECT_TRUE(darbi::Contains(TextsOnScreen(gui::Root()), std::string(shown))) << hurt;
  }
  Display().ShowHurt(4, false, 41.999, {});
  EXPECT_TRUE(darbi::Contains(TextsOnScreen(gui::Root()), "+41.999"));
}

TEST_F(FightDisplay, ANumberCostsNoAllocationOnceItsWidgetHasShownOne) {
  StartFight();
  RunSeconds(0.6f);
  // More than the style has widgets, so that every one of them shows a number, and the rest are dropped. The texts
  // are too long to be kept inside a string.
  const auto showMany = [] {
    // The values run from -1000.12345678901 down to -1029.12345678901; the second of them is the
    // one looked for at the end.
    for (int i = 0; i < 30; ++i) Display().ShowHurt(2, false, -1000.12345678901 - i, {});
    Display().ShowHurt(4, false, 4100.12345678901, {});
  };
  // The first round may allocate, as widgets and texts get their room here. The three seconds
  // after it let the numbers run out, so that the second round finds the widgets free.
  showMany();
  RunSeconds(3);
  const int64_t before = AllocationsSoFar();
  showMany();
  // Compared before the texts are collected, since collecting them allocates as well.
  EXPECT_EQ(AllocationsSoFar() - before, 0);
  EXPECT_TRUE(darbi::Contains(TextsOnScreen(gui::Root()), "-1001.12345678901"));
  EXPECT_TRUE(darbi::Contains(TextsOnScreen(gui::Root()), "+4100.12345678901"));
}

TEST_F(FightDisplay, ListsSkillsBySquadOrderNewestFirst) {
  StartFight();
  EXPECT_FALSE(View().m_n49->IsShown());
  Display().AddSkillItem(13, HeroOf(kSecondHero));
  // The second 11 and the 0 add no button and log nothing. The squad's first hero comes before the
  // second although his skills were added later, and within a hero the newest is on top: 12, 11,
  // then 13.
  for (const int skill : {11, 12, 11, 0}) Display().AddSkillItem(skill, HeroOf(kHero));
  // A skill without a row costs only its button.
  Display().AddSkillItem(404, HeroOf(kHero));
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("SkillConfig has no row 404: hero 101 gets no skill button for it"));
  // Skill 12 has a button already, so the second hero's 12 adds none and the list stays at three.
  Display().AddSkillItem(12, HeroOf(kSecondHero));
  EXPECT_THAT(Icons(*View().m_n49), ElementsAre("ui://Fight/b", "ui://Fight/a", "ui://Fight/c"));
  EXPECT_TRUE(View().m_n49->IsOnScreen());

  // Both corners count as inside, so the borders belong to the list; one unit further left is
  // outside.
  const Vec2 corner = View().m_n49->TopLeft();
  EXPECT_TRUE(Display().IsInSkillListView(corner));
  EXPECT_TRUE(Display().IsInSkillListView(corner + View().m_n49->Size()));
  EXPECT_FALSE(Display().IsInSkillListView(corner - Vec2(1, 0)));

  // A button is removed by hero and skill together. When the last one has gone, the next frames
  // hide the list and no light is left.
  Display().RemoveSkillItem(HeroOf(kHero), 11);
  Display().RemoveSkillItem(HeroOf(kHero), 12);
  Display().RemoveSkillItem(HeroOf(kSecondHero), 13);
  RunFrames();
  EXPECT_FALSE(View().m_n49->IsShown());
  EXPECT_THAT(PiecesOf(View(), "energy_light_effect"), IsEmpty());
}

TEST_F(FightDisplay, ATapCastsAndTheCoverFollowsCooldownAndEnergy) {
  SetHero(kHero, R"({"Skill": [11]})");
  StartFight();
  Hero& hero = HeroOf(kHero);
  hero.ActiveteSkill(11);
  // Takes a fifth off the cooldown of 10 s, which leaves 8 s. The numbers below rest on that.
  hero.MinusCd = 0.2f;
  FUI_SkillBtn& button = *Display().SkillButton(11);

  // Skill 11 costs 100, so 99 is one short and 250 is enough.
  SetEnergy(99);
  RunFrames();
  EXPECT_TRUE(button.m_n18->IsVisible());
  EXPECT_FALSE(button.m_n15->IsVisible());
  SetEnergy(250);
  RunFrames();
  EXPECT_FALSE(button.m_n18->IsVisible());

  Tap(button);
  RunSeconds(1.5f);
  EXPECT_TRUE(button.m_n15->IsVisible());
  // After 1.5 s of 8 s, 6.5 s are left, shown rounded up as 7. A tap during the cooldown must not
  // start it over, which would show 8.
  Tap(button);
  EXPECT_EQ(button.m_n15->Text(), "7");

  // The scripts tell the two forms apart by the number of arguments.
  RunLua(R"(local hero = ArenaMgr.Instance:GetHeroById(101, 1)
            FightViewCtrl.Instance:ShowActivatreSkillCD(11, ConfigDataMgr.GetConfigData("SkillConfig", 11), hero, 4))");
  // The form with the hero gets the seconds left and works out the fill from his shortened
  // cooldown: 4 / 8 = 0.5. It is read before another frame can redraw it.
  EXPECT_FLOAT_EQ(button.m_n4->FillAmount(), 0.5f);
  // The form with three arguments gets the elapsed share and the seconds: the fill is 1 - 0.25 =
  // 0.75, and 3.2 is rounded up to 4. The arena is stopped next, so the frames do not draw the
  // hero's real cooldown over it.
  RunLua("FightViewCtrl.Instance:ShowActivatreSkillCD(11, 0.25, 3.2)");
  Arena().IsStop = true;
  RunFrames();
  EXPECT_EQ(button.m_n4->FillAmount(), 0.75f);
  EXPECT_EQ(button.m_n15->Text(), "4");
}

TEST_F(FightDisplay, AReadySkillThatTheStateForbidsShowsOnlyItsMark) {
  SetHero(kHero, R"({"Skill": [11]})");
  StartFight();
  Hero& hero = HeroOf(kHero);
  hero.ActiveteSkill(11);
  hero.MyCtrl->roleStateCtrl->SetState(RoleStateEnum::ForbidSkill);
  const FUI_SkillBtn& button = *Display().SkillButton(11);

  // The energy covers the cost of 100 and no cooldown runs, so the state is all that holds the
  // skill back.
  SetEnergy(250);
  RunFrames();
  EXPECT_EQ(button.m_n4->FillAmount(), 1);
  EXPECT_TRUE(button.m_n23->IsVisible());
  EXPECT_FALSE(button.m_n18->IsVisible());
  EXPECT_FALSE(button.m_n15->IsVisible());

  // Without the energy, the cover says why.
  SetEnergy(99);
  RunFrames();
  EXPECT_FALSE(button.m_n23->IsVisible());
  EXPECT_TRUE(button.m_n18->IsVisible());
}

TEST_F(FightDisplay, TheAutoSwitchLightsTheButtons) {
  StartFight();
  Display().AddSkillItem(12, HeroOf(kHero));
  // Read and not assumed, because the setting is global. The two taps of the loop switch it over
  // and back, so it ends as it was.
  const bool wasOn = GameSetting::IsGlobalAutoSkill();
  for (const bool isOn : {!wasOn, wasOn}) {
    Tap(*View().m_n48);
    EXPECT_EQ(View().m_n48->m_c1->SelectedIndex(), isOn ? 1 : 0);
    EXPECT_EQ(Display().SkillButton(12)->m_n31->IsVisible(), isOn);
  }
}

TEST_F(FightDisplay, TheEnergyColumnHasASegmentPerButtonOnEitherSide) {
  StartFight();
  for (const int skill : {11, 12, 13}) Display().AddSkillItem(skill, HeroOf(kHero));
  // With a capacity of 1000, an energy of 250 fills a quarter of the column, whatever the number
  // of buttons.
  Arena().AllGroupEnergy.Set(1, 1000);
  SetEnergy(250);
  RunFrames();

  const gui::Widget& column = *View().m_energyProgressBg;
  EXPECT_EQ(View().m_n79->Text(), "250/1000");
  EXPECT_FLOAT_EQ(View().m_bar_v->Height(), column.Height() / 4);
  const auto lines = PiecesOf(View(), "energy_line");
  const auto lights = PiecesOf(View(), "energy_light_effect");
  // Three buttons make three segments, parted by two lines and each with its own light.
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lights.size(), 3u);
  EXPECT_FLOAT_EQ(lines[0]->Y(), column.Y() + column.Height() / 3);
  // Lines count from the top and lights from the bottom: the first light starts at the second
  // line. A light is stretched by its scale, so its drawn height is Height times Scale.y, a third
  // of the column.
  EXPECT_FLOAT_EQ(lights[0]->Y(), lines[1]->Y());
  EXPECT_FLOAT_EQ(lights[0]->Height() * lights[0]->Scale.y, column.Height() / 3);
  EXPECT_TRUE(lights[1]->IsVisible());
  EXPECT_FALSE(lights[2]->IsVisible());

  // Just under 100 the first light goes out, and the text cuts the decimals off instead of
  // rounding up to 100. Index 1 then puts the panel on the other side, where the lines already
  // taken must have moved along, and the choice is stored.
  SetEnergy(99.9f);
  RunLua("local view = FightViewCtrl.Instance; view.SkillPanelPosIndex = 1; view:SetSkillPosPanel()");
  RunFrames();
  EXPECT_EQ(View().m_n79->Text(), "99/1000");
  EXPECT_FALSE(lights[0]->IsVisible());
  EXPECT_EQ(View().m_n60->X(), 10);
  EXPECT_EQ(lines[0]->X(), 18);
  EXPECT_EQ(column.X(), 18);
  EXPECT_EQ(SaveUtil::GetValue("SkillPanelPosIndex", 0), 1);
}

TEST_F(FightDisplay, OneButtonHasOneLightAsTallAsTheColumnAndTheFillComesBackAfterTheLast) {
  StartFight();
  Display().AddSkillItem(11, HeroOf(kHero));
  Arena().AllGroupEnergy.Set(1, 1000);
  SetEnergy(100);
  RunFrames();

  const gui::Widget& column = *View().m_energyProgressBg;
  EXPECT_THAT(PiecesOf(View(), "energy_line"), IsEmpty());
  const auto lights = PiecesOf(View(), "energy_light_effect");
  ASSERT_EQ(lights.size(), 1u);
  EXPECT_FLOAT_EQ(lights[0]->Height() * lights[0]->Scale.y, column.Height());
  EXPECT_EQ(lights[0]->Y(), column.Y());
  EXPECT_TRUE(lights[0]->IsVisible());

  // Removing the last button empties the fill at once. The next frame draws it again from the
  // energy: 100 of 1000 is a tenth of the column.
  Display().RemoveSkillItem(HeroOf(kHero), 11);
  EXPECT_EQ(View().m_bar_v->Height(), 0);
  RunFrames();
  EXPECT_FLOAT_EQ(View().m_bar_v->Height(), column.Height() / 10);
}

TEST_F(FightDisplay, TheLeaderSkillSoundsEachTimeItBecomesCharged) {
  SetRows("Commondefine", R"([{"ID": 4, "value": "44"}])");
  SetRows("SoundConfig", R"([{"ID": 44, "Overlay": 9}])");
  StartFight();
  // The sound belongs to the step from below 1 to 1 or more. That happens at the second and the
  // fifth value; the repeated 1.0 is no new step, so two plays are counted.
  for (const float percent : {0.5f, 1.0f, 1.0f, 0.2f, 1.2f}) Display().SetLeaderCDValue(percent);
  EXPECT_EQ(Plays(44), 2);
  EXPECT_TRUE(Display().FullFlag);
}

TEST_F(FightDisplay, AVehicleWithoutCapacityStaysMaskedAndATapBelowItsNeedDoesNothing) {
  SetHero(kVehicle, R"({"Type": 99, "GundaEnergy": 60})");
  Enlist(kVehicle);
  StartFight();
  // With a capacity of 0 there is no share to work out. The bar must read 0 and the text 40/0.
  Arena().AllMechaGroupEnergy.Set(1, 0);
  Data().GroupMechaEnergyData.At(1).currentEnergy = 40;
  RunFrames();
  EXPECT_EQ(View().m_mechaBtn->m_energyText->Text(), "40/0");
  EXPECT_EQ(View().m_mechaEnergyProgress->Value(), 0);
  EXPECT_TRUE(View().m_mechaBtn->m_btnIconBtnMask->IsVisible());

  Tap(*View().m_mechaBtn->m_btnIconBtn);
  EXPECT_FALSE(Arena().Mecha);
}

TEST_F(FightDisplay, TheVehicleComesAtATapOnceItIsCharged) {
  SetHero(kVehicle, R"({"Type": 99, "GundaEnergy": 60, "Skill": [13]})");
  Enlist(kVehicle);
  StartFight();
  // Sets the energy of side 1 and taps at once. The vehicle needs 60 of a capacity of 80, so 40
  // fills the bar to 50 percent and is too little, while 60 calls it without a full bar.
  const auto chargeAndTap = [this](float energy) {
    Arena().AllMechaGroupEnergy.Set(1, 80);
    Data().GroupMechaEnergyData.At(1).currentEnergy = energy;
    Tap(*View().m_mechaBtn->m_btnIconBtn);
  };

  chargeAndTap(40);
  EXPECT_EQ(View().m_mechaBtn->m_energyText->Text(), "40/80");
  EXPECT_EQ(View().m_mechaEnergyProgress->Value(), 50);
  EXPECT_FALSE(Arena().Mecha);

  chargeAndTap(60);
  // An assertion that ends the test, since the next line goes through the vehicle.
  ASSERT_TRUE(Arena().Mecha);
  Arena().Mecha->ActiveteSkill(13);
  // Once the vehicle is out, its own skill list takes the place of its button, and the heroes'
  // skill panel is hidden.
  EXPECT_FALSE(View().m_mechaBtnPanel->IsVisible());
  EXPECT_THAT(Icons(*View().m_mechaSkillList), ElementsAre("ui://Fight/c"));
  EXPECT_TRUE(View().m_mechaSkillPanel->IsVisible());
  EXPECT_FALSE(View().m_n60->IsVisible());
}

TEST_F(FightDisplay, AVersusFightNumbersAndHighlightsButtonsAndHasNoLights) {
  // Replaces the fixture's skills. Only 11 has both a picture and a title, which the banner needs;
  // 12 lacks the title.
  SetRows("SkillConfig", R"([{"Id": 11, "UltKv": "face", "UltTitle": "name"}, {"Id": 12, "UltKv": "face"}])");
  StartVersus(PlayerData::DungeonType::Mine);
  // Taken down and set up again, the display must still come out in its versus form, without the
  // pause button.
  Display().Reset();
  Display().Init();
  EXPECT_FALSE(View().m_n25->IsVisible());
  for (const int skill : {11, 12}) Display().AddSkillItem(skill, HeroOf(kHero));
  EXPECT_FALSE(View().m_n48->IsVisible());
  // The newest button is on top, so 12 is first and 11 carries the number 2.
  EXPECT_EQ(Display().SkillButton(11)->m_n25->Url(), "ui://Fight/2");
  EXPECT_THAT(PiecesOf(View(), "energy_light_effect"), IsEmpty());
  EXPECT_THAT(PiecesOf(View(), "energy_line"), IsEmpty());
  Arena().AllGroupEnergy.Set(1, 400);
  SetEnergy(100);
  RunFrames();
  EXPECT_EQ(View().m_n79->Text(), "100/400");
  EXPECT_FLOAT_EQ(View().m_bar_v->Height(), View().m_energyProgressBg->Height() / 4);

  Display().ShowSkillKV(*ConfigDataMgr::RequireConfigData<SkillConfig>(12));
  EXPECT_FALSE(View().m_n84->IsVisible());
  // The banner is asked for twice in a row and must still be gone 1.5 s later. While it shows, the
  // highlight stands at the height of the skill's own button, measured in root coordinates.
  for (int i = 0; i < 2; ++i) Display().ShowSkillKV(*ConfigDataMgr::RequireConfigData<SkillConfig>(11));
  EXPECT_TRUE(View().m_n84->IsVisible());
  EXPECT_TRUE(View().m_n95->IsVisible());
  EXPECT_FLOAT_EQ(View().m_n95->Y(), Display().SkillButton(11)->LocalToRoot({}).y);
  RunSeconds(1.5f);
  EXPECT_FALSE(View().m_n84->IsVisible());
}

TEST_F(FightDisplay, ThePauseHoldsTheFightItsSoundAndTheCountdown) {
  StartFight();
  // A second set-up must not make the button answer twice: one tap below is expected to give a
  // single ShowStopView.
  Display().Reset();
  Display().Init();
  // A speed other than 1, so that Resume is seen to bring back the fight's own speed and not the
  // normal one.
  ArenaMgr::SetTimeScale(1.5f);
  Display().ShowTimeOverTips(3, 0, 43);
  TakeCalls();

  Tap(*View().m_n25);
  // Two seconds pass with the time scale at 0, so a countdown that ignored the pause would have
  // dropped from 3 to 1.
  RunSeconds(2);
  EXPECT_THAT(TakeCalls(), ElementsAre("FightView.ShowStopView true"));
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_TRUE(IsBlurred());
  EXPECT_EQ(AudioMgr::SoundVolume(), 0);
  EXPECT_EQ(View().m_n51->m_n0->Text(), "3");

  Display().Resume();
  EXPECT_THAT(TakeCalls(), ElementsAre("FightView.Hide"));
  EXPECT_EQ(Time::Scale(), 1.5f);
  EXPECT_FALSE(IsBlurred());
  EXPECT_EQ(AudioMgr::SoundVolume(), 1);
  EXPECT_TRUE(View().m_n51->m_t0->IsPlaying());
}

TEST_F(FightDisplay, EachTapOnThePauseButtonIsAPause) {
  StartFight();
  TakeCalls();
  // The second tap does not resume. Both taps tell the script to show the stop view, and each
  // sends its own click message.
  Tap(*View().m_n25);
  Tap(*View().m_n25);
  EXPECT_THAT(TakeCalls(), ElementsAre("FightView.ShowStopView true", "FightView.ShowStopView true"));
  const std::string log = R"({"interface_type":"fight","page_id":"7","page_type":1,"action":"1","info":""})";
  EXPECT_THAT(Sent("C2GClickLog"), ElementsAre(log, log));
}

TEST_F(FightDisplay, AThreeChooseOneStopsTheFightBlurredAndSoundsItsRoll) {
  // The sound is found by way of Commondefine: row 3 names sound 45, which is then expected to
  // play once.
  SetRows("Commondefine", R"([{"ID": 3, "value": "45"}])");
  SetRows("SoundConfig", R"([{"ID": 45}])");
  SetRows("ItemConfig", R"([{"Code": 31}, {"Code": 32}, {"Code": 33}, {"Code": 30, "Type": 13}])");
  StartFight();
  const auto item = [](int code) { return ConfigDataMgr::RequireConfigData<ItemConfig>(code); };
  Display().ShowSelectPropView(Rows<XInt32>{{31, 10}, {32, 10}, {33, 10}}, {item(31), item(32), item(33)}, item(30));
  EXPECT_TRUE(View().m_n11->IsVisible());
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_TRUE(IsBlurred());
  EXPECT_EQ(Plays(45), 1);
}

TEST_F(FightDisplay, AChoiceForAScriptWithoutItsViewIsNamedOnceAndTheScriptGoesOn) {
  StartFight();
  // From Lua the choice is an id and a list of item codes, and is passed on to the script's
  // function of the same name.
  RunLua(R"(FightViewCtrl.Instance:ShowSelectPropView(7, {31, 32}))");
  EXPECT_THAT(TakeCalls(), Contains("FightView.ShowSelectPropView 7"));
  // Two choices find no function, but only the first is logged. The flag set at the end shows that
  // neither call broke off the script.
  RunLua(R"(FightView.ShowSelectPropView = nil
            FightViewCtrl.Instance:ShowSelectPropView(7, {31, 32})
            FightViewCtrl.Instance:ShowSelectPropView(8, {33})
            goesOn = true)");
  EXPECT_TRUE(Eval<bool>("goesOn"));
  EXPECT_THAT(TakeFailures(), IsEmpty());
  EXPECT_THAT(Logged(LogType::Error),
              ElementsAre("the script table FightView has no function \"ShowSelectPropView\", so the choice 7 is not "
                          "shown"));
}

TEST_F(FightDisplay, ThePickedItemsTipNamesItAndEndsTheBlur) {
  SetRows("CommonTextConfig", R"([{"CommonTextID": 880, "Text": "Sharp blade"}])");
  SetRows("ItemConfig", R"([{"Code": 31, "Desc": 880}])");
  StartFight();
  // Switched on by hand, so that the tip has a blur to end.
  CameraCtrl::Instance()->SetRapidBlurEffectEnable(1);
  Display().ShowSeletPropTips(*ConfigDataMgr::RequireConfigData<ItemConfig>(31));
  const FUI_SelectPropTips& tip = *View().m_n41;
  EXPECT_FALSE(IsBlurred());
  EXPECT_TRUE(tip.IsVisible());
  EXPECT_TRUE(tip.m_t0->IsPlaying());
  EXPECT_EQ(tip.m_n11->Text(), "Sharp blade");
  // Its own transition takes it away.
  RunSeconds(tip.m_t0->Length() + 0.1f);
  EXPECT_FALSE(tip.IsVisible());
}

TEST_F(FightDisplay, TheCountdownPulsesAndSoundsOnlyInItsLastThreeSeconds) {
  SetRows("SoundConfig", R"([{"ID": 43, "Overlay": 9}])");
  SetRows("CommonTextConfig", R"([{"CommonTextID": 881, "Text": "Hurry"}])");
  StartFight();
  const FUI_TimeOverTips& banner = *View().m_n51;
  // Starts at four seconds, one above the limit: at 4 there is no pulse and no sound, and a second
  // later, at 3, there are both.
  Display().ShowTimeOverTips(4, 881, 43);
  RunFrames();
  EXPECT_EQ(banner.m_n1->Text(), "Hurry");
  EXPECT_EQ(banner.m_n0->Text(), "4");
  EXPECT_FALSE(banner.m_t0->IsPlaying());
  EXPECT_EQ(Plays(43), 0);

  RunSeconds(1);
  EXPECT_EQ(banner.m_n0->Text(), "3");
  EXPECT_TRUE(banner.m_t0->IsPlaying());
  EXPECT_EQ(Plays(43), 1);

  // A countdown of zero takes the banner away by the next frame.
  Display().ShowTimeOverTips(0, 881, 43);
  RunFrames();
  EXPECT_FALSE(banner.IsVisible());
}

TEST_F(FightDisplay, ASecondRedAlarmLetsTheFlashRunOn) {
  StartFight();
  Display().ShowRedAlarm();
  // Part of the way into the flash, so that a second alarm that restarted it would show in the
  // alpha.
  RunSeconds(0.4f);
  Display().ShowRedAlarm();
  RunFrames();
  // Started over, it would have faded in from nothing.
  EXPECT_EQ(View().m_n30->Alpha, 1);
}

TEST_F(FightDisplay, TheVehiclesBannerTakesWholeAddressesAndAnyOtherSideNone) {
  StartFight();
  // Side 3 opens neither banner. Side 2 opens the vehicle's, whose two addresses go to the loaders
  // unchanged.
  Display().ShowKV(3, "kv", "title");
  EXPECT_FALSE(View().m_n84->IsVisible());
  EXPECT_FALSE(View().m_mechaSkillKvPanel->IsVisible());

  Display().ShowKV(2, "ui://Fight/kv", "ui://Fight/title");
  EXPECT_TRUE(View().m_mechaSkillKvPanel->IsVisible());
  EXPECT_EQ(View().m_mechaSkillKv->Url(), "ui://Fight/kv");
  EXPECT_EQ(View().m_mechaSkillTitle->Url(), "ui://Fight/title");
  RunSeconds(View().m_mechaSkillKvAnim->Length() + 0.1f);
  EXPECT_FALSE(View().m_mechaSkillKvPanel->IsVisible());
}

TEST_F(FightDisplay, ANewCountdownOrAlarmOutlastsTheOneItReplaces) {
  SetRows("SystemTipConfig", R"([{"ID": 5, "TipsType": 2, "Content": "Stage {0}!", "Time": 3}])");
  StartFight();
  // An id without a row is logged as an error. The later tip fills the placeholder of "Stage {0}!"
  // with the 7 it is given.
  Display().FightTips(6);
  EXPECT_THAT(Logged(LogType::Error), Contains("SystemTipConfig配表不存在id = 6"));

  Display().FightTips(5);
  Display().ShowTimeOverTips(2, 0, 43);
  Display().ShowRedAlarm();
  // The second round starts 0.8 s after the first. Timers left over from the first would end
  // things too early, so the checks below fall between the old and the new end times.
  RunSeconds(0.8f);
  Display().FightTips(5, "7");
  Display().ShowTimeOverTips(5, 0, 43);
  Display().ShowRedAlarm();
  EXPECT_THAT(TextsOnScreen(*View().m_n32->m_n34->Content()), Contains("Stage 7!"));
  EXPECT_EQ(View().m_n51->m_n0->Text(), "5");

  RunSeconds(0.9f);
  EXPECT_TRUE(View().m_n30->IsVisible());
  // Now 2.9 s into the second round. The countdown of 5 has 2.1 s left and shows 3, and the tip of
  // 3 s is not leaving yet, though the first tip's time was up at 2.2 s.
  RunSeconds(2);
  EXPECT_FALSE(View().m_n30->IsVisible());
  EXPECT_FALSE(View().m_n32->m_t1->IsPlaying());
  EXPECT_EQ(View().m_n51->m_n0->Text(), "3");
  RunSeconds(0.15f);
  EXPECT_TRUE(View().m_n32->m_t1->IsPlaying());
  RunSeconds(1.8f);
  EXPECT_TRUE(View().m_n51->IsVisible());
  RunSeconds(0.1f);
  EXPECT_FALSE(View().m_n51->IsVisible());
}

TEST_F(FightDisplay, TokensTakeTheFreeSlotsAndTheSpreePulses) {
  StartFight();
  const FUI_Quantity& tokens = *View().m_n62;
  // Diamonds alone take the first slot. Gold that comes later is shown in that slot, and the
  // diamonds move to the second; the third stays hidden.
  ArenaMgr::AddFightReward(FightViewCtrl::DiamondId, 3);
  EXPECT_EQ(tokens.m_n41->Url(), "ui://CommonBoth/diamond");
  EXPECT_FALSE(tokens.m_n36->IsVisible());
  ArenaMgr::AddFightReward(FightViewCtrl::GoldId, 20);
  EXPECT_EQ(tokens.m_n35->Text(), "20");
  EXPECT_EQ(tokens.m_n36->Text(), "3");
  EXPECT_FALSE(tokens.m_n18->IsVisible());

  const FUI_MonsterKill& badge = *View().m_n63;
  Display().UpdateKillSpeedView(true, 1, 12);
  RunFrames(2);
  EXPECT_GT(badge.Scale.x, 1);
  // This call sets the size back at once and starts no new pulse, so the badge is still at 1 after
  // 0.2 s. The 12 of the call before stays on it.
  Display().UpdateKillSpeedView(true, 3, 50);
  EXPECT_EQ(badge.Scale.x, 1);
  RunSeconds(0.2f);
  EXPECT_EQ(badge.Scale.x, 1);
  EXPECT_THAT(TextsOnScreen(*View().m_n63), Contains("12"));
}

TEST_F(FightDisplay, PopupsAreReusedByTheirType) {
  SetRows("BindPointConfig", R"([{"keyID": 9, "BindPointName": "Tail"}])");
  StartFight();
  Hero& hero = LeaderHero();
  // The value 0.5 is written as 1.5, and the popup is placed at the hero's hand on the screen plus
  // a fixed offset.
  Display().ShowUIEffect(3, {0, 1, 3, 0.5f}, hero);
  gui::Panel& popups = View().Child<gui::Panel>("BuffEffContent");
  EXPECT_THAT(TextsOnScreen(popups), Contains("1.5"));
  EXPECT_EQ(popups.GetChildAt(0)->Position(),
            ToolKits::GetWorldPosToVIZOVector2(hero.GetHangPoint("Hand").Position()) + Vec2(-110, -40));

  RunSeconds(3);
  // Neither call may show anything: the hero has no hang point named Tail, which is logged, and 7
  // is not a type that has a popup.
  Display().ShowUIEffect(3, {0, 1, 9}, hero);
  Display().ShowUIEffect(3, {0, 7, 3}, hero);
  EXPECT_THAT(TextsOnScreen(popups), IsEmpty());
  EXPECT_THAT(Logged(LogType::Error), Contains(HasSubstr(" 缺少 Tail 挂载点")));
  // Type 2 needs a widget of its own, while the new popup of type 1 takes the one that has run
  // out. That makes two children after three popups.
  Display().ShowUIEffect(4, {0, 2, 3}, hero);
  Display().ShowUIEffect(5, {0, 1, 3}, hero);
  EXPECT_EQ(popups.ChildCount(), 2);
}

TEST_F(FightDisplay, TheSpeedButtonCyclesForAVipOnly) {
  SetChapter(R"("CanSpeedUp": 1)");
  SetRows("CommonTextConfig", R"([{"CommonTextID": 300242, "Text": "For VIPs"}])");
  StartFight();
  Display().AddSkillItem(12, HeroOf(kHero));
  Tap(SpeedButton());
  EXPECT_EQ(TipsWindow::Instance().View->m_n62->Text(), "For VIPs");
  EXPECT_EQ(Time::Scale(), 1);

  // From here each tap goes one step on, 1.5, 3 and back to 1. The clock, the arena's own scale,
  // the label and the stored index must agree at each step.
  Data().IsVip = true;
  for (const auto& [scale, text, index] : {std::tuple{1.5f, "1.5", 1}, {3.0f, "3", 2}, {1.0f, "1", 0}}) {
    Tap(SpeedButton());
    EXPECT_EQ(Time::Scale(), scale);
    EXPECT_EQ(ArenaMgr::TimeScale(), scale);
    EXPECT_EQ(SpeedButton().Child("n39").Text(), text);
    EXPECT_EQ(KeyValueStore::GetInt("77RecordSpeedIndex", -1), index);
  }
}

TEST_F(FightDisplay, TheStoredSpeedDependsOnTheKindOfChapter) {
  StartFight();
  // In type 1 a finished chapter allows the stored speed, and being a VIP is not enough. Type 10
  // asks for neither but reads only its own key, and type 8 asks for a VIP. Stored indices 1 and 2
  // mean 1.5 and 3; one out of range, such as 9, gives 1.
  const struct {
    int type;
    bool isVip, isFinished;
    const char* key;
    int stored;
    float scale;
  } cases[] = {
      {1, true, false, "77RecordSpeedIndex", 2, 1},   {1, false, true, "77RecordSpeedIndex", 2, 3},
      {1, false, true, "77ChapterType1", 1, 1.5f},    {1, false, true, "77RecordSpeedIndex", 9, 1},
      {10, false, false, "77PVPTimeScale", 1, 1.5f},  {10, false, true, "77RecordSpeedIndex", 2, 1},
      {8, true, false, "77UnlimitedTimeScale", 2, 3}, {8, false, false, "77UnlimitedTimeScale", 2, 1},
  };
  for (const auto& each : cases) {
    SetChapter(fmt::format(R"("Type": {})", each.type));
    // Looked up again after the row was replaced, so that the scene holds the chapter with this
    // case's type.
    SceneMgr::inst().ChapterData = ConfigDataMgr::RequireConfigData<DungeonInfo>(kChapter);
    Data().IsVip = each.isVip;
    Data().UnLockChapters.Set(kChapter, each.isFinished ? 2 : 0);
    // Emptied for each case, so that the key under test is the only stored speed and nothing is
    // left of the case before.
    KeyValueStore::Clear();
    KeyValueStore::SetInt(each.key, each.stored);
    ArenaMgr::SetTimeScale(1);
    Display().AddSpeedUpBtn();
    EXPECT_EQ(Time::Scale(), each.scale) << each.key << " in type " << each.type;
  }
}

}  // namespace
}  // namespace darbi::test
