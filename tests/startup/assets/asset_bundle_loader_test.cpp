/*
 * Checks which source a bundle comes from and how long the loader keeps it. The package, an opened
 * archive and a patch file can each hold Dir/A with a note naming its source, so the text read
 * back tells which one answered. Loader and archive are shared instances, so the tests unload a
 * bundle before they expect another source to answer. An asynchronous load of a bundle that exists
 * needs frames to run before its result shows.
 */
#include "startup/assets/asset_bundle_loader.h"

#include <fstream>

#include "startup/assets/zip_bundle_loader.h"
#include "startup/path_mgr.h"
#include "tests/startup/test_package.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

Bytes BundleSaying(const std::string& text) {
  BundleWriter writer;
  writer.Add("text", "note", text);
  return writer.Pack();
}

class AssetBundleLoaderTest : public EngineTest {
 protected:
  AssetBundleLoaderTest() { TestPackage().AddText("Dir/A", "note", "package").Install(); }

  // Copies the text before the unload, because unloading with true destroys the bundle's assets
  // too. The unload makes the next call look through the sources again. Dir/A must be loadable, as
  // the result is used unchecked.
  std::string NoteOfAFreshLoad() {
    const std::string note = loader.LoadNow("Dir/A")->Load<TextAsset>("note")->bytes;
    loader.UnloadAssetBundle("Dir/A", true);
    return note;
  }
  bool OpenArchive(const OrderedMap<std::string, Bytes>& entries) {
    Files::Write(folder / "main.obb", ZipArchive::Pack(entries));
    return archive.Open(folder / "main.obb");
  }

  AssetBundleLoader& loader = AssetBundleLoader::Instance();
  ZipBundleLoader& archive = ZipBundleLoader::Instance();
  const std::string patchFile = PathMgr::PatchAssetPath() + "/Dir/A.bytes";
};

TEST_F(AssetBundleLoaderTest, APatchWinsOverTheArchiveAndThatOverThePackage) {
  ASSERT_TRUE(OpenArchive({{"assets/Pack/android/Dir/A.bytes", BundleSaying("archive")}}));
  Files::Write(patchFile, BundleSaying("patch"));
  EXPECT_EQ(NoteOfAFreshLoad(), "patch");
  std::filesystem::remove(patchFile);
  EXPECT_EQ(NoteOfAFreshLoad(), "archive");

  // The asynchronous route must find the archive as well. One unload inside NoteOfAFreshLoad is
  // enough to let go of this load, or the package could not answer after Close.
  const auto state = loader.LoadAssetBundle("Dir/A", LoadMode::LoadAsync);
  RunFrames();
  EXPECT_EQ(NoteOfAFreshLoad(), "archive");
  archive.Close();
  EXPECT_EQ(NoteOfAFreshLoad(), "package");
}

TEST_F(AssetBundleLoaderTest, AFailedLoadIsTriedAfresh) {
  for (const LoadMode mode : {LoadMode::LoadSync, LoadMode::LoadAsync}) {
    const auto missing = loader.LoadAssetBundle("None", mode);
    EXPECT_TRUE(missing->IsError() && missing->IsDone());
    EXPECT_NE(loader.LoadAssetBundle("None", mode), missing);

    // A broken patch is an error even though the package holds a good Dir/A: there is no falling
    // back while the patch file exists. Once it is gone, the failed state must not block the next
    // load.
    Files::Write(patchFile, "damaged");
    const auto damaged = loader.LoadAssetBundle("Dir/A", mode);
    RunFrames();
    EXPECT_TRUE(damaged->IsError());
    std::filesystem::remove(patchFile);
    EXPECT_EQ(NoteOfAFreshLoad(), "package");
  }
  EXPECT_THAT(Logged(LogType::Error).at(0), StartsWith("Loading AssetBundle Sync:Dir/A Exception:"));
}

