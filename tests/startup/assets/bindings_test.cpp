/*
 * Runs Lua chunks against the registered asset classes to check that scripts see the same loaders,
 * configuration and paths as the C++ code. Each test prepares its data in C++ first and then hands
 * one chunk to LuaError, which gives an empty string when the chunk runs to its end, so a failed
 * assert shows up as the text that differs.
 */
#include "startup/assets/bindings.h"

#include "startup/startup_config.h"
#include "tests/startup/test_package.h"
#include "tests/support/script_test.h"

namespace darbi::test {
namespace {

class AssetBindingsTest : public ScriptTest {
 protected:
  AssetBindingsTest() { RegisterAssets(); }
};

TEST_F(AssetBindingsTest, ScriptsLoadAssetsAsWhatTheyAre) {
  TestPackage().AddTemplate("Orc", R"({"name": "Orc"})").AddText("Notes", "note", "hello").Install();
  // Besides the loads, this pins what scripts get at the edges: a missing template is nil, and a
  // bundle kept in a local variable raises an error once it has been unloaded, rather than
  // reaching freed data. A package address splits after eight characters, so abcdefghxy gives
  // abcdefgh and xy.
  EXPECT_EQ(LuaError(R"(
    local loaders = Assets.Script.AssetLoader
    assert(loaders.AssetResLoader.Instance:Load("Orc", true):Instantiate().Name == "Orc")
    assert(loaders.AssetResLoader.Instance:Load("Elf") == nil)

    local state = loaders.AssetBundleLoader.Instance:LoadAssetBundle("Notes", loaders.LoadMode.LoadSync)
    local bundle = state.Bundle
    assert(state.IsDone and bundle:LoadAsset("note").Text == "hello")
    loaders.AssetBundleLoader.Instance:UnloadAssetBundle("Notes", true)
    assert(state.Bundle == nil and not pcall(function() bundle:LoadAsset("note") end))
    assert(loaders.AssetBundleLoadState.New("None", 1, ".bytes").IsError)

    local isSplit, package, item = loaders.ZResManager.SplitPackageId("ui://abcdefghxy", nil, nil)
    assert(isSplit and package == "abcdefgh" and item == "xy")
    loaders.ZResManager.HaveZRes = true
    assert(loaders.ZResManager.HaveZRes and loaders.ZResManager.GetPatchedURL("ui://abcdefghxy") == nil)
    assert(loaders.UiLoader.Instance:GetUiAssetBundleNameByObjectName("Shop_coin") == "shop")
    local scenes = loaders.SceneLoader.Instance
    scenes:Init()
    assert(scenes.IsDone)
  )"),
            "");
}

TEST_F(AssetBindingsTest, ScriptsReadTheConfigurationAndTheVersions) {
  // The key a comes twice and so reads as an array of two, in which x, not being a number, becomes
  // 0. The key empty is present with no text, so it yields "" and not the default.
  StartupConfig::Instance().ParseItems("a=1\na=x\nempty=");
  EXPECT_EQ(LuaError(R"(
    local config = Assets.Script.AssetLoader.StartupConfig.Instance
    assert(config:ConfigItemAsString("none") == nil and config:ConfigItemAsString("none", "d") == "d")
    assert(config:ConfigItemAsString("empty", "d") == "" and config:ConfigItemAsIntArray("a")[2] == 0)

    local Versions = Assets.Script.Patch.VersionManager
    Versions.Instance.PatchVersion = "1.2.3"
    assert(Versions.Instance.PatchVersion == "1.2.3" and Versions.New().PatchVersion == "1.0")
    assert(PathMgr.LuaTempFilePath == PathMgr.DeviceFilePath .. "/NData/run.dat")
    PathMgr.WindowsStreamPath = "jar:stream"
    assert(PathMgr.WindowsStreamPath == "jar:stream" and not PathMgr.IsExistFile("none", ".html"))
    assert(PathMgr.GetHtmlTempFielPath("a", ".b") == PathMgr.DataFilePath .. "/a.b")
  )"),
            "");
}

}  // namespace
}  // namespace darbi::test
