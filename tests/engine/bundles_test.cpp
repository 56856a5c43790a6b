/*
 * Packs small bundles in memory, stores them in the test's folder and checks how they are opened,
 * searched, unloaded and placed before the built-in assets. A bundle can come from a path or from
 * a stream, at once or by a request that is finished only after a frame has run. Throughout, a
 * bundle that does not exist gives an empty result, while one that is damaged raises an error or,
 * when opened by request, logs it.
 */
#include "engine/bundles/asset_ref.h"
#include "engine/bundles/bundle.h"
#include "engine/bundles/package.h"
#include "engine/scene/component_classes.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Item {
  std::string kind, name, content;
};

// Adds the items in the order given, which lets a test show that the order does not matter.
Bytes Pack(const std::vector<Item>& items) {
  BundleWriter writer;
  for (const Item& item : items) writer.Add(item.kind, item.name, item.content);
  return writer.Pack();
}

std::string SceneWith(std::string_view objectName) {
  return fmt::format(R"({{"objects":[{{"name":"{}"}}]}})", objectName);
}

class BundlesTest : public EngineTest {
 protected:
  // Numbers the files, so bundles stored in one test never overwrite each other.
  std::string Store(const Bytes& bytes) {
    const std::string path = folder / fmt::format("{}.bytes", _files++);
    Files::Write(path, bytes);
    return path;
  }
  // Replaces the whole built-in bundle, so a test passes everything it needs in one call.
  void StoreBuiltIn(const std::vector<Item>& items) {
    Files::Write(settings.packageFolder / Package::kBuiltInBundle, Pack(items));
  }

 private:
  int _files = 0;
};

TEST_F(BundlesTest, PackingDependsOnTheAssetsAlone) {
  const Item a{"text", "a", "one"}, b{"bytes", "b", "two"};
  const Bytes bytes = Pack({a, b});
  EXPECT_EQ(bytes, Pack({b, a}));
  // A zip entry keeps its time and date in these four bytes. They have to be fixed, or the same
  // assets packed at another time would give other bytes.
  EXPECT_EQ(bytes.substr(10, 4), Bytes("\0\0\x21\0", 4)) << "the first entry's time and date";
  EXPECT_THAT([&] { Pack({a, a}); }, RaisesError("already has the text \"a\""));
  // A bundle without assets is valid: it opens, and the search finds nothing.
  EXPECT_FALSE(Bundle::Open(Store(Pack({})))->LoadAsset("a"));
}

TEST_F(BundlesTest, AssetsAreFoundByNameAndKind) {
  const Bytes binary("\0\1\xff", 3);
  Files::Write(settings.packageFolder / "assets/x.bytes", Pack({{"bytes", "Orc", binary},
                                                                {"template", "Orc", R"({"name":"Orc"})"},
                                                                {"text", "a/b", "\xEF\xBB\xBFhi"},
                                                                {"text", "empty", ""},
                                                                {"template", "Bad", "{"}}));
  // What follows the exclamation mark is a path inside the package, here the file written above.
  const auto bundle = Bundle::Open(Package::Path() + "!assets/x.bytes");
  ASSERT_TRUE(bundle);
  // "Orc" exists in two kinds, and the type asked for picks between them.
  EXPECT_EQ(bundle->Load<TextAsset>("Orc")->bytes, binary);
  EXPECT_EQ(bundle->Load<Template>("Orc")->Instantiate()->Name, "Orc");
  EXPECT_EQ(bundle->Load<Template>("Orc"), bundle->Load<Template>("Orc"));
  // Text() drops the byte order mark that the stored bytes begin with.
  EXPECT_EQ(bundle->Load<TextAsset>("a/b")->Text(), "hi");
  EXPECT_EQ(bundle->Load<TextAsset>("empty")->bytes, "");
  // There is an "empty", but as a text, so asking for a template finds none. Names are also
  // compared with their case.
  EXPECT_FALSE(bundle->Load<Template>("empty"));
  EXPECT_FALSE(bundle->LoadAsset("orc"));
  // The broken template did not keep the bundle from opening: it fails when it is loaded itself.
  EXPECT_THAT([&] { bundle->Load<Template>("Bad"); }, RaisesError("\"Bad\""));
}

TEST_F(BundlesTest, MissingAndDamagedFilesFail) {
  EXPECT_FALSE(Bundle::Open(folder / "none"));
  EXPECT_FALSE(Bundle::OpenAsync(folder / "none"));

  const Bytes whole = Pack({{"text", "a", "some content"}});
  // Four kinds of damage: nothing at all, no archive, an archive cut short at its end, and a sound
  // archive whose entry is not named as a bundle's are.
  for (const Bytes& bytes :
       {Bytes(), Bytes("no archive"), whole.substr(0, whole.size() - 9), ZipArchive::Pack({{"x", ""}})}) {
    const std::string path = Store(bytes);
    EXPECT_THAT([&] { Bundle::Open(path); }, RaisesError(path));
  }

  const auto request = Bundle::OpenAsync(Store("no archive"));
  RunFrames();
  EXPECT_TRUE(request->IsDone() && !request->Result);
  EXPECT_THAT(Logged(LogType::Error), ElementsAre(HasSubstr("cannot open the archive")));

  Bytes flipped = whole;
  // Changes one bit a few bytes behind the entry's name, in its data. The archive still opens, and
  // the damage shows only when the asset is read, hence "read" and not "open" in the message.
  flipped[flipped.find("text/a") + 9] ^= 1;
  EXPECT_THAT([&] { Bundle::Open(Store(flipped))->LoadAsset("a"); }, RaisesError("cannot read the archive"));
}