TEST_F(AssetBundleLoaderTest, AnUnloadWaitsForARunningLoadWhichCanBeTakenBack) {
  const auto state = loader.LoadAssetBundle("Dir/A", LoadMode::LoadAsync);
  // While the load runs, a synchronous request gets null and an asynchronous one gets the same
  // state, which also takes back the unload of the round before. Update must not act on an unload
  // while the load is unfinished. The second round leaves an unload pending.
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(loader.LoadAssetBundle("Dir/A", LoadMode::LoadSync));
    EXPECT_EQ(loader.LoadAssetBundle("Dir/A", LoadMode::LoadAsync), state);
    loader.UnloadAssetBundle("Dir/A", true);
    loader.Update();
  }
  RunFrames();
  // The bundle has arrived and can still be used here; the next Update carries out the pending
  // unload. The asset taken from it survives, although the unload was asked for with true.
  const auto asset = state->GetBundle()->LoadAsset("note");
  loader.Update();
  EXPECT_FALSE(state->GetBundle());
  EXPECT_FALSE(asset->IsDestroyed());

  const auto second = loader.LoadAssetBundle("Dir/A", LoadMode::LoadSync);
  EXPECT_NE(second, state);
  loader.Clear();
  EXPECT_FALSE(second->GetBundle());
}

TEST_F(AssetBundleLoaderTest, TheArchiveHandsEachStreamOutOnce) {
  // An entry outside the pack folder goes by its whole name, but one under assets/bin is not
  // offered at all.
  ASSERT_TRUE(OpenArchive({{"assets/bin/x", ""}, {"whole/name", "0123456789"}}));
  EXPECT_FALSE(archive.OpenBundleStream("assets/bin/x"));
  const auto stream = archive.OpenBundleStream("whole/name");
  EXPECT_FALSE(archive.OpenBundleStream("whole/name"));
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("Open BundleStream,already opened:whole/name"));

  std::string two(2, ' ');
  EXPECT_EQ(stream->Seek(0, SeekOrigin::End), 10);
  EXPECT_EQ(stream->Read(two), 0u);
  // Three back from the end at 10 is 7, and the size of the buffer sets the length of the read, so
  // it takes "78".
  EXPECT_EQ(stream->Seek(-3, SeekOrigin::Current), 7);
  stream->Read(two);
  EXPECT_EQ(two, "78");
  // Reading two from 1 stops at 3, where the refused writes below must leave the position.
  stream->SetPosition(1);
  stream->Read(two);
  EXPECT_EQ(two, "12");

  // It is for reading only: a flush does nothing, and a write or a new length is refused and changes nothing.
  EXPECT_FALSE(stream->CanWrite());
  stream->Flush();
  EXPECT_THROW(stream->Write(std::string_view("ab")), Error);
  EXPECT_THROW(stream->SetLength(2), Error);
  EXPECT_EQ(stream->Length(), 10);
  EXPECT_EQ(stream->Position(), 3);
  stream->Read(two);
  EXPECT_EQ(two, "34");

  // The pack folder is cut off the front of a name, so both entries come to "a" and the archive is
  // refused. Opening also ends the streams of the archive before: five characters were left in
  // this one, yet it reads nothing.
  EXPECT_FALSE(OpenArchive({{"a", ""}, {"assets/Pack/android/a", ""}}));
  EXPECT_FALSE(archive.OpenBundleStream("a"));
  EXPECT_EQ(stream->Read(two), 0u);
  EXPECT_FALSE(archive.Open(folder / "none"));
}

TEST_F(AssetBundleLoaderTest, ATemporaryCopyIsMadeOnce) {
  const std::string copy = PathMgr::GetHtmlTempFielPath("copy", ".dat");
  AssetLoaderUtil::CopyFileFromAssetBundle("Dir/A", "note", copy, true);
  AssetLoaderUtil::CopyFileFromAssetBundle("None", "note", copy, false);
  AssetLoaderUtil::CopyFileFromAssetBundle("Dir/A", "other", copy, false);
  EXPECT_FALSE(PathMgr::IsExistFile("copy", ".dat"));
  EXPECT_THAT(Logged(LogType::Error),
              ElementsAre("Load Bundle Failed:None", StartsWith("Write Temp File failed:other,")));

  // What a crash left half written is no copy.
  std::filesystem::create_directories(PathMgr::DataFilePath());
  std::ofstream(copy + ".writing") << "fir";
  // The first round must make a whole copy despite the leftover. In the second the patch says
  // "second", but the finished copy is kept as it is.
  for (const char* patch : {"first", "second"}) {
    Files::Write(patchFile, BundleSaying(patch));
    AssetLoaderUtil::CopyFileFromAssetBundle("Dir/A", "note", copy, true);
    EXPECT_EQ(Files::Read(settings.dataFolder / "NData/copy.dat"), "first");
  }
}

}  // namespace
}  // namespace darbi::test
