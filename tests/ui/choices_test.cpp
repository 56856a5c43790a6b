/*
 * Checks the choices that a picked-up prop opens in a fight: the roll of three cards with its
 * rerolls, the pick of one of two, the random item's popup and the offers passed as JSON to script
 * views. Open drops a box and scripts the random draws for it, Rolled waits for the cards to stop,
 * and a tap then takes one. Random draws, config tables and player data are shared, so a draw is
 * scripted right before the step that uses it. Where a choice has closed, ExpectFightGoesOn checks
 * that the fight is running again.
 */
#include "arena/stats/stats_mgr.h"
#include "engine/math/random.h"
#include "projectiles/props/picke_prop_ctrl.h"
#include "services/player/game_data.h"
#include "tests/game_support/item_test.h"
#include "tests/support/taps.h"
#include "ui/bindings/common.h"
#include "ui/effects/rapid_blur.h"
#include "ui/windows/tips_window.h"
#include "units/camera/camera_ctrl.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class ChoicesTest : public ItemTest {
 protected:
  static constexpr int kBox = 20;

  ChoicesTest() {
    AddItem(kBox, R"("Type": 13, "Function": [1])");
    SetRows("DungeonInfo", R"([{"ID": 1, "ShowRecommend": 1}])");
  }

  static FUI_SelectPropView& Offer() { return *View().m_n11; }
  static bool IsBlurred() { return CameraCtrl::Instance()->RapidBlurEffect->IsEnabled(); }

  /// Picks a choice up; its draws take the first rows of the pool.
  static void Open(int code, std::initializer_list<double> draws = {0, 0, 0}) {
    Prop& prop = Drop(code);
    // Scripted between the drop and the pick-up, so that the numbers are next in line when the
    // choice draws its cards.
    Random::Script(draws);
    prop.PickSuccess(LeaderHero(), true, true);
  }

  /// The codes on the cards once the reels have stopped; 0 for a hidden card.
  std::vector<int> Rolled() {
    // The first card turns touchable when the roll stops. This is an EXPECT because gtest's ASSERT
    // macros return without a value and so cannot stand in a function that has a result.
    EXPECT_TRUE(RunUntil([] { return Offer().m_n7->Touchable; }));
    std::vector<int> codes;
    for (const auto card : Offer().PropItems) codes.push_back(card->IsVisible() ? card->Data->Code : 0);
    return codes;
  }

  // A closed choice must give back the arena's own speed, whatever that is, end the blur and leave
  // no prop behind.
  static void ExpectFightGoesOn() {
    EXPECT_EQ(Time::Scale(), ArenaMgr::TimeScale());
    EXPECT_FALSE(IsBlurred());
    EXPECT_THAT(Arena().Props, IsEmpty());
  }
};

TEST_F(ChoicesTest, ACardIsTakenAfterTheRoll) {
  // Gains of 10.7 and then 10.5: only the whole part of the first is remembered.
  AddItem(11, R"("ItemPows": [1, 1.107])");
  // With a power of 100 the gains are 10.7 for item 11 and 10.5 for item 12. Kept as 10, the first
  // is beaten by 10.5, so the mark goes to 12. Item 13 would gain 800, but its Belong of 555 keeps
  // it out of the comparison.
  AddItem(12, R"("ItemPows": [1, 1.105])");
  AddItem(13, R"("ItemPows": [1, 9], "Belong": 555)");
  StartFight();
  LeaderHero().Power = 100;
  Open(kBox);
  EXPECT_EQ(Time::Scale(), 0);
  // This tap comes while the cards still roll and must take nothing; otherwise item 11 would turn
  // up in the equipment below.
  Tap(*engine, *Offer().m_n7);
  ASSERT_THAT(Rolled(), ElementsAre(11, 12, 13));
  EXPECT_TRUE(IsBlurred());
  EXPECT_TRUE(Offer().m_n3->m_n19->IsVisible());

  Tap(*engine, *Offer().m_n3);
  Offer().m_n7->FireClick();
  EXPECT_THAT(Equipment(), ElementsAre(12));
  EXPECT_EQ(Arena().abilityChoices, (CountTable{{11, 0}, {12, 1}, {13, 0}}));
  EXPECT_EQ(Arena().abilityRecommend, (CountTable{{12, 1}}));
  EXPECT_EQ(Data().LastBoxId, -1);
  ExpectFightGoesOn();
}

