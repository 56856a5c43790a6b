/*
 * Checks dropped items from their bounce, through touch and pick-up, to what they change in the
 * fight: equipment, rewards, power, buffs and the squad. AddItem describes an item by JSON fields
 * before StartFight, and Drop or PickUp then brings it into the fight. Results are mostly read
 * from the arena, the heroes or the statistics, because a Prop goes back to a pool and may already
 * be serving another item.
 */
#include "arena/stats/stats_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "engine/math/random.h"
#include "projectiles/audio/audio_mgr.h"
#include "projectiles/props/picke_prop_ctrl.h"
#include "tests/game_support/item_test.h"
#include "tests/support/matchers.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PropTest = ItemTest;

TEST_F(PropTest, BouncesOutOfReachAndStopsShortOfItsAim) {
  AddItem(11, R"("Collision": 0.1)", R"("BounceParam": [1.47, 0, 3, 0.5, 0.5, 4, 4, 2])");
  StartFight();
  Prop& prop = *SpawnMgr::Instance()->SpawnProp(ConfigDataMgr::RequireConfigData<DropConfig>(11));
  prop.Object().SetPosition({0, 0, 0});
  // Scripted just before AddEffect, which starts the bounce, so that these draws go to it; the
  // drawn 4 is the length of the first hop.
  Random::Script({4, 0});
  prop.AddEffect();
  RunFrames(16);
  // 1.47 s over 3 hops is 0.49 s each, so 16 frames are about half of the first hop, where it is
  // highest.
  EXPECT_NEAR(prop.Position().y, 2, 0.01);
  RunSeconds(2);
  // At 4 / 0.49 a second for 30 frames, at half of that for 31, and at an eighth for 31. It aimed for 7.
  EXPECT_NEAR(prop.Position().x, 4 / 0.49 * (30 + 31 * 0.625) / 60, 0.01);
  EXPECT_THAT(Equipment(), IsEmpty());
}

TEST_F(PropTest, LandingPlaysTheSecondSoundOfTheItemWithOrWithoutAnIdleEffect) {
  SetRows("SoundConfig", R"([{"ID": 43, "Overlay": 9}, {"ID": 44, "Overlay": 9}])");
  // No idle effect: the landing sound does not depend on one. The second item names only a pick-up sound.
  AddItem(11, R"("Effect": [0, 0, 0], "PickUpSoundId": [44, 43])", R"("BounceParam": [0.5, 0, 1, 1, 1, 1, 1, 1])");
  AddItem(12, R"("Effect": [0, 0, 0], "PickUpSoundId": [44])", R"("BounceParam": [0.5, 0, 1, 1, 1, 1, 1, 1])");
  StartFight();
  const auto plays = [](int soundId) {
    int count = 0;
    for (const auto& [type, ofType] : AudioMgr::Instance().CountDic()) {
      if (const auto* booked = ofType.Find(soundId)) count += static_cast<int>(booked->size());
    }
    return count;
  };
  Drop(11);
  Drop(12, -kFarAway);
  RunSeconds(0.4f);
  // The single hop ends at 0.5 s, between the checks at 0.4 and 0.6. Item 12 must stay silent then
  // and not fall back on its pick-up sound.
  EXPECT_EQ(plays(43), 0);
  RunSeconds(0.2f);
  EXPECT_EQ(plays(43), 1);
  EXPECT_EQ(plays(44), 0);
}

TEST_F(PropTest, ABounceWithoutTimeOrHopsLandsAtOnce) {
  AddItem(11, R"("LastTime": 1, "EndType": 1)", R"("BounceParam": [0, 0, 3, 0.5, 0.5, 1, 1, 2])");
  AddItem(12, R"("LastTime": 1, "EndType": 2)", R"("BounceParam": [1, 0, 0, 0.5, 0.5, 1, 1, 2])");
  StartFight();
  Drop(11);
  Drop(12, {0, 0, 3});
  RunSeconds(0.9f);
  EXPECT_EQ(Arena().Props.size(), 2u);
  // If item 12 waited out the 1 s its bounce names, its LastTime would run until 2 s, yet it is
  // gone by 1.5. EndType 1 lets an item vanish, while EndType 2 hands it over.
  RunSeconds(0.6f);
  EXPECT_THAT(Arena().Props, IsEmpty());
  EXPECT_THAT(Equipment(), ElementsAre(12));
  EXPECT_EQ(StatsMgr::Instance()->AliveDropGroupCount.Get(11), 0);
}

