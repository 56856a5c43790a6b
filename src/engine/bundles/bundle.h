#pragma once

#include <optional>

#include "engine/bundles/asset.h"
#include "engine/bundles/zip_archive.h"
#include "engine/loop/operation.h"

namespace darbi {

class BundleRequest;

/// An open bundle: a zip archive with one entry "<kind>/<name>" for each asset. While it is open, its scenes are found
/// before the application's own.
class Bundle final : public Tracked {
 public:
  /// Null when there is no such file; a damaged one raises. The path may lead into the package (see `Package`).
  static std::shared_ptr<Bundle> Open(const std::string& path);
  /// `name` is for messages.
  static std::shared_ptr<Bundle> Open(std::string name, ByteStream& stream);

  /// The same in the next frame. A missing file answers null at once; a damaged one is logged and gives no bundle.
  static std::shared_ptr<BundleRequest> OpenAsync(const std::string& path);
  static std::shared_ptr<BundleRequest> OpenAsync(std::string name, std::shared_ptr<ByteStream> stream);

  /// Makes every open bundle forget the assets that nobody else holds.
  static void ReleaseUnusedAssets();

  /// A bundle that is made directly does not offer its scenes.
  Bundle(std::string name, ZipArchive archive);

  /// The first asset of that name, and of that kind unless none is given; null when there is none. It is the same
  /// object for as long as somebody holds it. Raises when the entry is damaged or the bundle has been unloaded.
  std::shared_ptr<Asset> LoadAsset(std::string_view name, std::string_view kind = {});

  template <class T>
  std::shared_ptr<T> Load(std::string_view name) {
    return AssetAs<T>(LoadAsset(name, AssetType<T>::kKind));
  }

  /// The JSON text of the scene, if it has it.
  std::optional<std::string> ReadScene(std::string_view name);

  /// Closes it, after which it counts as destroyed. Unloading again does nothing.
  void Unload(bool destroyAssets);

 private:
  struct Entry {
    std::string kind;
    int index;
    std::shared_ptr<Asset> loaded;
  };

  Entry* FindEntry(std::string_view name, std::string_view kind);
  void ForgetUnused();

  std::string _name;
  std::optional<ZipArchive> _archive;
  /// By the asset's name, which assets of different kinds may share.
  OrderedMap<std::string, std::vector<Entry>> _entries;
};

class BundleRequest final : public Operation {
 public:
  /// Null until it is done, and when it has failed.
  std::shared_ptr<Bundle> Result;
};

/// Puts a bundle together. The same assets give the same bytes, in whatever order they were added.
class BundleWriter {
 public:
  /// Raises for an empty name and for a second asset of the same kind and name.
  void Add(std::string_view kind, std::string_view name, Bytes content);
  Bytes Pack() const;

 private:
  OrderedMap<std::string, Bytes> _entries;
};

}  // namespace darbi
