/*
 * Checks that interface packages, their patches, texts, fonts and shaders are put together from
 * the right bundles. The fixture installs a Shop package, described in the shared VIZO/ui bundle
 * with its image in a bundle of its own, and a StartLoading package that keeps both in one bundle.
 * Tests load a package, lay a patch over the bundles, run the matching initialiser and then look
 * at a freshly made view. The package registry and the patch table are shared, so a later step
 * sees what an earlier one left.
 */
#include "startup/assets/ui_loader.h"

#include "engine/media/render/material.h"
#include "engine/widgets/resources.h"
#include "engine/widgets/widgets.h"
#include "services/player/game_data.h"
#include "startup/assets/asset_bundle_loader.h"
#include "startup/assets/toolkit_loaders.h"
#include "startup/assets/z_res_manager.h"
#include "startup/path_mgr.h"
#include "tests/game_support/tables.h"
#include "tests/startup/test_package.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class UiLoaderTest : public EngineTest {
 protected:
  UiLoaderTest() {
    TestPackage()
        .AddText("VIZO/ui", "Shop_fui", R"({"id": "shopshop",
            "images": {"coin": {"id": "c", "file": "coin"}, "gem": {"id": "g"}},
            "components": {"View": {"children": {"icon:coin": {}, "title:text": {"text": "Shop"}}}}})")
        .AddToBundle("VIZO/shop", "image", "Shop_coin", R"({"Width": 3, "Height": 3})")
        .AddText("VIZO/startloading", "StartLoading_fui",
                 R"({"id": "ml5ojxwz", "images": {"bg": {"id": "oqpu29", "file": "bg"}}})")
        .AddToBundle("VIZO/startloading", "image", "StartLoading_bg", R"({"Width": 5, "Height": 5})")
        .Install();
  }

  // Makes a new view on each call, so that redirects and texts loaded since the last one can show.
  // The Shop package must be loaded.
  static gui::Widget& ChildOfANewView(std::string_view name) {
    return gui::Packages::Create("Shop", "View").As<gui::Panel>()->Child(name);
  }

  UiLoader& loader = UiLoader::Instance();
};

TEST_F(UiLoaderTest, APackageComesFromTheSharedBundleAndItsOwn) {
  loader.Load("Shop");
  EXPECT_EQ(Require(gui::Packages::FindItem("ui://Shop/coin")->picture.texture, "the texture").Width, 3);
  const auto coin = loader.LoadUiRes("Shop_coin", "image");
  loader.Unload("Shop");
  EXPECT_TRUE(!gui::Packages::Has("Shop") && coin->IsDestroyed());

  AssetBundleLoader::Instance().Clear();
  // Spaces around the list are dropped, and the unknown None is logged without keeping Shop from
  // loading.
  ZResManager::LoadResPackages(" Shop,None ");
  EXPECT_TRUE(gui::Packages::Has("Shop"));
  EXPECT_THAT(Logged(LogType::Error), ElementsAre(HasSubstr("None")));
  // A blank list asks for no packages, so the one loaded before is taken away.
  ZResManager::LoadResPackages(" ");
  EXPECT_FALSE(gui::Packages::Has("Shop"));

  // The bundle is the part before the first underscore, in lower case. Without an underscore, or
  // with one at the very start, the whole name counts, so _A_b becomes _a_b.
  for (const auto& [name, bundle] :
       {std::pair("Shop_a_b", "shop"), std::pair("Shop", "shop"), std::pair("_A_b", "_a_b")}) {
    EXPECT_EQ(UiLoader::GetUiAssetBundleNameByObjectName(name), bundle);
  }
}

TEST_F(UiLoaderTest, TheStartPackageStandsAloneAndHasABackgroundForOtherLanguages) {
  // With the shared bundle gone, StartLoading can only come from its own. The same gap makes the
  // Shop request at the end fail.
  Files::Remove(TestPackage::BundleFolder() / "VIZO/ui.bytes");
  loader.Load("StartLoading");
  gui::Image background;
  for (const int language : {0, 1}) {
    GameData::SetLang(language);
    UiLoader::SetStartBg(background);
    EXPECT_EQ(background.Picture.texture != nullptr, language == 1);
  }
  EXPECT_FALSE(loader.LoadUiRes("Shop_fui", "text"));
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("LoadUiDesc,Desc AssetBundle Not found"));
}

