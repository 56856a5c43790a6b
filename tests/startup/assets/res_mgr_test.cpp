/*
 * Covers the way from an asset name to a loaded object, and what a change of scene throws away.
 * The first fixture installs a table that maps names to bundles and loads through it; the second
 * switches between small packaged scenes, one of them patched, and watches the bundle behind it.
 * Both work on shared loader instances, so the order of loads within a test matters.
 */
#include "startup/assets/res_mgr.h"

#include "engine/bundles/asset_ref.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "startup/assets/asset_bundle_loader.h"
#include "startup/assets/scene_loader.h"
#include "tests/startup/test_package.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ResMgrTest : public EngineTest {
 protected:
  // Both x and y hold an asset named a, so its text tells which bundle the table chose. The table
  // is read last, since it comes out of the package just installed.
  void Install(const std::string& table) {
    TestPackage()
        .AddText("Config/ResFilePath", "ResPath", table)
        .AddText("x", "a", "a of x")
        .AddText("x", "b", "b of x")
        .AddText("y", "a", "a of y")
        .AddText("y", "c", "c of y")
        .Install();
    loader.LoadResPathData();
  }

  AssetResLoader& loader = AssetResLoader::Instance();
};

TEST_F(ResMgrTest, TheTableLeadsToTheBundleAndEachMissHasItsLine) {
  // No table is installed yet, which gives the first line of the expected log.
  loader.LoadResPathData();
  // The third column, the carriage return and the blank line do no harm, and the first row for a
  // wins over the later a,y. The row without a comma is reported. A row may still lead nowhere:
  // lost names a bundle that does not exist, absent an asset that x lacks.
  Install("a,x,ignored\r\n\na,y\nshort\nlost,z\nabsent,x\n");
  EXPECT_EQ(ResMgr::Load<TextAsset>("a")->bytes, "a of x");
  EXPECT_EQ(AssetRef<TextAsset>("a").Get(), ResMgr::Load<TextAsset>("a"));
  // Asking for the wrong type gives null without a line in the log.
  EXPECT_FALSE(ResMgr::Load<Template>("a"));
  // The asset b does exist in x, but without a row in the table it cannot be found.
  for (const char* name : {"b", "lost", "absent"}) EXPECT_FALSE(loader.Load(name));
  // The same miss twice is logged once.
  for (int time = 0; time < 2; ++time) EXPECT_FALSE(ResMgr::LoadBuiltIn("a"));
  EXPECT_THAT(
      Logged(LogType::Error),
      ElementsAre("Load ResPath Config Failed", "ResPath Config line:short Invalid", "Load Object name:b Not found",
                  "Load AssetBundle:z Failed", "Load Asset:absent From AssetBundle:x Failed", "资源不存在 path = a"));
}

TEST_F(ResMgrTest, ADamagedAssetCostsOnlyItself) {
  TestPackage().AddTemplate("Bad", R"({"nmae": ""})").Install();
  TestPackage().AddTemplate("Good", R"({"name": "Good"})").Install();
  EXPECT_FALSE(ResMgr::Load<Template>("Bad"));
  EXPECT_TRUE(ResMgr::Load<Template>("Good"));
  EXPECT_THAT(Logged(LogType::Error), ElementsAre(HasSubstr("nmae")));
}

TEST_F(ResMgrTest, ASceneChangeDropsWhatTheNewSceneDidNotAskFor) {
  Install("a,x\nb,x\nc,y");
  // Weak pointers, so that the test itself does not keep the assets alive.
  const std::weak_ptr a = loader.Load("a"), b = loader.Load("b"), c = loader.Load("c");
  const auto x = AssetBundleLoader::Instance().LoadNow("x"), y = AssetBundleLoader::Instance().LoadNow("y");
  // Without a SceneLoadStart before it, the end of a load drops nothing.
  loader.SceneLoadEnd();
  EXPECT_FALSE(c.expired());

  loader.SceneLoadStart();
  // Only a is asked for between start and end. So b goes although its bundle x stays for the sake
  // of a, and y goes with its only loaded asset.
  loader.Load("a");
  loader.SceneLoadEnd();
  EXPECT_TRUE(!a.expired() && b.expired() && c.expired());
  EXPECT_TRUE(!x->IsDestroyed() && y->IsDestroyed());

  AssetBundleLoader::Instance().UnloadAssetBundle("x", true);
  EXPECT_TRUE(ResMgr::Load<TextAsset>("a")) << "destroyed with its bundle, so loaded again";
}

class SceneLoaderTest : public EngineTest {
 protected:
  SceneLoaderTest() {
    TestPackage package;
    for (const char* name : {"A", "B", "Empty", "FightToLobby"}) package.AddScene(name, R"({"objects": []})");
    package.Install();
    // The packaged A is empty, so finding the object Patched proves that the patch was used.
    TestPackage().AddToBundle("Scene/Scenes/A", "scene", "A", R"({"objects": [{"name": "Patched"}]})").InstallAsPatch();
  }

  // The runner is kept across scenes because a switch would otherwise destroy it and end the
  // routine halfway.
  void Start(const Routine& routine) {
    const auto runner = SceneObject::Create("Runner");
    runner->KeepAcrossScenes();
    runner->AddComponent<Component>()->StartRoutine(routine);
  }

  SceneLoader& loader = SceneLoader::Instance();
};

TEST_F(SceneLoaderTest, APatchedSceneKeepsItsBundleUntilAnotherComes) {
  loader.LoadSceneSync("A");
  EXPECT_TRUE(SceneObject::FindActive("Patched"));
  const auto bundle = AssetBundleLoader::Instance().LoadNow("Scene/Scenes/A");
  loader.LoadSceneSync("A");
  EXPECT_FALSE(bundle->IsDestroyed());
  // A was loaded twice, but the line appears once.
  EXPECT_THAT(Logged(), ::testing::Contains("[DARBI] Load Map Scene OK").Times(1));
  loader.LoadSceneSync("B");
  EXPECT_TRUE(bundle->IsDestroyed());
}

TEST_F(SceneLoaderTest, AnAsynchronousSwitchPassesThroughEmpty) {
  loader.Init();
  Start(loader.LoadSceneAsync("A"));
  ASSERT_TRUE(RunUntil([] { return Scenes::CurrentName() == "Empty"; }));
  // Calling Init in the middle of a switch must not mark it as done.
  loader.Init();
  EXPECT_FALSE(loader.IsDone);
  ASSERT_TRUE(RunUntil([&] { return loader.IsDone; }));
  EXPECT_TRUE(SceneObject::FindActive("Patched"));

  std::vector<std::string> seen;
  Start(loader.ShowFightViewScene([&] { seen.push_back(Scenes::CurrentName()); }));
  RunFrames(10);
  // The callback runs once, and by then the new scene is already the current one.
  EXPECT_THAT(seen, ElementsAre("FightToLobby"));
}

}  // namespace
}  // namespace darbi::test
