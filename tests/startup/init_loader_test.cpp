/*
 * Steps the start-up load by hand and checks its progress reports, then has the document loader
 * read a base package and an optional patch written to the paths it uses. Both keep state beyond a
 * single call: the action queue is static and the loader is one shared instance, so the tests
 * clear the queue or load again before they look at results.
 */
#include "startup/assets/init_loader.h"

#include "app/pack/tree_package.h"
#include "startup/assets/bin_xml_loader.h"
#include "startup/path_mgr.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using InitialLoadTest = EngineTest;

TEST_F(InitialLoadTest, ReportsAfterEachSliceAndRunsStepsAddedMeanwhile) {
  std::vector<float> reports;
  bool hasRunLateStep = false;
  // Init has to drop this action, or the load below would run it and fail the test.
  InitLoader::AddAction([] { Fail("left from an earlier pass"); });
  InitLoader::Init();
  InitLoader::AddAction([&] { RunFrames(2); });
  InitLoader::AddAction([&] { RunFrames(2); });
  InitLoader::AddAction([&] { RunFrames(2); });
  // The action queued here joins a load that is already running, and must still run before the
  // second Step returns false.
  InitLoader::AddAction([&] { InitLoader::AddAction([&] { hasRunLateStep = true; }); });
  const Routine load = InitLoader::DoLoad([&](float percent) { reports.push_back(percent); });
  EXPECT_TRUE(load.Step());
  EXPECT_FALSE(load.Step());
  EXPECT_THAT(reports, ElementsAre(50, 100));
  EXPECT_TRUE(hasRunLateStep);

  reports.clear();
  EXPECT_FALSE(InitLoader::DoLoad([&](float percent) { reports.push_back(percent); }).Step()) << "an empty queue";
  EXPECT_THAT(reports, ElementsAre(100));
}

TEST_F(InitialLoadTest, TheTreePatchComesFirstForAsLongAsItIsThere) {
  BinXmlLoader& loader = BinXmlLoader::Instance();
  const auto origin = [&](const std::string& name) { return loader.LoadDoc(name)->GetNode(0)->GetName(); };
  const XmlDocument base = ParseXml("<base/>"), patch = ParseXml("<patch/>");
  EXPECT_FALSE(loader.Load());
  EXPECT_EQ(Logged(LogType::Error).back(), "Load Behaviaor Package File Failed");

  Files::Write(PathMgr::ArborTempFilePath(), WriteBinXml({{"a.meta", base}, {"b.meta", base}, {"cut", base}}));
  const Bytes patches = WriteBinXml({{"b.meta", patch}, {"cut", patch}});
  // Without its last byte the patch loses its last entry, cut, while b.meta before it stays whole.
  // Load accepts this and cut comes from the base.
  Files::Write(PathMgr::ArborPatchTempFilePath(), patches.substr(0, patches.size() - 1));
  ASSERT_TRUE(loader.Load());
  EXPECT_EQ(origin("b.meta"), "patch");
  EXPECT_EQ(origin("cut"), "base");
  EXPECT_THAT(loader.GetAllNamesWithExt(".meta"), ElementsAre("b.meta", "a.meta"));

  std::filesystem::remove(PathMgr::ArborPatchTempFilePath());
  ASSERT_TRUE(loader.Load());
  EXPECT_EQ(origin("b.meta"), "base");

  // An unreadable patch makes Load return false, yet the base documents can still be fetched.
  Files::Write(PathMgr::ArborPatchTempFilePath(), "junk");
  EXPECT_FALSE(loader.Load());
  EXPECT_EQ(origin("b.meta"), "base");
}

}  // namespace
}  // namespace darbi::test
