#pragma once

#include <functional>

#include "engine/bundles/asset.h"
#include "engine/json/json.h"

namespace darbi {

/// Finds assets by their name alone, which is how scenes, templates and other assets refer to them.
namespace NamedAssets {

/// Answers null, without a message, for a name that it does not know.
using Finder = std::function<std::shared_ptr<Asset>(const std::string& name)>;

/// The game's finder, which is asked before the built-in resources.
void SetFinder(Finder finder);

/// Logs an error and answers null when there is no such asset of that kind.
std::shared_ptr<Asset> Find(const std::string& name, std::string_view kind);

}  // namespace NamedAssets

/// A field that names an asset: `DARBI_FIELD(AssetRef<Material>, material)`. The file gives the asset's name, or, for
/// a kind that is JSON, the asset itself in place. A named asset is loaded at its first use; one that is missing or
/// damaged is logged once and reads as none.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(std::shared_ptr<T> value) : _value(std::move(value)) {}
  explicit AssetRef(std::string name) : _name(std::move(name)), _isPending(!_name.empty()) {}

  /// Empty when it was not set by name.
  const std::string& Name() const { return _name; }

  /// The asset, or null.
  const std::shared_ptr<T>& Get() const {
    if (std::exchange(_isPending, false)) {
      Guarded([this] { _value = AssetAs<T>(NamedAssets::Find(_name, AssetType<T>::kKind)); });
    }
    return _value;
  }

  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!Get()) Fail("the {} \"{}\" is missing", AssetType<T>::kKind, _name);
    return *_value;
  }

 private:
  std::string _name;
  mutable std::shared_ptr<T> _value;
  mutable bool _isPending = false;
};

template <class T>
struct JsonConverter<AssetRef<T>> {
  static Json Write(const AssetRef<T>& value) { return value.Name().empty() ? Json() : Json(value.Name()); }
  static void Read(const Json& json, AssetRef<T>& value, const JsonReading&) {
    if (json.IsNull()) {
      value = {};
    } else if (json.IsObject()) {
      value = AssetType<T>::Decode("", json.Dump());
    } else {
      value = AssetRef<T>(json.AsText());
    }
  }
};

}  // namespace darbi