TEST_F(PropTest, IsPickedOnceAndItsNextLifeStartsAfresh) {
  StartFight();
  Prop& prop = Drop(11, {0, 0, 1.3f});
  prop.SetRandomDropGroupId(5);
  prop.SpawnId = 6;
  RunFrames();
  prop.PickSuccess(LeaderHero(), true, true);
  // The pick-up has already dealt with this life, so ending the prop again must not change the
  // counts below.
  prop.DestroySelf();
  EXPECT_THAT(Equipment(), ElementsAre(11));
  const StatsMgr& stats = *StatsMgr::Instance();
  EXPECT_EQ(stats.PickedAllPropCount, 1);
  EXPECT_EQ(stats.PickedDropSpawnCount.Get(6), 1);
  EXPECT_EQ(stats.PickedRandomDropGroupCount.Get(5), 1);
  EXPECT_EQ(stats.AliveRandomDropGroupCount.Get(5), 0);
  EXPECT_EQ(Arena().pickItems.GetOr(11), 1);

  EXPECT_EQ(&Drop(12, {0, 0, 1.5f}), &prop);
  // The same Prop has come back from the pool, and the 5 and 6 of its first life must be gone.
  EXPECT_EQ(prop.RandomDropGroupId() + prop.SpawnId, 0);
  RunSeconds(0.5f);
  EXPECT_THAT(Equipment(), ElementsAre(11));
}

TEST_F(PropTest, ATouchHasToLastWithoutABreak) {
  AddItem(11, R"("TouchTime": 0.49)");
  StartFight();
  Prop& prop = Drop(11, {0, 0, 1});
  RunFrames(20);
  prop.Object().SetPosition(kFarAway);
  RunFrames();
  prop.Object().SetPosition({0, 0, 1});
  // 0.49 s takes 30 frames. The 20 before the one-frame break must not count, or these 29 would be
  // enough.
  RunFrames(29);
  EXPECT_THAT(Equipment(), IsEmpty());
  RunFrames();
  EXPECT_THAT(Equipment(), ElementsAre(11));
}

TEST_F(PropTest, ADelayedItemWithoutAViewComesFromWhereItWasPicked) {
  AddItem(20, R"("Type": 16, "Function": [1], "DelayFuncTime": 0.5)");
  StartFight();
  PickUp(20);
  // Lies on the opposite side, so a place taken from the newest prop instead of the picked one
  // would show.
  Drop(11, -kFarAway);
  RunSeconds(0.6f);
  ASSERT_EQ(Arena().Props.size(), 3u);
  EXPECT_THAT(Arena().Props.back()->Position(), IsNear(kFarAway, 0.5f));
  EXPECT_TRUE(Arena().touchItems.empty());
}

TEST_F(PropTest, DelayedChoicesTakeTurns) {
  AddItem(20, R"("Type": 10, "Function": [1, 1, 1], "DelayFuncTime": 0.5, "LastTime": 0.3, "EndType": 1)");
  StartFight();
  PickUp(20);
  PickUp(20);
  const auto props = Arena().Props;
  // Both delays are over by now, yet only the first choice has taken effect. props[0] holds the
  // turn, and its LastTime of 0.3 does not end it. Ending an unrelated prop leaves the turn where
  // it is; ending props[0] passes it on.
  RunSeconds(0.6f);
  Drop(11).DestroySelf();
  EXPECT_EQ(Arena().pickItems.GetOr(20), 1);
  ASSERT_EQ(Arena().LastPickedProp, props[0]);

  props[0]->DestroySelf();
  EXPECT_EQ(Arena().pickItems.GetOr(20), 2);
  ASSERT_EQ(Arena().LastPickedProp, props[1]);
  props[1]->DestroySelf();
  EXPECT_FALSE(Arena().LastPickedProp);
}

TEST_F(PropTest, PackagesAndPowerTakeEffect) {
  SetRows("ToolConfig", R"([{"ID": 7, "Type": 1}])");
  AddItem(20, R"("Type": 1, "Function": [7])", R"("MinCount": 10, "MaxCount": 10)");
  AddItem(21, R"("Type": 1, "Function": [7])", R"("MinCount": 0, "MaxCount": 10)");
  AddItem(22, R"("Type": 2, "Function": [], "ItemPows": [1.5], "Belong": 101)");
  StartFight();
  LeaderHero().ExtraGold = 0.25f;
  PickUp(20);
  PickUp(21);
  // 10 and the extra quarter make 12.5, counted as 12. Item 21, with a MinCount of 0, adds
  // nothing.
  EXPECT_EQ(ArenaMgr::CurFightRewards().GetOr(7).GetRawValue(), 12);

  HeroOf(kHero).FightData->Power = int64_t{1} << 33;
  HeroOf(kSecondHero).FightData->Power = 100;
  RunLua("PickePropCtrl.Inst:Handle(22, nil, nil, -1, true, true)");
  // 2 to the 33rd times 1.5 is 3 times 2 to the 32nd, too much for 32 bits. Only hero 101, named
  // by Belong, gains.
  EXPECT_EQ(static_cast<int64_t>(HeroOf(kHero).Power), int64_t{3} << 32);
  EXPECT_EQ(HeroOf(kSecondHero).FightData->Power, 100);
  EXPECT_THAT(ArenaMgr::FightSelectItems(), ElementsAre(22));
}

