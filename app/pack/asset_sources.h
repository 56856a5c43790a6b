#pragma once

#include "app/pack/package_builder.h"

// Each packs one folder of the content, which need not exist. An asset is decoded as the game will decode it, so that
// a mistake shows now.
namespace darbi {

/// The folder has one folder for each kind of asset, and each folder in or below those becomes a bundle.
void PackAssets(const std::filesystem::path& folder, PackageBuilder& package);
/// The same kinds, as the application's own resources. Their names keep the folders below that of the kind.
void PackBuiltInAssets(const std::filesystem::path& folder, PackageBuilder& package);

void PackScenes(const std::filesystem::path& folder, PackageBuilder& package);

/// The interface packages: each is a JSON file, or a folder of JSON files and images.
void PackInterface(const std::filesystem::path& folder, PackageBuilder& package);
void PackLanguages(const std::filesystem::path& folder, PackageBuilder& package);
void PackFonts(const std::filesystem::path& folder, PackageBuilder& package);
void PackShaders(const std::filesystem::path& folder, PackageBuilder& package);

}  // namespace darbi