TEST_F(ChoicesTest, ARerollReplacesTheSavedOfferAndARefusalKeepsTheFightStill) {
  SetRows("DungeonConfig", R"([{"ID": 1001, "ChoosePayID": [4, 5]}])");
  SetRows("ToolConfig", R"([{"ID": 7}])");
  SetRows("CommonTextConfig", R"([{"CommonTextID": 3159, "Text": "{0} left"}])");
  SetRows("ErrorCodeConfig", R"([{"Id": 97, "Content": "refused"}])");
  RunLua("payCost, payMaxCount, toolCounts[7] = {-1, 1, 7, 30}, 1, 30");
  StartFight();
  Open(kBox);
  Rolled();
  EXPECT_EQ(Offer().m_n36->Text(), "1 left");

  peer.Reply("/C2GChangeBuilder", PeerReply::Ok(R"({"type": 0})"));
  Tap(*engine, *Offer().m_n14);
  ASSERT_TRUE(RunUntil([&] { return !Messages("C2GChangeBuilder").empty(); }));
  RunSeconds(1);
  EXPECT_THAT(Messages("C2GChangeBuilder"), ElementsAre(R"({"toolId":7,"propId":20})"));
  EXPECT_EQ(Time::Scale(), 0);

  // A refusal shows its tip, and the stopped roll stays as it was, with the fight still.
  peer.Reply("/C2GChangeBuilder", PeerReply::Ok(R"({"type": -1})"));
  Tap(*engine, *Offer().m_n14);
  ASSERT_TRUE(RunUntil([&] { return Messages("C2GChangeBuilder").size() == 2; }));
  RunSeconds(1);
  EXPECT_EQ(TipsWindow::Instance().View->m_n62->Text(), "refused");
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_TRUE(Offer().IsVisible());
  EXPECT_TRUE(Offer().m_n7->Touchable);
  EXPECT_EQ(Data().CurChooseAgainIndex, 0);

  peer.Reply("/C2GChangeBuilder", PeerReply::Ok(R"({"type": 1, "chooseDic": {"4": 2}, "curChooseAgainIndex": 1})"));
  Tap(*engine, *Offer().m_n14);
  // The index changes when the answer is applied. Waiting for the cards alone would not do,
  // because the old ones are touchable already.
  ASSERT_TRUE(RunUntil([] { return Data().CurChooseAgainIndex == 1; }));
  const std::vector<int> fresh = Rolled();
  EXPECT_THAT(Data().ChooseItems.At(kBox), ElementsAre(fresh));
  EXPECT_EQ(Time::Scale(), 0);
  // The answer's count of 2 for pay id 4 is past the maximum of 1, so neither button has a reroll
  // left.
  EXPECT_FALSE(Offer().m_n14->IsEnabled());
  EXPECT_FALSE(Offer().m_n20->IsVisible());
  Tap(*engine, *Offer().m_n8);
  EXPECT_THAT(Equipment(), ElementsAre(fresh[2]));
}