TEST_F(PropTest, ABuffItemGivesItsBuffsToThePickerOrElseToTheControlledHero) {
  SetRows("BuffConfig", R"([{"ID": 1, "TeamBuffType": 1, "Time": 9}, {"ID": 2, "TeamBuffType": 1, "Time": 9},
                            {"ID": 3, "TeamBuffType": 1, "Time": 9}])");
  AddItem(20, R"("Type": 2, "Function": [1, 2])");
  AddItem(21, R"("Type": 2, "Function": [3])");
  StartFight();
  Hero& second = HeroOf(kSecondHero);
  Drop(20).PickSuccess(second, true, true);
  EXPECT_TRUE(BuffMgr::HasBuff(second, 1));
  EXPECT_TRUE(BuffMgr::HasBuff(second, 2));
  EXPECT_FALSE(BuffMgr::HasBuff(LeaderHero(), 1));

  // As from a choice view: nobody is named.
  RunLua("PickePropCtrl.Inst:Handle(21, nil, nil, -1, true, true)");
  EXPECT_TRUE(BuffMgr::HasBuff(LeaderHero(), 3));
  EXPECT_FALSE(BuffMgr::HasBuff(second, 3));
}

TEST_F(PropTest, AHeroJoinsOnThePropsObjectUnlessTheSquadIsFull) {
  SetHero(103);
  SetHero(104);
  AddItem(20, R"("Type": 3, "Function": [103], "Tips": 1083)");
  AddItem(21, R"("Type": 3, "Function": [104])");
  StartFight();
  Drop(21).DestroySelf();
  EXPECT_THAT(Arena().HeroProps, IsEmpty());

  Prop& prop = Drop(20);
  // Taken before the pick-up, because the hero goes on using this object while the Prop on it is
  // removed.
  const Handle<SceneObject> object = prop.Object();
  prop.PickSuccess(LeaderHero(), true, true);
  const Hero& hero = HeroOf(103);
  EXPECT_EQ(object, &hero.Object());
  EXPECT_THAT(hero.Position(), IsNear(kFarAway, 0.2f));
  EXPECT_FALSE(object->GetComponent<Prop>());
  EXPECT_EQ(object->Find("BloodPoint"), hero.BloodPoint);

  ArenaMgr::MaxHeroCount() = 3;
  PickUp(21);
  RunFrames();
  // The first two heroes and 103 fill the 3 places, so 104 stays out and is not counted as picked.
  EXPECT_EQ(Arena().LivingHeros(1).size(), 3u);
  EXPECT_EQ(StatsMgr::Instance()->PickedHeroCount, 1);
}

TEST_F(PropTest, TwoOfAKindMergeWhereTheControlledOneStood) {
  AddItem(20, R"("Type": 3, "Function": [101])");
  StartFight();
  // The merged hero has the same ID, so HeroOf finds the new one afterwards; the OneLife tells
  // that the old one ended.
  const OneLife<Hero> old = &HeroOf(kHero);
  const Vec3 place = old->Position();
  PickUp(20);
  EXPECT_FALSE(old);
  EXPECT_EQ(Arena().LivingHeros(1).size(), 2u);
  EXPECT_THAT(HeroOf(kHero).Position(), IsNear(place, 0.2f));
}

TEST_F(PropTest, AReviveBringsTheNamedHeroBack) {
  AddItem(20, R"("Type": 5, "Function": [1, 102])");
  StartFight();
  HeroOf(kSecondHero).SetHp(0);
  HeroOf(kSecondHero).OnDie(false);
  ASSERT_EQ(Arena().LivingHeros(1).size(), 1u);
  PickUp(20);
  EXPECT_EQ(Arena().LivingHeros(1).size(), 2u);
}

TEST_F(PropTest, ARandomItemThatOnlyDrawsItselfFails) {
  AddItem(20, R"("Type": 6, "Function": [2])");
  SetRows("DropRandomConfig", R"([{"ID": 2, "DropConfigID": [[20, 1]]}])");
  StartFight();
  // Row 2 can draw nothing but item 20 again, so the drawing would never reach a real item; an
  // error that names the item comes instead.
  EXPECT_THAT([] { PickUp(20); }, RaisesError("ItemConfig 20"));
}

}  // namespace
}  // namespace darbi::test
