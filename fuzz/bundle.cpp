// A bundle, as a patch may bring it: the archive is opened, and every asset is decoded as what its kind says. Scenes
// and templates are parsed, not built, and an interface package is added, each of its components built, and the package
// removed again.
#include "engine/bundles/bundle.h"

#include "engine/media/audio/audio_clip.h"
#include "engine/media/render/material.h"
#include "engine/media/render/texture.h"
#include "engine/navigation/nav_surface.h"
#include "engine/scene/template.h"
#include "engine/widgets/packages/packages.h"
#include "engine/widgets/tree/widget.h"
#include "fuzz/support/fuzz_engine.h"

namespace {

using namespace darbi;

constexpr std::string_view kInterfaceSuffix = "_fui";

/// Builds a widget of each component, as the scripts would, and lets it go again.
void BuildComponents(const std::string& package) {
  for (const std::shared_ptr<gui::PackageItem>& item : gui::Packages::ItemsOf(package)) {
    if (item->type != gui::ItemType::Component) continue;
    try {
      gui::Dispose(gui::Packages::Create(package, item->name));
    } catch (const Error&) {
      // One damaged component costs only itself.
    }
  }
  gui::ReleaseDisposed();
}

template <class T>
void Load(Bundle& bundle, std::string_view name) {
  bundle.Load<T>(name);
}

using Loader = void (*)(Bundle& bundle, std::string_view name);
constexpr std::pair<std::string_view, Loader> kLoaders[] = {
    {AssetType<Template>::kKind, Load<Template>},   {AssetType<NavMesh>::kKind, Load<NavMesh>},
    {AssetType<AudioClip>::kKind, Load<AudioClip>}, {AssetType<Texture>::kKind, Load<Texture>},
    {AssetType<Shader>::kKind, Load<Shader>},       {AssetType<Font>::kKind, Load<Font>},
    {AssetType<Material>::kKind, Load<Material>},
};

void Decode(Bundle& bundle, std::string_view kind, std::string_view name) {
  if (kind == kSceneKind) {
    if (const auto scene = bundle.ReadScene(name)) Template::ParseScene(std::string(name), *scene);
  } else if (const auto* loader = std::ranges::find(kLoaders, kind, &std::pair<std::string_view, Loader>::first);
             loader != std::end(kLoaders)) {
    loader->second(bundle, name);
  } else if (const auto text = bundle.Load<TextAsset>(name); text && name.ends_with(kInterfaceSuffix)) {
    const std::string package(name.substr(0, name.size() - kInterfaceSuffix.size()));
    gui::Packages::Add(package, text->Text());
    BuildComponents(package);
    gui::Packages::Remove(package);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = fuzz::ScratchFolder() / "bundle.bytes";
  Files::Write(file, fuzz::AsText(data, size));
  try {
    ZipArchive archive = ZipArchive::OpenFile(file);
    const std::vector<std::string> entries = archive.EntryNames();
    Bundle bundle("fuzz", std::move(archive));
    for (const std::string& entry : entries) {
      const size_t cut = entry.find('/');
      try {
        Decode(bundle, std::string_view(entry).substr(0, cut), std::string_view(entry).substr(cut + 1));
      } catch (const Error&) {
        // One damaged asset costs only itself.
      }
    }
    bundle.Unload(true);
  } catch (const Error&) {
    // Refused as a whole.
  }
  return 0;
}