TEST_F(ChoicesTest, TheRerollButtonsFollowWhatIsLeftAndWhatTheChapterAllows) {
  SetRows("DungeonConfig", R"([{"ID": 1001, "ChoosePayID": [4, 2]}])");
  SetRows("ToolConfig", R"([{"ID": 7}])");
  SetRows("CommonTextConfig", R"([{"CommonTextID": 3159, "Text": "{0} left"}])");
  StartFight();
  // The label shows payMaxCount + 1 - used, so with a maximum of 3 a count of 3 gives 1 left and a
  // count of 4 gives 0. ChoosePayID allows 2 rerolls in one choice: at taken 2 both buttons are
  // disabled, though 3 are left. The last row has 6 tools for a price of 7, which blocks the paid
  // button and not the advert.
  const struct {
    int used, taken, tools;
    bool paidEnabled, advertShown, advertEnabled, leftShown, rerollGroupShown;
    const char* left;
  } cases[] = {
      {3, 0, 30, true, true, true, true, true, "1 left"},
      {4, 0, 30, false, false, false, false, true, "0 left"},
      {1, 2, 30, false, true, false, true, false, "3 left"},
      {1, 0, 6, false, true, true, true, true, "3 left"},
  };
  for (const auto& each : cases) {
    RunLua(fmt::format("payCost, payMaxCount, toolCounts[7] = {{-1, 1, 7, 7}}, 3, {}", each.tools));
    Data().ChooseDic.Set(4, each.used);
    Data().CurChooseAgainIndex = each.taken;
    Open(kBox);
    Rolled();
    const std::string label = fmt::format("used {}, taken {}, tools {}", each.used, each.taken, each.tools);
    EXPECT_TRUE(Offer().m_n14->IsVisible()) << label;
    EXPECT_EQ(Offer().m_n14->IsEnabled(), each.paidEnabled) << label;
    EXPECT_EQ(Offer().m_n20->IsVisible(), each.advertShown) << label;
    EXPECT_EQ(Offer().m_n20->IsEnabled(), each.advertEnabled) << label;
    EXPECT_EQ(Offer().m_n36->IsVisible(), each.leftShown) << label;
    EXPECT_EQ(Offer().m_n26->IsVisible(), each.leftShown) << label;
    EXPECT_EQ(Offer().m_n28->IsVisible(), each.leftShown) << label;
    EXPECT_EQ(Offer().m_n22->IsVisible(), each.rerollGroupShown) << label;
    EXPECT_EQ(Offer().m_n36->Text(), each.left) << label;
    Tap(*engine, *Offer().m_n7);
    ExpectFightGoesOn();
  }
}

TEST_F(ChoicesTest, TheRollCannotDoWithoutTheScriptsAdvertButtonAndPauseView) {
  const auto missing = [](std::string_view name) {
    return ElementsAre(fmt::format("the script function {} is missing", name));
  };
  // Each fight's roll view hands its advert button to the scripts when it starts.
  RunLua("CsViewManager.CsCreateAdButton = nil");
  StartFight(0);
  EXPECT_THAT(TakeFailures(), missing("CsViewManager.CsCreateAdButton"));
  // Lua assigns these side by side: the first name gets an empty function and the second gets nil.
  // The start then passes the first lookup and fails at the second.
  RunLua("CsViewManager.CsCreateAdButton, CsViewManager.CsDisableRedpoint = function() end, nil");
  StartFight(1);
  EXPECT_THAT(TakeFailures(), missing("CsViewManager.CsDisableRedpoint"));

  RunLua("FightStopView.Show = nil");
  Open(kBox);
  Rolled();
  Tap(*engine, *Offer().m_n25);
  EXPECT_THAT(TakeFailures(), missing("FightStopView.Show"));
}

// Item 11 is itself a pair here, so taking it from the roll opens the view of two, which blurs the
// picture again. Were the roll to end its blur after that, the pair would stand over a sharp
// picture.
TEST_F(ChoicesTest, ThePickEndsTheBlurBeforeItsItemOpensAViewOfItsOwn) {
  AddItem(11, R"("Type": 7, "Function": [1])");
  StartFight();
  Open(kBox);
  ASSERT_THAT(Rolled(), ElementsAre(11, 12, 13));
  Random::Script({0.3, 0.3});
  Tap(*engine, *Offer().m_n7);
  FUI_SelectArticleView& pair = *View().m_n54;
  ASSERT_TRUE(pair.IsVisible());
  EXPECT_FALSE(Offer().IsVisible());
  EXPECT_TRUE(IsBlurred());
  EXPECT_EQ(Time::Scale(), 0);
  Tap(*engine, *pair.m_n25);
  ExpectFightGoesOn();
}

