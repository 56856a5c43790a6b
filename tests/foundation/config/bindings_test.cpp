/*
 * Runs Lua scripts against the ConfigDataMgr bindings, with tables built from JSON rows. The
 * scripts cover lookups, whole tables, assignment from Lua and Clear, while the C++ side checks
 * the script's error text and the log.
 */
#include "game.h"
#include "tests/game_support/tables.h"
#include "tests/support/script_test.h"

namespace darbi::test {
namespace {

class ConfigBindingsTest : public ScriptTest {
 protected:
  ConfigBindingsTest() { InstallGame(); }

  Tables tables;
};

TEST_F(ConfigBindingsTest, ScriptsReadRecordsThatOutliveTheTables) {
  tables.Add("CountConfig", R"([{"ID": 3, "Damage": {"2": [40, 50]}}])")
      .Add("HeroConfig", R"([{"KeyID": 9, "Icon": ""}, {"KeyID": 2}])")
      .Add("WorldBossConfig", R"([{"ID": 1}])");
  // An empty error text means that each assert held. The records hit and heroes are taken before
  // Clear and read after it, so they must own their data. Damage[2][2] is the key 2 and then the
  // second element, counted from one: 50. An empty Icon stays "", while a missing one is nil.
  EXPECT_EQ(LuaError(R"(
    local hit, heroes = ConfigDataMgr.GetConfigData("CountConfig", 3), {}
    for _, hero in pairs(ConfigDataMgr.HeroConfigDatas) do heroes[#heroes + 1] = hero end
    assert(ConfigDataMgr.GetConfigData("CountConfig", 4) == nil)
    assert(ConfigDataMgr.GetConfigData("WorldBossConfig", 1) == nil)
    assert(ConfigDataMgr.GetConfigData("Unheard", 1) == nil)
    assert(ConfigDataMgr.GetConfigPostFix("ErrorCodeConfig") == "0")

    ConfigDataMgr.HeroConfigDatas = {[5] = {ID = 77}}
    assert(ConfigDataMgr.GetConfigData("HeroConfig", 5).ID == 77)
    ConfigDataMgr.PathDatas.a = "b"
    ConfigDataMgr.Clear()
    assert(#ConfigDataMgr.PathDatas == 0 and #ConfigDataMgr.HeroConfigDatas == 0)

    assert(hit.Damage[2][2] == 50)
    assert(heroes[1].KeyID == 9 and heroes[1].Icon == "" and heroes[2].Icon == nil)
    assert(not pcall(function() hit.ID = 4 end))
  )"),
            "");
  // The missing row 4 of CountConfig logs nothing; only the two class names that cannot be looked
  // up do.
  EXPECT_THAT(Logged(LogType::Error), ::testing::ElementsAre("GetConfigData,Not found class:WorldBossConfig",
                                                             "GetConfigData,Not found class:Unheard"));
}

// The name is the file's stem, so bx.bytes gives "bx"; for v.bytes the answer is nil.
TEST_F(ConfigBindingsTest, APatchFileNamesItsOwnTemporaryCopy) {
  EXPECT_EQ(Eval<std::string>("ConfigDataMgr.GetTempAssetInfo('Config/bx.bytes').AssetName"), "bx");
  EXPECT_EQ(Eval<std::string>("ConfigDataMgr.GetTempAssetInfo('Config/b.bytes').AssetName"), "b");
  EXPECT_TRUE(Eval<bool>("ConfigDataMgr.GetTempAssetInfo('Config/v.bytes') == nil"));
}

}  // namespace
}  // namespace darbi::test