TEST_F(UiLoaderTest, ThePatchTableRedirectsItems) {
  loader.Load("Shop");
  // The first line is a header. Spaces, carriage returns and blank lines are passed over, the
  // first row for an address beats the later one, and a row of three fields is reported and
  // skipped.
  const auto withTable = [] {
    return TestPackage().AddText("VIZO/ZResConfig", "ZResConfig",
                                 "a,b\r\n ui://shopshopc,ui://shopshopg \n  \nui://shopshopc,later\n x,y,z\n");
  };
  withTable().Install();
  ZResManager::Init();
  EXPECT_FALSE(ZResManager::HaveZRes()) << "only a patch counts";

  withTable().InstallAsPatch();
  ZResManager::Init();
  EXPECT_EQ(ChildOfANewView("icon").ResourceUrl(), "ui://shopshopg");
  EXPECT_FALSE(ZResManager::GetPatchedURL("a"));
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("Read GUI PatchedRes,but line: x,y,z format error"));

  // HaveZRes hands out a reference, so the redirects can be switched off with the table still
  // loaded.
  ZResManager::HaveZRes() = false;
  EXPECT_EQ(ChildOfANewView("icon").ResourceUrl(), "ui://shopshopc");
  const auto coin = gui::Packages::FindItem("ui://shopshopc");
  EXPECT_EQ(ZResManager::GetPatchedItem(coin), coin);
  // An item that was given its patched address leads to the gem even with the switch off.
  ZResManager::SetPatchedUrl(*coin);
  EXPECT_EQ(ZResManager::GetPatchedItem(coin)->name, "gem");
  // Eight characters are the package id alone, which leaves no item to name.
  EXPECT_FALSE(ZResManager::SplitPackageId("ui://shopshop"));
}

TEST_F(UiLoaderTest, EachPassReadsTheTableAfresh) {
  const auto patchWith = [](std::string text) {
    TestPackage().AddText("VIZO/ZResConfig", "ZResConfig", std::move(text)).InstallAsPatch();
    ZResManager::Init();
  };
  patchWith("ui://shopshopc,ui://shopshopg");
  EXPECT_TRUE(ZResManager::HaveZRes()) << "a header alone still counts as a table";
  EXPECT_FALSE(ZResManager::GetPatchedURL("ui://shopshopc"));

  patchWith("header\nui://shopshopc,ui://shopshopg");
  EXPECT_EQ(ZResManager::GetPatchedURL("ui://shopshopc"), "ui://shopshopg");

  // Without the patch the next Init empties the table but leaves the flag on, so the flag alone
  // does not prove that there are redirects.
  Files::Remove(PathMgr::PatchAssetPath() + "/VIZO/ZResConfig.bytes");
  ZResManager::Init();
  EXPECT_TRUE(ZResManager::HaveZRes());
  EXPECT_FALSE(ZResManager::GetPatchedURL("ui://shopshopc"));
  EXPECT_THAT(Logged(), Contains("[DARBI] Has No VIZO Res Patch"));
}

TEST_F(UiLoaderTest, TheLanguagesTextsReplaceThoseOfThePackages) {
  loader.Load("Shop");
  // The current language is looked up here, and its short name De picks the asset Vizo_Texts_De.
  // The table stored under En is therefore not used.
  Tables().Add("LanguageConfig", R"([{"Id": 0, "ShortName": "De"}])");
  const auto titleWith = [](const char* assetName, const char* xml) {
    TestPackage().AddText("Config/Language", assetName, xml).InstallAsPatch();
    LangStringLoader::LoadLangString();
    return ChildOfANewView("title").Text();
  };
  constexpr char kTable[] = R"(<?xml version="1.0"?><resources><!-- a > b --><string name="none"/>
      <string name="Shop/View/title">Kauf &amp;lt; &lt;b&gt;</string></resources>)";
  EXPECT_EQ(titleWith("Vizo_Texts_En", kTable), "Shop");
  // Entities are decoded once only: &amp;lt; becomes &lt; and stops there, while &lt;b&gt; becomes
  // <b>.
  EXPECT_EQ(titleWith("Vizo_Texts_De", kTable), "Kauf &lt; <b>");
  // A text that breaks off is logged, and the texts loaded before stay in force.
  EXPECT_EQ(titleWith("Vizo_Texts_De", "<resources><string name=\"a\">cut"), "Kauf &lt; <b>");
  EXPECT_THAT(Logged(LogType::Error), ElementsAre(HasSubstr("Vizo_Texts_De")));
}

TEST_F(UiLoaderTest, FontsAndShadersComeFromTheirBundles) {
  ShaderLoader::Init();
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("Load VIZO Shader Failed"));
  TestPackage()
      .AddToBundle("Font/Sans", "font", "Sans", "glyphs")
      .AddToBundle("Shader/VIZO_Shader", "shader", "Ui-Text", "")
      .Install();
  ShaderLoader::Init();
  // The shader is asked for with a slash but stored with a dash.
  EXPECT_EQ(Require(gui::FindShader("Ui/Text"), "the shader").Name, "Ui-Text");
  EXPECT_TRUE(gui::FindShader("Unlit"));

  FontLoader::RegisterFont("Sans", "Body");
  // A font that cannot be found must not displace the one already registered as Body.
  FontLoader::RegisterFont("None", "Body");
  EXPECT_EQ(gui::Fonts::Find("Body").value().font->Data, "glyphs");
  FontLoader::Clear();
  EXPECT_FALSE(gui::Fonts::Find("Body"));
}

}  // namespace
}  // namespace darbi::test