TEST_F(BundlesTest, ABundleOpensFromAStreamWhereverItStands) {
  // As an expansion file holds its bundles: entries of an outer archive, read through their streams.
  const OrderedMap<std::string, Bytes> outer{{"main", Pack({{"text", "a", "from the stream"}})}, {"bad", "no archive"}};
  const ZipArchive archive = ZipArchive::OpenFile(Store(ZipArchive::Pack(outer)));
  ASSERT_THAT(archive.EntryNames(), ElementsAre("main", "bad"));

  const std::unique_ptr<ByteStream> read = archive.OpenEntry(0);
  std::array<char, 8> start;
  // Moves the stream away from its start, so opening has to find the beginning by itself.
  read->Read(start);
  EXPECT_EQ(Bundle::Open("main", *read)->Load<TextAsset>("a")->Text(), "from the stream");

  // The request shares ownership of the stream, since it reads from it after this call has
  // returned.
  const auto request = Bundle::OpenAsync("main", std::shared_ptr(archive.OpenEntry(0)));
  EXPECT_FALSE(request->IsDone());
  RunFrames();
  ASSERT_TRUE(request->IsDone() && request->Result);
  EXPECT_EQ(request->Result->Load<TextAsset>("a")->Text(), "from the stream");

  EXPECT_FALSE(Bundle::OpenAsync("none", nullptr));
  EXPECT_THAT([&] { Bundle::Open("bad", *archive.OpenEntry(1)); }, RaisesError("cannot open the archive bad"));
  const auto damaged = Bundle::OpenAsync("bad", std::shared_ptr(archive.OpenEntry(1)));
  RunFrames();
  EXPECT_TRUE(damaged->IsDone() && !damaged->Result);
  EXPECT_THAT(Logged(LogType::Error), ElementsAre(HasSubstr("cannot open the archive bad")));
}

TEST_F(BundlesTest, UnloadingDecidesWhatBecomesOfTheAssets) {
  for (const bool destroyAssets : {false, true}) {
    const auto bundle = Bundle::Open(Store(Pack({{"text", "a", "one"}})));
    const auto asset = bundle->LoadAsset("a");
    bundle->Unload(destroyAssets);
    // The test still holds the asset in both rounds. Unloading with true destroys it regardless,
    // while with false it stays usable. The bundle itself is finished either way.
    EXPECT_EQ(asset->As<TextAsset>() == nullptr, destroyAssets);
    EXPECT_THAT([&] { bundle->LoadAsset("a"); }, RaisesError("has been unloaded"));
  }
}

TEST_F(BundlesTest, OnlyAssetsThatNobodyHoldsAreReleased) {
  const auto bundle = Bundle::Open(Store(Pack({{"text", "held", "1"}, {"text", "idle", "2"}})));
  const auto held = bundle->Load<TextAsset>("held");
  // A weak pointer watches the asset without counting as a holder.
  const std::weak_ptr idle = bundle->Load<TextAsset>("idle");
  Bundle::ReleaseUnusedAssets();
  EXPECT_TRUE(idle.expired());
  // The same object as before, not a second copy read from the bundle.
  EXPECT_EQ(bundle->Load<TextAsset>("held"), held);
}

TEST_F(BundlesTest, AnOpenBundleHidesTheBuiltInScene) {
  StoreBuiltIn({{"scene", "Map", SceneWith("Old")}, {"scene", "Other", SceneWith("Other")}});
  const auto request = Bundle::OpenAsync(Store(Pack({{"scene", "Map", SceneWith("New")}})));
  EXPECT_FALSE(request->IsDone());
  RunFrames();
  Scenes::Load("Other");
  // Both places have a "Map", and the open bundle comes first.
  Scenes::Load("Map");
  EXPECT_TRUE(SceneObject::FindActive("New"));
  // Once the bundle is unloaded, the same name leads to the built-in scene again.
  request->Result->Unload(false);
  Scenes::Load("Map");
  EXPECT_TRUE(SceneObject::FindActive("Old"));
}

// Has one field for each case: a text that exists, a text that does not, and a template written
// out inside the field.
struct Sign : Component {
  DARBI_RECORD(Sign);
  DARBI_FIELD(AssetRef<TextAsset>, text);
  DARBI_FIELD(AssetRef<TextAsset>, lost);
  DARBI_FIELD(AssetRef<Template>, post);
};

TEST_F(BundlesTest, FieldsNameAssetsOrHoldThemInPlace) {
  StoreBuiltIn({{"text", "Welcome", "hello"}});
  // The template names its component by this string, so the class must be registered before the
  // template is made.
  RegisterComponent<Sign>("Sign");
  const auto sign = Template::Parse("sign", R"({"components": [{"class": "Sign", "fields":
      {"text": "Welcome", "lost": "Nowhere", "post": {"name": "Post"}}}]})")
                        .Instantiate()
                        ->GetComponent<Sign>();
  EXPECT_EQ(sign->text->bytes, "hello");
  EXPECT_EQ(sign->post->Instantiate()->Name, "Post");
  EXPECT_FALSE(sign->lost);
  // A missing asset does not stop the template: it is logged once, the field tests false, and only
  // using it raises the error.
  EXPECT_THAT([&] { *sign->lost; }, RaisesError("\"Nowhere\" is missing"));
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("there is no text \"Nowhere\""));
}

}  // namespace
}  // namespace darbi::test
