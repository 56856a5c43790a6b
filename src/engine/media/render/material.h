#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/math.h"
#include "engine/media/render/texture.h"

namespace darbi {

/// Names a way of drawing. What it looks like is the host's business.
class Shader {
 public:
  /// One of the engine's own ("Diffuse", "Unlit"), or none.
  static std::shared_ptr<Shader> Find(std::string_view name);

  std::string Name;
};

/// A typeface.
class Font {
 public:
  std::string Name;
  /// A TrueType or OpenType file, or anything else to leave the choice to the host.
  Bytes Data;
};

/// Named values for a shader. One that was never set, or was set as another kind, reads as zero or none.
class PropertyBlock {
 public:
  void SetFloat(std::string_view name, float value) { Set(name, value); }
  void SetColor(std::string_view name, Color value) { Set(name, value); }
  void SetVector(std::string_view name, Vec4 value) { Set(name, value); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> value) { Set(name, std::move(value)); }

  float GetFloat(std::string_view name) const { return Get<float>(name, 0); }
  Color GetColor(std::string_view name) const { return Get<Color>(name, {0, 0, 0, 0}); }
  Vec4 GetVector(std::string_view name) const { return Get<Vec4>(name, {}); }
  std::shared_ptr<Texture> GetTexture(std::string_view name) const { return Get<std::shared_ptr<Texture>>(name, {}); }

  bool Has(std::string_view name) const { return Find(name) != nullptr; }

 private:
  using Value = std::variant<float, Color, Vec4, std::shared_ptr<Texture>>;

  void Set(std::string_view name, Value value);
  const Value* Find(std::string_view name) const;

  template <class T>
  T Get(std::string_view name, T fallback) const {
    const T* value = std::get_if<T>(Find(name));
    return value ? *value : fallback;
  }

  /// A handful at most, so a search beats hashing.
  std::vector<std::pair<std::string, Value>> _values;
};

/// A shader with its values. Everything that holds the same material shows a change to it.
class Material : public PropertyBlock {
 public:
  static constexpr std::string_view kMainColor = "_Color";
  static constexpr std::string_view kMainTexture = "_MainTex";

  Material() = default;
  explicit Material(const Shader& shader) : ShaderName(shader.Name) {}

  std::string Name;
  std::string ShaderName = "Diffuse";
  /// In texture widths and heights.
  Vec2 MainTextureOffset;

  /// White until it is set.
  Color MainColor() const { return Has(kMainColor) ? GetColor(kMainColor) : Math::kWhite; }
  void SetMainColor(Color color) { SetColor(kMainColor, color); }
  std::shared_ptr<Texture> MainTexture() const { return GetTexture(kMainTexture); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(kMainTexture, std::move(texture)); }

  /// Keywords switch parts of the shader on.
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

 private:
  std::vector<std::string> _keywords;
};

/// Only its name counts.
template <>
struct AssetType<Shader> {
  static constexpr std::string_view kKind = "shader";
  static std::shared_ptr<Shader> Decode(const std::string& name, std::string_view bytes);
};

/// Any bytes.
template <>
struct AssetType<Font> {
  static constexpr std::string_view kKind = "font";
  static std::shared_ptr<Font> Decode(const std::string& name, std::string_view bytes);
};

/// JSON, with the members "Shader", "Color", "Floats", "Colors", "Vectors", "Textures" and "Keywords".
template <>
struct AssetType<Material> {
  static constexpr std::string_view kKind = "material";
  static std::shared_ptr<Material> Decode(const std::string& name, std::string_view bytes);
};

}  // namespace darbi
