/*
 * Keeps the loaded packages in one registry and finds their items by address. Add parses a
 * description into a Package, whose items are indexed by name and by id, and FindItem picks the
 * index from the form of the address. Widgets are made by handing the found item to the Builder,
 * which asks back through FactoryOf and Redirected. ReadSource uses the same checks on files but
 * leaves the registry alone.
 */
#include "engine/widgets/packages/packages.h"

#include "engine/base/files.h"
#include "engine/base/global.h"
#include "engine/json/json.h"
#include "engine/widgets/packages/builder.h"
#include "engine/widgets/packages/description.h"

namespace darbi::gui {
namespace {

constexpr std::string_view kScheme = "ui://";
constexpr size_t kPackageIdLength = 8;

using ItemMap = OrderedMap<std::string, std::shared_ptr<PackageItem>>;

// Both maps share the same items, and images and components share both maps, so an image and a
// component cannot have the same name.
struct Package {
  std::string id;
  ItemMap byName;
  ItemMap byId;
};

// Factories and the redirect are kept apart from the packages, so removing packages leaves them in
// place.
struct Registry {
  OrderedMap<std::string, Package> packages;
  OrderedMap<std::string, Packages::Factory> factories;
  Packages::Redirect redirect;
};

Registry& TheRegistry() { return Global<Registry>(); }

void AddItem(Package& package, std::string_view packageName, ItemType type, WidgetDescription description,
             const Packages::TextureSource& textures) {
  const auto item = std::make_shared<PackageItem>();
  item->type = type;
  item->packageId = package.id;
  item->packageName = packageName;
  // An item without an id is addressed by its name.
  item->id = description.id.empty() ? description.name : description.id;
  item->name = description.name;
  item->size = description.size.value_or(Vec2());
  TakeLook(item->picture, description);
  // The file is read here because the next step moves the description away; after that only the
  // item's own copies may be used.
  if (textures && !description.file.empty()) item->picture.texture = textures(description.file);
  item->description = std::make_shared<const WidgetDescription>(std::move(description));

  if (!package.byName.TryAdd(item->name, item)) Fail("two items are named {}", item->name);
  if (!package.byId.TryAdd(item->id, item)) Fail("two items have the id {}", item->id);
}

Package ReadPackage(std::string_view name, const Json& json, const Packages::TextureSource& textures) {
  PackageDescription description = ReadPackageDescription(json);
  // The length is fixed because an id address has no separator: FindItem cuts the item's id off
  // after this many characters.
  if (description.id.size() != kPackageIdLength) Fail("its id must have {} characters", kPackageIdLength);
  Package package{description.id};
  // Images go in first, which gives ItemsOf its order.
  for (auto& each : description.images.list) AddItem(package, name, ItemType::Image, std::move(each), textures);
  for (auto& each : description.components.list) AddItem(package, name, ItemType::Component, std::move(each), textures);
  return package;
}

std::vector<std::filesystem::path> SourceFiles(const std::filesystem::path& path) {
  // A path that is no folder is taken whatever its extension; in a folder only the .json files
  // directly inside count.
  if (!std::filesystem::is_directory(path)) return {path};
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // A directory is listed in no specified order, so sorting keeps the joined items in the same
  // order on each run.
  std::ranges::sort(files);
  return files;
}

/// The lists of items are joined, and the id is taken as it is.
void Merge(Json& whole, const Json& part) {
  for (const auto& [name, value] : part.AsObject()) {
    const Json* earlier = whole.Find(name);
    // A member seen for the first time, or one that is no object, is set whole, so a later file's
    // id replaces an earlier one.
    if (!earlier || !value.IsObject()) {
      whole.Set(name, value);
      continue;
    }
    // The items are copied because earlier points into whole, which Set changes only after the
    // last lookup. Images A in one file and B in the next become A, B.
    Json::Object items = earlier->AsObject();
    for (const auto& item : value.AsObject()) {
      if (earlier->Find(item.first)) Fail("two items are named {}", item.first);
      items.push_back(item);
    }
    whole.Set(name, std::move(items));
  }
}

}  // namespace

void Packages::Add(std::string_view name, std::string_view description, const TextureSource& textures) {
  Package package = ReadAt(fmt::format("the package {}", name),
                           [&] { return ReadPackage(name, Json::Parse(description), textures); });
  // Reached only when everything was read, so a failure leaves an earlier package of that name as
  // it was.
  TheRegistry().packages.Set(std::string(name), std::move(package));
}

void Packages::Remove(std::string_view name) { TheRegistry().packages.Remove(std::string(name)); }

void Packages::RemoveAll() { TheRegistry().packages.Clear(); }

bool Packages::Has(std::string_view name) { return TheRegistry().packages.Contains(std::string(name)); }

std::string Packages::ReadSource(const std::filesystem::path& path) {
  Json whole = Json::Object();
  for (const std::filesystem::path& file : SourceFiles(path)) {
    ReadAt(file.string(), [&] {
      const Json part = Json::Parse(Files::Read(file));
      // The result is dropped; reading each part by itself lets a mistake be reported with its own
      // file.
      ReadPackageDescription(part);
      Merge(whole, part);
    });
  }
  // The id's length and names shared between images and components can only be judged on the
  // joined whole. No texture source is given, so no textures are loaded.
  ReadAt(path.string(), [&] { ReadPackage(path.stem().string(), whole, nullptr); });
  return whole.Dump();
}

std::shared_ptr<PackageItem> Packages::FindItem(std::string_view url) {
  if (!url.starts_with(kScheme)) return nullptr;
  url.remove_prefix(kScheme.size());
  if (const size_t slash = url.find('/'); slash != url.npos) {
    const Package* package = TheRegistry().packages.Find(std::string(url.substr(0, slash)));
    return package ? package->byName.GetOr(std::string(url.substr(slash + 1))) : nullptr;
  }
  for (const auto& [name, package] : TheRegistry().packages) {
    if (url.starts_with(package.id)) return package.byId.GetOr(std::string(url.substr(kPackageIdLength)));
  }
  return nullptr;
}

std::vector<std::shared_ptr<PackageItem>> Packages::ItemsOf(std::string_view name) {
  std::vector<std::shared_ptr<PackageItem>> items;
  if (const Package* package = TheRegistry().packages.Find(std::string(name))) {
    for (const auto& entry : package->byName) items.push_back(entry.second);
  }
  return items;
}

Handle<Widget> Packages::Create(std::string_view packageName, std::string_view itemName) {
  return CreateFromUrl(fmt::format("{}{}/{}", kScheme, packageName, itemName));
}

Handle<Widget> Packages::CreateFromUrl(std::string_view url) {
  const std::shared_ptr<PackageItem> item = FindItem(url);
  return item ? Builder::Build(item) : nullptr;
}

// The address is stored as given and FactoryOf looks it up by PackageItem::Url, so it must be
// written with ids; one written with names would not match.
void Packages::SetFactory(std::string_view itemUrl, Factory factory) {
  TheRegistry().factories.Set(std::string(itemUrl), factory);
}

void Packages::SetRedirect(Redirect redirect) { TheRegistry().redirect = std::move(redirect); }

Packages::Factory FactoryOf(const PackageItem& item) { return TheRegistry().factories.GetOr(item.Url()); }

// Without a redirect, or when it answers nothing, the address comes back unchanged. An answer is
// not redirected again.
std::string Redirected(std::string_view url) {
  const Packages::Redirect& redirect = TheRegistry().redirect;
  return (redirect ? redirect(url) : std::nullopt).value_or(std::string(url));
}

}  // namespace darbi::gui
