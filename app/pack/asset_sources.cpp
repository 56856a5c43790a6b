/*
 * Turns the asset folders of the content into entries of a PackageBuilder. For assets and built-in
 * assets, the name of the top folder picks a row of kAssetKinds, whose function checks or converts
 * the bytes of each file below it. Scenes, interface packages, languages, fonts and shaders have a
 * fixed kind each and choose their bundles themselves. Checks work by raising, so a mistake ends
 * the packing.
 */
#include "app/pack/asset_sources.h"

#include <algorithm>

#include "app/pack/source_files.h"
#include "app/pack/tone.h"
#include "app/pack/tree_package.h"
#include "engine/media/audio/audio_clip.h"
#include "engine/media/render/material.h"
#include "engine/media/render/texture.h"
#include "engine/navigation/nav_surface.h"
#include "engine/scene/template.h"
#include "engine/widgets/packages/packages.h"

namespace darbi {
namespace {

namespace fs = std::filesystem;

struct AssetKind {
  std::string_view folder;
  std::string_view kind;
  /// Answers what the bundle is to hold; raises for a mistake.
  Bytes (*prepare)(const std::string& name, const Bytes& source);
};

// Decodes only to let a mistake raise. The result is dropped, and the source bytes go into the
// bundle unchanged.
template <class T>
Bytes Checked(const std::string& name, const Bytes& source) {
  AssetType<T>::Decode(name, source);
  return source;
}

Bytes CheckedTemplate(const std::string& name, const Bytes& source) {
  Template::Parse(name, source).Check();
  return source;
}

// Unlike the checks above, this changes the content: the source holds geometry, and the bundle
// gets the navigation mesh baked from it, as JSON.
Bytes Baked(const std::string&, const Bytes& source) {
  return ToJsonText(BakeNavMesh(FromJsonText<NavGeometry>(source, kStrictJson)));
}

// A new kind of asset needs only a row here; KindOf finds it by folder name and also lists it in
// its error message.
constexpr AssetKind kAssetKinds[] = {
    {"clips", AssetType<AudioClip>::kKind, &PreparedClip},
    {"images", AssetType<Texture>::kKind, &Checked<Texture>},
    {"materials", AssetType<Material>::kKind, &Checked<Material>},
    {"navigation", AssetType<NavMesh>::kKind, &Baked},
    {"templates", AssetType<Template>::kKind, &CheckedTemplate},
    {"texts", TextAsset::kTextKind, &Checked<TextAsset>},
};

// Only the last part of the path is compared. The answer refers to the constant table, so it stays
// valid.
const AssetKind& KindOf(const fs::path& folder) {
  const auto* found = std::ranges::find(kAssetKinds, folder.filename().string(), &AssetKind::folder);
  if (found != std::end(kAssetKinds)) return *found;
  std::vector<std::string_view> known;
  for (const AssetKind& kind : kAssetKinds) known.push_back(kind.folder);
  Fail("{}: assets belong in one of the folders {}", folder.string(), fmt::join(known, ", "));
}

// A package "Shop" puts its images into the bundle "VIZO/shop" and its description, as "Shop_fui",
// into the shared "VIZO/ui". The bundle's name is in lower case, but asset names keep theirs.
void PackInterfacePackage(const fs::path& source, const std::string& name, PackageBuilder& package) {
  const std::string description = gui::Packages::ReadSource(source);
  BundleWriter& resources = package.NamedBundle("VIZO/" + Text::ToLower(name));
  // The loading screen's own description is needed before the shared bundle is opened.
  BundleWriter& descriptions = name == "StartLoading" ? resources : package.NamedBundle("VIZO/ui");
  descriptions.Add(TextAsset::kTextKind, name + "_fui", description);
  // A package that is a single JSON file has no images, and its description is already stored.
  if (!fs::is_directory(source)) return;
  ForEachSource(source, {}, [&](const fs::path& file, const Bytes& content) {
    // The JSON files are already part of the description that ReadSource gave.
    if (file.extension() == ".json") return;
    const std::string image = fmt::format("{}_{}", name, file.stem().string());
    resources.Add(AssetType<Texture>::kKind, image, Checked<Texture>(image, content));
  });
}

}  // namespace

void PackAssets(const fs::path& folder, PackageBuilder& package) {
  // One record of names serves all the kinds, so it must stay outside the loop.
  SourceNames names;
  for (const fs::path& kindFolder : SourceEntries(folder)) {
    const AssetKind& kind = KindOf(kindFolder);
    ForEachSource(kindFolder, {}, [&](const fs::path& file, const Bytes& content) {
      const std::string name = names.Take(file);
      // The bundle is named by the file's folder, counted from the content folder: a file in
      // "images/icons" goes into the bundle "images/icons", and one directly in "images" into
      // "images".
      const std::string bundle = file.parent_path().lexically_relative(folder);
      package.AddListedAsset(bundle, kind.kind, name, kind.prepare(name, content));
    });
  }
}

void PackBuiltInAssets(const fs::path& folder, PackageBuilder& package) {
  for (const fs::path& kindFolder : SourceEntries(folder)) {
    const AssetKind& kind = KindOf(kindFolder);
    ForEachSource(kindFolder, {}, [&](const fs::path& file, const Bytes& content) {
      // The path below the kind's folder is the name, without its extension: "images/ui/logo.png"
      // becomes "ui/logo". Files with the same stem in different folders thus stay apart.
      const std::string name = file.lexically_relative(kindFolder).replace_extension();
      package.AddBuiltInAsset(kind.kind, name, kind.prepare(name, content));
    });
  }
}

void PackScenes(const fs::path& folder, PackageBuilder& package) {
  SourceNames names;
  ForEachSource(folder, ".json", [&](const fs::path& file, const Bytes& content) {
    const std::string name = names.Take(file);
    // The parsed scene serves only for the check; the package gets the source text as it is.
    Template::ParseScene(name, content).Check();
    package.AddBuiltInAsset(kSceneKind, name, content);
  });
}

void PackInterface(const fs::path& folder, PackageBuilder& package) {
  SourceNames names;
  for (const fs::path& source : SourceEntries(folder)) {
    PackInterfacePackage(source, ReadAt(source.string(), [&] { return names.Take(source); }), package);
  }
}

void PackLanguages(const fs::path& folder, PackageBuilder& package) {
  ForEachSource(folder, ".xml", [&](const fs::path& file, const Bytes& content) {
    // Parsed only so that malformed XML raises here.
    ParseXml(content);
    package.NamedBundle("Config/Language").Add(TextAsset::kTextKind, "Vizo_Texts_" + file.stem().string(), content);
  });
}

// Each font gets a bundle of its own, named after it: "Title.ttf" becomes the font "Title" in
// "Font/Title". Its bytes are not decoded here.
void PackFonts(const fs::path& folder, PackageBuilder& package) {
  ForEachSource(folder, {}, [&](const fs::path& file, const Bytes& content) {
    const std::string name = file.stem();
    package.NamedBundle("Font/" + name).Add(AssetType<Font>::kKind, name, content);
  });
}

void PackShaders(const fs::path& folder, PackageBuilder& package) {
  // The game complains when this bundle is missing, but not when it is empty.
  BundleWriter& shaders = package.NamedBundle("Shader/VIZO_Shader");
  ForEachSource(folder, {}, [&](const fs::path& file, const Bytes& content) {
    // Folders become part of the name, with dashes for slashes: "ui/blur.shader" is stored as
    // "ui-blur".
    const std::string name = file.lexically_relative(folder).replace_extension();
    shaders.Add(AssetType<Shader>::kKind, Text::Replace(name, "/", "-"), content);
  });
}

}  // namespace darbi
