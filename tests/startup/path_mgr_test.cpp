/*
 * The test pins the paths that the other classes build on, as exact strings, and then checks that
 * a path into the package leads to the right folder on disk.
 */
#include "startup/path_mgr.h"

#include "engine/bundles/package.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using PathMgrTest = EngineTest;

TEST_F(PathMgrTest, FoldersEndWithoutASlashAndFilesLieInThem) {
  const std::string package = Package::Path(), data = settings.dataFolder.string();
  const std::pair<std::string, std::string> paths[] = {
      {PathMgr::Platform(), "android"},
      {PathMgr::PackageAssetPath(), package + "!assets/Pack/android"},
      {PathMgr::PackageResPath(), "file://" + package + "/assets/Pack/android"},
      {PathMgr::PatchAssetPath(), data + "/Pack/android"},
      {PathMgr::DeviceFilePath(), data},
      {PathMgr::DataFilePath(), data + "/NData"},
      {PathMgr::LuaTempFilePath(), data + "/NData/run.dat"},
      {PathMgr::ConfigTempFilePath(), data + "/NData/Config.bytes"},
      {PathMgr::ArborTempFilePath(), data + "/NData/b.bytes"},
      {PathMgr::ArborPatchTempFilePath(), data + "/NData/bx.bytes"},
      {PathMgr::DebugLuaPath(), data + "/NData/dbg"},
      {PathMgr::ConfigFilePath(), ""},
      {PathMgr::ResourceFilePath(), ""},
      {PathMgr::GetHtmlTempFielPath("page", ".html"), data + "/NData/page.html"},
  };
  for (const auto& [path, expected] : paths) EXPECT_EQ(path, expected);
  EXPECT_EQ(PathMgr::WindowsStreamPath(), PathMgr::StreamingAssetsPath());
  // A path into the package leads to its folder "assets".
  EXPECT_EQ(Package::Resolve(PathMgr::PackageAssetPath() + "/a.bytes"),
            settings.packageFolder / "assets/Pack/android/a.bytes");

  // Name and extension are joined as in GetHtmlTempFielPath(), so the file is looked for in NData.
  EXPECT_FALSE(PathMgr::IsExistFile("page", ".html"));
  Files::Write(data + "/NData/page.html", "");
  EXPECT_TRUE(PathMgr::IsExistFile("page", ".html"));
}

}  // namespace
}  // namespace darbi::test
