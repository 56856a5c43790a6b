#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/containers.h"

namespace darbi {

namespace gui {
struct PackageItem;
}

/// The interface patch table, by which a patch replaces single pictures or components instead of whole packages.
namespace ZResManager {

/// Whether a table has been read. It stays set when a later pass finds none.
bool& HaveZRes();
/// The replacement's address by the item's.
OrderedMap<std::string, std::string>& ResConfig();

/// Reads the table afresh, and has the toolkit follow it.
void Init();
/// The table's text. Only a downloaded patch has one.
std::optional<std::string> LoadZResConfig();
/// The same from the built-in resources.
std::optional<std::string> LoadZResConfigByResources();

std::optional<std::string> GetPatchedURL(std::string_view url);
/// Notes an image's replacement in the item, whatever `HaveZRes` says.
void SetPatchedUrl(gui::PackageItem& item);
/// The replacement noted in the item, if that exists; otherwise the item.
std::shared_ptr<gui::PackageItem> GetPatchedItem(const std::shared_ptr<gui::PackageItem>& item);

struct ItemAddress {
  std::string pkgId;
  std::string resId;
};
/// None for an address that is too short to have both.
std::optional<ItemAddress> SplitPackageId(std::string_view url);

/// Loads the packages of a comma-separated list, in place of those of the last call.
void LoadResPackages(std::string_view line);
/// Removes those packages. Their bundles stay loaded.
void UnloadResPackages();

}  // namespace ZResManager
}  // namespace darbi