// The first fight offers 11, 12 and 13, and 12 is taken. In the next fight 11 and 13 keep their
// places and only the freed middle one is drawn again: a draw of 15 falls on the second row of
// what is left, item 14.
TEST_F(ChoicesTest, AnOfferComesBackAfterARestartLessWhatWasTaken) {
  StartFight();
  Open(kBox);
  Rolled();
  Tap(*engine, *Offer().m_n3);

  Data().ChooseItems.Clear();
  StartFight();
  StatsMgr::PickePropCount().Plus(12, 1);
  // Left in the pool are 12, 14 and 15.
  Open(kBox, {15});
  EXPECT_THAT(Rolled(), ElementsAre(11, 14, 13));
  EXPECT_EQ(Arena().chooseItemsIndex.GetOr(kBox), 1);
}

TEST_F(ChoicesTest, AFreshOfferInPlaceOfAChoiceWithoutOffersReplacesNothingAndOpensTheRoll) {
  StartFight();
  const auto box = ConfigDataMgr::RequireConfigData<ItemConfig>(kBox);
  // Tried with this very box as the open choice and with another one. GetOrAdd gives each an empty
  // list of offers, so isReplace finds nothing to overwrite and the list must stay empty.
  for (const int openChoice : {kBox, 21}) {
    Data().LastBoxId = openChoice;
    Data().ChooseItems.GetOrAdd(openChoice);
    Random::Script({0, 0, 0});
    PickePropCtrl::Inst().ThreeChooseOneEvent({.itemConfig = box, .isReplace = true});
    EXPECT_THAT(Rolled(), ElementsAre(11, 12, 13)) << openChoice;
    EXPECT_THAT(Data().ChooseItems.At(openChoice), IsEmpty()) << openChoice;
    Tap(*engine, *Offer().m_n7);
    ExpectFightGoesOn();
  }
  EXPECT_EQ(Data().GetUserData<std::string>("ChooseItemData"), R"({"20":[],"21":[]})");
}

TEST_F(ChoicesTest, AShortPoolLeavesPlacesEmptyAndAnEmptyOneClosesTheOffer) {
  // Item 12 has weight 0 and is not drawn, so pool 1 fills one place of three. Pool 2 has no rows
  // at all.
  SetRows("DropRandomConfig", R"([{"ID": 1, "DropConfigID": [[11, 1], [12, 0]]}, {"ID": 2, "DropConfigID": []}])");
  AddItem(21, R"("Type": 4, "Function": [2])");
  StartFight();
  Open(kBox, {0});
  EXPECT_THAT(Rolled(), ElementsAre(11, 0, 0));
  EXPECT_THAT(Data().ChooseItems.At(kBox), ElementsAre(ElementsAre(11, -1, -1)));
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_TRUE(Offer().m_n7->m_n19->IsVisible());
  EXPECT_FALSE(Offer().m_n3->m_n19->IsVisible());
  EXPECT_FALSE(Offer().m_n8->m_n19->IsVisible());
  EXPECT_EQ(Arena().abilityRecommend, (CountTable{{11, 0}}));
  Tap(*engine, *Offer().m_n7);

  PickUp(21);
  ASSERT_TRUE(RunUntil([] { return !Offer().IsVisible(); }));
  EXPECT_THAT(Equipment(), ElementsAre(11));
  ExpectFightGoesOn();
}

