#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/files.h"
#include "engine/base/handle.h"

namespace darbi {

/// Makes T a type of asset. Specialise it beside T:
///
///     template <>
///     struct AssetType<Font> {
///       static constexpr std::string_view kKind = "font";
///       /// Raises when the bytes are not a font.
///       static std::shared_ptr<Font> Decode(const std::string& name, std::string_view bytes);
///     };
template <class T>
struct AssetType;

/// Plain content: an asset of either of these two kinds.
struct TextAsset {
  static constexpr std::string_view kTextKind = "text";
  static constexpr std::string_view kBytesKind = "bytes";

  /// The content without a byte-order mark.
  std::string Text() const;

  Bytes bytes;
};

template <>
struct AssetType<TextAsset> {
  static constexpr std::string_view kKind = TextAsset::kTextKind;
  static std::shared_ptr<TextAsset> Decode(const std::string& name, std::string_view bytes);
};

/// A whole `Template` is an asset; a scene is reached through `Scenes` only.
class Template;
inline constexpr std::string_view kSceneKind = "scene";

template <>
struct AssetType<Template> {
  static constexpr std::string_view kKind = "template";
  static std::shared_ptr<Template> Decode(const std::string& name, std::string_view bytes);
};

/// Whether an asset that is stored as one kind serves a request for the other.
bool IsKindOf(std::string_view stored, std::string_view wanted);

/// One asset that has been loaded from a bundle, shared by `shared_ptr`.
class Asset final : public Tracked {
 public:
  Asset(std::string name, std::string kind, Bytes bytes)
      : _name(std::move(name)), _kind(std::move(kind)), _bytes(std::move(bytes)) {}

  const std::string& Name() const { return _name; }
  const std::string& Kind() const { return _kind; }

  /// Its value, which is decoded at the first call and the same object from then on. Null when it is of another kind
  /// or has been destroyed; raises when it cannot be decoded.
  template <class T>
  std::shared_ptr<T> As() {
    const auto decode = [](const std::string& name, std::string_view bytes) -> std::shared_ptr<void> {
      return AssetType<T>::Decode(name, bytes);
    };
    return std::static_pointer_cast<T>(Value(AssetType<T>::kKind, typeid(T), decode));
  }

  /// Lets go of the content. A value that somebody still holds stays valid for them.
  void Destroy();
  /// Whether somebody holds one of its values.
  bool IsValueHeld() const;

 private:
  using Decoder = std::shared_ptr<void> (*)(const std::string& name, std::string_view bytes);

  std::shared_ptr<void> Value(std::string_view kind, std::type_index type, Decoder decode);

  std::string _name;
  std::string _kind;
  Bytes _bytes;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> _values;
};

/// `Asset::As` for an asset that may be missing.
template <class T>
std::shared_ptr<T> AssetAs(const std::shared_ptr<Asset>& asset) {
  return asset ? asset->As<T>() : nullptr;
}

}  // namespace darbi
