#pragma once

#include <filesystem>

#include "engine/bundles/asset.h"

/// The application's own files. On a phone they are one archive; here they are the host's package folder, with the
/// same layout and reached by the same kinds of path.
namespace darbi::Package {

/// Where in the package the bundle of the built-in scenes and resources lies.
inline constexpr std::string_view kBuiltInBundle = "assets/bin/builtin.bytes";

/// The package itself. This, "!" and a relative name make the path of a file inside it.
std::string Path();
/// Its folder "assets", as an address for a polled request.
std::string AssetsUrl();
/// The file that a path stands for, whether it leads into the package or not.
std::filesystem::path Resolve(const std::string& path);

/// A built-in resource, as `Bundle::LoadAsset` finds it; null when there is none.
std::shared_ptr<Asset> LoadResource(std::string_view name, std::string_view kind = {});

/// Lets `Scenes` find the built-in scenes, after those of all other sources. The engine calls it when it starts.
void OfferBuiltInScenes();

}  // namespace darbi::Package
