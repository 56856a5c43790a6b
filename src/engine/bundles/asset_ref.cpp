/*
 * Resolves an asset's name through the finder that was set last, then through the package's
 * resources.
 */
#include "engine/bundles/asset_ref.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/bundles/package.h"

namespace darbi::NamedAssets {
namespace {

struct Lookup {
  Finder finder;
};

}  // namespace

void SetFinder(Finder finder) { Global<Lookup>().finder = std::move(finder); }

std::shared_ptr<Asset> Find(const std::string& name, std::string_view kind) {
  const Finder& finder = Global<Lookup>().finder;
  std::shared_ptr<Asset> asset = finder ? finder(name) : nullptr;
  // An asset of the wrong kind counts as not found, so a resource of that name can still serve.
  if (!asset || !IsKindOf(asset->Kind(), kind)) asset = Package::LoadResource(name, kind);
  if (!asset) Log::Error("there is no {} \"{}\"", kind, name);
  return asset;
}

}  // namespace darbi::NamedAssets
