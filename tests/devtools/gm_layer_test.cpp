#include "devtools/gm/gm_layer.h"

#include "arena/arena_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "engine/base/text.h"
#include "engine/device/key_value_store.h"
#include "engine/device/screen.h"
#include "engine/loop/application.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/root.h"
#include "services/game_setting.h"
#include "services/player/game_data.h"
#include "startup/lua/lua_use_kit.h"
#include "tests/game_support/fight_test.h"
#include "ui/bindings/common.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GmCommandTest : public FightTest {
 protected:
  GmCommandTest() { GameData::Values().IsDebug = true; }

  /// The commands that reached the game server, once every one sent so far has arrived.
  std::vector<std::string> Sent(size_t count) {
    EXPECT_TRUE(RunUntil([&] { return Messages("C2GGM").size() >= count; }, 5));
    return Messages("C2GGM");
  }

  static std::string ConfirmText() {
    const auto view = gui::Cast<FUI_ConfirmView>(gui::Root().GetChildEx("ConfirmView"));
    return view && view->IsOnScreen() ? view->m_n66->Text() : "";
  }
};

TEST_F(GmCommandTest, NothingHappensWithoutTheServersLeave) {
  GameData::Values().IsDebug = false;
  GMLayer::Handler("HE#101");
  GMLayer::Handler("993#7");
  RunSeconds(1);
  EXPECT_THAT(ArenaMgr::InvisibleEffects(), IsEmpty());
  EXPECT_NE(GameSetting::EffectReplaceId(), 7);
  EXPECT_THAT(Messages("C2GGM"), IsEmpty());
}

TEST_F(GmCommandTest, EveryCommandButTheLocalSwitchGoesToTheServerAsTyped) {
  GMLayer::Handler("993#7");
  EXPECT_EQ(GameSetting::EffectReplaceId(), 7);
  GMLayer::Handler("3");
  GMLayer::Handler("12#x");
  GMLayer::Handler("HE#101#102#101");
  EXPECT_THAT(Sent(3), ElementsAre(R"({"command":"3"})", R"({"command":"12#x"})", R"({"command":"HE#101#102#101"})"));
}

TEST_F(GmCommandTest, SwitchesAndListsTakeTheirArguments) {
  GMLayer::Handler("HE#101#102#101");
  EXPECT_THAT(ArenaMgr::InvisibleEffects(), ElementsAre(101, 102));
  GMLayer::Handler("SE#101");
  EXPECT_THAT(ArenaMgr::InvisibleEffects(), ElementsAre(102));
  GMLayer::Handler("HE#103#oops");
  EXPECT_THAT(ArenaMgr::InvisibleEffects(), ElementsAre(102));

  const int level = Quality().level;
  GMLayer::Handler("12#x");
  GMLayer::Handler("12");
  EXPECT_EQ(Quality().level, level);
  GMLayer::Handler("12#0");
  EXPECT_EQ(Quality().level, 0);

  GMLayer::Handler("16#30");
  EXPECT_EQ(Application::TargetFrameRate(), 30);
  GMLayer::Handler("Shadows#0");
  EXPECT_EQ(Quality().shadows, ShadowQuality::None);
  GMLayer::Handler("Shadows#1");
  EXPECT_EQ(Quality().shadows, ShadowQuality::All);
  GMLayer::Handler("Blood#1");
  EXPECT_TRUE(ArenaMgr::ShowBlood());
  GMLayer::Handler("Blood#yes");
  EXPECT_FALSE(ArenaMgr::ShowBlood());

  // The scripts' payment switch: anything but "0" turns it on.
  GMLayer::Handler("998#yes");
  EXPECT_TRUE(Eval<bool>("Assets.NLua.Scripts.LuaUseKit.PayUseGm"));
  GMLayer::Handler("998");
  EXPECT_TRUE(LuaUseKit::PayUseGm());
  GMLayer::Handler("998#0");
  EXPECT_FALSE(LuaUseKit::PayUseGm());
}

TEST_F(GmCommandTest, TheScriptsReachTheCommandsAndTheSocialPanel) {
  RunLua("GMLayer.Handler('HE#9')");
  EXPECT_THAT(ArenaMgr::InvisibleEffects(), ElementsAre(9));
  RunLua("local panel = GameCenterMgr.Instance() panel:ShowLeaderboard()");
  EXPECT_TRUE(SceneObject::FindActive("GameCenterMgr"));
}

TEST_F(GmCommandTest, ResettingTheAccountEmptiesTheDevice) {
  KeyValueStore::SetInt("IsHeroInvincible", 1);
  GMLayer::Handler("ResetAccount");
  EXPECT_FALSE(KeyValueStore::Has("IsHeroInvincible"));
}

TEST_F(GmCommandTest, CommandsActOnARunningFight) {
  StartFight();
  Monster& first = SpawnMonster();
  Monster& second = SpawnMonster(kMonster, {3, 0, 5});

  GMLayer::Handler("15#47");
  EXPECT_TRUE(BuffMgr::HasBuff(LeaderHero(), 47, 1));

  GMLayer::Handler("31#0");
  EXPECT_FALSE(first.IsEnabled());
  EXPECT_FALSE(LeaderHero().IsEnabled());
  GMLayer::Handler("31#1");
  EXPECT_TRUE(first.IsEnabled());

  GMLayer::Handler("19");
  EXPECT_TRUE(first.IsDead() && second.IsDead());

  Hero& secondHero = HeroOf(kSecondHero);
  GMLayer::Handler("21#1");
  EXPECT_TRUE(secondHero.IsDead());
  GMLayer::Handler("21#5");
  EXPECT_THAT(Arena().LivingHeros(1), testing::SizeIs(1));

  GMLayer::Handler("29#3");
  EXPECT_EQ(Arena().Monsters.size(), 3);
}

TEST_F(GmCommandTest, ACommandWhoseRowIsMissingCostsOnlyItself) {
  StartFight();
  for (const char* command : {"7", "8", "30"}) {
    EXPECT_NO_THROW(GMLayer::Handler(command)) << command;
  }
  EXPECT_THAT(Sent(3), ElementsAre(R"({"command":"7"})", R"({"command":"8"})", R"({"command":"30"})"));
  const std::vector<std::string> errors = Logged(LogType::Error);
  EXPECT_THAT(errors, ElementsAre(::testing::StartsWith("the game-master command \"7\": SceneLightConfig has no row 9"),
                                  ::testing::StartsWith("the game-master command \"8\": SceneLightConfig has no row 8"),
                                  ::testing::StartsWith("the game-master command \"30\": ")));
  EXPECT_THAT(errors[2], ::testing::HasSubstr("100101"));
  EXPECT_TRUE(ArenaMgr::Instance());
}

TEST_F(GmCommandTest, TheBuffListStopsAfterThirtyOneUnits) {
  StartFight();
  GMLayer::Handler("15#47");
  for (int i = 0; i < 38; ++i) SpawnMonster(kMonster, {static_cast<float>(i % 10) - 5, 0, 8});
  ASSERT_EQ(Arena().Battlers.size(), 40);
  GMLayer::Handler("43");
  RunFrames(3);

  std::string expected;
  for (int i = 0; i < 31; ++i) {
    const Battler& unit = *Arena().Battlers[i];
    expected += fmt::format("{}_{}: {}\n", unit.IsHero() ? "hero" : "monster", unit.ID, BuffMgr::GetBuffStr(unit));
  }
  expected += "哎呀！单位太多了，显示不下……\n";
  EXPECT_EQ(ConfirmText(), expected);
}

}  // namespace
}  // namespace darbi::test