TEST_F(ChoicesTest, OneOfTwoIsTakenOnce) {
  AddItem(21, R"("Type": 7, "Function": [1])");
  // The numbers are pairs of item and weight: 14 and 15 weigh 1, and 13 weighs 0. Two draws of 0
  // thus give 14 and 15, passing over 13.
  AddItem(22, R"("Type": 8, "Function": [14, 1, 13, 0, 15, 1])");
  StartFight();
  Open(21, {0, 0});
  FUI_SelectArticleView& pair = *View().m_n54;
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_FALSE(pair.m_n24->m_n23->IsVisible());
  EXPECT_TRUE(pair.m_n25->m_n23->IsVisible());
  Tap(*engine, *pair.m_n24);
  pair.OnRightBtnClick();
  ExpectFightGoesOn();

  Open(22, {0, 0});
  // In this view m_n24 holds the second item, 15, whereas in the view above it held the first.
  Tap(*engine, *View().m_n55->m_n24);
  View().m_n55->OnLeftBtnClick();
  EXPECT_THAT(Equipment(), ElementsAre(11, 15));
  ExpectFightGoesOn();
}

TEST_F(ChoicesTest, ARandomItemWithATextIsAppliedOnceWhenItsPopupCloses) {
  AddItem(11, R"("IsHaveTalk": 1083)");
  AddItem(21, R"("Type": 6, "Function": [1])");
  StartFight();
  Open(21, {0});
  FUI_ObrainArticleView& popup = *View().m_n52;
  EXPECT_EQ(popup.m_n15->Text(), "Endless");
  EXPECT_THAT(Equipment(), IsEmpty());
  Tap(*engine, *popup.m_n25);
  popup.m_n25->FireClick();
  Open(21, {15});
  EXPECT_THAT(Equipment(), ElementsAre(11, 12));
  ExpectFightGoesOn();
}

TEST_F(ChoicesTest, TheScriptsViewsGetTheOfferAsJson) {
  SetRows("DropRandomConfig", R"([{"ID": 1, "DropConfigID": [[11, 1]]}])");
  StartFight();
  for (const auto& [type, view] : {std::pair{10, "ShowMultipleChooseMultipleView"},
                                   {11, "ShowFightShop"},
                                   {12, "ShowMultipleChooseMultipleView"},
                                   {14, "ShowMultipleChooseMultipleView"},
                                   {15, "ShowGetMultipleChooseView"}}) {
    AddItem(100 + type, fmt::format(R"("Type": {}, "Function": [2, 1, 1])", type));
    TakeCalls();
    PickUp(100 + type);
    EXPECT_THAT(TakeCalls(), ElementsAre(AllOf(StartsWith(fmt::format("WindowManager.{} ", view)),
                                               HasSubstr(R"([{"Code":11,"Name":)"), HasSubstr("},null]"))));
    // For types 11 and 12 no prop is kept. For the others it waits for the script, whose part the
    // next line plays by destroying it.
    EXPECT_EQ(static_cast<bool>(Arena().LastPickedProp), type != 11 && type != 12);
    RunLua("local prop = ArenaMgr.Instance.LastPickedProp if prop then prop:DestroySelf() end");
  }
  EXPECT_THAT(Arena().Props, IsEmpty());
}

TEST_F(ChoicesTest, OnlyASingleLongWordShrinks) {
  EXPECT_FLOAT_EQ(FUI_PropItem::CalcWordWidth("maxé"), 4.8f);
  StartFight();
  GameData::SetLang(1);
  FUI_PropItem& card = *Offer().m_n7;
  card.m_n13->SetWidth(150);
  // The names share one card, so the second case also shows that the size goes back up to 32 after
  // the shrink to 21. A space makes the text more than one word, which keeps it at 32.
  for (const auto& [name, size] : {std::pair{"THUNDER", 21}, {"THUNDER X", 32}, {"max", 32}}) {
    card.m_n13->SetText(name);
    card.AdaptOneWord();
    EXPECT_EQ(card.m_n13->FontSize, size) << name;
  }
}

}  // namespace
}  // namespace darbi::test
