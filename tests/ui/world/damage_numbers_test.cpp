/*
 * Checks the floating damage numbers and the pick-up tip. Hits reach the screen either through
 * CountMgr or directly through the display's ShowHurt, and the tests then read the visible
 * children of HurtNumMgr. Finished numbers stay in the tree hidden for reuse, so visibility is
 * what separates a live number from a free one. Numbers pile up until time runs, so the counts
 * depend on how much each test has already shown.
 */
#include <set>

#include "arena/spawning/spawn_mgr.h"
#include "combat/hits/count_mgr.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/drops.h"
#include "projectiles/props/prop.h"
#include "tests/ui/fight/display_test.h"
#include "ui/world/fight_camera.h"
#include "ui/world/hurt_num_mgr.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Normal and big numbers are different components and are told apart by the name of their package
// item.
class DamageNumbers : public DisplayTest {
 protected:
  static constexpr char kNormal[] = "BossBloodDamage_White";
  static constexpr char kBig[] = "BossBloodDamageCrit";

  DamageNumbers() {
    SetRows("CountConfig", R"([{"ID": 1, "Type": 1, "Damage": {"0": [2, 1000, 0]}}])");
    StartFight();
    // Numbers are held back while the fight settles in.
    RunSeconds(0.5f);
  }

  /// The numbers on the screen that were made of that component.
  static std::vector<Handle<gui::Panel>> Shown(std::string_view component) {
    std::vector<Handle<gui::Panel>> shown;
    for (const auto child : gui::Root().Child<gui::Panel>("HurtNumMgr").Children()) {
      // Keeps the order of the children, so back() is the last visible one, which the tests take
      // to be the newest.
      if (child->IsVisible() && child->Item()->name == component) shown.push_back(child.As<gui::Panel>());
    }
    return shown;
  }
  static std::vector<Handle<gui::Panel>> Shown() {
    std::vector<Handle<gui::Panel>> shown = Shown(kNormal);
    std::ranges::copy(Shown(kBig), std::back_inserter(shown));
    return shown;
  }

  static gui::TextField& TextOf(const gui::Panel& number) {
    // A big number has its text one level deeper: its child n65 is a panel that holds the text
    // field, also named n65.
    const gui::Panel& holder = number.Item()->name == kBig ? number.Child<gui::Panel>("n65") : number;
    return holder.Child<gui::TextField>("n65");
  }
  static void Show(int style, bool big, double hurt = 10) { Display().ShowHurt(style, big, hurt, {}); }
};

TEST_F(DamageNumbers, AHitShowsItsNumberOverTheUnitInItsStylesColour) {
  Monster& monster = SpawnMonster(kMonster, {2, 0, 6});
  CountMgr::Instance().OnCount(LeaderHero(), monster, 1);
  ASSERT_THAT(Shown(kNormal), SizeIs(1));
  const gui::Panel& number = *Shown(kNormal).front();
  EXPECT_THAT(TextOf(number).Text(), ::testing::StartsWith("100"));
  EXPECT_EQ(TextOf(number).TextColor, Color(0.098f, 0.757f, 1));
  // The unit stands at height 0 and the number at 1.5 above it, converted from world to GUI
  // coordinates.
  EXPECT_EQ(number.Position(), ToolKits::GetWorldPosToVIZOVector2({2, 1.5f, 6}));

  // A monster's hit is red, whatever its kind.
  CountMgr::Instance().OnCount(monster, LeaderHero(), 1);
  ASSERT_THAT(Shown(kNormal), SizeIs(2));
  EXPECT_EQ(TextOf(*Shown(kNormal).back()).TextColor, Color(1, 0, 0));
}

// No time passes in the loop, so five big numbers end up on the screen together. One style allows
// only two, as the pool test shows, so the limit holds for each style and not for all big numbers.
TEST_F(DamageNumbers, EachStyleHasItsColourAndAHealItsSign) {
  const std::pair<int, Color> colours[] = {{0, Color(1, 1, 1)},           {1, Color(0.71f, 0.71f, 0.71f)},
                                           {2, Color(0.098f, 0.757f, 1)}, {3, Color(0.988f, 0.463f, 1)},
                                           {4, Color(0, 1, 0)},           {5, Color(1, 0, 0)}};
  for (const auto& [style, colour] : colours) {
    for (const bool big : {false, true}) {
      // Counted anew each time because the earlier numbers are still up.
      const size_t before = Shown().size();
      Show(style, big, 120);
      // Style 4 has no big form, so the request must add nothing.
      if (style == HurtNumMgr::NumStyleGreenColor && big) {
        EXPECT_THAT(Shown(), SizeIs(before)) << "there is no big heal";
        continue;
      }
      ASSERT_THAT(Shown(), SizeIs(before + 1)) << style << big;
      const gui::Panel& number = *Shown(big ? kBig : kNormal).back();
      EXPECT_EQ(TextOf(number).TextColor, colour) << style << big;
      EXPECT_EQ(TextOf(number).Text(), style == HurtNumMgr::NumStyleGreenColor ? "+120" : "120");
    }
  }
}

