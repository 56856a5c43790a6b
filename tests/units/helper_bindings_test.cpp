// What the scripts' helpers ask of the running fight and change in it.
#include "arena/arena_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "engine/json/json_value.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "services/player/game_data.h"
#include "tests/game_support/fight_test.h"
#include "ui/world/blood.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;

// Lua snippets call the script helper table while a C++ fixture holds the fight, so each answer
// can be compared with the state it describes and each command with the state it leaves. The
// constructor binds the table to the global `Kit` once per test. Tests about units then call
// `StartFight` and spawn their monsters before asking.
class ScriptKitTest : public FightTest {
 protected:
  ScriptKitTest() { RunLua("Kit = Assets.NLua.Scripts.LuaUseKit"); }
};

TEST_F(ScriptKitTest, OutsideAFightOnlyTheUnitListAnswers) {
  EXPECT_EQ(Eval<std::string>("Kit.GetBattlerIds()"), "[]");
  EXPECT_FALSE(Eval<bool>("Kit.IsEditor()"));
  EXPECT_EQ(Eval<int>("Kit.GetPlatform()"), 0);
  EXPECT_NE(LuaError("Kit.GetHeroCountByGroupId(1)"), "");
}

TEST_F(ScriptKitTest, TheFightIsDescribedUnitByUnit) {
  SetRows("MonsterConfig", R"([{"MonsterID": 7}])");
  // One of the unit's own, one for all monsters and one for all heroes.
  SetRows("BuffConfig", R"([{"ID": 900, "TeamBuffType": 1, "Time": -1, "OverlayLimit": 1},
    {"ID": 901, "TeamBuffType": 3, "Time": -1, "OverlayLimit": 1},
    {"ID": 902, "TeamBuffType": 2, "Time": -1, "OverlayLimit": 1}])");
  StartFight();
  Monster& first = SpawnMonster(7);
  for (const int buffId : {900, 901}) EXPECT_TRUE(BuffMgr::AddBuff(first, first, buffId)) << buffId;
  // The hero's buff must stay out of the monster's answer, which lists 900 and 901 only.
  EXPECT_TRUE(BuffMgr::AddBuff(LeaderHero(), LeaderHero(), 902));
  EXPECT_EQ(Eval<std::string>("Kit.GetBattlerBuff(7)"), "[900,901]");
  SpawnMonster(7, {3, 0, 5});
  SpawnMonster(kMonster, {-3, 0, 5});
  // Four units become four entries only because the two monsters with id 7 share one: three
  // monsters were spawned besides the two heroes.
  EXPECT_EQ(Eval<std::string>("Kit.GetBattlerIds()"), R"(["hero_101","hero_102","monster_7","monster_1"])");
  EXPECT_EQ(Eval<std::string>("Kit.GetCurSceneName()"), Scenes::CurrentName());
  EXPECT_EQ(Eval<int>("Kit.GetHeroCountByGroupId(1)"), 2);
  EXPECT_EQ(Eval<int>("Kit.GetHeroCountByGroupId(6)"), 0);
  EXPECT_EQ(Eval<int>("Kit.GetPropRandomDropGroupId(...)"), 0);
  EXPECT_EQ(Eval<int>("Kit.GetPropRandomDropGroupId(...)", Handle<Hero>(&LeaderHero())), 0);

  // Every attribute that is not 0, by ascending id: hit points 1 and attack 3 among them.
  const Json attributes = Json::Parse(Eval<std::string>("Kit.GetBattlerAttr(7)"));
  std::vector<int> ids;
  for (const auto& [id, value] : attributes.AsObject()) {
    // Compared as numbers, since as text "10" would sort before "9".
    ids.push_back(std::stoi(id));
    EXPECT_NE(value.AsNumber(), 0) << id;
  }
  EXPECT_TRUE(std::ranges::is_sorted(ids));
  EXPECT_EQ(attributes.At("1").AsNumber(), 500);
  EXPECT_EQ(attributes.At("3").AsNumber(), 50);
  // An id that no unit has stands for a blank unit.
  EXPECT_EQ(Eval<std::string>("Kit.GetBattlerAttr(99)"), "{}");
  EXPECT_EQ(Eval<std::string>("Kit.GetBattlerBuff(99)"), "[]");
}

TEST_F(ScriptKitTest, TheScriptsChangeTheFightAndThePlayersChoices) {
  StartFight();
  RunLua(R"(
    Kit.SetHeroBloodScale(50)
    Kit.SetChooseDic(3, 4)
    Kit.SetChooseDic(3, 5)
    Kit.ClearExtraOffsets()
    Kit.AddExtraOffsets(Engine.Vec3(1, 0, 2))
    Kit.FPSFightEnd()
    Kit.SetGmStatus(1, 2)
    Kit.CameraGameOver1(function() cameraDone = true end))");
  for (const int heroId : {kHero, kSecondHero}) {
    // A setting of 50 is a percentage of the base scale 0.005, which gives 0.0025.
    EXPECT_NEAR(HeroOf(heroId).MyBlood->Go->LocalScale().x, 50 * 0.01f * 0.005f, 1e-7f);
  }
  // The second choice under key 3 replaces the first, so 4 is gone.
  EXPECT_EQ(Data().ChooseDic.GetOr(3), 5);
  EXPECT_THAT(GameData::Values().ExtraOffsets, ElementsAre(Vec3(1, 0, 2)));
  // The callback comes some frames later. Comparing with true turns a global that is still nil
  // into a plain false.
  EXPECT_TRUE(RunUntil([&] { return Eval<bool>("cameraDone == true"); }, 10));
}

}  // namespace
}  // namespace darbi::test
