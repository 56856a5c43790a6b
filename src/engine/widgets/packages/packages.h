#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/widgets/tree/figures.h"

namespace darbi::gui {

/// Scripts see these numbers.
enum class ItemType { Image = 0, Component = 3 };

/// An image or a component of a package. Widgets that were made from it keep it when the package is removed.
struct PackageItem {
  ItemType type = ItemType::Image;
  std::string packageId;
  std::string packageName;
  std::string id;
  std::string name;
  /// The address of what a patch puts in its place.
  std::optional<std::string> patchedUrl;
  Vec2 size;
  /// Of an image.
  Look picture;
  std::shared_ptr<const WidgetDescription> description;

  /// "ui://", the package's id and its own.
  std::string Url() const { return "ui://" + packageId + id; }
};

/// The loaded packages. An item's address is "ui://Package/Name", or "ui://" with the package's id and the item's.
namespace Packages {

/// Answers the texture that an image's "file" names, or null; the image then keeps its plain shape.
using TextureSource = std::function<std::shared_ptr<Texture>(std::string_view file)>;

/// Reads a package's description, in place of an earlier one of that name. A damaged one raises with the place of the
/// mistake and changes nothing.
void Add(std::string_view name, std::string_view description, const TextureSource& textures = nullptr);
void Remove(std::string_view name);
void RemoveAll();
bool Has(std::string_view name);

/// The description that a JSON file holds, or all the JSON files of a folder together. Raises what `Add` would.
std::string ReadSource(const std::filesystem::path& path);

/// Null when nothing is at the address.
std::shared_ptr<PackageItem> FindItem(std::string_view url);
/// The items of a package in their written order, images first.
std::vector<std::shared_ptr<PackageItem>> ItemsOf(std::string_view name);

/// A new widget without a parent; none when the package is not loaded or has no such item.
Handle<Widget> Create(std::string_view packageName, std::string_view itemName);
Handle<Widget> CreateFromUrl(std::string_view url);

/// From now on the component with that identifier is built as the factory's class, which must be of the component's
/// kind. It replaces an earlier factory, and the package need not be loaded.
using Factory = std::unique_ptr<Widget> (*)();
void SetFactory(std::string_view itemUrl, Factory factory);

/// Asked for each child that is built from an item, by the item's identifier, and for each address that a loader is
/// given. An answer is used in its place.
using Redirect = std::function<std::optional<std::string>(std::string_view url)>;
void SetRedirect(Redirect redirect);

}  // namespace Packages
}  // namespace darbi::gui