TEST_F(DamageNumbers, APoolThatIsEmptyDropsTheNumberUntilOneComesBack) {
  // Zero as attributes know it: up to the single-precision 1e-10, a hair above the double one.
  for (const double nothing : {0.0, 1e-10, -1e-10, 1.00000001e-10, -1.00000001e-10}) Show(0, false, nothing);
  EXPECT_THAT(Shown(), IsEmpty());
  // One more than the pool holds: the sixteenth is dropped, not queued and not put in place of an
  // older number. Big numbers have a smaller pool of two.
  for (int i = 0; i < 16; ++i) Show(HurtNumMgr::NumStyleWhiteColor, false);
  EXPECT_THAT(Shown(kNormal), SizeIs(15));
  for (int i = 0; i < 3; ++i) Show(HurtNumMgr::NumStyleRedColor, true);
  EXPECT_THAT(Shown(kBig), SizeIs(2));

  // Hidden in the frame that sees their transitions end, they are free again one frame later.
  ASSERT_TRUE(RunUntil([] { return Shown(kNormal).empty(); }, 2));
  Show(HurtNumMgr::NumStyleWhiteColor, false);
  EXPECT_THAT(Shown(kNormal), IsEmpty());
  RunFrames();
  for (int i = 0; i < 16; ++i) Show(HurtNumMgr::NumStyleWhiteColor, false);
  EXPECT_THAT(Shown(kNormal), SizeIs(15));

  // The display's reset takes every number off the screen and back into its pool.
  Display().Reset();
  EXPECT_THAT(Shown(), IsEmpty());
  // No frame runs after the reset, so its numbers must be free at once, unlike those whose
  // transitions ended by themselves.
  for (int i = 0; i < 16; ++i) Show(HurtNumMgr::NumStyleWhiteColor, false);
  EXPECT_THAT(Shown(kNormal), SizeIs(15));
}

TEST_F(DamageNumbers, EachNumberFliesOneOfItsComponentsPaths) {
  const auto playing = [](const gui::Panel& number) {
    std::vector<std::string> names;
    for (int i = 0; i < number.NumOfTransactions(); ++i) {
      if (number.GetTransitionAt(i)->IsPlaying()) names.push_back(number.GetTransitionAt(i)->Name());
    }
    return names;
  };
  std::set<std::string> paths;
  // Fills the whole pool so that the three paths come up among the numbers. The set sorts the
  // names, so the comparison doesn't depend on the order in which they were picked.
  for (int i = 0; i < 15; ++i) Show(HurtNumMgr::NumStyleWhiteColor, false);
  for (const auto number : Shown(kNormal)) {
    ASSERT_THAT(playing(*number), SizeIs(1));
    paths.insert(playing(*number).front());
  }
  EXPECT_THAT(paths, ElementsAre("t0", "t1", "t2"));

  // The big component is expected to play its one path, t0.
  Show(HurtNumMgr::NumStyleWhiteColor, true);
  EXPECT_THAT(playing(*Shown(kBig).front()), ElementsAre("t0"));
}

TEST_F(DamageNumbers, ASecondPickUpReplacesTheTipAtOnce) {
  SetRows("CommonTextConfig", R"([{"CommonTextID": 61, "Text": "Sword"}, {"CommonTextID": 62, "Text": "Shield"}])");
  SetRows(
      "ItemConfig",
      R"([{"Code": 61, "Type": 9, "Function": [1], "ItemTips": 61}, {"Code": 62, "Type": 9, "Function": [1], "ItemTips": 62},
                            {"Code": 63, "Type": 9, "Function": [1]}])");
  // One widget serves all pick-ups, so this reference stays good while its text changes.
  const gui::Panel& tip = View().Child<gui::Panel>("n121");
  const auto pickUp = [&](int code) {
    // Replaces the table with a single drop whose Id and ItemCode are both the code, for example
    // 61, and the spawn then reads that row. The item's ItemTips in turn names the text to show.
    SetRows("DropConfig", fmt::format(R"([{{"Id": {0}, "ItemCode": {0}}}])", code));
    Prop& prop = *SpawnMgr::Instance()->SpawnProp(ConfigDataMgr::RequireConfigData<DropConfig>(code));
    prop.Object().SetPosition({0, 0, 8});
    prop.PickSuccess(LeaderHero(), true, true);
  };
  pickUp(61);
  EXPECT_TRUE(tip.IsVisible());
  EXPECT_EQ(tip.Child("n120").Text(), "Sword");
  EXPECT_EQ(tip.Position(), ToolKits::GetWorldPosToVIZOVector2({0, 2.5f, 8}));
  // Short enough that the first tip is still playing when the second item is picked up.
  RunSeconds(0.3f);
  pickUp(62);
  EXPECT_EQ(tip.Child("n120").Text(), "Shield");
  EXPECT_TRUE(tip.GetTransition("t0")->IsPlaying());
  // An item without a tip leaves the one that shows.
  pickUp(63);
  EXPECT_EQ(tip.Child("n120").Text(), "Shield");
  ASSERT_TRUE(RunUntil([&] { return !tip.IsVisible(); }, 2));
}

}  // namespace
}  // namespace darbi::test
